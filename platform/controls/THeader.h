#pragma once
// A header bar: a row (or column) of sections with texts and widths, which
// the user can click, resize by dragging an edge, drag onto one another and
// edit in place. Descendants (the planner's position header) change how a
// section looks through PaintSection and which sections take part through
// the Can... and SectionEdit... hooks.
//
// Geometry: one walk over the shown sections (the fixed ones, then those
// from FixedSections + SectionOffset on, each
// as long as its width, the last one shown stretched to the far edge)
// gives SectionRect, SectionAt, LastShownSection and the resize edges;
// painting, hit tests, invalidation and the editor's placement all use it.
//
// Mouse call flow (TCustomControl delivers; the state is one of idle,
// sizing, dragging):
// - left button down: within ResizeMargin of a shown section's far edge
//   with AllowResize: sizing starts, and nothing else happens. Otherwise,
//   with SectionDragDrop and CanDragSection, inside the section shrunk by
//   2 pixels: dragging starts (mouse captured, crDrag). With SectionEdit
//   the caption editor opens on the section (at once, or when a drag began,
//   at the release on the same section). Then OnClick fires: a click is
//   reported once, at button down.
// - mouse move: sizing sets the width live (at least 1); idle shows the
//   split cursor over a resize edge.
// - left button up: sizing fires OnSized when the width changed; dragging
//   fires OnDragDrop when released over another section that
//   CanDropOnSection accepts.
// - right button down: OnRightClick (or, while sizing or dragging, cancels
//   that instead).
// Escape, a right click, losing the focus, hiding, or a move without the
// left button (the release went elsewhere) cancel sizing (the width goes
// back) and dragging, without events.
//
// Editing: BeginEdit shows a borderless multi-line editor over the section
// with SectionEditText, the two characters "\n" shown as line breaks.
// Focus loss, Ctrl+Enter or a click on another section commit: the text,
// its line breaks written as "\n", goes to SectionEdited, the section keeps
// the width it had when the edit began, and OnSectionEditEnd fires. Escape
// cancels (OnSectionEditEnd fires too, so start and end always pair up).
//
// Any handler may change the sections or free the header: state is settled
// before every event fires and nothing of the header is touched after a
// handler that freed it.
#include "platform/controls/HeaderEvents.h"
#include "platform/controls/TCustomControl.h"
#include "platform/core/TAlignment.h"
#include "platform/core/TOrientation.h"
#include "platform/core/TStringList.h"

#include <QString>
#include <vector>

class QPlainTextEdit;
class THeaderEditor;

class THeader : public TCustomControl {
public:
    explicit THeader(TComponent* AOwner = nullptr, QWidget* AParent = nullptr);
    ~THeader() override;

    // The section texts, one line per section. The list's OnChange belongs
    // to the header: widths follow the count (by index; new sections get
    // width 0) and the header repaints.
    TStringList& Sections() { return sections_; }
    const TStringList& Sections() const { return sections_; }
    int SectionCount() const { return sections_.Count(); }
    // Adds empty sections or removes them from the end; negative counts as 0.
    void SetSectionCount(int count);
    // 0 for an index out of range.
    int SectionWidth(int index) const;
    // Negative widths are stored as 0; an index out of range is ignored.
    void SetSectionWidth(int index, int width);

    // How many sections the header is scrolled by: the first shown section
    // is section SectionOffset(). Never negative.
    int SectionOffset() const { return sectionOffset_; }
    void SetSectionOffset(int value);
    // Sections at the start that never scroll (a header over a grid's
    // fixed columns): shown first, before the scrolled ones, which begin at
    // section FixedSections() + SectionOffset().
    int FixedSections() const { return fixedSections_; }
    void SetFixedSections(int value);
    // Whether a section lies where the header can show it (not scrolled
    // away); it may still lie past the far edge.
    bool IsScrolledIn(int index) const;
    int FirstShownSection() const;

    THeaderOrientation Orientation() const { return orientation_; }
    void SetOrientation(THeaderOrientation value);

    // The section's area in client pixels: empty for sections before the
    // offset, beyond the last shown one, or out of range. A shown section of
    // width 0 has an empty rectangle at its place.
    TRect SectionRect(int index) const;
    // The section whose rectangle holds the point along the orientation's
    // axis (the other coordinate is not looked at): -1 before the first
    // shown section or when none is shown; past the far edge, the last
    // shown section.
    int SectionAt(TPoint p) const;
    int SectionAt(int X, int Y) const { return SectionAt(TPoint(X, Y)); }
    // The last section that fits (stretched to the far edge); -1 when none
    // is shown.
    int LastShownSection() const;
    // The section whose far edge is within ResizeMargin pixels of the point
    // along the axis, or -1. The last shown section has no edge to drag (it
    // is stretched to the control's edge). Where edges coincide, the last
    // section wins, so a section of width 0 can be pulled open again.
    int SectionEdgeAt(TPoint p) const;
    static constexpr int ResizeMargin = 3;

