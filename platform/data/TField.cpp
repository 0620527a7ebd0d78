/*
 * Converts between a dataset column's stored variant value and the typed views callers ask for.
 * Every read goes through Value(), which asks the dataset for the active record's slot at index_.
 * Every write goes through Store(), which hands the converted value to the dataset's
 * SetFieldValue. Setters first turn the argument into the representation the field's DataType
 * calls for. Getters convert whichever alternative is stored into the type asked for, and every
 * failed conversion ends in ConvertError.
 */
#include "platform/data/TField.h"

#include "platform/core/Exceptions.h"
#include "platform/data/TDataSet.h"
#include "platform/text/FormatDateTime.h"
#include "platform/text/StrToDate.h"

#include <QLocale>
#include <cmath>
#include <limits>

// Any type not named here, ftUnknown included, reads as "unknown".
QString FieldTypeName(TFieldType type)
{
    switch (type) {
    case ftString: return QStringLiteral("string");
    case ftInteger: return QStringLiteral("integer");
    case ftBoolean: return QStringLiteral("Boolean");
    case ftFloat: return QStringLiteral("float");
    case ftDateTime: return QStringLiteral("date-time");
    case ftUnknown: break;
    }
    return QStringLiteral("unknown");
}

TField::TField(TDataSet* ADataSet, const TFieldDef& def, int index)
    : dataSet_(ADataSet)
    , def_(def)
    , index_(index)
{
}

const TFieldValue& TField::Value() const
{
    // The dataset decides which record is active; the field keeps only its column index into that
    // record.
    return dataSet_->ActiveValue(index_);
}

bool TField::IsNull() const
{
    return std::holds_alternative<std::monostate>(Value());
}

void TField::Clear()
{
    Store(std::monostate{});
}

// Builds messages such as "Field 'Qty' of type integer cannot take 'abc': not an integer" by
// joining the definition's name and type name with the caller's phrase.
void TField::ConvertError(const QString& what) const
{
    throw EConvertError(QStringLiteral("Field '%1' of type %2 %3")
                            .arg(def_.Name, FieldTypeName(def_.DataType), what));
}

// Example: with Size 3, "abcdef" becomes "abc". If the third character is the high half of a
// surrogate pair, only 2 characters are kept, so the result can be one shorter than Size.
QString TField::CutToSize(const QString& text) const
{
    if (def_.Size <= 0 || text.size() <= def_.Size)
        return text;
    // Never leave half of a surrogate pair behind.
    qsizetype keep = def_.Size;
    if (text.at(keep - 1).isHighSurrogate())
        --keep;
    return text.left(keep);
}

qint64 TField::ParseInteger(const QString& text) const
{
    bool ok = false;
    // Surrounding spaces are ignored, so " 42 " reads as 42. toLongLong reports failure for any
    // text outside the qint64 range.
    const qint64 v = text.trimmed().toLongLong(&ok);
    if (!ok)
        ConvertError(QStringLiteral("cannot take '%1': not an integer").arg(text));
    return v;
}

bool TField::ParseBoolean(const QString& text) const
{
    // Only the words true and false, in any letter case, are accepted; "1" or "yes" raise.
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    ConvertError(QStringLiteral("cannot take '%1': not True or False").arg(text));
}

double TField::ParseFloat(const QString& text) const
{
    bool ok = false;
    // The C locale fixes the decimal point as '.', whatever the user's locale, so "1,5" fails.
    // Texts that parse to infinity or NaN are refused by the isfinite check.
    const double v = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(v))
        ConvertError(QStringLiteral("cannot take '%1': not a number").arg(text));
    return v;
}

TDateTime TField::ParseDateTime(const QString& text) const
{
    TDateTime v = 0;
    if (!TryStrToDateTime(text, v))
        ConvertError(QStringLiteral("cannot take '%1': not a date and time").arg(text));
    return v;
}

QString TField::AsString() const
{
    return TextOf(Value());
}

