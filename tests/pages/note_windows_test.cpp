// The notes on the three data tables: texts, places, the OK button's focus and hiding.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "notes/note_windows.h"
#include "tests/support/widget_driver.h"
#include "ui/twips.h"

namespace hygro {
namespace {

// Positions and sizes are in twips. The labels are listed in the order of their object names, so
// the first belongs to Label1.
struct NoteCase {
    const char* name;
    const char* caption;
    int left, top, width, height;
    std::vector<const char*> labels;
};

void PrintTo(const NoteCase& c, std::ostream* os) {
    *os << c.name;
}

// The suite is instantiated once per data table, and each test builds its own note on its own
// harness.
class Notes : public ::testing::TestWithParam<NoteCase> {
  protected:
    test::WindowHarness h;
};

TEST_P(Notes, LayoutFocusAndOk) {
    const NoteCase& c = GetParam();
    ui::ChildWindow child = notes::CreateNoteWindow(QString::fromLatin1(c.name), h.context);
    // The caller owns the content pointer. Taking it over before the first assertion means that an
    // early return does not leak the note.
    std::unique_ptr<QWidget> note(child.content);
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->windowTitle(), QString::fromLatin1(c.caption));
    EXPECT_EQ(note->size(), ui::TwipsSize(c.width, c.height));
    EXPECT_EQ(child.traits.positionTwips, QPoint(c.left, c.top));
    EXPECT_FALSE(child.traits.minimisable);
    EXPECT_TRUE(child.traits.disablesEditOnActivate);
    // The index starts at 0 and the object names at 1, hence i + 1.
    for (size_t i = 0; i < c.labels.size(); ++i) {
        auto* label = test::Find<QLabel>(note.get(), QStringLiteral("Label%1").arg(i + 1));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), QString::fromLatin1(c.labels[i]));
        // The whole text fits its label, on as many lines as the label has room for.
        EXPECT_LE(label->heightForWidth(label->width()) > 0 ? label->heightForWidth(label->width())
                                                            : label->sizeHint().height(),
                  label->height() + 1)
            << c.labels[i];
    }

    test::ShowWindow(note.get());
    auto* ok = test::Find<QPushButton>(note.get(), QStringLiteral("OK"));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), ok);
    EXPECT_EQ(ok->text(), QStringLiteral("OK"));
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_FALSE(note->isVisible());
    // The opener records which window was hidden. The note itself still exists, which is why it
    // can be shown a second time below.
    EXPECT_EQ(h.opener.hidden, std::vector<QWidget*>{note.get()});

    test::ShowWindow(note.get());
    test::PressEnter(ok);
    EXPECT_FALSE(note->isVisible());
    // Two entries, one from the click and one from Enter: both ways of pressing OK pass through
    // the opener, and each does so once.
    EXPECT_EQ(h.opener.hidden.size(), 2u);
}

// The third note is shorter in content and has two labels only, so the label loop runs twice for
// it and three times for the others.
INSTANTIATE_TEST_SUITE_P(
    Tables, Notes,
    ::testing::Values(
        NoteCase{"OverWater",
                 "Water Vapour Pressure Tables",
                 2550,
                 3285,
                 4170,
                 2130,
                 {"Vapour Pressure Tables ITS-90", "D Sonntag 1990",
                  "Over water from -100.0 to +100.0 degC"}},
        NoteCase{"OverIce",
                 "Vapour Pressure Tables",
                 2295,
                 3285,
                 5310,
                 2250,
                 {"Vapour Pressure Tables ITS-90", "D Sonntag 1990",
                  "Over ice from -100.0 to 0.0 and over water from 0.0 to +100.0 degC"}},
        NoteCase{"Lbmmscf",
                 "Lbmmscf",
                 1515,
                 3420,
                 5040,
                 1800,
                 {"Institute of Gas Technology 1958", "Over the range -40.0 to +20.0 deg C"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Notes, UnknownNameGivesNoWindow) {
    test::WindowHarness h;
    // An unknown name yields a null content pointer, so callers have to test it before use.
    EXPECT_EQ(notes::CreateNoteWindow(QStringLiteral("Nothing"), h.context).content, nullptr);
    // The order is compared too, not just the set of names.
    EXPECT_EQ(notes::NoteWindowNames(),
              (QStringList{QStringLiteral("OverWater"), QStringLiteral("OverIce"),
                           QStringLiteral("Lbmmscf")}));
}

}  // namespace
}  // namespace hygro
