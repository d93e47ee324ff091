/*
 * Keeps each message, lets the test act on it, then takes the next scripted answer or a default.
 */
#include "tests/support/recording_messenger.h"

namespace hygro::test {

MessageAnswer RecordingMessenger::show(const Message& message) {
    messages_.push_back(message);
    // The message is already recorded, and the answers are looked at only afterwards, so the
    // callback can still script the answer to this message.
    if (onShow) onShow(message);
    if (!answers_.empty()) {
        const MessageAnswer next = answers_.front();
        answers_.pop_front();
        return next;
    }
    return message.buttons == MessageButtons::YesNo ? message.defaultAnswer : MessageAnswer::Ok;
}

std::vector<std::string> RecordingMessenger::texts() const {
    std::vector<std::string> out;
    for (const Message& m : messages_) out.push_back(m.text);
    return out;
}

std::vector<std::string> RecordingMessenger::textsAndTitles() const {
    std::vector<std::string> out;
    for (const Message& m : messages_) out.push_back(m.text + "|" + m.title);
    return out;
}

}  // namespace hygro::test
