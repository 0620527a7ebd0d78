// The data grid: rows by position, one cursor shared with the dataset,
// single-row updates instead of resets, editing cells that edits and posts
// records, and failures that lose nothing.
#include "tests/dbcontrols/DbTestSupport.h"
#include "tests/support/Render.h"

#include "platform/dbcontrols/TDBGrid.h"
#include "platform/dbcontrols/TDBNavigator.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QToolButton>
#include <QTest>

using namespace dbtest;

namespace {

// Column order sets the model's column indices: SubjectColumn and StartColumn below are positions
// in this list, and the tests read CAPTION as 3 and COLOR as 4.
const QStringList DemoColumns = {"STARTTIME", "ENDTIME", "SUBJECT", "CAPTION", "COLOR"};
constexpr int SubjectColumn = 2;
constexpr int StartColumn = 0;

// Counts what the model tells its views.
struct ModelLog {
    // Totals since the log was attached; inserted and removed add up row counts, so a signal for
    // rows 3 to 3 adds one.
    int resets = 0;
    int inserted = 0;
    int removed = 0;
    std::vector<std::pair<int, int>> changedRows; // first and last row of each dataChanged

    explicit ModelLog(QAbstractItemModel* model)
    {
        connections = {
            QObject::connect(model, &QAbstractItemModel::modelReset, [this] { ++resets; }),
            QObject::connect(model, &QAbstractItemModel::rowsInserted,
                             [this](const QModelIndex&, int first, int last) { inserted += last - first + 1; }),
            QObject::connect(model, &QAbstractItemModel::rowsRemoved,
                             [this](const QModelIndex&, int first, int last) { removed += last - first + 1; }),
            QObject::connect(model, &QAbstractItemModel::dataChanged,
                             [this](const QModelIndex& tl, const QModelIndex& br) {
                                 changedRows.emplace_back(tl.row(), br.row());
                             }),
        };
    }
    // The model outlives the log.
    ~ModelLog()
    {
        // The lambdas capture this, so a signal sent after the log is gone would write into freed
        // memory unless each one is disconnected here.
        for (const auto& c : connections)
            QObject::disconnect(c);
    }
    std::vector<QMetaObject::Connection> connections;
};

class DBGridTest : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        // Owned by the window; the fixture's TearDown deletes it before the data source and the
        // table.
        grid = new TDBGrid(nullptr, &window);
        grid->setGeometry(0, 0, 560, 300);
        grid->SetColumns(DemoColumns);
        grid->SetDataSource(&source);
        grid->show();
        // Opening after linking means the grid receives the three rows while it is already
        // attached to the source.
        t->Open();
        // Focus on the grid so the key clicks in the tests reach it.
        grid->setFocus();
        Settle();
    }
    QString Cell(int row, int column) const { return grid->Model()->index(row, column).data().toString(); }
    // Types into a cell as a person does: starts the editor, replaces the
    // text, presses Enter.
    void TypeInto(int row, int column, const QString& text)
    {
        const QModelIndex index = grid->Model()->index(row, column);
        grid->setCurrentIndex(index);
        grid->edit(index);
        auto* editor = grid->findChild<QLineEdit*>();
        // ASSERT_NE returns only from this helper, not from the test, so a missing editor shows as
        // this failure followed by whatever the test checks next.
        ASSERT_NE(editor, nullptr);
        // selectAll makes the typed text replace the cell's value instead of adding to it.
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        // Lets queued work run, such as a reported error or the editor reopened after a refused
        // value.
        Settle();
    }
    QLineEdit* OpenEditor() const
    {
        // Only a visible line edit counts; a hidden child that findChildren also returns is
        // skipped.
        for (QLineEdit* e : grid->findChildren<QLineEdit*>())
            if (e->isVisible())
                return e;
        return nullptr;
    }

    TDBGrid* grid = nullptr;
};

} // namespace

