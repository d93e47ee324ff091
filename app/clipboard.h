#pragma once
// The Edit menu's commands on the focused text field: plain text only. With no text field in
// focus they do nothing.

class QWidget;

namespace hygro::app {

// Empties the clipboard, then puts the field's selected text on it.
void CopySelection(QWidget* focus);
// Copy, then replaces the selection with nothing.
void CutSelection(QWidget* focus);
// Replaces the selection with the clipboard's plain text (inserted at the caret without one).
void PasteClipboard(QWidget* focus);

// Whether `widget` is a text field the commands act on.
bool IsTextField(const QWidget* widget);

}  // namespace hygro::app
