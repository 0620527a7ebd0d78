#pragma once
// One array of cell colours per position: entry s overrides the colour of
// slot s of that position unless it is clNone. An array is allocated the
// first time it is asked for, so a planner with many positions and no
// overrides keeps none.
#include "platform/graphics/TColor.h"

#include <array>
#include <memory>
#include <vector>

class TPlannerColorArrayList {
public:
    static constexpr int SlotCount = 256;
    using TColorArray = std::array<TColor, SlotCount>;

    int Count() const { return static_cast<int>(arrays_.size()); }
    // Appends an array (every entry clNone).
    void Add();
    // Frees the array at Index; an index out of range does nothing.
    void Delete(int Index);
    // The array at Index, to read or change; nullptr for an index out of
    // range.
    TColorArray* Items(int Index);
    // The override colour of a slot of a position, or clNone.
    TColor ColorOf(int Position, int Slot) const;

private:
    // Null until the array is first asked for.
    std::vector<std::unique_ptr<TColorArray>> arrays_;
};
