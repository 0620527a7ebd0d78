/*
 * Keeps each item's references in a doubly linked list headed by the item's firstRef_, newest
 * first, so a reference unlinks itself without a search.
 */
#include "planner/model/TItemRef.h"

#include "planner/model/TPlannerItem.h"

void TItemRef::Attach(TPlannerItem* item)
{
    item_ = item;
    if (!item)
        return;
    prev_ = nullptr;
    next_ = item->firstRef_;
    if (next_)
        next_->prev_ = this;
    item->firstRef_ = this;
}

void TItemRef::Detach()
{
    if (!item_)
        return;
    if (prev_)
        prev_->next_ = next_;
    else
        item_->firstRef_ = next_;
    if (next_)
        next_->prev_ = prev_;
    item_ = nullptr;
    prev_ = next_ = nullptr;
}

// Only nulls each reference and its links; first ends null, so the item's list is empty
// afterwards.
void TItemRef::ClearAll(TItemRef*& first)
{
    while (first) {
        TItemRef* ref = first;
        first = ref->next_;
        ref->item_ = nullptr;
        ref->prev_ = ref->next_ = nullptr;
    }
}
