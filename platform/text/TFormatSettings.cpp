#include "platform/text/TFormatSettings.h"

#include <QLocale>

namespace {

// Qt counts weekdays from Monday = 1 to Sunday = 7; ours start at Sunday.
int QtDayOfWeek(int ourIndex)
{
    return ourIndex == 1 ? 7 : ourIndex - 1;
}

// Appends the letters of one Qt specifier run (e.g. "MM", "HH", "AP") in our
// terms. Returns false for specifiers we have no equivalent for.
bool AppendSpecifier(QString& out, QChar letter, int count, bool timeFormat)
{
    switch (letter.unicode()) {
    case 'd':
    case 'y':
        out += QString(count, letter);
        return true;
    case 'M':
        out += QString(count, u'm');
        return true;
    case 'h':
    case 'H':
        out += QString(qMin(count, 2), u'h');
        return true;
    case 'm':
        // Minutes in a time format; Qt has no other meaning for 'm'.
        out += QString(qMin(count, 2), timeFormat ? u'n' : u'm');
        return true;
    case 's':
        out += QString(qMin(count, 2), u's');
        return true;
    case 'z':
        out += QString(count >= 3 ? 3 : 1, u'z');
        return true;
    case 'A':
    case 'a':
        out += letter == u'A' ? QStringLiteral("AMPM") : QStringLiteral("ampm");
        return true;
    default:
        return false;
    }
}

} // namespace

QString ConvertQtDateTimeFormat(const QString& QtFormat, bool TimeFormat, QChar* Separator)
{
    QString out;
    bool separatorFound = false;
    int i = 0;
    const int n = static_cast<int>(QtFormat.size());
    while (i < n) {
        const QChar c = QtFormat[i];
        if (c == u'\'') {
            // Quoted literal; Qt writes a quote inside quotes as ''.
            int j = i + 1;
            QString literal;
            while (j < n) {
                if (QtFormat[j] == u'\'') {
                    if (j + 1 < n && QtFormat[j + 1] == u'\'') {
                        literal += u'\'';
                        j += 2;
                        continue;
                    }
                    break;
                }
                literal += QtFormat[j++];
            }
            if (!literal.isEmpty())
                out += u'"' + literal + u'"';
            i = j + 1;
            continue;
        }
        // Qt quotes literal Latin letters, so every unquoted one is a
        // specifier; other scripts' letters (the CJK year, month and day
        // marks) are text.
        if (c.isLetter() && c.unicode() < 128) {
            int j = i;
            while (j < n && QtFormat[j] == c)
                ++j;
            // "AP" and "ap" are one specifier in Qt.
            if ((c == u'A' || c == u'a') && j < n && QtFormat[j].toUpper() == u'P')
                ++j;
            const int count = j - i;
            if (!AppendSpecifier(out, c, count, TimeFormat)) {
                // Unknown (time zone, era): dropped, with the blank before it.
                while (out.endsWith(u' '))
                    out.chop(1);
            }
            i = j;
            continue;
        }
        const QString separators = TimeFormat ? QStringLiteral(":.") : QStringLiteral("/.-");
        if (Separator && !separatorFound && separators.contains(c)) {
            *Separator = c;
            separatorFound = true;
        }
        if (separatorFound && c == *Separator)
            out += TimeFormat ? u':' : u'/';
        else if (c == u'/' || c == u':')
            out += u'"' + QString(c) + u'"'; // a plain character, not a placeholder
        else
            out += c;
        ++i;
    }
    return out.trimmed();
}

namespace {

// Dates must be readable back from their short form (the dataset filter
// compares against such text), which needs numbers and a separator. A
// locale whose short form spells the month ("d MMM yyyy" in the C locale)
// gets the numeric form in the same day-month-year order.
QString NumericShortDate(const QString& format)
{
    QString order;
    for (const QChar c : format) {
        const QChar u = c.toUpper();
        if ((u == u'D' || u == u'M' || u == u'Y') && !order.contains(u))
            order += u;
    }
    if (order == QStringLiteral("MDY"))
        return QStringLiteral("mm/dd/yyyy");
    if (order == QStringLiteral("YMD"))
        return QStringLiteral("yyyy/mm/dd");
    return QStringLiteral("dd/mm/yyyy");
}

} // namespace

TFormatSettings::TFormatSettings()
{
    TFormatSettings& s = *this;
    const char* shortDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    const char* longDays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    const char* longMonths[] = {"January", "February", "March", "April", "May", "June",
        "July", "August", "September", "October", "November", "December"};
    for (int i = 1; i <= 7; ++i) {
        s.ShortDayNames[i] = QString::fromLatin1(shortDays[i - 1]);
        s.LongDayNames[i] = QString::fromLatin1(longDays[i - 1]);
    }
    for (int i = 1; i <= 12; ++i) {
        s.LongMonthNames[i] = QString::fromLatin1(longMonths[i - 1]);
        s.ShortMonthNames[i] = s.LongMonthNames[i].left(3);
    }
}

TFormatSettings TFormatSettings::FromLocale(const QLocale& locale)
{
    TFormatSettings s;
    for (int i = 1; i <= 7; ++i) {
        s.ShortDayNames[i] = locale.dayName(QtDayOfWeek(i), QLocale::ShortFormat);
        s.LongDayNames[i] = locale.dayName(QtDayOfWeek(i), QLocale::LongFormat);
    }
    for (int i = 1; i <= 12; ++i) {
        s.ShortMonthNames[i] = locale.monthName(i, QLocale::ShortFormat);
        s.LongMonthNames[i] = locale.monthName(i, QLocale::LongFormat);
    }
    const QString am = locale.amText();
    const QString pm = locale.pmText();
    if (!am.isEmpty() && !pm.isEmpty()) {
        s.TimeAMString = am;
        s.TimePMString = pm;
    }
    QChar dateSeparator;
    s.ShortDateFormat = ConvertQtDateTimeFormat(locale.dateFormat(QLocale::ShortFormat), false, &dateSeparator);
    if (dateSeparator.isNull() || s.ShortDateFormat.contains(QStringLiteral("mmm"), Qt::CaseInsensitive))
        s.ShortDateFormat = NumericShortDate(s.ShortDateFormat);
    else
        s.DateSeparator = dateSeparator;
    s.LongDateFormat = ConvertQtDateTimeFormat(locale.dateFormat(QLocale::LongFormat), false, nullptr);
    // The long time format decides the separator: the short one of some
    // locales has none (hours only).
    s.LongTimeFormat = ConvertQtDateTimeFormat(locale.timeFormat(QLocale::LongFormat), true, &s.TimeSeparator);
    QChar shortTimeSeparator;
    s.ShortTimeFormat = ConvertQtDateTimeFormat(locale.timeFormat(QLocale::ShortFormat), true, &shortTimeSeparator);
    return s;
}

TFormatSettings& FormatSettings()
{
    static TFormatSettings settings = TFormatSettings::FromLocale(QLocale::system());
    return settings;
}

void ResetFormatSettings()
{
    FormatSettings() = TFormatSettings::FromLocale(QLocale::system());
}
