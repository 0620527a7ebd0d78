// Fuzzes the dataset filter language: any text either compiles or raises
// EDatabaseError; a compiled filter is matched against a few records.
#include "platform/core/Exceptions.h"
#include "platform/data/TFilterExpression.h"
#include "platform/text/TFormatSettings.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const TFieldDefs fields = {
        {QStringLiteral("SUBJECT"), ftString, 10}, {QStringLiteral("COLOR"), ftInteger, 0},
        {QStringLiteral("CAPTION"), ftBoolean, 0}, {QStringLiteral("STARTTIME"), ftDateTime, 0},
        {QStringLiteral("RATE"), ftFloat, 0},
    };
    static const TRecordValues records[] = {
        {QStringLiteral("Lunch"), qint64(255), true, 46000.5, 1.5},
        {TFieldValue(), TFieldValue(), TFieldValue(), TFieldValue(), TFieldValue()},
        {QStringLiteral(""), qint64(-1), false, -1.25, 0.0},
    };
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    try {
        const TFilterExpression filter = TFilterExpression::Compile(text, fields);
        for (const TRecordValues& r : records)
            (void)filter.Matches(r);
    } catch (const EDatabaseError&) {
        // A clear error is the expected answer to malformed text.
    }
    return 0;
}
