/*
 * Declares which properties of the planner and item-source classes are stored and read back, with
 * their defaults. Each Properties() builds its table once, as a function-local static. Inherit
 * pulls in the base class's table first, so TDBDaySource carries the TDBItemSource and TItemSource
 * entries and TDEZevorar those of TPlanner. A value equal to its default is not written.
 */
#include "dezevorar/DEZevorarStoredForm.h"

#include "platform/data/TDataSource.h"

namespace {

// A data-bound planner's caption starts with its own class name, so that
// name is the title's default here.
const TPropertyTable<TPlannerCaption>& CaptionProperties()
{
    using C = TPlannerCaption;
    static const auto table = TPropertyTable<C>()
        .Inherit(TPublished<C>::Properties())
        .String("Title", &C::Title, &C::SetTitle, QStringLiteral("TDEZevorar"));
    return table;
}

} // namespace

const TPropertyTable<TDEZevorar>& TPublished<TDEZevorar>::Properties()
{
    using P = TDEZevorar;
    static const auto table = TPropertyTable<P>()
        .Inherit(TPublished<TPlanner>::Properties())
        .Object("Caption", [](const P& p) { return p.Caption(); }, CaptionProperties())
        .Reference<TItemSource>("ItemSource", &P::ItemSource, &P::SetItemSource);
    return table;
}

const TPropertyTable<TItemSource>& TPublished<TItemSource>::Properties()
{
    using S = TItemSource;
    static const auto table = TPropertyTable<S>()
        .Bool("Active", &S::Active, &S::SetActive, true);
    return table;
}

const TPropertyTable<TDBItemSource>& TPublished<TDBItemSource>::Properties()
{
    using S = TDBItemSource;
    static const auto table = TPropertyTable<S>()
        .Inherit(TPublished<TItemSource>::Properties())
        .Reference<TDataSource>("DataSource", &S::DataSource, &S::SetDataSource)
        .String("StartTimeField", &S::StartTimeField, &S::SetStartTimeField)
        .String("EndTimeField", &S::EndTimeField, &S::SetEndTimeField)
        .String("KeyField", &S::KeyField, &S::SetKeyField)
        .String("ResourceField", &S::ResourceField, &S::SetResourceField)
        .String("SubjectField", &S::SubjectField, &S::SetSubjectField)
        .String("NotesField", &S::NotesField, &S::SetNotesField);
    return table;
}

const TPropertyTable<TDBDaySource>& TPublished<TDBDaySource>::Properties()
{
    using S = TDBDaySource;
    // modes is rebuilt on every call but captured only when the static is first built; enum values
    // are cast to int and matched against this list, so its order must follow the enum's.
    const QStringList modes{QStringLiteral("dmMultiDay"), QStringLiteral("dmMultiResource")};
    // Day defaults to 0.0 and DayIncrement to 1, so a source left at those values writes neither.
    static const auto table = TPropertyTable<S>()
        .Inherit(TPublished<TDBItemSource>::Properties())
        .DateTime("Day", &S::Day, &S::SetDay, 0.0)
        // No default: the mode is always written.
        .Value<TDBDayMode>(
            "Mode", &S::Mode, &S::SetMode, std::nullopt,
            [modes](const TDBDayMode& v, const QString& path) { return WriteEnumValue(static_cast<int>(v), path, modes); },
            [modes](const TJson& j, const QString& path) { return static_cast<TDBDayMode>(ReadEnumValue(j, path, modes)); })
        .Int("DayIncrement", &S::DayIncrement, &S::SetDayIncrement, 1);
    return table;
}
