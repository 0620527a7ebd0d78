#pragma once
// A grid for tests: each cell is filled with a colour that encodes its
// column and row, so a pixel tells which cell was painted there.
#include "platform/controls/TCustomGrid.h"
#include "platform/graphics/TColor.h"

#include <QColor>
#include <functional>

class ProbeGrid : public TCustomGrid {
public:
    ProbeGrid()
    {
        SetColCount(8);
        SetRowCount(48);
        SetDefaultColWidth(40);
        SetDefaultRowHeight(20);
        SetBounds(0, 0, 300, 200);
    }

    // Colour of a scrolled cell; selected cells have blue 255, others 128.
    static TColor CellColor(int ACol, int ARow, bool selected)
    {
        return RGB(ACol * 16, ARow * 4, selected ? 255 : 128);
    }
    static constexpr TColor FixedColColor = clRed;
    static constexpr TColor FixedRowColor = clLime;

    // Which scrolled cell a pixel colour belongs to; (-1, -1) for others.
    static TGridCoord CellOfColor(QColor c)
    {
        if (c.blue() != 128 && c.blue() != 255)
            return {-1, -1};
        return {c.red() / 16, c.green() / 4};
    }

    std::function<bool(int, int)> allow; // SelectCell answer when set
    std::function<void(int, int)> onDraw;
    int topLeftChanges = 0;

    using TCustomGrid::FocusCell;

protected:
    void DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState) override
    {
        if (onDraw)
            onDraw(ACol, ARow);
        TColor color = CellColor(ACol, ARow, AState.Contains(gdSelected));
        if (AState.Contains(gdFixed))
            color = ACol < FixedCols() ? FixedColColor : FixedRowColor;
        Canvas().Brush().SetColor(color);
        Canvas().FillRect(ARect);
    }
    bool SelectCell(int ACol, int ARow) override
    {
        return allow ? allow(ACol, ARow) : TCustomGrid::SelectCell(ACol, ARow);
    }
    void TopLeftChanged() override
    {
        ++topLeftChanges;
        TCustomGrid::TopLeftChanged();
    }
};
