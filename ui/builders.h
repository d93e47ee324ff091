#pragma once
// Small builders that keep a window's layout code reading like its layout table: every
// position is left, top, width, height in twips inside the container.

#include <QColor>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <functional>
#include <initializer_list>

#include "ui/box.h"

namespace hygro::ui {

namespace colours {
inline const QColor Red(255, 0, 0);
inline const QColor Magenta(255, 0, 255);
inline const QColor DarkGreen(0, 128, 0);
inline const QColor Blue(0, 0, 255);
inline const QColor Navy(0, 0, 128);
inline const QColor DarkBlue(0, 0, 192);
inline const QColor LightGrey(192, 192, 192);
inline const QColor PaleYellow(255, 255, 192);
}  // namespace colours

// Places `widget` in its parent at a twips rectangle.
void Place(QWidget* widget, int left, int top, int width, int height);
void Place(QWidget* widget, const Box& box);

// Gives a window its fixed client size in twips, its caption, the classic palette and the layout
// font (UseClassicLook) and a background colour (an invalid colour keeps the palette's). The
// window's texts are fitted to their boxes when it is first shown (FitTextsWhenShown).
void SetUpWindow(QWidget* window, const QString& caption, int width, int height,
                 const QColor& background = QColor());

// A frame drawn the classic way in every style (its contents sit below its caption's line); screen
// readers read its caption as its name.
QGroupBox* MakeFrame(QWidget* parent, const QString& caption, const QColor& captionColour, int left,
                     int top, int width, int height);
// Changes a frame's caption and its colour.
void SetFrameCaption(QGroupBox* frame, const QString& caption, const QColor& colour);

QLabel* MakeLabel(QWidget* parent, const QString& text, int left, int top, int width, int height);

// Lets a label's text wrap when its box holds two lines or more of its font; otherwise keeps the
// text on one line. The label keeps its box; the window fits its font to it when shown.
void FitLabel(QLabel* label);

// A text box with the light grey background; maxLength 0 means no limit. The accessible name
// tells screen readers what the box holds; a text longer than the box is its tooltip. A result
// box is one that then shows its leading text (ShowLeadingText, ui/text_fit.h).
QLineEdit* MakeTextBox(QWidget* parent, const QString& objectName, const QString& accessibleName,
                       int left, int top, int width, int height, int maxLength = 0);

// A drop-down list (list only) with the light grey background.
QComboBox* MakeList(QWidget* parent, const QString& objectName, const QString& accessibleName,
                    const QStringList& items, int left, int top, int width, int height);

// An option button; the options of one parent are one group, whose tab stop is its checked option
// (Tab enters the group there and leaves it with the next press).
QRadioButton* MakeOption(QWidget* parent, const QString& objectName, const QString& caption,
                         const QColor& colour, int left, int top, int width, int height);

// The calculators' "GO" button: "Century Gothic" 12 pt, weight 600.
QPushButton* MakeGoButton(QWidget* parent, int left, int top, int width, int height);

// The calculators' print button: the printer picture, no text.
QPushButton* MakePrinterButton(QWidget* parent, const QString& objectName, int left, int top,
                               int width, int height);

// The "OK" button of the notes and the version box: it takes the focus, and a click or Enter on
// it runs `action` (which hides the window).
QPushButton* MakeOkButton(QWidget* parent, const Box& box, std::function<void()> action);

// A picture drawn by the generator in tools/ and built into the program, by file name
// ("printer.png").
QIcon BuiltInIcon(const QString& name);

// Sets the tab order through the widgets in the order given; a widget that takes no focus is
// given strong focus so that Tab stops at it.
void SetTabOrder(std::initializer_list<QWidget*> widgets);

}  // namespace hygro::ui
