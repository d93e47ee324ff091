#include "app/main_window.h"
#include "calculators/moisture/ppm_window.h"
#include "calculators/natgas/nat_gas_window.h"
#include "calculators/rh/ideal_gas_window.h"
#include "pages/page_windows.h"
#include "tables/table_windows.h"

namespace hygro::app {

std::vector<WindowEntry> ProgramWindows() {
    std::vector<WindowEntry> windows{
        {QStringLiteral("ideal_gas"), rh::CreateIdealGasWindow},
        {QStringLiteral("ppm"), moisture::CreatePpmWindow},
        {QStringLiteral("Nat_Gas"), natgas::CreateNatGasWindow},
    };
    for (const QString& name : tables::TableWindowNames()) {
        windows.push_back({name, [name](const ui::WindowContext& context) {
                               return tables::CreateTableWindow(name, context);
                           }});
    }
    for (const QString& name : pages::PageWindowNames()) {
        windows.push_back({name, [name](const ui::WindowContext& context) {
                               return pages::CreatePageWindow(name, context);
                           }});
    }
    return windows;
}

}  // namespace hygro::app
