#pragma once
// The strip of time labels beside the positions. Its Position decides the
// grid's orientation: time runs down the rows for spLeft, spRight and
// spLeftRight, across the columns for spTop. Setting Position (even to its
// current value) reconfigures the grid's fixed and position cells.
#include "planner/PlannerTypes.h"
#include "platform/core/TAlignment.h"
#include "platform/core/TPersistent.h"
#include "platform/graphics/TColor.h"
#include "platform/graphics/TFont.h"

#include <QString>

class TPlanner;

class TPlannerSideBar : public TPersistent {
public:
    explicit TPlannerSideBar(TPlanner* planner);

    TSideBarPosition Position() const { return position_; }
    void SetPosition(TSideBarPosition value);
    bool Visible() const { return visible_; }
    void SetVisible(bool value);
    int Width() const { return width_; }
    void SetWidth(int value);
    TColor Background() const { return background_; }
    void SetBackground(TColor value);
    TFont* Font() { return &font_; }
    const TFont* Font() const { return &font_; }
    void SetFont(const TFont* value);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment value);
    TColor Occupied() const { return occupied_; }
    void SetOccupied(TColor value);
    TColor OccupiedFontColor() const { return occupiedFontColor_; }
    void SetOccupiedFontColor(TColor value);
    bool ShowOccupied() const { return showOccupied_; }
    void SetShowOccupied(bool value);
    bool ShowInPositionGap() const { return showInPositionGap_; }
    void SetShowInPositionGap(bool value);
    bool Flat() const { return flat_; }
    void SetFlat(bool value);
    const QString& DateTimeFormat() const { return dateTimeFormat_; }
    void SetDateTimeFormat(const QString& value);

    // Grid column of position 0 and grid row of position 0.
    int FirstPosCol() const { return firstPosCol_; }
    int FirstPosRow() const { return firstPosRow_; }
    bool IsVertical() const { return position_ != spTop; }

    // First sizing of the sidebar column or row (LayoutGrid sets the rest).
    void SizeSideBar();

    void Assign(const TPersistent* Source) override;
    TPersistent* GetOwner() const override;

private:
    void RepaintGrid();
    void InvalidatePlanner();
    template <class T>
    void ChangeAndInvalidate(T& field, const T& value)
    {
        if (field == value)
            return;
        field = value;
        InvalidatePlanner();
    }

    TPlanner* planner_;
    TSideBarPosition position_ = spLeft;
    bool visible_ = true;
    int width_ = 40;
    TColor background_ = clSilver;
    TFont font_;
    TAlignment alignment_ = taLeftJustify;
    TColor occupied_ = clBlue;
    TColor occupiedFontColor_ = clWhite;
    bool showOccupied_ = false;
    bool showInPositionGap_ = false;
    bool flat_ = true;
    QString dateTimeFormat_;
    int firstPosCol_ = 1;
    int firstPosRow_ = 0;
};
