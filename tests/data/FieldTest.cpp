// Field values: conversions between the field types, the size cut of
// string fields, null values and the field-not-found error.
#include "tests/data/DataTestSupport.h"

#include "platform/core/Exceptions.h"
#include "platform/text/TDateTime.h"

#include <gtest/gtest.h>

using namespace datatest;

namespace {

// One row K1; SetUp leaves the table open and in edit state, so every test can write without
// calling Edit, and Post stores what was written.
class FieldTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        table.AddRow(QStringLiteral("K1"), 46000.25, QStringLiteral("Lunch"), 255);
        t = table.Open();
        t->Edit();
    }
    // Goes through FieldByName, so an unknown name raises EDatabaseError rather than giving null.
    TField* F(const char* name) { return t->FieldByName(QString::fromUtf8(name)); }

    // Sets the dd/mm/yyyy pattern with '.' as separator, which is why the expected texts read like
    // 13.12.2026. It is declared before table and t, so it is destroyed after them and stays in
    // force while they close.
    ScopedFormat format{QStringLiteral("dd/mm/yyyy"), u'.'};
    TempTable table;
    std::unique_ptr<TTable> t;
};

} // namespace

TEST_F(FieldTest, ReadsStoredValuesInEachType)
{
    EXPECT_EQ(F("PLANNERKEY")->AsString(), "K1");
    // The stored double comes back unchanged, so an exact comparison holds.
    EXPECT_EQ(F("STARTTIME")->AsDateTime(), 46000.25);
    EXPECT_EQ(F("COLOR")->AsInteger(), 255);
    EXPECT_EQ(F("COLOR")->AsString(), "255");
    EXPECT_TRUE(F("CAPTION")->AsBoolean());
    // Booleans read as the text "True" or "False".
    EXPECT_EQ(F("CAPTION")->AsString(), "True");
    // SUBJECT has size 10, the limit behind the cut test below; NOTES has size 0, which stands for
    // unbounded text.
    EXPECT_EQ(F("SUBJECT")->Size(), 10);
    EXPECT_EQ(F("NOTES")->Size(), 0);
    EXPECT_EQ(F("STARTTIME")->DataType(), ftDateTime);
    EXPECT_EQ(F("COLOR")->DataType(), ftInteger);
}

TEST_F(FieldTest, WritesConvertToTheFieldType)
{
    struct Case {
        const char* field;
        std::function<void(TField*)> write;
        std::function<void(TField*)> check;
    };
    // A few rules shown here: " 42 " is trimmed before parsing, true becomes 1 in an integer
    // field, a string field can hold -7 and give it back as an integer, and an empty string stores
    // null rather than 0.
    const Case cases[] = {
        {"COLOR", [](TField* f) { f->SetAsString(" 42 "); }, [](TField* f) { EXPECT_EQ(f->AsInteger(), 42); }},
        {"COLOR", [](TField* f) { f->SetAsBoolean(true); }, [](TField* f) { EXPECT_EQ(f->AsInteger(), 1); }},
        {"CAPTION", [](TField* f) { f->SetAsString("false"); }, [](TField* f) { EXPECT_FALSE(f->AsBoolean()); }},
        {"CAPTION", [](TField* f) { f->SetAsInteger(0); }, [](TField* f) { EXPECT_EQ(f->AsString(), "False"); }},
        {"SUBJECT", [](TField* f) { f->SetAsInteger(-7); }, [](TField* f) { EXPECT_EQ(f->AsInteger(), -7); }},
        {"SUBJECT", [](TField* f) { f->SetAsBoolean(true); }, [](TField* f) { EXPECT_TRUE(f->AsBoolean()); }},
        {"STARTTIME", [](TField* f) { f->SetAsString("13.12.2026 09:30:00"); },
         [](TField* f) { EXPECT_DOUBLE_EQ(f->AsDateTime(), EncodeDate(2026, 12, 13) + EncodeTime(9, 30, 0, 0)); }},
        {"STARTTIME", [](TField* f) { f->SetAsDateTime(EncodeDate(2026, 12, 13) + EncodeTime(9, 30, 0, 0)); },
         [](TField* f) { EXPECT_EQ(f->AsString(), "13.12.2026 09:30:00"); }},
        {"NOTES", [](TField* f) { f->SetAsDateTime(EncodeDate(2026, 1, 2)); }, [](TField* f) { EXPECT_EQ(f->AsString(), "02.01.2026"); }},
        {"COLOR", [](TField* f) { f->SetAsString(""); }, [](TField* f) { EXPECT_TRUE(f->IsNull()); }},
    };
    // The cases run in order on the same record, so a later case overwrites an earlier one: the
    // last COLOR case turns the 1 written by the second case into null.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        c.write(F(c.field));
        c.check(F(c.field));
    }
}

TEST_F(FieldTest, ImpossibleConversionsRaiseNamingTheField)
{
    struct Case {
        const char* field;
        std::function<void(TField*)> act;
    };
    // Each case must raise EConvertError, and its message must name the field.
    const Case cases[] = {
        {"COLOR", [](TField* f) { f->SetAsString("red"); }},
        {"CAPTION", [](TField* f) { f->SetAsString("yes"); }},
        {"STARTTIME", [](TField* f) { f->SetAsString("2026-13-45"); }},
        {"STARTTIME", [](TField* f) { f->SetAsBoolean(true); }},
        {"STARTTIME", [](TField* f) { (void)f->AsInteger(); }},
        {"CAPTION", [](TField* f) { f->SetAsDateTime(1.0); }},
        {"STARTTIME", [](TField* f) { f->SetAsDateTime(std::nan("")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        try {
            c.act(F(c.field));
            // ADD_FAILURE, unlike FAIL, does not return from the test, so the remaining cases
            // still run.
            ADD_FAILURE() << "no error";
        } catch (const EConvertError& e) {
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.field))) << e.Message().toStdString();
        }
    }
    // The rejected "red" left COLOR at the 255 from SetUp.
    EXPECT_EQ(F("COLOR")->AsInteger(), 255); // failed writes change nothing
    F("SUBJECT")->SetAsString("abc");
    // A string field raises as well when its text is not a number.
    EXPECT_THROW((void)F("SUBJECT")->AsInteger(), EConvertError);
}

