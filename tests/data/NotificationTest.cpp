// What data links and data sources hear, and in which order, for each
// dataset operation; DisableControls; removal of datasets and sources.
#include "tests/data/DataTestSupport.h"

#include "platform/core/Exceptions.h"
#include "platform/data/TDataSource.h"

#include <gtest/gtest.h>

using namespace datatest;

namespace {

// Fixture shared by the tests below: a two-row table whose dataset is hooked to a data source and
// a recording link before it opens, so every notification from the first Open on lands in one log.
class NotificationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Two records, A and B, are enough to reach both ends of the dataset: one Next from A hits
        // the end.
        table.AddRow(QStringLiteral("A"), 46000.5, QStringLiteral("first"));
        table.AddRow(QStringLiteral("B"), 46001.5, QStringLiteral("second"));
        t = table.Table();
        source.SetDataSet(t.get());
        // The link is attached while the dataset is still closed, so it hears ActiveChanged at
        // Open and not at attachment.
        link.SetDataSource(&source);
        // The dataset's own events go into the same log, to show the order.
        auto logEvent = [this](const char* name) { return [this, name](TDataSet*) { log << QString::fromUtf8(name); }; };
        t->BeforePost = logEvent("BeforePost");
        t->AfterPost = logEvent("AfterPost");
        t->AfterDelete = logEvent("AfterDelete");
        t->AfterScroll = logEvent("AfterScroll");
        t->AfterOpen = logEvent("AfterOpen");
        t->AfterClose = logEvent("AfterClose");
        t->AfterEdit = logEvent("AfterEdit");
        t->AfterInsert = logEvent("AfterInsert");
        t->AfterCancel = logEvent("AfterCancel");
    }
    // Returns the log and empties it, so each check sees only what was heard since the previous
    // Take.
    QStringList Take()
    {
        QStringList taken = log;
        log.clear();
        return taken;
    }

    TempTable table;
    std::unique_ptr<TTable> t;
    TDataSource source;
    QStringList log;
    // Declared after log, and members are built in declaration order, so the address handed to the
    // link points at a log that already exists.
    RecordingLink link{&log};
};

// DataSetChanged and RecordChanged(nil) come as a pair after most operations; these names keep the
// expected lists short.
const QString Changed = QStringLiteral("DataSetChanged");
const QString RecordNil = QStringLiteral("RecordChanged(nil)");

} // namespace

TEST_F(NotificationTest, EachOperationNotifiesInOrder)
{
    struct Step {
        const char* name;
        std::function<void(TTable&)> act;
        QStringList expected;
    };
    // The steps run in sequence on one dataset, each starting where the previous left the cursor
    // and state, so reordering them changes what each should hear; steps that move nothing, such
    // as Next at the end or a failed Locate, must be heard by no one.
    const std::vector<Step> steps = {
        {"open", [](TTable& d) { d.Open(); }, {"ActiveChanged", "AfterOpen", "AfterScroll"}},
        {"next", [](TTable& d) { d.Next(); }, {"DataSetScrolled(1)", Changed, RecordNil, "AfterScroll"}},
        {"next at the end", [](TTable& d) { d.Next(); }, {}},
        {"first", [](TTable& d) { d.First(); }, {"DataSetScrolled(-1)", Changed, RecordNil, "AfterScroll"}},
        {"locate", [](TTable& d) { d.Locate("PLANNERKEY", "B"); }, {"DataSetScrolled(1)", Changed, RecordNil, "AfterScroll"}},
        {"locate missing", [](TTable& d) { d.Locate("PLANNERKEY", "Z"); }, {}},
        {"edit", [](TTable& d) { d.Edit(); }, {"EditingChanged", RecordNil, "AfterEdit"}},
        {"field change", [](TTable& d) { d.FieldByName("SUBJECT")->SetAsString("x"); }, {"RecordChanged(SUBJECT)"}},
        {"post", [](TTable& d) { d.Post(); }, {"UpdateData", "BeforePost", "EditingChanged", Changed, RecordNil, "AfterPost"}},
        {"append", [](TTable& d) { d.Append(); }, {"EditingChanged", Changed, RecordNil, "AfterInsert", "AfterScroll"}},
        {"cancel", [](TTable& d) { d.Cancel(); }, {"EditingChanged", Changed, RecordNil, "AfterCancel"}},
        {"delete", [](TTable& d) { d.Delete(); }, {Changed, RecordNil, "AfterDelete", "AfterScroll"}},
        {"filter", [](TTable& d) { d.SetFilter("SUBJECT = 'first'"); d.SetFiltered(true); }, {Changed, RecordNil}},
        {"refresh", [](TTable& d) { d.Refresh(); }, {Changed, RecordNil}},
        {"close", [](TTable& d) { d.Close(); }, {"ActiveChanged", "AfterClose"}},
    };
    for (const Step& s : steps) {
        // Names the step in any failure message, since all steps share one loop.
        SCOPED_TRACE(s.name);
        s.act(*t);
        EXPECT_EQ(Take(), s.expected);
    }
}

