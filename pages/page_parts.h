#pragma once
// The pieces every page is made of: a page widget that knows how to hide itself, link texts,
// click-to-close hooks, borderless text fields, photographs and the Print button.

#include <QColor>
#include <QCursor>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QTextEdit>
#include <string_view>

#include "pages/page_content.h"
#include "ui/text.h"
#include "ui/window_context.h"

namespace hygro::pages {

using ui::Text;
QColor Colour(Rgb rgb);

// A page's content widget with its caption, client size and background; closing hides it
// through the window opener.
class Page {
  public:
    Page(std::string_view name, std::string_view caption, int width, int height, Rgb background,
         const ui::WindowContext& context);

    QWidget* content() const { return content_; }
    const ui::WindowContext& context() const { return context_; }

    // What a mouse button on `element` (on the page itself for the background) does. Every
    // element keeps its mouse events from reaching the background.
    void closeOn(QWidget* element, Closes closes) const;
    // The page hides as soon as the user moves the focus into `field` (a click into its text,
    // Tab) — also when a click lands in it while it already holds the focus.
    void closeOnFocus(QTextEdit* field) const;

    // A text label at `box`, in `font` and `colour`, wrapped where its box holds two lines.
    QLabel* label(std::string_view text, const Box& box, const QFont& font, const QColor& colour,
                  Align align = Align::Left) const;
    // A transparent link text with the pointing hand: a click opens `link.opens`.
    QLabel* link(const Link& link, const QFont& font, const QColor& colour) const;
    // An editable borderless multi-line plain-text field in the page colour holding `text`, its
    // lines 13 pixels apart as the layouts are drawn. The lines are kept as written (cut off at
    // the field's edge when too long) unless the field `wraps` its paragraphs at its width.
    QTextEdit* field(const QString& objectName, const QString& accessibleName,
                     const std::string& text, const Box& box, const QColor& textColour,
                     bool wraps = false) const;
    // A photograph read from `photo.file`; returns false when the file cannot be read (the box
    // stays, empty).
    bool photo(const Photo& photo, const QString& objectName) const;
    // The "Print" button: prints the page as it looks, without the button.
    QPushButton* printButton(const Box& box) const;

  private:
    QWidget* content_;
    const ui::WindowContext& context_;
    QCursor linkCursor_;
};

// The pointing-hand pointer of the links, drawn finer where a screen of the system has more than
// one device pixel per logical pixel.
QCursor LinkCursor();

}  // namespace hygro::pages
