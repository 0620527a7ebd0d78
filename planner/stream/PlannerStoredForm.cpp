/*
 * Defines, for each published planner type, the property table that the streaming layer walks to
 * write a planner as JSON and to read it back. Each entry pairs a name with a getter, a setter
 * and, where given, a default; a Stored call adds a test to the entry just before it, Object nests
 * another type's table, Reference links a popup menu or image list, and Collection holds the
 * items. Every table is a function-local static, so it is built once, on first use, and then
 * serves both writing and reading. The helpers in the anonymous namespace supply the starting
 * fonts, the picture codec, the item font table and the tests behind Stored.
 */
#include "planner/stream/PlannerStoredForm.h"

#include "planner/model/TPlannerItems.h"
#include "platform/controls/TPopupMenu.h"
#include "platform/core/Exceptions.h"
#include "platform/graphics/TImageList.h"
#include "platform/stream/FontProperties.h"

#include <QBuffer>
#include <QImage>

namespace {

// Value names of the enumerations, in ordinal order.
#define ALIGNMENT_NAMES {"taLeftJustify", "taRightJustify", "taCenter"}
#define FONT_STYLE_NAMES {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"}

// The fixed starting font of a caption, white, size 10 and bold, handed to FontProperties as the
// baseline of the caption's Font entry.
TFont CaptionStartFont()
{
    TFont font;
    font.SetColor(clWhite);
    font.SetSize(10);
    font.SetStyle(TFontStyles{fsBold});
    return font;
}

// The sidebar's starting font: a default TFont with only the name set to Arial, the baseline of
// the sidebar's Font entry.
TFont SidebarStartFont()
{
    TFont font;
    font.SetName(QStringLiteral("Arial"));
    return font;
}

// The background picture travels as base64 PNG text.
QString EncodeBitmap(const TBackground& background)
{
    // An empty picture becomes the empty string, which DecodeBitmap reads back as no picture, so a
    // planner without a background carries no image data.
    const TBitmap* bitmap = background.Bitmap();
    if (bitmap->Empty())
        return QString();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The PNG goes into an in-memory buffer; base64 output is plain ASCII, so the Latin-1
    // conversion below loses nothing.
    buffer.open(QIODevice::WriteOnly);
    bitmap->Image().save(&buffer, "PNG");
    return QString::fromLatin1(bytes.toBase64());
}

void DecodeBitmap(TBackground& background, const QString& text)
{
    // Starts from an empty bitmap, so empty text clears the background's picture instead of
    // keeping the old one.
    TBitmap bitmap;
    if (!text.isEmpty()) {
        QImage image;
        // Text that does not decode to a PNG raises EStreamError before SetBitmap runs, so a
        // failed read leaves the old picture in place.
        if (!image.loadFromData(QByteArray::fromBase64(text.toLatin1()), "PNG"))
            throw EStreamError(QStringLiteral("not a base64 PNG image"));
        bitmap.SetImage(image);
    }
    background.SetBitmap(&bitmap);
}

// Item fonts start as copies of the planner's font, not of a fixed font, so
// they are written whole: a reader starts from whatever its planner holds.
const TPropertyTable<TFont>& ItemFontProperties()
{
    // Covers name, height, style and colour; the style names come from FONT_STYLE_NAMES, so their
    // order must follow TFontStyle's ordinals.
    static const auto table = TPropertyTable<TFont>()
        .String("Name", &TFont::Name, &TFont::SetName, std::nullopt)
        .Int("Height", &TFont::Height, &TFont::SetHeight)
        .SetOf<TFontStyle>("Style", &TFont::Style, &TFont::SetStyle, TFontStyles{}, FONT_STYLE_NAMES)
        .Color("Color", &TFont::Color, &TFont::SetColor);
    return table;
}

// The default item is written only when it differs from the one a new
// planner starts with.
bool DefaultItemChanged(const TPlanner& planner)
{
    // The reference JSON is taken once, on the first call, from the default item of a planner
    // built only for that purpose.
    static const TJson pristine = [] {
        TPlanner fresh;
        return WriteProperties(*fresh.DefaultItem());
    }();
    // Compares the whole property JSON, so a change to any single property of the default item
    // makes the DefaultItem entry stored.
    return WriteProperties(*planner.DefaultItem()) != pristine;
}

// True when at least one line is non-empty; a list holding only empty lines counts as no text. The
// list must not be null, as it is dereferenced at once.
bool AnyText(const TStringList* list)
{
    for (const QString& line : list->Lines())
        if (!line.isEmpty())
            return true;
    return false;
}

} // namespace

