#pragma once
// The demo's five 16 x 16 item images, drawn in code so that the demo
// ships no picture files: a clock, a person, a telephone, a star and a
// flag.
class TImageList;

constexpr int DemoImageCount = 5;

// Adds the five images to `images` (16 x 16), in that order.
void AddDemoImages(TImageList& images);
