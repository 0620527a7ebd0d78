// The stored form of a data-bound planner with its day source: settings
// and references survive a round trip, and a planner read from its form
// fills only when its dataset opens.
#include "tests/dezevorar/DEZevorarFixture.h"

#include "dezevorar/DEZevorarStoredForm.h"
#include "platform/core/TNonVisualComponent.h"

using namespace dztest;

namespace {

// A form: the components of the demo, owned by one component and named.
struct Form {
    // Declared first, so the owner exists before the member initializers below pass its address to
    // each component.
    TNonVisualComponent owner;
    TTable* table = new TTable(&owner);
    TDataSource* data = new TDataSource(&owner);
    TDBDaySource* source = new TDBDaySource(&owner);
    TDEZevorar* planner = new TDEZevorar(&owner);

    // These names are the ones the stored text refers to. A copy built with the same names gets
    // its references read back to its own components, as the checks on the copy below show.
    explicit Form(const QString& dir)
    {
        table->SetName("PlannerTable");
        table->SetDatabaseName(dir);
        table->SetTableName("plandb.db");
        data->SetName("DataSource1");
        data->SetDataSet(table);
        source->SetName("DBDaySource1");
        planner->SetName("DEZevorar1");
    }
};

} // namespace

TEST_F(DEZevorarTest, DefaultDataBoundPlannerAndSourceStoreLittle)
{
    TDEZevorar p;
    // Only the dates it started with, which a planner always stores.
    const TJson planner = WriteComponent(p);
    // size() of a JSON object counts its keys, so a default planner writes exactly one property.
    ASSERT_EQ(planner.size(), 1u) << planner.dump();
    EXPECT_EQ(planner.at("Mode").size(), 8u) << planner.dump();
    TDBDaySource s;
    EXPECT_EQ(WriteComponent(s).dump(), R"({"Mode":"dmMultiDay"})") << "the mode has no default and is always written";
}

TEST_F(DEZevorarTest, PlannerAndSourceRoundTripWithTheirReferences)
{
    file.AddRow("K1", At(1, 9), At(1, 10), "kept");
    Form original(file.Dir());
    SetUpDemoSource(*original.source, original.data);
    original.source->SetMode(dmMultiResource);
    original.source->SetResourceField("IMAGE");
    // Half a day past Day0. After the round trip, the copy's Day is expected to be Day0 itself.
    original.source->SetDay(Day0 + 0.5);
    original.source->SetDayIncrement(7);
    original.source->SetActive(false);
    original.planner->SetPositions(4);
    original.planner->Caption()->SetTitle(" TDEZevorar  (Press INS to insert item - DEL to delete)");
    original.planner->SetItemSource(original.source);
    const QString sourceText = WriteComponentToText(*original.source);
    const QString plannerText = WriteComponentToText(*original.planner);
    // A reference is written as the name of the component it points at.
    EXPECT_TRUE(plannerText.contains("\"ItemSource\": \"DBDaySource1\"")) << plannerText.toStdString();
    EXPECT_TRUE(sourceText.contains("\"DataSource\": \"DataSource1\"")) << sourceText.toStdString();

    Form copy(file.Dir());
    // The source is read before the planner, so the planner's ItemSource name finds a source
    // already filled from its text.
    ReadComponentFromText(*copy.source, sourceText);
    ReadComponentFromText(*copy.planner, plannerText);
    EXPECT_EQ(copy.planner->ItemSource(), copy.source);
    // Reading the planner's ItemSource is expected to link both ways, so the source points back at
    // the copy's planner.
    EXPECT_EQ(copy.source->Planner(), copy.planner);
    EXPECT_EQ(copy.source->DataSource(), copy.data);
    // The copy never runs SetUpDemoSource, so this key field and the mode below reach it only
    // through construction or the text just read.
    EXPECT_EQ(copy.source->KeyField(), "PLANNERKEY");
    EXPECT_EQ(copy.source->Mode(), dmMultiResource);
    EXPECT_DOUBLE_EQ(copy.source->Day(), Day0);
    EXPECT_EQ(copy.source->DayIncrement(), 7);
    EXPECT_FALSE(copy.source->Active());
    // Writing the copy again must give the same text, so reading neither loses nor adds anything.
    EXPECT_EQ(WriteComponentToText(*copy.source).toStdString(), sourceText.toStdString());
    EXPECT_EQ(WriteComponentToText(*copy.planner).toStdString(), plannerText.toStdString());
}

TEST_F(DEZevorarTest, PlannerReadFromItsFormFillsWhenTheDatasetOpens)
{
    file.AddRow("K1", At(1, 9), At(1, 10), "kept");
    Form original(file.Dir());
    SetUpDemoSource(*original.source, original.data);
    original.source->SetDay(Day0);
    original.planner->SetItemSource(original.source);
    const QString sourceText = WriteComponentToText(*original.source);
    const QString plannerText = WriteComponentToText(*original.planner);

    Form copy(file.Dir());
    ReadComponentFromText(*copy.source, sourceText);
    ReadComponentFromText(*copy.planner, plannerText);
    // The events are attached after reading, because the stored text carries none.
    SetUpDemoSource(*copy.source, copy.data); // the events are code, not stored
    // The Form's table has not been opened yet, so the source has nothing to load.
    EXPECT_EQ(copy.planner->Items()->Count(), 0);
    // Opening the dataset is what fills the planner; no load call is made here.
    copy.table->Open();
    ASSERT_EQ(copy.planner->Items()->Count(), 1);
    EXPECT_EQ(copy.planner->Items()->Items(0)->CaptionText(), "kept");
    // The row starts one day after the source's Day0, so in the default multi-day mode it lands at
    // position 1.
    EXPECT_EQ(copy.planner->Items()->Items(0)->ItemPos(), 1);
}
