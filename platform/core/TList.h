#pragma once
// A plain growable list with the index-based operations the planner uses.
// Out-of-range indexes give a defined answer instead of undefined behaviour.
#include <algorithm>
#include <vector>

template <class T>
class TList {
public:
    int Count() const { return static_cast<int>(items_.size()); }
    // The item at Index, or a default value for an index out of range.
    T Items(int Index) const { return InRange(Index) ? items_[static_cast<size_t>(Index)] : T{}; }
    void SetItems(int Index, const T& value)
    {
        if (InRange(Index))
            items_[static_cast<size_t>(Index)] = value;
    }
    int Add(const T& value)
    {
        items_.push_back(value);
        return Count() - 1;
    }
    void Insert(int Index, const T& value)
    {
        if (Index >= 0 && Index <= Count())
            items_.insert(items_.begin() + Index, value);
    }
    void Delete(int Index)
    {
        if (InRange(Index))
            items_.erase(items_.begin() + Index);
    }
    int IndexOf(const T& value) const
    {
        const auto it = std::find(items_.begin(), items_.end(), value);
        return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
    }
    int Remove(const T& value)
    {
        const int index = IndexOf(value);
        Delete(index);
        return index;
    }
    void Clear() { items_.clear(); }

    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    bool InRange(int Index) const { return Index >= 0 && Index < Count(); }
    std::vector<T> items_;
};
