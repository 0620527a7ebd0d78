// Classic edit masks: the translation to Qt's input masks as a table, and
// what typing into a masked edit gives.
#include "platform/controls/EditMask.h"
#include "platform/controls/TMaskEdit.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// Declared so googletest can find a printer for QString values in failure messages.
void PrintTo(const QString& s, std::ostream* os);

namespace {

// One row of the translation table: the classic mask and the expected Qt mask, save-literals flag
// and blank character.
struct MaskCase {
    const char* classic;
    // When null, the classic mask must translate to no mask: Valid false and an empty input mask.
    const char* qt; // nullptr: no mask
    bool save;
    char blank;
};

class EditMaskTable : public ::testing::TestWithParam<MaskCase> {};

TEST_P(EditMaskTable, TranslatesToQt)
{
    const MaskCase& c = GetParam();
    const TQtEditMask m = EditMaskToQt(QString::fromUtf8(c.classic));
    if (!c.qt) {
        EXPECT_FALSE(m.Valid);
        EXPECT_TRUE(m.InputMask.isEmpty());
        return;
    }
    ASSERT_TRUE(m.Valid);
    EXPECT_EQ(m.InputMask, QString::fromUtf8(c.qt));
    EXPECT_EQ(m.SaveLiterals, c.save);
    EXPECT_EQ(m.Blank, QLatin1Char(c.blank));
}

// The input characters map one to one, with classic 0 and 9 becoming Qt 9 and 0. A leading "!" is
// dropped, and the pair "<>" becomes Qt's "!". The ";1" and ";0" fields set SaveLiterals, and an
// empty field keeps true. An empty blank field becomes "_". In "00:00;1;*", the text gives
// "99:99", save is true, and the blank is "*".
INSTANTIATE_TEST_SUITE_P(Masks, EditMaskTable,
    ::testing::Values(
        // Each input character.
        MaskCase{"0", "9;_", true, '_'}, MaskCase{"9", "0;_", true, '_'},
        MaskCase{"#", "#;_", true, '_'}, MaskCase{"L", "A;_", true, '_'},
        MaskCase{"l", "a;_", true, '_'}, MaskCase{"A", "N;_", true, '_'},
        MaskCase{"a", "n;_", true, '_'}, MaskCase{"C", "X;_", true, '_'},
        MaskCase{"c", "x;_", true, '_'},
        // Case conversion, and <> as one switch.
        MaskCase{">LL-000", ">AA-999;_", true, '_'},
        MaskCase{"<ll>L<>c", "<aa>A!x;_", true, '_'},
        // Typical masks with the suffix.
        MaskCase{"!99/99/0000;1;_", "00/00/9999;_", true, '_'},
        MaskCase{"(999) 000-0000;0;_", "(000) 999-9999;_", false, '_'},
        MaskCase{"00:00;1;*", "99:99;*", true, '*'},
        MaskCase{"000;0; ", "999; ", false, ' '},
        MaskCase{"000;0;", "999;_", false, '_'},
        MaskCase{"000;;#", "999;#", true, '#'},
        // Classic literals that mean something to Qt are escaped.
        MaskCase{"\\0\\9-00", "\\0\\9-99;_", true, '_'},
        MaskCase{"\\L\\A\\C\\\\0", "L\\AC\\\\9;_", true, '_'},
        MaskCase{"NXxDdHhBb[]{}-0", "\\N\\X\\x\\D\\d\\H\\h\\B\\b\\[\\]\\{\\}-9;_", true, '_'},
        MaskCase{"0!0", "9\\!9;_", true, '_'},
        MaskCase{"\\;0", "\\;9;_", true, '_'},
        // Bad or empty masks: no mask.
        MaskCase{"", nullptr, true, '_'}, MaskCase{";1;_", nullptr, true, '_'},
        MaskCase{"00\\", nullptr, true, '_'}, MaskCase{"--//", nullptr, true, '_'},
        MaskCase{"\\0\\9", nullptr, true, '_'}, MaskCase{"><<>", nullptr, true, '_'}));

TEST(EditMask, OverlongAndOddCharacterMasksAreNoMask)
{
    // The length limit is inclusive: exactly MaxEditMaskPositions characters is valid, and one
    // more is not.
    EXPECT_FALSE(EditMaskToQt(QString(MaxEditMaskPositions + 1, QLatin1Char('0'))).Valid);
    EXPECT_TRUE(EditMaskToQt(QString(MaxEditMaskPositions, QLatin1Char('0'))).Valid);
    EXPECT_FALSE(EditMaskToQt(QString::fromUtf8("00\xF0\x9F\x98\x80")).Valid); // a surrogate pair
    // A three-character mask with an embedded NUL between two zeros is no mask.
    EXPECT_FALSE(EditMaskToQt(QString::fromLatin1("0\0000", 3)).Valid);
}

// A focused masked edit in a window with somewhere else to put the focus.
class MaskEditTest : public ::testing::Test {
public:
    // A second line edit gives the focus somewhere to go, so exit hooks can fire. Events are
    // processed so the edit holds the focus before a test starts.
    void SetUp() override
    {
        window.resize(300, 100);
        other = new QLineEdit(&window);
        other->setGeometry(0, 60, 100, 20);
        edit = new TMaskEdit(&window);
        edit->setGeometry(0, 0, 200, 20);
        window.show();
        window.activateWindow();
        edit->setFocus();
        QApplication::processEvents();
    }
    // The QPointer is null if a test already freed the edit, and deleting null does nothing.
    void TearDown() override { delete edit.data(); }

