#pragma once
// A place in a window's layout in twips: left, top, width and height inside the container. Plain
// data without the toolkit, so the layout tables of the pages and notes stay Qt-free.

namespace hygro::ui {

struct Box {
    int left = 0, top = 0, width = 0, height = 0;
};

}  // namespace hygro::ui
