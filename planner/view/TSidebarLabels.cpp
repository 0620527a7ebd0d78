/*
 * Turns a slot index into sidebar strings and lays them into a cell. Strings picks hour, minute
 * and am/pm texts for each planner type from the display settings or the time axis, then passes
 * them to OnPlannerGetSideBarLines. DrawVertical and DrawHorizontal both call Strings and switch
 * to the sidebar font. On full hours only, they draw the hour figure in a font enlarged by
 * TLargeHourFont, then the minutes or date text.
 */
#include "planner/view/TSidebarLabels.h"

#include "markup/DrawHelpers.h"
#include "planner/model/TPlannerDisplay.h"
#include "planner/model/TPlannerMode.h"
#include "planner/model/TPlannerSideBar.h"
#include "planner/model/TTimeAxis.h"
#include "planner/view/TPlanner.h"
#include "platform/graphics/DrawText.h"
#include "platform/graphics/TCanvas.h"
#include "platform/graphics/TRotatedFont.h"
#include "platform/text/FormatDateTime.h"

#include <cmath>

namespace {

// For example, a 10 point font gives 12 point hour figures.
constexpr double LargeHourFactor = 1.2;
// Gap between the hour figure and the minutes, and between the cell bottom and the start of
// rotated dates.
constexpr int LabelSpacing = 4;
// Puts am/pm on a second line of the word-broken minutes text.
const QString LineBreak = QStringLiteral("\r\n");

// Enlarges the canvas font for the hour figures and puts it back.
class TLargeHourFont {
public:
    // Saves the size at construction; the destructor restores it when the enclosing block ends.
    explicit TLargeHourFont(TCanvas& canvas) : canvas_(canvas), size_(canvas.Font().Size())
    {
        // Rounds to the nearest size: 9 × 1.2 = 10.8 gives 11.
        canvas.Font().SetSize(static_cast<int>(std::nearbyint(size_ * LargeHourFactor)));
    }
    ~TLargeHourFont() { canvas_.Font().SetSize(size_); }

private:
    TCanvas& canvas_;
    int size_;
};

} // namespace

TSidebarLabels::TSidebarLabels(TPlanner& planner, const TTimeAxis& axis) : planner_(planner), axis_(axis) {}

QString TSidebarLabels::DateLabel(double date) const
{
    return FormatDateTime(planner_.Sidebar()->DateTimeFormat(), date);
}

TSidebarStrings TSidebarLabels::Strings(int slot, int line) const
{
    TSidebarStrings s;
    const TPlannerDisplay* display = planner_.Display();
    switch (planner_.Mode()->PlannerType()) {
    case plDay: {
        // With DisplayStart 16, DisplayUnit 30 and slot 2: (16 + 2) × 30 = 540 minutes. The sum
        // and product are taken in long long.
        const long long minutes = (static_cast<long long>(display->DisplayStart()) + slot) * display->DisplayUnit();
        // Negative minutes are clamped to 0 before the unsigned conversion.
        const TTimeStrings time = axis_.TimeToStrings(static_cast<unsigned>(std::max(minutes, 0LL)));
        s.Hour = time.Hours;
        s.Minute = time.Minutes;
        s.AmPm = time.AmPm;
        break;
    }
    // The day name index counts from the mode's WeekStart.
    case plWeek: s.Minute = planner_.GetDayName(slot - planner_.Mode()->WeekStart()); break;
    case plMonth:
        // A start of 0 leaves the label empty.
        if (const double start = axis_.MonthStart(); start != 0)
            s.Minute = DateLabel(start + slot);
        break;
    case plDayPeriod:
        if (const double start = axis_.StartDate(); start != 0)
            s.Minute = DateLabel(start + slot);
        break;
    case plHalfDayPeriod:
        if (const double start = axis_.StartDate(); start != 0)
            s.Minute = DateLabel(start + std::floor(slot / 2.0));
        s.AmPm = slot % 2 != 0 ? QStringLiteral("PM") : QStringLiteral("AM");
        break;
    case plCustom: break;
    }
    // Runs after the defaults are filled in, so the handler receives them.
    if (planner_.OnPlannerGetSideBarLines)
        planner_.OnPlannerGetSideBarLines(&planner_, slot, line, s.Hour, s.Minute, s.AmPm);
    return s;
}

void TSidebarLabels::TakeFont(TCanvas& canvas, bool occupied) const
{
    const TPlannerSideBar* sidebar = planner_.Sidebar();
    // Occupied slots differ only in colour, the sidebar's OccupiedFontColor.
    canvas.Font().Assign(sidebar->Font());
    if (occupied)
        canvas.Font().SetColor(sidebar->OccupiedFontColor());
}

