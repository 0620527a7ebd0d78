#pragma once
// Common base of TFont, TPen and TBrush: value objects whose setters store
// the new value and report a real change once through OnChange.
//
// A canvas does not hook OnChange (that belongs to whoever owns the object);
// it compares Revision() instead, which counts the changes.
#include "platform/core/TPersistent.h"

#include <cstdint>
#include <functional>

class TGraphicsObject;
using TGraphicsChangeEvent = std::function<void(TGraphicsObject* Sender)>;

class TGraphicsObject : public TPersistent {
public:
    // Fired after every change that altered a value; never for a setter
    // that stores the value already held.
    TGraphicsChangeEvent OnChange;

    // Grows by one with every real change.
    std::uint64_t Revision() const { return revision_; }

protected:
    TGraphicsObject() = default;
    // Copies keep their values but not the owner's handler.
    TGraphicsObject(const TGraphicsObject&) : TPersistent() {}
    TGraphicsObject& operator=(const TGraphicsObject&) { return *this; }

    void Changed()
    {
        ++revision_;
        if (OnChange)
            OnChange(this);
    }

private:
    std::uint64_t revision_ = 0;
};
