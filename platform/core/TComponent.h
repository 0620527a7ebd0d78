#pragma once
// Ownership, loading state and removal notification, shared by controls
// (which are QWidgets) and non-visual components (TNonVisualComponent).
//
// Call flow: a component is created with its owner and adds itself to the
// owner's list (the owner's Notification(opInsert) fires). Components that
// keep a reference to another component X call X->FreeNotification(this);
// when X is destroyed, every such referrer and X's owner receive
// Notification(it, opRemove) and must clear their reference. The owner's
// default Notification passes the news on to everything it owns, so a
// sibling learns of a removal without registering. Destruction deletes the
// owned components first, then leaves the owner.
#include "platform/core/TPersistent.h"

#include <QString>
#include <cstdint>
#include <vector>

enum TOperation { opInsert, opRemove };

enum TComponentStateFlag : std::uint8_t {
    csLoading = 1 << 0,
    csDesigning = 1 << 1,
    csDestroying = 1 << 2,
};

class TComponentState {
public:
    bool Contains(TComponentStateFlag flag) const { return (bits_ & flag) != 0; }
    void Include(TComponentStateFlag flag) { bits_ |= flag; }
    void Exclude(TComponentStateFlag flag) { bits_ &= static_cast<std::uint8_t>(~flag); }
    bool Empty() const { return bits_ == 0; }

private:
    std::uint8_t bits_ = 0;
};

class TComponent : public TPersistent {
public:
    explicit TComponent(TComponent* AOwner = nullptr);
    ~TComponent() override;

    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    const QString& Name() const { return name_; }
    void SetName(const QString& value) { name_ = value; }

    TComponent* Owner() const { return owner_; }
    TPersistent* GetOwner() const override { return owner_; }
    int ComponentCount() const { return static_cast<int>(components_.size()); }
    TComponent* Components(int index) const;
    // The owned component of the given name, or nullptr.
    TComponent* FindComponent(const QString& name) const;

    const TComponentState& ComponentState() const { return state_; }
    bool IsLoading() const { return state_.Contains(csLoading); }
    bool IsDesigning() const { return state_.Contains(csDesigning); }
    bool IsDestroying() const { return state_.Contains(csDestroying); }

    // Designing is inherited by the owned components, as loading is.
    void SetDesigning(bool value);
    // Marks this component and everything it owns as being loaded.
    void BeginLoading();
    // Ends loading of the owned components (deepest first), then of this
    // one, calling Loaded on each.
    void EndLoading();

    // AComponent will be told (Notification opRemove) when this component
    // is destroyed: a component that refers to X calls X->FreeNotification(this).
    void FreeNotification(TComponent* AComponent);
    void RemoveFreeNotification(TComponent* AComponent);

    // Moves this component to another owner; nullptr leaves it unowned.
    void SetOwner(TComponent* AOwner);

protected:
    // Called when a component this one owns or watches is inserted or
    // removed. The default passes the news on to the owned components.
    virtual void Notification(TComponent* AComponent, TOperation Operation);
    // Called once the stored form has been read; clears csLoading.
    virtual void Loaded();
    // Sets csDestroying here and in the owned components. Destructors of
    // derived classes call it first so that setters see the state.
    void Destroying();

private:
    void InsertComponent(TComponent* AComponent);
    void RemoveComponent(TComponent* AComponent);
    void AddWatcher(TComponent* watcher);
    void RemoveWatcher(TComponent* watcher);

    QString name_;
    TComponent* owner_ = nullptr;
    std::vector<TComponent*> components_;
    // Components that asked to hear of this one's removal, and the ones
    // this component asked about.
    std::vector<TComponent*> watchers_;
    std::vector<TComponent*> watched_;
    TComponentState state_;
};
