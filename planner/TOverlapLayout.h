#pragma once
// The overlap layout on plain records, without widgets or a planner:
// items of one position whose slot ranges share a slot are placed side by
// side. Each record gets Conflicts (sub-columns of its group) and
// ConflictPos (its own sub-column); Repaint tells which records changed
// their place on screen.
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

class TOverlapLayout {
public:
    // Positions and slots the layout tables cover (0 to Limit - 1).
    static constexpr int Limit = 513;

    // Lays out all records, in their index order.
    void Run(std::vector<TLayoutRecord>& records);
};