const TPropertyTable<TPlannerDisplay>& TPublished<TPlannerDisplay>::Properties()
{
    using D = TPlannerDisplay;
    // A fresh display shows slots 0 to 47, which TTimeAxis::SlotCount counts as 47 - 0 + 1 = 48
    // slots, with ActiveStart 16 and ActiveEnd 40. The colours are plain integers compared as
    // given.
    static const auto table = TPropertyTable<D>()
        .Int("DisplayUnit", &D::DisplayUnit, &D::SetDisplayUnit, 30)
        .Int("DisplayStart", &D::DisplayStart, &D::SetDisplayStart, 0)
        .Int("DisplayEnd", &D::DisplayEnd, &D::SetDisplayEnd, 47)
        .Int("DisplayScale", &D::DisplayScale, &D::SetDisplayScale, 24)
        .Int("ActiveStart", &D::ActiveStart, &D::SetActiveStart, 16)
        .Int("ActiveEnd", &D::ActiveEnd, &D::SetActiveEnd, 40)
        .Color("ColorNonActive", &D::ColorNonActive, &D::SetColorNonActive, 0xC0C0C0)
        .Color("ColorActive", &D::ColorActive, &D::SetColorActive, 0xFFFFFF)
        .Color("ColorCurrent", &D::ColorCurrent, &D::SetColorCurrent, 0x00FFFF)
        .Color("ColorCurrentItem", &D::ColorCurrentItem, &D::SetColorCurrentItem, 0x00FF00)
        .Bool("ShowCurrent", &D::ShowCurrent, &D::SetShowCurrent, false)
        .Bool("ShowCurrentItem", &D::ShowCurrentItem, &D::SetShowCurrentItem, false)
        .Bool("ScaleToFit", &D::ScaleToFit, &D::SetScaleToFit, false);
    return table;
}

// PlannerType's names must stay in the enumeration's ordinal order, plDay first; WeekStart
// defaults to 0, while the year, month, format and period fields carry no default.
const TPropertyTable<TPlannerMode>& TPublished<TPlannerMode>::Properties()
{
    using M = TPlannerMode;
    // The dates start as today's, but are always written: a planner saved
    // today must show the same month and period when loaded on another day.
    static const auto table = TPropertyTable<M>()
        .Bool("Clip", &M::Clip, &M::SetClip, false)
        .Enum("PlannerType", &M::PlannerType, &M::SetPlannerType, plDay,
            {"plDay", "plWeek", "plMonth", "plDayPeriod", "plHalfDayPeriod", "plCustom"})
        .Int("WeekStart", &M::WeekStart, &M::SetWeekStart, 0)
        .Int("Year", &M::Year, &M::SetYear)
        .Int("Month", &M::Month, &M::SetMonth)
        .String("DateTimeFormat", &M::DateTimeFormat, &M::SetDateTimeFormat)
        .Int("PeriodStartDay", &M::PeriodStartDay, &M::SetPeriodStartDay)
        .Int("PeriodStartMonth", &M::PeriodStartMonth, &M::SetPeriodStartMonth)
        .Int("PeriodStartYear", &M::PeriodStartYear, &M::SetPeriodStartYear)
        .Int("PeriodEndDay", &M::PeriodEndDay, &M::SetPeriodEndDay)
        .Int("PeriodEndMonth", &M::PeriodEndMonth, &M::SetPeriodEndMonth)
        .Int("PeriodEndYear", &M::PeriodEndYear, &M::SetPeriodEndYear);
    return table;
}

