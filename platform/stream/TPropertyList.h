#pragma once
// The published properties of one class, in the order they are written.
// TPropertyTable<C> builds one; this is the part that does not depend on
// the class: writing an object's non-default values, checking a stored
// object, and reading it through the setters.
#include "platform/stream/TPropertyInfo.h"

#include <memory>
#include <vector>

class TPropertyList {
public:
    int Count() const { return static_cast<int>(properties_.size()); }
    const TPropertyInfo& Property(int Index) const { return *properties_[static_cast<size_t>(Index)]; }
    std::shared_ptr<const TPropertyInfo> SharedProperty(int Index) const { return properties_[static_cast<size_t>(Index)]; }
    // The property of that name (ignoring case), or nullptr.
    const TPropertyInfo* Find(const QString& Name) const;

    // Adds a property at the end; a property of the same name is replaced
    // where it stands, so a derived class can give an inherited property
    // another default.
    void Add(std::shared_ptr<const TPropertyInfo> Property);

    // A JSON object with the values that differ from their defaults. Path
    // names the object in errors ("" at the top).
    TJson SaveObject(const void* Object, const QString& Path = QString()) const;
    // Raises EStreamError when Value is not an object of known properties
    // with values of their kinds. Path names the object ("" at the top).
    void CheckObject(const TJson& Value, const QString& Path, const TStreamContext& Context) const;
    // Assigns the stored values in table order. Errors other than stream
    // errors (a setter refusing a value) are raised again as EStreamError
    // naming the property.
    void LoadObject(void* Object, const TJson& Value, const QString& Path, const TStreamContext& Context) const;

private:
    std::vector<std::shared_ptr<const TPropertyInfo>> properties_;
};
