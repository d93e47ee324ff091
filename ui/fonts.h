#pragma once

#include <QFont>
#include <functional>

namespace hygro::ui {

// Maps the layout's font families onto fonts this system has: "Century Gothic" onto URW Gothic
// (drawn to the same widths), "MS Sans Serif" onto a narrow sans-serif (Nimbus Sans where it is
// installed). Call once at start-up, before FrameFont() becomes the application font and any
// window is created.
void InstallFontSubstitutes();

// The layout fonts below have every property set, so a widget that takes one keeps it whatever
// font the desktop theme gives the application.

// "Century Gothic" at a point size and weight (600 is semi-bold).
QFont CenturyGothic(double pointSize, int weight = 600);

// "MS Sans Serif" 8.25 pt regular, the default font of the windows' layouts.
QFont SansSerif();

// The application's font, for what the frame draws itself before any window opens (its menus)
// and the message boxes: the same typeface and size as SansSerif(), from the file that opens
// fastest, so start-up does not wait on the windows' fitted font. Every window sets its own.
QFont FrameFont();

// "MS Sans Serif" 8.25 pt bold, the bold lines of the company pages.
QFont SansSerifBold();

// The printer's default font for text pages: a fixed-pitch font, so the padded labels line up.
QFont PrinterDefaultFont();

// The first of these that `fits` accepts: `font` itself; the same family at narrower stretches
// down to 85 %; then slightly smaller sizes, down to 85 % of the point size, at each of those
// stretches. When none fits, the narrowest and smallest of them. The substitute fonts run wider
// than the fonts the layouts were drawn for; this keeps a text whole in its box without moving
// the box.
QFont FittingFont(const QFont& font, const std::function<bool(const QFont&)>& fits);

}  // namespace hygro::ui
