/*
 * Streams a string list that the object owns. The getter returns the list itself, and reading
 * replaces its lines in place rather than calling a setter. Lines are written only when they
 * differ from the default, compared line by line in order.
 */
#pragma once
// An owned string list, stored as an array of strings.
#include "platform/core/TStringList.h"
#include "platform/stream/ValueCodecs.h"
#include "platform/stream/TPropertyInfo.h"

#include <functional>

namespace streamdetail {

template <class C>
class TStringsProperty final : public TPropertyInfo {
public:
    using Getter = std::function<TStringList*(const C&)>;

    TStringsProperty(QString name, Getter get, QStringList def)
        : TPropertyInfo(std::move(name))
        , get_(std::move(get))
        , default_(std::move(def))
    {
    }

    std::optional<TJson> Save(const void* Object, const QString&) const override
    {
        const TStringList* list = get_(*static_cast<const C*>(Object));
        // A missing list, or lines equal to Default (an empty list against the default {}), writes
        // nothing.
        if (!list || list->Lines() == default_)
            return std::nullopt;
        return WriteStringListValue(list->Lines());
    }
    void Check(const TJson& Value, const QString& Path, const TStreamContext&) const override
    {
        ReadStringListValue(Value, Path);
    }
    void Load(void* Object, const TJson& Value, const QString& Path, const TStreamContext&) const override
    {
        TStringList* list = get_(*static_cast<const C*>(Object));
        // Check never sees the object, so a missing list can only be found while loading.
        if (!list)
            ThrowStreamError(Path, QStringLiteral("there is no list to read into"));
        list->SetLines(ReadStringListValue(Value, Path));
    }

private:
    Getter get_;
    QStringList default_;
};

} // namespace streamdetail
