/*
 * Tests reading and writing components as JSON, driven by their property tables: only values that
 * differ from the defaults are written, and keys come out in table order. Reading matches keys
 * without regard to case but assigns in table order, runs setters while the component is loading,
 * and then calls Loaded once on it and on the components it owns. Bad input raises EStreamError
 * with a message that starts with the property's path, and leaves the component unchanged. Form
 * supplies an owner with two named siblings, so a Partner reference can be written as a name and
 * resolved again on reading.
 */
#include "StreamTestComponents.h"

#include "platform/stream/ComponentStreaming.h"
#include "platform/text/TDateTime.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <limits>

using namespace streamtest;

namespace {

TJson Json(const char* text)
{
    return TJson::parse(text);
}

// A form-like owner with two planner-like components side by side.
struct Form {
    // Both test components are constructed with this owner, so a name written for Partner is
    // looked up among its components.
    TComponent owner;
    TTestComponent* first = new TTestComponent(&owner);
    TTestComponent* second = new TTestComponent(&owner);
    Form()
    {
        first->SetName(QStringLiteral("First"));
        second->SetName(QStringLiteral("Second"));
        // Clears the logs so tests see only the setter calls made after construction.
        first->log = {};
        second->log = {};
    }
};

// Moves every property away from its default, so that every property is written. The three items
// cover a set item, an all-default item and a colour-only item, and the partner is the named
// sibling.
void ChangeEverything(TTestComponent& c, TTestComponent* partner)
{
    c.SetCount(7);
    c.SetActive(false);
    c.SetCaption(QStringLiteral("Übersicht \"1\""));
    c.SetScale(0.1);
    c.SetColor(0x123456);
    c.Options()->SetDisplayUnit(15);
    c.Options()->SetKind(tkLarge);
    c.Options()->Inner()->SetDepth(9);
    // The 45 in EncodeTime is milliseconds and shows up as ".045" in the stored stamp.
    c.Options()->Inner()->SetStamp(EncodeDate(2026, 3, 5) + EncodeTime(14, 7, 9, 45));
    c.Captions()->SetLines({QStringLiteral("Zo"), QString(), QStringLiteral("Di")});
    auto* a = static_cast<TTestItem*>(c.Items()->Add());
    a->SetItemBegin(4);
    a->SetText(QStringLiteral("first\r\nline"));
    TTestFlags flags;
    flags.Include(tfBold);
    flags.Include(tfWide);
    a->SetFlags(flags);
    // An all-default item is still written as {} so later items keep their index.
    c.Items()->Add(); // all defaults
    static_cast<TTestItem*>(c.Items()->Add())->SetColor(0x0000FF);
    c.SetPartner(partner);
}

TEST(ComponentStreaming, ComponentWithDefaultsWritesAnEmptyDocument)
{
    TTestComponent c;
    EXPECT_EQ(WriteComponent(c), TJson::object());
    EXPECT_EQ(WriteComponentToText(c), QStringLiteral("{}\n"));
}

TEST(ComponentStreaming, OnlyValuesDifferentFromDefaultsAreWritten)
{
    TTestComponent c;
    c.SetCount(2);
    c.Options()->Inner()->SetDepth(4);
    static_cast<TTestItem*>(c.Items()->Add())->SetText(QStringLiteral("a"));
    c.Items()->Add();
    // The second item appears as {} only to hold its place; Inner.Depth's default is 3 and Count's
    // is 0, as the next block shows.
    EXPECT_EQ(WriteComponent(c), Json(R"({"Count":2,"Options":{"Inner":{"Depth":4}},"Items":[{"Text":"a"},{}]})"));

    // Back to the defaults: the option objects drop out again.
    c.SetCount(0);
    c.Options()->Inner()->SetDepth(3);
    c.Items()->Clear();
    EXPECT_EQ(WriteComponent(c), TJson::object());
}

TEST(ComponentStreaming, EverythingRoundTripsThroughTextExactly)
{
    Form source;
    ChangeEverything(*source.first, source.second);
    const QString text = WriteComponentToText(*source.first);

    Form target;
    ReadComponentFromText(*target.first, text);
    TTestComponent& c = *target.first;
    EXPECT_EQ(c.Count(), 7);
    EXPECT_FALSE(c.Active());
    EXPECT_EQ(c.Caption(), QStringLiteral("Übersicht \"1\""));
    EXPECT_EQ(c.Scale(), 0.1);
    EXPECT_EQ(c.Color(), 0x123456);
    EXPECT_EQ(c.Options()->DisplayUnit(), 15);
    EXPECT_EQ(c.Options()->Kind(), tkLarge);
    EXPECT_EQ(c.Options()->Inner()->Depth(), 9);
    EXPECT_EQ(c.Options()->Inner()->Stamp(), EncodeDate(2026, 3, 5) + EncodeTime(14, 7, 9, 45));
    EXPECT_EQ(c.Captions()->Lines(), (QStringList{QStringLiteral("Zo"), QString(), QStringLiteral("Di")}));
    ASSERT_EQ(c.Items()->Count(), 3);
    EXPECT_EQ(c.Items()->Item(0)->ItemBegin(), 4);
    EXPECT_EQ(c.Items()->Item(0)->Text(), QStringLiteral("first\r\nline"));
    EXPECT_TRUE(c.Items()->Item(0)->Flags().Contains(tfWide));
    EXPECT_FALSE(c.Items()->Item(0)->Flags().Contains(tfItalic));
    // The all-default item reads back with the default colour 0xFFFFFF.
    EXPECT_EQ(c.Items()->Item(1)->Color(), 0xFFFFFF);
    EXPECT_EQ(c.Items()->Item(2)->Color(), 0x0000FF);
    EXPECT_EQ(c.Partner(), target.second);
    // Writing the loaded component gives the same document.
    EXPECT_EQ(WriteComponentToText(c), text);
}

TEST(ComponentStreaming, StoredFormIsReadable)
{
    Form form;
    ChangeEverything(*form.first, form.second);
    const TJson doc = WriteComponent(*form.first);
    EXPECT_EQ(doc["Color"], 0x123456);
    EXPECT_EQ(doc["Options"]["Kind"], "tkLarge");
    // The stamp is stored as ISO date-time text with milliseconds.
    EXPECT_EQ(doc["Options"]["Inner"]["Stamp"], "2026-03-05T14:07:09.045");
    EXPECT_EQ(doc["Items"][0]["Flags"], Json(R"(["tfBold","tfWide"])"));
    // 0x0000FF is written as the colour name clRed, while 0x123456, which has no name, stays an
    // integer.
    EXPECT_EQ(doc["Items"][2]["Color"], "clRed");
    EXPECT_EQ(doc["Partner"], "Second");
    // Properties appear in table order.
    std::vector<std::string> keys;
    // The check depends on TJson iterating keys in insertion order, since table order is not
    // alphabetical.
    for (auto it = doc.begin(); it != doc.end(); ++it)
        keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"Count", "Active", "Caption", "Scale", "Color", "Options", "Captions",
                        "Items", "Partner"}));
}

