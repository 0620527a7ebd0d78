#pragma once
// The published properties of class C, built once per class:
//
//     const TPropertyTable<TPlannerDisplay>& TPlannerDisplay::PublishedProperties()
//     {
//         static const auto table = TPropertyTable<TPlannerDisplay>()
//             .Int("DisplayUnit", &TPlannerDisplay::DisplayUnit, &TPlannerDisplay::SetDisplayUnit, 60)
//             .Bool("ShowCurrent", &TPlannerDisplay::ShowCurrent, &TPlannerDisplay::SetShowCurrent, false)
//             .Color("ColorActive", &TPlannerDisplay::ColorActive, &TPlannerDisplay::SetColorActive, clWindow);
//         return table;
//     }
//
// Getters and setters are member functions (or any callable taking the
// object); a value property with a default is written only when it differs
// from it, one without a default is always written. Nested option objects
// (Object), string lists (Strings) and collections (Collection) are read in
// place: their own tables assign through their own setters. Inherit copies a
// base class's table first; later entries of the same name replace
// inherited ones (to give them another default).
//
// A new kind of value needs only its stored form: Value<T>(name, getter,
// setter, default, write, read), see ValueCodecs.h for the built-in ones.
#include "platform/core/TCollection.h"
#include "platform/core/TComponent.h"
#include "platform/core/TStringList.h"
#include "platform/stream/TPropertyList.h"
#include "platform/stream/TPublished.h"
#include "platform/stream/ValueCodecs.h"

#include <functional>
#include <initializer_list>
#include <type_traits>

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

    std::optional<TJson> Save(const void* Object) const override
    {
        const T value = get_(*static_cast<const C*>(Object));
        if (default_ && value == *default_)
            return std::nullopt;
        return write_(value, Name());
    }
    void Check(const TJson& Value, const QString& Path, const TStreamContext&) const override { read_(Value, Path); }
    void Load(void* Object, const TJson& Value, const QString& Path, const TStreamContext&) const override
    {
        set_(*static_cast<C*>(Object), read_(Value, Path));
    }

private:
    Getter get_;
    Setter set_;
    std::optional<T> default_;
    Writer write_;
    Reader read_;
};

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

    std::optional<TJson> Save(const void* Object) const override
    {
        const U* target = get_(*static_cast<const C*>(Object));
        if (!target)
            return std::nullopt;
        TJson out = table_.SaveObject(target);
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

    std::optional<TJson> Save(const void* Object) const override
    {
        const TStringList* list = get_(*static_cast<const C*>(Object));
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
        if (!list)
            ThrowStreamError(Path, QStringLiteral("there is no list to read into"));
        list->SetLines(ReadStringListValue(Value, Path));
    }

private:
    Getter get_;
    QStringList default_;
};

// Non-template part of collection reading and writing.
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

    std::optional<TJson> Save(const void* Object) const override
    {
        return streamer_.Save(get_(*static_cast<const C*>(Object)), Name());
    }
    void Check(const TJson& Value, const QString& Path, const TStreamContext& Context) const override
    {
        streamer_.Check(Value, Path, Context);
    }
    void Load(void* Object, const TJson& Value, const QString& Path, const TStreamContext& Context) const override
    {
        streamer_.Load(get_(*static_cast<const C*>(Object)), Value, Path, Context);
    }

private:
    Getter get_;
    TCollectionStreamer streamer_;
};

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

    std::optional<TJson> Save(const void* Object) const override
    {
        const T* target = get_(*static_cast<const C*>(Object));
        if (!target)
            return std::nullopt;
        if (target->Name().isEmpty())
            ThrowStreamError(Name(), QStringLiteral("the referenced component has no name"));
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
        if (Value.is_null())
            return nullptr;
        const QString name = ReadStringValue(Value, Path);
        TComponent* found = FindReferencedComponent(Context, name);
        if (!found)
            ThrowStreamError(Path, QStringLiteral("no component named \"%1\"").arg(name));
        T* target = dynamic_cast<T*>(found);
        if (!target)
            ThrowStreamError(Path, QStringLiteral("component \"%1\" is not of the expected kind").arg(name));
        return target;
    }

    Getter get_;
    Setter set_;
};

// Another property, written only when a predicate on the object holds.
template <class C>
class TConditionalProperty final : public TPropertyInfo {
public:
    TConditionalProperty(std::shared_ptr<const TPropertyInfo> property, std::function<bool(const C&)> stored)
        : TPropertyInfo(property->Name())
        , property_(std::move(property))
        , stored_(std::move(stored))
    {
    }
    std::optional<TJson> Save(const void* Object) const override
    {
        if (!stored_(*static_cast<const C*>(Object)))
            return std::nullopt;
        return property_->Save(Object);
    }
    void Check(const TJson& Value, const QString& Path, const TStreamContext& Context) const override
    {
        property_->Check(Value, Path, Context);
    }
    void Load(void* Object, const TJson& Value, const QString& Path, const TStreamContext& Context) const override
    {
        property_->Load(Object, Value, Path, Context);
    }

private:
    std::shared_ptr<const TPropertyInfo> property_;
    std::function<bool(const C&)> stored_;
};

