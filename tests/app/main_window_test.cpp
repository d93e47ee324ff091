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
#include <QPushButton>
#include <QScrollBar>
#include <QStyleOptionTitleBar>
#include <QTest>

#include "app/main_window.h"
#include "tests/support/recording_messenger.h"
#include "tests/support/widget_driver.h"
#include "ui/builders.h"

namespace hygro {
namespace {

using app::Tarvane;

// A small child: a text field, a button, a caption, a fixed size (200 x 100 px unless given);
// counts its creations. None has focus hooks of its own.
struct TestWindows {
    // Goes up by one each time a factory from entries() runs. A test can thus tell a window that
    // was shown again from one that was built anew.
    int created = 0;
    // The factories capture this and write to created, so this object must outlive every window
    // that may call them. The captured names and captions are plain pointers, which works because
    // the callers pass string literals.
    std::vector<app::WindowEntry> entries() {
        // Sizes are in twips, 15 to the pixel: the default 3000 x 1500 gives the 200 x 100 px that
        // the tests expect.
        const auto make = [this](const char* name, const char* caption, ui::ChildTraits traits,
                                 QSize twips = QSize(3000, 1500)) {
            return app::WindowEntry{QString::fromLatin1(name),
                                    [this, name, caption, traits, twips](const ui::WindowContext&) {
                                        ++created;
                                        // Built without a parent. The pointer leaves in the
                                        // returned ChildWindow, and nothing here deletes it.
                                        auto* content = new QWidget;
                                        content->setObjectName(QString::fromLatin1(name));
                                        ui::SetUpWindow(content, QString::fromLatin1(caption),
                                                        twips.width(), twips.height());
                                        auto* field = new QLineEdit(content);
                                        field->setObjectName(QStringLiteral("Field"));
                                        auto* button = new QPushButton(content);
                                        button->setObjectName(QStringLiteral("Button"));
                                        // The field stays at the top left corner. Moving the
                                        // button 40 px down keeps the two apart, so that a click
                                        // near the left edge of either reaches the right one.
                                        button->move(0, 40);
                                        return ui::ChildWindow{content, traits};
                                    }};
        };
        // Goes by object name, so the button in the same window does not count as an edit field.
        // Only "Calc" is given this predicate. The equally named fields of the other windows leave
        // the Edit menu alone.
        const auto anyField = [](const QWidget* widget) {
            return widget->objectName() == QLatin1String("Field");
        };
        // Each entry varies one trait against "B", which has none. The order here does not number
        // the Window list; the order of opening does. "Placed" asks for 1500 x 750 twips, that is
        // (100, 50) px, and "Big" for 600 x 500 px.
        std::vector<app::WindowEntry> entries{
            make("A", "Window A", {.minimisable = true}),
            make("B", "Window B", {}),
            make("Keep", "Keeps Edit", {.disablesEditOnActivate = false}),
            make("Leave", "Enables Edit When Left", {.enablesEditOnDeactivate = true}),
            make("Calc", "A Calculator", {.editField = anyField}),
            make("Placed", "Placed", {.positionTwips = QPoint(1500, 750)}),
            make("Big", "Larger Than The Client Area", {}, QSize(9000, 7500))};
        // Seven windows precede these, so the three bring the total to ten, the first number at
        // which the Window list drops the access key.
        for (const char* name : {"N1", "N2", "N3"}) entries.push_back(make(name, name, {}));
        return entries;
    }
};

// Each test gets a fresh frame that is already shown and filled from TestWindows instead of the
// program's own windows. Tests open children by name, act on them through the helpers, and read
// the result from the frame, its actions or the MDI area. The member order matters: window comes
// last and is destroyed first, while the objects it was built with and the counter its factories
// write to still exist.
class MainWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        window = std::make_unique<Tarvane>(state, messenger, printer, windows.entries());
        test::ShowWindow(window.get());
    }
    // Looks the field up afresh on each call, because closing and reopening a window replaces its
    // widgets. Gives null when the window is not open.
    QLineEdit* field(const char* name) {
        QMdiSubWindow* sub = window->subWindow(QString::fromLatin1(name));
        return sub ? sub->widget()->findChild<QLineEdit*>(QStringLiteral("Field")) : nullptr;
    }
    // The type takes part in the search: a submenu such as mnuTables shares its object name with
    // the action that opens it, and only the action is found here.
    QAction* action(const char* name) {
        return window->findChild<QAction*>(QString::fromLatin1(name));
    }
    // Gives the entries as the menu would show them, with "*" before the checked one, so that one
    // comparison covers order, numbering, text and active window.
    QStringList windowList() {
        QStringList entries;
        for (QAction* a : windowListActions()) {
            entries << (a->isChecked() ? QStringLiteral("*") : QString()) + a->text();
        }
        return entries;
    }
    QList<QAction*> windowListActions() {
        QMenu* menu = window->findChild<QMenu*>(QStringLiteral("mnuWindow"));
        // The menu is never popped up here. Sending the signal by hand makes the frame bring the
        // list up to date before it is read.
        Q_EMIT menu->aboutToShow();
        QList<QAction*> entries;
        for (QAction* a : menu->actions()) {
            // Separators and the fixed Cascade item are left out, so that an empty result means no
            // window is listed.
            if (!a->isSeparator() && a->objectName() != QLatin1String("mnuCascade")) entries << a;
        }
        return entries;
    }
    // Needs the full text with number and access key, such as "&1 Window A". Without a match the
    // test is marked as failed but goes on.
    void choose(const QString& entry) {
        for (QAction* a : windowListActions()) {
            if (a->text() == entry) return a->trigger();
        }
        ADD_FAILURE() << "no entry " << entry.toStdString();
    }
    // The window must be open, as the lookup is not checked for null.
    void closeChild(const char* name) {
        window->subWindow(QString::fromLatin1(name))->close();
        // Deferred deletions otherwise wait for control to return to an event loop, which does not
        // happen inside a test body. Sending them explicitly destroys the child before the next
        // line runs.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Opens a window as from a menu, and lets the events that follow run as they would before
    // the user's next action.
    void open(const char* name) {
        window->openWindow(QString::fromLatin1(name));
        QApplication::processEvents();
    }
    // Unlike field(), this does not check for null, so the window must be open.
    QWidget* button(const char* name) {
        return window->subWindow(QString::fromLatin1(name))
            ->widget()
            ->findChild<QWidget*>(QStringLiteral("Button"));
    }
    // Clicks into the control as a user does (the click moves the focus), and lets the events
    // that follow run.
    void clickInto(QWidget* control) {
        click(control);
        QApplication::processEvents();
    }
    // Returns before queued events have run, so a test can look at the state directly after the
    // click; clickInto() adds the event processing. The point lies 4 px from the left edge at half
    // height and must not be covered by another child. Losing the click to such a child shows up
    // as a failed focus check.
    void click(QWidget* control) {
        QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(4, control->height() / 2));
        EXPECT_TRUE(control->hasFocus());
    }