TEST(ComponentStreaming, SettersRunWhileLoadingAndLoadedRunsOnceAfterThem)
{
    TTestComponent c;
    auto* child = new TTestComponent(&c); // owned: loads along
    // Keys in another order and letter case than the table: assignment
    // still follows the table.
    ReadComponent(c, Json(R"({"options":{"Inner":{"Depth":1},"DisplayUnit":30},"Caption":"x","Count":2})"));
    // In the JSON, Inner comes before DisplayUnit, yet the log has DisplayUnit first, which shows
    // assignment follows the table and not the document.
    EXPECT_EQ(c.log.names, (std::vector<QString>{QStringLiteral("Count"), QStringLiteral("Caption"),
                               QStringLiteral("Options.DisplayUnit"), QStringLiteral("Inner.Depth")}));
    for (bool loading : c.log.loading)
        EXPECT_TRUE(loading);
    EXPECT_EQ(c.loadedCalls, 1);
    // Every setter ran before Loaded, which ran exactly once.
    EXPECT_EQ(c.settersBeforeLoaded, c.log.names.size());
    EXPECT_FALSE(c.IsLoading());
    EXPECT_EQ(child->loadedCalls, 1);
    EXPECT_FALSE(child->IsLoading());
    // Outside loading the setters see a component that is not loading.
    c.SetCount(3);
    EXPECT_FALSE(c.log.loading.back());
}

