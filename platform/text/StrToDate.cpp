/*
 * Reads dates and times from text using the process-wide FormatSettings(). A Scanner moves once
 * through the text, skipping blanks before each token. ScanDate reads two or three numbers joined
 * by DateSeparator and places them in the order of ShortDateFormat. ScanTime reads hours, optional
 * minutes, seconds and milliseconds, then an optional morning or afternoon word. The Try functions
 * succeed only when nothing but blanks is left; the Str functions raise EConvertError through Fail
 * instead.
 */
#include "platform/text/StrToDate.h"

#include "platform/core/Exceptions.h"
#include "platform/text/TFormatSettings.h"

#include <QDate>

namespace {

// Reads one text from left to right; every Scan* either consumes what it
// recognises and returns true, or leaves the position alone.
class Scanner {
public:
    // Holds a reference, so the text must outlive the scanner.
    explicit Scanner(const QString& text)
        : text_(text)
    {
    }

    void SkipBlanks()
    {
        // Direction marks that some locales put around separators count
        // as blanks.
        while (pos_ < text_.size() && (text_[pos_].isSpace() || text_[pos_].category() == QChar::Other_Format))
            ++pos_;
    }
    bool AtEnd()
    {
        SkipBlanks();
        return pos_ >= text_.size();
    }
    bool ScanChar(QChar c)
    {
        SkipBlanks();
        if (pos_ < text_.size() && text_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }
    // Up to 9 digits; Digits receives how many were read.
    bool ScanNumber(int& Value, int& Digits)
    {
        SkipBlanks();
        int value = 0;
        int digits = 0;
        // Nine digits always fit an int; a tenth is left unread, so "1234567890" reads 123456789
        // and the leftover "0" then fails a later check.
        while (pos_ + digits < text_.size() && text_[pos_ + digits].isDigit() && digits < 9) {
            value = value * 10 + text_[pos_ + digits].digitValue();
            ++digits;
        }
        if (digits == 0)
            return false;
        pos_ += digits;
        Value = value;
        Digits = digits;
        return true;
    }
    bool ScanText(const QString& word)
    {
        SkipBlanks();
        // An empty word never matches, so an empty morning or afternoon setting is passed over.
        if (word.isEmpty() || !QStringView(text_).mid(pos_).startsWith(word, Qt::CaseInsensitive))
            return false;
        pos_ += static_cast<int>(word.size());
        return true;
    }

private:
    const QString& text_;
    int pos_ = 0;
};

// The order of day, month and year in the short date format, as "DMY",
// "MDY" or "YMD".
QString DateOrder(const QString& format)
{
    // Quoted text is skipped and only the first of each letter counts, so "dd/mm/yyyy" gives
    // "DMY"; a format missing one of the three falls back to "MDY".
    QString order;
    QChar quote;
    for (const QChar c : format) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == u'\'' || c == u'"') {
            quote = c;
            continue;
        }
        const QChar u = c.toUpper();
        if ((u == u'D' || u == u'M' || u == u'Y') && !order.contains(u))
            order += u;
    }
    return order.size() == 3 ? order : QStringLiteral("MDY");
}

// A short year takes the century of base and moves forward a century when it is below base. With
// the current year 2040 and a window of 50, base is 1990, so 30 becomes 2030 and 95 becomes 1995.
// Years of three or more digits stay as written.
int ExpandYear(int year, int digits, int window)
{
    if (digits > 2)
        return year;
    const int current = QDate::currentDate().year();
    const int base = current - window;
    year += base / 100 * 100;
    if (window > 0 && year < base)
        year += 100;
    return year;
}

bool ScanDate(Scanner& in, const TFormatSettings& fs, TDateTime& result)
{
    int n[3] = {0, 0, 0};
    int digits[3] = {0, 0, 0};
    int count = 0;
    if (!in.ScanNumber(n[0], digits[0]))
        return false;
    count = 1;
    while (count < 3 && in.ScanChar(fs.DateSeparator)) {
        if (!in.ScanNumber(n[count], digits[count]))
            return false;
        ++count;
    }
    // A separator may also close the date ("12.12.2026." in some locales).
    in.ScanChar(fs.DateSeparator);
    if (count < 2)
        return false;
    const QString order = DateOrder(fs.ShortDateFormat);
    int year = QDate::currentDate().year();
    int month = 0;
    int day = 0;
    int yearDigits = 4;
    // "YMD" and "MDY" both give "MD", so "12/31" is 31 December of the current year.
    if (count == 2) {
        // Day and month in the order they have without the year.
        const QString dm = QString(order).remove(u'Y');
        month = dm[0] == u'M' ? n[0] : n[1];
        day = dm[0] == u'M' ? n[1] : n[0];
    } else {
        for (int i = 0; i < 3; ++i) {
            if (order[i] == u'Y') {
                year = n[i];
                yearDigits = digits[i];
            } else if (order[i] == u'M') {
                month = n[i];
            } else {
                day = n[i];
            }
        }
        year = ExpandYear(year, yearDigits, fs.TwoDigitYearCenturyWindow);
    }
    // TryEncodeDate rejects impossible days such as 31/02.
    return TryEncodeDate(year, month, day, result);
}