    SharedState state;
    test::RecordingMessenger messenger;
    // Must stay above printer, whose initialiser takes its path from this directory. Being
    // destroyed after it, the directory also outlasts the provider.
    QTemporaryDir dir;
    ui::PdfPrinterProvider printer{dir.filePath(QStringLiteral("p.pdf"))};
    TestWindows windows;
    std::unique_ptr<Tarvane> window;
};

TEST_F(MainWindowTest, CaptionClientAreaAndMenus) {
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Ombrix Instruments Inc"));
    // The cascade and scroll bar tests do their arithmetic with this size. If it changes, their
    // expected places change too.
    EXPECT_EQ(window->mdiArea()->size(), QSize(562, 361));
    EXPECT_EQ(window->mdiArea()->mapToGlobal(QPoint(0, 0)), QPoint(18, 124));
    EXPECT_TRUE(window->mdiArea()->subWindowList().isEmpty());

    QStringList top;
    for (QAction* a : window->menuBar()->actions())
        top << a->objectName() + QLatin1Char('=') + a->text();
    EXPECT_EQ(top, (QStringList{"mnuEdit=&Edit", "mnuCalculator=&Calculator", "mnuWindow=&Window",
                                "mnuProducts=&Products", "mnuAbout=&About"}));

    // Writes each item as name=text, followed by @shortcut where there is one, as in
    // "mnuCopy=&Copy@Ctrl+C". The comparison is exact, so the trailing space in "&Calibration "
    // counts, and so does a shortcut on an item that should have none.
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
    // With no child open the menu starts out enabled. CommandsWithoutATextFieldDoNothing depends
    // on this.
    EXPECT_TRUE(window->editEnabled());
}

