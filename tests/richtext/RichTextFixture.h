#pragma once
// Helpers of the rich-text tests: reading into a fresh document, the runs of
// a document with their formats, and the invariants that every input must
// keep (the same ones the fuzz target checks).
#include "platform/richtext/RichText.h"

#include <QTextBlock>
#include <QTextDocument>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

// Failures show texts as text.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace richtext_test {

inline std::unique_ptr<QTextDocument> Read(const QString& rtf, bool* isRtf = nullptr)
{
    auto d = std::make_unique<QTextDocument>();
    const bool read = ReadRtf(rtf, *d);
    if (isRtf)
        *isRtf = read;
    return d;
}

struct Fragment {
    QString Text;
    QTextCharFormat Format;
};

// The fragments of a document in order, with the paragraph each lies in.
inline std::vector<Fragment> Fragments(const QTextDocument& d)
{
    std::vector<Fragment> out;
    for (QTextBlock b = d.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            out.push_back({it.fragment().text(), it.fragment().charFormat()});
    return out;
}

// The format of the fragment that is `text`, or else of the first that
// holds it.
inline QTextCharFormat FormatAt(const QTextDocument& d, const QString& text)
{
    const std::vector<Fragment> fragments = Fragments(d);
    for (const Fragment& f : fragments)
        if (f.Text == text)
            return f.Format;
    for (const Fragment& f : fragments)
        if (f.Text.contains(text))
            return f.Format;
    ADD_FAILURE() << "no fragment holds " << text.toStdString();
    return {};
}

inline QString NoBreakAsSpace(QString s)
{
    return s.replace(QChar(0x00A0), QChar(u' '));
}

// Read, write, read again: the plain text agrees everywhere and our own
// output reads back to itself.
inline void ExpectStable(const QString& input)
{
    const auto first = Read(input);
    EXPECT_EQ(first->toPlainText(), NoBreakAsSpace(RtfToPlainText(input))) << "document and extraction differ";
    const QString written = WriteRtf(*first);
    EXPECT_TRUE(IsRtfText(written));
    for (const QChar c : written)
        ASSERT_LT(c.unicode(), 0x80) << "non-ASCII in " << written.toStdString();
    bool isRtf = false;
    const auto second = Read(written, &isRtf);
    EXPECT_TRUE(isRtf);
    EXPECT_EQ(second->toPlainText(), first->toPlainText());
    EXPECT_EQ(RtfToPlainText(written), RtfToPlainText(input));
    EXPECT_EQ(WriteRtf(*second), written);
}

} // namespace richtext_test