    // Types `keys` into an empty edit with `mask` from its start.
    void type(const char* mask, const char* keys)
    {
        // The mask is set before the text is cleared so both are read under the new mask. The
        // cursor is put at the first position before typing.
        edit->SetEditMask(QString::fromUtf8(mask));
        edit->SetText(QString());
        edit->setCursorPosition(0);
        QTest::keyClicks(edit, QString::fromUtf8(keys));
    }

    QWidget window;
    QLineEdit* other = nullptr;
    QPointer<TMaskEdit> edit;
};

// text is what Text() returns, with blanks as spaces and literals only when the mask saves them.
// editText is the shown text, with the blank character.
struct TypedCase {
    const char* mask;
    const char* keys;
    const char* text;
    const char* editText;
};

// For ">LL-000" and "1a2b": '1' cannot go in a letter position, so it lands in the first digit
// position. 'a' then has no letter position left and is dropped. '2' takes the next digit and 'b'
// is dropped, giving "__-12_".
TEST_F(MaskEditTest, TypedInputGivesTheText)
{
    const std::vector<TypedCase> cases = {
        {"!99/99/0000;1;_", "31122024", "31/12/2024", "31/12/2024"},
        {"!99/99/0000;1;_", "3112", "31/12/    ", "31/12/____"},
        {"(999) 000-0000;0;_", "5551234567", "5551234567", "(555) 123-4567"},
        {"(999) 000-0000;0;_", "555x1y2", "55512     ", "(555) 12_-____"},
        {">LL-000", "ab123", "AB-123", "AB-123"},
        // A character that a position does not take goes to the next position
        // that does, or nowhere.
        {">LL-000", "1a2b", "  -12 ", "__-12_"},
        {"<LLL", "ABC", "abc", "abc"},
        {"\\0\\9-00;1;*", "12", "09-12", "09-12"},
        {"\\0\\9-00;0;*", "7", "7 ", "09-7*"},
        {"000;1;_", "", "", "___"},
        {"00\\", "ab 12", "ab 12", "ab 12"}, // bad mask: plain edit
    };
    for (const TypedCase& c : cases) {
        SCOPED_TRACE(std::string(c.mask) + " <- " + c.keys);
        type(c.mask, c.keys);
        EXPECT_EQ(edit->Text(), QString::fromUtf8(c.text));
        EXPECT_EQ(edit->EditText(), QString::fromUtf8(c.editText));
    }
}

// Text fed back through SetText reads back unchanged and does not mark the edit as modified.
TEST_F(MaskEditTest, SetTextReadsTheTextItGives)
{
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"!99/99/0000;1;_", "31/12/2024"}, {"!99/99/0000;1;_", "31/12/    "},
        {"(999) 000-0000;0;_", "5551234567"}, {"(999) 000-0000;0;_", "55512     "},
        {">LL-000", "AB-123"}, {"\\0\\9-00;0;*", "7 "}};
    for (const auto& [mask, text] : cases) {
        SCOPED_TRACE(std::string(mask) + " <- " + text);
        edit->SetEditMask(QString::fromUtf8(mask));
        edit->SetText(QString::fromUtf8(text));
        EXPECT_EQ(edit->Text(), QString::fromUtf8(text));
        EXPECT_FALSE(edit->Modified());
    }
}

TEST_F(MaskEditTest, ModifiedOnlyAfterTheUserTypes)
{
    edit->SetEditMask(">LL-000");
    edit->SetText("AB-123");
    EXPECT_FALSE(edit->Modified());
    edit->setCursorPosition(0);
    // Moving the cursor does not set Modified.
    QTest::keyClick(edit, Qt::Key_Right);
    EXPECT_FALSE(edit->Modified());
    // The ">" makes the typed 'x' upper case, and it replaces the letter at position 1, giving
    // "AX-123".
    QTest::keyClick(edit, 'x');
    EXPECT_TRUE(edit->Modified());
    EXPECT_EQ(edit->Text(), "AX-123");
    // SetText clears Modified again.
    edit->SetText("CD-456");
    EXPECT_FALSE(edit->Modified());
}

// Escape fires OnEscape once with the edit as sender, and OnExit only when the focus leaves.
// Either hook may delete the edit, which the QPointer then shows as null.
TEST_F(MaskEditTest, HooksFireOnceAndMayFreeTheEdit)
{
    int escapes = 0, exits = 0;
    edit->OnEscape = [&](TObject* s) {
        ++escapes;
        EXPECT_EQ(s, edit.data());
    };
    edit->OnExit = [&](TObject*) { ++exits; };
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_EQ(escapes, 1);
    EXPECT_EQ(exits, 0);
    other->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(exits, 1);

    edit->setFocus();
    QApplication::processEvents();
    edit->OnEscape = [&](TObject*) { delete edit.data(); };
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_TRUE(edit.isNull());

    // A new edit for the OnExit case; it is freed by the hook, so TearDown finds a null pointer.
    edit = new TMaskEdit(&window);
    edit->show();
    edit->setFocus();
    QApplication::processEvents();
    edit->OnExit = [&](TObject*) { delete edit.data(); };
    other->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(edit.isNull());
}

TEST_F(MaskEditTest, LooksBorderlessWithColourAndFont)
{
    EXPECT_FALSE(edit->hasFrame());
    edit->SetColor(clAqua);
    // clAqua comes out as the RGB colour (0, 255, 255) in the Base role.
    EXPECT_EQ(edit->palette().color(QPalette::Base), QColor(0, 255, 255));
    TFont f;
    // A negative height sets the font's pixel size, so -17 gives 17.
    f.SetHeight(-17);
    f.SetColor(clBlue);
    edit->SetFont(f);
    EXPECT_EQ(edit->font().pixelSize(), 17);
    EXPECT_EQ(edit->palette().color(QPalette::Text), QColor(0, 0, 255));
}

} // namespace
