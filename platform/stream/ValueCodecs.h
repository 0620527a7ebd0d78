#pragma once
// Stored forms of single values: how an integer, a Boolean, a text, a
// colour, an enumeration value, a set, a date-time or a list of texts
// appears in JSON, and how it is read back. Readers raise EStreamError
// naming Path ("Display.DisplayUnit: expected an integer, found a string").
#include "platform/stream/StreamJson.h"
#include "platform/text/TDateTime.h"

#include <QStringList>

#include <cstdint>

int ReadIntValue(const TJson& Value, const QString& Path);
bool ReadBoolValue(const TJson& Value, const QString& Path);
double ReadDoubleValue(const TJson& Value, const QString& Path);
// JSON has no infinities or NaN: such a value cannot be written.
TJson WriteDoubleValue(const double& Value, const QString& Path);
QString ReadStringValue(const TJson& Value, const QString& Path);
QStringList ReadStringListValue(const TJson& Value, const QString& Path);
TJson WriteStringListValue(const QStringList& Value);

// A colour is stored by name when it has one ("clWindow", "clRed"),
// otherwise as its integer value; both forms are read.
std::int32_t ReadColorValue(const TJson& Value, const QString& Path);
TJson WriteColorValue(std::int32_t Value);

// An enumeration value is stored by the name of its ordinal in Names;
// names are read ignoring case.
int ReadEnumValue(const TJson& Value, const QString& Path, const QStringList& Names);
TJson WriteEnumValue(int Value, const QString& Path, const QStringList& Names);

// A set is stored as the array of the names of its members (bit i of Bits
// is member Names[i]).
std::uint32_t ReadSetValue(const TJson& Value, const QString& Path, const QStringList& Names);
TJson WriteSetValue(std::uint32_t Bits, const QString& Path, const QStringList& Names);

// A date-time is stored as text, "yyyy-mm-dd" for a whole day and
// "yyyy-mm-ddThh:nn:ss.zzz" otherwise; a plain number (days since
// 30 December 1899) is read too.
TDateTime ReadDateTimeValue(const TJson& Value, const QString& Path);
TJson WriteDateTimeValue(TDateTime Value, const QString& Path);