QString TField::DisplayTextAt(int RecordIndex) const
{
    return TextOf(dataSet_->RecordValue(RecordIndex, index_));
}

// Null yields an empty string. Floats use 15 significant digits in the C locale, so 0.1 shows as
// "0.1" and 1e20 as "1e+20".
QString TField::TextOf(const TFieldValue& v) const
{
    if (const auto* s = std::get_if<QString>(&v))
        return *s;
    if (const auto* i = std::get_if<qint64>(&v))
        return QString::number(*i);
    if (const auto* b = std::get_if<bool>(&v))
        return *b ? QStringLiteral("True") : QStringLiteral("False");
    if (const auto* d = std::get_if<double>(&v)) {
        if (def_.DataType == ftDateTime) {
            try {
                // A date-time field stores a plain double, and a value that DateTimeToStr rejects
                // is raised again with the field's name.
                return DateTimeToStr(*d);
            } catch (const EConvertError&) {
                ConvertError(QStringLiteral("holds %1, which is not a valid date and time").arg(*d));
            }
        }
        return QLocale::c().toString(*d, 'g', 15);
    }
    return QString();
}

void TField::SetAsString(const QString& value)
{
    // An empty text clears a field that cannot hold text, as an emptied
    // editor would.
    if (value.isEmpty() && def_.DataType != ftString) {
        Clear();
        return;
    }
    switch (def_.DataType) {
    // An empty text reaches here only for string fields, so it is stored as "" rather than as
    // null.
    case ftString: Store(CutToSize(value)); return;
    case ftInteger: Store(ParseInteger(value)); return;
    case ftBoolean: Store(ParseBoolean(value)); return;
    case ftFloat: Store(ParseFloat(value)); return;
    case ftDateTime: Store(ParseDateTime(value)); return;
    case ftUnknown: break;
    }
    // Reached only by ftUnknown.
    ConvertError(QStringLiteral("cannot be written"));
}

// Null reads as 0, a Boolean as 1 or 0, and a string is parsed as an integer.
qint64 TField::AsLargeInt() const
{
    const TFieldValue& v = Value();
    if (const auto* i = std::get_if<qint64>(&v))
        return *i;
    if (const auto* b = std::get_if<bool>(&v))
        return *b ? 1 : 0;
    if (const auto* s = std::get_if<QString>(&v))
        return ParseInteger(*s);
    if (const auto* d = std::get_if<double>(&v)) {
        // 9.0e18 lies below the qint64 maximum (about 9.22e18), so llround cannot overflow. It
        // rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3. Date-time values are
        // refused even though they are doubles.
        if (def_.DataType == ftDateTime || !std::isfinite(*d) || std::fabs(*d) > 9.0e18)
            ConvertError(QStringLiteral("cannot be read as an integer"));
        return std::llround(*d);
    }
    return 0;
}

int TField::AsInteger() const
{
    const qint64 v = AsLargeInt();
    // Example: 3000000000 passes AsLargeInt but exceeds 2147483647, so it raises here.
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        ConvertError(QStringLiteral("holds %1, out of the integer range").arg(v));
    return static_cast<int>(v);
}

void TField::SetAsInteger(int value)
{
    SetAsLargeInt(value);
}

void TField::SetAsLargeInt(qint64 value)
{
    switch (def_.DataType) {
    case ftInteger: Store(value); return;
    // Any nonzero value stores True, -7 included.
    case ftBoolean: Store(value != 0); return;
    case ftFloat: Store(static_cast<double>(value)); return;
    // The decimal digits are cut to Size: with Size 3, 12345 is stored as "123".
    case ftString: Store(CutToSize(QString::number(value))); return;
    // A date-time field cannot take an integer.
    case ftDateTime:
    case ftUnknown: break;
    }
    ConvertError(QStringLiteral("cannot be written as an integer"));
}

