/*
 * Shows messages over a parent window that setParent() can change between calls.
 */
#pragma once
// The program's messenger: a modal QMessageBox.

#include <QPointer>
#include <QWidget>

#include "core/messenger.h"

namespace hygro::ui {

class QtMessenger final : public Messenger {
  public:
    explicit QtMessenger(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }
    MessageAnswer show(const Message& message) override;

  private:
    // Becomes null when the parent is destroyed; later boxes open without one.
    QPointer<QWidget> parent_;
};

}  // namespace hygro::ui