const TPropertyTable<TWeekDays>& TPublished<TWeekDays>::Properties()
{
    using W = TWeekDays;
    // These defaults repeat TWeekDays' member initialisers, Sat and Sun true and the rest false,
    // so a fresh TWeekDays writes none of its flags; the two places must change together.
    static const auto table = TPropertyTable<W>()
        .Bool("Sat", &W::Sat, &W::SetSat, true)
        .Bool("Sun", &W::Sun, &W::SetSun, true)
        .Bool("Mon", &W::Mon, &W::SetMon, false)
        .Bool("Tue", &W::Tue, &W::SetTue, false)
        .Bool("Wed", &W::Wed, &W::SetWed, false)
        .Bool("Thu", &W::Thu, &W::SetThu, false)
        .Bool("Fri", &W::Fri, &W::SetFri, false);
    return table;
}

const TPropertyTable<TPlannerItem>& TPublished<TPlannerItem>::Properties()
{
    using I = TPlannerItem;
    // ItemPos, ItemBegin, ItemEnd, AllowOverlap, TrackColor and the other entries without a
    // default get only a getter and setter. CaptionFont and Font both use ItemFontProperties,
    // Alignment and CaptionAlign share ALIGNMENT_NAMES, and Text takes only a getter returning the
    // item's list.
    static const auto table = TPropertyTable<I>()
        .Int("ItemPos", &I::ItemPos, &I::SetItemPos)
        .Int("ItemBegin", &I::ItemBegin, &I::SetItemBegin)
        .Int("ItemEnd", &I::ItemEnd, &I::SetItemEnd)
        .Enum("Alignment", &I::Alignment, &I::SetAlignment, taLeftJustify, ALIGNMENT_NAMES)
        .Bool("AllowOverlap", &I::AllowOverlap, &I::SetAllowOverlap)
        .String("Attachement", &I::Attachement, &I::SetAttachement)
        .Bool("Background", &I::Background, &I::SetBackground, false)
        .Bool("ReadOnly", &I::ReadOnly, &I::SetReadOnly, false)
        .Bool("FixedPos", &I::FixedPos, &I::SetFixedPos, false)
        .Bool("FixedSize", &I::FixedSize, &I::SetFixedSize, false)
        .Bool("FixedPosition", &I::FixedPosition, &I::SetFixedPosition, false)
        .Enum("BrushStyle", &I::BrushStyle, &I::SetBrushStyle, bsSolid,
            {"bsSolid", "bsClear", "bsHorizontal", "bsVertical", "bsFDiagonal", "bsBDiagonal", "bsCross",
                "bsDiagCross"})
        .Enum("CaptionAlign", &I::CaptionAlign, &I::SetCaptionAlign, taLeftJustify, ALIGNMENT_NAMES)
        .Color("CaptionBkg", &I::CaptionBkg, &I::SetCaptionBkg, 0xFFFFFF)
        .Object("CaptionFont", [](const I& i) { return i.CaptionFont(); }, ItemFontProperties())
        .Enum("CaptionType", &I::CaptionType, &I::SetCaptionType, ctNone, {"ctNone", "ctText", "ctTime", "ctTimeText"})
        .String("CaptionText", &I::CaptionText, &I::SetCaptionText)
        .Color("Color", &I::Color, &I::SetColor, 0xFFFFFF)
        .Int("DBTag", &I::DBTag, &I::SetDBTag, 0)
        .String("EditMask", &I::EditMask, &I::SetEditMask)
        .Object("Font", [](const I& i) { return i.Font(); }, ItemFontProperties())
        .Int("ImageID", &I::ImageID, &I::SetImageID, -1)
        .Bool("InHeader", &I::InHeader, &I::SetInHeader, false)
        .Enum("InplaceEdit", &I::InplaceEdit, &I::SetInplaceEdit, peMemo,
            {"peMemo", "peEdit", "peMaskEdit", "peRichText"})
        .Int("Layer", &I::Layer, &I::SetLayer, 0)
        .String("Name", &I::Name, &I::SetName, std::nullopt)
        .Bool("OwnsItemObject", &I::OwnsItemObject, &I::SetOwnsItemObject, false)
        .Reference<TPopupMenu>("PopupMenu", &I::PopupMenu, &I::SetPopupMenu)
        .Enum("Shape", &I::Shape, &I::SetShape, psRect, {"psRect", "psRounded", "psHexagon"})
        .Color("SelectColor", &I::SelectColor, &I::SetSelectColor, clInfoBk)
        .Bool("Selected", &I::Selected, &I::SetSelected, false)
        .Bool("ShowSelection", &I::ShowSelection, &I::SetShowSelection, true)
        .Int("Tag", &I::Tag, &I::SetTag, 0)
        .Strings("Text", [](const I& i) { return i.Text(); })
        .Color("TrackColor", &I::TrackColor, &I::SetTrackColor)
        .Bool("TrackVisible", &I::TrackVisible, &I::SetTrackVisible, true)
        .String("URL", &I::URL, &I::SetURL)
        .Bool("Visible", &I::Visible, &I::SetVisible, true)
        .Bool("WordWrap", &I::WordWrap, &I::SetWordWrap, true);
    return table;
}

