#pragma once
// A width and height in pixels, as text measurement returns them.

struct TSize {
    int cx = 0;
    int cy = 0;

    constexpr bool operator==(const TSize&) const = default;
};