// A bare hour counts as a time only with a morning or afternoon word: "7 PM" gives 19:00, while
// "7" alone fails.
bool ScanTime(Scanner& in, const TFormatSettings& fs, TDateTime& result)
{
    int hour = 0, minute = 0, second = 0, msec = 0, digits = 0;
    if (!in.ScanNumber(hour, digits))
        return false;
    bool hasMinutes = false;
    if (in.ScanChar(fs.TimeSeparator)) {
        if (!in.ScanNumber(minute, digits))
            return false;
        hasMinutes = true;
        if (in.ScanChar(fs.TimeSeparator)) {
            if (!in.ScanNumber(second, digits))
                return false;
            if (in.ScanChar(u'.')) {
                // ".5" becomes 500 and ".05" becomes 50; more than three digits fail.
                if (!in.ScanNumber(msec, digits) || digits > 3)
                    return false;
                // ".5" is half a second, as written.
                for (; digits < 3; ++digits)
                    msec *= 10;
            }
        }
    }
    int half = -1; // 0 morning, 1 afternoon
    // The settings' strings are tried before the English AM and PM, and all match regardless of
    // letter case.
    if (in.ScanText(fs.TimeAMString) || in.ScanText(QStringLiteral("AM")))
        half = 0;
    else if (in.ScanText(fs.TimePMString) || in.ScanText(QStringLiteral("PM")))
        half = 1;
    if (!hasMinutes && half < 0)
        return false;
    if (half >= 0) {
        // With a half given, the hour must be 1 to 12: 12 AM gives 0, 12 PM gives 12, 7 PM gives
        // 19.
        if (hour < 1 || hour > 12)
            return false;
        hour = hour % 12 + half * 12;
    }
    return TryEncodeTime(hour, minute, second, msec, result);
}

// The message quotes the whole input, as in "'31/02' is not a valid date".
[[noreturn]] void Fail(const QString& S, const char* what)
{
    throw EConvertError(QStringLiteral("'%1' is not a valid %2").arg(S, QLatin1String(what)));
}

} // namespace

bool TryStrToDate(const QString& S, TDateTime& Result)
{
    Scanner in(S);
    TDateTime date = 0;
    if (!ScanDate(in, FormatSettings(), date) || !in.AtEnd())
        return false;
    Result = date;
    return true;
}

bool TryStrToTime(const QString& S, TDateTime& Result)
{
    Scanner in(S);
    TDateTime time = 0;
    if (!ScanTime(in, FormatSettings(), time) || !in.AtEnd())
        return false;
    Result = time;
    return true;
}

bool TryStrToDateTime(const QString& S, TDateTime& Result)
{
    Scanner in(S);
    const TFormatSettings& fs = FormatSettings();
    TDateTime date = 0;
    TDateTime time = 0;
    if (!ScanDate(in, fs, date))
        return false;
    // After the date, only blanks may remain, or else a complete time that fills the rest.
    if (!in.AtEnd() && (!ScanTime(in, fs, time) || !in.AtEnd()))
        return false;
    // A negative date carries its time as the absolute fraction.
    Result = date < 0 ? date - time : date + time;
    return true;
}

TDateTime StrToDate(const QString& S)
{
    TDateTime result = 0;
    if (!TryStrToDate(S, result))
        Fail(S, "date");
    return result;
}

TDateTime StrToTime(const QString& S)
{
    TDateTime result = 0;
    if (!TryStrToTime(S, result))
        Fail(S, "time");
    return result;
}

TDateTime StrToDateTime(const QString& S)
{
    TDateTime result = 0;
    if (!TryStrToDateTime(S, result))
        Fail(S, "date and time");
    return result;
}