// A property of base class B seen from derived class C.
template <class C, class B>
class TInheritedProperty final : public TPropertyInfo {
public:
    explicit TInheritedProperty(std::shared_ptr<const TPropertyInfo> base)
        : TPropertyInfo(base->Name())
        , base_(std::move(base))
    {
    }
    std::optional<TJson> Save(const void* Object) const override
    {
        return base_->Save(static_cast<const B*>(static_cast<const C*>(Object)));
    }
    void Check(const TJson& Value, const QString& Path, const TStreamContext& Context) const override
    {
        base_->Check(Value, Path, Context);
    }
    void Load(void* Object, const TJson& Value, const QString& Path, const TStreamContext& Context) const override
    {
        base_->Load(static_cast<B*>(static_cast<C*>(Object)), Value, Path, Context);
    }

private:
    std::shared_ptr<const TPropertyInfo> base_;
};

// The class whose table TPublished<T> gives (T or a base of T).
template <class T>
using TableClass = typename std::remove_cvref_t<decltype(TPublished<T>::Properties())>::Class;

} // namespace streamdetail

template <class C>
class TPropertyTable : public TPropertyList {
public:
    using Class = C;

    // Copies the properties of a base class's table.
    template <class B>
    TPropertyTable& Inherit(const TPropertyTable<B>& Base)
    {
        static_assert(std::is_base_of_v<B, C>, "Inherit takes the table of a base class");
        for (int i = 0; i < Base.Count(); ++i)
            Add(std::make_shared<streamdetail::TInheritedProperty<C, B>>(Base.SharedProperty(i)));
        return *this;
    }

    // Any value type: Write turns a value into JSON, Read turns JSON back
    // into a value or raises EStreamError naming the path.
    template <class T, class G, class S>
    TPropertyTable& Value(const char* Name, G Get, S Set, std::optional<T> Default,
        std::function<TJson(const T&, const QString&)> Write, std::function<T(const TJson&, const QString&)> Read)
    {
        Add(std::make_shared<streamdetail::TValueProperty<C, T>>(QString::fromUtf8(Name),
            typename streamdetail::TValueProperty<C, T>::Getter(Get),
            typename streamdetail::TValueProperty<C, T>::Setter(Set), std::move(Default), std::move(Write),
            std::move(Read)));
        return *this;
    }

    template <class G, class S>
    TPropertyTable& Int(const char* Name, G Get, S Set, std::optional<int> Default = std::nullopt)
    {
        return Value<int>(Name, Get, Set, Default, [](const int& v, const QString&) { return TJson(v); }, ReadIntValue);
    }
    template <class G, class S>
    TPropertyTable& Bool(const char* Name, G Get, S Set, std::optional<bool> Default = std::nullopt)
    {
        return Value<bool>(Name, Get, Set, Default, [](const bool& v, const QString&) { return TJson(v); }, ReadBoolValue);
    }
    template <class G, class S>
    TPropertyTable& Double(const char* Name, G Get, S Set, std::optional<double> Default = std::nullopt)
    {
        return Value<double>(Name, Get, Set, Default, WriteDoubleValue, ReadDoubleValue);
    }
    template <class G, class S>
    TPropertyTable& String(const char* Name, G Get, S Set, std::optional<QString> Default = QString())
    {
        return Value<QString>(Name, Get, Set, std::move(Default),
            [](const QString& v, const QString&) { return QStringToJson(v); }, ReadStringValue);
    }
    template <class G, class S>
    TPropertyTable& Color(const char* Name, G Get, S Set, std::optional<std::int32_t> Default = std::nullopt)
    {
        return Value<std::int32_t>(Name, Get, Set, Default,
            [](const std::int32_t& v, const QString&) { return WriteColorValue(v); }, ReadColorValue);
    }
    template <class G, class S>
    TPropertyTable& DateTime(const char* Name, G Get, S Set, std::optional<TDateTime> Default = std::nullopt)
    {
        return Value<TDateTime>(Name, Get, Set, Default, WriteDateTimeValue, ReadDateTimeValue);
    }
    // Names lists the value names in ordinal order.
    template <class E, class G, class S>
    TPropertyTable& Enum(const char* Name, G Get, S Set, E Default, std::initializer_list<const char*> Names)
    {
        static_assert(std::is_enum_v<E>, "Enum takes an enumeration type");
        const QStringList names = ToNames(Names);
        return Value<E>(
            Name, Get, Set, Default,
            [names](const E& v, const QString& path) { return WriteEnumValue(static_cast<int>(v), path, names); },
            [names](const TJson& j, const QString& path) { return static_cast<E>(ReadEnumValue(j, path, names)); });
    }
    // A set type S of enumeration E (with Contains and Include, such as
    // TFontStyles or TEnumSet<E>); Names lists E's value names in order.
    template <class E, class S, class G, class Set>
    TPropertyTable& SetOf(const char* Name, G Get, Set Put, S Default, std::initializer_list<const char*> Names)
    {
        const QStringList names = ToNames(Names);
        return Value<S>(
            Name, Get, Put, Default,
            [names](const S& v, const QString& path) {
                std::uint32_t bits = 0;
                for (int i = 0; i < names.size(); ++i)
                    if (v.Contains(static_cast<E>(i)))
                        bits |= 1u << i;
                return WriteSetValue(bits, path, names);
            },
            [names](const TJson& j, const QString& path) {
                const std::uint32_t bits = ReadSetValue(j, path, names);
                S s{};
                for (int i = 0; i < names.size(); ++i)
                    if (bits & (1u << i))
                        s.Include(static_cast<E>(i));
                return s;
            });
    }