    void InvalidateSection(int index);

    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment value);
    // Flat: a line in LineColor at the start of every shown section but the
    // first (none with clNone); else raised edges around each section.
    bool Flat() const { return flat_; }
    void SetFlat(bool value);
    TColor LineColor() const { return lineColor_; }
    void SetLineColor(TColor value);

    bool AllowResize() const { return allowResize_; }
    void SetAllowResize(bool value);
    bool SectionDragDrop() const { return sectionDragDrop_; }
    void SetSectionDragDrop(bool value);
    bool SectionEdit() const { return sectionEdit_; }
    // Turning editing off ends an open edit, committing it.
    void SetSectionEdit(bool value);

    // Sizing and dragging in progress, and the section concerned (-1 idle).
    bool Sizing() const { return state_ == State::Sizing; }
    bool Dragging() const { return state_ == State::Dragging; }
    int SizingSection() const { return Sizing() ? modeSection_ : -1; }
    int DragSection() const { return Dragging() ? modeSection_ : -1; }
    // Ends sizing (restoring the width) or dragging without an event.
    void CancelMode();

    bool Editing() const { return editedSection_ >= 0; }
    int EditedSection() const { return editedSection_; }
    // Opens the editor on a shown section (an open edit of another section
    // is committed first). Nothing happens for a section that is not shown,
    // or in design mode.
    void BeginEdit(int index);
    void EndEdit(bool commit);
    // The editor widget, nullptr until the first edit.
    QPlainTextEdit* InplaceEditor() const;

    // "\n" (two characters) -> line feed, for showing a caption on lines.
    static QString DecodeLineBreaks(const QString& text);
    // CR LF, CR, LF and the Unicode line and paragraph separators -> "\n".
    static QString EncodeLineBreaks(const QString& text);

    // Hide TCustomControl::OnClick: a header click names its section.
    THeaderClickEvent OnClick;
    THeaderClickEvent OnRightClick;
    THeaderDragDropEvent OnDragDrop;
    THeaderClickEvent OnSectionEditStart;
    THeaderClickEvent OnSectionEditEnd;
    TSectionEvent OnSized;

protected:
    // Whether a drag may start on, or end on, a section.
    virtual bool CanDragSection(int index) const;
    virtual bool CanDropOnSection(int index) const;
    // The text the editor starts with, and where a committed text goes
    // (line breaks already written as "\n"). Defaults: the section's line.
    virtual QString SectionEditText(int index) const;
    virtual void SectionEdited(int index, const QString& text);
    // Paints one shown section. The canvas comes with the header's font,
    // the brush in Color and the pen in LineColor (Color for clNone). The
    // default fills the rectangle, draws the text (one line, or from the
    // top on several lines when it holds "\n") and the separator or edges.
    virtual void PaintSection(TCanvas& canvas, int index, const TRect& rect);
    // Sets the canvas up as PaintSection receives it.
    void PrepareCanvas(TCanvas& canvas);

    void Paint() override;
    void Resize() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void KeyDown(Word& Key, TShiftState Shift) override;
    void DoExit() override;
    void FontChanged() override;
    void hideEvent(QHideEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    friend class THeaderEditor;
    enum class State { Idle, Sizing, Dragging };

    // Calls f(index, rect, last) for each shown section in order until it
    // returns false.
    template <class F>
    void ForEachShown(F&& f) const;
    int AxisCoord(TPoint p) const { return orientation_ == hoHorizontal ? p.X : p.Y; }
    void SectionsChanged();
    // Repaints and keeps the editor over its section after a change of
    // widths, offset, orientation or size.
    void LayoutChanged();
    void StartSizing(int index, TPoint p);
    void StartDragging(int index);
    // Ends sizing or dragging and returns the section it concerned.
    int EndMode();
    void ShowModeCursor(TCursor cursor);
    void RestoreCursor();
    void UpdateHoverCursor(TPoint p);
    // Return false when the header was freed by a handler.
    bool OpenEdit(int index);
    bool FinishEdit(bool commit);
    void PlaceEditor();
    void StyleEditor();
    void EditorFocusLost();
    void EditorKey(bool commit);

    TStringList sections_;
    std::vector<int> widths_;
    int sectionOffset_ = 0;
    int fixedSections_ = 0;
    THeaderOrientation orientation_ = hoHorizontal;
    TAlignment alignment_ = taLeftJustify;
    bool flat_ = false;
    TColor lineColor_ = clBlack;
    bool allowResize_ = false;
    bool sectionDragDrop_ = false;
    bool sectionEdit_ = false;

    State state_ = State::Idle;
    int modeSection_ = -1;
    int sizeStartWidth_ = 0;
    int sizeGrab_ = 0;      // edge position minus mouse position at the press
    int sizeSectionStart_ = 0;
    bool editAfterDrag_ = false;
    bool cursorHeld_ = false;
    TCursor restCursor_ = crDefault;

    THeaderEditor* editor_ = nullptr;
    int editedSection_ = -1;
    int editStartWidth_ = 0;
};