// Follows one window through being opened twice, hidden, shown again, closed and opened anew. The
// creation count tells the cases apart: 1 after both first calls, 2 once "B" exists, 3 after the
// reopening.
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

    // Typed text is the mark of identity: it survives hiding, but a rebuilt window starts with an
    // empty field.
    field("A")->setText(QStringLiteral("kept"));
    // Takes the content widget, not the MDI frame around it.
    window->hideWindow(a->widget());
    EXPECT_FALSE(a->isVisible());
    // Makes another window active first, so that the check below proves that showing "A" again
    // also activates it.
    window->openWindow(QStringLiteral("B"));
    window->openWindow(QStringLiteral("A"));
    EXPECT_TRUE(a->isVisible());
    EXPECT_EQ(window->mdiArea()->activeSubWindow(), a);
    EXPECT_EQ(field("A")->text(), QStringLiteral("kept"));
    EXPECT_EQ(windows.created, 2);

    a->close();
    QApplication::processEvents();
    // Closing only schedules the deletion. It has to be carried out before the lookup below can
    // give null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window->subWindow(QStringLiteral("A")), nullptr);
    window->openWindow(QStringLiteral("A"));
    EXPECT_EQ(windows.created, 3);
    EXPECT_EQ(field("A")->text(), QString());
    EXPECT_FALSE(window->subWindow(QStringLiteral("B"))->windowFlags() &
                 Qt::WindowMinimizeButtonHint);
}

TEST_F(MainWindowTest, CascadeKeepsSizesAndSkipsMinimisedAndHidden) {
    // With no children at all, cascading must simply return.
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
    // Read after minimising, since minimising may itself move the window; what is tested is that
    // Cascade does not.
    const QPoint minimisedAt = a->pos();
    EXPECT_TRUE(a->isMinimized());
    EXPECT_LT(a->height(), sizeB.height() / 2);
    action("mnuCascade")->trigger();
    EXPECT_EQ(b->pos(), QPoint(0, 0));
    // Opened in the order A, B, Keep, Leave, with A minimised and Keep hidden, "Leave" is the
    // second window to be placed and sits one step from the corner. If the skipped ones took steps
    // it would be at (72, 72).
    EXPECT_EQ(leave->pos(), QPoint(24, 24));
    EXPECT_EQ(b->size(), sizeB);
    EXPECT_EQ(a->pos(), minimisedAt);
}

TEST_F(MainWindowTest, NewChildrenOpenInCascadeFromTheCornerAndWrapBackToIt) {
    window->openWindow(QStringLiteral("A"));
    window->openWindow(QStringLiteral("Placed"));  // keeps its own place, takes no cascade step
    window->openWindow(QStringLiteral("B"));
    QMdiSubWindow* placed = window->subWindow(QStringLiteral("Placed"));
    EXPECT_EQ(window->subWindow(QStringLiteral("A"))->pos(), QPoint(0, 0));
    // The requested position is that of the content, not of the frame: the content's offset inside
    // its frame is mapped to the viewport and must come to 1500 / 15 = 100 and 750 / 15 = 50.
    EXPECT_EQ(placed->mapTo(window->mdiArea()->viewport(), placed->widget()->pos()),
              QPoint(100, 50));
    // One step and not two, because "Placed" opened in between without using one.
    EXPECT_EQ(window->subWindow(QStringLiteral("B"))->pos(), Tarvane::kCascadeStep);
    closeChild("A");
    closeChild("Placed");

    // B opened afresh each time, alone in the 562 x 361 px area: a step that would leave less
    // than a step of the area below or to the right starts again at the corner.
    std::vector<int> places;
    // The count runs on when windows close, so the first reopening takes step 2. At 24 px a step,
    // step 14 starts at 336 and leaves 25 of the 361 px, which is enough. Step 15 would start at
    // 360 and leave 1, so it becomes step 0. Sixteen rounds run past the wrap to show that
    // counting resumes from there.
    for (int i = 0; i < 16; ++i) {
        closeChild("B");
        window->openWindow(QStringLiteral("B"));
        const QPoint at = window->subWindow(QStringLiteral("B"))->pos();
        EXPECT_EQ(at.x(), at.y());
        places.push_back(at.y() / Tarvane::kCascadeStep.y());
    }
    EXPECT_EQ(places, (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 0, 1, 2}));
}

