/*
 * Defines the published property tables of the stream test components, each built once as a
 * function-local static and returned by reference. Each value entry binds a JSON key to a getter
 * and a setter, plus a default that matches the member's starting value in the header, so a fresh
 * object has nothing to write. Object, collection and reference entries bind getters to owned or
 * linked objects. TTestDerived inherits every base entry and then declares Count again with its
 * own default.
 */
#include "StreamTestComponents.h"

namespace streamtest {

const TPropertyTable<TTestInner>& TTestInner::PublishedProperties()
{
    static const auto table = TPropertyTable<TTestInner>()
                                  .Int("Depth", &TTestInner::Depth, &TTestInner::SetDepth, 3)
                                  .DateTime("Stamp", &TTestInner::Stamp, &TTestInner::SetStamp, 0.0);
    return table;
}

const TPropertyTable<TTestOptions>& TTestOptions::PublishedProperties()
{
    static const auto table = TPropertyTable<TTestOptions>()
                                  .Int("DisplayUnit", &TTestOptions::DisplayUnit, &TTestOptions::SetDisplayUnit, 60)
                                  .Bool("ShowCurrent", &TTestOptions::ShowCurrent, &TTestOptions::SetShowCurrent, false)
                                  .Enum("Kind", &TTestOptions::Kind, &TTestOptions::SetKind, tkSmall,
                                      {"tkNone", "tkSmall", "tkLarge"})
                                  .Object("Inner", &TTestOptions::Inner);
    return table;
}

const TPropertyTable<TTestItem>& TTestItem::PublishedProperties()
{
    static const auto table = TPropertyTable<TTestItem>()
                                  .Int("ItemBegin", &TTestItem::ItemBegin, &TTestItem::SetItemBegin, 0)
                                  .String("Text", &TTestItem::Text, &TTestItem::SetText)
                                  .Color("Color", &TTestItem::Color, &TTestItem::SetColor, 0xFFFFFF)
                                  .SetOf<TTestFlag>("Flags", &TTestItem::Flags, &TTestItem::SetFlags, TTestFlags{},
                                      {"tfBold", "tfItalic", "tfWide"});
    return table;
}

const TPropertyTable<TTestComponent>& TTestComponent::PublishedProperties()
{
    static const auto table
        = TPropertyTable<TTestComponent>()
              .Int("Count", &TTestComponent::Count, &TTestComponent::SetCount, 0)
              .Bool("Active", &TTestComponent::Active, &TTestComponent::SetActive, true)
              .String("Caption", &TTestComponent::Caption, &TTestComponent::SetCaption, QStringLiteral("Planner"))
              .Double("Scale", &TTestComponent::Scale, &TTestComponent::SetScale, 1.0)
              .Color("Color", &TTestComponent::Color, &TTestComponent::SetColor, static_cast<std::int32_t>(0x80000005u))
              .Object("Options", &TTestComponent::Options)
              .Strings("Captions", &TTestComponent::Captions, {QStringLiteral("Sun"), QStringLiteral("Mon")})
              .Collection<TTestItem>("Items", &TTestComponent::Items)
              .Reference<TTestComponent>("Partner", &TTestComponent::Partner, &TTestComponent::SetPartner);
    return table;
}

const TPropertyTable<TTestDerived>& TTestDerived::PublishedProperties()
{
    static const auto table = TPropertyTable<TTestDerived>()
                                  .Inherit(TTestComponent::PublishedProperties())
                                  .Int("Count", &TTestDerived::Count, &TTestDerived::SetCount, 5)
                                  .Int("Extra", &TTestDerived::Extra, &TTestDerived::SetExtra, 0);
    return table;
}

} // namespace streamtest