void TSidebarLabels::DrawVertical(TCanvas& canvas, TRect rect, int slot, int line, bool occupied) const
{
    TSidebarStrings s = Strings(slot, line);
    // Measured before TakeFont changes the canvas font; h is then the width reserved for the
    // minutes beside the hour.
    const int h = canvas.TextHeight(s.Minute);
    TakeFont(canvas, occupied);
    const TPlannerSideBar* sidebar = planner_.Sidebar();
    const TAlignment alignment = sidebar->Alignment();
    const TPlannerType type = planner_.Mode()->PlannerType();
    if (type == plDay || type == plHalfDayPeriod || !s.Hour.isEmpty()) {
        bool full = false;
        // Negative slots never count as full hours and get no am/pm line.
        if (slot >= 0) {
            if (type == plDay) {
                // Only a full hour (minutes "00") draws the hour figure, but its width is still
                // reserved below, so the minutes stay in one column.
                full = s.Minute == QLatin1String("00");
                if (!s.AmPm.isEmpty())
                    s.Minute += LineBreak + s.AmPm;
            } else if (type == plHalfDayPeriod) {
                s.Minute += LineBreak + s.AmPm;
            }
        }
        if (sidebar->Flat() && type == plDay) {
            // Full hours are marked across the whole label, the others
            // only beside the minutes.
            canvas.MoveTo(full ? rect.Left : rect.Right - h, rect.Top - 1);
            canvas.LineTo(rect.Right - 1, rect.Top - 1);
        }
        // The enlarged font lasts to the end of this block, so the minutes are drawn at normal
        // size.
        TLargeHourFont large(canvas);
        const int w = canvas.TextWidth(s.Hour);
        switch (alignment) {
        case taLeftJustify:
            if (full)
                canvas.TextOut(rect.Left, rect.Top, s.Hour);
            rect.Left += w + LabelSpacing;
            break;
        case taRightJustify:
            if (full)
                canvas.TextOut(rect.Right - h - w - LabelSpacing, rect.Top, s.Hour);
            break;
        case taCenter: {
            // The leftover width is split: width 60, w 20, h 14 gives g = 13, the hour at Left +
            // 13 and the minutes from Left + 37.
            const int g = (rect.Right - rect.Left - w - h) >> 1;
            if (full)
                canvas.TextOut(rect.Left + g, rect.Top, s.Hour);
            rect.Left += g + w + LabelSpacing;
            break;
        }
        }
    }
    if (!s.Minute.isEmpty())
        DrawText(canvas, s.Minute, rect, AlignToFlag(alignment) | DT_WORDBREAK | DT_NOPREFIX);
}

void TSidebarLabels::DrawHorizontal(TCanvas& canvas, TRect rect, int slot, int line, bool occupied) const
{
    TSidebarStrings s = Strings(slot, line);
    const int h = canvas.TextHeight(s.Minute);
    TakeFont(canvas, occupied);
    const TAlignment alignment = planner_.Sidebar()->Alignment();
    const unsigned flags = AlignToFlag(alignment) | DT_WORDBREAK | DT_NOPREFIX;
    const TPlannerType type = planner_.Mode()->PlannerType();
    if (type == plDay || !s.Hour.isEmpty()) {
        TLargeHourFont large(canvas);
        // Height in the enlarged font, the room the hour takes above the minutes.
        const int hourHeight = canvas.TextHeight(s.Hour);
        bool full = false;
        if (type == plDay) {
            full = s.Minute == QLatin1String("00");
            if (!s.AmPm.isEmpty())
                s.Minute += LineBreak + s.AmPm;
        }
        if (full) {
            TRect hourRect = rect;
            // A copy keeps rect's position for the explicit step below.
            DrawText(canvas, s.Hour, hourRect, flags);
        }
        // The minutes start below the hour's height even when no hour is drawn.
        rect.Top += hourHeight + LabelSpacing;
    }
    if (s.Minute.isEmpty())
        return;
    if (type == plMonth || type == plDayPeriod || type == plHalfDayPeriod) {
        // Dates run upwards from the bottom of the cell.
        const int width = rect.Right - rect.Left;
        int offset = 0;
        // With width 40, h 14 and centred alignment, the offset is 13; a label no narrower than h
        // stays at the left.
        if (h < width && alignment == taCenter)
            offset = (width - h) / 2;
        else if (h < width && alignment == taRightJustify)
            offset = width - h;
        TRotatedFont rotated(canvas, 900);
        // Starts near the bottom left of the cell and is clipped to rect.
        canvas.DrawTextRun(rect.Left + offset, rect.Bottom - LabelSpacing, s.Minute, &rect);
        return;
    }
    // Week and custom labels flow normally with word breaks.
    DrawText(canvas, s.Minute, rect, flags);
}