TEST_F(MainWindowTest, MinimisedChildShowsItsTitleBarAndRestoresInPlace) {
    window->openWindow(QStringLiteral("A"));
    window->openWindow(QStringLiteral("B"));
    QMdiSubWindow* a = window->subWindow(QStringLiteral("A"));
    // Moves off the cascade corner, so that a restore to a default place could not pass for a
    // restore to the old one.
    a->move(40, 30);
    const QRect normal = a->geometry();
    // Describes the title bar to the style as it is now. It is rebuilt on each call because flags,
    // state and rectangle differ between the normal and the minimised window.
    const auto titleBar = [a] {
        QStyleOptionTitleBar bar;
        bar.initFrom(a);
        bar.text = a->windowTitle();
        bar.titleBarFlags = a->windowFlags();
        bar.titleBarState = a->windowState();
        bar.rect = a->rect();
        return bar;
    };
    // Asks the style where it puts one part of the bar, so the test needs no pixel positions of
    // its own.
    const auto part = [a, &titleBar](QStyle::SubControl control) {
        const QStyleOptionTitleBar bar = titleBar();
        return a->style()->subControlRect(QStyle::CC_TitleBar, &bar, control, a);
    };

    a->showMinimized();
    EXPECT_TRUE(a->isMinimized());
    EXPECT_FALSE(a->widget()->isVisible());
    EXPECT_LT(a->height(), normal.height() / 2);
    // Room for the caption and the restore and close buttons.
    EXPECT_GE(part(QStyle::SC_TitleBarLabel).width(),
              a->fontMetrics().horizontalAdvance(a->windowTitle()));
    for (QStyle::SubControl button :
         {QStyle::SC_TitleBarNormalButton, QStyle::SC_TitleBarCloseButton}) {
        EXPECT_TRUE(a->rect().contains(part(button))) << button;
        // The style gives an empty rectangle for a button it does not show, so this proves that
        // the button is there.
        EXPECT_FALSE(part(button).isEmpty()) << button;
    }

    // A double-click on the bar (a click, then a second press) restores the old place and size.
    const QPoint caption = part(QStyle::SC_TitleBarLabel).center();
    QTest::mouseClick(a, Qt::LeftButton, {}, caption);
    QTest::mouseDClick(a, Qt::LeftButton, {}, caption);
    EXPECT_FALSE(a->isMinimized());
    EXPECT_EQ(a->geometry(), normal);
    EXPECT_TRUE(a->widget()->isVisible());
    // Minimising needs a smaller frame than the fixed size permits. Both limits must be back
    // afterwards, or the restored window could be resized.
    EXPECT_EQ(a->minimumSize(), normal.size());
    EXPECT_EQ(a->maximumSize(), normal.size());

    // So does choosing it in the Window list, which activates it too.
    a->showMinimized();
    // Takes the activation away from "A", so that choosing it in the list has something to change.
    window->openWindow(QStringLiteral("B"));
    choose(QStringLiteral("&1 Window A"));
    EXPECT_FALSE(a->isMinimized());
    EXPECT_EQ(a->geometry(), normal);
    EXPECT_EQ(window->mdiArea()->activeSubWindow(), a);
}

TEST_F(MainWindowTest, ScrollBarsReachAChildPastTheClientArea) {
    QMdiArea* area = window->mdiArea();
    window->openWindow(QStringLiteral("A"));
    // Lets pending layout work finish, so that the absence of scroll bars is a settled result.
    QApplication::processEvents();
    EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(area->verticalScrollBar()->isVisible());

    window->openWindow(QStringLiteral("Big"));  // 600 x 500 px in 562 x 361 px
    // The bars may appear only after further events, so this polls while events run instead of
    // checking once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return area->horizontalScrollBar()->isVisible(); }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return area->verticalScrollBar()->isVisible(); }));
    // Scrolling moves the children within the viewport. At both maxima the bottom right corner of
    // the frame must be in view, which means that no part of the window is out of reach.
    area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->maximum());
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    QMdiSubWindow* big = window->subWindow(QStringLiteral("Big"));
    EXPECT_TRUE(area->viewport()->rect().contains(big->geometry().bottomRight()));

    closeChild("Big");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !area->horizontalScrollBar()->isVisible(); }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !area->verticalScrollBar()->isVisible(); }));
}

