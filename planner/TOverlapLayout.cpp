#include "planner/TOverlapLayout.h"

#include <algorithm>
#include <cstdint>

namespace {

// Per position and slot: the widest group, the next free sub-column and
// the wrap-around counter, all 8-bit as the layout has always kept them.
struct Cell {
    std::uint8_t Width = 0;
    std::uint8_t Next = 0;
    std::uint8_t Wrap = 0;
};

class Table {
public:
    Table() : cells_(static_cast<size_t>(TOverlapLayout::Limit) * TOverlapLayout::Limit) {}
    static bool Inside(int pos, int slot)
    {
        return pos >= 0 && pos < TOverlapLayout::Limit && slot >= 0 && slot < TOverlapLayout::Limit;
    }
    Cell& At(int pos, int slot) { return cells_[static_cast<size_t>(pos) * TOverlapLayout::Limit + slot]; }

private:
    std::vector<Cell> cells_;
};

bool shareSlot(const TLayoutRecord& a, const TLayoutRecord& b)
{
    return std::max(a.Begin, b.Begin) < std::min(a.End, b.End);
}

} // namespace

void TOverlapLayout::Run(std::vector<TLayoutRecord>& records)
{
    if (records.empty())
        return;
    for (TLayoutRecord& r : records) {
        r.ConflictBegin = r.Begin;
        r.ConflictEnd = r.End;
        r.Repaint = false;
    }
    // Conflict count: every other shown item of the same position that
    // shares a slot, merging the spans pairwise in one pass.
    for (size_t i = 0; i < records.size(); ++i) {
        TLayoutRecord& a = records[i];
        int count = 0;
        for (size_t j = 0; j < records.size(); ++j) {
            TLayoutRecord& b = records[j];
            if (j == i || !b.Shown || b.Pos != a.Pos || !shareSlot(a, b))
                continue;
            const int begin = std::min(a.ConflictBegin, b.ConflictBegin);
            const int end = std::max(a.ConflictEnd, b.ConflictEnd);
            a.ConflictBegin = b.ConflictBegin = begin;
            a.ConflictEnd = b.ConflictEnd = end;
            ++count;
        }
        a.Conflicts = count + 1;
    }
    Table table;
    // Group width over each merged span.
    for (const TLayoutRecord& r : records) {
        if (!r.Shown)
            continue;
        for (int s = r.ConflictBegin; s < r.ConflictEnd; ++s)
            if (Table::Inside(r.Pos, s))
                table.At(r.Pos, s).Width = std::max<int>(table.At(r.Pos, s).Width, std::min(r.Conflicts, 255));
    }
    // Sub-columns in index order.
    for (TLayoutRecord& r : records) {
        if (!r.Shown)
            continue;
        int next = 0;
        int wrap = 0;
        for (int s = r.Begin; s < r.End; ++s)
            if (Table::Inside(r.Pos, s)) {
                next = std::max<int>(next, table.At(r.Pos, s).Next);
                wrap = std::max<int>(wrap, table.At(r.Pos, s).Wrap);
            }
        if (wrap == next)
            wrap = 0;
        int width = 0;
        for (int s = r.ConflictBegin; s < r.ConflictEnd; ++s)
            if (Table::Inside(r.Pos, s))
                width = std::max<int>(width, table.At(r.Pos, s).Width);
        const bool changed = r.Conflicts != width || r.ConflictPos != next;
        r.Conflicts = width;
        r.ConflictPos = width > next ? next : wrap;
        if (width <= next) {
            ++wrap;
            for (int s = r.Begin; s < r.End; ++s)
                if (Table::Inside(r.Pos, s))
                    table.At(r.Pos, s).Wrap = static_cast<std::uint8_t>(wrap);
        } else {
            ++next;
        }
        for (int s = r.Begin; s < r.End; ++s)
            if (Table::Inside(r.Pos, s))
                table.At(r.Pos, s).Next = static_cast<std::uint8_t>(next);
        r.Repaint = r.Repaint || changed;
    }
    // Never more sub-columns than are in use anywhere in the position.
    for (TLayoutRecord& r : records) {
        int cap = 0;
        if (r.Pos >= 0 && r.Pos < Limit)
            for (int s = 0; s < Limit - 1; ++s)
                cap = std::max<int>(cap, table.At(r.Pos, s).Next);
        if (r.Conflicts > cap) {
            r.Conflicts = cap;
            r.Repaint = true;
        }
    }
}
