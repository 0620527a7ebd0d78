#pragma once
// Reads and writes the items of a collection through the item table; the
// part of collection properties that does not depend on the owner class.
#include "platform/core/TCollection.h"
#include "platform/stream/TPropertyList.h"

#include <functional>
#include <optional>

namespace streamdetail {

class TCollectionStreamer {
public:
    using ItemCast = std::function<void*(TCollectionItem*)>;

    TCollectionStreamer(TPropertyList table, ItemCast cast)
        : table_(std::move(table))
        , cast_(std::move(cast))
    {
    }
    std::optional<TJson> Save(const TCollection* collection, const QString& Path) const;
    void Check(const TJson& Value, const QString& Path, const TStreamContext& Context) const;
    void Load(TCollection* collection, const TJson& Value, const QString& Path, const TStreamContext& Context) const;

private:
    TPropertyList table_;
    ItemCast cast_;
};

} // namespace streamdetail