TEST_F(MainWindowTest, WindowListShowsVisibleChildrenNumberedAndActivates) {
    EXPECT_TRUE(windowList().isEmpty());
    window->openWindow(QStringLiteral("A"));
    window->openWindow(QStringLiteral("B"));
    window->openWindow(QStringLiteral("Keep"));
    window->hideWindow(window->subWindow(QStringLiteral("Keep"))->widget());
    // "B" is already open: it gains no second entry but becomes the active, starred one. Hidden
    // "Keep" is not listed and takes no number.
    window->openWindow(QStringLiteral("B"));
    EXPECT_EQ(windowList(), (QStringList{"&1 Window A", "*&2 Window B"}));
    choose(QStringLiteral("&1 Window A"));
    EXPECT_EQ(window->mdiArea()->activeSubWindow(), window->subWindow(QStringLiteral("A")));

    // From the tenth on an entry has no access key; a caption's ampersand is shown as it is.
    for (const char* name : {"Keep", "Leave", "Calc", "Placed", "Big", "N1", "N2", "N3"})
        window->openWindow(QString::fromLatin1(name));
    window->subWindow(QStringLiteral("N3"))->setWindowTitle(QStringLiteral("R&D"));
    const QStringList entries = windowList();
    // Two windows were open and visible; eight more calls, one of them showing "Keep" again, make
    // ten. The assertion stops the test before the indexing below could go out of range.
    ASSERT_EQ(entries.size(), 10);
    // Numbers follow the order of creation: "Keep" is back in third place although it was hidden
    // for a while, which puts N2 ninth and N3 tenth.
    EXPECT_EQ(entries[8], QStringLiteral("&9 N2"));
    EXPECT_EQ(entries[9], QStringLiteral("*10 R&&D"));
}

// Three things decide the state: activating a window disables the menu unless its traits say
// otherwise, leaving a window with enablesEditOnDeactivate enables it, and focus in a calculator
// field enables it. Each step starts from the state the previous one left, so the order of the
// steps is part of the test.
TEST_F(MainWindowTest, ActivationAndFieldsSwitchTheEditMenu) {
    open("A");
    EXPECT_FALSE(window->editEnabled());
    EXPECT_FALSE(action("mnuCopy")->isEnabled());
    open("Calc");  // it opens with the focus in its field
    EXPECT_TRUE(window->editEnabled());
    open("Keep");
    EXPECT_TRUE(window->editEnabled());
    open("Leave");
    EXPECT_FALSE(window->editEnabled());
    open("Keep");  // leaving "Leave" enables it; "Keep" leaves it
    EXPECT_TRUE(window->editEnabled());
    open("B");
    EXPECT_FALSE(window->editEnabled());

    // A click into the field of the inactive calculator: its activation disables the menu, the
    // focus it comes with enables it, whatever order they are reported in; so at once.
    click(field("Calc"));
    EXPECT_EQ(window->mdiArea()->activeSubWindow(), window->subWindow(QStringLiteral("Calc")));
    EXPECT_TRUE(window->editEnabled());
    QApplication::processEvents();
    EXPECT_TRUE(window->editEnabled());
    clickInto(field("A"));  // not a calculator field
    EXPECT_FALSE(window->editEnabled());
    // Activates the calculator with the focus on its button: the activation disables the menu, and
    // no edit field has the focus to enable it again.
    clickInto(button("Calc"));
    EXPECT_FALSE(window->editEnabled());
    click(field("Calc"));  // within the active window: the focus alone
    EXPECT_TRUE(window->editEnabled());
    QApplication::processEvents();
    EXPECT_TRUE(window->editEnabled());
    clickInto(button("Calc"));  // leaving the field leaves the menu enabled
    EXPECT_TRUE(window->editEnabled());

    // A window's own request takes effect at once and lasts only where the focus allows it.
    clickInto(field("A"));
    ASSERT_FALSE(window->editEnabled());
    // The focus is in the field of "A", which does not allow editing commands. The request
    // therefore holds only until the pending events have run.
    window->setEditEnabled(true);
    EXPECT_TRUE(window->editEnabled());
    QApplication::processEvents();
    EXPECT_FALSE(window->editEnabled());
}

