/*
 * Converts single values between C++ and their JSON forms. Each reader checks the JSON kind first
 * and raises a stream error naming the path and, through Expected, the kind it found. Integers go
 * through one range check shared by plain integers and colours. Enumerations are matched by their
 * position in a name list, and sets are bit masks over those positions. Date-times are accepted
 * only after the date and time routines have validated them.
 */
#include "platform/stream/ValueCodecs.h"

#include "platform/core/Exceptions.h"
#include "platform/stream/ColorIdents.h"

#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace {

[[noreturn]] void Expected(const QString& path, const char* what, const TJson& found)
{
    ThrowStreamError(path, QStringLiteral("expected %1, found %2").arg(QLatin1String(what), QLatin1String(JsonKindName(found))));
}

// An unsigned number is compared with high alone; with int bounds, 3000000000 is refused as out of
// range.
std::int64_t ReadInteger(const TJson& value, const QString& path, std::int64_t low, std::int64_t high, const char* what)
{
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(high))
            ThrowStreamError(path, QStringLiteral("%1 is out of range").arg(v));
        return static_cast<std::int64_t>(v);
    }
    // A number with a fraction, even 1.0, is not an integer kind and fails here.
    if (!value.is_number_integer())
        Expected(path, what, value);
    const auto v = value.get<std::int64_t>();
    if (v < low || v > high)
        ThrowStreamError(path, QStringLiteral("%1 is out of range").arg(v));
    return v;
}

QString Quoted(const QString& s)
{
    return u'"' + s + u'"';
}

} // namespace

int ReadIntValue(const TJson& Value, const QString& Path)
{
    return static_cast<int>(ReadInteger(Value, Path, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), "an integer"));
}

bool ReadBoolValue(const TJson& Value, const QString& Path)
{
    if (!Value.is_boolean())
        Expected(Path, "true or false", Value);
    return Value.get<bool>();
}

double ReadDoubleValue(const TJson& Value, const QString& Path)
{
    if (!Value.is_number())
        Expected(Path, "a number", Value);
    // Any number is accepted, integers included, and converted to double.
    return Value.get<double>();
}

TJson WriteDoubleValue(const double& Value, const QString& Path)
{
    if (!std::isfinite(Value))
        ThrowStreamError(Path, QStringLiteral("%1 cannot be stored").arg(Value));
    return TJson(Value);
}

QString ReadStringValue(const TJson& Value, const QString& Path)
{
    if (!Value.is_string())
        Expected(Path, "a string", Value);
    return JsonToQString(Value);
}

QStringList ReadStringListValue(const TJson& Value, const QString& Path)
{
    if (!Value.is_array())
        Expected(Path, "an array of strings", Value);
    QStringList lines;
    for (size_t i = 0; i < Value.size(); ++i)
        lines.append(ReadStringValue(Value[i], Path + QStringLiteral("[%1]").arg(i)));
    return lines;
}

TJson WriteStringListValue(const QStringList& Value)
{
    TJson out = TJson::array();
    for (const QString& line : Value)
        out.push_back(QStringToJson(line));
    return out;
}

std::int32_t ReadColorValue(const TJson& Value, const QString& Path)
{
    if (Value.is_string()) {
        std::int32_t color = 0;
        const QString ident = JsonToQString(Value);
        // Names are resolved through the colour identifier table; an unknown name is refused
        // rather than read as a number.
        if (!IdentToColor(ident, color))
            ThrowStreamError(Path, QStringLiteral("unknown colour name %1").arg(Quoted(ident)));
        return color;
    }
    if (!Value.is_number_integer())
        Expected(Path, "a colour name or an integer", Value);
    // System colours have the top bit set; both their negative 32-bit form
    // and the unsigned form ($80000005 written as 2147483653) are accepted.
    const std::int64_t v = ReadInteger(Value, Path, std::numeric_limits<std::int32_t>::min(),
        std::numeric_limits<std::uint32_t>::max(), "a colour name or an integer");
    // The unsigned form is narrowed to the same 32-bit pattern, so 4294967295 becomes -1, just
    // like the negative form.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
}

TJson WriteColorValue(std::int32_t Value)
{
    const QString ident = ColorToIdent(Value);
    // An empty identifier means the colour has no name, so it is written as an integer, which is
    // negative when the top bit is set.
    return ident.isEmpty() ? TJson(Value) : QStringToJson(ident);
}

