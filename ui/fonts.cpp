#include "ui/fonts.h"

#include <QFontDatabase>
#include <QStringList>
#include <array>

namespace hygro::ui {
namespace {

// Every property counts as set: nothing of the application's font shows through.
QFont Complete(QFont font) {
    font.setResolveMask(QFont::AllPropertiesResolved);
    return font;
}

QFont Layout(const QString& family, double pointSize, int weight) {
    QFont font(family);
    font.setPointSizeF(pointSize);
    font.setWeight(static_cast<QFont::Weight>(weight));
    font.setStyle(QFont::StyleNormal);
    font.setStretch(QFont::Unstretched);
    return Complete(font);
}

// Nimbus Sans as its package installs it twice: as a Type 1 file (foundry "urw"), which the font
// database takes for the family's name alone and the windows' layouts were fitted to, and as an
// OpenType file (foundry "UKWN"), the same drawing with slightly different hinting and a line
// gap. FreeType opens the OpenType file at an eighth of the Type 1 file's cost (about 0.7 M
// instructions against 5.5 M, a sixth of the program's start-up beyond a bare window's).
const QString kOpenTypeSansSerif = QStringLiteral("Nimbus Sans [UKWN]");

const QStringList& SansSerifSubstitutes() {
    static const QStringList substitutes{
        QStringLiteral("Nimbus Sans"), QStringLiteral("DejaVu Sans"), QStringLiteral("Sans Serif")};
    return substitutes;
}

}  // namespace

void InstallFontSubstitutes() {
    QFont::insertSubstitution(QStringLiteral("Century Gothic"), QStringLiteral("URW Gothic"));
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), SansSerifSubstitutes());
    // Without that foundry the database takes Nimbus Sans from any other; without Nimbus Sans,
    // these.
    QFont::insertSubstitutions(kOpenTypeSansSerif, SansSerifSubstitutes().mid(1));
}

QFont FrameFont() {
    static const QFont font = Layout(kOpenTypeSansSerif, 8.25, QFont::Normal);
    return font;
}

QFont CenturyGothic(double pointSize, int weight) {
    return Layout(QStringLiteral("Century Gothic"), pointSize, weight);
}

QFont SansSerif() {
    // Built once: every window takes it, and a copy shares the resolved font.
    static const QFont font = Layout(QStringLiteral("MS Sans Serif"), 8.25, QFont::Normal);
    return font;
}

QFont SansSerifBold() {
    static const QFont font = Layout(QStringLiteral("MS Sans Serif"), 8.25, QFont::Bold);
    return font;
}

QFont PrinterDefaultFont() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSize(10);
    return font;
}

QFont FittingFont(const QFont& font, const std::function<bool(const QFont&)>& fits) {
    if (fits(font)) return font;
    constexpr std::array<int, 4> kStretches{100, 95, 90, 85};
    constexpr std::array<double, 3> kSizes{1.0, 0.925, 0.85};
    const double pointSize = font.pointSizeF();
    QFont candidate = font;
    for (double size : kSizes) {
        for (int stretch : kStretches) {
            if (size == 1.0 && stretch == 100) continue;  // the font itself
            candidate = font;
            if (pointSize > 0) candidate.setPointSizeF(pointSize * size);
            candidate.setStretch(stretch);
            if (fits(candidate)) return Complete(candidate);
        }
    }
    return Complete(candidate);
}

}  // namespace hygro::ui
