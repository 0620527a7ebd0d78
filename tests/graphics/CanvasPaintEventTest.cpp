// A canvas that borrows a widget's painter keeps the same pixel rules and
// hands the painter back as it found it.
#include "platform/graphics/DrawText.h"
#include "platform/graphics/Edges.h"
#include "platform/graphics/TCanvas.h"
#include "tests/support/Render.h"

#include <QPainter>
#include <QWidget>
#include <gtest/gtest.h>
#include <functional>

namespace {

// Runs paint on its own canvas between BeginPaint and EndPaint. It records what the canvas and the
// painter report, so the test can check them after rendering.
class PaintedWidget : public QWidget {
public:
    std::function<void(TCanvas&)> paint;
    // Stays true until a paint has run. After that it holds whether the painter still had a clip
    // once the canvas gave it back.
    bool clipAfter = true;
    TRect clipRect;
    // A frame the widget keeps for itself, as bordered controls do: the
    // canvas is translated into it and clipped to it.
    int border = 0;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // Starts from white, so colour counts are taken against white.
        painter.fillRect(rect(), Qt::white);
        // Moves the origin inside the frame and clips to the area within it, before the canvas
        // borrows the painter.
        if (border > 0) {
            painter.translate(border, border);
            painter.setClipRect(QRect(0, 0, width() - 2 * border, height() - 2 * border));
        }
        canvas.BeginPaint(&painter);
        if (paint)
            paint(canvas);
        // Read before EndPaint, while the canvas still holds the painter.
        clipRect = canvas.ClipRect();
        canvas.EndPaint();
        // Only checked without a border, since a bordered widget keeps its own clip. False then
        // means EndPaint removed the canvas's clip.
        clipAfter = painter.hasClipping() && border == 0;
    }

private:
    TCanvas canvas;
};

TEST(CanvasPaintEvent, BorrowedPainterFollowsThePixelRules)
{
    PaintedWidget widget;
    widget.resize(40, 30);
    // The clip covers x from 0 to 20. The red fill is the half-open 10 by 10 square at (2,3),
    // which is 100 pixels.
    widget.paint = [](TCanvas& c) {
        c.SetClipRect(TRect(0, 0, 20, 30));
        c.Brush().SetColor(clRed);
        c.FillRect(TRect(2, 3, 12, 13));
        c.Pen().SetColor(clBlue);
        c.MoveTo(0, 20);
        c.LineTo(30, 20);
    };
    const QImage image = testsupport::renderWidget(widget);
    EXPECT_EQ(testsupport::boundsOf(image, Qt::red), QRect(2, 3, 10, 10));
    EXPECT_EQ(testsupport::countPixels(image, Qt::red), 100);
    // The line is cut by the clip at x = 20.
    EXPECT_EQ(testsupport::boundsOf(image, Qt::blue), QRect(0, 20, 20, 1));
    EXPECT_EQ(widget.clipRect, TRect(0, 0, 20, 30));
    // After EndPaint, the painter carries no clip left over from the canvas.
    EXPECT_FALSE(widget.clipAfter);
}

TEST(CanvasPaintEvent, ClipRectWithoutClipIsTheWidget)
{
    PaintedWidget widget;
    widget.resize(40, 30);
    // With no paint callback, the canvas reports the whole widget as its clip.
    testsupport::renderWidget(widget);
    EXPECT_EQ(widget.clipRect, TRect(0, 0, 40, 30));
}

TEST(CanvasPaintEvent, ThePaintersOwnClipStaysInForce)
{
    PaintedWidget widget;
    widget.resize(40, 30);
    // The client area inside the border is 30 by 20.
    widget.border = 5;
    widget.paint = [](TCanvas& c) {
        c.ClearClip();
        c.Brush().SetColor(clRed);
        c.FillRect(TRect(-10, -10, 100, 100));
        c.SetClipRect(TRect(20, 0, 100, 100));
        c.Brush().SetColor(clBlue);
        // The canvas clip (20,0,100,100) meets the client area (0,0,30,20). Blue covers canvas x
        // 20 to 30, which is image x 25 to 35; red keeps canvas x 0 to 20, which is image x 5 to
        // 25.
        c.FillRect(TRect(-10, -10, 100, 100));
    };
    const QImage image = testsupport::renderWidget(widget);
    // Red stays inside the client area (translated by the border), blue
    // inside both that and the canvas's clip.
    EXPECT_EQ(testsupport::boundsOf(image, Qt::red), QRect(5, 5, 20, 20));
    EXPECT_EQ(testsupport::boundsOf(image, Qt::blue), QRect(25, 5, 10, 20));
    EXPECT_EQ(widget.clipRect, TRect(20, 0, 30, 20));
}

