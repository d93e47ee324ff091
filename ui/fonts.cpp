#include "ui/fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace hygro::ui {

void InstallFontSubstitutes() {
    QFont::insertSubstitution(QStringLiteral("Century Gothic"), QStringLiteral("URW Gothic"));
    QFont::insertSubstitutions(
        QStringLiteral("MS Sans Serif"),
        QStringList{QStringLiteral("Nimbus Sans"), QStringLiteral("DejaVu Sans"),
                    QStringLiteral("Sans Serif")});
}

QFont CenturyGothic(double pointSize, int weight) {
    QFont font(QStringLiteral("Century Gothic"));
    font.setPointSizeF(pointSize);
    font.setWeight(static_cast<QFont::Weight>(weight));
    return font;
}

QFont SansSerif() {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(8.25);
    return font;
}

QFont SansSerifBold() {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(8.25);
    font.setWeight(QFont::Bold);
    return font;
}

QFont PrinterDefaultFont() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSize(10);
    return font;
}

}  // namespace hygro::ui