const TPropertyTable<TPlannerCaption>& TPublished<TPlannerCaption>::Properties()
{
    using C = TPlannerCaption;
    // Title is stored only while it differs from DefaultTitle(), and the font goes against
    // CaptionStartFont rather than a plain font; Height defaults to 32.
    static const auto table = TPropertyTable<C>()
        .String("Title", &C::Title, &C::SetTitle)
        .Stored([](const C& c) { return c.Title() != c.DefaultTitle(); })
        .Object("Font", [](const C& c) { return const_cast<C&>(c).Font(); }, FontProperties(CaptionStartFont()))
        .Enum("Alignment", &C::Alignment, &C::SetAlignment, taLeftJustify, ALIGNMENT_NAMES)
        .Color("Background", &C::Background, &C::SetBackground, clGray)
        .Int("Height", &C::Height, &C::SetHeight, 32)
        .Bool("Visible", &C::Visible, &C::SetVisible, true);
    return table;
}

const TPropertyTable<TNavigatorButtons>& TPublished<TNavigatorButtons>::Properties()
{
    using N = TNavigatorButtons;
    // Visible defaults to false here, unlike the caption and sidebar, so only shown navigator
    // buttons are recorded for it.
    static const auto table = TPropertyTable<N>()
        .Bool("Flat", &N::Flat, &N::SetFlat, false)
        .Bool("ShowHint", &N::ShowHint, &N::SetShowHint, false)
        .String("PrevHint", &N::PrevHint, &N::SetPrevHint)
        .String("NextHint", &N::NextHint, &N::SetNextHint)
        .Bool("Visible", &N::Visible, &N::SetVisible, false);
    return table;
}

const TPropertyTable<TPlannerHeader>& TPublished<TPlannerHeader>::Properties()
{
    using H = TPlannerHeader;
    // Captions are stored only when AnyText finds a non-empty line, so a header of blank captions
    // leaves them out; its Font entry gets no baseline table, unlike the caption and sidebar
    // fonts. ReadOnly defaults to true and Visible to false.
    static const auto table = TPropertyTable<H>()
        .Enum("Alignment", &H::Alignment, &H::SetAlignment, taLeftJustify, ALIGNMENT_NAMES)
        .Bool("AllowResize", &H::AllowResize, &H::SetAllowResize, false)
        .Strings("Captions", [](const H& h) { return const_cast<H&>(h).Captions(); })
        .Stored([](const H& h) { return AnyText(h.Captions()); })
        .Color("Color", &H::Color, &H::SetColor, clSilver)
        .Bool("DragDrop", &H::DragDrop, &H::SetDragDrop, false)
        .Bool("ReadOnly", &H::ReadOnly, &H::SetReadOnly, true)
        .Int("Height", &H::Height, &H::SetHeight, 16)
        .Bool("Flat", &H::Flat, &H::SetFlat, true)
        .Object("Font", [](const H& h) { return const_cast<H&>(h).Font(); })
        .Enum("ImagePosition", &H::ImagePosition, &H::SetImagePosition, ipLeft, {"ipLeft", "ipRight"})
        .Int("ItemHeight", &H::ItemHeight, &H::SetItemHeight, 16)
        .Int("TextHeight", &H::TextHeight, &H::SetTextHeight, 16)
        .Enum("VAlignment", &H::VAlignment, &H::SetVAlignment, vtaCenter, {"vtaTop", "vtaCenter", "vtaBottom"})
        .Bool("Visible", &H::Visible, &H::SetVisible, false);
    return table;
}

