#pragma once
// Small stateless text helpers shared by the markup renderer, the grid
// painters and the position header: case-insensitive searches, the markup
// and rich-text tests, line-break encoding and entity decoding.
//
// Positions are 1-based with 0 meaning "not found", because the callers
// treat them as counts of characters before a match plus one.
#include <QString>

// 1-based position of Sub in S, both compared upper-cased; 0 when absent.
int IPos(const QString& Sub, const QString& S);

// 1-based position of Key (already upper-case) in the upper-cased S; used to
// find attribute names inside a tag.
int KeyPos(const QString& Key, const QString& S);

// Plain 1-based search; the position is also written to Pos.
int VarPos(const QString& Sub, const QString& S, int& Pos);

// Replaces the first case-insensitive occurrence of Old in S by New.
bool ReplaceFirstIgnoreCase(const QString& Old, const QString& New, QString& S);

// Decimal integer value of the text (surrounding blanks allowed). Text that
// is not a number, or that does not fit an int, gives Default.
int StrToNumber(const QString& Text, int Default = 0);

// The first "<#" loses its "<" and the first ">" after it is removed.
QString StripHashTag(const QString& S);

// Text is treated as markup when it holds a closing tag.
bool IsMarkup(const QString& S);

// Text is rich text when it begins with "{\".
bool IsRtf(const QString& S);

// Each CR becomes the two characters "\n"; each LF is dropped.
QString EncodeLineBreaks(const QString& S);

// Each two-character "\n" becomes CR LF.
QString DecodeLineBreaks(const QString& S);

// Replaces "&lt;", "&gt;", "&amp;" and "&quot;" until none is left, so that
// "&amp;lt;" ends up as "<". Runs in one pass over the text.
QString DecodeEntities(const QString& S);

inline int Larger(int A, int B) { return A > B ? A : B; }
inline int Smaller(int A, int B) { return A < B ? A : B; }

// True when the path can be looked at and is a directory.
bool DirectoryExists(const QString& Path);
