// Every page: caption, size, Edit-menu traits, and which of its elements hide it (on a click, on
// the press of a button, on the focus) and which do not.
#include <QLabel>
#include <QTextEdit>

#include "tests/pages/page_fixture.h"
#include "ui/twips.h"

namespace hygro {
namespace {

// Runs three parameterised tests over one table with a row for each page. A row gives the expected
// caption, size and traits, the elements that hide the page with the gesture each needs, and the
// elements that must leave it open. Every test opens its own page through the fixture and finds
// elements by object name, the empty name standing for the page itself. Hiding is checked twice,
// on the widget's visibility and on the list of hidden pages that the harness's opener records.
enum class Gesture { Click, Press, Focus };

struct Closer {
    const char* element;  // "" is the page's background
    Gesture gesture;
};

struct PageCase {
    const char* name;
    const char* caption;
    // In twips; the size test converts them with ui::TwipsSize before comparing with the widget's
    // pixels.
    int width, height;
    bool minimisable;
    bool disablesEdit;
    std::vector<Closer> closers;
    std::vector<const char*> others;  // clicked (and focused, for text fields): the page stays
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PageCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const PageCase& c, std::ostream* os) {
    *os << c.name;
}

constexpr Gesture C = Gesture::Click;
constexpr Gesture P = Gesture::Press;
constexpr Gesture F = Gesture::Focus;

// Shared by the five rows with no closers at all: a click on any of these, the background
// included, leaves such a page open.
const std::vector<const char*> kCategoryElements{"", "Description", "ProductsLink", "FeaturesLink",
                                                 "ApplicationsLink"};

// Values follow the field order of PageCase. The ImpFeat row, for example, reads: caption
// "Features", 5145 by 1710 twips, not minimisable, disables the Edit menu, hides on a press on the
// background, stays open on a click in PageText. Closers run in the listed order on one page
// instance.
std::vector<PageCase> Cases() {
    return {
        {"Impedance", "Ceramic", 6090, 2640, true, true, {}, kCategoryElements},
        {"CoolMirror", "Optical", 6165, 2340, true, true, {}, kCategoryElements},
        {"AlOx", "Aluminum Oxide", 6195, 2130, true, false, {}, kCategoryElements},
        {"Hydrocarbon", "Hydrocarbon Dewpointmeter", 6465, 2340, true, true, {}, kCategoryElements},
        {"Calibration",
         "Calibration and Calibration Systems",
         5250,
         1725,
         true,
         true,
         {},
         kCategoryElements},
        {"Process",
         "Process Moisture Analysers",
         6435,
         4575,
         true,
         true,
         {{"Photo1", C}, {"Contact", C}},
         {"", "Caption1", "LeadIn", "Supplier", "FeaturesLink", "ApplicationsLink"}},
        {"ImpProd",
         "Products",
         8700,
         6780,
         false,
         true,
         {{"", P},
          {"Photo1", C},
          {"Photo2", C},
          {"Photo3", C},
          {"Photo4", C},
          {"Photo5", C},
          {"Caption1", C},
          {"Caption2", C},
          {"Caption3", C},
          {"Caption4", C},
          {"Caption5", C},
          {"LeadIn", C},
          {"Supplier", C}},
         {"Contact", "Print"}},
        {"CoolProd",
         "Products",
         5250,
         4185,
         false,
         true,
         {{"", C}, {"Photo1", C}, {"Photo2", C}, {"LeadIn", C}, {"Supplier", C}, {"Contact", C}},
         {"Caption1", "Caption2"}},
        {"AlOxProd",
         "Products",
         7245,
         4935,
         false,
         false,
         {{"", C},
          {"Photo1", C},
          {"Photo2", C},
          {"Caption1", C},
          {"Caption2", C},
          {"LeadIn", C},
          {"Supplier", C}},
         {"Contact"}},
        {"HydrProd",
         "Product",
         6555,
         4605,
         false,
         true,
         {{"", C}, {"Photo1", C}, {"Photo2", C}, {"LeadIn", C}, {"Supplier", C}, {"Contact", C}},
         {"Caption1", "Caption2", "Caption3"}},
        {"CalProd",
         "Products",
         5610,
         5025,
         false,
         true,
         {{"", C},
          {"Photo1", C},
          {"Photo2", C},
          {"Caption1", C},
          {"Caption2", C},
          {"Caption3", C},
          {"LeadIn", C},
          {"Supplier", C},
          {"Contact", C}},
         {"Print"}},
        {"ImpFeat", "Features", 5145, 1710, false, true, {{"", P}}, {"PageText"}},
        {"ImpAppl", "Applications", 4095, 3585, false, true, {{"", P}, {"PageText", F}}, {"Print"}},
        {"CoolFeat", "Features", 4200, 1965, false, true, {{"", C}}, {"PageText"}},
        {"CoolAppl", "Applications", 3495, 2310, false, true, {{"", C}}, {"PageText"}},
        {"AlOxFeat", "Features", 4980, 1500, false, true, {{"", P}}, {"PageText"}},
        {"HydrFeat", "Features", 4770, 1650, false, true, {{"", C}}, {"PageText"}},
        {"HydrAppl", "Applications", 4890, 1140, false, true, {{"", C}}, {"PageText"}},
        {"CalFeat", "Features", 4860, 1815, false, true, {{"", C}}, {"PageText"}},
        {"CalAppl", "Applications", 5280, 2610, false, true, {{"", C}}, {"PageText"}},
        {"ProcFeat", "Features", 5325, 1305, false, true, {{"", C}}, {"PageText"}},
        {"ProcAppl", "Applications", 5730, 1200, false, true, {{"", C}}, {"PageText"}},
        {"OmbrixInc",
         "Ombrix Instruments Inc.",
         6825,
         4200,
         false,
         true,
         {{"Presentation", F}, {"Address", F}, {"Telephone", F}},
         {"", "SalesLink", "Line1", "Print"}},
        {"Company",
         "Tarvane Instruments Ltd",
         6510,
         5265,
         true,
         true,
         {{"", C}},
         {"Presentation", "Offer", "HeadOffice1", "HeadOffice2", "Branch1", "Branch5", "Print"}},
        {"Version", "Version", 4665, 1590, false, true, {}, {"", "VersionLine"}},
    };
}

class EveryPage : public test::PageFixture, public ::testing::WithParamInterface<PageCase> {
  protected:
    QWidget* element(QWidget* page, const char* name) {
        // Tests the first character, so "" selects the page instead of searching for a child with
        // an empty name.
        if (!*name) return page;
        return test::Find<QWidget>(page, QString::fromLatin1(name));
    }
    QPoint pointOn(QWidget* page, QWidget* target) {
        // The centre of a page may lie under one of its children, so the background needs a
        // searched point. For other targets the centre is in the target's own coordinates, which
        // is what QTest expects.
        return target == page ? test::BackgroundPoint(page) : target->rect().center();
    }
};

TEST_P(EveryPage, CaptionSizeAndEditMenu) {
    const PageCase& c = GetParam();
    QWidget* page = open(QString::fromLatin1(c.name));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->windowTitle(), QString::fromLatin1(c.caption));
    EXPECT_EQ(page->size(), ui::TwipsSize(c.width, c.height));
    EXPECT_EQ(traits.minimisable, c.minimisable);
    EXPECT_EQ(traits.disablesEditOnActivate, c.disablesEdit);
    // Has no column in the table: CoolMirror is the one page expected to set it, and a new page
    // that sets it must be added here.
    EXPECT_EQ(traits.enablesEditOnDeactivate, std::string(c.name) == "CoolMirror");
    EXPECT_TRUE(h.editMenu.changes.empty()) << "no page switches the Edit menu itself";
}

TEST_P(EveryPage, ElementsThatHideThePage) {
    const PageCase& c = GetParam();
    QWidget* page = open(QString::fromLatin1(c.name));
    ASSERT_NE(page, nullptr);
    for (const Closer& closer : c.closers) {
        SCOPED_TRACE(closer.element);
        // From the second closer on, the page was hidden by the one before and has to be visible
        // and active again before the next gesture.
        reshow(page);
        QWidget* target = element(page, closer.element);
        ASSERT_NE(target, nullptr);
        const size_t before = h.opener.hidden.size();
        // Text fields get the mouse on their viewport. The page is passed through unchanged so
        // that pointOn still recognises it and picks a background point.
        QWidget* mouse = target == page ? page : test::MouseTarget(target);
        const QPoint at = pointOn(page, mouse);
        switch (closer.gesture) {
            case Gesture::Press:
                QTest::mousePress(mouse, Qt::LeftButton, {}, at);
                EXPECT_TRUE(hidden(page)) << "hides on the press already";
                // Completes the click on a page that is already hidden; the count below fails if
                // this release hides it a second time.
                QTest::mouseRelease(mouse, Qt::LeftButton, {}, at);
                break;
            case Gesture::Click:
                QTest::mousePress(mouse, Qt::LeftButton, {}, at);
                EXPECT_FALSE(hidden(page)) << "the press alone does not hide it";
                QTest::mouseRelease(mouse, Qt::LeftButton, {}, at);
                EXPECT_TRUE(hidden(page));
                break;
            case Gesture::Focus:
                // Takes the field itself, not the viewport in mouse, because the field is what
                // receives the focus.
                test::ClickFocus(target);
                EXPECT_TRUE(hidden(page)) << "hides when the focus moves in";
                break;
        }
        // The opener's list grows over the whole loop, so each closer is measured against its own
        // start: with 3 entries before, exactly 4 must follow.
        EXPECT_EQ(h.opener.hidden.size(), before + 1) << "hidden once";
        EXPECT_EQ(h.opener.hidden.back(), page);
    }
}

TEST_P(EveryPage, ElementsThatLeaveThePageOpen) {
    const PageCase& c = GetParam();
    QWidget* page = open(QString::fromLatin1(c.name));
    ASSERT_NE(page, nullptr);
    // The page is not shown again between elements. If one of them hides it, the later checks fail
    // too, so the first traced name is the one to look at.
    for (const char* name : c.others) {
        SCOPED_TRACE(name);
        QWidget* target = element(page, name);
        ASSERT_NE(target, nullptr);
        QWidget* mouse = target == page ? page : test::MouseTarget(target);
        QTest::mouseClick(mouse, Qt::LeftButton, {}, pointOn(page, mouse));
        // Text fields are also given the focus explicitly, since on some pages it is the focus and
        // not the click that hides.
        if (qobject_cast<QTextEdit*>(target)) test::ClickFocus(target);
        EXPECT_FALSE(hidden(page));
    }
    // Catches a page that hid and came back during the loop, which the visibility checks alone
    // would miss.
    EXPECT_TRUE(h.opener.hidden.empty());
}

// The page name becomes the end of the test name, as in
// Pages/EveryPage.CaptionSizeAndEditMenu/ImpProd. GoogleTest needs these names unique and made of
// letters, digits and underscores only, which limits what a row may be called.
INSTANTIATE_TEST_SUITE_P(Pages, EveryPage, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hygro
