/*
 * TTestComponent owns a TTestOptions through unique_ptr, and the options hold a TTestInner by
 * value. Both receive the component pointer and a reference to the component's own log, so the
 * logging setters of the whole tree write into one SetterLog, each entry with the component's
 * IsLoading state at that moment. Member starting values mirror the defaults in the property
 * tables, so a fresh object writes nothing. Loaded counts its calls, records how many setters ran
 * before it, and can be told to throw, which lets tests check the order of a load and its failure
 * path.
 */
#pragma once
// A small component tree shaped like the planner's: a component with value
// properties, an owned option object that owns a nested option object, an
// owned string list, a collection of items, a reference to a sibling
// component, and a derived component that adds a property and changes an
// inherited default. Every setter records whether its component was loading.
#include "platform/core/Exceptions.h"
#include "platform/core/TCollection.h"
#include "platform/core/TComponent.h"
#include "platform/core/TStringList.h"
#include "platform/stream/TPropertyTable.h"

#include <memory>
#include <vector>

namespace streamtest {

enum TTestKind { tkNone, tkSmall, tkLarge };
enum TTestFlag { tfBold, tfItalic, tfWide };

// A set type like TFontStyles.
class TTestFlags {
public:
    // Each flag is a bit at its enum position, so tfWide is bit 2, and a set holding tfBold and
    // tfItalic has bits_ equal to 3.
    bool Contains(TTestFlag f) const { return (bits_ >> f) & 1u; }
    void Include(TTestFlag f) { bits_ |= 1u << f; }
    // Defaulted equality compares bits_, so two sets are equal exactly when they hold the same
    // flags.
    bool operator==(const TTestFlags&) const = default;

private:
    unsigned bits_ = 0;
};

class TTestComponent;

// Records each setter call and whether the owning component was loading.
struct SetterLog {
    std::vector<QString> names;
    std::vector<bool> loading;
    // The name and the loading flag are pushed together, so index i of both vectors describes the
    // same call; a null owner records false.
    void Record(const char* name, const TComponent* owner)
    {
        names.push_back(QString::fromUtf8(name));
        loading.push_back(owner && owner->IsLoading());
    }
};

class TTestInner : public TPersistent {
public:
    // Only a reference to the log is kept, so the log must outlive this object.
    TTestInner(const TComponent* owner, SetterLog& log) : owner_(owner), log_(log) {}
    int Depth() const { return depth_; }
    void SetDepth(int v) { log_.Record("Inner.Depth", owner_); depth_ = v; }
    TDateTime Stamp() const { return stamp_; }
    void SetStamp(TDateTime v) { log_.Record("Inner.Stamp", owner_); stamp_ = v; }
    static const TPropertyTable<TTestInner>& PublishedProperties();

private:
    const TComponent* owner_;
    SetterLog& log_;
    int depth_ = 3;
    TDateTime stamp_ = 0;
};

class TTestOptions : public TPersistent {
public:
    // inner_ is declared first, so it is built first; it gets the same owner and log, and its
    // setters log to the same place.
    TTestOptions(const TComponent* owner, SetterLog& log) : inner_(owner, log), owner_(owner), log_(log) {}
    int DisplayUnit() const { return unit_; }
    // A unit of zero would divide by zero later on: refused.
    void SetDisplayUnit(int v)
    {
        log_.Record("Options.DisplayUnit", owner_);
        // The call is logged before the check, so a refused zero still appears in the log.
        if (v == 0)
            throw EInvalidOperation(QStringLiteral("DisplayUnit must not be zero"));
        unit_ = v;
    }
    bool ShowCurrent() const { return show_; }
    void SetShowCurrent(bool v) { log_.Record("Options.ShowCurrent", owner_); show_ = v; }
    TTestKind Kind() const { return kind_; }
    void SetKind(TTestKind v) { log_.Record("Options.Kind", owner_); kind_ = v; }
    TTestInner* Inner() const { return const_cast<TTestInner*>(&inner_); }
    static const TPropertyTable<TTestOptions>& PublishedProperties();

private:
    TTestInner inner_;
    const TComponent* owner_;
    SetterLog& log_;
    int unit_ = 60;
    bool show_ = false;
    TTestKind kind_ = tkSmall;
};

class TTestItem : public TCollectionItem {
public:
    using TCollectionItem::TCollectionItem;
    int ItemBegin() const { return begin_; }
    void SetItemBegin(int v) { begin_ = v; }
    QString Text() const { return text_; }
    void SetText(const QString& v) { text_ = v; }
    std::int32_t Color() const { return color_; }
    void SetColor(std::int32_t v) { color_ = v; }
    TTestFlags Flags() const { return flags_; }
    void SetFlags(TTestFlags v) { flags_ = v; }
    static const TPropertyTable<TTestItem>& PublishedProperties();

private:
    int begin_ = 0;
    QString text_;
    std::int32_t color_ = 0xFFFFFF;
    TTestFlags flags_;
};

class TTestItems : public TCollection {
public:
    using TCollection::TCollection;
    // The downcast holds for items made by CreateItem, which only creates TTestItem.
    TTestItem* Item(int i) const { return static_cast<TTestItem*>(Items(i)); }
    // Incremented on each Update call, for tests to count the collection's change notifications.
    int updates = 0;

protected:
    TCollectionItem* CreateItem() override { return new TTestItem(this); }
    void Update(TCollectionItem*) override { ++updates; }
};

class TTestComponent : public TComponent {
public:
    // log is declared before options_, so it is already constructed when its reference is handed
    // to the options.
    explicit TTestComponent(TComponent* owner = nullptr)
        : TComponent(owner)
        , options_(std::make_unique<TTestOptions>(this, log))
        , items_(std::make_unique<TTestItems>(this))
    {
        // These are the same two lines as the Captions default in the table.
        captions_.SetLines({QStringLiteral("Sun"), QStringLiteral("Mon")});
    }

