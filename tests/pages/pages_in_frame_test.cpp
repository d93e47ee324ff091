// The pages inside the program's frame: links open pages through the registry, a shared page is
// brought to the front rather than duplicated, and a page hidden by the focus entering its text
// hides again the same way after it has been reopened.
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTextEdit>

#include "app/main_window.h"
#include "tests/pages/page_fixture.h"

namespace hygro {
namespace {

// Drives pages through the real main window: a test opens one by name, clicks its elements and
// reads the outcome from the frame's subwindows. The frame is built on the state, messenger and
// printer of the inherited harness, so it is created after the base set-up and destroyed before
// the base tear-down. Each click drains the event queue before returning, so the checks that
// follow see the windows it opened, raised or hid.
class PagesInFrame : public test::PageFixture {
  protected:
    void SetUp() override {
        PageFixture::SetUp();
        frame = std::make_unique<app::Tarvane>(h.state, h.messenger, h.printer);
        test::ShowWindow(frame.get());
    }
    void TearDown() override {
        frame.reset();
        PageFixture::TearDown();
    }
    QWidget* content(const char* name) {
        QMdiSubWindow* window = frame->subWindow(QString::fromLatin1(name));
        // Null when the frame has no subwindow of that name, which is how a link that opened
        // nothing shows up in the tests.
        return window ? window->widget() : nullptr;
    }
    void click(QWidget* widget) {
        QTest::mouseClick(test::MouseTarget(widget), Qt::LeftButton, {},
                          test::MouseTarget(widget)->rect().center());
        QApplication::processEvents();
    }
    int count(const char* name) {
        int n = 0;
        for (QMdiSubWindow* window : frame->mdiArea()->subWindowList()) {
            // The comparison adds 1 or 0, so two windows with the same object name would give 2.
            n += window->objectName() == QLatin1String(name);
        }
        return n;
    }

    std::unique_ptr<app::Tarvane> frame;
};

TEST_F(PagesInFrame, SharedApplicationsPageAndItsText) {
    frame->openWindow(QStringLiteral("AlOx"));
    click(test::Find<QWidget>(content("AlOx"), QStringLiteral("ApplicationsLink")));
    ASSERT_NE(content("ImpAppl"), nullptr);
    EXPECT_EQ(frame->mdiArea()->activeSubWindow(), frame->subWindow(QStringLiteral("ImpAppl")));

    frame->openWindow(QStringLiteral("Impedance"));
    click(test::Find<QWidget>(content("Impedance"), QStringLiteral("ApplicationsLink")));
    EXPECT_EQ(count("ImpAppl"), 1);
    EXPECT_EQ(frame->mdiArea()->activeSubWindow(), frame->subWindow(QStringLiteral("ImpAppl")));

    auto* text = test::Find<QTextEdit>(content("ImpAppl"), QStringLiteral("PageText"));
    // The second round proves that hiding took the focus out of the text: had it stayed there, the
    // next click would move no focus in and the page would stay visible.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        click(text);
        EXPECT_FALSE(frame->subWindow(QStringLiteral("ImpAppl"))->isVisible());
        frame->openWindow(QStringLiteral("ImpAppl"));
        EXPECT_TRUE(frame->subWindow(QStringLiteral("ImpAppl"))->isVisible());
    }
}

TEST_F(PagesInFrame, MakerLinksToTheAffiliateAndHidesOnItsTexts) {
    frame->openWindow(QStringLiteral("OmbrixInc"));
    // Fetched once and clicked again after the page was hidden and reopened, so the test depends
    // on hiding to keep the content widget alive and on openWindow to show that same widget.
    QWidget* maker = content("OmbrixInc");
    click(test::Find<QWidget>(maker, QStringLiteral("Print")));
    EXPECT_TRUE(maker->isVisible()) << "printing moves no focus into a text";
    click(test::Find<QWidget>(maker, QStringLiteral("SalesLink")));
    ASSERT_NE(content("Company"), nullptr);
    EXPECT_EQ(frame->mdiArea()->activeSubWindow(), frame->subWindow(QStringLiteral("Company")));

    frame->openWindow(QStringLiteral("OmbrixInc"));
    click(test::Find<QWidget>(maker, QStringLiteral("Address")));
    EXPECT_FALSE(frame->subWindow(QStringLiteral("OmbrixInc"))->isVisible());
    frame->openWindow(QStringLiteral("OmbrixInc"));
    click(test::Find<QWidget>(maker, QStringLiteral("Address")));
    EXPECT_FALSE(frame->subWindow(QStringLiteral("OmbrixInc"))->isVisible());
}

}  // namespace
}  // namespace hygro
