// The Edit menu's state after sequences of what a user does with the program's own windows:
// opening windows, clicking into a field of another calculator, Tab, the Window list, message
// boxes, minimising and restoring. After each step the menu must be in the state its rules give,
// whatever order the toolkit reported the activation and the focus change in.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "app/main_window.h"
#include "tests/support/widget_driver.h"
#include "ui/qt_messenger.h"

namespace hygro {
namespace {

// The program's own message boxes, really shown modally; each is answered with its default button
// once it has become the active window, as a user reading it would (or after 10 s, so that a box
// that never becomes active fails the test rather than hanging it). The main window is then the
// active window again, as the window manager makes it.
class AnsweringMessenger final : public Messenger {
  public:
    void setFrame(QWidget* frame) {
        frame_ = frame;
        real.setParent(frame);
    }
    MessageAnswer show(const Message& message) override {
        ++shown;
        auto* poll = new QTimer;
        poll->setInterval(5);
        const QDeadlineTimer patience(10000);
        QObject::connect(poll, &QTimer::timeout, poll, [poll, patience] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || (QApplication::activeWindow() != box && !patience.hasExpired())) return;
            box->defaultButton()->click();
            poll->deleteLater();
        });
        poll->start();
        const MessageAnswer answer = real.show(message);
        frame_->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(frame_));
        return answer;
    }
    int shown = 0;

  private:
    ui::QtMessenger real;
    QWidget* frame_ = nullptr;
};

enum class Do {
    Open,      // a menu item or a page link opens the window `target`
    Click,     // a mouse click into the field `target` ("window/field")
    Tab,       // Tab in the focused control
    Type,      // typing the text `target` into the focused field
    List,      // the window `target` chosen from the Window list
    Enter,     // Enter in the focused control; it shows a message box, which the user closes
    Minimise,  // the minimise button of the window `target`
    Restore,   // a double-click on the title bar of the minimised window `target`
    Paste,     // Ctrl+V in the focused field: it pastes exactly when the menu is enabled
};

struct Step {
    Do action;
    const char* target;
    bool editEnabled;  // the menu's state once the step has been handled
};

struct Sequence {
    const char* name;
    std::vector<Step> steps;
};

void PrintTo(const Sequence& sequence, std::ostream* out) {
    *out << sequence.name;
}

const Sequence kSequences[] = {
    {"ClickIntoAFieldOfAnotherCalculator",
     {{Do::Open, "ppm", true},         // opens with the focus in DpIn
      {Do::Open, "ideal_gas", false},  // opens with the focus on GO
      {Do::Click, "ppm/DpIn", true},
      {Do::Paste, "", true},
      {Do::Click, "ideal_gas/DpInput", true},
      {Do::Paste, "", true},
      {Do::Tab, "", true},
      {Do::Click, "ppm/PpmvWater", true},
      {Do::Click, "ideal_gas/Calculate", false}}},  // GO, which also shows a message
    {"NaturalGasOpensWithTheFocusInItsField",
     {{Do::Open, "ideal_gas", false},
      {Do::Open, "Nat_Gas", true},
      {Do::Paste, "", true},
      {Do::Tab, "", true},
      {Do::Click, "ideal_gas/TempInput", true},
      {Do::Click, "Nat_Gas/PressureUnits", false},  // not one of the fields that enable it
      {Do::Click, "Nat_Gas/mgm3", true}}},
    {"WindowList",
     {{Do::Open, "Nat_Gas", true},
      {Do::Open, "Impedance", false},
      {Do::List, "Nat_Gas", true},  // the focus comes back to DpInput
      {Do::Paste, "", true},
      {Do::List, "Impedance", false},
      {Do::Open, "ppm", true},
      {Do::List, "Impedance", false},
      {Do::List, "ppm", true}}},
    {"AluminiumOxidePagesLeaveTheStateAsItWas",
     {{Do::Open, "ppm", true},
      {Do::Open, "AlOx", true},
      {Do::Open, "AlOxProd", true},
      {Do::Open, "Impedance", false},
      {Do::List, "AlOx", false},
      {Do::List, "AlOxProd", false},
      {Do::Click, "ppm/DpIn", true},
      {Do::List, "AlOxProd", true}}},
    {"LeavingTheOpticalPageEnablesIt",
     {{Do::Open, "CoolMirror", false},
      {Do::Open, "AlOx", true},
      {Do::List, "CoolMirror", false},
      {Do::Open, "Impedance", false},
      {Do::List, "CoolMirror", false},
      {Do::Open, "ideal_gas", false},
      {Do::List, "CoolMirror", false},
      {Do::Click, "ideal_gas/RhInput", true}}},
    {"AMessageBoxClosingChangesNothing",
     {{Do::Open, "ideal_gas", false},
      {Do::Enter, "", false},  // GO without inputs
      {Do::Click, "ideal_gas/DpInput", true},
      {Do::Type, "abc", true},
      {Do::Enter, "", true},
      {Do::Open, "Nat_Gas", true},
      {Do::Type, "abc", true},
      {Do::Enter, "", true},
      {Do::Paste, "", true},
      {Do::Open, "Impedance", false},
      {Do::Open, "ppm", true},
      {Do::Enter, "", true}}},
    {"MinimiseAndRestore",
     {{Do::Open, "ideal_gas", false},
      {Do::Open, "ppm", true},
      {Do::Minimise, "ppm", true},
      {Do::Restore, "ppm", true},
      {Do::Paste, "", true},
      {Do::List, "ideal_gas", false},
      {Do::Minimise, "ideal_gas", false},
      {Do::List, "ideal_gas", false},
      {Do::Click, "ideal_gas/PressInput", true},
      {Do::Minimise, "ideal_gas", true},
      {Do::List, "ppm", true},
      {Do::Open, "Impedance", false},
      {Do::Minimise, "Impedance", false},
      {Do::Restore, "Impedance", false},
      {Do::List, "ideal_gas", true},  // the focus comes back to PressInput
      {Do::Minimise, "ppm", false},   // minimising activates it
      {Do::Restore, "ppm", true}}}};

