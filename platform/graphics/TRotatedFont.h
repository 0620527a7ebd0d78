#pragma once
// Selects a rotated copy of a canvas's font for a stretch of drawing and
// puts the previous one back afterwards (at Restore or destruction).
// Text drawn meanwhile turns counter-clockwise about its start point; an
// angle of 900 (tenths of a degree) runs text upwards.
class TCanvas;

class TRotatedFont {
public:
    TRotatedFont(TCanvas& Canvas, int AngleTenths);
    ~TRotatedFont();

    TRotatedFont(const TRotatedFont&) = delete;
    TRotatedFont& operator=(const TRotatedFont&) = delete;

    // Puts the previous font orientation back; later calls do nothing.
    void Restore();

private:
    TCanvas* canvas_;
    int previous_;
};
