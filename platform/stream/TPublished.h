#pragma once
// Finds the property table of a class. By default a class publishes its
// table through a static member:
//
//     static const TPropertyTable<TMyOptions>& PublishedProperties();
//
// A class that cannot know about the stored form (a platform class such as
// TFont) gets its table by specialising TPublished outside the class:
//
//     template <> struct TPublished<TFont> {
//         static const TPropertyTable<TFont>& Properties();
//     };
template <class T>
struct TPublished {
    static const auto& Properties() { return T::PublishedProperties(); }
};
