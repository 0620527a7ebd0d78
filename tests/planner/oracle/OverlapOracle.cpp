/*
 * Computes the reference overlap layout for a list of records: each record gets a conflict slot
 * range, a group width in Conflicts, a sub-column in ConflictPos and a Repaint flag.
 * RunOverlapOracle first resets every record's conflict range to its own slots. It then runs four
 * passes in a fixed order over one fresh Table: pairwise overlap counting, spreading each group's
 * width over its slots, handing out sub-columns slot by slot, and capping widths at the
 * sub-columns a row actually uses. Table cells, keyed by position and slot, carry the state from
 * one pass to the next, and cells outside 0..512 are never written. Records are visited in vector
 * order, so earlier ones take the lower sub-columns.
 */
#include "tests/planner/oracle/OverlapOracle.h"

#include <algorithm>

namespace {

// Gives both sides of the table: positions and slots 0 to 512.
constexpr int Limit = 513;

// Per position and slot: the widest group, the next free sub-column and the
// wrap-around counter. Kept as ints: groups of more than 255 items count on
// instead of wrapping, as the production layout does.
struct Cell {
    int Width = 0;
    int Next = 0;
    int Wrap = 0;
};

class Table {
public:
    // Rows come into being when first used: a full table per run made the
    // differential tests slow, and an unused row holds only zeros anyway.
    Table() : rows_(Limit) {}
    // Guards every table access. Records whose slots or position lie outside the table simply do
    // not touch it.
    static bool Inside(int pos, int slot) { return pos >= 0 && pos < Limit && slot >= 0 && slot < Limit; }
    // Reading through At allocates the whole row, even when only one cell is read.
    Cell& At(int pos, int slot)
    {
        std::vector<Cell>& row = rows_[static_cast<size_t>(pos)];
        if (row.empty())
            row.resize(Limit);
        return row[static_cast<size_t>(slot)];
    }

private:
    std::vector<std::vector<Cell>> rows_;
};

// J covers some slot s with I.Begin <= s < I.End: the two slot ranges share
// a slot.
bool coversSlotOf(const TLayoutRecord& i, const TLayoutRecord& j)
{
    return std::max(i.Begin, j.Begin) < std::min(i.End, j.End);
}

// For every record, including hidden ones, counts the other shown records at the same position
// whose own slots overlap it, and widens both conflict ranges to their union. For example, A in
// [2,5) and B in [4,8) both end with conflict range [2,8), and A gets Conflicts 2. Ranges widened
// earlier carry into later pairs, because the union starts from the current ConflictBegin and
// ConflictEnd.
void countConflicts(std::vector<TLayoutRecord>& records)
{
    for (size_t i = 0; i < records.size(); ++i) {
        TLayoutRecord& a = records[i];
        int k = 0;
        for (size_t j = 0; j < records.size(); ++j) {
            TLayoutRecord& b = records[j];
            if (j == i || !b.Shown || b.Pos != a.Pos || !coversSlotOf(a, b))
                continue;
            const int begin = std::min(a.ConflictBegin, b.ConflictBegin);
            const int end = std::max(a.ConflictEnd, b.ConflictEnd);
            a.ConflictBegin = b.ConflictBegin = begin;
            a.ConflictEnd = b.ConflictEnd = end;
            ++k;
        }
        // The record itself counts as one, so a record with no overlaps gets 1.
        a.Conflicts = k + 1;
    }
}

// Each cell's Width ends as the largest Conflicts of any shown record whose conflict range covers
// that slot.
void groupWidths(const std::vector<TLayoutRecord>& records, Table& table)
{
    for (const TLayoutRecord& r : records) {
        if (!r.Shown)
            continue;
        for (int s = r.ConflictBegin; s < r.ConflictEnd; ++s)
            if (Table::Inside(r.Pos, s))
                table.At(r.Pos, s).Width = std::max(table.At(r.Pos, s).Width, r.Conflicts);
    }
}

// Next is the first free sub-column over the record's own slots. Wrap is the reuse counter once a
// group is full. For three records all at position 0 in [0,2), each with width 3, the sub-columns
// come out 0, 1 and 2, and Next ends at 3.
void assignSubColumns(std::vector<TLayoutRecord>& records, Table& table)
{
    for (TLayoutRecord& r : records) {
        if (!r.Shown)
            continue;
        int next = 0;
        int wrap = 0;
        for (int s = r.Begin; s < r.End; ++s)
            if (Table::Inside(r.Pos, s)) {
                next = std::max(next, table.At(r.Pos, s).Next);
                wrap = std::max(wrap, table.At(r.Pos, s).Wrap);
            }
        // A wrap counter that has caught up with next starts over from sub-column 0.
        if (wrap == next)
            wrap = 0;
        int width = 0;
        for (int s = r.ConflictBegin; s < r.ConflictEnd; ++s)
            if (Table::Inside(r.Pos, s))
                width = std::max(width, table.At(r.Pos, s).Width);
        // The change is judged against the free sub-column before assignment, not the final
        // ConflictPos.
        const bool changed = r.Conflicts != width || r.ConflictPos != next;
        r.Conflicts = width;
        r.ConflictPos = width > next ? next : wrap;
        // A full group (width 2, next 2, for example) takes the wrap sub-column and bumps wrap for
        // its slots; otherwise it takes next and moves next on.
        if (width <= next) {
            ++wrap;
            for (int s = r.Begin; s < r.End; ++s)
                if (Table::Inside(r.Pos, s))
                    table.At(r.Pos, s).Wrap = wrap;
        } else {
            ++next;
        }
        for (int s = r.Begin; s < r.End; ++s)
            if (Table::Inside(r.Pos, s))
                table.At(r.Pos, s).Next = next;
        if (changed)
            r.Repaint = true;
    }
}

// The cap is the highest Next anywhere in the record's row, over slots 0 to 511. A record whose
// position lies outside the table gets a cap of 0, so any positive Conflicts drops to 0 and
// repaints.
void capConflicts(std::vector<TLayoutRecord>& records, Table& table)
{
    for (TLayoutRecord& r : records) {
        int cap = 0;
        if (r.Pos >= 0 && r.Pos < Limit)
            for (int s = 0; s < Limit - 1; ++s)
                cap = std::max(cap, table.At(r.Pos, s).Next);
        if (r.Conflicts > cap) {
            r.Conflicts = cap;
            r.Repaint = true;
        }
    }
}

} // namespace

void RunOverlapOracle(std::vector<TLayoutRecord>& records)
{
    // An empty list is returned untouched, without building a table.
    if (records.empty())
        return;
    // Conflict ranges must start as the record's own slots, because countConflicts only ever
    // widens them.
    for (TLayoutRecord& r : records) {
        r.ConflictBegin = r.Begin;
        r.ConflictEnd = r.End;
        r.Repaint = false;
    }
    countConflicts(records);
    // The table is built anew on each call, so no state is left over from an earlier run.
    Table table;
    groupWidths(records, table);
    assignSubColumns(records, table);
    capConflicts(records, table);
}
