#pragma once
// The stored form of a planner: the published properties of the planner,
// its option objects and its items, as JSON. Only values that differ from
// their defaults are written.
//
//     QString text = WriteComponentToText(planner);
//     ReadComponentFromText(planner, text);
//
// Reading assigns through the setters while the planner is loading, then
// Loaded catches up on the layout, the axis and the timer.
#include "planner/TNavigatorButtons.h"
#include "planner/TPlanner.h"
#include "planner/TPlannerCaption.h"
#include "planner/TPlannerDisplay.h"
#include "planner/TPlannerHeader.h"
#include "planner/TPlannerItem.h"
#include "planner/TPlannerMode.h"
#include "planner/TBackground.h"
#include "planner/TPlannerHTMLOptions.h"
#include "planner/TPlannerPrintOptions.h"
#include "planner/TPlannerScrollBar.h"
#include "planner/TPlannerSideBar.h"
#include "planner/TWeekDays.h"
#include "platform/stream/ComponentStreaming.h"

#define PLANNER_PUBLISHED(T)                                                                                           \
    template <>                                                                                                        \
    struct TPublished<T> {                                                                                             \
        static const TPropertyTable<T>& Properties();                                                                  \
    };

PLANNER_PUBLISHED(TPlanner)
PLANNER_PUBLISHED(TPlannerDisplay)
PLANNER_PUBLISHED(TPlannerMode)
PLANNER_PUBLISHED(TWeekDays)
PLANNER_PUBLISHED(TPlannerItem)
PLANNER_PUBLISHED(TPlannerCaption)
PLANNER_PUBLISHED(TNavigatorButtons)
PLANNER_PUBLISHED(TPlannerHeader)
PLANNER_PUBLISHED(TPlannerSideBar)
PLANNER_PUBLISHED(TPlannerScrollBar)
PLANNER_PUBLISHED(TBackground)
PLANNER_PUBLISHED(TPlannerPrintOptions)
PLANNER_PUBLISHED(TPlannerHTMLOptions)

#undef PLANNER_PUBLISHED