TEST_F(DBGridTest, ShowsTheRecordsInTheChosenColumns)
{
    QAbstractItemModel* m = grid->Model();
    ASSERT_EQ(m->rowCount(), 3);
    ASSERT_EQ(m->columnCount(), 5);
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(m->headerData(c, Qt::Horizontal).toString(), DemoColumns[c]);
    EXPECT_EQ(Cell(0, SubjectColumn), "one");
    EXPECT_EQ(Cell(2, SubjectColumn), "three");
    EXPECT_EQ(Cell(1, 4), "2");
    EXPECT_EQ(Cell(0, 3), "True");
    testsupport::saveArtifact(testsupport::renderWidget(*grid), "dbgrid_rows");
    t->Last();
    // After Last the cursor is on the third record, yet row 0 still shows the first through
    // DisplayTextAt, so rows are read by position.
    EXPECT_EQ(Cell(0, StartColumn), F("STARTTIME")->DisplayTextAt(0));
    EXPECT_EQ(Cell(2, StartColumn), F("STARTTIME")->DisplayText());
    // A missing field gives an empty column, not a failure.
    grid->SetColumns({"SUBJECT", "NOSUCH"});
    // A field the table lacks still gets a column, with its name as header, empty and not
    // editable.
    EXPECT_EQ(m->columnCount(), 2);
    EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), "NOSUCH");
    EXPECT_EQ(Cell(0, 1), "");
    EXPECT_FALSE(m->flags(m->index(0, 1)) & Qt::ItemIsEditable);
}

TEST_F(DBGridTest, ColumnsStartWideEnoughForTheirTextAndKeepWhatTheUserDragged)
{
    const QFontMetrics fm = grid->fontMetrics();
    for (int c = 0; c < DemoColumns.size(); ++c) {
        SCOPED_TRACE(DemoColumns[c].toStdString());
        // Each starting width exceeds both the first row's text and the header text.
        EXPECT_GT(grid->columnWidth(c), fm.horizontalAdvance(Cell(0, c)));
        EXPECT_GT(grid->columnWidth(c), fm.horizontalAdvance(DemoColumns[c]));
    }
    grid->setColumnWidth(SubjectColumn, 33);
    // The width of 33 set by hand must survive a refresh and a close and reopen.
    t->Refresh();
    t->Close();
    t->Open();
    EXPECT_EQ(grid->columnWidth(SubjectColumn), 33);
}

TEST_F(DBGridTest, AValueThatCannotBeReadShowsAMarkNotAFailure)
{
    t->Close();
    // The table is closed before the file is written directly; this row lands at position 3 with a
    // STARTTIME the field cannot read.
    table.Exec("INSERT INTO plandb (PLANNERKEY, STARTTIME) VALUES ('bad', 1e300)");
    t->Open();
    // The unreadable value shows as a fixed mark, with a non-empty tooltip beside it.
    EXPECT_EQ(Cell(3, StartColumn), "####");
    EXPECT_FALSE(grid->Model()->index(3, StartColumn).data(Qt::ToolTipRole).toString().isEmpty());
}

TEST_F(DBGridTest, TheCurrentCellAndTheDataSetShareOneCursor)
{
    EXPECT_EQ(grid->currentIndex().row(), 0);
    t->Last();
    EXPECT_EQ(grid->currentIndex().row(), 2);
    grid->setCurrentIndex(grid->Model()->index(1, SubjectColumn));
    // RecNo counts from 1, so grid row 1 is record 2.
    EXPECT_EQ(t->RecNo(), 2);
    EXPECT_EQ(Key(), "b");
    // Keys move both, and the column stays.
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(Key(), "c");
    EXPECT_EQ(grid->currentIndex().column(), SubjectColumn);
    // Only the current row's vertical header carries the row marker; the other rows have empty
    // headers.
    EXPECT_EQ(grid->Model()->headerData(2, Qt::Vertical).toString(), QString::fromUtf8("\u25B6"));
    EXPECT_EQ(grid->Model()->headerData(1, Qt::Vertical).toString(), "");
}