const TPropertyTable<TPlannerSideBar>& TPublished<TPlannerSideBar>::Properties()
{
    using S = TPlannerSideBar;
    // Font is measured against SidebarStartFont; Width defaults to 40, and Position's names must
    // follow its enumeration's ordinal order, spLeft first.
    static const auto table = TPropertyTable<S>()
        .Enum("Alignment", &S::Alignment, &S::SetAlignment, taLeftJustify, ALIGNMENT_NAMES)
        .Color("Background", &S::Background, &S::SetBackground, clSilver)
        .String("DateTimeFormat", &S::DateTimeFormat, &S::SetDateTimeFormat)
        .Bool("Flat", &S::Flat, &S::SetFlat, true)
        .Object("Font", [](const S& s) { return const_cast<S&>(s).Font(); }, FontProperties(SidebarStartFont()))
        .Color("Occupied", &S::Occupied, &S::SetOccupied, clBlue)
        .Color("OccupiedFontColor", &S::OccupiedFontColor, &S::SetOccupiedFontColor, clWhite)
        .Bool("ShowInPositionGap", &S::ShowInPositionGap, &S::SetShowInPositionGap, false)
        .Bool("ShowOccupied", &S::ShowOccupied, &S::SetShowOccupied, false)
        .Bool("Visible", &S::Visible, &S::SetVisible, true)
        .Int("Width", &S::Width, &S::SetWidth, 40)
        .Enum("Position", &S::Position, &S::SetPosition, spLeft, {"spLeft", "spRight", "spTop", "spLeftRight"});
    return table;
}

const TPropertyTable<TPlannerScrollBar>& TPublished<TPlannerScrollBar>::Properties()
{
    using B = TPlannerScrollBar;
    // Style's three names follow its enumeration's ordinal order, ssNormal first; Width defaults
    // to 16.
    static const auto table = TPropertyTable<B>()
        .Color("Color", &B::Color, &B::SetColor, clBtnFace)
        .Bool("Flat", &B::Flat, &B::SetFlat, false)
        .Enum("Style", &B::Style, &B::SetStyle, ssNormal, {"ssNormal", "ssFlat", "ssEncarta"})
        .Int("Width", &B::Width, &B::SetWidth, 16);
    return table;
}

const TPropertyTable<TBackground>& TPublished<TBackground>::Properties()
{
    // The picture is the only entry, with EncodeBitmap and DecodeBitmap as getter and setter, so
    // the image travels as one string and a bad one makes reading fail with EStreamError.
    static const auto table = TPropertyTable<TBackground>().String("Bitmap", EncodeBitmap, DecodeBitmap);
    return table;
}

const TPropertyTable<TPlannerPrintOptions>& TPublished<TPlannerPrintOptions>::Properties()
{
    using P = TPlannerPrintOptions;
    // The options are plain fields, so each entry gets small lambdas as getter and setter;
    // FitToPage starts true, the margins and sizes 0, and JobName has no default.
    static const auto table = TPropertyTable<P>()
        .Bool("FitToPage", [](const P& p) { return p.FitToPage; }, [](P& p, bool v) { p.FitToPage = v; }, true)
        .Enum("Orientation", [](const P& p) { return p.Orientation; },
            [](P& p, TPrinterOrientation v) { p.Orientation = v; }, poPortrait, {"poPortrait", "poLandscape"})
        .Int("LeftMargin", [](const P& p) { return p.LeftMargin; }, [](P& p, int v) { p.LeftMargin = v; }, 0)
        .Int("RightMargin", [](const P& p) { return p.RightMargin; }, [](P& p, int v) { p.RightMargin = v; }, 0)
        .Strings("Header", [](const P& p) { return const_cast<P&>(p).Header(); })
        .Strings("Footer", [](const P& p) { return const_cast<P&>(p).Footer(); })
        .Object("HeaderFont", [](const P& p) { return const_cast<P&>(p).HeaderFont(); })
        .Object("FooterFont", [](const P& p) { return const_cast<P&>(p).FooterFont(); })
        .Enum("HeaderAlignment", [](const P& p) { return p.HeaderAlignment; },
            [](P& p, TAlignment v) { p.HeaderAlignment = v; }, taLeftJustify, ALIGNMENT_NAMES)
        .Enum("FooterAlignment", [](const P& p) { return p.FooterAlignment; },
            [](P& p, TAlignment v) { p.FooterAlignment = v; }, taLeftJustify, ALIGNMENT_NAMES)
        .Int("HeaderSize", [](const P& p) { return p.HeaderSize; }, [](P& p, int v) { p.HeaderSize = v; }, 0)
        .Int("FooterSize", [](const P& p) { return p.FooterSize; }, [](P& p, int v) { p.FooterSize = v; }, 0)
        .String("JobName", [](const P& p) { return p.JobName; }, [](P& p, QString v) { p.JobName = v; });
    return table;
}

