#include "pages/page_windows.h"

#include <functional>

#include "pages/page_builders.h"

namespace hygro::pages {
namespace {

struct PageTraits {
    const char* name;
    ui::ChildTraits traits;
};

const PageTraits kPages[] = {
    {"Impedance", {.minimisable = true}},
    {"CoolMirror", {.minimisable = true, .enablesEditOnDeactivate = true}},
    {"AlOx", {.minimisable = true, .disablesEditOnActivate = false}},
    {"Hydrocarbon", {.minimisable = true}},
    {"Calibration", {.minimisable = true}},
    {"Process", {.minimisable = true}},
    {"ImpProd", {}},
    {"CoolProd", {}},
    {"AlOxProd", {.disablesEditOnActivate = false}},
    {"HydrProd", {}},
    {"CalProd", {}},
    {"ImpFeat", {}},
    {"ImpAppl", {}},
    {"CoolFeat", {}},
    {"CoolAppl", {}},
    {"AlOxFeat", {}},
    {"HydrFeat", {}},
    {"HydrAppl", {}},
    {"CalFeat", {}},
    {"CalAppl", {}},
    {"ProcFeat", {}},
    {"ProcAppl", {}},
    {"OmbrixInc", {}},
    {"Company", {.minimisable = true}},
    {"Version", {}},
};

// The row of `table` for the page `name`, or nullptr.
template <typename Row>
const Row* Find(const std::vector<Row>& table, const QString& name) {
    for (const Row& row : table) {
        if (name == QLatin1String(row.name.data(), static_cast<qsizetype>(row.name.size()))) {
            return &row;
        }
    }
    return nullptr;
}

QWidget* Build(const QString& name, const ui::WindowContext& context) {
    if (const auto* row = Find(CategoryPages(), name)) return BuildCategoryPage(*row, context);
    if (const auto* row = Find(PicturePages(), name)) return BuildPicturePage(*row, context);
    if (const auto* row = Find(TextPages(), name)) return BuildTextPage(*row, context);
    if (name == QLatin1String("OmbrixInc")) return BuildMakerPage(context);
    if (name == QLatin1String("Company")) return BuildAffiliatePage(context);
    if (name == QLatin1String("Version")) return BuildVersionBox(context);
    return nullptr;
}

}  // namespace

QStringList PageWindowNames() {
    QStringList names;
    for (const PageTraits& page : kPages) names << QString::fromLatin1(page.name);
    return names;
}

ui::ChildWindow CreatePageWindow(const QString& name, const ui::WindowContext& context) {
    for (const PageTraits& page : kPages) {
        if (name == QLatin1String(page.name)) return {Build(name, context), page.traits};
    }
    return {};
}

}  // namespace hygro::pages
