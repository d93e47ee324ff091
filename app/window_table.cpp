#include "app/main_window.h"
#include "calculators/moisture/moisture_window.h"
#include "calculators/natgas/natgas_window.h"
#include "calculators/rh/rh_window.h"
#include "pages/page_windows.h"
#include "tables/table_windows.h"
#include "ui/text.h"

namespace hygro::app {

std::vector<WindowEntry> ProgramWindows() {
    std::vector<WindowEntry> windows{
        {ui::Text(rh::kWindowName), rh::CreateWindow},
        {ui::Text(moisture::kWindowName), moisture::CreateWindow},
        {ui::Text(natgas::kWindowName), natgas::CreateWindow},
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
