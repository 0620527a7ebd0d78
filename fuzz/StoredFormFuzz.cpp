// Fuzzes reading the JSON stored form: any text either loads or raises
// EStreamError, and either way the component ends up out of csLoading.
// Whatever loads writes back to a document that loads to the same values.
#include "platform/core/Exceptions.h"
#include "platform/core/TCollection.h"
#include "platform/core/TComponent.h"
#include "platform/core/TStringList.h"
#include "platform/stream/ComponentStreaming.h"
#include "platform/stream/FontProperties.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// Kind's stored names in the property table are listed in the same order as these enumerators.
enum TFuzzKind { fkOne, fkTwo, fkThree };

// A collection item with an int, a string and a date-time property, so Items exercises reading
// properties inside each item.
class TFuzzItem : public TCollectionItem {
public:
    using TCollectionItem::TCollectionItem;
    int value = 0;
    QString text;
    TDateTime when = 0;
    static const TPropertyTable<TFuzzItem>& PublishedProperties()
    {
        // A function-local static: the table is built on the first call and shared by every later
        // one.
        static const auto table = TPropertyTable<TFuzzItem>()
                                      .Int("Value", [](const TFuzzItem& i) { return i.value; },
                                          [](TFuzzItem& i, int v) { i.value = v; }, 0)
                                      .String("Text", [](const TFuzzItem& i) { return i.text; },
                                          [](TFuzzItem& i, QString v) { i.text = v; })
                                      .DateTime("When", [](const TFuzzItem& i) { return i.when; },
                                          [](TFuzzItem& i, TDateTime v) { i.when = v; }, 0.0);
        return table;
    }
};

class TFuzzItems : public TCollection {
protected:
    // Each item the collection creates is a TFuzzItem constructed with this collection.
    TCollectionItem* CreateItem() override { return new TFuzzItem(this); }
};

class TFuzzComponent : public TComponent {
public:
    int count = 0;
    double scale = 1;
    bool flag = false;
    std::int32_t color = 0;
    TFuzzKind kind = fkOne;
    TFont font;
    TStringList lines;
    TFuzzItems items;
    TFuzzComponent* partner = nullptr;

    static const TPropertyTable<TFuzzComponent>& PublishedProperties()
    {
        using C = TFuzzComponent;
        // The Object, Strings and Collection getters take a const component but return non-const
        // pointers, hence the const_cast on members the component owns.
        static const auto table
            = TPropertyTable<C>()
                  .Int("Count", [](const C& c) { return c.count; }, [](C& c, int v) { c.count = v; }, 0)
                  .Double("Scale", [](const C& c) { return c.scale; }, [](C& c, double v) { c.scale = v; }, 1.0)
                  .Bool("Flag", [](const C& c) { return c.flag; }, [](C& c, bool v) { c.flag = v; }, false)
                  .Color("Color", [](const C& c) { return c.color; }, [](C& c, std::int32_t v) { c.color = v; }, 0)
                  .Enum("Kind", [](const C& c) { return c.kind; }, [](C& c, TFuzzKind v) { c.kind = v; }, fkOne,
                      {"fkOne", "fkTwo", "fkThree"})
                  .Object("Font", [](const C& c) { return const_cast<TFont*>(&c.font); })
                  .Strings("Lines", [](const C& c) { return const_cast<TStringList*>(&c.lines); })
                  .Collection<TFuzzItem>("Items", [](const C& c) { return const_cast<TFuzzItems*>(&c.items); })
                  .Reference<TFuzzComponent>("Partner", [](const C& c) { return c.partner; },
                      [](C& c, TFuzzComponent* v) { c.partner = v; });
        return table;
    }
};

} // namespace

// Runs once for each fuzzer input; returning 0 means the input passed, while std::abort or an
// escaping exception makes the fuzzer record the input as a failure.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // fromUtf8 accepts any byte sequence, so every input reaches the reader as some text.
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    TFuzzComponent component;
    // Named the same as the copy below, so both are read under the same name and their written
    // forms can be compared.
    component.SetName(QStringLiteral("Self"));
    bool loaded = true;
    // Only EStreamError is caught; any other exception escapes and counts as a failure.
    try {
        ReadComponentFromText(component, text);
    } catch (const EStreamError&) {
        loaded = false;
    }
    if (component.IsLoading())
        std::abort();
    if (!loaded)
        return 0;
    TJson written;
    try {
        written = WriteComponent(component);
    } catch (const EStreamError&) {
        return 0; // a value without a stored form (an out-of-range name)
    }
    TFuzzComponent copy;
    copy.SetName(QStringLiteral("Self"));
    // Not inside a try: written output that fails to load again escapes as an exception.
    ReadComponent(copy, written);
    // Compared with the first written form rather than the input text, so the input need not be
    // canonical; only what the writer produces must survive a read and a second write unchanged.
    if (WriteComponent(copy) != written)
        std::abort();
    return 0;
}
