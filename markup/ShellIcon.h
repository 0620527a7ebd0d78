#pragma once
// The desktop's icon for a file, a folder or a file type, as markup images
// "SSYS:" (small) and "LSYS:" (large) show it.
#include "platform/graphics/TSize.h"

#include <QString>

class TCanvas;

// Path is an icon number (0 computer, 1 desktop, 2 trash, 3 network,
// 4 drive, 5 folder, 6 file), an existing file or folder, or any other name,
// whose type (its extension) picks the icon. Returns the icon size (16 x 16
// small, 32 x 32 large), or 0 x 0 when there is no icon (then nothing is
// drawn). Draws the icon at (X, Y) when Draw is set.
TSize ShellIcon(TCanvas* Canvas, int X, int Y, const QString& Path, bool Large, bool Draw);
