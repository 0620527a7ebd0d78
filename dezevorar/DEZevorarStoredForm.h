#pragma once
// The stored form of the data-bound planner and of its item sources. The
// planner is written with every property of TPlanner plus its ItemSource,
// a reference by name to a sibling component; a source is written with
// its switches, field names, data source reference and day settings.
//
//     QString text = WriteComponentToText(daySource);
//     ReadComponentFromText(daySource, text);
//
// Read the sources and the planner as their own types, each while its
// siblings exist, so that the references find them.
#include "dezevorar/TDBDaySource.h"
#include "dezevorar/TDBItemSource.h"
#include "dezevorar/TDEZevorar.h"
#include "dezevorar/TItemSource.h"
#include "planner/stream/PlannerStoredForm.h"

#define DEZEVORAR_PUBLISHED(T)                                                                                         \
    template <>                                                                                                        \
    struct TPublished<T> {                                                                                             \
        static const TPropertyTable<T>& Properties();                                                                  \
    };

DEZEVORAR_PUBLISHED(TDEZevorar)
DEZEVORAR_PUBLISHED(TItemSource)
DEZEVORAR_PUBLISHED(TDBItemSource)
DEZEVORAR_PUBLISHED(TDBDaySource)

#undef DEZEVORAR_PUBLISHED
