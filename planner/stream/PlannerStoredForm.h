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
#include "planner/model/TNavigatorButtons.h"
#include "planner/view/TPlanner.h"
#include "planner/model/TPlannerCaption.h"
#include "planner/model/TPlannerDisplay.h"
#include "planner/model/TPlannerHeader.h"
#include "planner/model/TPlannerItem.h"
#include "planner/model/TPlannerMode.h"
#include "planner/model/TBackground.h"
#include "planner/model/TPlannerHTMLOptions.h"
#include "planner/model/TPlannerPrintOptions.h"
#include "planner/model/TPlannerScrollBar.h"
#include "planner/model/TPlannerSideBar.h"
#include "planner/model/TWeekDays.h"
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
