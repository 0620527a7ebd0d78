#include "platform/graphics/DeviceScale.h"

#include "platform/graphics/TCanvas.h"

#include <cmath>

int ScaleByPixelsPerInch(int Value, int PixelsPerInch)
{
    // nearbyint rounds half to even in the default rounding mode.
    return static_cast<int>(std::nearbyint(static_cast<double>(Value) * PixelsPerInch / 96.0));
}

int ScaleX(const TCanvas& Canvas, int Value)
{
    return ScaleByPixelsPerInch(Value, Canvas.PixelsPerInchX());
}

int ScaleY(const TCanvas& Canvas, int Value)
{
    return ScaleByPixelsPerInch(Value, Canvas.PixelsPerInchY());
}
