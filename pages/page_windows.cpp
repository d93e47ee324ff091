/*
 * Finds and builds page windows by name. PageWindows gathers one entry for each page, holding its
 * name, its traits and a build function; PageWindowNames lists the names, and CreatePageWindow
 * looks one up, runs its builder and adds the traits. Listing the names builds no widget.
 */
#include "pages/page_windows.h"

#include <functional>
#include <vector>

#include "pages/page_builders.h"
#include "ui/text.h"

namespace hygro::pages {
namespace {

struct PageWindow {
    std::string_view name;
    PageTraits traits;
    std::function<QWidget*(const ui::WindowContext&)> build;
};

// Every page window, one per row of the page tables.
const std::vector<PageWindow>& PageWindows() {
    // Filled on first use and then kept until the program ends.
    static const std::vector<PageWindow> windows = [] {
        std::vector<PageWindow> all;
        for (const CategoryPage& row : CategoryPages()) {
            // The builder refers to its row and the name is only a view, so the tables must keep
            // their rows in place as long as this list lives.
            all.push_back({row.name, row.traits, [&row](const ui::WindowContext& context) {
                               return BuildCategoryPage(row, context);
                           }});
        }
        for (const PicturePage& row : PicturePages()) {
            all.push_back({row.name, row.traits, [&row](const ui::WindowContext& context) {
                               return BuildPicturePage(row, context);
                           }});
        }
        for (const TextPage& row : TextPages()) {
            all.push_back({row.name, row.traits, [&row](const ui::WindowContext& context) {
                               return BuildTextPage(row, context);
                           }});
        }
        all.push_back({Maker().name, Maker().traits, BuildMakerPage});
        all.push_back({Affiliate().name, Affiliate().traits, BuildAffiliatePage});
        all.push_back({Version().name, Version().traits, BuildVersionBox});
        return all;
    }();
    return windows;
}

ui::ChildTraits ChildTraitsOf(const PageTraits& traits) {
    ui::ChildTraits child;
    child.minimisable = traits.minimisable;
    child.disablesEditOnActivate = traits.disablesEditOnActivate;
    child.enablesEditOnDeactivate = traits.enablesEditOnDeactivate;
    return child;
}

}  // namespace

QStringList PageWindowNames() {
    QStringList names;
    for (const PageWindow& page : PageWindows()) names << ui::Text(page.name);
    return names;
}

ui::ChildWindow CreatePageWindow(const QString& name, const ui::WindowContext& context) {
    for (const PageWindow& page : PageWindows()) {
        // The comparison is exact, case included, and the first match wins. Each call builds a new
        // widget.
        if (name == ui::Text(page.name)) return {page.build(context), ChildTraitsOf(page.traits)};
    }
    // An unknown name is no error here: the caller gets a default ChildWindow.
    return {};
}

}  // namespace hygro::pages
