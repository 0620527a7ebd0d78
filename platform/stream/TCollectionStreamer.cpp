/*
 * Saves, checks and loads a collection's items as a JSON array, each item through the item table.
 * The cast turns an item into the table's class, or null when it is of another class, which raises
 * an error naming the item's path. Check is meant to run over the whole value before Load.
 */
#include "platform/stream/TCollectionStreamer.h"

namespace streamdetail {

namespace {

QString ItemPath(const QString& path, size_t index)
{
    // ("Items", 2) gives "Items[2]".
    return path + QStringLiteral("[%1]").arg(index);
}

} // namespace

std::optional<TJson> TCollectionStreamer::Save(const TCollection* collection, const QString& Path) const
{
    // A null or empty collection yields no value, so the property is left out of the written
    // object.
    if (!collection || collection->Count() == 0)
        return std::nullopt;
    TJson out = TJson::array();
    for (int i = 0; i < collection->Count(); ++i) {
        const QString itemPath = ItemPath(Path, static_cast<size_t>(i));
        const void* item = cast_(collection->Items(i));
        if (!item)
            ThrowStreamError(itemPath, QStringLiteral("the item is not of the collection's item class"));
        out.push_back(table_.SaveObject(item, itemPath));
    }
    return out;
}

void TCollectionStreamer::Check(const TJson& Value, const QString& Path, const TStreamContext& Context) const
{
    if (!Value.is_array())
        ThrowStreamError(Path, QStringLiteral("expected an array of items, found %1").arg(QLatin1String(JsonKindName(Value))));
    // Every item is checked before anything is loaded, and an empty array passes.
    for (size_t i = 0; i < Value.size(); ++i)
        table_.CheckObject(Value[i], ItemPath(Path, i), Context);
}

void TCollectionStreamer::Load(TCollection* collection, const TJson& Value, const QString& Path, const TStreamContext& Context) const
{
    if (!collection)
        ThrowStreamError(Path, QStringLiteral("there is no collection to read into"));
    // One update for the whole list: the owner lays out once, at the end,
    // also when an item fails half-way.
    collection->BeginUpdate();
    try {
        // Clearing first makes the document replace the items instead of adding to them; an empty
        // array leaves the collection empty.
        collection->Clear();
        for (size_t i = 0; i < Value.size(); ++i) {
            void* item = cast_(collection->Add());
            if (!item)
                ThrowStreamError(ItemPath(Path, i), QStringLiteral("the collection makes items of another class"));
            table_.LoadObject(item, Value[i], ItemPath(Path, i), Context);
        }
    } catch (...) {
        // Update is ended on failure too, then the error goes on; items added before the failing
        // one stay in the collection.
        collection->EndUpdate();
        throw;
    }
    collection->EndUpdate();
}

} // namespace streamdetail
