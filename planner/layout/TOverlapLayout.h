#pragma once
// The overlap layout on plain records, without widgets or a planner:
// items of one position whose slot ranges share a slot are placed side by
// side. Each record gets Conflicts (sub-columns of its group) and
// ConflictPos (its own sub-column); Repaint tells which records changed
// their place on screen.
//
// Call flow: TPlannerItems copies its items into records (in index order),
// calls Run and copies the results back. Positions never influence each
// other, so a caller may pass only the items of the positions it wants
// laid out again (all items of each such position, in index order).
// Regions of one position influence each other only through the cap, so
// after one item moved a caller that kept each region's use may lay out
// just the regions the item left and joined (RunRegions) and cap them.
//
// How it is fast: positions are laid out one by one; inside a position the
// items fall into runs whose slot ranges chain together ("regions"), and
// each region is worked on alone with its own compressed slot axis, so
// items that do not overlap anything cost a sort and a few tree steps.
// Inside a region the span merging visits only the pairs that really share
// a slot, and the sub-column counters live in small segment trees instead
// of a table.
//
// Range rule: slots and positions are plain integers, laid out as if the
// table had no edges; nothing is indexed by them. The one exception is
// the final cap, which has always ignored slot 512 (the table's last one);
// it still does, so that every item set within positions 0..512 and slots
// 0..512 gets exactly the layout it always had, while items beyond are
// capped by the sub-columns they really use. Counters do not wrap: groups
// of more than 255 items get their true counts.
#include <memory>
#include <vector>

struct TLayoutRecord {
    int Begin = 0;
    int End = 0;
    int Pos = 0;
    bool Shown = false; // visible and in the planner's layer
    int Conflicts = 0;
    int ConflictPos = 0;
    int ConflictBegin = 0;
    int ConflictEnd = 0;
    bool Repaint = false;
};

// A run of items whose slot ranges chain together, and the sub-columns its
// shown items use (what it adds to its position's cap).
struct TLayoutRegion {
    int Begin = 0;
    int End = 0;
    int Used = 0;
};

class TOverlapLayout {
public:
    // The slot the cap leaves out (see the range rule above).
    static constexpr int CapIgnoredSlot = 512;

    TOverlapLayout();
    ~TOverlapLayout();

    // Lays out all records, in their index order.
    void Run(std::vector<TLayoutRecord>& records);

    // Lays out records of one position, in their index order, that hold
    // whole regions (every item sharing a slot with one of them is among
    // them), but leaves out the cap: returns the sub-columns they use and
    // appends their regions in slot order. Run is this per position,
    // followed by Cap with the position's largest use. With beginOrder,
    // also tells the records that have slots, in begin order.
    int RunRegions(std::vector<TLayoutRecord>& records, std::vector<TLayoutRegion>& regions,
                   std::vector<int>* beginOrder = nullptr);
    // No item is split into more sub-columns than its position uses.
    static void Cap(std::vector<TLayoutRecord>& records, int cap);

private:
    struct Scratch;
    int LayoutPosition(std::vector<TLayoutRecord>& records, const int* ids, int count,
                       std::vector<TLayoutRegion>* regions);
    static void Cap(std::vector<TLayoutRecord>& records, const int* ids, int count, int cap);
    void GatherRegion(const std::vector<TLayoutRecord>& records, const int* ids, int count, size_t start, size_t end);
    int LayoutRegion(std::vector<TLayoutRecord>& records);
    int LayoutAlone(TLayoutRecord& record);
    void CountConflicts(std::vector<TLayoutRecord>& records);
    void MergeSpans(std::vector<TLayoutRecord>& records);
    void MergeSpansFast(std::vector<TLayoutRecord>& records);

    std::unique_ptr<Scratch> scratch_;
};