const TPropertyTable<TPlannerHTMLOptions>& TPublished<TPlannerHTMLOptions>::Properties()
{
    using H = TPlannerHTMLOptions;
    // Turns a pointer to a QString member into a getter and setter pair, so the loop below
    // registers each text field with one call.
    const auto text = [](QString H::*field) {
        return std::make_pair([field](const H& h) { return h.*field; }, [field](H& h, QString v) { h.*field = v; });
    };
    // Does the same for TFontStyles members, used by the three font style entries.
    const auto styles = [](TFontStyles H::*field) {
        return std::make_pair(
            [field](const H& h) { return h.*field; }, [field](H& h, TFontStyles v) { h.*field = v; });
    };
    // An immediately invoked lambda builds the table, since loops cannot sit inside a chained
    // expression. It captures text and styles by reference, which holds because the static
    // initialiser runs during this first call.
    static const auto table = [&] {
        TPropertyTable<H> t;
        t.Int("BorderSize", [](const H& h) { return h.BorderSize; }, [](H& h, int v) { h.BorderSize = v; }, 1)
            .Int("CellSpacing", [](const H& h) { return h.CellSpacing; }, [](H& h, int v) { h.CellSpacing = v; }, 0)
            .Int("Width", [](const H& h) { return h.Width; }, [](H& h, int v) { h.Width = v; }, 100);
        // The text entries get no default and follow the three numeric entries in this order.
        const std::pair<const char*, QString H::*> texts[] = {{"TableStyle", &H::TableStyle},
            {"PrefixTag", &H::PrefixTag}, {"SuffixTag", &H::SuffixTag}, {"HeaderFile", &H::HeaderFile},
            {"FooterFile", &H::FooterFile}, {"CellFontTag", &H::CellFontTag}, {"HeaderFontTag", &H::HeaderFontTag},
            {"SidebarFontTag", &H::SidebarFontTag}};
        for (const auto& [name, field] : texts) {
            auto [get, set] = text(field);
            t.String(name, get, set);
        }
        // Each style set defaults to empty and uses FONT_STYLE_NAMES, as the item font does.
        const std::pair<const char*, TFontStyles H::*> styleFields[] = {{"CellFontStyle", &H::CellFontStyle},
            {"HeaderFontStyle", &H::HeaderFontStyle}, {"SidebarFontStyle", &H::SidebarFontStyle}};
        for (const auto& [name, field] : styleFields) {
            auto [get, set] = styles(field);
            t.SetOf<TFontStyle>(name, get, set, TFontStyles{}, FONT_STYLE_NAMES);
        }
        return t;
    }();
    return table;
}