TEST(ComponentStreaming, ReadingACollectionReplacesItsItemsWithOneUpdate)
{
    TTestComponent c;
    for (int i = 0; i < 3; ++i)
        c.Items()->Add();
    const int updatesBefore = c.Items()->updates;
    ReadComponent(c, Json(R"({"Items":[{"ItemBegin":1},{"ItemBegin":2}]})"));
    ASSERT_EQ(c.Items()->Count(), 2);
    EXPECT_EQ(c.Items()->Item(0)->ItemBegin(), 1);
    EXPECT_EQ(c.Items()->Item(1)->ItemBegin(), 2);
    // Replacing the items counts as one update, and UpdateCount at 0 means no update was left
    // open.
    EXPECT_EQ(c.Items()->updates - updatesBefore, 1);
    EXPECT_EQ(c.Items()->UpdateCount(), 0);

    ReadComponent(c, Json(R"({"Items":[]})"));
    EXPECT_EQ(c.Items()->Count(), 0);
}

TEST(ComponentStreaming, DerivedTableInheritsAndChangesADefault)
{
    TTestDerived d;
    // The derived class changes Count's default to 5, so the 0 written below is a value that
    // differs from it.
    EXPECT_EQ(d.Count(), 5);
    EXPECT_EQ(WriteComponent(d), TJson::object());
    d.SetCount(0);
    d.SetExtra(8);
    d.Options()->SetDisplayUnit(10);
    const TJson doc = WriteComponent(d);
    EXPECT_EQ(doc, Json(R"({"Count":0,"Options":{"DisplayUnit":10},"Extra":8})"));

    TTestDerived e;
    ReadComponent(e, doc);
    EXPECT_EQ(e.Count(), 0);
    EXPECT_EQ(e.Extra(), 8);
    EXPECT_EQ(e.Options()->DisplayUnit(), 10);
    EXPECT_EQ(e.loadedCalls, 1);
    // Read as its base class, the derived property is unknown.
    TTestDerived f;
    EXPECT_THROW(ReadComponent(static_cast<TTestComponent&>(f), doc), EStreamError);
}

struct BadInput {
    const char* text;
    const char* message; // the error message starts with this
};