// The commands are reached both by keyboard shortcut and by menu action. The text shrinks and
// grows from step to step, so each selection depends on the result before it.
TEST_F(MainWindowTest, ClipboardCommandsOnTheFocusedField) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    window->openWindow(QStringLiteral("Calc"));
    QLineEdit* box = field("Calc");
    clickInto(box);
    ASSERT_TRUE(window->editEnabled());
    box->setText(QStringLiteral("dewpoint"));
    box->setSelection(0, 3);

    QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard->text(), QStringLiteral("dew"));
    // Start 3 and length 5 select "point" in "dewpoint".
    box->setSelection(3, 5);
    action("mnuCut")->trigger();
    EXPECT_EQ(clipboard->text(), QStringLiteral("point"));
    EXPECT_EQ(box->text(), QStringLiteral("dew"));
    box->deselect();
    action("mnuCut")->trigger();  // no selection: the field stays, the clipboard holds empty text
    EXPECT_EQ(box->text(), QStringLiteral("dew"));
    EXPECT_EQ(clipboard->text(), QString());

    clipboard->setText(QStringLiteral("12"));
    // Selects the "d" of "dew"; pasting "12" over it gives "12ew". The next selection covers just
    // that "12".
    box->setSelection(0, 1);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box->text(), QStringLiteral("12ew"));
    clipboard->clear();
    box->setSelection(0, 2);
    action("mnuPaste")->trigger();  // an empty clipboard deletes the selection
    EXPECT_EQ(box->text(), QStringLiteral("ew"));

    // Disabled: the shortcuts do nothing, also those the field would handle itself.
    window->openWindow(QStringLiteral("A"));
    box = field("A");
    clickInto(box);
    ASSERT_FALSE(window->editEnabled());
    // Field and clipboard get different texts and the whole field is selected, so that a copy, cut
    // or paste that slipped through would change at least one of them.
    box->setText(QStringLiteral("ew"));
    clipboard->setText(QStringLiteral("x"));
    box->selectAll();
    QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_X, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box->text(), QStringLiteral("ew"));
    EXPECT_EQ(clipboard->text(), QStringLiteral("x"));
}

TEST_F(MainWindowTest, CommandsWithoutATextFieldDoNothing) {
    // Puts the focus on the frame itself. The Edit menu is enabled while no child is open, so the
    // commands do run and have to find out for themselves that there is no text field.
    window->setFocus();
    // Cutting in a field without a selection empties the clipboard, so text that stays shows that
    // not even this happened.
    QGuiApplication::clipboard()->setText(QStringLiteral("left"));
    action("mnuCopy")->trigger();
    action("mnuCut")->trigger();
    action("mnuPaste")->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("left"));
}

// Every menu item of the program opens its own window with its caption.
TEST(ProgramWindowsTest, EveryMenuItemOpensItsWindow) {
    QTemporaryDir dir;
    // Created before the window and thus destroyed after it, so it is in effect for as long as any
    // window of the program is open.
    const test::InWorkingDirectory runtime(QStringLiteral(HYGRO_RUNTIME_DIR));
    SharedState state;
    test::RecordingMessenger messenger;
    ui::PdfPrinterProvider printer(dir.filePath(QStringLiteral("p.pdf")));
    // Without a list of entries the frame uses the program's own windows.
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
        // The lookup below would dereference null, so a menu item that opens nothing ends the test
        // here and is named in the message.
        ASSERT_NE(active, nullptr) << name;
        EXPECT_EQ(active->windowTitle(), QString::fromLatin1(caption)) << name;
    }
    // None of the windows is closed on the way, so equal counts prove that no two items share a
    // window.
    EXPECT_EQ(window.mdiArea()->subWindowList().size(), static_cast<int>(std::size(items)));
}

}  // namespace
}  // namespace hygro
