/*
 * Converts values between the server's text form and the dataset's field values. FieldFromType
 * maps a format_type string to a field definition. ParseValue and ParseDateTime read column text
 * strictly, while FormatValue and FormatDateTime write parameter text. Date-times are TDateTime
 * doubles: whole days counted from the date Epoch returns, with the time of day in the fraction.
 * Digits and ParseTime advance a shared pointer and return -1 on failure, so callers check both
 * the result and that the pointer reached the end.
 */
#include "platform/pgdata/PgText.h"

#include "platform/core/Exceptions.h"

#include <QDate>
#include <QRegularExpression>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace pgtext {

namespace {

// 86400 seconds times one million.
constexpr qint64 MicrosPerDay = 86400000000LL;

qint64 Epoch()
{
    // Computed once. Julian day numbers turn date differences into plain integer subtraction.
    static const qint64 epoch = QDate(1899, 12, 30).toJulianDay();
    return epoch;
}

// Reads exactly Count digits at p; -1 when they are not there.
int Digits(const char*& p, const char* end, int count)
{
    // p moves past each digit that is read and stops at the first bad character.
    int v = 0;
    for (int i = 0; i < count; ++i, ++p) {
        if (p >= end || *p < '0' || *p > '9')
            return -1;
        v = v * 10 + (*p - '0');
    }
    return v;
}

// "HH:MM:SS[.f...]" into microseconds of the day; -1 when malformed.
qint64 ParseTime(const char*& p, const char* end)
{
    const int h = Digits(p, end, 2);
    // Each separator is checked against end before it is read, so short input fails instead of
    // reading past the buffer.
    if (h < 0 || p >= end || *p++ != ':')
        return -1;
    const int m = Digits(p, end, 2);
    if (m < 0 || p >= end || *p++ != ':')
        return -1;
    const int s = Digits(p, end, 2);
    if (s < 0)
        return -1;
    qint64 micros = 0;
    // Only the first six fraction digits count; further digits are skipped without rounding, and
    // fewer are scaled up. For example, ".5" gives 500000 and ".1234567" gives 123456.
    if (p < end && *p == '.') {
        ++p;
        int n = 0;
        while (p < end && *p >= '0' && *p <= '9') {
            if (n < 6) {
                micros = micros * 10 + (*p - '0');
                ++n;
            }
            ++p;
        }
        // A dot with no digits after it is malformed.
        if (n == 0)
            return -1;
        for (; n < 6; ++n)
            micros *= 10;
    }
    // 24:00:00 is a valid time of the server's time type: the end of the day.
    if (m > 59 || s > 59 || h > 24 || (h == 24 && (m || s || micros)))
        return -1;
    // For example, 01:02:03.5 gives (3600 + 120 + 3) * 1000000 + 500000 = 3723500000.
    return (qint64(h) * 3600 + m * 60 + s) * 1000000 + micros;
}

double ToDateTime(qint64 days, qint64 micros)
{
    // The whole part counts days and the fraction is the time of day, also
    // before 1899 (where the fraction is subtracted), as TDateTime has it.
    const double fraction = double(micros) / double(MicrosPerDay);
    // For example, noon one day before the epoch (days -1, half a day) gives -1.5 rather than
    // -0.5.
    return days >= 0 ? double(days) + fraction : double(days) - fraction;
}

} // namespace

TFieldDef FieldFromType(const QString& Name, const QString& Type)
{
    TFieldDef def;
    def.Name = Name;
    // Trimming and lowercasing make the matches below indifferent to case and spacing.
    const QString t = Type.trimmed().toLower();
    // For example, "character varying(38)" matches here and gives ftString with size 38.
    static const QRegularExpression sized(QStringLiteral("^(character varying|character|varchar|char|bpchar)\\((\\d+)\\)$"));
    const auto m = sized.match(t);
    // The part before any parenthesis, so that "numeric(10,2)" still counts as numeric.
    const QString base = t.section(u'(', 0, 0).trimmed();
    if (m.hasMatch()) {
        def.DataType = ftString;
        def.Size = m.captured(2).toInt();
    } else if (t == u"text" || t == u"character varying" || t == u"character" || t == u"bpchar") {
        def.DataType = ftString;
        // An unsized "character" means one character. text, bpchar and unsized varying types get
        // size 0.
        def.Size = t == u"character" ? 1 : 0;
    } else if (t == u"uuid") {
        def.DataType = ftString;
        def.Size = 36;
    } else if (t == u"integer" || t == u"bigint" || t == u"smallint") {
        def.DataType = ftInteger;
    } else if (t == u"boolean") {
        def.DataType = ftBoolean;
    } else if (t == u"double precision" || t == u"real" || base == u"numeric") {
        def.DataType = ftFloat;
    } else if (t == u"date" || t.startsWith(QLatin1String("timestamp")) || t.startsWith(QLatin1String("time"))) {
        // Zoned times would show another zone's clock: left unmatched.
        if (!t.contains(QLatin1String("with time zone")))
            def.DataType = ftDateTime;
    }
    // A type that no branch matches is returned with its DataType left as set by TFieldDef's
    // defaults.
    return def;
}

