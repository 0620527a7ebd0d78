// Controls, data source and table freed in any order: a control whose data
// source or table went is empty and inert, and a control freed first
// leaves nothing behind that the dataset could call.
#include "tests/data/DataTestSupport.h"

#include "platform/data/TDataSource.h"
#include "platform/dbcontrols/TDBEdit.h"
#include "platform/dbcontrols/TDBGrid.h"
#include "platform/dbcontrols/TDBMemo.h"
#include "platform/dbcontrols/TDBNavigator.h"

#include <QToolButton>
#include <gtest/gtest.h>

namespace {

struct Controls {
    std::unique_ptr<TDBGrid> grid = std::make_unique<TDBGrid>();
    std::unique_ptr<TDBNavigator> nav = std::make_unique<TDBNavigator>();
    std::unique_ptr<TDBEdit> edit = std::make_unique<TDBEdit>();
    std::unique_ptr<TDBMemo> memo = std::make_unique<TDBMemo>();

    explicit Controls(TDataSource* source)
    {
        grid->SetDataSource(source);
        nav->SetDataSource(source);
        edit->SetDataSource(source);
        edit->SetDataField("SUBJECT");
        memo->SetDataSource(source);
        memo->SetDataField("NOTES");
    }
};

} // namespace

TEST(DbControlsLifetime, ADataSourceOrTableFreedFirstLeavesTheControlsEmpty)
{
    for (bool tableFirst : {false, true}) {
        SCOPED_TRACE(tableFirst ? "table first" : "data source first");
        datatest::TempTable file;
        file.AddRow("a", 46001.5, "one");
        auto table = file.Open();
        auto source = std::make_unique<TDataSource>();
        source->SetDataSet(table.get());
        Controls c(source.get());
        ASSERT_EQ(c.grid->Model()->rowCount(), 1);
        ASSERT_EQ(c.edit->text(), "one");
        if (tableFirst)
            table.reset();
        else
            source.reset();
        EXPECT_EQ(c.grid->Model()->rowCount(), 0);
        EXPECT_EQ(c.edit->text(), "");
        EXPECT_TRUE(c.edit->isReadOnly());
        EXPECT_FALSE(c.nav->Button(nbNext)->isEnabled());
        c.nav->BtnClick(nbNext); // nothing to act on, nothing raised
    }
}

TEST(DbControlsLifetime, ControlsFreedFirstAreForgottenByTheirDataSource)
{
    datatest::TempTable file;
    file.AddRow("a", 46001.5, "one");
    file.AddRow("b", 46002.5, "two");
    auto table = file.Open();
    TDataSource source;
    source.SetDataSet(table.get());
    {
        Controls c(&source);
        c.edit->setText("pending");
    }
    // Every notification kind reaches the data source with no control left.
    table->Next();
    table->Edit();
    table->FieldByName("SUBJECT")->SetAsString("x");
    table->Post();
    table->Append();
    table->Cancel();
    table->Delete();
    table->Close();
    EXPECT_FALSE(table->Active());
}
