#pragma once
// Value types shared by the controls: shift state, mouse buttons, cursors,
// alignment, scroll-bar choices, drag states and the key-code type.
#include "platform/controls/TEnumSet.h"

#include <cstdint>

using Word = std::uint16_t;

enum TShiftStateFlag { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using TShiftState = TEnumSet<TShiftStateFlag>;

enum TMouseButton { mbLeft, mbRight, mbMiddle };

// Cursor identifiers keep their classic numbering, so stored values and
// comparisons behave as users of these controls expect.
using TCursor = int;
constexpr TCursor crDefault = 0;
constexpr TCursor crNone = -1;
constexpr TCursor crArrow = -2;
constexpr TCursor crCross = -3;
constexpr TCursor crIBeam = -4;
constexpr TCursor crSizeNESW = -6;
constexpr TCursor crSizeNS = -7;
constexpr TCursor crSizeNWSE = -8;
constexpr TCursor crSizeWE = -9;
constexpr TCursor crUpArrow = -10;
constexpr TCursor crHourGlass = -11;
constexpr TCursor crDrag = -12;
constexpr TCursor crNoDrop = -13;
constexpr TCursor crHSplit = -14;
constexpr TCursor crVSplit = -15;
constexpr TCursor crNo = -18;
constexpr TCursor crHandPoint = -21;
constexpr TCursor crSizeAll = -22;

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

// A control's frame: none, or a line (a sunken 3D edge with Ctl3D).
enum TBorderStyle { bsNone, bsSingle };

enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };

enum TScrollBarKind { sbHorizontal, sbVertical };

// Where the mouse stands in an in-process drag, as a target hears it.
enum TDragState { dsDragEnter, dsDragLeave, dsDragMove };

// dmAutomatic: a left press on the control begins a drag by itself (once
// the mouse moves far enough); dmManual: only BeginDrag does.
enum TDragMode { dmManual, dmAutomatic };
