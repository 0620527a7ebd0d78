/*
 * Adapts TCollectionStreamer to a property of an owner class C. The getter finds the collection in
 * the owner, and the streamer does all checking, reading and writing of the items.
 */
#pragma once
// An owned collection, stored as an array of item objects.
#include "platform/stream/TCollectionStreamer.h"

#include <functional>

namespace streamdetail {

template <class C>
class TCollectionProperty final : public TPropertyInfo {
public:
    using Getter = std::function<TCollection*(const C&)>;

    TCollectionProperty(QString name, Getter get, TCollectionStreamer streamer)
        : TPropertyInfo(std::move(name))
        , get_(std::move(get))
        , streamer_(std::move(streamer))
    {
    }

    std::optional<TJson> Save(const void* Object, const QString& Path) const override
    {
        // A null collection from the getter is passed on; the streamer then omits the property.
        return streamer_.Save(get_(*static_cast<const C*>(Object)), Path);
    }
    void Check(const TJson& Value, const QString& Path, const TStreamContext& Context) const override
    {
        // Checking needs no object, so the whole document can be validated before anything is
        // assigned.
        streamer_.Check(Value, Path, Context);
    }
    void Load(void* Object, const TJson& Value, const QString& Path, const TStreamContext& Context) const override
    {
        // The getter takes a const owner but returns a non-const pointer, which is what lets Load
        // change the collection through it.
        streamer_.Load(get_(*static_cast<const C*>(Object)), Value, Path, Context);
    }

private:
    Getter get_;
    TCollectionStreamer streamer_;
};

} // namespace streamdetail