TEST(CanvasPaintEvent, OutsideThePaintEventAWidgetCanvasOnlyMeasures)
{
    QWidget widget;
    widget.resize(40, 30);
    // Outside a paint event the canvas has no painter: fills are dropped, text is still measured,
    // and the clip is the widget's size.
    TCanvas canvas(&widget);
    EXPECT_EQ(canvas.Painter(), nullptr);
    canvas.FillRect(TRect(0, 0, 10, 10));
    EXPECT_GT(canvas.TextWidth("abc"), 0);
    EXPECT_EQ(canvas.ClipRect(), TRect(0, 0, 40, 30));
}

TEST(Edges, Frame3DOwnsCornersLikeTheClassicFrame)
{
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(Qt::black);
    TCanvas canvas(&image);
    // Width 10, height 8. The top row (x 2 to 10) and the left column (y 3 to 8) are white, 9 + 6
    // pixels. The bottom row (y 9, x 2 to 11) and the right column (x 11, y 2 to 8) are grey, 10 +
    // 7, so those edges own the far corners.
    TRect r(2, 2, 12, 10);
    Frame3D(canvas, r, clWhite, clGray, 1);
    canvas.Release();
    // A frame of width 1 shrinks the rectangle by one on each side.
    EXPECT_EQ(r, TRect(3, 3, 11, 9));
    EXPECT_EQ(testsupport::pixel(image, 2, 2), QColor(Qt::white));
    EXPECT_EQ(testsupport::pixel(image, 10, 2), QColor(Qt::white));
    EXPECT_EQ(testsupport::pixel(image, 11, 2), QColor(128, 128, 128)); // top-right corner
    EXPECT_EQ(testsupport::pixel(image, 2, 9), QColor(128, 128, 128));  // bottom-left corner
    EXPECT_EQ(testsupport::countPixels(image, Qt::white), 9 + 6);
    EXPECT_EQ(testsupport::countPixels(image, QColor(128, 128, 128)), 10 + 7);
}

TEST(Edges, DrawEdgeAdjustsByTheBevelsDrawn)
{
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(Qt::black);
    TCanvas canvas(&image);
    TRect r(0, 0, 20, 20);
    // One bevel on all sides moves each edge in by 1.
    EXPECT_TRUE(DrawEdge(canvas, r, BDR_RAISEDINNER, BF_RECT | BF_ADJUST));
    EXPECT_EQ(r, TRect(1, 1, 19, 19));
    // A raised edge draws two bevels, but only the top and left are asked for, so only those move,
    // by 2.
    EXPECT_TRUE(DrawEdge(canvas, r, EDGE_RAISED, BF_TOPLEFT | BF_ADJUST));
    EXPECT_EQ(r, TRect(3, 3, 19, 19));
    TRect untouched(0, 0, 5, 5);
    // With no edge flags nothing is drawn: the call reports false and leaves the rectangle as it
    // was.
    EXPECT_FALSE(DrawEdge(canvas, untouched, 0, BF_RECT | BF_ADJUST));
    EXPECT_EQ(untouched, TRect(0, 0, 5, 5));
    canvas.Release();
    // The outermost corners come from the first call: highlight at top left, shadow at bottom
    // right.
    EXPECT_EQ(FromQColor(testsupport::pixel(image, 0, 0)), ColorToRGB(clBtnHighlight));
    EXPECT_EQ(FromQColor(testsupport::pixel(image, 19, 19)), ColorToRGB(clBtnShadow));
}

TEST(Edges, KeepTheCallersBackgroundMode)
{
    QImage image(20, 20, QImage::Format_RGB32);
    TCanvas canvas(&image);
    canvas.Brush().SetColor(clYellow);
    canvas.SetBkMode(bkTransparent);
    TRect r(0, 0, 20, 20);
    DrawEdge(canvas, r, EDGE_SUNKEN, BF_RECT | BF_MIDDLE);
    Frame3D(canvas, r, clWhite, clGray, 2);
    // Both helpers hand back the background mode and brush colour they found.
    EXPECT_EQ(canvas.BkMode(), bkTransparent);
    EXPECT_EQ(canvas.Brush().Color(), clYellow);
}

} // namespace
