/*
 * Stores lines and sends every real change through Changed. Changed fires OnChange at once, or
 * inside BeginUpdate sets a flag that the outermost EndUpdate turns into a single OnChange.
 * Setters that would leave the list as it was return without reporting anything.
 */
#include "platform/core/TStringList.h"

QString TStringList::Strings(int Index) const
{
    if (Index < 0 || Index >= Count())
        return QString();
    return lines_[Index];
}

void TStringList::SetStrings(int Index, const QString& S)
{
    // Writing the same text again is not a change, so OnChange does not fire.
    if (Index < 0 || Index >= Count() || lines_[Index] == S)
        return;
    lines_[Index] = S;
    Changed();
}

int TStringList::Add(const QString& S)
{
    lines_.append(S);
    Changed();
    return Count() - 1;
}

void TStringList::Insert(int Index, const QString& S)
{
    // Index may equal Count, which appends the line at the end.
    if (Index < 0 || Index > Count())
        return;
    lines_.insert(Index, S);
    Changed();
}

void TStringList::Delete(int Index)
{
    if (Index < 0 || Index >= Count())
        return;
    lines_.removeAt(Index);
    Changed();
}

void TStringList::Clear()
{
    if (lines_.isEmpty())
        return;
    lines_.clear();
    Changed();
}

int TStringList::IndexOf(const QString& S) const
{
    for (int i = 0; i < Count(); ++i)
        if (lines_[i].compare(S, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void TStringList::Assign(const TPersistent* Source)
{
    // Assigning the list to itself is skipped; a source of any other kind is ignored.
    if (const auto* other = dynamic_cast<const TStringList*>(Source); other && other != this)
        SetLines(other->lines_);
}

void TStringList::SetLines(const QStringList& lines)
{
    if (lines == lines_)
        return;
    lines_ = lines;
    Changed();
}

QString TStringList::Text() const
{
    QString text;
    for (const QString& line : lines_) {
        text += line;
        text += lineBreak_;
    }
    return text;
}

void TStringList::SetText(const QString& value)
{
    QStringList lines;
    QString current;
    // Example: "a\r\nb\rc\n" gives the lines a, b and c, because a CR followed directly by LF
    // counts as one break; "a\n\nb" gives a, an empty line, and b.
    for (int i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c == u'\r' || c == u'\n') {
            lines.append(current);
            current.clear();
            if (c == u'\r' && i + 1 < value.size() && value[i + 1] == u'\n')
                ++i;
        } else {
            current += c;
        }
    }
    // A trailing line break ends the last line; it does not start another.
    if (!current.isEmpty())
        lines.append(current);
    SetLines(lines);
}

void TStringList::EndUpdate()
{
    // An EndUpdate with no matching BeginUpdate is ignored, so the count never drops below zero.
    if (updateCount_ == 0 || --updateCount_ > 0)
        return;
    // The flag is cleared before OnChange fires, so a handler that changes the list reports again.
    if (changedInUpdate_) {
        changedInUpdate_ = false;
        fire(OnChange, nullptr);
    }
}

void TStringList::Changed()
{
    if (updateCount_ > 0) {
        changedInUpdate_ = true;
        return;
    }
    fire(OnChange, nullptr);
}
