// Every window keeps its own colours and fonts under a dark desktop theme with a large font: the
// theme's palette and font are the application's before any window is made, as a platform theme
// sets them, and each window is then checked role by role and font by font.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <cmath>
#include <memory>

#include "tests/legibility/program_windows.h"

namespace hygro {
namespace {

// A dark theme as the desktops ship them: near-black faces, white text.
QPalette DarkPalette() {
    QPalette dark(QColor(53, 53, 53));
    dark.setColor(QPalette::Window, QColor(38, 38, 38));
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::Base, QColor(25, 25, 25));
    dark.setColor(QPalette::Text, Qt::white);
    dark.setColor(QPalette::Button, QColor(53, 53, 53));
    dark.setColor(QPalette::ButtonText, Qt::white);
    dark.setColor(QPalette::Highlight, QColor(42, 130, 218));
    dark.setColor(QPalette::HighlightedText, Qt::black);
    return dark;
}

double Luminance(const QColor& colour) {
    const auto channel = [](double c) {
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
           0.0722 * channel(colour.blueF());
}

// The contrast ratio of two colours, 1 to 21.
double Contrast(const QColor& a, const QColor& b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The colour a widget's text stands on: its own background where it fills one, otherwise that
// of the nearest ancestor that does.
QColor Background(const QWidget* widget, QPalette::ColorRole role) {
    if (widget->autoFillBackground() || role != QPalette::Window) {
        return widget->palette().color(role);
    }
    for (const QWidget* w = widget->parentWidget(); w; w = w->parentWidget()) {
        if (w->autoFillBackground() || w->isWindow()) return w->palette().color(QPalette::Window);
    }
    return widget->palette().color(QPalette::Window);
}

struct TextRoles {
    QPalette::ColorRole text;
    QPalette::ColorRole background;
};

// Which palette roles a widget draws its text with, on which background; nothing for widgets
// without text of their own.
std::optional<TextRoles> RolesOf(const QWidget* widget) {
    if (qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QTextEdit*>(widget)) {
        return TextRoles{QPalette::Text, QPalette::Base};
    }
    if (qobject_cast<const QPushButton*>(widget) || qobject_cast<const QComboBox*>(widget)) {
        return TextRoles{QPalette::ButtonText, QPalette::Button};
    }
    if (qobject_cast<const QLabel*>(widget) || qobject_cast<const QAbstractButton*>(widget) ||
        qobject_cast<const QGroupBox*>(widget)) {
        return TextRoles{QPalette::WindowText, QPalette::Window};
    }
    return std::nullopt;
}

// The theme's palette and font are the application's before the window is made.
class ThemeTest : public test::ProgramWindowTest, public ::testing::TestWithParam<QString> {
  protected:
    void SetUp() override {
        QApplication::setPalette(DarkPalette());
        QApplication::setFont(QFont(QStringLiteral("DejaVu Serif"), 20));
    }
    void TearDown() override {
        QApplication::setPalette(palette_);
        QApplication::setFont(font_);
    }

  private:
    QPalette palette_ = QApplication::palette();
    QFont font_ = QApplication::font();
};

TEST_P(ThemeTest, WindowKeepsItsColoursAndFonts) {
    const std::unique_ptr<QWidget> window = open(GetParam());
    ASSERT_NE(window, nullptr);

    // The window's faces and fields are the light ones, its text black, whatever it sets on
    // top (a page's own background, a caption's colour).
    const QPalette& own = window->palette();
    EXPECT_GT(Luminance(own.color(QPalette::Window)), 0.2) << "window face";
    EXPECT_EQ(own.color(QPalette::Button), QColor(240, 240, 240));
    EXPECT_EQ(own.color(QPalette::Base), QColor(255, 255, 255));
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        EXPECT_EQ(own.color(role), QColor(0, 0, 0)) << "role " << role;
    }

    for (QWidget* widget : window->findChildren<QWidget*>()) {
        const std::string name = widget->objectName().toStdString();
        if (const std::optional<TextRoles> roles = RolesOf(widget)) {
            const QColor text = widget->palette().color(roles->text);
            const QColor back = Background(widget, roles->background);
            // The darkest of the fixed caption colours on the lightest face still reads at 2.7:1;
            // the theme's white text on the fixed grey fields reads at 1.8:1.
            EXPECT_GT(Contrast(text, back), 2.5)
                << name << ": " << text.name().toStdString() << " on " << back.name().toStdString();
        }
        const QFont font = widget->font();
        EXPECT_TRUE(font.family() == QStringLiteral("MS Sans Serif") ||
                    font.family() == QStringLiteral("Century Gothic"))
            << name << ": " << font.family().toStdString();
        EXPECT_LE(font.pointSizeF(), 12.0) << name;
        EXPECT_GE(font.pointSizeF(), 6.0) << name;
        EXPECT_NE(QFontInfo(font).family(), QStringLiteral("DejaVu Serif")) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, ThemeTest, ::testing::ValuesIn(test::ProgramWindowNames()),
                         [](const ::testing::TestParamInfo<QString>& info) {
                             return test::CaseName(info.param.toStdString());
                         });

}  // namespace
}  // namespace hygro
