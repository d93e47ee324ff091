/*
 * Builds the category, picture and text pages from their table rows. Each builder makes a local
 * Page, fills it through the Page's methods, gives the parts their closing rules and returns the
 * content widget, which outlives the Page. The picture builder also reports unreadable photographs
 * and shows a one-time advice through the context's messenger, before it returns.
 */
#include <QPushButton>
#include <QTextEdit>

#include "pages/page_builders.h"
#include "pages/page_parts.h"
#include "ui/builders.h"
#include "ui/fonts.h"
#include "ui/hooks.h"

namespace hygro::pages {
namespace {

void AddDescriptionAndLinks(const Page& page, std::string_view description, const Box& box,
                            double linkPointSize, const std::vector<Link>& links) {
    QLabel* text = page.label(description, box, ui::SansSerif(), Qt::black);
    text->setObjectName(QStringLiteral("Description"));
    // Clicks on the description are swallowed, so they do not close a page whose background does.
    page.closeOn(text, Closes::No);
    for (const Link& link : links) {
        page.link(link, ui::CenturyGothic(linkPointSize, 600), ui::colours::Red);
    }
}

}  // namespace

QWidget* BuildCategoryPage(const CategoryPage& row, const ui::WindowContext& context) {
    const Page page(row.name, row.caption, row.width, row.height, kPaleYellow, context);
    AddDescriptionAndLinks(page, row.description, row.descriptionBox, row.linkPointSize, row.links);
    page.closeOn(page.content(), Closes::No);
    return page.content();
}

QWidget* BuildPicturePage(const PicturePage& row, const ui::WindowContext& context) {
    const Page page(row.name, row.caption, row.width, row.height, row.background, context);
    page.closeOn(page.content(), row.backgroundCloses);
    // A row without links gets no description either, whatever its text.
    if (!row.links.empty()) {
        AddDescriptionAndLinks(page, row.description, row.descriptionBox, row.linkPointSize,
                               row.links);
    }

    bool allRead = true;
    int number = 1;
    for (const Photo& photo : row.photos) {
        // photo() stands before && so that it runs for every photograph; the other way round, the
        // first unreadable file would leave the later boxes unmade. With the second of three files
        // missing, allRead goes true, false, false, and a single warning follows.
        allRead = page.photo(photo, QStringLiteral("Photo%1").arg(number++)) && allRead;
    }
    number = 1;
    for (const Caption& caption : row.captions) {
        QLabel* label =
            page.label(caption.text, caption.box, ui::CenturyGothic(caption.pointSize, 600),
                       Qt::black, caption.align);
        label->setObjectName(QStringLiteral("Caption%1").arg(number++));
        page.closeOn(label, caption.closes);
    }

    const ContactBlock& contact = row.contact;
    // Makes a contact line with its own font and closing rule. Both lines and the field below are
    // made on every picture page.
    const auto contactLine = [&](const ContactLine& line, const QString& name) {
        const QFont font =
            line.font == LineFont::SmallGothic ? ui::CenturyGothic(7.5, 400) : ui::SansSerif();
        QLabel* label = page.label(line.text, line.box, font, ui::colours::Red);
        label->setObjectName(name);
        page.closeOn(label, line.closes);
    };
    contactLine(contact.leadIn, QStringLiteral("LeadIn"));
    contactLine(contact.supplier, QStringLiteral("Supplier"));
    QTextEdit* field = page.field(QStringLiteral("Contact"), QStringLiteral("Contact"),
                                  JoinLines(contact.lines), contact.fieldBox, ui::colours::Red);
    page.closeOn(field, contact.fieldCloses);

    if (row.print) page.printButton(*row.print);

    if (!allRead) context.messenger.show(Warning("Bitmap not found", "Error"));
    // The flag lives in the shared state, so only the first picture page built shows its advice;
    // later pages skip theirs even where the text differs.
    if (!context.state.PictureAdviceShown) {
        context.messenger.show(Warning(std::string(AdviceText(row.advice)), "Picture view"));
        context.state.PictureAdviceShown = true;
    }
    return page.content();
}

QWidget* BuildTextPage(const TextPage& row, const ui::WindowContext& context) {
    const Page page(row.name, row.caption, row.width, row.height, kWhite, context);
    page.closeOn(page.content(), row.backgroundCloses);
    QTextEdit* field = page.field(QStringLiteral("PageText"), Text(row.caption),
                                  JoinLines(row.lines), row.field, Qt::black);
    QPushButton* print = page.printButton(row.print);
    // Otherwise the field gets no closing hook, and as field() stops mouse events from
    // propagating, a click in it does not reach the background's rule.
    if (row.fieldClosesOnFocus) {
        page.closeOnFocus(field);
        // The page opens with the focus on its button, so the first click into the text is the
        // one that moves the focus there.
        QWidget::setTabOrder(print, field);
        print->setFocus();
    }
    return page.content();
}

}  // namespace hygro::pages
