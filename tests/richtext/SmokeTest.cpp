/*
 * Reads a small RTF string into a document, checks its plain text and prints the RTF written back.
 */
#include "platform/richtext/RichText.h"
#include <QTextDocument>
#include <gtest/gtest.h>
TEST(RichTextSmoke, Reads)
{
    QTextDocument d;
    EXPECT_TRUE(ReadRtf(u"{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard Hello \\b world\\b0\\par\r\n}", d));
    EXPECT_EQ(d.toPlainText(), "Hello world");
    // Prints the written RTF for a person to inspect; nothing asserts on it.
    printf("%s\n", qPrintable(WriteRtf(d)));
}