// Float and date-time values raise; null reads as False.
bool TField::AsBoolean() const
{
    const TFieldValue& v = Value();
    if (const auto* b = std::get_if<bool>(&v))
        return *b;
    if (const auto* i = std::get_if<qint64>(&v))
        return *i != 0;
    if (const auto* s = std::get_if<QString>(&v))
        return ParseBoolean(*s);
    if (std::holds_alternative<double>(v))
        ConvertError(QStringLiteral("cannot be read as a Boolean"));
    return false;
}

void TField::SetAsBoolean(bool value)
{
    switch (def_.DataType) {
    case ftBoolean: Store(value); return;
    case ftInteger: Store(qint64(value ? 1 : 0)); return;
    // These are the same words TextOf writes and ParseBoolean reads.
    case ftString: Store(CutToSize(value ? QStringLiteral("True") : QStringLiteral("False"))); return;
    case ftFloat:
    case ftDateTime:
    case ftUnknown: break;
    }
    ConvertError(QStringLiteral("cannot be written as a Boolean"));
}

TDateTime TField::AsDateTime() const
{
    const TFieldValue& v = Value();
    if (const auto* d = std::get_if<double>(&v))
        return *d;
    if (const auto* s = std::get_if<QString>(&v))
        return ParseDateTime(*s);
    // Null reads as 0; integer and Boolean values raise.
    if (std::holds_alternative<std::monostate>(v))
        return 0;
    ConvertError(QStringLiteral("cannot be read as a date and time"));
}

void TField::SetAsDateTime(TDateTime value)
{
    // NaN and infinity are refused before the field type is looked at.
    if (!std::isfinite(value))
        ConvertError(QStringLiteral("cannot take a date and time that is not a number"));
    switch (def_.DataType) {
    case ftDateTime:
    case ftFloat: Store(value); return;
    case ftString: Store(CutToSize(DateTimeToStr(value))); return;
    case ftInteger:
    case ftBoolean:
    case ftUnknown: break;
    }
    ConvertError(QStringLiteral("cannot be written as a date and time"));
}

double TField::AsFloat() const
{
    // A date-time field returns its raw double, and null reads as 0.0.
    const TFieldValue& v = Value();
    if (const auto* d = std::get_if<double>(&v))
        return *d;
    if (const auto* i = std::get_if<qint64>(&v))
        return static_cast<double>(*i);
    if (const auto* s = std::get_if<QString>(&v))
        return ParseFloat(*s);
    if (std::holds_alternative<bool>(v))
        ConvertError(QStringLiteral("cannot be read as a number"));
    return 0;
}

void TField::SetAsFloat(double value)
{
    if (!std::isfinite(value))
        ConvertError(QStringLiteral("cannot take a value that is not a finite number"));
    switch (def_.DataType) {
    case ftFloat:
    case ftDateTime: Store(value); return;
    case ftInteger:
        // Beyond ±9.0e18 the value falls through to the error; otherwise it is rounded, so 1.5
        // stores 2.
        if (std::fabs(value) > 9.0e18)
            break;
        Store(qint64(std::llround(value)));
        return;
    // Uses the same format as TextOf, so reading back gives the same text.
    case ftString: Store(CutToSize(QLocale::c().toString(value, 'g', 15))); return;
    case ftBoolean:
    case ftUnknown: break;
    }
    ConvertError(QStringLiteral("cannot be written as a number"));
}

// Routes each alternative to the setter for that type, so a value of another type is converted to
// the field's own. For example, qint64 5 written to a float field stores 5.0. An empty string
// written to a non-string field clears it, by way of SetAsString, and monostate clears.
void TField::SetValue(const TFieldValue& value)
{
    if (const auto* s = std::get_if<QString>(&value))
        SetAsString(*s);
    else if (const auto* i = std::get_if<qint64>(&value))
        SetAsLargeInt(*i);
    else if (const auto* b = std::get_if<bool>(&value))
        SetAsBoolean(*b);
    else if (const auto* d = std::get_if<double>(&value))
        SetAsFloat(*d);
    else
        Clear();
}

void TField::Store(TFieldValue value)
{
    dataSet_->SetFieldValue(this, std::move(value));
}
