/*
 * Keeps a class's properties in an ordered vector and runs the three passes over a stored object,
 * matching names ignoring case. SaveObject puts each property's stored form under the table's
 * spelling of the name. CheckObject checks every stored key before anything is assigned.
 * LoadObject then walks the table in its own order, not the document's, and assigns each value it
 * finds, so a key stored as "displayunit" still reaches DisplayUnit.
 */
#include "platform/stream/TPropertyList.h"

#include "platform/core/Exceptions.h"

#include <algorithm>

namespace {

// A linear scan, used only when the exact-case lookup misses; the first key that matches ignoring
// case wins.
TJson::const_iterator FindKeyIgnoringCase(const TJson& object, const QString& name)
{
    for (auto it = object.begin(); it != object.end(); ++it)
        if (QString::fromStdString(it.key()).compare(name, Qt::CaseInsensitive) == 0)
            return it;
    return object.end();
}

} // namespace

const TPropertyInfo* TPropertyList::Find(const QString& Name) const
{
    for (const auto& p : properties_)
        if (p->Name().compare(Name, Qt::CaseInsensitive) == 0)
            return p.get();
    return nullptr;
}

void TPropertyList::Add(std::shared_ptr<const TPropertyInfo> Property)
{
    for (auto& p : properties_) {
        // Replacing in place keeps the inherited position, so the base class's writing order is
        // kept.
        if (p->Name().compare(Property->Name(), Qt::CaseInsensitive) == 0) {
            p = std::move(Property);
            return;
        }
    }
    properties_.push_back(std::move(Property));
}

TJson TPropertyList::SaveObject(const void* Object, const QString& Path) const
{
    TJson out = TJson::object();
    for (const auto& p : properties_)
        if (std::optional<TJson> value = p->Save(Object, JoinPath(Path, p->Name())))
            out[p->Name().toStdString()] = std::move(*value);
    return out;
}

void TPropertyList::CheckObject(const TJson& Value, const QString& Path, const TStreamContext& Context) const
{
    if (!Value.is_object())
        ThrowStreamError(Path, QStringLiteral("expected an object, found %1").arg(QLatin1String(JsonKindName(Value))));
    std::vector<const TPropertyInfo*> seen;
    for (auto it = Value.begin(); it != Value.end(); ++it) {
        const QString key = QString::fromStdString(it.key());
        const QString path = JoinPath(Path, key);
        const TPropertyInfo* property = Find(key);
        if (!property)
            ThrowStreamError(path, QStringLiteral("unknown property"));
        // Two keys that differ only in case, such as "Color" and "color", resolve to the same
        // property and are refused here.
        if (std::find(seen.begin(), seen.end(), property) != seen.end())
            ThrowStreamError(path, QStringLiteral("property given twice"));
        seen.push_back(property);
        // The path uses the table's spelling of the name rather than the key's, so error paths
        // match those of saving.
        property->Check(it.value(), JoinPath(Path, property->Name()), Context);
    }
}

void TPropertyList::LoadObject(void* Object, const TJson& Value, const QString& Path, const TStreamContext& Context) const
{
    for (const auto& p : properties_) {
        // Names are matched ignoring case, as when checking.
        auto it = Value.find(p->Name().toStdString());
        // The exact match is tried first; the case-insensitive scan runs only on a miss.
        if (it == Value.end())
            it = FindKeyIgnoringCase(Value, p->Name());
        // An absent key leaves the property as it is; values that are not stored are not reset to
        // defaults.
        if (it == Value.end())
            continue;
        const QString path = JoinPath(Path, p->Name());
        try {
            p->Load(Object, it.value(), path, Context);
        } catch (const EStreamError&) {
            throw;
        } catch (const Exception& e) {
            ThrowStreamError(path, e.Message());
        } catch (const std::exception& e) {
            ThrowStreamError(path, QString::fromStdString(e.what()));
        }
    }
}
