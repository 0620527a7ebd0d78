#pragma once
// The planner grid's keys: Tab steps through the items, Enter and Space
// edit the selected item, the arrows move it by a slot or a position
// (Shift+Up/Down, or any Up/Down on a FixedPos item, resize it at its end),
// Insert and Delete ask the application. A key that moves an item is
// swallowed (set to 0), so the grid does not also move its cell cursor;
// without a selected item the arrows stay the grid's.
//
// Each step asks OnItemMoving/OnItemSizing as a mouse drag does, refuses
// overlaps and places outside the grid, changes the item's place at once
// and reports it through DoItemMoved/DoItemSized. Any handler may free the
// item: it is held through a guarded reference.
#include "platform/controls/Controls.h"
#include "platform/core/Events.h"

class TPlanner;
class TPlannerGrid;
class TPlannerItem;

// The cell selection as the planner's events report it: the current
// cell's position, the first and one-past-last selected slots, and those
// in time units.
struct TSelectionReport {
    int Position = 0;
    int FromSel = 0;
    int FromSelPrecise = 0;
    int ToSel = 0;
    int ToSelPrecise = 0;
};

class TPlannerKeys {
public:
    TPlannerKeys(TPlanner& planner, TPlannerGrid& grid) : planner_(planner), grid_(grid) {}

    // Handles Key before the grid does; Key becomes 0 when swallowed.
    void KeyDown(Word& Key, TShiftState Shift);
    TSelectionReport Selection() const;

private:
    void StepItems(bool back);
    void MoveAcross(TPlannerItem& item, int by);
    void StepInTime(TPlannerItem& item, int by, bool resize);
    // Asks the veto handlers; false when refused or when the item went.
    bool AllowMove(TPlannerItem* item, int deltaBegin, int deltaPos);
    bool AllowSize(TPlannerItem* item, int deltaBegin, int deltaEnd);
    void ScrollAlong(const TPlannerItem& item);

    TPlanner& planner_;
    TPlannerGrid& grid_;
};