    // Writes the property added last only when Stored(object) is true; a
    // property that is read but never written (one derived from another
    // that is written) passes a predicate that returns false.
    TPropertyTable& Stored(std::function<bool(const C&)> Stored)
    {
        if (Count() > 0)
            Add(std::make_shared<streamdetail::TConditionalProperty<C>>(SharedProperty(Count() - 1), std::move(Stored)));
        return *this;
    }

    // An owned option object, read and written in place through the table
    // TPublished gives for its class.
    template <class G>
    TPropertyTable& Object(const char* Name, G Get)
    {
        using T = std::remove_pointer_t<std::invoke_result_t<G, const C&>>;
        return Object(Name, Get, TPublished<T>::Properties());
    }
    // The same with an explicit table (of the object's class or a base),
    // for an owned object that starts out with other values than its
    // class's defaults (see FontProperties).
    template <class G, class U>
    TPropertyTable& Object(const char* Name, G Get, const TPropertyTable<U>& Table)
    {
        using T = std::remove_pointer_t<std::invoke_result_t<G, const C&>>;
        static_assert(std::is_base_of_v<U, T>, "the table must be of the object's class or a base of it");
        Add(std::make_shared<streamdetail::TObjectProperty<C, T, U>>(QString::fromUtf8(Name),
            typename streamdetail::TObjectProperty<C, T, U>::Getter(Get), Table));
        return *this;
    }

    // An owned string list; written when its lines differ from Default.
    template <class G>
    TPropertyTable& Strings(const char* Name, G Get, QStringList Default = {})
    {
        Add(std::make_shared<streamdetail::TStringsProperty<C>>(QString::fromUtf8(Name),
            typename streamdetail::TStringsProperty<C>::Getter(Get), std::move(Default)));
        return *this;
    }

    // An owned collection whose items are of class Item; written when not
    // empty, each item with its non-default values. Reading replaces the
    // items.
    template <class Item, class G>
    TPropertyTable& Collection(const char* Name, G Get)
    {
        using U = streamdetail::TableClass<Item>;
        static_assert(std::is_base_of_v<TCollectionItem, Item>, "collection items derive from TCollectionItem");
        static_assert(std::is_base_of_v<U, Item>, "the item table must be of the item class or a base of it");
        streamdetail::TCollectionStreamer streamer(TPublished<Item>::Properties(), [](TCollectionItem* item) -> void* {
            Item* typed = dynamic_cast<Item*>(item);
            return typed ? static_cast<U*>(typed) : nullptr;
        });
        Add(std::make_shared<streamdetail::TCollectionProperty<C>>(QString::fromUtf8(Name),
            typename streamdetail::TCollectionProperty<C>::Getter(Get), std::move(streamer)));
        return *this;
    }

    // A reference to a component owned elsewhere, stored by its name and
    // found again among the loaded component, what it owns and its
    // siblings.
    template <class T, class G, class S>
    TPropertyTable& Reference(const char* Name, G Get, S Set)
    {
        static_assert(std::is_base_of_v<TComponent, T>, "references point to components");
        Add(std::make_shared<streamdetail::TReferenceProperty<C, T>>(QString::fromUtf8(Name),
            typename streamdetail::TReferenceProperty<C, T>::Getter(Get),
            typename streamdetail::TReferenceProperty<C, T>::Setter(Set)));
        return *this;
    }

private:
    static QStringList ToNames(std::initializer_list<const char*> names)
    {
        QStringList out;
        for (const char* n : names)
            out.append(QString::fromUtf8(n));
        return out;
    }

};