TEST_F(FieldTest, StringsAreCutToTheFieldSize)
{
    // Sixteen characters are cut to the first ten.
    F("SUBJECT")->SetAsString(QStringLiteral("0123456789ABCDEF"));
    EXPECT_EQ(F("SUBJECT")->AsString(), "0123456789");
    F("PLANNERKEY")->SetAsString(QStringLiteral("{12345678-1234-1234-1234-123456789012}-extra"));
    // A braced GUID is 36 characters plus two braces, so the 38 kept are exactly the GUID and
    // "-extra" is dropped.
    EXPECT_EQ(F("PLANNERKEY")->AsString().size(), 38);
    // A cut never splits a surrogate pair: nine letters and an emoji.
    F("SUBJECT")->SetAsString(QStringLiteral("abcdefghi") + QString::fromUtf8("\xF0\x9F\x98\x80"));
    // Nine letters plus a character of two UTF-16 units would be eleven; cutting to ten would
    // leave half of it, so the whole character goes and nine remain.
    EXPECT_EQ(F("SUBJECT")->AsString(), "abcdefghi");
    const QString notes(5000, u'n');
    F("NOTES")->SetAsString(notes);
    EXPECT_EQ(F("NOTES")->AsString(), notes); // TEXT is unbounded
    // The Post and a fresh open show that the cut value, not the typed one, was stored.
    t->Post();
    auto again = table.Open();
    EXPECT_EQ(again->FieldByName("SUBJECT")->AsString(), "abcdefghi");
    EXPECT_EQ(again->FieldByName("NOTES")->AsString().size(), 5000);
}

TEST_F(FieldTest, NullReadsAsEmptyValues)
{
    // Clear covers four field types: text, integer, boolean and date-time.
    for (const char* name : {"NOTES", "COLOR", "CAPTION", "STARTTIME"})
        F(name)->Clear();
    EXPECT_TRUE(F("NOTES")->IsNull());
    EXPECT_EQ(F("NOTES")->AsString(), "");
    // A null reads as the type's empty value: 0, false, 0.0 or "".
    EXPECT_EQ(F("COLOR")->AsInteger(), 0);
    EXPECT_FALSE(F("CAPTION")->AsBoolean());
    EXPECT_EQ(F("STARTTIME")->AsDateTime(), 0.0);
    t->Post();
    auto again = table.Open();
    // The reopened row is still null, so Clear stores NULL and not the empty value read back
    // above.
    EXPECT_TRUE(again->FieldByName("COLOR")->IsNull());
}

TEST_F(FieldTest, MissingFieldErrorNamesIt)
{
    try {
        t->FieldByName(QStringLiteral("NOSUCH"));
        FAIL() << "no error";
    } catch (const EDatabaseError& e) {
        EXPECT_TRUE(e.Message().contains("'NOSUCH'")) << e.Message().toStdString();
    }
    // FindField is the lookup that does not raise: it returns null for an unknown name.
    EXPECT_EQ(t->FindField(QStringLiteral("NOSUCH")), nullptr);
    EXPECT_EQ(t->FieldByName(QStringLiteral("plannerkey")), F("PLANNERKEY")); // names ignore case
    // Cancel drops the edit begun in SetUp before the table closes.
    t->Cancel();
    t->Close();
    // Once closed, even a known field name raises.
    EXPECT_THROW(t->FieldByName(QStringLiteral("PLANNERKEY")), EDatabaseError);
}

TEST_F(FieldTest, DateTimesRoundTripExactly)
{
    // A third of a day, which has no exact binary form, a time just before midnight, a negative
    // value and a very large one.
    const double values[] = {46000.0 + 1.0 / 3, 46000.999999999, -1.25, 2958465.99998843};
    for (double v : values) {
        F("STARTTIME")->SetAsDateTime(v);
        // Each value is posted and read back through a new table, compared exactly, and then t
        // re-enters edit state for the next value.
        t->Post();
        auto again = table.Open();
        EXPECT_EQ(again->FieldByName("STARTTIME")->AsDateTime(), v);
        t->Edit();
    }
}

TEST(FieldStored, OutOfRangeDateTimeRaisesNamingTheField)
{
    TempTable table;
    // Raw SQL stores a value that no field write would accept.
    table.Exec(QStringLiteral("INSERT INTO plandb (PLANNERKEY, STARTTIME) VALUES ('far', 1e300)"));
    auto t = table.Open();
    // The raw double still reads back; only turning it into text raises.
    EXPECT_EQ(t->FieldByName("STARTTIME")->AsDateTime(), 1e300);
    try {
        (void)t->FieldByName("STARTTIME")->AsString();
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_TRUE(e.Message().contains("STARTTIME")) << e.Message().toStdString();
    }
}

TEST(FieldIso, DateTimeWrittenAsIsoTextIsRead)
{
    TempTable table;
    // The column holds ISO text rather than a number, and AsDateTime still converts it.
    table.Exec(QStringLiteral("INSERT INTO plandb (PLANNERKEY, STARTTIME) VALUES ('iso', '2026-12-12 09:30:00')"));
    auto t = table.Open();
    EXPECT_DOUBLE_EQ(t->FieldByName("STARTTIME")->AsDateTime(), EncodeDate(2026, 12, 12) + EncodeTime(9, 30, 0, 0));
}
