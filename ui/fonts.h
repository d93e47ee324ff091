#pragma once

#include <QFont>

namespace hygro::ui {

// Maps the layout's font families onto fonts this system has: "Century Gothic" onto URW Gothic
// (drawn to the same widths), "MS Sans Serif" onto a narrow sans-serif (Nimbus Sans where it is
// installed). Call once at start-up, before SansSerif() becomes the application font.
void InstallFontSubstitutes();

// "Century Gothic" at a point size and weight (600 is semi-bold).
QFont CenturyGothic(double pointSize, int weight = 600);

// "MS Sans Serif" 8.25 pt regular, the default font of the windows' layouts.
QFont SansSerif();

// "MS Sans Serif" 8.25 pt bold, the bold lines of the company pages.
QFont SansSerifBold();

// The printer's default font for text pages: a fixed-pitch font, so the padded labels line up.
QFont PrinterDefaultFont();

}  // namespace hygro::ui
