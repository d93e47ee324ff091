// What the pages do beyond closing: the colour-depth advice, links, the texts and their edits,
// printing the window image, a picture that cannot be read, the version box.
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRectF>
#include <QTextEdit>

#include "pages/page_parts.h"
#include "tests/pages/page_fixture.h"
#include "tests/support/pdf_reader.h"
#include "ui/fonts.h"
#include "ui/icons.h"
#include "ui/twips.h"

namespace hygro {
namespace {

using test::Find;

// The two texts differ in one blank: this one has two before "for best", the other has one.
// Joining them into one constant would break the pages that show the other variant.
const std::string kAdviceA =
    "To view pictures of the products, select monitor to high colour (16 bit)  for best "
    "resolution.|Picture view";
const std::string kAdviceB =
    "To view pictures of the products, select monitor to high colour (16 bit) for best "
    "resolution.|Picture view";

using Pages = test::PageFixture;

TEST_F(Pages, AdviceOnTheFirstPicturePageOfTheRunOnly) {
    QWidget* first = open(QStringLiteral("ImpProd"));
    EXPECT_EQ(h.messenger.textsAndTitles(), std::vector<std::string>{kAdviceA});
    EXPECT_EQ(h.messenger.messages()[0].icon, MessageIcon::Exclamation);
    // The flag lives in the harness state, not in a page, so it outlasts the page that set it.
    EXPECT_TRUE(h.state.PictureAdviceShown);
    open(QStringLiteral("CalProd"));
    // Destroying the first page and opening it anew must not bring the advice back. Over four
    // openings, three of them of different pages, one message remains.
    destroy(first);
    open(QStringLiteral("ImpProd"));
    open(QStringLiteral("Process"));
    EXPECT_EQ(h.messenger.messages().size(), 1u);
}

TEST_F(Pages, AdviceVariantFollowsTheFirstPage) {
    struct Case {
        const char* page;
        // A reference is enough because both texts are constants at namespace scope and outlive
        // the table.
        const std::string& advice;
    };
    for (const Case& c :
         {Case{"CoolProd", kAdviceA}, Case{"AlOxProd", kAdviceA}, Case{"HydrProd", kAdviceB},
          Case{"CalProd", kAdviceB}, Case{"Process", kAdviceB}}) {
        SCOPED_TRACE(c.page);
        // Each page needs a state in which the advice has not been given yet; with the fixture's
        // own harness only the first case would show a message.
        test::WindowHarness fresh;  // a new run of the program
        open(QString::fromLatin1(c.page), fresh);
        EXPECT_EQ(fresh.messenger.textsAndTitles(), std::vector<std::string>{c.advice});
    }
}

TEST_F(Pages, CategoryAndTextPagesGiveNoAdvice) {
    open(QStringLiteral("Impedance"));
    open(QStringLiteral("ImpFeat"));
    open(QStringLiteral("OmbrixInc"));
    EXPECT_TRUE(h.messenger.messages().empty());
    // The flag has to stay unset, otherwise opening a text page first would use up the advice
    // before a picture page is seen.
    EXPECT_FALSE(h.state.PictureAdviceShown);
}

// A pointSize above 0 describes a red link in Century Gothic at that size. Zero marks the sales
// link, which is blue and whose size and family are not compared here.
struct LinkCase {
    const char* page;
    const char* link;
    const char* text;
    const char* opens;
    double pointSize;
};

void PrintTo(const LinkCase& c, std::ostream* os) {
    *os << c.page << " " << c.link;
}

class Links : public test::PageFixture, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(Links, OpenTheirPage) {
    const LinkCase& c = GetParam();
    QWidget* page = open(QString::fromLatin1(c.page));
    auto* link = Find<QLabel>(page, QString::fromLatin1(c.link));
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->text(), QString::fromLatin1(c.text));
    // Without a filled background the page shows through behind the text of the link.
    EXPECT_FALSE(link->autoFillBackground());
    if (c.pointSize > 0) {
        EXPECT_EQ(link->font().family(), QStringLiteral("Century Gothic"));
        EXPECT_EQ(link->font().weight(), QFont::DemiBold);
        EXPECT_DOUBLE_EQ(link->font().pointSizeF(), c.pointSize);
        EXPECT_EQ(link->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    } else {
        EXPECT_EQ(link->palette().color(QPalette::WindowText), QColor(0, 0, 192));
    }
    EXPECT_EQ(link->cursor().shape(), Qt::BitmapCursor) << "the built-in pointing hand";

    QTest::mousePress(link, Qt::LeftButton, {}, link->rect().center());
    // Press and release are sent separately so that the state between them can be checked. Acting
    // on the press would open the page too early and fail here.
    EXPECT_TRUE(h.opener.opened.empty()) << "a link follows the click, not the press";
    QTest::mouseRelease(link, Qt::LeftButton, {}, link->rect().center());
    EXPECT_EQ(h.opener.opened, std::vector<QString>{QString::fromLatin1(c.opens)});
    // Following a link opens the target but does not hide the page that holds the link.
    EXPECT_TRUE(h.opener.hidden.empty());
}

// The expected targets are not all named after their page: the AlOx applications link opens
// ImpAppl, the same page as the one from Impedance, and the Hydrocarbon link reads "Product"
// although its object is called ProductsLink.
INSTANTIATE_TEST_SUITE_P(
    Pages, Links,
    ::testing::Values(LinkCase{"Impedance", "ProductsLink", "Products", "ImpProd", 10.5},
                      LinkCase{"Impedance", "ApplicationsLink", "Applications", "ImpAppl", 10.5},
                      LinkCase{"CoolMirror", "FeaturesLink", "Features", "CoolFeat", 10.5},
                      LinkCase{"AlOx", "ProductsLink", "Products", "AlOxProd", 10.5},
                      LinkCase{"AlOx", "ApplicationsLink", "Applications", "ImpAppl", 10.5},
                      LinkCase{"Hydrocarbon", "ProductsLink", "Product", "HydrProd", 10.5},
                      LinkCase{"Calibration", "ApplicationsLink", "Applications", "CalAppl", 11.25},
                      LinkCase{"Process", "FeaturesLink", "Features", "ProcFeat", 10.5},
                      LinkCase{"Process", "ApplicationsLink", "Applications", "ProcAppl", 10.5},
                      LinkCase{"OmbrixInc", "SalesLink", "For Sales In The Rest Of The World",
                               "Company", 0}),
    [](const auto& info) {
        // Test names must be unique within the suite. Pages such as Impedance appear twice, so the
        // link name is appended, giving Impedance_ProductsLink. The underscore is used because a
        // blank or hyphen is not allowed in a test name.
        return std::string(info.param.page) + "_" + std::string(info.param.link);
    });

TEST_F(Pages, ProcessHasNoProductsLinkAndNoPrintButton) {
    QWidget* page = open(QStringLiteral("Process"));
    EXPECT_EQ(page->findChild<QWidget*>(QStringLiteral("ProductsLink")), nullptr);
    // Called without a name, findChild returns any push button at all, so this excludes a button
    // under another name as well.
    EXPECT_EQ(page->findChild<QPushButton*>(), nullptr);
}

struct TextCase {
    const char* page;
    const char* text;
};

void PrintTo(const TextCase& c, std::ostream* os) {
    *os << c.page;
}

class PageTexts : public test::PageFixture, public ::testing::WithParamInterface<TextCase> {};

TEST_P(PageTexts, ShownExactly) {
    QWidget* page = open(QString::fromLatin1(GetParam().page));
    auto* field = Find<QTextEdit>(page, QStringLiteral("PageText"));
    ASSERT_NE(field, nullptr);
    // The comparison includes leading and trailing blanks and the final line break, so an edit
    // that trims the texts fails here.
    EXPECT_EQ(field->toPlainText(), QString::fromLatin1(GetParam().text));
    // The text can be changed by the user while the page exists; the edit test further down relies
    // on this.
    EXPECT_FALSE(field->isReadOnly());
    EXPECT_EQ(field->frameShape(), QFrame::NoFrame);
    EXPECT_EQ(field->palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_EQ(field->accessibleName(), page->windowTitle());
}

// The blank lines at the end of CoolFeat and at the start of CalAppl belong to the expected texts,
// as do the blanks that indent the list entries.
INSTANTIATE_TEST_SUITE_P(
    Pages, PageTexts,
    ::testing::Values(
        TextCase{"CoolFeat",
                 "Fundamental measurement principle.\n"
                 "Highest possible accuracy and calibration stability.  \n"
                 "Automatic, continuous measurement.\n"
                 "-90 to +85 degC dewpoint range capability. \n"
                 "Proven record as transfer standard.\n"
                 "Dewpoint, RH and moisture content display options.\n"
                 "    \n"
                 " \n"},
        TextCase{"HydrAppl",
                 " Monitoring & control of hydrocarbon dewpoint reduction plant.\n"
                 " Gas quality measurement to ensure compliance with contractual\n"
                 " specifications.\n"},
        TextCase{"CalAppl",
                 "       \n"
                 " Calibration of Ombrix Instruments and other manufacturers' hygrometers\n"
                 " including:\n"
                 "   -All types of moisture analyzer & dewpointmeter.\n"
                 "   -Electronic RH devices.\n"
                 "   -Psychrometers.\n"
                 "   -Thermohygrographs and humidistats.\n"
                 " Generators for product & materials research under controlled \n"
                 " humidity conditions.\n"}),
    [](const auto& info) { return std::string(info.param.page); });

TEST_F(Pages, CoolApplTextRunsPastTheWindowEdge) {
    QWidget* page = open(QStringLiteral("CoolAppl"));
    auto* field = Find<QTextEdit>(page, QStringLiteral("PageText"));
    // This field is expected to reach beyond the right edge of its page, so a layout change that
    // fits it into the window would be noticed.
    EXPECT_GT(field->geometry().right(), page->rect().right());
}

TEST_F(Pages, AnEditSurvivesHidingButNotClosing) {
    QWidget* page = open(QStringLiteral("CoolFeat"));
    auto* field = Find<QTextEdit>(page, QStringLiteral("PageText"));
    test::ClickFocus(field);
    QTest::keyClicks(field, QStringLiteral("edited "));
    const QString edited = field->toPlainText();
    ASSERT_TRUE(edited.startsWith(QStringLiteral("edited Fundamental")));
    // A click on the background hides the page instead of destroying it. The text field stays
    // alive with its content, which is why the same pointer is used after reshow.
    QTest::mouseClick(page, Qt::LeftButton, {}, test::BackgroundPoint(page));
    ASSERT_TRUE(hidden(page));
    reshow(page);
    EXPECT_EQ(field->toPlainText(), edited);

    // From here on the old page and field pointers are invalid, so both are fetched again from the
    // new page. The new field starts with the built-in text because the edit was held only by the
    // widget.
    destroy(page);
    page = open(QStringLiteral("CoolFeat"));
    field = Find<QTextEdit>(page, QStringLiteral("PageText"));
    EXPECT_TRUE(field->toPlainText().startsWith(QStringLiteral("Fundamental")));
}

TEST_F(Pages, ImpApplTextHidesThePageAgainAfterReopening) {
    QWidget* page = open(QStringLiteral("ImpAppl"));
    auto* field = Find<QTextEdit>(page, QStringLiteral("PageText"));
    EXPECT_FALSE(field->hasFocus()) << "the page opens with the focus outside its text";
    // The second round repeats the click after the page was hidden and shown again, so a reaction
    // that works only once would fail.
    for (int round = 0; round < 2; ++round) {
        reshow(page);
        // A text edit is a scroll area and receives its mouse events through the viewport, so the
        // click is sent there and not to the field.
        QTest::mouseClick(field->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
        EXPECT_TRUE(hidden(page)) << "round " << round;
    }
}

TEST_F(Pages, OmbrixIncOpensWithTheFocusOutsideItsTexts) {
    QWidget* page = open(QStringLiteral("OmbrixInc"));
    EXPECT_FALSE(hidden(page));
    // Entering a text with the focus hides this page. If the focus started in one of them, the
    // page would vanish as it opened, so the Print button has it at first.
    EXPECT_EQ(QApplication::focusWidget(), page->findChild<QPushButton*>(QStringLiteral("Print")));
    // Tab moves the focus into the first text, which hides the page.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(hidden(page));
}

TEST_F(Pages, MissingPicturesGiveOneMessageAndThePageStillOpens) {
    QTemporaryDir empty;
    // The pictures are looked up relative to the working directory, so an empty directory makes
    // all of them missing.
    ASSERT_TRUE(QDir::setCurrent(empty.path()));
    QWidget* page = open(QStringLiteral("ImpProd"));
    ASSERT_NE(page, nullptr);
    // The page has five pictures, yet one message stands for all of them. It comes before the
    // advice, which is still given.
    EXPECT_EQ(h.messenger.textsAndTitles(),
              (std::vector<std::string>{"Bitmap not found|Error", kAdviceA}));
    EXPECT_EQ(h.messenger.messages()[0].icon, MessageIcon::Exclamation);
    auto* photo = Find<QLabel>(page, QStringLiteral("Photo1"));
    // The label keeps the size of the picture it should have shown, so the rest of the page does
    // not move.
    EXPECT_EQ(photo->size(), QSize(182, 150));
    EXPECT_TRUE(photo->pixmap().isNull());

    // The links' pointing hand is built in, so it stays.
    QWidget* category = open(QStringLiteral("Impedance"));
    EXPECT_EQ(Find<QLabel>(category, QStringLiteral("ProductsLink"))->cursor().shape(),
              Qt::BitmapCursor);
}

// The sizes are in pixels and in the order Photo1, Photo2 and so on.
struct PictureCase {
    const char* page;
    std::vector<QSize> sizes;
};

void PrintTo(const PictureCase& c, std::ostream* os) {
    *os << c.page;
}

class Photographs : public test::PageFixture, public ::testing::WithParamInterface<PictureCase> {};

TEST_P(Photographs, ShownAtTheirSize) {
    QWidget* page = open(QString::fromLatin1(GetParam().page));
    int number = 1;
    for (const QSize& size : GetParam().sizes) {
        auto* photo = Find<QLabel>(page, QStringLiteral("Photo%1").arg(number++));
        ASSERT_NE(photo, nullptr);
        EXPECT_EQ(photo->size(), size);
        // The pixmap is compared only when the picture could be read, so the test also runs where
        // the picture files are absent; the label sizes are checked in either case.
        if (!photo->pixmap().isNull()) {
            EXPECT_EQ(photo->pixmap().size(), size);
        }
    }
    // After the loop the number is one past the last expected picture. For ImpProd with five sizes
    // this asks for Photo6, which must not exist.
    EXPECT_EQ(page->findChild<QLabel*>(QStringLiteral("Photo%1").arg(number)), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, Photographs,
    ::testing::Values(PictureCase{"ImpProd",
                                  {{182, 150}, {128, 150}, {214, 150}, {150, 150}, {204, 150}}},
                      PictureCase{"CoolProd", {{115, 150}, {115, 150}}},
                      PictureCase{"AlOxProd", {{214, 150}, {207, 150}}},
                      PictureCase{"HydrProd", {{210, 150}, {173, 150}}},
                      PictureCase{"CalProd", {{66, 200}, {182, 150}}},
                      PictureCase{"Process", {{197, 150}}}),
    [](const auto& info) { return std::string(info.param.page); });

TEST_F(Pages, PicturesAreReadWhenPresent) {
    // One file stands for the whole set. The name is relative, so it is the working directory that
    // is examined.
    if (!QFileInfo::exists(QStringLiteral("imp_prod_1.bmp"))) {
        GTEST_SKIP() << "the pictures are not in " HYGRO_RUNTIME_DIR;
    }
    for (const char* name : {"ImpProd", "CoolProd", "AlOxProd", "HydrProd", "CalProd", "Process"}) {
        // A new harness per page makes the advice due each time, so the correct count is exactly
        // one. A picture that failed to load would add "Bitmap not found" and make it two.
        test::WindowHarness run;
        open(QString::fromLatin1(name), run);
        EXPECT_EQ(run.messenger.messages().size(), 1u) << name << ": the advice only";
    }
}

TEST_F(Pages, VersionBox) {
    QWidget* page = open(QStringLiteral("Version"));
    auto* line = Find<QLabel>(page, QStringLiteral("VersionLine"));
    EXPECT_EQ(line->text(), QStringLiteral("Version 1.01      January 1998"));
    // alignment() also carries the vertical flags, so the horizontal one is picked out with a mask
    // instead of comparing the whole value.
    EXPECT_TRUE(line->alignment() & Qt::AlignHCenter);
    EXPECT_EQ(line->palette().color(QPalette::WindowText), QColor(128, 0, 128));
    EXPECT_EQ(line->font().family(), QStringLiteral("Century Gothic"));
    EXPECT_DOUBLE_EQ(line->font().pointSizeF(), 12);
    EXPECT_EQ(line->font().weight(), QFont::DemiBold);
    EXPECT_EQ(page->palette().color(QPalette::Window), QColor(128, 128, 255));

    auto* ok = Find<QPushButton>(page, QStringLiteral("OK"));
    EXPECT_EQ(QApplication::focusWidget(), ok);
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_TRUE(hidden(page));
    // Shown again so that Enter can be tried as well; a click and the key must both hide the box.
    reshow(page);
    test::PressEnter(ok);
    EXPECT_TRUE(hidden(page));
}

// Both pages are about a company, but only the first sets an icon; the second leaves its own
// unset.
TEST_F(Pages, OnlyCompanyCarriesAnIconOfItsOwn) {
    EXPECT_FALSE(open(QStringLiteral("Company"))->windowIcon().isNull());
    EXPECT_TRUE(open(QStringLiteral("OmbrixInc"))->windowIcon().isNull());
}

// The pointing hand is built in: it needs no file in the working directory, and on a screen with
// more device pixels per logical pixel it is the finer drawing at the same logical size, with the
// hotspot on the same fingertip.
TEST_F(Pages, LinkCursorIsBuiltInAndFinerOnDenseScreens) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    struct Case {
        qreal screenRatio;
        int pixels;
        qreal pixmapRatio;
    };
    // A ratio of 1.5 already takes the finer drawing. 64 pixels at a pixmap ratio of 2.0 make 32
    // logical pixels, the same as 32 pixels at 1.0, so the hand does not change its size on
    // screen.
    for (const Case c : {Case{1.0, 32, 1.0}, Case{1.5, 64, 2.0}, Case{2.0, 64, 2.0}}) {
        const QCursor cursor = ui::LinkCursor(c.screenRatio);
        EXPECT_EQ(cursor.shape(), Qt::BitmapCursor) << c.screenRatio;
        EXPECT_EQ(cursor.pixmap().size(), QSize(c.pixels, c.pixels)) << c.screenRatio;
        EXPECT_EQ(cursor.pixmap().devicePixelRatio(), c.pixmapRatio) << c.screenRatio;
        // The hotspot is given in logical pixels, so it is the same point for both drawings;
        // scaling it with the pixmap would move the click away from the fingertip.
        EXPECT_EQ(cursor.hotSpot(), QPoint(12, 1)) << c.screenRatio;
    }
    EXPECT_EQ(pages::LinkCursor().shape(), Qt::BitmapCursor);
}

// When smallGothic is set, the lead-in is in Century Gothic at 7.5 points; otherwise it must be in
// some other family.
struct ContactCase {
    const char* page;
    const char* leadIn;
    const char* supplierStart;
    bool smallGothic;
};

void PrintTo(const ContactCase& c, std::ostream* os) {
    *os << c.page;
}

class ContactBlocks : public test::PageFixture,
                      public ::testing::WithParamInterface<ContactCase> {};

TEST_P(ContactBlocks, LeadInSupplierAndThreeContactLinesInRed) {
    const ContactCase& c = GetParam();
    QWidget* page = open(QString::fromLatin1(c.page));
    auto* leadIn = Find<QLabel>(page, QStringLiteral("LeadIn"));
    auto* supplier = Find<QLabel>(page, QStringLiteral("Supplier"));
    auto* contact = Find<QTextEdit>(page, QStringLiteral("Contact"));
    // Checked together before any use, since the lines below dereference all three pointers.
    ASSERT_TRUE(leadIn && supplier && contact);
    EXPECT_EQ(leadIn->text(), QString::fromLatin1(c.leadIn));
    // Compares two truth values, so the test fails both when the font is missing where expected
    // and when it appears where it is not.
    EXPECT_EQ(leadIn->font().family() == QStringLiteral("Century Gothic"), c.smallGothic);
    if (c.smallGothic) {
        EXPECT_DOUBLE_EQ(leadIn->font().pointSizeF(), 7.5);
    }
    EXPECT_TRUE(supplier->text().startsWith(QString::fromLatin1(c.supplierStart)));
    // The text ends with a line break, and split returns the empty piece after it. Three contact
    // lines therefore give four entries.
    const QStringList lines = contact->toPlainText().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 4) << "three lines and the final line break";
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Tel: ")));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("Fax: ")));
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("e-mail: ")));
    // The casts give the braced list a single element type, which the loop needs.
    for (QWidget* part : {static_cast<QWidget*>(leadIn), static_cast<QWidget*>(supplier)}) {
        EXPECT_EQ(part->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    }
    EXPECT_EQ(contact->palette().color(QPalette::Text), QColor(255, 0, 0));
    // The text field takes the page's own background colour, so it looks like part of the page and
    // not like an input box. Its letters use the Text role, while the labels above use WindowText.
    EXPECT_EQ(contact->palette().color(QPalette::Base), page->palette().color(QPalette::Window));
}

const char* const kMakerLeadIn =
    "For specifications and information on these products, please contact";
// Differs from the text above by its leading blank. It is the one used on the two pages with the
// small Century Gothic lead-in.
const char* const kSmallLeadIn =
    " For specifications and information on these products, please contact";

INSTANTIATE_TEST_SUITE_P(
    Pages, ContactBlocks,
    ::testing::Values(ContactCase{"ImpProd", kSmallLeadIn, "Ombrix Instruments, Inc at:", true},
                      ContactCase{"CoolProd", kMakerLeadIn, "Ombrix Instruments, Inc at:", false},
                      ContactCase{"AlOxProd", kSmallLeadIn, "Ombrix Instruments, Inc at:", true},
                      ContactCase{"CalProd", kMakerLeadIn, "Ombrix Instruments, Inc at:", false},
                      ContactCase{"HydrProd", "This product is available from our UK affiliate:",
                                  "Tarvane Instruments Ltd", false},
                      ContactCase{"Process", "These products are available from our UK affiliate:",
                                  "Tarvane Instruments Ltd", false}),
    [](const auto& info) { return std::string(info.param.page); });

// The ink of a label's text ends this many pixels from its left edge.
int TextEnd(const QLabel* label) {
    // Takes the larger of two measures, since a glyph can reach past its advance width. The 1 is
    // added because the right edge of a QRect is its last included pixel: a rectangle from 0 to 99
    // is 100 pixels wide.
    const QFontMetrics metrics(label->font());
    return std::max(metrics.horizontalAdvance(label->text()),
                    metrics.boundingRect(label->text()).right() + 1);
}

// Each address line is as wide as its text, so a click on the blank page to its right closes
// the page as a click anywhere on the background does.
TEST_F(Pages, CompanyAddressLinesEndWithTheirText) {
    QWidget* page = open(QStringLiteral("Company"));
    const QList<QLabel*> labels = page->findChildren<QLabel*>();
    int lines = 0, clicks = 0;
    for (QLabel* label : labels) {
        const QString name = label->objectName();
        // The page holds other labels too; only the address lines, named after the head office and
        // the branches, are measured.
        if (!name.startsWith(QLatin1String("HeadOffice")) &&
            !name.startsWith(QLatin1String("Branch")))
            continue;
        SCOPED_TRACE(name.toStdString());
        ++lines;
        const int end = TextEnd(label);
        EXPECT_GE(label->width(), QFontMetrics(label->font()).horizontalAdvance(label->text()));
        // Three pixels beyond the end of the text, at half the height of the line, in page
        // coordinates.
        const QPoint right(label->x() + end + 3, label->y() + label->height() / 2);
        // childAt returns null where nothing but the page lies under the point. If it returns the
        // label itself, the label is wider than its text there, and the click goes to it and must
        // still hide the page.
        QWidget* under = page->childAt(right);
        if (under && under != label) continue;  // the branch column beside the head office's
        ++clicks;
        // The click of the previous round has hidden the page, so it is shown again before each
        // new one.
        reshow(page);
        QWidget* target = under ? under : page;
        // mouseClick expects a position in the coordinates of its target, so the point is
        // converted from those of the page.
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(page, right));
        EXPECT_TRUE(hidden(page)) << "a click right of the text";
    }
    EXPECT_EQ(lines, 20);
    // Lines with a neighbour to their right are passed over without a click, so this lower bound
    // makes sure that enough of them were really tried.
    EXPECT_GE(clicks, 10);
}

// The sales link's text stays above its underline, which keeps its place and length.
TEST_F(Pages, MakerSalesLinkTextFitsItsUnderline) {
    QWidget* page = open(QStringLiteral("OmbrixInc"));
    auto* link = Find<QLabel>(page, QStringLiteral("SalesLink"));
    auto* line = Find<QWidget>(page, QStringLiteral("Line1"));
    EXPECT_EQ(link->geometry(), ui::TwipsRect(225, 3150, 2715, 240));
    EXPECT_EQ(line->x(), ui::TwipsPoint(225, 3375).x());
    // Both ends are converted to pixels before subtracting, and 1 is added because the line
    // includes both end pixels. At 15 twips to a pixel, 225 becomes 15 and 2775 becomes 185, which
    // gives a width of 171.
    EXPECT_EQ(line->width(), ui::TwipsPoint(2775, 0).x() - ui::TwipsPoint(225, 0).x() + 1);
    // Measured with the font in use, so a font that makes the text longer than its underline is
    // caught here.
    EXPECT_LE(link->x() + TextEnd(link), line->x() + line->width());
    EXPECT_EQ(link->font().family(), ui::SansSerif().family());
}

TEST_F(Pages, CompanyBoldLinesAndOffer) {
    QWidget* page = open(QStringLiteral("Company"));
    for (const char* name : {"HeadOffice1", "Branch1", "Branch2"}) {
        auto* label = Find<QLabel>(page, QString::fromLatin1(name));
        EXPECT_EQ(label->font().weight(), QFont::Bold) << name;
    }
    EXPECT_EQ(Find<QLabel>(page, QStringLiteral("HeadOffice1"))->text(),
              QStringLiteral("Tarvane Instruments Ltd"));
    EXPECT_EQ(Find<QLabel>(page, QStringLiteral("Branch1"))->text(),
              QStringLiteral("German office"));
    // The second line of the head office address serves as the counterexample: bold is limited to
    // certain lines and is not the default of the page.
    EXPECT_EQ(Find<QLabel>(page, QStringLiteral("HeadOffice2"))->font().weight(), QFont::Normal);
    EXPECT_EQ(Find<QTextEdit>(page, QStringLiteral("Offer"))->toPlainText(),
              QStringLiteral("Tarvane offers a parrallel line of precision hygrometers to those "
                             "featured in this software. For an innovative and competitive "
                             "solution to your moisture measurement needs in their territories "
                             "contact:\n"));
}

// A printer that is not there.
TEST_F(Pages, PrintingFailureIsReportedAndThePageGoesOn) {
    test::NoPrinter none;
    test::WindowHarness run;
    // Takes everything from the harness except the printer, so the message can still be read from
    // it after the failure.
    ui::WindowContext context{run.state, run.messenger, run.editMenu, run.opener, none};
    ui::ChildWindow child = pages::CreatePageWindow(QStringLiteral("ImpFeat"), context);
    std::unique_ptr<QWidget> page(child.content);
    test::ShowWindow(page.get());
    auto* print = Find<QPushButton>(page.get(), QStringLiteral("Print"));
    QTest::mouseClick(print, Qt::LeftButton);
    EXPECT_EQ(run.messenger.textsAndTitles(), std::vector<std::string>{"Error in printing|Error"});
    // Printing leaves the Print button out of the image, so after a failure the button must be
    // visible again, or the user could not try once more.
    EXPECT_TRUE(print->isVisible());
    EXPECT_TRUE(page->isVisible());
}

// Printing: one page holding one image of the window, which is the window as shown without its
// Print button.
class Printing : public test::PageFixture, public ::testing::WithParamInterface<const char*> {};

// Mean difference per channel of two same-sized image regions.
double Difference(const QImage& a, const QImage& b, const QRect& region) {
    // Adds up the absolute differences of red, green and blue; alpha is left out. The region has
    // to lie within both images.
    double sum = 0;
    for (int y = region.top(); y <= region.bottom(); ++y) {
        for (int x = region.left(); x <= region.right(); ++x) {
            const QColor p = a.pixelColor(x, y);
            const QColor q = b.pixelColor(x, y);
            sum += std::abs(p.red() - q.red()) + std::abs(p.green() - q.green()) +
                   std::abs(p.blue() - q.blue());
        }
    }
    // Divides by three channels and the number of pixels, so the result runs from 0 for equal
    // regions to 255 for black against white. An empty region would divide by zero.
    return sum / (3.0 * region.width() * region.height());
}

// `image` smoothly scaled to `size`.
QImage Resized(const QImage& image, const QSize& size) {
    // The aspect ratio is ignored on purpose: the result must have exactly the requested size to
    // be compared pixel by pixel.
    return image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

TEST_P(Printing, OneImageOfTheWindowWithoutItsPrintButton) {
    if (!test::HavePdfTools()) GTEST_SKIP() << "poppler-utils are not installed";
    QWidget* page = open(QString::fromLatin1(GetParam()));
    auto* print = Find<QPushButton>(page, QStringLiteral("Print"));
    ASSERT_NE(print, nullptr);
    // Two reference images are taken before printing, one with the button and one without, to tell
    // later which of them the print resembles.
    const QImage withButton = page->grab().toImage();
    page->setFocus();  // so that hiding the button moves no focus into a text
    print->hide();
    const QImage withoutButton = page->grab().toImage();
    // The page is put back as the user would see it, so that the click below meets a visible
    // button with the focus.
    print->show();
    print->setFocus();

    QTest::mouseClick(print, Qt::LeftButton);
    // The picture pages give their advice on opening, so that message is allowed. A printing
    // failure would come last with the title "Error" and fail here.
    EXPECT_TRUE(h.messenger.messages().empty() ||
                h.messenger.messages().back().title == "Picture view");
    EXPECT_TRUE(print->isVisible());
    EXPECT_FALSE(hidden(page));
    ASSERT_TRUE(QFileInfo::exists(h.pdfPath()));
    EXPECT_EQ(test::PdfPageCount(h.pdfPath()), 1);
    // One image, drawn at print resolution rather than enlarged from the screen's pixels, and
    // kept without lossy compression.
    const QList<test::PdfImage> images = test::PdfImages(h.pdfPath());
    ASSERT_EQ(images.size(), 1);
    EXPECT_GE(images[0].xPpi, 150);
    EXPECT_GE(images[0].yPpi, 150);
    EXPECT_NE(images[0].encoding, "jpeg");

    QProcess extract;
    const QString prefix = h.dir.filePath(QStringLiteral("image"));
    // pdfimages appends a three-digit number to the prefix, so the first picture arrives as
    // image-000.png in the harness directory.
    extract.start(QStringLiteral("pdfimages"), {QStringLiteral("-png"), h.pdfPath(), prefix});
    ASSERT_TRUE(extract.waitForFinished(30000));
    QImage printed(prefix + QStringLiteral("-000.png"));
    ASSERT_FALSE(printed.isNull());
    // The window's aspect; at screen size, the window as shown without its button. Text drawn
    // at print resolution and brought back to screen size differs from the screen's in its
    // edges only: at a third of the size the two agree far better than the window and a blank
    // page do.
    EXPECT_NEAR(static_cast<double>(printed.width()) / printed.height(),
                static_cast<double>(page->width()) / page->height(), 0.01);
    // Brought to the size of the screen grab, since the comparison runs over the same coordinates
    // in both images.
    printed = Resized(printed, withoutButton.size());
    // The grabs are in device pixels: twice the widgets' size on a screen scaled by 2.
    const qreal scale = withoutButton.devicePixelRatio();
    // Widget geometry is in logical pixels and has to be multiplied by the ratio of the grab. The
    // aligned rectangle rounds outwards, so at a ratio of 1.5 a left edge of 7 becomes 10.5 and
    // then 10, and no part of the button is left out.
    const QRect button = QRectF(QPointF(print->geometry().topLeft()) * scale,
                                QSizeF(print->geometry().size()) * scale)
                             .toAlignedRect();
    // Only the area of the button is compared. The print must be close to the image without it and
    // clearly different from the one with it; the second check shows that the first would notice a
    // printed button.
    EXPECT_LT(Difference(printed, withoutButton, button), 4.0);
    EXPECT_GT(Difference(printed, withButton, button), 8.0);
    const QSize third = withoutButton.size() / 3;
    QImage blank(withoutButton.size(), withoutButton.format());
    blank.fill(Qt::white);
    // A blank sheet gives the scale: the distance of the print from the window must be less than
    // its distance from white divided by 2.5. If blank paper differs by 20, the print may differ
    // by less than 8.
    EXPECT_LT(
        Difference(Resized(printed, third), Resized(withoutButton, third), QRect({}, third)),
        Difference(Resized(blank, third), Resized(withoutButton, third), QRect({}, third)) / 2.5);
}

// The list mixes picture pages, which have given their advice by the time they are printed, with
// text and address pages, which give none.
INSTANTIATE_TEST_SUITE_P(Pages, Printing,
                         ::testing::Values("ImpProd", "CalProd", "ImpFeat", "HydrAppl", "OmbrixInc",
                                           "Company"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace hygro
