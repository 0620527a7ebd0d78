#pragma once
// A white image with a canvas on it, and one call that runs the markup
// renderer with named options, for the renderer tests.
#include "markup/DrawMarkupText.h"
#include "markup/TMarkupRenderer.h"
#include "platform/graphics/TCanvas.h"

#include <QImage>

struct MarkupRun {
    bool Hit = false;
    QString Anchor;
    QString PlainText;
    int Width = 0;
    int Height = 0;
    std::vector<TMarkupLine> Lines;
};

class MarkupSurface {
public:
    MarkupSurface(int Width = 300, int Height = 200)
        : image_(Width, Height, QImage::Format_ARGB32), canvas_(&image_)
    {
        image_.fill(Qt::white);
        canvas_.Font().SetColor(clBlack);
    }

    TCanvas& Canvas() { return canvas_; }

    MarkupRun Run(const QString& Text, const TRect& Rect, TMarkupOptions Options = {})
    {
        const TMarkupText parsed = TMarkupText::Parse(Text);
        TMarkupRenderer renderer(canvas_, parsed, Rect, Options);
        const TMarkupResult r = renderer.Run();
        return {r.Hit, r.Anchor, r.PlainText, r.Width, r.Height, renderer.Lines()};
    }
    MarkupRun Measure(const QString& Text, const TRect& Rect, bool WordWrap = true)
    {
        TMarkupOptions o;
        o.MeasureOnly = true;
        o.WordWrap = WordWrap;
        return Run(Text, Rect, o);
    }
    MarkupRun HitTest(const QString& Text, const TRect& Rect, int X, int Y)
    {
        TMarkupOptions o;
        o.CheckAnchor = true;
        o.X = X;
        o.Y = Y;
        return Run(Text, Rect, o);
    }
    MarkupRun Draw(const QString& Text, const TRect& Rect, bool WordWrap = true)
    {
        TMarkupOptions o;
        o.WordWrap = WordWrap;
        return Run(Text, Rect, o);
    }

    // The pixels drawn so far.
    const QImage& Image()
    {
        canvas_.Release();
        return image_;
    }

    // Height of "gh" and width of a text in the canvas font.
    int TextHeight() { return canvas_.TextHeight("gh"); }
    int TextWidth(const QString& Text) { return canvas_.TextWidth(Text); }

private:
    QImage image_;
    TCanvas canvas_;
};
