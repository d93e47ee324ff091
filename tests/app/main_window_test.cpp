// The MDI frame: its menus, the child-window registry, Cascade, the window list, the Edit menu
// and the clipboard, with real widgets.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "app/main_window.h"
#include "tests/support/recording_messenger.h"
#include "tests/support/widget_driver.h"
#include "ui/builders.h"

namespace hygro {
namespace {

using app::Tarvane;

// A small child: one text field, a caption, a fixed size; counts its creations.
struct TestWindows {
    int created = 0;
    std::vector<app::WindowEntry> entries() {
        const auto make = [this](const char* name, const char* caption, ui::ChildTraits traits) {
            return app::WindowEntry{
                QString::fromLatin1(name), [this, name, caption, traits](const ui::WindowContext&) {
                    ++created;
                    auto* content = new QWidget;
                    content->setObjectName(QString::fromLatin1(name));
                    ui::SetUpWindow(content, QString::fromLatin1(caption), 3000, 1500);
                    auto* field = new QLineEdit(content);
                    field->setObjectName(QStringLiteral("Field"));
                    return ui::ChildWindow{content, traits};
                }};
        };
        return {make("A", "Window A", {.minimisable = true}), make("B", "Window B", {}),
                make("Keep", "Keeps Edit", {.disablesEditOnActivate = false}),
                make("Leave", "Enables Edit When Left", {.enablesEditOnDeactivate = true})};
    }
};

class MainWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        window = std::make_unique<Tarvane>(state, messenger, printer, windows.entries());
        test::ShowWindow(window.get());
    }
    QLineEdit* field(const char* name) {
        QMdiSubWindow* sub = window->subWindow(QString::fromLatin1(name));
        return sub ? sub->widget()->findChild<QLineEdit*>(QStringLiteral("Field")) : nullptr;
    }
    QAction* action(const char* name) {
        return window->findChild<QAction*>(QString::fromLatin1(name));
    }
    QStringList windowList() {
        QMenu* menu = window->findChild<QMenu*>(QStringLiteral("mnuWindow"));
        Q_EMIT menu->aboutToShow();
        QStringList entries;
        for (QAction* a : menu->actions()) {
            if (a->isSeparator() || a->objectName() == QLatin1String("mnuCascade")) continue;
            entries << (a->isChecked() ? QStringLiteral("*") : QString()) + a->text();
        }
        return entries;
    }

    SharedState state;
    test::RecordingMessenger messenger;
    QTemporaryDir dir;
    ui::PdfPrinterProvider printer{dir.filePath(QStringLiteral("p.pdf"))};
    TestWindows windows;
    std::unique_ptr<Tarvane> window;
};

TEST_F(MainWindowTest, CaptionClientAreaAndMenus) {
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Ombrix Instruments Inc"));
    EXPECT_EQ(window->mdiArea()->size(), QSize(562, 361));
    EXPECT_EQ(window->mdiArea()->mapToGlobal(QPoint(0, 0)), QPoint(18, 124));
    EXPECT_TRUE(window->mdiArea()->subWindowList().isEmpty());

    QStringList top;
    for (QAction* a : window->menuBar()->actions())
        top << a->objectName() + QLatin1Char('=') + a->text();
    EXPECT_EQ(top, (QStringList{"mnuEdit=&Edit", "mnuCalculator=&Calculator", "mnuWindow=&Window",
                                "mnuProducts=&Products", "mnuAbout=&About"}));

    const auto items = [&](const char* menu) {
        QStringList out;
        for (QAction* a : window->findChild<QMenu*>(QString::fromLatin1(menu))->actions()) {
            out << a->objectName() + QLatin1Char('=') + a->text() +
                       (a->shortcut().isEmpty() ? QString()
                                                : QLatin1Char('@') + a->shortcut().toString());
        }
        return out;
    };
    EXPECT_EQ(items("mnuEdit"), (QStringList{"mnuCopy=&Copy@Ctrl+C", "mnuCut=&Cut@Ctrl+X",
                                             "mnuPaste=&Paste@Ctrl+V"}));
    EXPECT_EQ(items("mnuCalculator"), (QStringList{"mnuIdealGas=&RH", "mnuPPMV=&Moisture Content",
                                                   "mnuNatGas=&Natural Gas"}));
    EXPECT_EQ(items("mnuProducts"),
              (QStringList{"mnuImpedance=&Ceramic", "mnuCooledMirror=&Optical",
                           "mnuAluminum=&Aluminum Oxide", "mnuHydrocarbon=&Hydrocarbon",
                           "mnuCalibration=&Calibration ", "mnuProcess=&Process"}));
    EXPECT_EQ(items("mnuAbout"),
              (QStringList{"mnuTarvane=&Ombrix", "mnuTables=&Tables", "mnuVersion=&Version"}));
    EXPECT_EQ(items("mnuTables"), (QStringList{"mnuOverWater=&Over Water", "mnuOverIce=&Over Ice",
                                               "mnuLbmmscf=&Lbmmscf"}));
    EXPECT_TRUE(window->editEnabled());
}

