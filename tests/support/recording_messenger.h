#pragma once
// A messenger for tests: answers from a script and keeps every message shown, in order.

#include <deque>
#include <functional>
#include <vector>

#include "core/messenger.h"

namespace hygro::test {

class RecordingMessenger final : public Messenger {
  public:
    MessageAnswer show(const Message& message) override;

    // Answers for the coming questions, first to last. Without a scripted answer an OK box is
    // answered OK and a Yes/No question with its default button.
    void answer(MessageAnswer next) { answers_.push_back(next); }
    // Runs while a message is open, as a user could act meanwhile (rarely needed).
    std::function<void(const Message&)> onShow;

    const std::vector<Message>& messages() const { return messages_; }
    // The texts shown, in order.
    std::vector<std::string> texts() const;
    // "text|title" per message, in order: a compact form for tables of expected messages.
    std::vector<std::string> textsAndTitles() const;
    void clear() { messages_.clear(); }

  private:
    std::deque<MessageAnswer> answers_;
    std::vector<Message> messages_;
};

}  // namespace hygro::test
