// The link of a single-field editor: showing the current value, writing
// the typed text at Post, and a field name the dataset lacks.
#include "tests/data/DataTestSupport.h"

#include "platform/data/TDataSource.h"
#include "platform/data/TFieldDataLink.h"

#include <gtest/gtest.h>

using namespace datatest;

namespace {

// A minimal editor: a text that follows the field and can be typed into.
struct Editor {
    // The callbacks below capture this, so an Editor must stay where it was built: a copy would
    // keep calling back into the original object.
    TFieldDataLink link;
    QString text;
    // Counts OnDataChange calls, so a test can show that a change to another field does not
    // refresh the editor.
    int shown = 0;

    Editor()
    {
        // Reloads the text from the bound field, or empties it while Field() is null, as it is
        // before Open, after Close or for an unknown field name.
        link.OnDataChange = [this] {
            ++shown;
            text = link.Field() ? link.Field()->AsString() : QString();
        };
        // Uses Field() without a null check; the tests call Post only while SUBJECT is bound.
        link.OnUpdateData = [this] { link.Field()->SetAsString(text); };
    }
    // Edit comes first so that any refresh it causes cannot overwrite the typed text, and
    // SetModified comes last to mark that the text must be written back at Post.
    void Type(const QString& value)
    {
        link.Edit();
        text = value;
        link.SetModified();
    }
};

class FieldDataLinkTest : public ::testing::Test {
protected:
    // Two rows give a first and a second SUBJECT value to step between; the link gets its field
    // name before its data source, and the table is still closed.
    void SetUp() override
    {
        table.AddRow(QStringLiteral("A"), 46000.5, QStringLiteral("first"));
        table.AddRow(QStringLiteral("B"), 46001.5, QStringLiteral("second"));
        t = table.Table();
        source.SetDataSet(t.get());
        editor.link.SetFieldName(QStringLiteral("SUBJECT"));
        editor.link.SetDataSource(&source);
    }
    TempTable table;
    std::unique_ptr<TTable> t;
    TDataSource source;
    Editor editor;
};

} // namespace

TEST_F(FieldDataLinkTest, ShowsTheCurrentRecordsValue)
{
    // A name and a source alone bind nothing: the field is only found once the dataset opens.
    EXPECT_EQ(editor.link.Field(), nullptr);
    t->Open();
    EXPECT_EQ(editor.text, "first");
    t->Next();
    EXPECT_EQ(editor.text, "second");
    t->Edit();
    t->FieldByName("SUBJECT")->SetAsString(QStringLiteral("code"));
    // A direct write to SUBJECT through the table reaches the editor at once, without a Post.
    EXPECT_EQ(editor.text, "code");
    const int before = editor.shown;
    t->FieldByName("COLOR")->SetAsInteger(1); // another field: not shown again
    EXPECT_EQ(editor.shown, before);
    t->Close();
    EXPECT_EQ(editor.link.Field(), nullptr);
    EXPECT_EQ(editor.text, "");
}

TEST_F(FieldDataLinkTest, TypedTextIsWrittenAtPost)
{
    t->Open();
    editor.Type(QStringLiteral("typed"));
    // Typing through the link put the table into edit state.
    EXPECT_EQ(t->State(), dsEdit);
    // The field keeps its old value until Post pulls the text in through OnUpdateData.
    EXPECT_EQ(t->FieldByName("SUBJECT")->AsString(), "first"); // not yet
    t->Post();
    // A separate SQL query on the file proves that the Post reached the database.
    EXPECT_EQ(QuerySql(table.Path(), "SELECT SUBJECT FROM plandb WHERE PLANNERKEY='A'"), "typed");
    EXPECT_FALSE(editor.link.Modified());

    editor.Type(QStringLiteral("dropped"));
    // Reset throws the typed text away and reloads the field's value, so the following Post writes
    // nothing new.
    editor.link.Reset();
    EXPECT_EQ(editor.text, "typed");
    t->Post();
    EXPECT_EQ(QuerySql(table.Path(), "SELECT SUBJECT FROM plandb WHERE PLANNERKEY='A'"), "typed");
}

TEST_F(FieldDataLinkTest, UnknownFieldLeavesTheEditorReadOnly)
{
    // An unknown name raises nothing; it leaves the link unbound and not modifiable.
    editor.link.SetFieldName(QStringLiteral("NOSUCH"));
    t->Open();
    EXPECT_EQ(editor.link.Field(), nullptr);
    EXPECT_FALSE(editor.link.CanModify());
    // Renaming while open rebinds at once, and lower-case "notes" finds NOTES because field names
    // ignore case.
    editor.link.SetFieldName(QStringLiteral("notes"));
    EXPECT_EQ(editor.link.Field(), t->FieldByName("NOTES"));
    EXPECT_TRUE(editor.link.CanModify());
}