std::optional<double> ParseDateTime(const char* Text, int Length)
{
    const char* p = Text;
    const char* end = Text + Length;
    // A colon at index 2 marks a bare time, returned as a fraction of one day; "12:00:00" gives
    // 0.5.
    if (Length >= 3 && Text[2] == ':') {
        const qint64 micros = ParseTime(p, end);
        if (micros < 0 || p != end)
            return std::nullopt;
        return double(micros) / double(MicrosPerDay);
    }
    // The year needs four digits and must be at least 1, so year 0 and longer years are refused.
    const int y = Digits(p, end, 4);
    if (y < 1 || p >= end || *p++ != '-')
        return std::nullopt;
    const int mo = Digits(p, end, 2);
    if (mo < 0 || p >= end || *p++ != '-')
        return std::nullopt;
    const int d = Digits(p, end, 2);
    const QDate date(y, mo, d);
    // QDate refuses impossible days such as February 30.
    if (d < 0 || !date.isValid())
        return std::nullopt;
    qint64 micros = 0;
    if (p < end) {
        // A time must follow after either a space or a "T"; any other character is refused.
        if (*p != ' ' && *p != 'T')
            return std::nullopt;
        ++p;
        micros = ParseTime(p, end);
        if (micros < 0)
            return std::nullopt;
    }
    // Trailing text of any kind, such as a zone offset, makes the whole value invalid.
    if (p != end)
        return std::nullopt;
    return ToDateTime(date.toJulianDay() - Epoch(), micros);
}

std::optional<QByteArray> FormatDateTime(double Value)
{
    // Non-finite and very large values are refused before any day arithmetic; the exact year range
    // is checked after conversion.
    if (!std::isfinite(Value) || std::fabs(Value) > 3e6)
        return std::nullopt;
    const double whole = std::trunc(Value);
    // The fraction is taken as a positive number of microseconds. If rounding gives a whole day,
    // it is carried into the day in the value's own direction; 0.99999999999 becomes 00:00:00 of
    // the next day.
    qint64 micros = std::llround(std::fabs(Value - whole) * double(MicrosPerDay));
    qint64 day = Epoch() + qint64(whole);
    if (micros >= MicrosPerDay) {
        micros -= MicrosPerDay;
        day += Value < 0 ? -1 : 1;
    }
    const QDate date = QDate::fromJulianDay(day);
    if (!date.isValid() || date.year() < 1 || date.year() > 9999)
        return std::nullopt;
    const qint64 seconds = micros / 1000000;
    char text[40];
    // The output always has six fraction digits, matching the precision ParseTime reads back.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%06d", date.year(), date.month(), date.day(),
                  int(seconds / 3600), int(seconds / 60 % 60), int(seconds % 60), int(micros % 1000000));
    return QByteArray(text);
}

bool ParseValue(TFieldType Type, const char* Text, int Length, TFieldValue& Out)
{
    switch (Type) {
    // Any bytes are accepted as UTF-8 text.
    case ftString: Out = QString::fromUtf8(Text, Length); return true;
    case ftInteger: {
        bool ok = false;
        // ok is false for non-numeric or overflowing text. Out is assigned either way, but the
        // caller is told the value failed.
        const qint64 v = QByteArray::fromRawData(Text, Length).toLongLong(&ok);
        Out = v;
        return ok;
    }
    case ftBoolean:
        if (Length == 1 && (Text[0] == 't' || Text[0] == 'f')) {
            Out = Text[0] == 't';
            return true;
        }
        return false;
    case ftFloat: {
        const QByteArray t = QByteArray::fromRawData(Text, Length);
        // The server writes non-finite floats as these exact words.
        if (t == "NaN")
            Out = std::nan("");
        else if (t == "Infinity" || t == "-Infinity")
            Out = t.startsWith('-') ? -HUGE_VAL : HUGE_VAL;
        else {
            bool ok = false;
            Out = t.toDouble(&ok);
            return ok;
        }
        return true;
    }
    case ftDateTime:
        if (const auto v = ParseDateTime(Text, Length)) {
            Out = *v;
            return true;
        }
        return false;
    case ftUnknown: break;
    }
    return false;
}

std::optional<QByteArray> FormatValue(TFieldType Type, const TFieldValue& Value)
{
    // Alternatives are tried in turn. A value that is none of them is a null one, and its nullopt
    // is sent by Exec as SQL NULL.
    if (const auto* s = std::get_if<QString>(&Value)) {
        // The server's text cannot hold NUL, and a C string would end there
        // without a word: the value is refused instead of cut short.
        if (s->contains(QChar(u'\0')))
            throw EDatabaseError(QStringLiteral("a text value holds a NUL character, which the server cannot store"));
        return s->toUtf8();
    }
    if (const auto* i = std::get_if<qint64>(&Value))
        return QByteArray::number(*i);
    if (const auto* b = std::get_if<bool>(&Value))
        return QByteArray(*b ? "true" : "false");
    if (const auto* d = std::get_if<double>(&Value)) {
        // A double in a date-time field is written as a date-time; in any other field it is
        // written as a number.
        if (Type == ftDateTime) {
            const auto text = FormatDateTime(*d);
            if (!text)
                throw EDatabaseError(QStringLiteral("the date-time value %1 lies outside the years 1 to 9999").arg(*d));
            return text;
        }
        if (std::isnan(*d))
            return QByteArray("NaN");
        if (std::isinf(*d))
            return QByteArray(*d < 0 ? "-Infinity" : "Infinity");
        // 17 significant digits let the server's value read back as the same double.
        return QByteArray::number(*d, 'g', 17);
    }
    return std::nullopt;
}

} // namespace pgtext
