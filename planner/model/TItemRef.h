#pragma once
// A reference to an item that becomes null when the item is destroyed.
// Whatever holds an item across a call that may free it (an application
// handler, a data reload) holds it through one of these and checks it
// afterwards: the popup item, the dragged item, the editor's item, a
// linked item.
//
// The item keeps its references in an intrusive list and clears them all
// in its destructor; a reference costs no allocation.
class TPlannerItem;

class TItemRef {
public:
    TItemRef() = default;
    TItemRef(TPlannerItem* item) { Attach(item); }
    TItemRef(const TItemRef& other) { Attach(other.item_); }
    TItemRef& operator=(const TItemRef& other)
    {
        if (this != &other)
            Reset(other.item_);
        return *this;
    }
    TItemRef& operator=(TPlannerItem* item)
    {
        Reset(item);
        return *this;
    }
    ~TItemRef() { Detach(); }

    TPlannerItem* Get() const { return item_; }
    operator TPlannerItem*() const { return item_; }
    TPlannerItem* operator->() const { return item_; }

    // Called by the item's destructor: clears every reference to it.
    static void ClearAll(TItemRef*& first);

private:
    void Reset(TPlannerItem* item)
    {
        if (item == item_)
            return;
        Detach();
        Attach(item);
    }
    void Attach(TPlannerItem* item);
    void Detach();

    TPlannerItem* item_ = nullptr;
    TItemRef* prev_ = nullptr;
    TItemRef* next_ = nullptr;
};
