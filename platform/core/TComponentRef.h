#pragma once
// A component's reference to another component that it does not own (an
// image list, a popup menu, a data source). Setting it asks the target for
// a free notification; the holder's Notification passes every removal to
// Forget, which clears the reference when its target is the one going.
//
// A reference never withdraws its notification request: another reference
// of the same holder may point at the same target, and a request left
// behind only costs an unanswered Notification.
#include "platform/core/TComponent.h"

template <class T>
class TComponentRef {
public:
    explicit TComponentRef(TComponent* holder) : holder_(holder) {}
    TComponentRef(const TComponentRef&) = delete;
    TComponentRef& operator=(const TComponentRef&) = delete;

    T* Get() const { return target_; }
    operator T*() const { return target_; }
    T* operator->() const { return target_; }

    void Set(T* value)
    {
        target_ = value;
        if (value && holder_)
            static_cast<TComponent*>(value)->FreeNotification(holder_);
    }

    // True when `going` was the target; the reference is null then. The
    // target is compared as a component: while it is being freed it is no
    // longer a T.
    bool Forget(TComponent* going)
    {
        if (!target_ || static_cast<TComponent*>(target_) != going)
            return false;
        target_ = nullptr;
        return true;
    }

private:
    TComponent* holder_;
    T* target_ = nullptr;
};
