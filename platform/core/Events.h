#pragma once
// Events are public std::function members named OnSomething. They fire only
// when assigned; a "var" parameter is a reference that the handler may
// change and that the caller reads back.
#include "platform/core/TObject.h"

#include <functional>
#include <utility>

using TNotifyEvent = std::function<void(TObject* Sender)>;

// Calls the handler when one is assigned; returns whether it was called.
template <class Handler, class... Args>
bool fire(const Handler& handler, Args&&... args)
{
    if (!handler)
        return false;
    handler(std::forward<Args>(args)...);
    return true;
}
