/*
 * Declares the std::function aliases that the planner control stores as its events. Every handler
 * receives the sender first, then the item or the cell's index and position. Several signatures
 * take reference or pointer parameters through which a handler answers back: Allow on Moving and
 * Sizing vetoes a change; AutoHandle, DoDraw and Accept decide what the control does next; Hint
 * and the time strings are filled in; the TPen of OnPlannerBottomLine restyles the cell's bottom
 * line. An empty std::function means no handler, and callers test it before calling, as the cell
 * painter does for OnPlannerSideDraw and OnPlannerBkgDraw. A side-draw handler replaces the
 * default sidebar painting of its cell.
 */
#pragma once
// Event signatures of the planner control. Parameter names are part of the
// interface: handlers are written against them.
#include "planner/model/PlannerTypes.h"
#include "platform/controls/ControlEvents.h"
#include "platform/controls/Controls.h"
#include "platform/controls/HeaderEvents.h"
#include "platform/core/Events.h"
#include "platform/graphics/TRect.h"

#include <QChar>
#include <QString>
#include <functional>

// Forward declarations suffice, as the signatures only name these types through pointers.
class TCanvas;
class TPen;
class TPlannerItem;

using TItemEvent = std::function<void(TObject* Sender, TPlannerItem* Item)>;
using TItemAnchorEvent = std::function<void(TObject* Sender, TPlannerItem* Item, const QString& Anchor)>;
using TPlannerAnchorEvent = std::function<void(TObject* Sender, int X, int Y, const QString& Anchor)>;
using TItemImageEvent = std::function<void(TObject* Sender, TPlannerItem* Item, int ImageIndex)>;
using TItemLinkEvent =
    std::function<void(TObject* Sender, TPlannerItem* Item, const QString& Link, bool& AutoHandle)>;
using TItemMoveEvent = std::function<void(TObject* Sender, TPlannerItem* Item, int FromBegin, int FromEnd,
                                          int FromPos, int ToBegin, int ToEnd, int ToPos)>;
using TItemSizeEvent = std::function<void(TObject* Sender, TPlannerItem* Item, int Position, int FromBegin,
                                          int FromEnd, int ToBegin, int ToEnd)>;
using TItemMovingEvent =
    std::function<void(TObject* Sender, TPlannerItem* Item, int DeltaBegin, int DeltaPos, bool& Allow)>;
using TItemSizingEvent =
    std::function<void(TObject* Sender, TPlannerItem* Item, int DeltaBegin, int DeltaEnd, bool& Allow)>;
using TItemHintEvent = std::function<void(TObject* Sender, TPlannerItem* Item, QString& Hint)>;
using TItemPopupPrepareEvent = std::function<void(TObject* Sender, TPopupMenu* PopupMenu, TPlannerItem* Item)>;
using TPlannerEvent = std::function<void(TObject* Sender, int Position, int FromSel, int FromSelPrecise,
                                         int ToSel, int ToSelPrecise)>;
using TPlannerKeyEvent = std::function<void(TObject* Sender, QChar& Key, int Position, int FromSel,
                                            int FromSelPrecis, int ToSel, int ToSelPrecis)>;
using TPlannerKeyDownEvent = std::function<void(TObject* Sender, Word& Key, TShiftState Shift, int Position,
                                                int FromSel, int FromSelPrecis, int ToSel, int ToSelPrecis)>;
using TPlannerItemDraw =
    std::function<void(TObject* Sender, TPlannerItem* PlannerItem, TCanvas* Canvas, TRect& Rect, bool Selected)>;
using TPlannerBottomLineEvent = std::function<void(TObject* Sender, int Index, int Pos, TPen* APen)>;
using TPlannerSideDraw = std::function<void(TObject* Sender, TCanvas* Canvas, TRect& Rect, int Index)>;
using TPlannerGetSideBarLines = std::function<void(TObject* Sender, int Index, int Position, QString& HourString,
                                                   QString& MinuteString, QString& AmPmString)>;
using TPlannerBkgDraw =
    std::function<void(TObject* Sender, TCanvas* Canvas, TRect& Rect, int Index, int Position)>;
using TPlannerHeaderDraw =
    std::function<void(TObject* Sender, TCanvas* Canvas, TRect& Rect, int Index, bool& DoDraw)>;
using TPlannerCaptionDraw = std::function<void(TObject* Sender, TCanvas* Canvas, TRect& Rect, bool& DoDraw)>;
using TPlannerBtnEvent = std::function<void(TObject* Sender)>;
using TPlannerPlanTimeToStrings = std::function<void(TObject* Sender, unsigned MinutesValue,
                                                     QString& HoursString, QString& MinutesString,
                                                     QString& AmPmString)>;
using TGetCurrentTimeEvent = std::function<void(TObject* Sender, TDateTime& CurrentTime)>;
using TPlannerPrintEvent = std::function<void(TObject* Sender, TCanvas* Canvas)>;

using TDragOverItemEvent = std::function<void(TObject* Sender, TObject* Source, int X, int Y,
                                              TPlannerItem* APlannerItem, TDragState State, bool& Accept)>;
using TDragDropItemEvent =
    std::function<void(TObject* Sender, TObject* Source, int X, int Y, TPlannerItem* PlannerItem)>;