TEST_F(MainWindowTest, OneInstanceShownAgainUnchangedAndDestroyedByClose) {
    window->openWindow(QStringLiteral("A"));
    window->openWindow(QStringLiteral("A"));
    EXPECT_EQ(windows.created, 1);
    EXPECT_EQ(window->mdiArea()->subWindowList().size(), 1);
    QMdiSubWindow* a = window->subWindow(QStringLiteral("A"));
    EXPECT_EQ(a->windowTitle(), QStringLiteral("Window A"));
    EXPECT_EQ(a->widget()->size(), QSize(200, 100));
    EXPECT_TRUE(a->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(a->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(a->minimumSize(), a->maximumSize());  // the frame cannot be resized

    field("A")->setText(QStringLiteral("kept"));
    window->hideWindow(a->widget());
    EXPECT_FALSE(a->isVisible());
    window->openWindow(QStringLiteral("B"));
    window->openWindow(QStringLiteral("A"));
    EXPECT_TRUE(a->isVisible());
    EXPECT_EQ(window->mdiArea()->activeSubWindow(), a);
    EXPECT_EQ(field("A")->text(), QStringLiteral("kept"));
    EXPECT_EQ(windows.created, 2);

    a->close();
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window->subWindow(QStringLiteral("A")), nullptr);
    window->openWindow(QStringLiteral("A"));
    EXPECT_EQ(windows.created, 3);
    EXPECT_EQ(field("A")->text(), QString());
    EXPECT_FALSE(window->subWindow(QStringLiteral("B"))->windowFlags() &
                 Qt::WindowMinimizeButtonHint);
}

TEST_F(MainWindowTest, CascadeKeepsSizesAndSkipsMinimisedAndHidden) {
    EXPECT_NO_FATAL_FAILURE(window->cascade());
    for (const char* name : {"A", "B", "Keep", "Leave"})
        window->openWindow(QString::fromLatin1(name));
    QMdiSubWindow* a = window->subWindow(QStringLiteral("A"));
    QMdiSubWindow* b = window->subWindow(QStringLiteral("B"));
    QMdiSubWindow* keep = window->subWindow(QStringLiteral("Keep"));
    QMdiSubWindow* leave = window->subWindow(QStringLiteral("Leave"));
    const QSize sizeB = b->size();
    a->showMinimized();
    window->hideWindow(keep->widget());
    const QPoint minimisedAt = a->pos();
    EXPECT_TRUE(a->isMinimized());
    EXPECT_LT(a->height(), sizeB.height() / 2);
    action("mnuCascade")->trigger();
    EXPECT_EQ(b->pos(), QPoint(0, 0));
    EXPECT_EQ(leave->pos(), QPoint(24, 24));
    EXPECT_EQ(b->size(), sizeB);
    EXPECT_EQ(a->pos(), minimisedAt);
}

TEST_F(MainWindowTest, WindowListShowsVisibleChildrenAndActivates) {
    EXPECT_TRUE(windowList().isEmpty());
    window->openWindow(QStringLiteral("A"));
    window->openWindow(QStringLiteral("B"));
    window->openWindow(QStringLiteral("Keep"));
    window->hideWindow(window->subWindow(QStringLiteral("Keep"))->widget());
    window->openWindow(QStringLiteral("B"));
    EXPECT_EQ(windowList(), (QStringList{"Window A", "*Window B"}));
    QMenu* menu = window->findChild<QMenu*>(QStringLiteral("mnuWindow"));
    Q_EMIT menu->aboutToShow();
    for (QAction* a : menu->actions()) {
        if (a->text() == QLatin1String("Window A")) a->trigger();
    }
    EXPECT_EQ(window->mdiArea()->activeSubWindow(), window->subWindow(QStringLiteral("A")));
}

TEST_F(MainWindowTest, ActivationSwitchesTheEditMenu) {
    window->openWindow(QStringLiteral("A"));
    EXPECT_FALSE(window->editEnabled());
    EXPECT_FALSE(action("mnuCopy")->isEnabled());
    window->setEditEnabled(true);
    window->openWindow(QStringLiteral("Keep"));
    EXPECT_TRUE(window->editEnabled());
    window->openWindow(QStringLiteral("Leave"));
    EXPECT_FALSE(window->editEnabled());
    window->openWindow(QStringLiteral("Keep"));  // leaving "Leave" enables it; "Keep" leaves it
    EXPECT_TRUE(window->editEnabled());
}

TEST_F(MainWindowTest, ClipboardCommandsOnTheFocusedField) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    window->openWindow(QStringLiteral("A"));
    QLineEdit* box = field("A");
    test::ClickFocus(box);
    window->setEditEnabled(true);
    box->setText(QStringLiteral("dewpoint"));
    box->setSelection(0, 3);

    QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard->text(), QStringLiteral("dew"));
    box->setSelection(3, 5);
    action("mnuCut")->trigger();
    EXPECT_EQ(clipboard->text(), QStringLiteral("point"));
    EXPECT_EQ(box->text(), QStringLiteral("dew"));
    box->deselect();
    action("mnuCut")->trigger();  // no selection: the field stays, the clipboard holds empty text
    EXPECT_EQ(box->text(), QStringLiteral("dew"));
    EXPECT_EQ(clipboard->text(), QString());

    clipboard->setText(QStringLiteral("12"));
    box->setSelection(0, 1);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box->text(), QStringLiteral("12ew"));
    clipboard->clear();
    box->setSelection(0, 2);
    action("mnuPaste")->trigger();  // an empty clipboard deletes the selection
    EXPECT_EQ(box->text(), QStringLiteral("ew"));

    // Disabled: the shortcuts do nothing, also those the field would handle itself.
    window->setEditEnabled(false);
    clipboard->setText(QStringLiteral("x"));
    box->selectAll();
    QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_X, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box->text(), QStringLiteral("ew"));
    EXPECT_EQ(clipboard->text(), QStringLiteral("x"));
}

