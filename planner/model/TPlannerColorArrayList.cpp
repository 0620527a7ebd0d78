/*
 * Owns one colour array per position, created lazily. Add appends a null entry, and Items creates
 * the array the first time it is asked for. ColorOf reads without creating and answers clNone
 * where no array exists.
 */
#include "planner/model/TPlannerColorArrayList.h"

void TPlannerColorArrayList::Add()
{
    arrays_.emplace_back();
}

void TPlannerColorArrayList::Delete(int Index)
{
    if (Index < 0 || Index >= Count())
        return;
    // Later positions shift down one index, keeping their arrays in order.
    arrays_.erase(arrays_.begin() + Index);
}

TPlannerColorArrayList::TColorArray* TPlannerColorArrayList::Items(int Index)
{
    if (Index < 0 || Index >= Count())
        return nullptr;
    auto& array = arrays_[static_cast<size_t>(Index)];
    if (!array) {
        // Entries start as "no override", never as undefined values.
        array = std::make_unique<TColorArray>();
        array->fill(clNone);
    }
    return array.get();
}

TColor TPlannerColorArrayList::ColorOf(int Position, int Slot) const
{
    if (Position < 0 || Position >= Count() || Slot < 0 || Slot >= SlotCount - 1)
        return clNone;
    const auto& array = arrays_[static_cast<size_t>(Position)];
    // A null entry was never asked for through Items, so none of that position's slots has an
    // override.
    return array ? (*array)[static_cast<size_t>(Slot)] : clNone;
}
