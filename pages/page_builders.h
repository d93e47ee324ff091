#pragma once
// Window builders, one per kind of page; each takes its row of the page tables.

#include "pages/page_content.h"
#include "ui/window_context.h"

namespace hygro::pages {

QWidget* BuildCategoryPage(const CategoryPage& page, const ui::WindowContext& context);
// Runs the picture page's load actions: reads its photographs ("Bitmap not found" once if any
// cannot be read), then shows the colour-depth advice if no page has shown it in this run.
QWidget* BuildPicturePage(const PicturePage& page, const ui::WindowContext& context);
QWidget* BuildTextPage(const TextPage& page, const ui::WindowContext& context);

QWidget* BuildMakerPage(const ui::WindowContext& context);
QWidget* BuildAffiliatePage(const ui::WindowContext& context);
QWidget* BuildVersionBox(const ui::WindowContext& context);

}  // namespace hygro::pages
