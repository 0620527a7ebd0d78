#pragma once
// Dates and times as one double: the whole part counts days since
// 30 December 1899, the fraction is the time of day. Encoding and decoding
// go through std::chrono's civil calendar.
#include <cstdint>

using TDateTime = double;

// Raises EConvertError for an invalid date or time.
TDateTime EncodeDate(int Year, int Month, int Day);
TDateTime EncodeTime(int Hour, int Min, int Sec, int MSec);
void DecodeDate(TDateTime Value, int& Year, int& Month, int& Day);
void DecodeTime(TDateTime Value, int& Hour, int& Min, int& Sec, int& MSec);
TDateTime Now();
TDateTime Date();
// 1 = Sunday ... 7 = Saturday.
int DayOfWeek(TDateTime Value);