TEST_F(DBGridTest, ARecordChangeRepaintsRowsAndNeverResets)
{
    // Attached after SetUp, so only the changes made in this test are counted.
    ModelLog log(grid->Model());
    t->Next();
    t->Edit();
    F("SUBJECT")->SetAsString("changed");
    // Edit and the field write concern the current row only.
    ASSERT_FALSE(log.changedRows.empty());
    // Every dataChanged from the edit and the field write spans row 1 to row 1, never a wider
    // range.
    for (auto [first, last] : log.changedRows) {
        EXPECT_EQ(first, 1);
        EXPECT_EQ(last, 1);
    }
    EXPECT_EQ(Cell(1, SubjectColumn), "changed");
    // While the row is in edit state its vertical header shows a different mark from the browse
    // marker.
    EXPECT_EQ(grid->Model()->headerData(1, Qt::Vertical).toString(), QString::fromUtf8("\u270E"));
    t->Post();
    t->Edit();
    F("COLOR")->SetAsInteger(9);
    t->Cancel();
    EXPECT_EQ(Cell(1, 4), "2");
    // Inserting adds a row at the end; its cancel takes it away; a posted
    // append keeps it; deleting the current record removes its row.
    t->Append();
    EXPECT_EQ(grid->Model()->rowCount(), 4);
    EXPECT_EQ(grid->currentIndex().row(), 3);
    t->Cancel();
    EXPECT_EQ(grid->Model()->rowCount(), 3);
    t->Append();
    F("PLANNERKEY")->SetAsString("d");
    F("SUBJECT")->SetAsString("four");
    t->Post();
    EXPECT_EQ(Cell(3, SubjectColumn), "four");
    t->First();
    t->Delete();
    // Counts traced: two appends give 2 inserted rows; the cancelled append and this delete of
    // record a give 2 removed; record b, whose subject became changed, is now row 0.
    EXPECT_EQ(grid->Model()->rowCount(), 3);
    EXPECT_EQ(Cell(0, SubjectColumn), "changed");
    EXPECT_EQ(log.resets, 0);
    EXPECT_EQ(log.inserted, 2);
    EXPECT_EQ(log.removed, 2);
    EXPECT_EQ(grid->currentIndex().row(), 0);
}

TEST_F(DBGridTest, AChangedListResets)
{
    ModelLog log(grid->Model());
    t->SetFilter("SUBJECT = 'two'");
    t->SetFiltered(true);
    // Filtering changes the whole list, so it resets once rather than removing rows one by one.
    EXPECT_EQ(log.resets, 1);
    EXPECT_EQ(grid->Model()->rowCount(), 1);
    EXPECT_EQ(Cell(0, SubjectColumn), "two");
    t->SetFiltered(false);
    table.Exec("INSERT INTO plandb (PLANNERKEY, SUBJECT) VALUES ('x', 'other')");
    t->Refresh();
    EXPECT_EQ(grid->Model()->rowCount(), 4);
    t->Close();
    EXPECT_EQ(grid->Model()->rowCount(), 0);
    // Four resets: filter on, filter off, refresh and close.
    EXPECT_EQ(log.resets, 4);
    // A delete the grid did not see coming (controls disabled around a
    // locate) is not taken for the delete of its current row.
    t->Open();
    const int before = log.resets;
    t->DisableControls();
    t->Locate("PLANNERKEY", "b");
    // With controls disabled the grid gets no per-row notice for this delete; the single reset at
    // EnableControls rebuilds the list, so row 1 becomes record c.
    t->Delete();
    t->First();
    t->EnableControls();
    EXPECT_EQ(log.resets, before + 1);
    EXPECT_EQ(Cell(1, SubjectColumn), "three");
}

TEST_F(DBGridTest, TypingIntoACellEditsTheRecordAndLeavingTheRowPostsIt)
{
    TypeInto(1, SubjectColumn, "typed");
    EXPECT_EQ(t->State(), dsEdit);
    EXPECT_EQ(F("SUBJECT")->AsString(), "typed");
    EXPECT_EQ(Stored("SUBJECT", "b"), "two"); // not yet posted
    // Moving down a row posts the pending edit before the cursor reaches record c.
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(t->State(), dsBrowse);
    EXPECT_EQ(Key(), "c");
    EXPECT_EQ(Stored("SUBJECT", "b"), "typed");
    EXPECT_EQ(Cell(1, SubjectColumn), "typed");
    EXPECT_TRUE(messages.empty());
}

TEST_F(DBGridTest, EscapeCancelsTheRecordsPendingChanges)
{
    TypeInto(0, SubjectColumn, "oops");
    // Return already closed the editor, so this Escape reaches the grid and cancels the record's
    // edit.
    QTest::keyClick(grid, Qt::Key_Escape);
    EXPECT_EQ(t->State(), dsBrowse);
    EXPECT_EQ(Cell(0, SubjectColumn), "one");
    EXPECT_EQ(Stored("SUBJECT", "a"), "one");
}

