// Fuzzes date-time text: any format string formats without crashing or
// hanging, and any text either reads as a date or time or is refused.
// Whatever reads as a date, a time or a date and time writes back to text
// that reads as the same value (the long time format keeps milliseconds,
// so that nothing read is lost in the writing).
#include "platform/core/Exceptions.h"
#include "platform/text/FormatDateTime.h"
#include "platform/text/StrToDate.h"
#include "platform/text/TFormatSettings.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool settingsReady = [] {
        TFormatSettings fs;
        fs.ShortDateFormat = QStringLiteral("dd/mm/yyyy");
        fs.LongTimeFormat = QStringLiteral("hh:nn:ss.zzz");
        FormatSettings() = fs;
        return true;
    }();
    (void)settingsReady;
    if (size == 0)
        return 0;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
    const TDateTime values[] = {0, -1.25, 46086.588, 2958465.999, -693593};
    switch (data[0] % 4) {
    case 0:
        for (TDateTime v : values)
            (void)FormatDateTime(text, v);
        break;
    case 1: {
        TDateTime d = 0;
        if (TryStrToDate(text, d) && StrToDate(DateToStr(d)) != d)
            std::abort();
        break;
    }
    case 2: {
        TDateTime t = 0;
        if (TryStrToTime(text, t) && StrToTime(TimeToStr(t)) != t)
            std::abort();
        break;
    }
    default: {
        TDateTime dt = 0;
        if (TryStrToDateTime(text, dt) && StrToDateTime(DateTimeToStr(dt)) != dt)
            std::abort();
        break;
    }
    }
    return 0;
}
