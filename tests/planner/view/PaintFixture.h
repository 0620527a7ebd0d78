#pragma once
// Pixel tests of the planner grid: a planner with plain colours that no
// default uses, rendered offscreen, and probes in grid client pixels.
#include "tests/planner/view/PlannerFixture.h"
#include "tests/support/Render.h"

#include "planner/model/TPlannerMode.h"
#include "planner/model/TPlannerSideBar.h"
#include "platform/core/TStringList.h"

#include <QColor>
#include <QImage>
#include <QRect>

class PaintTest : public PlannerTest {
protected:
    static constexpr TColor Body = 0x00C000;    // green
    static constexpr TColor Track = 0x0000C0;   // dark red
    static constexpr TColor CaptionBand = 0x00E0E0; // yellow
    static constexpr QColor BodyQ{0x00, 0xC0, 0x00};
    static constexpr QColor TrackQ{0xC0, 0x00, 0x00};
    static constexpr QColor CaptionQ{0xE0, 0xE0, 0x00};

    void SetUp() override
    {
        PlannerTest::SetUp();
        ShowPlanner(500, 600);
    }

    // Shown (on the offscreen platform), so that a resize lays the
    // children out at once as it does in a window, and mouse events reach
    // them.
    void ShowPlanner(int width, int height)
    {
        planner->show();
        planner->resize(width, height);
        planner->Display()->SetDisplayScale(20);
    }

    void NewPlanner(int width, int height)
    {
        planner = std::make_unique<TPlanner>();
        ShowPlanner(width, height);
    }

    void Shape(TSideBarPosition position)
    {
        planner->Sidebar()->SetPosition(position);
        planner->resize(position == spTop ? 900 : 500, 600);
    }

    // A plain item with a caption band, in colours the grid does not use.
    TPlannerItem* PlainItem(int begin, int end, int pos)
    {
        TPlannerItem* item = AddItem(begin, end, pos);
        item->SetColor(Body);
        item->SetTrackColor(Track);
        item->SetCaptionBkg(CaptionBand);
        return item;
    }

    QImage Render()
    {
        image = testsupport::renderWidget(*planner->Grid());
        return image;
    }

    // A grid cell's rectangle in the rendered image.
    QRect CellBox(int slot, int pos) const
    {
        const TCellIndex cell = planner->Geometry().CellOf({slot, pos});
        const TRect r = planner->Grid()->CellRect(cell.Col, cell.Row);
        const int b = planner->Grid()->BorderWidth();
        return QRect(r.Left + b, r.Top + b, r.Width(), r.Height());
    }
    // The box of slots [begin, end) of a position.
    QRect SlotsBox(int begin, int end, int pos) const { return CellBox(begin, pos).united(CellBox(end - 1, pos)); }
    QColor At(QPoint p) const { return testsupport::pixel(image, p.x(), p.y()); }
    int Count(QColor c, QRect area = {}) const { return testsupport::countPixels(image, c, area); }
    QRect Bounds(QColor c) const { return testsupport::boundsOf(image, c); }

    QImage image;
};
