#pragma once
// Reading dates and times from text in the locale's short date order and
// separators (FormatSettings()): the reverse of DateToStr and TimeToStr.
//
// A date is two or three numbers separated by DateSeparator, in the order
// of ShortDateFormat (day-month-year, month-day-year or year-month-day);
// with two numbers the year is the current one, and a year of one or two
// digits falls within TwoDigitYearCenturyWindow of today. A time is hours,
// then optionally minutes, seconds (separated by TimeSeparator) and
// milliseconds (after '.'), then an optional am/pm string. Blanks around
// the parts are allowed; anything else raises EConvertError naming the text.
#include "platform/text/TDateTime.h"

#include <QString>

TDateTime StrToDate(const QString& S);
TDateTime StrToTime(const QString& S);
// A date, optionally followed by a blank and a time.
TDateTime StrToDateTime(const QString& S);
// The same without raising: false (and Result untouched) when invalid.
bool TryStrToDate(const QString& S, TDateTime& Result);
bool TryStrToTime(const QString& S, TDateTime& Result);
bool TryStrToDateTime(const QString& S, TDateTime& Result);
