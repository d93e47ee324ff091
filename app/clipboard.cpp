/*
 * Runs copy, cut and paste on the line or text editor it is handed, moving plain text between its
 * selection and the system clipboard. The public commands first check IsTextField, so a null or
 * other widget leaves the clipboard untouched; two helpers then hide the differences between the
 * editor classes.
 */
#include "app/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace hygro::app {
namespace {

QString SelectedText(QWidget* focus) {
    if (auto* line = qobject_cast<QLineEdit*>(focus)) return line->selectedText();
    QTextCursor cursor;
    if (auto* text = qobject_cast<QTextEdit*>(focus)) cursor = text->textCursor();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(focus)) cursor = plain->textCursor();
    QString selected = cursor.selectedText();
    // QTextCursor separates paragraphs with U+2029; two selected paragraphs would otherwise reach
    // the clipboard without a newline.
    selected.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return selected;
}

void ReplaceSelection(QWidget* focus, const QString& text) {
    if (auto* line = qobject_cast<QLineEdit*>(focus)) {
        if (text.isEmpty()) {
            // Without a selection del() would erase the character after the caret, one that Cut
            // never copied.
            if (line->hasSelectedText()) line->del();  // a user's edit, as typing would be
        } else {
            line->insert(text);
        }
        return;
    }
    if (auto* edit = qobject_cast<QTextEdit*>(focus)) edit->insertPlainText(text);
    if (auto* plain = qobject_cast<QPlainTextEdit*>(focus)) plain->insertPlainText(text);
}

}  // namespace

bool IsTextField(const QWidget* widget) {
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QTextEdit*>(widget) ||
           qobject_cast<const QPlainTextEdit*>(widget);
}

void CopySelection(QWidget* focus) {
    if (!IsTextField(focus)) return;
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(SelectedText(focus));
}

void CutSelection(QWidget* focus) {
    if (!IsTextField(focus)) return;
    // Must come first, since the replacement removes the selection this reads.
    CopySelection(focus);
    ReplaceSelection(focus, QString());
}

void PasteClipboard(QWidget* focus) {
    if (!IsTextField(focus)) return;
    ReplaceSelection(focus, QGuiApplication::clipboard()->text());
}

}  // namespace hygro::app