TEST_F(NotificationTest, FieldChangeFromAnEditorArrivesBeforeThePost)
{
    // A second link plays a data-aware editor: it writes its pending text
    // when the dataset asks for it at Post. The editor does not hear its own
    // write; everyone else hears RecordChanged(SUBJECT) before the post.
    RecordingLink editor;
    // A second link on the same source, so the fixture's link can show what everyone except the
    // writer hears.
    editor.SetDataSource(&source);
    t->Open();
    t->Edit();
    // Drops the open and edit notifications so the check covers the Post alone.
    Take();
    editor.PendingSubject = QStringLiteral("typed");
    t->Post();
    EXPECT_EQ(Take(), QStringList({"UpdateData", "RecordChanged(SUBJECT)", "BeforePost", "EditingChanged", Changed, RecordNil, "AfterPost"}));
    EXPECT_FALSE(editor.Log().contains("RecordChanged(SUBJECT)"));
    // Confirms that the text written during UpdateData reached the file, not only the record in
    // memory.
    EXPECT_EQ(QuerySql(table.Path(), "SELECT SUBJECT FROM plandb WHERE PLANNERKEY='A'"), "typed");
}

TEST_F(NotificationTest, DataSourceMirrorsStateAndReportsChanges)
{
    QStringList events;
    // Each state change appends the source's state as a number; with Open, Edit and Post this
    // gives the browse, edit, browse sequence, and disabling reports state 0, the same value as
    // dsInactive.
    source.OnStateChange = [&](TObject* sender) {
        EXPECT_EQ(sender, &source);
        events << QStringLiteral("state %1").arg(source.State());
    };
    source.OnDataChange = [&](TObject*, TField* f) { events << QStringLiteral("data %1").arg(f ? f->FieldName() : "nil"); };
    t->Open();
    t->Edit();
    t->FieldByName("COLOR")->SetAsInteger(3);
    t->Post();
    EXPECT_EQ(events, QStringList({"state 1", "state 2", "data nil", "data COLOR", "state 1", "data nil"}));
    events.clear();
    // A disabled source reports itself inactive and deactivates its links while the dataset stays
    // open.
    source.SetEnabled(false);
    EXPECT_EQ(source.State(), dsInactive);
    EXPECT_FALSE(link.Active());
    // Scrolling while the source is disabled adds nothing to the events; only the two state
    // changes around it are expected.
    t->Next();
    source.SetEnabled(true);
    EXPECT_TRUE(link.Active());
    EXPECT_EQ(events, QStringList({"state 0", "state 1"}));
}

TEST_F(NotificationTest, DisabledControlsHearOneChangeAtTheEnd)
{
    t->Open();
    Take();
    t->DisableControls();
    // Disabling nests: two calls need two EnableControls before links hear anything again.
    t->DisableControls(); // nested
    t->First();
    t->Next();
    t->Edit();
    t->FieldByName("SUBJECT")->SetAsString("y");
    t->Post();
    t->EnableControls();
    // The dataset's own events still fire while controls are disabled; only links are held back.
    EXPECT_EQ(Take(), QStringList({"AfterScroll", "AfterScroll", "AfterEdit", "BeforePost", "AfterPost"}));
    EXPECT_TRUE(t->ControlsDisabled());
    t->EnableControls();
    // All the scrolling and the post collapse into one DataSetChanged and RecordChanged(nil) pair
    // when the count reaches zero.
    EXPECT_EQ(Take(), QStringList({Changed, RecordNil}));
    EXPECT_FALSE(t->ControlsDisabled());
    t->EnableControls(); // unbalanced: ignored
    EXPECT_TRUE(Take().isEmpty());
}

