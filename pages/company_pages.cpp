#include <QFontMetrics>
#include <QPushButton>
#include <QTextEdit>
#include <algorithm>

#include "pages/page_builders.h"
#include "pages/page_parts.h"
#include "ui/builders.h"
#include "ui/fonts.h"
#include "ui/icons.h"
#include "ui/twips.h"

namespace hygro::pages {
namespace {

const QColor kPurple(128, 0, 128);

// How far the ink of `text` reaches from where it starts, in pixels.
int InkWidth(const QFontMetrics& metrics, const QString& text) {
    return std::max(metrics.horizontalAdvance(text), metrics.boundingRect(text).right() + 1);
}

// The single-line texts of an address block, 240 twips high, each as wide as its text in its
// font and at most to the page's right edge: a click beside a line lands on the page and hides
// it as a click anywhere on the background does.
void AddAddressLines(const Page& page, const std::vector<AddressLine>& lines, int pageWidth,
                     const QString& prefix) {
    int number = 1;
    for (const AddressLine& line : lines) {
        QLabel* label = page.label(line.text, {line.left, line.top, pageWidth - line.left, 240},
                                   line.bold ? ui::SansSerifBold() : ui::SansSerif(), Qt::black);
        label->setObjectName(prefix + QString::number(number++));
        label->resize(std::min(InkWidth(label->fontMetrics(), label->text()), label->width()),
                      label->height());
        page.closeOn(label, Closes::No);
    }
}

}  // namespace

QWidget* BuildMakerPage(const ui::WindowContext& context) {
    const MakerPage& maker = Maker();
    const Page page(maker.name, maker.caption, maker.width, maker.height, maker.background,
                    context);
    QWidget* content = page.content();

    // A click into any of the texts hides the page, so the page opens with the focus on Print.
    QPushButton* print = page.printButton({5850, 3600, 765, 315});
    QTextEdit* presentation =
        page.field(QStringLiteral("Presentation"), QStringLiteral("About Ombrix"),
                   JoinLines(maker.presentation), {300, 225, 6240, 1065}, Qt::black);
    QTextEdit* address = page.field(QStringLiteral("Address"), QStringLiteral("Address"),
                                    JoinLines(maker.address), {300, 1350, 2340, 840}, Qt::black);
    QTextEdit* telephone =
        page.field(QStringLiteral("Telephone"), QStringLiteral("Contact"),
                   JoinLines(maker.telephone), {300, 2325, 2265, 690}, Qt::black);
    for (QTextEdit* field : {presentation, address, telephone}) page.closeOnFocus(field);
    ui::SetTabOrder({print, presentation, address, telephone});
    print->setFocus();

    const Link sales{"SalesLink", maker.salesLink, "Company", {225, 3150, 2715, 240}};
    QLabel* link = page.link(sales, ui::SansSerif(), ui::colours::DarkBlue);

    // The dark-blue line under the sales link, 3 pixels wide.
    auto* underline = new QWidget(content);
    underline->setObjectName(QStringLiteral("Line1"));
    const QPoint from = ui::TwipsPoint(225, 3375);
    const QPoint to = ui::TwipsPoint(2775, 3375);
    underline->setGeometry(from.x(), from.y() - 1, to.x() - from.x() + 1, 3);

    // The line ends short of the link's box, and the text in its substitute font would run past
    // it: the text is fitted to the line, and link and line keep their places and sizes.
    const int underlined = to.x() + 1 - link->x();
    link->setFont(ui::FittingFont(link->font(), [&](const QFont& font) {
        return InkWidth(QFontMetrics(font), link->text()) <= underlined;
    }));
    QPalette palette = underline->palette();
    palette.setColor(QPalette::Window, ui::colours::DarkBlue);
    underline->setPalette(palette);
    underline->setAutoFillBackground(true);
    page.closeOn(underline, Closes::No);
    page.closeOn(content, Closes::No);
    return content;
}

QWidget* BuildAffiliatePage(const ui::WindowContext& context) {
    const AffiliatePage& affiliate = Affiliate();
    const Page page(affiliate.name, affiliate.caption, affiliate.width, affiliate.height,
                    affiliate.background, context);
    QWidget* content = page.content();
    content->setWindowIcon(ui::AffiliateIcon());

    page.field(QStringLiteral("Presentation"), QStringLiteral("About Tarvane"),
               JoinLines(affiliate.presentation), {525, 75, 5415, 1215}, Qt::black);
    page.field(QStringLiteral("Offer"), QStringLiteral("Offer"), JoinLines({&affiliate.offer, 1}),
               {525, 1350, 5490, 615}, Qt::black, true);
    AddAddressLines(page, affiliate.headOffice, affiliate.width, QStringLiteral("HeadOffice"));
    AddAddressLines(page, affiliate.branchOffice, affiliate.width, QStringLiteral("Branch"));
    page.printButton({5700, 4875, 690, 315});
    page.closeOn(content, Closes::OnClick);
    return content;
}

QWidget* BuildVersionBox(const ui::WindowContext& context) {
    const VersionBox& box = Version();
    const Page page(box.name, box.caption, box.width, box.height, box.background, context);
    QWidget* content = page.content();
    QLabel* line = page.label(box.line, {525, 390, 3915, 285}, ui::CenturyGothic(12, 600), kPurple,
                              Align::Centre);
    line->setObjectName(QStringLiteral("VersionLine"));

    ui::WindowOpener* opener = &context.opener;
    ui::MakeOkButton(content, {1800, 900, 972, 372},
                     [opener, content] { opener->hideWindow(content); });
    return content;
}

}  // namespace hygro::pages
