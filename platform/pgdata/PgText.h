#pragma once
// Values between the server's text form and the dataset's field values.
// Everything read from the server is checked: a value that does not parse
// as its field's type is refused, never taken as zero.
#include "platform/data/TFieldDef.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace pgtext {

// The field a server column type gives (format_type's text, e.g.
// "character varying(38)", "timestamp without time zone"); ftUnknown when
// none does.
TFieldDef FieldFromType(const QString& Name, const QString& Type);

// "YYYY-MM-DD", "YYYY-MM-DD HH:MM:SS[.ffffff]" or "HH:MM:SS[.ffffff]" as a
// TDateTime; nothing for anything else (time zones, BC, infinity).
std::optional<double> ParseDateTime(const char* Text, int Length);
// A TDateTime as "YYYY-MM-DD HH:MM:SS.ffffff" (microseconds, as the
// server keeps them); nothing for a value outside years 1 to 9999.
std::optional<QByteArray> FormatDateTime(double Value);

// Server text of a column to a field value; false when it is not one.
bool ParseValue(TFieldType Type, const char* Text, int Length, TFieldValue& Out);
// A field value as parameter text; nothing for null. Raises EDatabaseError
// for values the server cannot hold (a NUL in text, a date out of range).
std::optional<QByteArray> FormatValue(TFieldType Type, const TFieldValue& Value);

} // namespace pgtext
