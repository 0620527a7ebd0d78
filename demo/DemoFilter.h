#pragma once
// The table filter the demo sets for the days on show: records that start
// after the first shown day began and end before the fourth day after it.
#include "platform/text/TDateTime.h"

#include <QString>

// Dates are written in the locale's short form between apostrophes; an
// apostrophe inside that text (some date formats have one) is doubled, so
// that the filter still reads as one literal.
QString DemoFilterText(TDateTime Day);
