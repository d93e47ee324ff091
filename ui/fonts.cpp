/*
 * Supplies the fonts of the layouts and shrinks them where a text does not fit. The layout fonts
 * name families that may be missing here, so the substitutions have to be registered before those
 * fonts are resolved. Layout and Complete then fix each property, so a widget's font inherits
 * nothing.
 */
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

}  // namespace

void InstallFontSubstitutes() {
    QFont::insertSubstitution(QStringLiteral("Century Gothic"), QStringLiteral("URW Gothic"));
    // The substitutes are tried in this order when the family itself is missing.
    QFont::insertSubstitutions(
        QStringLiteral("MS Sans Serif"),
        QStringList{QStringLiteral("Nimbus Sans"), QStringLiteral("DejaVu Sans"),
                    QStringLiteral("Sans Serif")});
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
    // A font that already fits comes back as it was given, without the full resolve mask.
    if (fits(font)) return font;
    constexpr std::array<int, 4> kStretches{100, 95, 90, 85};
    constexpr std::array<double, 3> kSizes{1.0, 0.925, 0.85};
    const double pointSize = font.pointSizeF();
    QFont candidate = font;
    // Stretch varies fastest, so width is given up before size. From 8.25 pt the sizes are 8.25,
    // about 7.63 and about 7.01, each at 100, 95, 90 and 85 %.
    for (double size : kSizes) {
        for (int stretch : kStretches) {
            if (size == 1.0 && stretch == 100) continue;  // the font itself
            candidate = font;
            // A font set in pixels reports -1 here; its size is then kept and only the stretch
            // changes.
            if (pointSize > 0) candidate.setPointSizeF(pointSize * size);
            candidate.setStretch(stretch);
            if (fits(candidate)) return Complete(candidate);
        }
    }
    // Nothing fitted: this is the last candidate tried, 85 % in both size and stretch.
    return Complete(candidate);
}

}  // namespace hygro::ui
