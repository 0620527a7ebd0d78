#pragma once
// The planner's inner grid: time slots against positions, in rows (the
// sidebar beside them) or columns (the sidebar on top). It sizes its
// columns and rows from the planner's settings (LayoutGrid) and maps cells
// to slots and positions.
#include "planner/model/TPlannerColorArrayList.h"
#include "planner/model/TTimeAxis.h"
#include "planner/view/TCellPainter.h"
#include "platform/controls/TCustomGrid.h"

#include <memory>
#include <optional>

class THintWindow;
class TPlanner;
class TPlannerMouse;

class TPlannerGrid : public TCustomGrid {
public:
    TPlannerGrid(TPlanner* planner, QWidget* AParent);
    ~TPlannerGrid() override;

    TPlanner* Planner() const { return planner_; }
    TPlannerColorArrayList& CellColors() { return cellColors_; }
    const TPlannerColorArrayList& CellColors() const { return cellColors_; }

    // Sizes the position columns (rows) and the header sections.
    void LayoutGrid();
    // Sizes the sidebar's column (row) and, when it is hidden, lets the
    // positions take the room.
    void SizeSideBar();

    // The grid cell of a slot of a position, and back; (-1, -1) and
    // {-1, -1} for cells outside the slot area.
    TGridCoord SlotCell(int slot, int position) const;
    // Slot (X) and position (Y) of a grid cell.
    TGridCoord CellSlot(int ACol, int ARow) const;

    // Repaints the cells of one position for the slots first..last inclusive.
    void InvalidateSlots(int position, int first, int last);
    // Gives the header its section texts and widths from the grid.
    void SyncHeaderSections();

    TPlannerMouse& Mouse() { return *mouse_; }
    // The item hint window; nullptr until a hint showed.
    THintWindow* ItemHint() const { return itemHint_.get(); }
    void HideItemHint();

protected:
    void DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState) override;
    // Only slot cells can be selected.
    bool SelectCell(int ACol, int ARow) override;
    void Resize() override;
    void TopLeftChanged() override;
    void Paint() override;
    void KeyDown(Word& Key, TShiftState Shift) override;
    void KeyUp(Word& Key, TShiftState Shift) override;
    void KeyPress(QChar& Key) override;
    // Tab steps through the items instead of leaving the grid.
    bool WantsTabKey() const override { return true; }
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void Timer(int ID) override;
    bool HintShow(THintInfo& HintInfo) override;
    // Other controls' drags over the grid reach the planner's drag events.
    void DragOver(TObject* Source, int X, int Y, TDragState State, bool& Accept) override;
    void DragDrop(TObject* Source, int X, int Y) override;
    // Item hints show in the library's hint window (plain text, or markup
    // with HTMLHint), never in Qt's tool tip.
    void ShowHintText(const THintInfo& HintInfo, const QPoint& GlobalPos) override;
    void HideHintText() override;
    // The mouse leaving ends the hint and the hover feedback.
    bool event(QEvent* e) override;

private:
    // The painter of the current paint, made on first use: one axis
    // snapshot per paint, with the current time asked once, so that every
    // cell of a paint agrees.
    TCellPainter& Painter();

    TPlanner* planner_;
    TPlannerColorArrayList cellColors_;
    std::optional<bool> laidOutVertical_;
    std::optional<TTimeAxis> paintAxis_;
    std::optional<TCellPainter> painter_;
    std::unique_ptr<TPlannerMouse> mouse_;
    std::unique_ptr<THintWindow> itemHint_;
};
