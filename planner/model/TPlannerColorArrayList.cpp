#include "planner/model/TPlannerColorArrayList.h"

TPlannerColorArrayList::TColorArray* TPlannerColorArrayList::Add()
{
    // Entries start as "no override" rather than undefined values, so a
    // freshly grown planner never paints garbage colours.
    auto array = std::make_unique<TColorArray>();
    array->fill(clNone);
    arrays_.push_back(std::move(array));
    return arrays_.back().get();
}

void TPlannerColorArrayList::Delete(int Index)
{
    if (Index < 0 || Index >= Count())
        return;
    arrays_.erase(arrays_.begin() + Index);
}

TPlannerColorArrayList::TColorArray* TPlannerColorArrayList::Items(int Index) const
{
    if (Index < 0 || Index >= Count())
        return nullptr;
    return arrays_[static_cast<size_t>(Index)].get();
}

TColor TPlannerColorArrayList::ColorOf(int Position, int Slot) const
{
    const TColorArray* array = Items(Position);
    if (!array || Slot < 0 || Slot >= SlotCount - 1)
        return clNone;
    return (*array)[static_cast<size_t>(Slot)];
}
