#pragma once
// One published property of a class: its name and how its value is stored
// in and read from the JSON stored form.
//
// Call flow: a TPropertyList (the table of a class) calls Save for every
// property when writing, and when reading first Check for every stored
// value (nothing is touched, so a bad document leaves the object as it
// was), then Load, which assigns through the property's setter. The object
// is passed as void* and is always of the exact class the table was built
// for; TPropertyTable<C> guarantees that.
#include "platform/stream/StreamJson.h"

#include <QString>

#include <optional>

class TComponent;

// What reading needs beyond the value: the component being read, to find
// components that a reference property names.
struct TStreamContext {
    TComponent* Root = nullptr;
};

class TPropertyInfo {
public:
    explicit TPropertyInfo(QString name)
        : name_(std::move(name))
    {
    }
    virtual ~TPropertyInfo() = default;
    TPropertyInfo(const TPropertyInfo&) = delete;
    TPropertyInfo& operator=(const TPropertyInfo&) = delete;

    const QString& Name() const { return name_; }

    // The stored form of Object's value, or nothing when the value is the
    // property's default (or there is nothing to store).
    virtual std::optional<TJson> Save(const void* Object, const QString& Path) const = 0;
    // Raises EStreamError naming Path when Value is not a stored form of
    // this property. Touches no object.
    virtual void Check(const TJson& Value, const QString& Path, const TStreamContext& Context) const = 0;
    // Assigns a checked stored form to Object's property.
    virtual void Load(void* Object, const TJson& Value, const QString& Path, const TStreamContext& Context) const = 0;

private:
    QString name_;
};