TEST_F(MainWindowTest, CommandsWithoutATextFieldDoNothing) {
    window->setFocus();
    QGuiApplication::clipboard()->setText(QStringLiteral("left"));
    action("mnuCopy")->trigger();
    action("mnuCut")->trigger();
    action("mnuPaste")->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("left"));
}

// Every menu item of the program opens its own window with its caption.
TEST(ProgramWindowsTest, EveryMenuItemOpensItsWindow) {
    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(QStringLiteral(HYGRO_RUNTIME_DIR));
    SharedState state;
    test::RecordingMessenger messenger;
    ui::PdfPrinterProvider printer(dir.filePath(QStringLiteral("p.pdf")));
    Tarvane window(state, messenger, printer);
    test::ShowWindow(&window);
    const std::pair<const char*, const char*> items[] = {
        {"mnuIdealGas", "Relative Humidity"},
        {"mnuPPMV", "Moisture Content"},
        {"mnuNatGas", "Natural Gas"},
        {"mnuImpedance", "Ceramic"},
        {"mnuCooledMirror", "Optical"},
        {"mnuAluminum", "Aluminum Oxide"},
        {"mnuHydrocarbon", "Hydrocarbon Dewpointmeter"},
        {"mnuCalibration", "Calibration and Calibration Systems"},
        {"mnuProcess", "Process Moisture Analysers"},
        {"mnuTarvane", "Ombrix Instruments Inc."},
        {"mnuOverWater", "Water Vapour Pressure Tables"},
        {"mnuOverIce", "Vapour Pressure Tables"},
        {"mnuLbmmscf", "Lbmmscf"},
        {"mnuVersion", "Version"},
    };
    for (const auto& [name, caption] : items) {
        window.findChild<QAction*>(QString::fromLatin1(name))->trigger();
        QMdiSubWindow* active = window.mdiArea()->activeSubWindow();
        ASSERT_NE(active, nullptr) << name;
        EXPECT_EQ(active->windowTitle(), QString::fromLatin1(caption)) << name;
    }
    EXPECT_EQ(window.mdiArea()->subWindowList().size(), static_cast<int>(std::size(items)));
    QDir::setCurrent(previous);
}

}  // namespace
}  // namespace hygro
