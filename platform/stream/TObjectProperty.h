#pragma once
// An owned option object, read and written in place through its own table.
#include "platform/stream/TPropertyList.h"

#include <functional>

namespace streamdetail {

// An owned object read and written through the table of class U (T itself
// or a base of it).
template <class C, class T, class U>
class TObjectProperty final : public TPropertyInfo {
public:
    using Getter = std::function<T*(const C&)>;

    TObjectProperty(QString name, Getter get, TPropertyList table)
        : TPropertyInfo(std::move(name))
        , get_(std::move(get))
        , table_(std::move(table))
    {
    }

    std::optional<TJson> Save(const void* Object, const QString& Path) const override
    {
        const U* target = get_(*static_cast<const C*>(Object));
        if (!target)
            return std::nullopt;
        TJson out = table_.SaveObject(target, Path);
        if (out.empty())
            return std::nullopt;
        return out;
    }
    void Check(const TJson& Value, const QString& Path, const TStreamContext& Context) const override
    {
        table_.CheckObject(Value, Path, Context);
    }
    void Load(void* Object, const TJson& Value, const QString& Path, const TStreamContext& Context) const override
    {
        U* target = get_(*static_cast<const C*>(Object));
        if (!target)
            ThrowStreamError(Path, QStringLiteral("there is no object to read into"));
        table_.LoadObject(target, Value, Path, Context);
    }

private:
    Getter get_;
    TPropertyList table_;
};

} // namespace streamdetail