class EditMenuSequenceTest : public ::testing::TestWithParam<Sequence> {
  protected:
    void SetUp() override {
        window = std::make_unique<app::Tarvane>(state, messenger, printer);
        messenger.setFrame(window.get());
        test::ShowWindow(window.get());
    }
    void TearDown() override { window.reset(); }

    QMdiSubWindow* sub(const char* name) {
        QMdiSubWindow* found = window->subWindow(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // The texts of the window's boxes: choosing or restoring a window must empty none.
    QStringList texts(const char* name) {
        QStringList all;
        for (const QLineEdit* box : sub(name)->widget()->findChildren<QLineEdit*>())
            all << box->text();
        return all;
    }

    void run(const Step& step) {
        QWidget* focus = QApplication::focusWidget();
        const QString target = QString::fromLatin1(step.target);
        switch (step.action) {
            case Do::Open:
                window->openWindow(target);
                break;
            case Do::Click: {
                const QStringList parts = target.split(QLatin1Char('/'));
                QWidget* field =
                    test::Find<QWidget>(window->subWindow(parts[0])->widget(), parts[1]);
                QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(4, field->height() / 2));
                EXPECT_EQ(QApplication::focusWidget(), field);
                break;
            }
            case Do::Tab:
                QTest::keyClick(focus, Qt::Key_Tab);
                break;
            case Do::Type:
                QTest::keyClicks(focus, target);
                break;
            case Do::List: {
                const QStringList before = texts(step.target);
                chooseFromWindowList(sub(step.target)->windowTitle());
                EXPECT_EQ(texts(step.target), before);
                break;
            }
            case Do::Enter: {
                auto* box = qobject_cast<QLineEdit*>(focus);
                const QString text = box ? box->text() : QString();
                const int before = messenger.shown;
                QTest::keyClick(focus, Qt::Key_Return);
                EXPECT_GT(messenger.shown, before) << "no message box";
                if (box) {
                    EXPECT_EQ(box->text(), text) << "a message box emptied the box";
                }
                EXPECT_EQ(QApplication::focusWidget(), focus);
                break;
            }
            case Do::Minimise:
                sub(step.target)->showMinimized();
                break;
            case Do::Restore: {
                QMdiSubWindow* minimised = sub(step.target);
                ASSERT_TRUE(minimised->isMinimized());
                const QStringList before = texts(step.target);
                // A double-click is a click and then a second press.
                const QPoint caption = minimised->rect().center();
                QTest::mouseClick(minimised, Qt::LeftButton, {}, caption);
                QTest::mouseDClick(minimised, Qt::LeftButton, {}, caption);
                EXPECT_FALSE(minimised->isMinimized());
                EXPECT_EQ(texts(step.target), before);
                break;
            }
            case Do::Paste: {
                auto* box = qobject_cast<QLineEdit*>(focus);
                ASSERT_NE(box, nullptr) << "no field in focus";
                box->clear();
                QGuiApplication::clipboard()->setText(QStringLiteral("12"));
                QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
                EXPECT_EQ(box->text(), step.editEnabled ? QStringLiteral("12") : QString());
                break;
            }
        }
        QApplication::processEvents();
    }

    void chooseFromWindowList(const QString& caption) {
        QMenu* menu = window->findChild<QMenu*>(QStringLiteral("mnuWindow"));
        Q_EMIT menu->aboutToShow();
        for (QAction* action : menu->actions()) {
            if (action->text().endsWith(QLatin1Char(' ') + caption)) {
                action->trigger();
                return;
            }
        }
        ADD_FAILURE() << "not in the Window list: " << caption.toStdString();
    }

    const test::InWorkingDirectory runtime{
        QStringLiteral(HYGRO_RUNTIME_DIR)};  // the pages' pictures
    SharedState state;
    AnsweringMessenger messenger;
    QTemporaryDir dir;
    ui::PdfPrinterProvider printer{dir.filePath(QStringLiteral("p.pdf"))};
    std::unique_ptr<app::Tarvane> window;
};

const char* ActionName(Do action) {
    switch (action) {
        case Do::Open:
            return "open";
        case Do::Click:
            return "click";
        case Do::Tab:
            return "Tab";
        case Do::Type:
            return "type";
        case Do::List:
            return "Window list";
        case Do::Enter:
            return "Enter";
        case Do::Minimise:
            return "minimise";
        case Do::Restore:
            return "restore";
        case Do::Paste:
            return "Ctrl+V";
    }
    return "";
}

TEST_P(EditMenuSequenceTest, MenuStateAfterEachStep) {
    int number = 0;
    for (const Step& step : GetParam().steps) {
        ++number;
        SCOPED_TRACE(testing::Message()
                     << "step " << number << ": " << ActionName(step.action) << ' ' << step.target);
        run(step);
        EXPECT_EQ(window->editEnabled(), step.editEnabled);
        EXPECT_EQ(window->findChild<QAction*>(QStringLiteral("mnuCopy"))->isEnabled(),
                  step.editEnabled);
    }
}

INSTANTIATE_TEST_SUITE_P(Sequences, EditMenuSequenceTest, ::testing::ValuesIn(kSequences),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hygro
