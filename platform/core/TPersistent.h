#pragma once
// Objects that can copy their published state from another object.

class TPersistent {
public:
    virtual ~TPersistent() = default;

    // Copies what can be copied from Source; a source of an unrelated kind
    // is ignored, so callers may pass any persistent object.
    virtual void Assign(const TPersistent* Source) { (void)Source; }

    // The object this one belongs to, used by the stored form to reach the
    // component that owns an option object or a collection.
    virtual TPersistent* GetOwner() const { return nullptr; }
};
