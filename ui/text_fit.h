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

// Writes a result into its box: the box shows the text from its start, so a result longer than
// the box shows its leading digits, never its tail. Boxes made by MakeTextBox carry their whole
// text in their tooltip while it is longer than the box (screen readers read the whole text as
// the box's value in any case).
void SetResultText(QLineEdit* box, const QString& text);

// Keeps `box`'s tooltip holding its whole text whenever that text is longer than the box, and
// no tooltip otherwise.
void ShowWholeTextInTooltip(QLineEdit* box);

}  // namespace hygro::ui