TEST(ComponentStreaming, BadInputGivesAClearErrorAndChangesNothing)
{
    // Each expected message is a prefix, led by the path of the property being read. "count"
    // counts as a second "Count" because keys are matched without regard to case. 3000000000
    // exceeds the 32-bit int maximum of 2147483647. Kind accepts only value names, not integers,
    // and "Plain" is a TComponent and not the test component type.
    const BadInput cases[] = {
        {R"({"Count":)", "Count: Invalid JSON: parse error"},
        {R"({"Count":1} x)", "Invalid JSON: parse error"},
        {R"({"Options":{"Inner":{"Depth": ])", "Options.Inner.Depth: Invalid JSON: parse error"},
        {R"({"Captions":["Sun", "Mon",)", "Captions[2]: Invalid JSON: parse error"},
        {R"({"Options":{"Inner":{}}, "Count" 3})", "Count: Invalid JSON: parse error"},
        {"", "Invalid JSON"},
        {"[]", "expected an object, found an array"},
        {R"({"Count":"7"})", "Count: expected an integer, found a string"},
        {R"({"Count":1.5})", "Count: expected an integer, found a number"},
        {R"({"Count":3000000000})", "Count: 3000000000 is out of range"},
        {R"({"Active":1})", "Active: expected true or false, found an integer"},
        {R"({"Caption":null})", "Caption: expected a string, found null"},
        {R"({"Scale":"1"})", "Scale: expected a number, found a string"},
        {R"({"Color":"clPink"})", "Color: unknown colour name \"clPink\""},
        {R"({"Color":true})", "Color: expected a colour name or an integer"},
        {R"({"Bogus":1})", "Bogus: unknown property"},
        {R"({"Count":1,"count":2})", "count: property given twice"},
        {R"({"Options":[]})", "Options: expected an object, found an array"},
        {R"({"Options":{"DisplayUnit":"60"}})", "Options.DisplayUnit: expected an integer, found a string"},
        {R"({"Options":{"Nope":true}})", "Options.Nope: unknown property"},
        {R"({"Options":{"Kind":"tkHuge"}})", "Options.Kind: unknown value \"tkHuge\" (expected one of tkNone, tkSmall, tkLarge)"},
        {R"({"Options":{"Kind":2}})", "Options.Kind: expected a value name, found an integer"},
        {R"({"Options":{"Inner":{"Depth":true}}})", "Options.Inner.Depth: expected an integer, found a Boolean"},
        {R"({"Options":{"Inner":{"Stamp":"2026-02-30"}}})", "Options.Inner.Stamp: \"2026-02-30\" is not a date-time"},
        {R"({"Captions":"Sun"})", "Captions: expected an array of strings, found a string"},
        {R"({"Captions":["Sun",1]})", "Captions[1]: expected a string, found an integer"},
        {R"({"Items":{}})", "Items: expected an array of items, found an object"},
        {R"({"Items":[{},3]})", "Items[1]: expected an object, found an integer"},
        {R"({"Items":[{"Text":5}]})", "Items[0].Text: expected a string, found an integer"},
        {R"({"Items":[{"Flags":["tfBold","tfHeavy"]}]})", "Items[0].Flags[1]: unknown value \"tfHeavy\""},
        {R"({"Items":[{"Flags":"tfBold"}]})", "Items[0].Flags: expected an array of value names"},
        {R"({"Partner":"Ghost"})", "Partner: no component named \"Ghost\""},
        {R"({"Partner":"Plain"})", "Partner: component \"Plain\" is not of the expected kind"},
        {R"({"Partner":4})", "Partner: expected a string, found an integer"},
    };
    for (const BadInput& bad : cases) {
        SCOPED_TRACE(bad.text);
        Form form;
        auto* plain = new TComponent(&form.owner);
        plain->SetName(QStringLiteral("Plain"));
        TTestComponent& c = *form.first;
        ChangeEverything(c, form.second);
        // The snapshot and the empty log show that the whole document is checked before any setter
        // runs, so a rejected document assigns nothing and never reaches Loaded.
        const TJson before = WriteComponent(c);
        c.log = {};
        try {
            ReadComponentFromText(c, QString::fromUtf8(bad.text));
            ADD_FAILURE() << "no error";
        } catch (const EStreamError& e) {
            EXPECT_TRUE(e.Message().startsWith(QString::fromUtf8(bad.message))) << e.what();
        }
        // Nothing was assigned and the component is not left loading.
        EXPECT_TRUE(c.log.names.empty());
        EXPECT_EQ(WriteComponent(c), before);
        EXPECT_FALSE(c.IsLoading());
        EXPECT_EQ(c.loadedCalls, 0);
        // It still reads a good document.
        ReadComponent(c, Json(R"({"Count":11})"));
        EXPECT_EQ(c.Count(), 11);
        EXPECT_EQ(c.loadedCalls, 1);
    }
}

TEST(ComponentStreaming, SetterFailingPartWayStillEndsLoading)
{
    TTestComponent c;
    auto* child = new TTestComponent(&c);
    try {
        // Unlike the validation errors above, this value is well formed and is refused by the
        // setter itself, so the earlier Count assignment stays.
        ReadComponent(c, Json(R"({"Count":7,"Options":{"DisplayUnit":0},"Captions":["a"]})"));
        FAIL() << "no error";
    } catch (const EStreamError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Options.DisplayUnit: DisplayUnit must not be zero"));
    }
    EXPECT_EQ(c.Count(), 7); // assigned before the failure, in table order
    // DisplayUnit keeps 60 because the refused value was never stored.
    EXPECT_EQ(c.Options()->DisplayUnit(), 60);
    EXPECT_FALSE(c.IsLoading());
    EXPECT_FALSE(child->IsLoading());
    // Loaded still runs after a setter fails, so loading ends on the component and on its child.
    EXPECT_EQ(c.loadedCalls, 1);
    ReadComponent(c, Json(R"({"Count":8})"));
    EXPECT_EQ(c.Count(), 8);
    EXPECT_EQ(c.loadedCalls, 2);
}

