#pragma once
// The objects one object tells of its changes (a dataset's data sources, a
// data source's links). Observers come and go from inside the calls they
// receive: ForEach reaches those registered when it starts and still
// registered when their turn comes, each once.
#include <algorithm>
#include <utility>
#include <vector>

template <class T>
class TObserverList {
public:
    void Add(T* observer)
    {
        if (!Contains(observer))
            observers_.push_back(observer);
    }
    void Remove(T* observer) { observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end()); }
    bool Contains(T* observer) const { return std::find(observers_.begin(), observers_.end(), observer) != observers_.end(); }
    bool Empty() const { return observers_.empty(); }

    template <class F>
    void ForEach(F&& call) const
    {
        const std::vector<T*> snapshot = observers_;
        for (T* observer : snapshot)
            if (Contains(observer))
                call(observer);
    }

    // Empties the list and gives what it held: a destructor that lets
    // every observer go walks the result.
    std::vector<T*> TakeAll() { return std::exchange(observers_, {}); }

private:
    std::vector<T*> observers_;
};