// The planner's own table; Positions defaults to 3, ItemGap to 11 and TrackWidth to 4, and the
// Items collection closes it.
const TPropertyTable<TPlanner>& TPublished<TPlanner>::Properties()
{
    using P = TPlanner;
    // Object entries such as Sidebar, Display, Mode and InActiveDays nest the tables above.
    // DayNames defaults to Sun through Sat, Sunday first, as TTimeAxis::DayName numbers 1 =
    // Sunday. GridLeftCol and GridTopRow are stored only when they differ from the fixed column
    // and row counts: with one fixed column, GridLeftCol 1 is left out and 3 is written.
    // DefaultItem is stored only when DefaultItemChanged finds it changed.
    static const auto table = TPropertyTable<P>()
        .Enum("Align", [](const P& p) { return p.Align(); }, [](P& p, TAlign v) { p.SetAlign(v); }, alNone,
            {"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient"})
        .Int("Positions", &P::Positions, &P::SetPositions, 3)
        .Object("Sidebar", &P::Sidebar)
        .Object("Display", &P::Display)
        .Object("Mode", &P::Mode)
        .Object("InActiveDays", &P::InActiveDays)
        .Strings("DayNames", &P::DayNames, {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"})
        .Enum("HourType", &P::HourType, &P::SetHourType, ht24hrs, {"ht24hrs", "ht12hrs"})
        .Bool("ActiveDisplay", &P::ActiveDisplay, &P::SetActiveDisplay, false)
        .Object("Background", &P::Background)
        .Object("Caption", &P::Caption)
        .Color("Color", [](const P& p) { return p.Color(); }, &P::SetColor, clWindow)
        .Object("DefaultItem", &P::DefaultItem)
        .Stored(DefaultItemChanged)
        .Bool("DirectMove", &P::DirectMove, &P::SetDirectMove, false)
        .Bool("EditRTF", &P::EditRTF, &P::SetEditRTF, false)
        .Bool("EditDirect", &P::EditDirect, &P::SetEditDirect, false)
        .Enum("EditScroll", &P::EditScroll, &P::SetEditScroll, ssNone,
            {"ssNone", "ssHorizontal", "ssVertical", "ssBoth"})
        .Bool("Flat", &P::Flat, &P::SetFlat, false)
        .Object("Font", [](const P& p) { return &const_cast<P&>(p).Font(); })
        .Int("GridLeftCol", &P::GridLeftCol, &P::SetGridLeftCol)
        .Stored([](const P& p) { return p.GridLeftCol() != p.Geometry().FixedCols(); })
        .Int("GridTopRow", &P::GridTopRow, &P::SetGridTopRow)
        .Stored([](const P& p) { return p.GridTopRow() != p.Geometry().FixedRows(); })
        .Reference<TPopupMenu>("GridPopup", &P::GridPopup, &P::SetGridPopup)
        .Color("GridLineColor", &P::GridLineColor, &P::SetGridLineColor, 0x808080)
        .Object("Header", &P::Header)
        .Color("HintColor", &P::HintColor, &P::SetHintColor, clInfoBk)
        .Bool("HintOnItemChange", &P::HintOnItemChange, &P::SetHintOnItemChange, true)
        .Bool("HTMLHint", &P::HTMLHint, &P::SetHTMLHint, false)
        .Object("HTMLOptions", &P::HTMLOptions)
        .Reference<TPopupMenu>("ItemPopup", &P::ItemPopup, &P::SetItemPopup)
        .Int("ItemGap", &P::ItemGap, &P::SetItemGap, 11)
        .Int("Layer", &P::Layer, &P::SetLayer, 0)
        .Bool("MultiSelect", &P::MultiSelect, &P::SetMultiSelect, false)
        .Object("NavigatorButtons", &P::NavigatorButtons)
        .Bool("Overlap", &P::Overlap, &P::SetOverlap, true)
        .Reference<TImageList>("PlannerImages", &P::PlannerImages, &P::SetPlannerImages)
        .Int("PositionGap", &P::PositionGap, &P::SetPositionGap, 0)
        .Int("PositionWidth", &P::PositionWidth, &P::SetPositionWidth, 0)
        .Object("PrintOptions", &P::PrintOptions)
        .Bool("ScrollSynch", &P::ScrollSynch, &P::SetScrollSynch, false)
        .Object("ScrollBarStyle", &P::ScrollBarStyle)
        .Color("SelectColor", &P::SelectColor, &P::SetSelectColor, clHighlight)
        .Color("TrackColor", &P::TrackColor, &P::SetTrackColor, 0xFF0000)
        .Bool("TrackProportional", &P::TrackProportional, &P::SetTrackProportional, false)
        .Int("TrackWidth", &P::TrackWidth, &P::SetTrackWidth, 4)
        .Color("URLColor", &P::URLColor, &P::SetURLColor, 0xFF0000)
        .Collection<TPlannerItem>("Items", &P::Items);
    return table;
}