TEST(ComponentStreaming, SetterErrorIsReportedEvenWhenLoadedFailsToo)
{
    TTestComponent c;
    // Makes Loaded throw EInvalidOperation, so both errors happen in the first read.
    c.throwInLoaded = true;
    try {
        ReadComponent(c, Json(R"({"Options":{"DisplayUnit":0}})"));
        FAIL() << "no error";
    } catch (const EStreamError& e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Options.DisplayUnit"))) << e.what();
    }
    EXPECT_FALSE(c.IsLoading());
    // Without a failing setter, Loaded's own error comes through.
    EXPECT_THROW(ReadComponent(c, Json(R"({"Count":1})")), EInvalidOperation);
    EXPECT_FALSE(c.IsLoading());
}

TEST(ComponentStreaming, ReferenceToAnUnnamedComponentCannotBeWritten)
{
    Form form;
    TTestComponent unnamed(&form.owner);
    form.first->SetPartner(&unnamed);
    try {
        WriteComponent(*form.first);
        FAIL() << "no error";
    } catch (const EStreamError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Partner: the referenced component has no name"));
    }
    // A null reference clears; the component itself and what it owns can be named.
    ReadComponent(*form.first, Json(R"({"Partner":null})"));
    EXPECT_EQ(form.first->Partner(), nullptr);
    // Names match without regard to case, so "first" resolves to the component named First itself.
    ReadComponent(*form.first, Json(R"({"Partner":"first"})"));
    EXPECT_EQ(form.first->Partner(), form.first);
}

TEST(ComponentStreaming, ValuesWithoutAStoredFormNameTheirPathWhenWritten)
{
    TTestComponent c;
    // 3 has no name but is a value of the enumeration (its range is 0..3);
    // anything past the range would be undefined before the writer saw it.
    c.Options()->SetKind(static_cast<TTestKind>(3));
    try {
        WriteComponent(c);
        FAIL() << "no error";
    } catch (const EStreamError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Options.Kind: value 3 has no name"));
    }
    c.Options()->SetKind(tkNone);
    c.Items()->Add();
    static_cast<TTestItem*>(c.Items()->Add())->SetColor(0x123456);
    // Infinity has no JSON number form, so writing fails at Scale.
    c.SetScale(std::numeric_limits<double>::infinity());
    try {
        WriteComponent(c);
        FAIL() << "no error";
    } catch (const EStreamError& e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Scale: "))) << e.what();
    }
}

TEST(ComponentStreaming, FilesRoundTripAndFileErrorsNameTheFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("planner.json"));
    Form source;
    ChangeEverything(*source.first, source.second);
    WriteComponentToFile(*source.first, file);
    Form target;
    ReadComponentFromFile(*target.first, file);
    EXPECT_EQ(WriteComponent(*target.first), WriteComponent(*source.first));

    const QString missing = dir.filePath(QStringLiteral("missing.json"));
    try {
        ReadComponentFromFile(*target.first, missing);
        FAIL() << "no error";
    } catch (const EStreamError& e) {
        // The error for a missing file includes the full path.
        EXPECT_TRUE(e.Message().contains(missing)) << e.what();
    }
    const QString unwritable = dir.filePath(QStringLiteral("no/such/dir/x.json"));
    EXPECT_THROW(WriteComponentToFile(*source.first, unwritable), EStreamError);
    // A failed write leaves no file behind.
    EXPECT_FALSE(QFile::exists(unwritable));
}

TEST(ComponentStreaming, PlainOptionObjectsReadAndWriteWithoutLoadingState)
{
    TTestComponent owner;
    TTestOptions& options = *owner.Options();
    // ReadProperties fills a plain options object; "TKNONE" matches tkNone without regard to case.
    ReadProperties(options, Json(R"({"DisplayUnit":20,"Kind":"TKNONE"})"));
    EXPECT_EQ(options.DisplayUnit(), 20);
    EXPECT_EQ(options.Kind(), tkNone);
    // The setters ran with the owner not in the loading state.
    EXPECT_FALSE(owner.log.loading.back());
    EXPECT_EQ(WriteProperties(options), Json(R"({"DisplayUnit":20,"Kind":"tkNone"})"));
    EXPECT_THROW(ReadProperties(options, Json(R"({"DisplayUnit":"x"})")), EStreamError);
    // The rejected read left the earlier value in place.
    EXPECT_EQ(options.DisplayUnit(), 20);
}

} // namespace
