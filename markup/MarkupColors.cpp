/*
 * Turns markup colour attributes into TColor values: an exact lookup in a table of lower-case
 * names, and a "#RRGGBB" reader that builds the value from three hex pairs. The name table is
 * built once on first use and shared by all later lookups.
 */
#include "markup/MarkupColors.h"

#include <QHash>

namespace {

const QHash<QString, TColor>& colorNames()
{
    // A function-local static, so the table is built on the first call and the language makes that
    // first build happen once even with concurrent callers.
    static const QHash<QString, TColor> names = {
        {"clred", TColor(0x0000FF)},
        {"clblack", TColor(0x000000)},
        {"clblue", TColor(0xFF0000)},
        {"clgreen", TColor(0x008000)},
        {"claqua", TColor(0xFFFF00)},
        {"clyellow", TColor(0x00FFFF)},
        {"clfuchsia", TColor(0xFF00FF)},
        {"clwhite", TColor(0xFFFFFF)},
        {"cllime", TColor(0x00FF00)},
        {"clsilver", TColor(0xC0C0C0)},
        {"clgray", TColor(0x808080)},
        {"clolive", TColor(0x008080)},
        {"clnavy", TColor(0x800000)},
        {"clpurple", TColor(0x800080)},
        {"clteal", TColor(0x808000)},
        {"clmaroon", TColor(0x000080)},
        {"clbackground", TColor(0x80000001)},
        {"clactivecaption", TColor(0x80000002)},
        {"clinactivecaption", TColor(0x80000003)},
        {"clmenu", TColor(0x80000004)},
        {"clwindow", TColor(0x80000005)},
        {"clwindowframe", TColor(0x80000006)},
        {"clmenutext", TColor(0x80000007)},
        {"clwindowtext", TColor(0x80000008)},
        {"clcaptiontext", TColor(0x80000009)},
        {"clactiveborder", TColor(0x8000000A)},
        {"clinactiveborder", TColor(0x8000000B)},
        {"clappworkspace", TColor(0x8000000C)},
        {"clhighlight", TColor(0x8000000D)},
        {"clhighlighttext", TColor(0x8000000E)},
        {"clbtnface", TColor(0x8000000F)},
        {"clbtnshadow", TColor(0x80000010)},
        {"clgraytext", TColor(0x80000011)},
        {"clbtntext", TColor(0x80000012)},
        {"clinactivecaptiontext", TColor(0x80000013)},
        {"clbtnhighlight", TColor(0x80000014)},
        {"cl3ddkshadow", TColor(0x80000015)},
        {"cl3dlight", TColor(0x80000016)},
        {"clinfotext", TColor(0x80000017)},
        {"clinfobk", TColor(0x80000018)},
    };
    return names;
}

int hexDigit(const QString& text, int index)
{
    // Reading past the end counts as digit 0, so "#FF" reads like "#FF0000".
    if (index >= text.size())
        return 0;
    const int c = text.at(index).unicode();
    // '0' (48) gives 0 and 'A' (65) gives 10; a lower-case 'a' (97) gives 42, so lower-case
    // letters are not hex digits here.
    return c < 'A' ? c - 48 : c - 55;
}

int hexPair(const QString& text, int index)
{
    // High digit times 16 plus low digit: "8C" gives 8 * 16 + 12 = 140.
    return hexDigit(text, index) * 16 + hexDigit(text, index + 1);
}

} // namespace

TColor ColorByName(const QString& Name)
{
    // Names not in the table give TColor(0) rather than an error.
    return colorNames().value(Name, TColor(0));
}

TColor HexToColor(const QString& Text)
{
    // The RR pair lands in the low byte: "#FF8000" gives 255 + 128 * 256 + 0 = 33023. The sum is
    // 64-bit because a non-ASCII character can make a single digit as large as 65480, and such a
    // pair times 65536 exceeds the int range.
    const qint64 value = qint64(hexPair(Text, 1)) + qint64(hexPair(Text, 3)) * 256
                         + qint64(hexPair(Text, 5)) * 65536;
    // Stray characters may compute to anything; keep the result a plain
    // RGB value so that it can never turn into clNone or a system colour.
    return TColor(value & 0xFFFFFF);
}
