#pragma once
// The program draws with its own light palette and its layout fonts on every desktop: a dark
// theme or a large theme font must not reach the windows, whose colours and fonts are fixed.

#include <QPalette>
#include <QWidget>

namespace hygro::ui {

// The program's palette, every role of every colour group set: light grey window and button
// faces, white fields, black text, navy selection with white text.
QPalette ClassicPalette();

// Gives a window the classic palette and the layout font; its children inherit both unless they
// set their own.
void UseClassicLook(QWidget* window);

// Makes the classic palette the application's, so message boxes, menus, list pop-ups and
// tooltips match the windows and a desktop theme's palette does not replace it. Call once at
// start-up, before any window is created.
void UseClassicPaletteEverywhere();

}  // namespace hygro::ui
