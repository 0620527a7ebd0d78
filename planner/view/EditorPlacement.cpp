#include "planner/view/EditorPlacement.h"

#include "planner/model/TPlannerGeometry.h"

#include <algorithm>

namespace {

int ShapeIndent(TPlannerShape shape)
{
    switch (shape) {
    case psRect: return 0;
    case psRounded: return 4;
    case psHexagon: return 10;
    }
    return 0;
}

// The cell narrowed to the item's lane, as painting splits it.
TRect Lane(const TEditorFrame& f)
{
    TRect r = f.Cell;
    if (f.Conflicts < 2)
        return r;
    int& begin = f.Vertical ? r.Left : r.Top;
    int& end = f.Vertical ? r.Right : r.Bottom;
    const TSpan span = SubColumnSpan(end - begin, f.Conflicts, f.ConflictPos, 0);
    end = begin + span.End;
    begin += span.Begin;
    return r;
}

// Gives a rectangle at least the minimum size and moves it inside the
// client as far as it fits, then cuts what still sticks out.
TRect Settle(TRect r, const TRect& client)
{
    r.Right = std::max(r.Right, r.Left + MinEditorWidth);
    r.Bottom = std::max(r.Bottom, r.Top + MinEditorHeight);
    const auto shiftInto = [](int& a, int& b, int lo, int hi) {
        if (b > hi) {
            const int by = std::min(b - hi, a - lo);
            a -= std::max(by, 0);
            b -= std::max(by, 0);
        }
        if (a < lo) {
            b += lo - a;
            a = lo;
        }
    };
    shiftInto(r.Left, r.Right, client.Left, client.Right);
    shiftInto(r.Top, r.Bottom, client.Top, client.Bottom);
    return r.Intersected(client);
}

} // namespace

TEditorKind ChooseEditor(const QString& text, TPlannerItemEdit mode)
{
    if (text.startsWith(QLatin1String("{\\")) || mode == peRichText)
        return TEditorKind::RichText;
    return mode == peMemo ? TEditorKind::Memo : TEditorKind::MaskEdit;
}

TRect EditorRect(const TEditorFrame& f, TEditorKind kind)
{
    const TRect r = Lane(f);
    const int s = ShapeIndent(f.Shape);
    int ih = f.Images ? f.ImageHeight + 2 : 0;
    int iw = f.Images ? f.ImageWidth + 2 : 0;
    int c = 0;
    if (f.CaptionBand || f.MoreThanOneImage) {
        c = f.CaptionTextHeight + 2;
        iw = 0; // the images sit in the caption band
    } else {
        ih = 0;
    }
    c = std::max(c, ih);
    const long long along = static_cast<long long>(f.SlotExtent) * std::max(f.Slots, 1);
    const auto clampInt = [](long long v) { return static_cast<int>(std::clamp<long long>(v, -(1 << 24), 1 << 24)); };
    TRect e;
    if (f.Vertical) {
        const int t = f.Shape == psRect ? f.TrackWidth : 0;
        e.Top = r.Top + c + 6;
        e.Left = r.Left + t + 1 + iw + s;
        e.Right = e.Left + (r.Right - r.Left - t - 3 - f.ItemGap - iw - 2 * s);
        e.Bottom = e.Top + clampInt(along - c - (kind == TEditorKind::MaskEdit ? 8 : 10));
    } else {
        // Time runs across: the rich-text editor takes the memo's place
        // (the Part's own formula for it mixed the two axes).
        e.Top = r.Top + f.TrackWidth + c + 2;
        e.Left = r.Left + iw + s + 3;
        e.Right = e.Left + clampInt(along - iw - 2 * s - 6);
        const int rest = r.Bottom - r.Top - f.ItemGap - c - f.TrackWidth;
        e.Bottom = e.Top + (kind == TEditorKind::MaskEdit ? rest : rest - 6);
    }
    return Settle(e, f.Client);
}
