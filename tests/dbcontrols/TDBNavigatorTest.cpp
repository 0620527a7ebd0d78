// The record navigator: buttons that move and edit, enabled where they can
// act, a delete that asks first, and failures shown, not thrown.
#include "tests/dbcontrols/DbTestSupport.h"
#include "tests/support/Render.h"

#include "platform/dbcontrols/TDBNavigator.h"

#include <QTest>
#include <QToolButton>

using namespace dbtest;

namespace {

// Each test starts with the navigator linked and the table open on record a, in browse state.
class DBNavigatorTest : public DbFixture {
public:
    void SetUp() override
    {
        DbFixture::SetUp();
        nav = new TDBNavigator(nullptr, &window);
        nav->setGeometry(8, 8, 240, 25);
        nav->SetDataSource(&source);
        nav->show();
        t->Open();
        Settle();
    }
    void Click(TNavigateBtn b)
    {
        QTest::mouseClick(nav->Button(b), Qt::LeftButton);
        // Settle lets a reported failure or other queued work finish before the test checks the
        // result.
        Settle();
    }
    // The enabled buttons, as a string of their initials in order
    // (F P N L I D E S C R), '-' for a disabled one.
    QString Enabled() const
    {
        // Indexed by button number, so the letters must follow the TNavigateBtn order, one per
        // button up to NavigateBtnCount.
        static const char initials[] = "FPNLIDESCR";
        QString s;
        for (int i = 0; i < NavigateBtnCount; ++i)
            s += nav->Button(static_cast<TNavigateBtn>(i))->isEnabled() ? QChar(initials[i]) : QChar('-');
        return s;
    }

    TDBNavigator* nav = nullptr;
};

} // namespace

TEST_F(DBNavigatorTest, ButtonsAreEnabledWhereTheyCanAct)
{
    struct Case {
        const char* what;
        std::function<void(DBNavigatorTest&)> act;
        const char* enabled;
    };
    // Each expected string reads against FPNLIDESCR; on the first record First and Prior are off,
    // and Post and Cancel are off outside edit and insert.
    const Case cases[] = {
        {"first record", [](DBNavigatorTest&) {}, "--NLIDE--R"},
        {"middle record", [](DBNavigatorTest& f) { f.t->Next(); }, "FPNLIDE--R"},
        {"last record", [](DBNavigatorTest& f) { f.t->Last(); }, "FP--IDE--R"},
        {"back to the first by steps", [](DBNavigatorTest& f) { f.t->Last(); f.t->Prior(); f.t->Prior(); }, "--NLIDE--R"},
        {"editing", [](DBNavigatorTest& f) { f.t->Next(); f.t->Edit(); }, "FPNLID-SC-"},
        {"inserting", [](DBNavigatorTest& f) { f.t->Insert(); }, "FP--ID-SC-"},
        {"read-only table", [](DBNavigatorTest& f) { f.t->Close(); f.t->SetReadOnly(true); f.t->Open(); }, "--NL-----R"},
        {"empty table", [](DBNavigatorTest& f) { f.t->Close(); f.table.Exec("DELETE FROM plandb"); f.t->Open(); }, "----I-E--R"},
        {"closed", [](DBNavigatorTest& f) { f.t->Close(); }, "----------"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.act(*this);
        EXPECT_EQ(Enabled(), QString::fromLatin1(c.enabled));
        // Cancel only on an active dataset, then reopen writable, so each case starts from the
        // first record in browse; the rows removed by the empty-table case stay removed, and only
        // the closed case, where every button is off, runs after it.
        if (t->Active())
            t->Cancel();
        t->Close();
        t->SetReadOnly(false);
        t->Open();
    }
}

TEST_F(DBNavigatorTest, ClicksMoveThroughTheRecordsAndEdit)
{
    std::vector<TNavigateBtn> clicked;
    // Records each button that acts; the disabled Post click below never reaches it, as the
    // expected list shows.
    nav->OnClick = [&](TObject* sender, TNavigateBtn b) {
        EXPECT_EQ(sender, nav);
        clicked.push_back(b);
    };
    Click(nbLast);
    EXPECT_EQ(Key(), "c");
    Click(nbPrior);
    EXPECT_EQ(Key(), "b");
    Click(nbFirst);
    EXPECT_EQ(Key(), "a");
    Click(nbNext);
    EXPECT_EQ(Key(), "b");
    // A disabled button does nothing when clicked.
    Click(nbPost);
    EXPECT_EQ(t->State(), dsBrowse);
    Click(nbEdit);
    EXPECT_EQ(t->State(), dsEdit);
    F("SUBJECT")->SetAsString("posted");
    Click(nbPost);
    EXPECT_EQ(Stored("SUBJECT", "b"), "posted");
    Click(nbEdit);
    F("SUBJECT")->SetAsString("dropped");
    Click(nbCancel);
    EXPECT_EQ(F("SUBJECT")->AsString(), "posted");
    Click(nbInsert);
    EXPECT_EQ(t->State(), dsInsert);
    // Insert with only the key set is enough for the post to add a fourth row.
    F("PLANNERKEY")->SetAsString("new");
    Click(nbPost);
    EXPECT_EQ(StoredCount(), 4);
    // Refresh reads what another program wrote.
    table.Exec("UPDATE plandb SET SUBJECT = 'outside' WHERE PLANNERKEY = 'a'");
    Click(nbRefresh);
    // First brings the cursor back to record a, whose subject was changed in the file behind the
    // dataset.
    t->First();
    EXPECT_EQ(F("SUBJECT")->AsString(), "outside");
    EXPECT_EQ(clicked, (std::vector<TNavigateBtn>{nbLast, nbPrior, nbFirst, nbNext, nbEdit, nbPost, nbEdit, nbCancel,
                                                  nbInsert, nbPost, nbRefresh}));
    EXPECT_TRUE(messages.empty());
    testsupport::saveArtifact(testsupport::renderWidget(*nav), "dbnavigator");
}

TEST_F(DBNavigatorTest, DeleteAsksFirstAndTheAnswerDecides)
{
    t->Next();
    // The handler returns mrCancel to the confirmation, so the delete stops with all three rows
    // and the cursor on b.
    answer = mrCancel;
    Click(nbDelete);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].DlgType, mtConfirmation);
    EXPECT_TRUE(messages[0].Buttons.Contains(mbCancel));
    EXPECT_EQ(StoredCount(), 3);
    EXPECT_EQ(Key(), "b");

    // Confirmed, the delete removes b and the cursor moves on to c.
    answer = mrOk;
    Click(nbDelete);
    EXPECT_EQ(messages.size(), 2u);
    EXPECT_EQ(StoredCount(), 2);
    EXPECT_EQ(Stored("SUBJECT", "b"), "");
    EXPECT_EQ(Key(), "c");

    // Without confirmation nothing is asked.
    nav->SetConfirmDelete(false);
    // Deletes c without any message; one row is left.
    Click(nbDelete);
    EXPECT_EQ(messages.size(), 2u);
    EXPECT_EQ(StoredCount(), 1);
}

