#pragma once
// Rich text (RTF) on QTextDocument: the reader, the writer and the plain
// text of an RTF document, for item painting, the rich-text editor, hints
// and searches.
//
// The text comes from a shared table and is untrusted. Reading never fails:
// text that does not open an RTF document ("{\rtf") is taken as plain text
// so that nothing of it is lost, broken RTF is read as far as it makes
// sense, and every input is read in time linear in its size.
//
// What is kept: paragraphs with alignment, indents and spacing; bold,
// italic, underline, strike-through, font family and size, text and
// background colour, superscript and subscript; tabs, line breaks and the
// special characters. Pictures, objects, style sheets, headers, footers,
// footnotes and document properties are left out; a field shows its result.
// Sizes are converted at 96 pixels per inch (15 twips per pixel).
#include <QString>
#include <QStringView>

class QTextDocument;

// True when `Text` opens an RTF document: it begins with "{\rtf".
bool IsRtfText(QStringView Text);

// Replaces the content of `Document` with `Text`: read as RTF when
// IsRtfText(Text), else put in as plain text with its line breaks as
// paragraphs. The document's default font takes the RTF default font's
// family. Returns whether the text was read as RTF. The undo history is
// cleared.
bool ReadRtf(QStringView Text, QTextDocument& Document);

// The document as RTF, in plain ASCII. The same document always gives the
// same text, and reading it back and writing again gives it unchanged.
QString WriteRtf(const QTextDocument& Document);

// The text of `Text` without formatting: paragraphs and line breaks become
// "\n". Text that is not RTF comes back with its line breaks made "\n".
QString RtfToPlainText(QStringView Text);
