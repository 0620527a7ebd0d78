#pragma once
// Fixed locale texts for the date-time tests, with separators and am/pm
// strings that differ from the usual ones so that a test sees where each
// character of the result came from. The process-wide settings are put
// back after every test.
#include "platform/text/TFormatSettings.h"

#include <gtest/gtest.h>

class FormatSettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved_ = FormatSettings();
        TFormatSettings fs; // English names
        fs.ShortDateFormat = QStringLiteral("dd/mm/yyyy");
        fs.LongDateFormat = QStringLiteral("dddd d mmmm yyyy");
        fs.ShortTimeFormat = QStringLiteral("hh:nn");
        fs.LongTimeFormat = QStringLiteral("hh:nn:ss");
        fs.DateSeparator = u'-';
        fs.TimeSeparator = u'.';
        fs.TimeAMString = QStringLiteral("morning");
        fs.TimePMString = QStringLiteral("afternoon");
        FormatSettings() = fs;
    }
    void TearDown() override { FormatSettings() = saved_; }

private:
    TFormatSettings saved_;
};
