#include "pages/page_windows.h"

#include "ui/placeholder.h"

namespace hygro::pages {
namespace {

struct Page {
    const char* name;
    const char* caption;
    int width;
    int height;
    ui::ChildTraits traits;
};

const Page kPages[] = {
    {"Impedance", "Ceramic", 6090, 2640, {.minimisable = true}},
    {"CoolMirror", "Optical", 6165, 2340, {.minimisable = true, .enablesEditOnDeactivate = true}},
    {"AlOx", "Aluminum Oxide", 6195, 2130, {.minimisable = true, .disablesEditOnActivate = false}},
    {"Hydrocarbon", "Hydrocarbon Dewpointmeter", 6465, 2340, {.minimisable = true}},
    {"Calibration", "Calibration and Calibration Systems", 5250, 1725, {.minimisable = true}},
    {"Process", "Process Moisture Analysers", 6435, 4575, {.minimisable = true}},
    {"ImpProd", "Products", 8700, 6780, {}},
    {"CoolProd", "Products", 5250, 4185, {}},
    {"AlOxProd", "Products", 7245, 4935, {.disablesEditOnActivate = false}},
    {"HydrProd", "Product", 6555, 4605, {}},
    {"CalProd", "Products", 5610, 5025, {}},
    {"ImpFeat", "Features", 5145, 1710, {}},
    {"ImpAppl", "Applications", 4095, 3585, {}},
    {"CoolFeat", "Features", 4200, 1965, {}},
    {"CoolAppl", "Applications", 3495, 2310, {}},
    {"AlOxFeat", "Features", 4980, 1500, {}},
    {"HydrFeat", "Features", 4770, 1650, {}},
    {"HydrAppl", "Applications", 4890, 1140, {}},
    {"CalFeat", "Features", 4860, 1815, {}},
    {"CalAppl", "Applications", 5280, 2610, {}},
    {"ProcFeat", "Features", 5325, 1305, {}},
    {"ProcAppl", "Applications", 5730, 1200, {}},
    {"OmbrixInc", "Ombrix Instruments Inc.", 6825, 4200, {}},
    {"Company", "Tarvane Instruments Ltd", 6510, 5265, {.minimisable = true}},
    {"Version", "Version", 4665, 1590, {}},
};

}  // namespace

QStringList PageWindowNames() {
    QStringList names;
    for (const Page& page : kPages) names << QString::fromLatin1(page.name);
    return names;
}

ui::ChildWindow CreatePageWindow(const QString& name, const ui::WindowContext&) {
    for (const Page& page : kPages) {
        if (name == QLatin1String(page.name)) {
            return ui::MakePlaceholder(name, QString::fromLatin1(page.caption), page.width,
                                       page.height, page.traits);
        }
    }
    return {};
}

}  // namespace hygro::pages
