#pragma once
// Driving real widgets in tests: a window context with recording parts, finding controls by
// name, moving the focus as a user does.

#include <gtest/gtest.h>

#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QWidget>
#include <memory>
#include <vector>

#include "core/shared_state.h"
#include "tests/support/recording_messenger.h"
#include "ui/printing.h"
#include "ui/window_context.h"

namespace hygro::test {

// Records the Edit menu's state as the windows set it.
class RecordingEditSwitch final : public ui::EditMenuSwitch {
  public:
    void setEditEnabled(bool enabled) override {
        enabled_ = enabled;
        changes.push_back(enabled);
    }
    bool enabled() const { return enabled_; }
    std::vector<bool> changes;

  private:
    bool enabled_ = true;
};

// Records which windows a window asked to open or hide.
class RecordingOpener final : public ui::WindowOpener {
  public:
    void openWindow(const QString& name) override { opened.push_back(name); }
    void hideWindow(QWidget* content) override {
        hidden.push_back(content);
        if (content) content->hide();
    }
    std::vector<QString> opened;
    std::vector<QWidget*> hidden;
};

// A machine without a default printer: every print fails before it starts.
class NoPrinter final : public ui::PrinterProvider {
  public:
    std::unique_ptr<ui::PrintJob> open() override { return nullptr; }
};

// Everything a window needs, with recording parts and a PDF printer in a temporary folder.
struct WindowHarness {
    WindowHarness();
    SharedState state;
    RecordingMessenger messenger;
    RecordingEditSwitch editMenu;
    RecordingOpener opener;
    QTemporaryDir dir;
    ui::PdfPrinterProvider printer;
    ui::WindowContext context;

    QString pdfPath() const { return printer.path(); }
};

// Works in `folder` while it lives, then goes back to the folder it found, also when a test
// returns early.
class InWorkingDirectory {
  public:
    explicit InWorkingDirectory(const QString& folder) : previous_(QDir::currentPath()) {
        entered_ = QDir::setCurrent(folder);
    }
    ~InWorkingDirectory() { QDir::setCurrent(previous_); }
    InWorkingDirectory(const InWorkingDirectory&) = delete;
    InWorkingDirectory& operator=(const InWorkingDirectory&) = delete;
    bool entered() const { return entered_; }

  private:
    QString previous_;
    bool entered_ = false;
};

// The child of `root` with this object name and type; fails the test when there is none.
template <typename T>
T* Find(QWidget* root, const QString& name) {
    T* child = root->findChild<T*>(name);
    EXPECT_NE(child, nullptr) << "no " << name.toStdString();
    return child;
}

// Moves the focus into `widget` as a mouse click would.
void ClickFocus(QWidget* widget);
// Focuses `box` as a click does, then types `text` with real key presses.
void TypeInto(QLineEdit* box, const QString& text);
// Presses Return in `widget`.
void PressEnter(QWidget* widget);

// Shows a window as a top-level for the test and waits until it is exposed.
void ShowWindow(QWidget* window);

}  // namespace hygro::test
