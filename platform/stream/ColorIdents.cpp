/*
 * Maps colour values to their stored names and back through one table. Values are 32-bit in
 * $00BBGGRR order, with two special values and system colours marked by the top bit. Both lookups
 * scan the table from the start, so where two names share a value the earlier one is written,
 * while both are read.
 */
#include "platform/stream/ColorIdents.h"

#include <iterator>

namespace {

struct ColorIdent {
    std::int32_t value;
    const char* name;
};

// Sets the top bit and keeps the index in the low bits; System(5) is 0x80000005, which is negative
// as an int32.
constexpr std::int32_t System(int index)
{
    return static_cast<std::int32_t>(0x80000000u | static_cast<std::uint32_t>(index));
}

// Values as $00BBGGRR; the first name of a value is the one written
// (clSilver before its synonym clLtGray).
constexpr ColorIdent kIdents[] = {
    {0x000000, "clBlack"}, {0x000080, "clMaroon"}, {0x008000, "clGreen"}, {0x008080, "clOlive"},
    {0x800000, "clNavy"}, {0x800080, "clPurple"}, {0x808000, "clTeal"}, {0x808080, "clGray"},
    {0xC0C0C0, "clSilver"}, {0x0000FF, "clRed"}, {0x00FF00, "clLime"}, {0x00FFFF, "clYellow"},
    {0xFF0000, "clBlue"}, {0xFF00FF, "clFuchsia"}, {0xFFFF00, "clAqua"}, {0xFFFFFF, "clWhite"},
    {0xC0C0C0, "clLtGray"}, {0x808080, "clDkGray"}, {0xC0DCC0, "clMoneyGreen"}, {0xF0CAA6, "clSkyBlue"},
    {0xF0FBFF, "clCream"}, {0xA4A0A0, "clMedGray"},
    {0x1FFFFFFF, "clNone"}, {0x20000000, "clDefault"},
    {System(0), "clScrollBar"}, {System(1), "clBackground"}, {System(2), "clActiveCaption"},
    {System(3), "clInactiveCaption"}, {System(4), "clMenu"}, {System(5), "clWindow"},
    {System(6), "clWindowFrame"}, {System(7), "clMenuText"}, {System(8), "clWindowText"},
    {System(9), "clCaptionText"}, {System(10), "clActiveBorder"}, {System(11), "clInactiveBorder"},
    {System(12), "clAppWorkSpace"}, {System(13), "clHighlight"}, {System(14), "clHighlightText"},
    {System(15), "clBtnFace"}, {System(16), "clBtnShadow"}, {System(17), "clGrayText"},
    {System(18), "clBtnText"}, {System(19), "clInactiveCaptionText"}, {System(20), "clBtnHighlight"},
    {System(21), "cl3DDkShadow"}, {System(22), "cl3DLight"}, {System(23), "clInfoText"},
    {System(24), "clInfoBk"}, {System(26), "clHotLight"}, {System(27), "clGradientActiveCaption"},
    {System(28), "clGradientInactiveCaption"}, {System(29), "clMenuHighlight"}, {System(30), "clMenuBar"},
};

} // namespace

// Linear scan where the first match wins, so 0xC0C0C0 gives clSilver and not clLtGray; a value
// with no entry, such as 0x123456, gives an empty string.
QString ColorToIdent(std::int32_t Color)
{
    for (const ColorIdent& c : kIdents)
        if (c.value == Color)
            return QString::fromLatin1(c.name);
    return QString();
}

// Case is ignored, so "CLRED" yields 0x0000FF, and the synonym clLtGray reads as 0xC0C0C0 too.
// Color is left untouched when false is returned.
bool IdentToColor(const QString& Ident, std::int32_t& Color)
{
    for (const ColorIdent& c : kIdents) {
        if (Ident.compare(QLatin1String(c.name), Qt::CaseInsensitive) == 0) {
            Color = c.value;
            return true;
        }
    }
    return false;
}