int ReadEnumValue(const TJson& Value, const QString& Path, const QStringList& Names)
{
    if (!Value.is_string())
        Expected(Path, "a value name", Value);
    const QString name = JsonToQString(Value);
    // The first name that matches ignoring case gives the ordinal, so a repeated name always
    // resolves to its earlier position.
    for (int i = 0; i < Names.size(); ++i)
        if (Names[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    ThrowStreamError(Path, QStringLiteral("unknown value %1 (expected one of %2)").arg(Quoted(name), Names.join(QStringLiteral(", "))));
}

TJson WriteEnumValue(int Value, const QString& Path, const QStringList& Names)
{
    // An ordinal outside Names cannot be named, so writing fails and the message gives the value.
    if (Value < 0 || Value >= Names.size())
        ThrowStreamError(Path, QStringLiteral("value %1 has no name").arg(Value));
    return QStringToJson(Names[Value]);
}

std::uint32_t ReadSetValue(const TJson& Value, const QString& Path, const QStringList& Names)
{
    if (!Value.is_array())
        Expected(Path, "an array of value names", Value);
    std::uint32_t bits = 0;
    for (size_t i = 0; i < Value.size(); ++i)
        bits |= 1u << ReadEnumValue(Value[i], Path + QStringLiteral("[%1]").arg(i), Names);
    return bits;
}

TJson WriteSetValue(std::uint32_t Bits, const QString& Path, const QStringList& Names)
{
    TJson out = TJson::array();
    // Members are written in ordinal order, so reading and then writing puts the names in Names
    // order.
    for (int i = 0; i < 32; ++i) {
        if ((Bits & (1u << i)) == 0)
            continue;
        out.push_back(WriteEnumValue(i, Path, Names));
    }
    return out;
}

TDateTime ReadDateTimeValue(const TJson& Value, const QString& Path)
{
    // A number is checked by decoding its date, so a day count the date routine refuses is
    // reported with the path; otherwise the number is returned unchanged, fraction included.
    if (Value.is_number()) {
        const double v = Value.get<double>();
        int y, m, d;
        try {
            DecodeDate(v, y, m, d);
        } catch (const EConvertError& e) {
            ThrowStreamError(Path, e.Message());
        }
        return v;
    }
    if (!Value.is_string())
        Expected(Path, "a date-time text", Value);
    const QString text = JsonToQString(Value);
    static const QRegularExpression form(
        QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})(?:T(\\d{2}):(\\d{2}):(\\d{2})(?:\\.(\\d{3}))?)?$"));
    const QRegularExpressionMatch match = form.match(text);
    TDateTime date = 0;
    TDateTime time = 0;
    // A date without a time leaves groups 4 to 7 empty; toInt gives 0 for empty text, so the time
    // is midnight.
    auto part = [&](int i) { return match.captured(i).toInt(); };
    // The pattern only fixes digit counts; TryEncodeDate and TryEncodeTime refuse values it
    // allows, such as month 13 or hour 25. The captures are read only after a match succeeds.
    if (!match.hasMatch() || !TryEncodeDate(part(1), part(2), part(3), date)
        || !TryEncodeTime(part(4), part(5), part(6), part(7), time))
        ThrowStreamError(Path, QStringLiteral("%1 is not a date-time of the form yyyy-mm-ddThh:nn:ss.zzz").arg(Quoted(text)));
    // Before 30 December 1899 the time counts away from zero.
    return date < 0 ? date - time : date + time;
}

TJson WriteDateTimeValue(TDateTime Value, const QString& Path)
{
    int y, m, d, h, n, s, z;
    try {
        DecodeDate(Value, y, m, d);
        DecodeTime(Value, h, n, s, z);
    } catch (const EConvertError& e) {
        ThrowStreamError(Path, e.Message());
    }
    // The year is padded to four digits and the month and day to two, so day 2 of month 3 appears
    // as "-03-02".
    QString text = QStringLiteral("%1-%2-%3").arg(y, 4, 10, QChar(u'0')).arg(m, 2, 10, QChar(u'0')).arg(d, 2, 10, QChar(u'0'));
    // The time part is added only when a field is non-zero, so a whole day is written in the
    // date-only form and reads back as the same value.
    if (h != 0 || n != 0 || s != 0 || z != 0)
        text += QStringLiteral("T%1:%2:%3.%4")
                    .arg(h, 2, 10, QChar(u'0'))
                    .arg(n, 2, 10, QChar(u'0'))
                    .arg(s, 2, 10, QChar(u'0'))
                    .arg(z, 3, 10, QChar(u'0'));
    return QStringToJson(text);
}
