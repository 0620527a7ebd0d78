#pragma once
// Reading and writing a component's published properties in the JSON
// stored form, as a JSON value, as text or as a file.
//
// Call flow of a read: the text is parsed (bad JSON raises EStreamError and
// changes nothing); the whole document is checked against the component's
// table (unknown property, wrong kind of value, unknown value name: raises
// EStreamError naming the property's path, such as
// "Display.DisplayUnit: expected an integer, found a string", and changes
// nothing); then the component and everything it owns enter csLoading
// (BeginLoading), every stored value is assigned through its setter in
// table order, and EndLoading calls Loaded once on each. When a setter
// fails part-way, loading is still ended (csLoading cleared, Loaded
// called) before the error, naming the property, is raised.
//
// A write gives an object with only the values that differ from their
// defaults, so a component that holds its defaults writes "{}".
//
// The table used is the one TPublished gives for the static type passed:
// a derived component must be read as its own type to include its own
// properties.
#include "platform/core/TComponent.h"
#include "platform/stream/TPropertyTable.h"

#include <type_traits>

// Raises EStreamError with the parser's message when Text is not JSON.
TJson ParseStoredForm(const QString& Text);
// Indented JSON text.
QString StoredFormToText(const TJson& Document);
// The text of a file; EStreamError when it cannot be read.
QString ReadStoredFormFile(const QString& FileName);
// Replaces the file as a whole (the old content survives a failed write);
// EStreamError when it cannot be written.
void WriteStoredFormFile(const QString& FileName, const QString& Text);

// The untyped steps behind ReadComponent; Object is Component seen as the
// table's class.
void ReadComponentProperties(TComponent& Component, void* Object, const TPropertyList& Table, const TJson& Document);
void ReadObjectProperties(void* Object, const TPropertyList& Table, const TJson& Document);

template <class C>
void ReadComponent(C& Component, const TJson& Document)
{
    static_assert(std::is_base_of_v<TComponent, C>, "ReadComponent reads components; use ReadProperties for other objects");
    using U = streamdetail::TableClass<C>;
    ReadComponentProperties(Component, static_cast<U*>(&Component), TPublished<C>::Properties(), Document);
}

template <class C>
void ReadComponentFromText(C& Component, const QString& Text)
{
    ReadComponent(Component, ParseStoredForm(Text));
}

template <class C>
void ReadComponentFromFile(C& Component, const QString& FileName)
{
    ReadComponentFromText(Component, ReadStoredFormFile(FileName));
}

// Any object with a table (an option object on its own): checked, then
// assigned, without loading state.
template <class T>
void ReadProperties(T& Object, const TJson& Document)
{
    using U = streamdetail::TableClass<T>;
    ReadObjectProperties(static_cast<U*>(&Object), TPublished<T>::Properties(), Document);
}

template <class T>
TJson WriteProperties(const T& Object)
{
    using U = streamdetail::TableClass<T>;
    return TPublished<T>::Properties().SaveObject(static_cast<const U*>(&Object));
}

template <class C>
TJson WriteComponent(const C& Component)
{
    return WriteProperties(Component);
}

template <class C>
QString WriteComponentToText(const C& Component)
{
    return StoredFormToText(WriteComponent(Component));
}

template <class C>
void WriteComponentToFile(const C& Component, const QString& FileName)
{
    WriteStoredFormFile(FileName, WriteComponentToText(Component));
}
