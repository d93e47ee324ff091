#pragma once
// Every text of a window whole in its box. The substitute fonts run wider than the fonts the
// layouts were drawn for, and the boxes stay where the layouts put them: a text that would be cut
// gets a narrower stretch or a slightly smaller size of its own font (FittingFont), measured in
// the font and the style the widget really uses.

#include <QLineEdit>
#include <QString>
#include <QWidget>

namespace hygro::ui {

// Fits the texts of every label, button, option caption, list entry, text field and frame caption
// in `window` to its box. A text box (QLineEdit) keeps its font: what it shows changes, and a
// result longer than its box shows its leading digits instead (SetResultText). Cheap for a text
// that fits already; call it once the window's texts and lists are filled.
void FitTexts(QWidget* window);

// Runs FitTexts on `window` when it is first shown, when its load steps have filled it and its
// style is settled.
void FitTextsWhenShown(QWidget* window);

// A line edit for MakeTextBox, one that ShowLeadingText can set to show its text from its start.
QLineEdit* NewTextBox(QWidget* parent);

// Makes a box made by MakeTextBox show its text from the first character whatever happens to it:
// filled by the program, focused by Tab (which selects the whole text), End, select-all, a click
// at its right end, typing at its end, the focus leaving. A line edit otherwise scrolls its text
// to keep the caret in view, and a number's tail reads as another number; here the caret may
// stand past the box's right edge instead. For the result boxes, whose texts run longer than the
// box; the whole text is in the tooltip and is what screen readers read as the box's value.
void ShowLeadingText(QLineEdit* box);

// Writes a result into its box with the caret at its start, so that a box that does not show
// its leading text (ShowLeadingText) shows it too. Boxes made by MakeTextBox carry their whole
// text in their tooltip while it is longer than the box (screen readers read the whole text as
// the box's value in any case).
void SetResultText(QLineEdit* box, const QString& text);

// Keeps `box`'s tooltip holding its whole text whenever that text is longer than the box, and
// no tooltip otherwise.
void ShowWholeTextInTooltip(QLineEdit* box);

}  // namespace hygro::ui
