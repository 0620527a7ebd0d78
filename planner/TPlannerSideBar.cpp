/*
 * Keeps the sidebar settings and turns its position and visibility into the grid's shape. Cosmetic
 * setters either repaint only the grid or, through ChangeAndInvalidate, invalidate the whole
 * planner when the value really changes. SetPosition sets the grid's counts, its fixed cells and
 * the header orientation, and records where position 0 lands; it then sizes the sidebar and has
 * the planner lay out and update its axis. SetVisible and Assign both finish through SetPosition.
 */
#include "planner/TPlannerSideBar.h"

#include "planner/TPlanner.h"
#include "planner/TPlannerGrid.h"
#include "planner/TZelHeader.h"

TPlannerSideBar::TPlannerSideBar(TPlanner* planner) : planner_(planner)
{
    font_.SetName(QStringLiteral("Arial"));
    // Every later font change, including the copies made by SetFont and Assign, repaints the grid
    // through this callback.
    font_.OnChange = [this](TGraphicsObject*) { RepaintGrid(); };
}

TPersistent* TPlannerSideBar::GetOwner() const
{
    return planner_;
}

void TPlannerSideBar::RepaintGrid()
{
    if (planner_ && planner_->Grid())
        planner_->Grid()->Invalidate();
}

void TPlannerSideBar::InvalidatePlanner()
{
    if (planner_)
        planner_->Invalidate();
}

void TPlannerSideBar::SetAlignment(TAlignment value)
{
    alignment_ = value;
    RepaintGrid();
}

void TPlannerSideBar::SetBackground(TColor value)
{
    background_ = value;
    RepaintGrid();
}

void TPlannerSideBar::SetFont(const TFont* value)
{
    // A null font keeps the current font but still repaints.
    if (value)
        font_.Assign(value);
    RepaintGrid();
}

void TPlannerSideBar::SetOccupied(TColor value) { ChangeAndInvalidate(occupied_, value); }
void TPlannerSideBar::SetOccupiedFontColor(TColor value) { ChangeAndInvalidate(occupiedFontColor_, value); }
void TPlannerSideBar::SetShowOccupied(bool value) { ChangeAndInvalidate(showOccupied_, value); }
void TPlannerSideBar::SetShowInPositionGap(bool value) { ChangeAndInvalidate(showInPositionGap_, value); }
void TPlannerSideBar::SetFlat(bool value) { ChangeAndInvalidate(flat_, value); }
void TPlannerSideBar::SetDateTimeFormat(const QString& value) { ChangeAndInvalidate(dateTimeFormat_, value); }

void TPlannerSideBar::SetVisible(bool value)
{
    if (visible_ == value)
        return;
    visible_ = value;
    SizeSideBar();
    if (planner_)
        planner_->LayoutGrid();
    // SetPosition runs again so that spLeftRight recounts its extra column and the header's
    // sidebar section follows the new visibility.
    SetPosition(position_);
}

void TPlannerSideBar::SetWidth(int value)
{
    // The width is stored even while the sidebar is hidden; SizeSideBar uses it once the sidebar
    // is shown.
    width_ = value;
    if (!visible_)
        return;
    SizeSideBar();
    if (planner_)
        planner_->LayoutGrid();
}

void TPlannerSideBar::SetPosition(TSideBarPosition value)
{
    position_ = value;
    // Without a grid the position is still stored, so a later call with it reapplies the layout.
    if (!planner_ || !planner_->Grid())
        return;
    TPlannerGrid* grid = planner_->Grid();
    TZelHeader* header = planner_->HeaderControl();
    const int positions = planner_->Positions();
    if (value == spTop) {
        grid->SetRowCount(positions + 1);
        firstPosCol_ = 0;
        firstPosRow_ = 1;
        if (header) {
            header->SetSidebarSection(true);
            header->SetOrientation(hoVertical);
        }
        grid->SetFixedCols(0);
        grid->SetFixedRows(1);
    } else {
        // Example with 5 positions: spLeftRight while visible gives 7 columns with position 0 in
        // column 1, spLeft gives 6, and spRight gives 6 with position 0 in column 0.
        int extraColumns = 1;
        bool sidebarSection = visible_;
        firstPosRow_ = 0;
        if (value == spRight) {
            sidebarSection = false;
            firstPosCol_ = 0;
        } else {
            firstPosCol_ = 1;
            if (value == spLeftRight && visible_)
                extraColumns = 2;
        }
        if (header) {
            header->SetSidebarSection(sidebarSection);
            header->SetOrientation(hoHorizontal);
        }
        grid->SetColCount(positions + extraColumns);
        grid->SetFixedCols(1);
        grid->SetFixedRows(0);
    }
    SizeSideBar();
    planner_->LayoutChildren();
    planner_->LayoutGrid();
    planner_->UpdateAxis();
}

void TPlannerSideBar::SizeSideBar()
{
    if (!planner_ || !planner_->Grid())
        return;
    TPlannerGrid* grid = planner_->Grid();
    const int scrollBar = grid->ScrollBarExtent();
    const int W = planner_->Width();
    const int H = planner_->Height();
    if (IsVertical()) {
        // The sidebar is column 0 when positions start at column 1, and column 1 otherwise.
        // Example: W 300, scroll bar 17 and width 40 give the other column 243 and the sidebar 40.
        const int sideColumn = firstPosCol_ == 1 ? 0 : 1;
        const int otherColumn = 1 - sideColumn;
        if (visible_) {
            grid->SetColWidths(otherColumn, W - width_ - scrollBar);
            grid->SetColWidths(sideColumn, width_);
        } else {
            // When hidden, the sidebar keeps a one-pixel column and the other column takes the
            // width less the scroll bar and 5.
            grid->SetColWidths(sideColumn, 1);
            grid->SetColWidths(otherColumn, W - scrollBar - 5);
        }
    } else if (visible_) {
        grid->SetRowHeights(0, width_);
    } else {
        grid->SetRowHeights(0, 1);
        grid->SetRowHeights(1, H - scrollBar - 5);
    }
}

void TPlannerSideBar::Assign(const TPersistent* Source)
{
    const auto* other = dynamic_cast<const TPlannerSideBar*>(Source);
    if (!other || other == this)
        return;
    // Fields are copied without their setters, so only the font callback fires until SetPosition
    // lays out the grid once, using the copied visibility and width.
    visible_ = other->visible_;
    width_ = other->width_;
    background_ = other->background_;
    font_.Assign(&other->font_);
    alignment_ = other->alignment_;
    occupied_ = other->occupied_;
    occupiedFontColor_ = other->occupiedFontColor_;
    showOccupied_ = other->showOccupied_;
    showInPositionGap_ = other->showInPositionGap_;
    flat_ = other->flat_;
    dateTimeFormat_ = other->dateTimeFormat_;
    SetPosition(other->position_);
}
