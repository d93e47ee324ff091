/*
 * Turns a Message into a message box and the button pressed back into a MessageAnswer. The box
 * lives on the stack, and show() returns only once exec() has ended with the user's choice.
 */
#include "ui/qt_messenger.h"

#include <QMessageBox>

#include "ui/text.h"

namespace hygro::ui {

MessageAnswer QtMessenger::show(const Message& message) {
    QMessageBox box(parent_);
    box.setText(Text(message.text));
    box.setWindowTitle(Text(message.title));
    switch (message.icon) {
        case MessageIcon::Exclamation:
            box.setIcon(QMessageBox::Warning);
            break;
        case MessageIcon::Question:
            box.setIcon(QMessageBox::Question);
            break;
        case MessageIcon::Information:
            box.setIcon(QMessageBox::Information);
            break;
    }
    if (message.buttons == MessageButtons::YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        // A default answer other than Yes selects No.
        box.setDefaultButton(message.defaultAnswer == MessageAnswer::Yes ? QMessageBox::Yes
                                                                         : QMessageBox::No);
        // Escape or closing the box therefore answers No.
        box.setEscapeButton(QMessageBox::No);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
        box.setDefaultButton(QMessageBox::Ok);
    }
    const int pressed = box.exec();
    if (pressed == QMessageBox::Yes) return MessageAnswer::Yes;
    if (pressed == QMessageBox::No) return MessageAnswer::No;
    // A box with only the Ok button ends here, also when dismissed with Escape.
    return MessageAnswer::Ok;
}

}  // namespace hygro::ui
