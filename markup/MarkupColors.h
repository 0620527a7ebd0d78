#pragma once
// Colour names and #RRGGBB colours as markup attributes write them.
#include "platform/graphics/TColor.h"

#include <QString>

// Exact lookup of a lower-case colour name ("clred", "clbtnface", ...).
// Names not in the table give black; callers lower-case the name first.
TColor ColorByName(const QString& Name);

// "#RRGGBB" to a colour. Only digits and capital A-F are read as hex
// digits; other characters give whatever they compute to, and missing
// characters count as 0. The first character is not examined.
TColor HexToColor(const QString& Text);
