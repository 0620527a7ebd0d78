/*
 * Tests the string list. SetText splits on CRLF, CR and LF, and a trailing break adds no empty
 * last line. Text writes the line break after every line, the last included. OnChange fires only
 * for real changes and once for each update bracket, and IndexOf ignores case while out-of-range
 * reads give empty strings.
 */
#include "platform/core/TStringList.h"

#include <gtest/gtest.h>

TEST(TStringList, TextSplitsEveryLineBreakKindAndJoinsWithLineBreak)
{
    TStringList list;
    list.SetText("a\r\nb\rc\nd\n");
    EXPECT_EQ(list.Lines(), (QStringList{"a", "b", "c", "d"}));
    // The default break is CRLF, and it follows the last line too.
    EXPECT_EQ(list.Text(), "a\r\nb\r\nc\r\nd\r\n");
    list.SetLineBreak("|");
    EXPECT_EQ(list.Text(), "a|b|c|d|");
    list.SetText("x\n\ny");
    EXPECT_EQ(list.Lines(), (QStringList{"x", "", "y"}));
}

TEST(TStringList, OnChangeFiresOncePerRealChange)
{
    TStringList list;
    int changes = 0;
    list.OnChange = [&](TObject*) { ++changes; };
    list.Add("a");
    list.Insert(0, "b");
    list.SetStrings(0, "b");   // same value: no change
    list.Delete(5);            // out of range: no change
    list.Delete(0);
    EXPECT_EQ(changes, 3);

    TStringList other;
    other.SetText("1\n2\n3");
    changes = 0;
    list.Assign(&other);
    EXPECT_EQ(changes, 1);
    // Assigning the same content again counts as no change.
    list.Assign(&other);
    EXPECT_EQ(changes, 1);

    list.BeginUpdate();
    list.Add("4");
    list.Add("5");
    EXPECT_EQ(changes, 1);
    list.EndUpdate();
    EXPECT_EQ(changes, 2);
    list.Clear();
    // Clearing a list that is already empty fires nothing.
    list.Clear();
    EXPECT_EQ(changes, 3);
}

TEST(TStringList, IndexOfIsCaseInsensitiveAndOutOfRangeReadsEmpty)
{
    TStringList list;
    list.Add("Alpha");
    list.Add("beta");
    EXPECT_EQ(list.IndexOf("BETA"), 1);
    EXPECT_EQ(list.IndexOf("gamma"), -1);
    EXPECT_EQ(list.Strings(2), QString());
    EXPECT_EQ(list.Strings(-1), QString());
}