TEST_F(DBGridTest, ADateThatDoesNotParseIsReportedAndTheTypedTextComesBack)
{
    const QString stored = Stored("STARTTIME", "a");
    // The text cannot be read as a date; the failure is reported once as an error and the value is
    // not written.
    TypeInto(0, StartColumn, "31.02.zz");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].Text.contains("31.02.zz")) << messages[0].Text.toStdString();
    EXPECT_EQ(messages[0].DlgType, mtError);
    // The editor is open again on the same cell with the text as typed.
    QLineEdit* editor = OpenEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), "31.02.zz");
    EXPECT_EQ(grid->currentIndex(), grid->Model()->index(0, StartColumn));
    // Nothing was stored in its place, neither now nor at the post.
    EXPECT_EQ(F("STARTTIME")->AsDateTime(), 46001.5);
    // Escape closes the editor; CheckBrowseMode then leaves edit state, and the file must still
    // hold the old start.
    QTest::keyClick(editor, Qt::Key_Escape);
    t->CheckBrowseMode();
    EXPECT_EQ(Stored("STARTTIME", "a"), stored);
}

TEST_F(DBGridTest, ARefusedPostKeepsTheRowAndItsValues)
{
    // PLANNERKEY is unique: "b" is taken.
    grid->SetColumns({"PLANNERKEY", "SUBJECT"});
    // SUBJECT is typed first and the key second, so the record already carries a pending change
    // when the clash is typed.
    TypeInto(0, 1, "kept");
    TypeInto(0, 0, "b");
    ASSERT_EQ(t->State(), dsEdit);
    // Moving to another row tries to post; the unique key refuses it, and the grid and the dataset
    // both stay on the first record in edit state.
    grid->setCurrentIndex(grid->Model()->index(2, 1));
    Settle();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(grid->currentIndex().row(), 0);
    EXPECT_EQ(t->RecNo(), 1);
    EXPECT_EQ(t->State(), dsEdit);
    EXPECT_EQ(F("SUBJECT")->AsString(), "kept");
    EXPECT_EQ(Stored("SUBJECT", "a"), "one");
    // Corrected, it posts.
    TypeInto(0, 0, "a2");
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(Stored("SUBJECT", "a2"), "kept");
}

TEST_F(DBGridTest, AReadOnlyGridOrDataSetOffersNoEditor)
{
    grid->SetReadOnly(true);
    EXPECT_FALSE(grid->Model()->flags(grid->Model()->index(0, SubjectColumn)) & Qt::ItemIsEditable);
    // Calling setData directly goes past the flags; it returns false, reports one message and
    // leaves the dataset in browse.
    EXPECT_FALSE(grid->Model()->setData(grid->Model()->index(0, SubjectColumn), "x"));
    Settle();
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(t->State(), dsBrowse);
}

TEST_F(DBGridTest, TextTypedButNotEnteredGoesWithTheRecordWhenTheDataSetMovesOrPosts)
{
    auto* nav = new TDBNavigator(nullptr, &window);
    nav->setGeometry(0, 320, 240, 25);
    nav->SetDataSource(&source);
    nav->show();
    // Typing starts the edit state, so that the navigator offers Post.
    const QModelIndex subject = grid->Model()->index(0, SubjectColumn);
    grid->setCurrentIndex(subject);
    grid->edit(subject);
    QLineEdit* editor = OpenEditor();
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, "unentered");
    EXPECT_EQ(t->State(), dsEdit);
    EXPECT_EQ(editor->text(), "unentered");
    EXPECT_TRUE(nav->Button(nbPost)->isEnabled());
    // Next takes the unentered text into the record and posts it before moving; the editor closes
    // and the grid follows to row 1.
    QTest::mouseClick(nav->Button(nbNext), Qt::LeftButton);
    Settle();
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(Stored("SUBJECT", "a"), "unentered");
    EXPECT_EQ(Key(), "b");
    EXPECT_EQ(grid->currentIndex().row(), 1);
    EXPECT_EQ(OpenEditor(), nullptr);

    // A text the field refuses stops the move: the record, its edit state
    // and the open editor with its text all stay.
    const QModelIndex start = grid->Model()->index(1, StartColumn);
    grid->setCurrentIndex(start);
    grid->edit(start);
    editor = OpenEditor();
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, "zz");
    QTest::mouseClick(nav->Button(nbPost), Qt::LeftButton);
    Settle();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].Text.contains("zz"));
    EXPECT_EQ(Key(), "b");
    EXPECT_EQ(t->State(), dsEdit);
    EXPECT_EQ(OpenEditor(), editor);
    EXPECT_EQ(editor->text(), "zz");
    // The field keeps the value stored for b, not anything derived from zz.
    EXPECT_EQ(F("STARTTIME")->AsDateTime(), 46002.5);
}
