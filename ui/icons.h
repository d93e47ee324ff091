#pragma once
// The windows' icons and the links' pointing hand, built into the program as resources.
//
// Each icon holds its design at every drawn pixel size (16 to 256 px; the program's and the
// affiliate's at 32 px as the classic 16-colour image) as bare pixels, and reads a size only when
// the toolkit first asks for a pixmap it serves: creating an icon and setting it on a window
// reads nothing, and showing one decodes nothing.

#include <QCursor>
#include <QIcon>

namespace hygro::ui {

// The program's icon: the main window and every child window without an icon of its own.
QIcon ProgramIcon();

// The natural-gas calculator's own icon.
QIcon NaturalGasIcon();

// The affiliate's page's own icon.
QIcon AffiliateIcon();

// The pointing hand shown over links, hotspot on the fingertip. For a screen with more than one
// device pixel per logical pixel (`devicePixelRatio` > 1) it is the twice-as-fine drawing, so it
// stays sharp at the same logical size.
QCursor LinkCursor(qreal devicePixelRatio);

}  // namespace hygro::ui
