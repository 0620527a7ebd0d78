/*
 * Resolves the 32-bit colour values into plain RGB and converts between them and Qt colours.
 * ColorToRGB returns plain values unchanged. For a system colour it uses the low byte to pick a
 * group and role from systemEntries, then reads that colour from the current application palette.
 * ToQColor and FromQColor build on it and on the byte repacking in fromRgb. Nothing is cached, so
 * each call sees the palette in force at that moment.
 */
#include "platform/graphics/TColor.h"

#include <QGuiApplication>
#include <QPalette>

namespace {

// One palette lookup: the colour group (active or disabled) and the role within it that a system
// index reads.
struct PaletteEntry {
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// Each system colour index mapped to the palette entry that plays its part
// in Qt's styles (index 25 has no meaning and stays on the window colour).
constexpr PaletteEntry systemEntries[SystemColorCount] = {
    {QPalette::Active, QPalette::Button},          // clScrollBar
    {QPalette::Active, QPalette::Window},          // clBackground
    {QPalette::Active, QPalette::Highlight},       // clActiveCaption
    {QPalette::Active, QPalette::Mid},             // clInactiveCaption
    {QPalette::Active, QPalette::Window},          // clMenu
    {QPalette::Active, QPalette::Base},            // clWindow
    {QPalette::Active, QPalette::WindowText},      // clWindowFrame
    {QPalette::Active, QPalette::WindowText},      // clMenuText
    {QPalette::Active, QPalette::Text},            // clWindowText
    {QPalette::Active, QPalette::HighlightedText}, // clCaptionText
    {QPalette::Active, QPalette::Window},          // clActiveBorder
    {QPalette::Active, QPalette::Window},          // clInactiveBorder
    {QPalette::Active, QPalette::Mid},             // clAppWorkSpace
    {QPalette::Active, QPalette::Highlight},       // clHighlight
    {QPalette::Active, QPalette::HighlightedText}, // clHighlightText
    {QPalette::Active, QPalette::Button},          // clBtnFace
    {QPalette::Active, QPalette::Dark},            // clBtnShadow
    {QPalette::Disabled, QPalette::Text},          // clGrayText
    {QPalette::Active, QPalette::ButtonText},      // clBtnText
    {QPalette::Disabled, QPalette::WindowText},    // clInactiveCaptionText
    {QPalette::Active, QPalette::Light},           // clBtnHighlight
    {QPalette::Active, QPalette::Shadow},          // cl3DDkShadow
    {QPalette::Active, QPalette::Midlight},        // cl3DLight
    {QPalette::Active, QPalette::ToolTipText},     // clInfoText
    {QPalette::Active, QPalette::ToolTipBase},     // clInfoBk
    {QPalette::Active, QPalette::Window},          // (unused index)
    {QPalette::Active, QPalette::Link},            // clHotLight
    {QPalette::Active, QPalette::Highlight},       // clGradientActiveCaption
    {QPalette::Active, QPalette::Mid},             // clGradientInactiveCaption
    {QPalette::Active, QPalette::Highlight},       // clMenuHighlight
    {QPalette::Active, QPalette::Window},          // clMenuBar
};

QPalette currentPalette()
{
    // Without a QGuiApplication there is no application palette, so a default-constructed QPalette
    // is read instead; colours still resolve before the application object exists.
    return qGuiApp ? QGuiApplication::palette() : QPalette();
}

TColor fromRgb(QRgb rgb)
{
    // Repacks Qt's 0xAARRGGBB into $00BBGGRR and drops alpha: qRgb(0x12, 0x34, 0x56) becomes
    // 0x563412.
    return RGB(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

} // namespace

TColor ColorToRGB(TColor C)
{
    if (!IsSystemColor(C))
        return C;
    // The index sits in the low byte: clHighlight, 0x8000000D, gives 13, which reads the active
    // Highlight role.
    const int index = static_cast<int>(static_cast<std::uint32_t>(C) & 0xFF);
    // Any bit set between the index byte and the sign bit, or an index past the table, resolves to
    // black without reading systemEntries; 0x80000100 and SystemColor(40) both give clBlack.
    if ((static_cast<std::uint32_t>(C) & 0x7FFFFF00u) != 0 || index >= SystemColorCount)
        return clBlack;
    const PaletteEntry& entry = systemEntries[index];
    return fromRgb(currentPalette().color(entry.group, entry.role).rgb());
}

QColor ToQColor(TColor C)
{
    // These two are markers rather than colours, so they map to an invalid QColor that callers can
    // test with isValid.
    if (C == clNone || C == clDefault)
        return QColor();
    const TColor rgb = ColorToRGB(C);
    return QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}

TColor FromQColor(const QColor& C)
{
    if (!C.isValid())
        return clNone;
    return fromRgb(C.rgb());
}