TEST_F(DBNavigatorTest, AFailedActionIsShownAndChangesNothingElse)
{
    Click(nbEdit);
    F("PLANNERKEY")->SetAsString("b"); // taken: the post is refused
    F("SUBJECT")->SetAsString("kept");
    // The refused post shows one error message instead of throwing out of the click, and the
    // record stays in edit with its typed values.
    Click(nbPost);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].DlgType, mtError);
    EXPECT_EQ(t->State(), dsEdit);
    EXPECT_EQ(F("SUBJECT")->AsString(), "kept");
    EXPECT_EQ(Stored("SUBJECT", "a"), "one");
    // Post stays enabled because the dataset is still in edit.
    EXPECT_TRUE(nav->Button(nbPost)->isEnabled());
}

TEST_F(DBNavigatorTest, HiddenButtonsLeaveNoGapAndAHandlerMayStopTheAction)
{
    nav->SetVisibleButtons({nbPrior, nbNext});
    EXPECT_FALSE(nav->Button(nbFirst)->isVisible());
    // The two visible buttons split the 240-pixel width evenly, 120 each, starting at x 0.
    EXPECT_EQ(nav->Button(nbPrior)->geometry(), QRect(0, 0, 120, 25));
    EXPECT_EQ(nav->Button(nbNext)->geometry(), QRect(120, 0, 120, 25));
    // A handler that closes the dataset leaves nothing for the action to do.
    nav->BeforeAction = [&](TObject*, TNavigateBtn) { t->Close(); };
    // The handler runs before the move and closes the dataset, so Next finds nothing to act on and
    // reports no error.
    Click(nbNext);
    EXPECT_FALSE(t->Active());
    EXPECT_TRUE(messages.empty());
}