    int Count() const { return count_; }
    void SetCount(int v) { log.Record("Count", this); count_ = v; }
    bool Active() const { return active_; }
    void SetActive(bool v) { log.Record("Active", this); active_ = v; }
    const QString& Caption() const { return caption_; }
    void SetCaption(const QString& v) { log.Record("Caption", this); caption_ = v; }
    double Scale() const { return scale_; }
    void SetScale(double v) { log.Record("Scale", this); scale_ = v; }
    std::int32_t Color() const { return color_; }
    void SetColor(std::int32_t v) { log.Record("Color", this); color_ = v; }
    TTestOptions* Options() const { return options_.get(); }
    TStringList* Captions() const { return const_cast<TStringList*>(&captions_); }
    TTestItems* Items() const { return items_.get(); }
    TTestComponent* Partner() const { return partner_; }
    // The pointer is only stored; the partner is not owned and is not cleared here if it is
    // destroyed.
    void SetPartner(TTestComponent* v) { log.Record("Partner", this); partner_ = v; }

    static const TPropertyTable<TTestComponent>& PublishedProperties();

    SetterLog log;
    int loadedCalls = 0;
    // Setter calls already made when Loaded ran.
    size_t settersBeforeLoaded = 0;
    bool throwInLoaded = false;

protected:
    // The log size is read before the base Loaded runs, so settersBeforeLoaded counts only setter
    // calls made before Loaded. When asked to throw, the throw comes after the base Loaded has
    // already run.
    void Loaded() override
    {
        ++loadedCalls;
        settersBeforeLoaded = log.names.size();
        TComponent::Loaded();
        if (throwInLoaded)
            throw EInvalidOperation(QStringLiteral("Loaded failed"));
    }

private:
    int count_ = 0;
    bool active_ = true;
    QString caption_ = QStringLiteral("Planner");
    double scale_ = 1.0;
    std::int32_t color_ = static_cast<std::int32_t>(0x80000005u); // clWindow
    std::unique_ptr<TTestOptions> options_;
    TStringList captions_;
    std::unique_ptr<TTestItems> items_;
    TTestComponent* partner_ = nullptr;
};

// Adds a property and starts with another Count than its base.
class TTestDerived : public TTestComponent {
public:
    // SetCount(5) logs a "Count" call, so the log is cleared afterwards to leave a new derived
    // component with an empty log and Count at its table default of 5.
    explicit TTestDerived(TComponent* owner = nullptr) : TTestComponent(owner) { SetCount(5); log = {}; }
    int Extra() const { return extra_; }
    void SetExtra(int v) { extra_ = v; }
    static const TPropertyTable<TTestDerived>& PublishedProperties();

private:
    int extra_ = 0;
};

} // namespace streamtest
