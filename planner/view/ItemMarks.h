#pragma once
// The two 16 x 16 marks at the right end of an item's caption: a paper
// clip for an attachment and a chain link for a URL. Drawn with lines in
// code, so that there is no picture to ship, and with nothing around the
// strokes: the caption shows through.
class TCanvas;

constexpr int ItemMarkSize = 16;

void DrawAttachmentMark(TCanvas& canvas, int x, int y);
void DrawLinkMark(TCanvas& canvas, int x, int y);
