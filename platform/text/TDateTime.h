#pragma once
// Dates and times as one double: the whole part counts days since
// 30 December 1899, the fraction is the time of day. Encoding and decoding
// go through std::chrono's civil calendar.
//
// A value before 30 December 1899 is negative; its whole part (rounded
// toward zero) is still the day and the absolute value of its fraction the
// time, so -1.25 is 29 December 1899, 06:00.
#include <cstdint>

using TDateTime = double;

// Raises EConvertError for an invalid date or time.
TDateTime EncodeDate(int Year, int Month, int Day);
TDateTime EncodeTime(int Hour, int Min, int Sec, int MSec);
// The same without raising: false (and Result untouched) when invalid.
bool TryEncodeDate(int Year, int Month, int Day, TDateTime& Result);
bool TryEncodeTime(int Hour, int Min, int Sec, int MSec, TDateTime& Result);
// Raise EConvertError for a value outside the years 1 to 9999 or not finite.
void DecodeDate(TDateTime Value, int& Year, int& Month, int& Day);
void DecodeTime(TDateTime Value, int& Hour, int& Min, int& Sec, int& MSec);
TDateTime Now();
TDateTime Date();
// 1 = Sunday ... 7 = Saturday.
int DayOfWeek(TDateTime Value);
