/*
 * String helpers for markup parsing: searches that return 1-based positions with 0 for "not
 * found", a bounded number parser, small tag and line-break transforms, entity decoding and a
 * directory test. Each is a free function that keeps no state between calls.
 */
#include "markup/MarkupStrings.h"

#include <QFileInfo>

#include <climits>

int IPos(const QString& Sub, const QString& S)
{
    if (Sub.isEmpty())
        return 0;
    // indexOf gives -1 when absent, so the + 1 yields 0; IPos("b", "ABC") is 2.
    return int(S.indexOf(Sub, 0, Qt::CaseInsensitive)) + 1;
}

int KeyPos(const QString& Key, const QString& S)
{
    if (Key.isEmpty())
        return 0;
    // Only S is upper-cased, so Key must already be upper case: KeyPos("HREF", "<a href>") is 4,
    // but "href" never matches.
    return int(S.toUpper().indexOf(Key)) + 1;
}

int VarPos(const QString& Sub, const QString& S, int& Pos)
{
    // Case-sensitive, unlike IPos; the same value is stored in Pos and returned.
    Pos = Sub.isEmpty() ? 0 : int(S.indexOf(Sub)) + 1;
    return Pos;
}

bool ReplaceFirstIgnoreCase(const QString& Old, const QString& New, QString& S)
{
    if (Old.isEmpty())
        return false;
    const qsizetype at = S.indexOf(Old, 0, Qt::CaseInsensitive);
    if (at < 0)
        return false;
    // Only the first match is replaced, whatever its case.
    S.replace(at, Old.size(), New);
    return true;
}

int StrToNumber(const QString& Text, int Default)
{
    bool ok = false;
    // Parsed as 64-bit and then range-checked: " 42 " gives 42, "3000000000" and "12px" give
    // Default.
    const qlonglong value = Text.trimmed().toLongLong(&ok, 10);
    if (!ok || value < INT_MIN || value > INT_MAX)
        return Default;
    return int(value);
}

QString StripHashTag(const QString& S)
{
    // Only the first "<#" is handled; the "#" itself is kept. "a<#b>c" becomes "a#bc".
    const qsizetype open = S.indexOf(QLatin1String("<#"));
    if (open < 0)
        return S;
    QString result = S;
    result.remove(open, 1);
    const qsizetype close = result.indexOf(QLatin1Char('>'), open);
    if (close >= 0)
        result.remove(close, 1);
    return result;
}

bool IsMarkup(const QString& S)
{
    // Any closing-tag opener counts; "<B>x" alone is not markup.
    return S.contains(QLatin1String("</"));
}

bool IsRtf(const QString& S)
{
    return S.startsWith(QLatin1String("{\\"));
}

QString EncodeLineBreaks(const QString& S)
{
    QString result;
    result.reserve(S.size());
    // "a\r\nb" becomes "a\nb" with a literal backslash; a lone "\r" also becomes "\n" and a lone
    // line feed is dropped.
    for (QChar c : S) {
        if (c == QLatin1Char('\r'))
            result += QLatin1String("\\n");
        else if (c != QLatin1Char('\n'))
            result += c;
    }
    return result;
}

QString DecodeLineBreaks(const QString& S)
{
    QString result = S;
    // Every literal backslash-n becomes CR LF, including one that was in the text before
    // EncodeLineBreaks ran.
    result.replace(QLatin1String("\\n"), QLatin1String("\r\n"));
    return result;
}

namespace {

// The entities never overlap one another and only "&amp;" can give rise to
// a new one (its "&" may start another entity with the characters that
// follow), so decoding each entity as its ";" arrives, with the output as a
// stack, reaches the same text as repeating single replacements until
// nothing changes, without the quadratic cost.
bool replaceEntityAtEnd(QString& out)
{
    struct Entity { const char* name; QChar value; };
    static const Entity entities[] = {
        {"&lt;", QLatin1Char('<')},
        {"&gt;", QLatin1Char('>')},
        {"&amp;", QLatin1Char('&')},
        {"&quot;", QLatin1Char('"')},
    };
    for (const Entity& e : entities) {
        const QLatin1String name(e.name);
        // Only the entity ending at the top of the output is checked: "&amp;lt;" first leaves "&",
        // then "lt;" arrives and "&lt;" becomes "<".
        if (out.endsWith(name)) {
            out.chop(name.size());
            out += e.value;
            return true;
        }
    }
    return false;
}

} // namespace

QString DecodeEntities(const QString& S)
{
    // Text without "&" is returned as is, skipping the copy.
    if (!S.contains(QLatin1Char('&')))
        return S;
    QString out;
    out.reserve(S.size());
    for (QChar c : S) {
        out += c;
        if (c == QLatin1Char(';'))
            replaceEntityAtEnd(out);
    }
    return out;
}

bool DirectoryExists(const QString& Path)
{
    // An empty path is answered false at once; an existing file that is not a directory also gives
    // false.
    if (Path.isEmpty())
        return false;
    const QFileInfo info(Path);
    return info.exists() && info.isDir();
}
