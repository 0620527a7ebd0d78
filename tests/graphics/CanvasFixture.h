#pragma once
// A white image with a canvas on it, and probes that read the image back.
#include "platform/graphics/TCanvas.h"
#include "tests/support/Render.h"

#include <QImage>
#include <gtest/gtest.h>

class CanvasFixture : public ::testing::Test {
protected:
    explicit CanvasFixture(int w = 60, int h = 40) : image(w, h, QImage::Format_RGB32)
    {
        image.fill(Qt::white);
        canvas = std::make_unique<TCanvas>(&image);
    }

    // Finishes drawing and returns the picture.
    const QImage& Picture()
    {
        canvas->Release();
        return image;
    }

    static QColor Q(TColor c) { return ToQColor(c); }
    int Count(TColor c, QRect area = {}) { return testsupport::countPixels(Picture(), Q(c), area); }
    QRect Bounds(TColor c) { return testsupport::boundsOf(Picture(), Q(c)); }
    TColor At(int x, int y) { return FromQColor(testsupport::pixel(Picture(), x, y)); }

    QImage image;
    std::unique_ptr<TCanvas> canvas;
};
