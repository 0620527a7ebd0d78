#include "platform/text/FormatDateTime.h"

#include "platform/text/TFormatSettings.h"

namespace {

// Nested formats (ddddd, t, c) may refer to each other through the
// settings; two levels cover every sensible use and stop a settings format
// that contains "c" from recursing forever.
constexpr int MaxNesting = 2;

class DateTimeFormatter {
public:
    DateTimeFormatter(TDateTime value, const TFormatSettings& settings)
        : value_(value)
        , settings_(settings)
    {
        DecodeDate(value, year_, month_, day_);
        DecodeTime(value, hour_, minute_, second_, msec_);
    }

    QString Format(const QString& format)
    {
        Append(format.isEmpty() ? QStringLiteral("c") : format, 0);
        return out_;
    }

private:
    void Append(const QString& format, int level);
    // Handles one specifier starting at i (an upper-case letter in token);
    // returns the index after it.
    int AppendSpecifier(const QString& f, int i, QChar token, int level);
    int AppendAmPm(const QString& f, int i);
    void AppendNumber(int value, int digits) { out_ += QString::number(value).rightJustified(digits, u'0'); }
    void AppendNested(const QString& format, int level)
    {
        if (level < MaxNesting)
            Append(format, level + 1);
    }
    bool Use12HourClock(const QString& f, int from) const;

    TDateTime value_;
    const TFormatSettings& settings_;
    int year_ = 0, month_ = 0, day_ = 0;
    int hour_ = 0, minute_ = 0, second_ = 0, msec_ = 0;
    QString out_;
    // The last letter specifier seen in the current format, upper case; an
    // 'M' right after an 'H' is read as minutes.
    QChar lastToken_;
};

int RunLength(const QString& f, int i)
{
    const QChar c = f[i].toUpper();
    int j = i;
    while (j < f.size() && f[j].toUpper() == c)
        ++j;
    return j - i;
}

bool StartsWithNoCase(const QString& f, int i, const char* text)
{
    return QStringView(f).mid(i).startsWith(QLatin1String(text), Qt::CaseInsensitive);
}

void DateTimeFormatter::Append(const QString& f, int level)
{
    const QChar savedLast = lastToken_;
    lastToken_ = QChar();
    int i = 0;
    while (i < f.size()) {
        const QChar c = f[i];
        if (c == u'\'' || c == u'"') {
            const int close = static_cast<int>(f.indexOf(c, i + 1));
            const int end = close < 0 ? static_cast<int>(f.size()) : close;
            out_ += f.mid(i + 1, end - i - 1);
            i = end + 1;
            continue;
        }
        if (c == u'/') {
            out_ += settings_.DateSeparator;
            ++i;
            continue;
        }
        if (c == u':') {
            out_ += settings_.TimeSeparator;
            ++i;
            continue;
        }
        if (c.isLetter() && c.unicode() < 128) {
            QChar token = c.toUpper();
            if (token == u'M' && lastToken_ == u'H')
                token = u'N';
            lastToken_ = token;
            i = AppendSpecifier(f, i, token, level);
            continue;
        }
        out_ += c;
        ++i;
    }
    lastToken_ = savedLast;
}

int DateTimeFormatter::AppendSpecifier(const QString& f, int i, QChar token, int level)
{
    const int count = RunLength(f, i);
    switch (token.unicode()) {
    case 'Y':
        if (count <= 2)
            AppendNumber(year_ % 100, 2);
        else
            AppendNumber(year_, 4);
        return i + count;
    case 'M':
        if (count <= 2)
            AppendNumber(month_, count);
        else
            out_ += count == 3 ? settings_.ShortMonthNames[month_] : settings_.LongMonthNames[month_];
        return i + count;
    case 'D': {
        const int dow = DayOfWeek(value_);
        if (count <= 2)
            AppendNumber(day_, count);
        else if (count == 3)
            out_ += settings_.ShortDayNames[dow];
        else if (count == 4)
            out_ += settings_.LongDayNames[dow];
        else
            AppendNested(count == 5 ? settings_.ShortDateFormat : settings_.LongDateFormat, level);
        return i + count;
    }
    case 'H': {
        int h = hour_;
        if (Use12HourClock(f, i + count)) {
            h %= 12;
            if (h == 0)
                h = 12;
        }
        AppendNumber(h, count >= 2 ? 2 : 1);
        return i + count;
    }
    case 'N':
        // Reached from 'm' after an hour: "m" and "mm" are minutes, and so
        // are longer runs, which have no name form for minutes.
        AppendNumber(minute_, count >= 2 ? 2 : 1);
        return i + count;
    case 'S':
        AppendNumber(second_, count >= 2 ? 2 : 1);
        return i + count;
    case 'Z':
        AppendNumber(msec_, count >= 3 ? 3 : 1);
        return i + count;
    case 'T':
        AppendNested(count == 1 ? settings_.ShortTimeFormat : settings_.LongTimeFormat, level);
        return i + count;
    case 'C':
        AppendNested(settings_.ShortDateFormat, level);
        // Milliseconds alone are a time of day too: with a long time format
        // that shows them, leaving them out would lose them.
        if (hour_ != 0 || minute_ != 0 || second_ != 0 || msec_ != 0) {
            out_ += u' ';
            AppendNested(settings_.LongTimeFormat, level);
        }
        return i + count;
    case 'A':
        return AppendAmPm(f, i);
    default:
        out_ += f[i];
        return i + 1;
    }
}

int DateTimeFormatter::AppendAmPm(const QString& f, int i)
{
    const bool pm = hour_ >= 12;
    if (StartsWithNoCase(f, i, "am/pm")) {
        // Written in the letter case of the format: "AM/PM" gives "PM",
        // "am/pm" gives "pm".
        out_ += pm ? f.mid(i + 3, 2) : f.mid(i, 2);
        return i + 5;
    }
    if (StartsWithNoCase(f, i, "a/p")) {
        out_ += pm ? f[i + 2] : f[i];
        return i + 3;
    }
    if (StartsWithNoCase(f, i, "ampm")) {
        out_ += pm ? settings_.TimePMString : settings_.TimeAMString;
        return i + 4;
    }
    out_ += f[i];
    return i + 1;
}

// An hour is on the 12-hour clock when the next 'a' outside quotes after
// it starts an am/pm specifier.
bool DateTimeFormatter::Use12HourClock(const QString& f, int from) const
{
    bool inQuotes = false;
    QChar quote;
    for (int i = from; i < f.size(); ++i) {
        const QChar c = f[i];
        if (inQuotes) {
            if (c == quote)
                inQuotes = false;
            continue;
        }
        if (c == u'\'' || c == u'"') {
            inQuotes = true;
            quote = c;
        } else if (c == u'a' || c == u'A') {
            return StartsWithNoCase(f, i, "am/pm") || StartsWithNoCase(f, i, "a/p")
                || StartsWithNoCase(f, i, "ampm");
        }
    }
    return false;
}

} // namespace

QString FormatDateTime(const QString& Format, TDateTime DateTime)
{
    return DateTimeFormatter(DateTime, FormatSettings()).Format(Format);
}

QString DateToStr(TDateTime DateTime)
{
    return FormatDateTime(QStringLiteral("ddddd"), DateTime);
}

QString TimeToStr(TDateTime DateTime)
{
    return FormatDateTime(QStringLiteral("tt"), DateTime);
}

QString DateTimeToStr(TDateTime DateTime)
{
    return FormatDateTime(QStringLiteral("c"), DateTime);
}
