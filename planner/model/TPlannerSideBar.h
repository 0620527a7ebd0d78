#pragma once
// The strip of time labels beside the positions. Its Position decides the
// grid's orientation: time runs down the rows for spLeft, spRight and
// spLeftRight, across the columns for spTop. Setting Position (even to its
// current value) has the host shape the grid anew.
#include "planner/model/PlannerTypes.h"
#include "platform/core/TAlignment.h"
#include "platform/core/TPersistent.h"
#include "platform/graphics/TColor.h"
#include "platform/graphics/TFont.h"

#include <QString>

class TPlannerHost;

struct TPlannerSideBarValues {
    TSideBarPosition Position = spLeft;
    bool Visible = true;
    int Width = 40;
    TColor Background = clSilver;
    TAlignment Alignment = taLeftJustify;
    TColor Occupied = clBlue;
    TColor OccupiedFontColor = clWhite;
    bool ShowOccupied = false;
    bool ShowInPositionGap = false;
    bool Flat = true;
    QString DateTimeFormat;
};

class TPlannerSideBar : public TPersistent {
public:
    explicit TPlannerSideBar(TPlannerHost* host);

    TSideBarPosition Position() const { return v_.Position; }
    void SetPosition(TSideBarPosition value);
    bool Visible() const { return v_.Visible; }
    void SetVisible(bool value);
    int Width() const { return v_.Width; }
    void SetWidth(int value);
    TColor Background() const { return v_.Background; }
    void SetBackground(TColor value);
    TFont* Font() { return &font_; }
    const TFont* Font() const { return &font_; }
    void SetFont(const TFont* value);
    TAlignment Alignment() const { return v_.Alignment; }
    void SetAlignment(TAlignment value);
    TColor Occupied() const { return v_.Occupied; }
    void SetOccupied(TColor value);
    TColor OccupiedFontColor() const { return v_.OccupiedFontColor; }
    void SetOccupiedFontColor(TColor value);
    bool ShowOccupied() const { return v_.ShowOccupied; }
    void SetShowOccupied(bool value);
    bool ShowInPositionGap() const { return v_.ShowInPositionGap; }
    void SetShowInPositionGap(bool value);
    bool Flat() const { return v_.Flat; }
    void SetFlat(bool value);
    const QString& DateTimeFormat() const { return v_.DateTimeFormat; }
    void SetDateTimeFormat(const QString& value);

    // Grid column and grid row of position 0 (see TPlannerGeometry).
    int FirstPosCol() const;
    int FirstPosRow() const;
    bool IsVertical() const { return v_.Position != spTop; }

    void Assign(const TPersistent* Source) override;
    TPersistent* GetOwner() const override;

private:
    void Report(TPlannerChange what);
    template <class T>
    void ChangeAndRepaint(T& field, const T& value);

    TPlannerHost* host_;
    TPlannerSideBarValues v_;
    TFont font_;
};
