/*
 * Binds one value of type T to a getter, a setter and a pair of codecs. Saving compares the
 * getter's value with the optional default through T's ==. Reading calls the reader once in Check
 * and again in Load over the same JSON, so both calls see the same input and raise the same
 * errors.
 */
#pragma once
// A value property: getter, setter, optional default and the value's
// stored form (write and read functions).
#include "platform/stream/TPropertyInfo.h"

#include <functional>
#include <optional>

namespace streamdetail {

template <class C, class T>
class TValueProperty final : public TPropertyInfo {
public:
    using Getter = std::function<T(const C&)>;
    using Setter = std::function<void(C&, T)>;
    using Writer = std::function<TJson(const T&, const QString& Path)>;
    using Reader = std::function<T(const TJson&, const QString& Path)>;

    TValueProperty(QString name, Getter get, Setter set, std::optional<T> def, Writer write, Reader read)
        : TPropertyInfo(std::move(name))
        , get_(std::move(get))
        , set_(std::move(set))
        , default_(std::move(def))
        , write_(std::move(write))
        , read_(std::move(read))
    {
    }

    std::optional<TJson> Save(const void* Object, const QString& Path) const override
    {
        const T value = get_(*static_cast<const C*>(Object));
        // With no default every value is written; with default 60, a value of 60 is left out and
        // 61 goes through write_.
        if (default_ && value == *default_)
            return std::nullopt;
        return write_(value, Path);
    }
    // The value that is read is thrown away; only the reader's errors matter here.
    void Check(const TJson& Value, const QString& Path, const TStreamContext&) const override { read_(Value, Path); }
    void Load(void* Object, const TJson& Value, const QString& Path, const TStreamContext&) const override
    {
        // The setter may refuse the value by throwing; LoadObject raises such errors again as
        // stream errors naming this path.
        set_(*static_cast<C*>(Object), read_(Value, Path));
    }

private:
    Getter get_;
    Setter set_;
    std::optional<T> default_;
    Writer write_;
    Reader read_;
};

} // namespace streamdetail
