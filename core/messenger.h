#pragma once
// The one way the program's logic talks to the user: a modal message that blocks until the user
// answers it. The program answers through QMessageBox; tests answer from a script and keep the
// sequence of messages, because the order and number of messages is behaviour.

#include <string>

namespace hygro {

enum class MessageIcon { Exclamation, Question, Information };
enum class MessageButtons { Ok, YesNo };
enum class MessageAnswer { Ok, Yes, No };

struct Message {
    std::string text;
    std::string title;
    MessageIcon icon = MessageIcon::Exclamation;
    MessageButtons buttons = MessageButtons::Ok;
    MessageAnswer defaultAnswer = MessageAnswer::Ok;

    bool operator==(const Message&) const = default;
};

class Messenger {
  public:
    virtual ~Messenger() = default;
    // Shows the message modally and returns the button the user pressed.
    virtual MessageAnswer show(const Message& message) = 0;
};

// The usual shapes of message: an exclamation with one OK button.
inline Message Warning(std::string text, std::string title) {
    return Message{std::move(text), std::move(title), MessageIcon::Exclamation, MessageButtons::Ok,
                   MessageAnswer::Ok};
}

}  // namespace hygro
