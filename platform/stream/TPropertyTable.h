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
#include "platform/stream/TCollectionProperty.h"
#include "platform/stream/TConditionalProperty.h"
#include "platform/stream/TInheritedProperty.h"
#include "platform/stream/TObjectProperty.h"
#include "platform/stream/TPropertyList.h"
#include "platform/stream/TPublished.h"
#include "platform/stream/TReferenceProperty.h"
#include "platform/stream/TStringsProperty.h"
#include "platform/stream/TValueProperty.h"
#include "platform/stream/ValueCodecs.h"

#include <functional>
#include <initializer_list>
#include <type_traits>

namespace streamdetail {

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

