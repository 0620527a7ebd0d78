/*
 * Keeps the ownership tree and the two-way watch lists that let a component's destruction reach
 * everyone who cares about it. A constructor joins its owner through InsertComponent, and
 * FreeNotification links a watcher and a target in both directions, so whichever side goes first
 * unlinks itself from the other. The destructor marks the whole subtree as destroying and tells
 * its watchers. It then detaches from its targets, deletes the components it owns (each one
 * removes itself from this list) and finally leaves its owner, whose Notification passes the
 * removal down to the siblings.
 */
#include "platform/core/TComponent.h"

#include <algorithm>

namespace {
// Removes every occurrence of value and keeps the order of the rest; a value that is not there
// leaves the list unchanged.
template <class T>
void eraseValue(std::vector<T*>& list, T* value)
{
    list.erase(std::remove(list.begin(), list.end(), value), list.end());
}
} // namespace

TComponent::TComponent(TComponent* AOwner)
{
    if (AOwner)
        AOwner->InsertComponent(this);
}

TComponent::~TComponent()
{
    Destroying();
    // Everyone who keeps a reference to this component clears it now.
    while (!watchers_.empty()) {
        // Each watcher is popped and this component is erased from its watched_ list before it is
        // notified, so the watcher's own destructor will not reach back into this component.
        TComponent* watcher = watchers_.back();
        watchers_.pop_back();
        eraseValue(watcher->watched_, this);
        watcher->Notification(this, opRemove);
    }
    while (!watched_.empty()) {
        // Leaving each target's watchers_ list stops a target that outlives this component from
        // notifying it later.
        TComponent* target = watched_.back();
        watched_.pop_back();
        eraseValue(target->watchers_, this);
    }
    // Owned components go first, newest first, each leaving this list.
    while (!components_.empty())
        delete components_.back();
    if (owner_)
        owner_->RemoveComponent(this);
}

TComponent* TComponent::Components(int index) const
{
    if (index < 0 || index >= ComponentCount())
        return nullptr;
    return components_[static_cast<size_t>(index)];
}

TComponent* TComponent::FindComponent(const QString& name) const
{
    if (name.isEmpty())
        return nullptr;
    for (TComponent* c : components_)
        if (c->name_.compare(name, Qt::CaseInsensitive) == 0)
            return c;
    return nullptr;
}

void TComponent::SetDesigning(bool value)
{
    if (value)
        state_.Include(csDesigning);
    else
        state_.Exclude(csDesigning);
    for (TComponent* c : components_)
        c->SetDesigning(value);
}

void TComponent::BeginLoading()
{
    state_.Include(csLoading);
    for (TComponent* c : components_)
        c->BeginLoading();
}

void TComponent::EndLoading()
{
    // Copy: a Loaded handler may create or free components.
    const std::vector<TComponent*> owned = components_;
    // A child that an earlier Loaded handler freed or moved to another owner is skipped, because
    // the copy may still hold its pointer.
    for (TComponent* c : owned)
        if (std::find(components_.begin(), components_.end(), c) != components_.end())
            c->EndLoading();
    // Loaded runs only while csLoading is still set, so calling EndLoading on a component that
    // never began loading does not call Loaded.
    if (IsLoading())
        Loaded();
}

void TComponent::Loaded()
{
    state_.Exclude(csLoading);
}

void TComponent::Destroying()
{
    // The guard stops the walk at a subtree that is already marked, so derived destructors and the
    // owner's recursion can both call it.
    if (IsDestroying())
        return;
    state_.Include(csDestroying);
    for (TComponent* c : components_)
        c->Destroying();
}

void TComponent::FreeNotification(TComponent* AComponent)
{
    if (!AComponent || AComponent == this)
        return;
    AddWatcher(AComponent);
    // The reverse link is recorded once, so that the watcher's destructor can remove itself from
    // this component's watchers_.
    if (std::find(AComponent->watched_.begin(), AComponent->watched_.end(), this) == AComponent->watched_.end())
        AComponent->watched_.push_back(this);
}

void TComponent::RemoveFreeNotification(TComponent* AComponent)
{
    if (!AComponent)
        return;
    RemoveWatcher(AComponent);
    eraseValue(AComponent->watched_, this);
}

void TComponent::AddWatcher(TComponent* watcher)
{
    if (std::find(watchers_.begin(), watchers_.end(), watcher) == watchers_.end())
        watchers_.push_back(watcher);
}

void TComponent::RemoveWatcher(TComponent* watcher)
{
    eraseValue(watchers_, watcher);
}

void TComponent::SetOwner(TComponent* AOwner)
{
    if (AOwner == owner_)
        return;
    if (owner_)
        owner_->RemoveComponent(this);
    if (AOwner)
        AOwner->InsertComponent(this);
}

void TComponent::InsertComponent(TComponent* AComponent)
{
    components_.push_back(AComponent);
    AComponent->owner_ = this;
    // A component that joins a designing owner inherits the flag, and SetDesigning passes it on to
    // that component's own subtree.
    if (IsDesigning())
        AComponent->SetDesigning(true);
    Notification(AComponent, opInsert);
}

void TComponent::RemoveComponent(TComponent* AComponent)
{
    eraseValue(components_, AComponent);
    AComponent->owner_ = nullptr;
    Notification(AComponent, opRemove);
}

void TComponent::Notification(TComponent* AComponent, TOperation Operation)
{
    // A removal is news to every owned component that may refer to it.
    if (Operation != opRemove || !AComponent)
        return;
    // The list is copied because a component may free or re-own other components while it handles
    // the removal.
    const std::vector<TComponent*> owned = components_;
    for (TComponent* c : owned)
        if (c != AComponent)
            c->Notification(AComponent, Operation);
}
