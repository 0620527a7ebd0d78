/*
 * Builds the filter text for a four-day window, writing each date as a quoted literal.
 */
#include "demo/DemoFilter.h"

#include "platform/text/FormatDateTime.h"

namespace {

// For a'b this returns 'a''b'.
QString Quoted(const QString& text)
{
    QString doubled = text;
    doubled.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + doubled + QLatin1Char('\'');
}

} // namespace

QString DemoFilterText(TDateTime Day)
{
    return QStringLiteral("STARTTIME > ") + Quoted(DateToStr(Day)) + QStringLiteral(" AND ENDTIME < ") +
           Quoted(DateToStr(Day + 4));
}
