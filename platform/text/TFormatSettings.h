#pragma once
// Locale-dependent texts used when dates and times are formatted or read:
// date and time formats, separators, morning/afternoon strings, day and
// month names.
//
// There is one process-wide instance, FormatSettings(), filled from the
// system locale on first use. Tests and applications that want fixed texts
// assign a whole TFormatSettings to it (or call ResetFormatSettings to go
// back to the system locale).
#include <QChar>
#include <QString>

#include <array>

class QLocale;

struct TFormatSettings {
    // Formats use the specifiers of FormatDateTime; "/" and ":" in them
    // stand for DateSeparator and TimeSeparator.
    QString ShortDateFormat = QStringLiteral("m/d/yyyy");
    QString LongDateFormat = QStringLiteral("dddd, mmmm d, yyyy");
    QString ShortTimeFormat = QStringLiteral("h:nn AMPM");
    QString LongTimeFormat = QStringLiteral("h:nn:ss AMPM");
    QChar DateSeparator = u'/';
    QChar TimeSeparator = u':';
    QString TimeAMString = QStringLiteral("AM");
    QString TimePMString = QStringLiteral("PM");
    // Index 1 is Sunday, 7 Saturday; index 0 is unused.
    std::array<QString, 8> ShortDayNames;
    std::array<QString, 8> LongDayNames;
    // Index 1 is January, 12 December; index 0 is unused.
    std::array<QString, 13> ShortMonthNames;
    std::array<QString, 13> LongMonthNames;
    // A two-digit year read from text lands within this many years before
    // the current year, or in the years after it.
    int TwoDigitYearCenturyWindow = 50;

    // English names and US formats, independent of the machine.
    TFormatSettings();
    // The texts of the given locale, its formats turned into our specifiers.
    static TFormatSettings FromLocale(const QLocale& locale);
};

// The process-wide settings; assign to it to change them.
TFormatSettings& FormatSettings();
// Refills the process-wide settings from the system locale.
void ResetFormatSettings();

// Turns a Qt date or time format ("dd.MM.yyyy", "h:mm AP") into our
// specifiers ("dd/mm/yyyy", "h:nn AMPM" with DateSeparator '.'). With a
// Separator, the first separator found is stored there and every occurrence
// of it becomes "/" (date) or ":" (time); without one, separators stay
// literal text. Exposed for tests.
QString ConvertQtDateTimeFormat(const QString& QtFormat, bool TimeFormat, QChar* Separator);
