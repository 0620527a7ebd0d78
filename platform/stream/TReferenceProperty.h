/*
 * Stores a component pointer as the target's name and turns a stored name back into a pointer of
 * type T. Check runs the same lookup as Load, so a missing name or a component of the wrong kind
 * is refused before anything is assigned. A JSON null stands for no reference.
 */
#pragma once
// A reference to a component owned elsewhere, stored by its name.
#include "platform/core/TComponent.h"
#include "platform/stream/ValueCodecs.h"
#include "platform/stream/TPropertyInfo.h"

#include <functional>

namespace streamdetail {

// Finds the component a reference property names: the component being
// read, the components it owns, and those of its owner (its siblings).
TComponent* FindReferencedComponent(const TStreamContext& Context, const QString& Name);

template <class C, class T>
class TReferenceProperty final : public TPropertyInfo {
public:
    using Getter = std::function<T*(const C&)>;
    using Setter = std::function<void(C&, T*)>;

    TReferenceProperty(QString name, Getter get, Setter set)
        : TPropertyInfo(std::move(name))
        , get_(std::move(get))
        , set_(std::move(set))
    {
    }

    std::optional<TJson> Save(const void* Object, const QString& Path) const override
    {
        const T* target = get_(*static_cast<const C*>(Object));
        // A null reference is left out of the stored object, so reading it back leaves the
        // property at whatever value it held.
        if (!target)
            return std::nullopt;
        // An unnamed target could not be found again when reading, so saving fails instead of
        // writing an empty name.
        if (target->Name().isEmpty())
            ThrowStreamError(Path, QStringLiteral("the referenced component has no name"));
        return QStringToJson(target->Name());
    }
    void Check(const TJson& Value, const QString& Path, const TStreamContext& Context) const override
    {
        Resolve(Value, Path, Context);
    }
    void Load(void* Object, const TJson& Value, const QString& Path, const TStreamContext& Context) const override
    {
        set_(*static_cast<C*>(Object), Resolve(Value, Path, Context));
    }

private:
    T* Resolve(const TJson& Value, const QString& Path, const TStreamContext& Context) const
    {
        // A null is accepted and reaches the setter as nullptr, which clears the reference.
        if (Value.is_null())
            return nullptr;
        const QString name = ReadStringValue(Value, Path);
        TComponent* found = FindReferencedComponent(Context, name);
        if (!found)
            ThrowStreamError(Path, QStringLiteral("no component named \"%1\"").arg(name));
        // The name may belong to a component of another class; the cast refuses it instead of
        // handing a wrongly typed pointer to the setter.
        T* target = dynamic_cast<T*>(found);
        if (!target)
            ThrowStreamError(Path, QStringLiteral("component \"%1\" is not of the expected kind").arg(name));
        return target;
    }

    Getter get_;
    Setter set_;
};

} // namespace streamdetail