TEST_F(NotificationTest, StateChangeWhileDisabledIsDeliveredAtTheEnd)
{
    t->Open();
    Take();
    t->DisableControls();
    t->Close();
    // The close is held back too, so the link still believes the dataset is open until controls
    // are enabled.
    EXPECT_TRUE(link.Active()); // not told yet
    t->EnableControls();
    EXPECT_FALSE(link.Active());
    // The deferred ActiveChanged reaches the link after the dataset's own AfterClose.
    EXPECT_EQ(Take(), QStringList({"AfterClose", "ActiveChanged"}));
}

TEST_F(NotificationTest, AttachingToAnOpenDatasetActivatesTheLink)
{
    t->Open();
    RecordingLink late;
    late.SetDataSource(&source);
    // Attaching to an already open dataset activates the link at once with a single ActiveChanged.
    EXPECT_EQ(late.Log(), QStringList({"ActiveChanged"}));
    EXPECT_EQ(late.DataSet(), t.get());
    late.SetDataSource(nullptr);
    EXPECT_EQ(late.Log(), QStringList({"ActiveChanged", "ActiveChanged"}));
    EXPECT_FALSE(late.Active());
}

// Switching to another open dataset leaves the link active, but all it
// holds came from the old one: it hears ActiveChanged once, whichever of
// the two references was switched, and sees the new dataset by then.
TEST_F(NotificationTest, SwitchingToAnotherOpenDatasetReachesTheLink)
{
    TempTable other;
    other.AddRow(QStringLiteral("X"), 46002.5);
    auto second = other.Open();
    t->Open();
    TDataSource otherSource;
    otherSource.SetDataSet(second.get());
    Take();

    // Records which dataset the link sees at each ActiveChanged, or null when the link turns
    // inactive.
    struct Seen : public TDataLink {
        QList<TDataSet*> atActivation;
        void ActiveChanged() override { atActivation << (Active() ? DataSet() : nullptr); }
    } probe;
    probe.SetDataSource(&source);
    // Forgets the activation caused by attaching, so the list holds only the switches.
    probe.atActivation.clear();

    source.SetDataSet(second.get()); // the data source's dataset
    EXPECT_EQ(probe.atActivation, QList<TDataSet*>({second.get()}));
    EXPECT_EQ(Take(), QStringList({"ActiveChanged"})) << "the recording link too";

    source.SetDataSet(t.get());
    probe.SetDataSource(&otherSource); // the link's data source
    // Three entries: second from the switch above, t when the source went back to t, and second
    // again when the link moved to otherSource.
    EXPECT_EQ(probe.atActivation, QList<TDataSet*>({second.get(), t.get(), second.get()}));

    // Nothing changes, nothing is heard.
    probe.SetDataSource(&otherSource);
    // otherSource already holds second and the link is already on it, so neither call adds an
    // entry.
    otherSource.SetDataSet(second.get());
    EXPECT_EQ(probe.atActivation.size(), 3);
}

TEST_F(NotificationTest, FreeingTheDatasetOrSourceDetaches)
{
    t->Open();
    Take();
    t.reset();
    // Destroying the dataset clears the source's reference and deactivates the link with one
    // ActiveChanged.
    EXPECT_EQ(source.DataSet(), nullptr);
    EXPECT_FALSE(link.Active());
    EXPECT_EQ(Take(), QStringList({"ActiveChanged"}));

    auto other = table.Open();
    auto src = std::make_unique<TDataSource>();
    src->SetDataSet(other.get());
    RecordingLink l2;
    l2.SetDataSource(src.get());
    EXPECT_TRUE(l2.Active());
    // Destroying a data source detaches its links, leaving them without a source and inactive.
    src.reset();
    EXPECT_EQ(l2.DataSource(), nullptr);
    EXPECT_FALSE(l2.Active());
    // Scrolling after both detachments must not reach the destroyed source.
    other->Next(); // nobody left to notify
}

TEST_F(NotificationTest, LinkEditPutsTheDatasetIntoEditState)
{
    // With the dataset closed the link cannot start an edit and reports false.
    EXPECT_FALSE(link.Edit());
    t->Open();
    EXPECT_TRUE(link.Edit());
    EXPECT_EQ(t->State(), dsEdit);
    EXPECT_TRUE(link.Editing());
}

namespace {

// A link that reads the key of the current record at every record
// notification, as an item source does to follow the dataset.
class KeyReadingLink : public TDataLink {
public:
    QStringList keys;

protected:
    // Reads the key straight from the dataset, so it shows which record is current when the
    // notification arrives.
    void RecordChanged(TField*) override { keys << DataSet()->FieldByName("PLANNERKEY")->AsString(); }
};

} // namespace

