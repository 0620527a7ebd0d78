#pragma once
// Which inplace editor an item is edited in, and where the editor lies
// over the item: inside its lane, below its caption band and images, off
// its track and shape corners. Pure geometry on numbers the grid hands in,
// so that it can be checked without widgets.
#include "planner/model/PlannerTypes.h"
#include "platform/graphics/TRect.h"

#include <QString>

enum class TEditorKind { Memo, MaskEdit, RichText };

// Rich text when the text is RTF or the item asks for it; the memo for
// peMemo; the one-line masked edit for peEdit and peMaskEdit.
TEditorKind ChooseEditor(const QString& text, TPlannerItemEdit mode);

struct TEditorFrame {
    bool Vertical = true;
    // The item's first cell, the position-gap strip left out.
    TRect Cell;
    int Conflicts = 0;
    int ConflictPos = 0;
    // How many slots the item covers, and one slot's extent in pixels.
    int Slots = 1;
    int SlotExtent = 0;
    int TrackWidth = 0;
    int ItemGap = 0;
    TPlannerShape Shape = psRect;
    // The caption band: shown or not, and the height of its text.
    bool CaptionBand = false;
    int CaptionTextHeight = 0;
    // The item shows images (and the planner has an image list), and their
    // size; MoreThanOneImage: more than one extra image index.
    bool Images = false;
    bool MoreThanOneImage = false;
    int ImageWidth = 0;
    int ImageHeight = 0;
    // The grid's client area: the editor stays inside it.
    TRect Client;
};

// The smallest editor worth showing; narrower lanes get this much anyway.
constexpr int MinEditorWidth = 24;
constexpr int MinEditorHeight = 16;

TRect EditorRect(const TEditorFrame& frame, TEditorKind kind);
