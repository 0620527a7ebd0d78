#pragma once
// Enumerations of the planner's model.
#include "platform/core/TOrientation.h"
#include "platform/text/TDateTime.h"

class TPopupMenu;

enum TPlannerType { plDay, plWeek, plMonth, plDayPeriod, plHalfDayPeriod, plCustom };
enum TCaptionType { ctNone, ctText, ctTime, ctTimeText };
enum TPlannerItemEdit { peMemo, peEdit, peMaskEdit, peRichText };
enum TPlannerShape { psRect, psRounded, psHexagon };
enum THourType { ht24hrs, ht12hrs };
enum TSideBarPosition { spLeft, spRight, spTop, spLeftRight };
enum TLinkType { ltLinkFull, ltLinkBeginMove, ltLinkEndMove, ltLinkEndEnd, ltLinkBeginBegin };
enum TPlannerScrollStyle { ssNormal, ssFlat, ssEncarta };
enum TPrinterOrientation { poPortrait, poLandscape };
enum TImagePosition { ipLeft, ipRight };
enum TVAlignment { vtaTop, vtaCenter, vtaBottom };

// What part of the control a model change concerns.
enum TPlannerChange {
    pcRepaint,        // everything shown may look different
    pcItemsRepaint,   // many items changed: the grid and the header repaint
    pcAxis,           // slot count, slot size or slot meaning
    pcFitScale,       // the slot size should fit the visible area again
    pcPeriod,         // the date period of the period modes
    pcTimer,          // whether the current time is shown
    pcCurrentItemOff, // items no longer follow the current time
    pcSidebar,        // sidebar position or visibility: the grid's shape
    pcSidebarSize,    // sidebar width
    pcCaption,        // caption bar settings
    pcNavigator,      // navigator button settings
    pcHeader,         // header bar settings
    pcHeaderCaptions, // header caption texts
    pcGridLayout,     // column and row sizes
    pcScrollBars,     // scroll bar style
};