TEST_F(NotificationTest, LinksReadTheRecordThatIsCurrentAtThatMoment)
{
    KeyReadingLink reader;
    reader.SetDataSource(&source);
    t->Open();
    struct Step {
        const char* name;
        std::function<void(TTable&)> act;
        QStringList keys;
    };
    // Shared steps again; after Append the new record has an empty key, and deleting A leaves B2
    // current because the post renamed B.
    const std::vector<Step> steps = {
        {"locate", [](TTable& d) { d.Locate("PLANNERKEY", "B"); }, {"B"}},
        {"edit", [](TTable& d) { d.Edit(); }, {"B"}},
        {"key change", [](TTable& d) { d.FieldByName("PLANNERKEY")->SetAsString("B2"); }, {"B2"}},
        {"post", [](TTable& d) { d.Post(); }, {"B2"}},
        {"append", [](TTable& d) { d.Append(); }, {""}},
        {"new key", [](TTable& d) { d.FieldByName("PLANNERKEY")->SetAsString("C"); }, {"C"}},
        {"post new", [](TTable& d) { d.Post(); }, {"C"}},
        {"first", [](TTable& d) { d.First(); }, {"A"}},
        {"delete", [](TTable& d) { d.Delete(); }, {"B2"}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        reader.keys.clear();
        s.act(*t);
        EXPECT_EQ(reader.keys, s.keys);
    }
}

TEST_F(NotificationTest, ScanInsideDisabledControlsReturnsToTheBookmark)
{
    // The load pattern of an item source: walk every record with controls
    // disabled and come back; the links hear one change at the end.
    t->Open();
    t->Locate("PLANNERKEY", "B");
    Take();
    t->DisableControls();
    // The bookmark is taken inside the disabled block so the scan's moves stay hidden from links.
    TBookmark b = t->GetBookmark();
    QStringList seen;
    for (t->First(); !t->Eof(); t->Next())
        seen << t->FieldByName("PLANNERKEY")->AsString();
    t->GotoBookmark(b);
    t->EnableControls();
    t->FreeBookmark(b);
    EXPECT_EQ(seen, QStringList({"A", "B"}));
    EXPECT_EQ(t->FieldByName("PLANNERKEY")->AsString(), "B");
    // The dataset's AfterScroll events during the scan are dropped, leaving only what links heard.
    log.removeAll("AfterScroll");
    EXPECT_EQ(Take(), QStringList({Changed, RecordNil}));
}

namespace {

// Link whose ActiveChanged throws on demand, to test that a failing handler does not stop Close or
// destruction.
class RaisingLink : public TDataLink {
public:
    bool raise = false;

protected:
    void ActiveChanged() override
    {
        if (raise)
            throw EDatabaseError(QStringLiteral("handler failed"));
    }
};

} // namespace

TEST_F(NotificationTest, RaisingHandlerAtCloseStillClosesTheStorage)
{
    RaisingLink bad;
    bad.SetDataSource(&source);
    t->Open();
    bad.raise = true;
    // The exception reaches the caller, yet the dataset is closed and its fields are gone.
    EXPECT_THROW(t->Close(), EDatabaseError);
    EXPECT_FALSE(t->Active());
    EXPECT_EQ(t->Fields()->Count(), 0);
    bad.raise = false;
    t->Open();
    // Reopening after the failed close gives the full field list and both records back.
    EXPECT_EQ(t->Fields()->Count(), 8);
    EXPECT_EQ(t->RecordCount(), 2);
    bad.raise = true;
    // raise stays true here, so destruction must swallow the handler's exception.
    t.reset(); // destroying never lets the error out
    bad.raise = false;
}

namespace {

// Only RecordChanged is overridden: the defaults must chain to it.
class ChainLink : public TDataLink {
public:
    QStringList seen;
    void Scroll() { DataSetScrolled(2); }
    void Layout() { LayoutChanged(); }
    void Change() { DataSetChanged(); }

protected:
    // Records the field name, or nil, at each RecordChanged.
    void RecordChanged(TField* Field) override { seen << (Field ? Field->FieldName() : QStringLiteral("nil")); }
};

} // namespace

// Each default handler, for scroll, layout and data change, ends in RecordChanged with no field,
// giving three nil entries.
TEST(DataLinkDefaults, ScrollLayoutAndChangeEndInRecordChangedWithoutField)
{
    ChainLink link;
    link.Scroll();
    link.Layout();
    link.Change();
    EXPECT_EQ(link.seen, QStringList({"nil", "nil", "nil"}));
}
