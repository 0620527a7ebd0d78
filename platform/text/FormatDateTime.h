#pragma once
// Date-time values as text, through format strings whose locale-dependent
// parts (names, separators, morning/afternoon strings) come from
// FormatSettings().
//
// Specifiers (case-insensitive):
//   d dd          day of the month, without / with a leading zero
//   ddd dddd      short / long day name
//   ddddd dddddd  short / long date format
//   m mm          month, without / with a leading zero; directly after an
//                 hour specifier (only other characters in between) they
//                 mean minutes instead
//   mmm mmmm      short / long month name
//   yy yyyy       two-digit / four-digit year
//   h hh          hour; 12-hour clock when an am/pm specifier follows
//   n nn, s ss    minute, second
//   z zzz         millisecond, without / with leading zeros
//   t tt          short / long time format
//   am/pm a/p     "am"/"pm" (or "a"/"p") in the letter case written
//   ampm          TimeAMString or TimePMString
//   c             short date, then a blank and the long time unless the time
//                 is midnight
//   / :           DateSeparator, TimeSeparator
//   '...' "..."   literal text
// Any other character is copied. An empty format means "c".
#include "platform/text/TDateTime.h"

#include <QString>

// Raises EConvertError when the value is not a valid date-time.
QString FormatDateTime(const QString& Format, TDateTime DateTime);
// The short-date text of the date (no time of day).
QString DateToStr(TDateTime DateTime);
// The long-time text of the time of day.
QString TimeToStr(TDateTime DateTime);
// The "c" form: short date and, unless midnight, long time.
QString DateTimeToStr(TDateTime DateTime);
