#pragma once
// Sizes designed at 96 pixels per inch (track widths, image sizes) scaled
// to the resolution of the canvas, rounded half to even.
class TCanvas;

// Value * PixelsPerInch / 96, rounded half to even.
int ScaleByPixelsPerInch(int Value, int PixelsPerInch);
// Scaled by the canvas's horizontal or vertical resolution.
int ScaleX(const TCanvas& Canvas, int Value);
int ScaleY(const TCanvas& Canvas, int Value);
