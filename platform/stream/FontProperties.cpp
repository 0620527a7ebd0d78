/*
 * Builds the property table for TFont, taking each default from a given font. The shared table is
 * built from TFont() once and cached.
 */
#include "platform/stream/FontProperties.h"

TPropertyTable<TFont> FontProperties(const TFont& Defaults)
{
    // Size gets no default, and the Stored predicate that always returns false keeps it out of
    // every written document, while it can still be read.
    return TPropertyTable<TFont>()
        .String("Name", &TFont::Name, &TFont::SetName, Defaults.Name())
        .Int("Size", &TFont::Size, &TFont::SetSize)
        .Stored([](const TFont&) { return false; })
        .Int("Height", &TFont::Height, &TFont::SetHeight, Defaults.Height())
        .SetOf<TFontStyle>("Style", &TFont::Style, &TFont::SetStyle, Defaults.Style(),
            {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"})
        .Color("Color", &TFont::Color, &TFont::SetColor, Defaults.Color());
}

const TPropertyTable<TFont>& TPublished<TFont>::Properties()
{
    // A function-local static is built on first use only, and C++ makes that initialisation
    // thread-safe.
    static const TPropertyTable<TFont> table = FontProperties(TFont());
    return table;
}
