/*
 * Implements a header whose sections (captions in sections_, widths in widths_) lie along one
 * axis, fixed sections first and the rest from a scroll offset. ForEachShown is the single layout
 * walk; SectionRect, SectionAt, SectionEdgeAt, painting and editor placement all read from it.
 * Mouse input drives a small state machine (Idle, Sizing, Dragging) that holds the mouse capture
 * and a temporary cursor. A lazily created THeaderEditor edits captions in place and commits
 * through FinishEdit. Handlers may free the header, so code that runs them checks a QPointer
 * afterwards.
 */
#include "platform/controls/THeader.h"

#include "platform/controls/ExceptionGuard.h"
#include "platform/controls/VirtualKeys.h"
#include "platform/graphics/DrawText.h"
#include "platform/graphics/Edges.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <algorithm>
#include <cstdint>
#include <cstdlib>

// The caption editor: a plain multi-line editor that reports its focus
// loss and its commit and cancel keys to the header. Its handler may free
// the header, and with it this editor; while it is dispatching, the header
// leaves the deletion to the event loop (see ~THeader).
class THeaderEditor final : public QPlainTextEdit {
public:
    // Starts hidden and frameless without scroll bars; Tab moves the focus out instead of typing a
    // tab.
    explicit THeaderEditor(THeader* header) : QPlainTextEdit(header), header_(header)
    {
        setFrameStyle(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setTabChangesFocus(true);
        document()->setDocumentMargin(1);
        hide();
    }

    // Set to null by ~THeader, so Dispatch calls nothing once the header is gone.
    THeader* header_;
    // Depth of Dispatch calls in progress; ~THeader reads it to choose between immediate and
    // deferred deletion.
    int dispatching_ = 0;

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
        // Escape cancels and Ctrl+Enter commits; a plain Enter falls through to the editor and
        // adds a line break.
        if (e->key() == Qt::Key_Escape || (enter && (e->modifiers() & Qt::ControlModifier))) {
            e->accept();
            Dispatch([commit = enter](THeader& h) { h.EditorKey(commit); });
            return;
        }
        QPlainTextEdit::keyPressEvent(e);
    }

    void focusOutEvent(QFocusEvent* e) override
    {
        QPlainTextEdit::focusOutEvent(e);
        // The editor's own context menu takes the focus for a moment.
        if (e->reason() != Qt::PopupFocusReason)
            Dispatch([](THeader& h) { h.EditorFocusLost(); });
    }

private:
    template <class F>
    void Dispatch(F&& f)
    {
        ++dispatching_;
        // Guarded keeps an exception from leaving the lambda, so dispatching_ is decremented even
        // when the handler throws.
        Guarded([&] {
            if (header_)
                f(*header_);
        });
        --dispatching_;
    }
};

THeader::THeader(TComponent* AOwner, QWidget* AParent) : TCustomControl(AOwner, AParent)
{
    sections_.OnChange = [this](TObject*) { SectionsChanged(); };
}

THeader::~THeader()
{
    // Marked as destroying first: hideEvent and leaveEvent check IsDestroying, and OpenEdit
    // refuses to open.
    Destroying();
    if (editor_) {
        editor_->header_ = nullptr;
        if (editor_->dispatching_ > 0) {
            // Freed from inside one of the editor's own events: it must
            // outlive that event, so it leaves the header and goes later.
            editor_->hide();
            editor_->setParent(nullptr);
            editor_->deleteLater();
        } else {
            delete editor_;
        }
        editor_ = nullptr;
    }
}

// Sections.

void THeader::SetSectionCount(int count)
{
    count = std::max(0, count);
    if (count == SectionCount())
        return;
    sections_.BeginUpdate();
    while (sections_.Count() < count)
        sections_.Add(QString());
    while (sections_.Count() > count)
        sections_.Delete(sections_.Count() - 1);
    sections_.EndUpdate();
}

int THeader::SectionWidth(int index) const
{
    if (index < 0 || index >= static_cast<int>(widths_.size()))
        return 0;
    return widths_[static_cast<size_t>(index)];
}

void THeader::SetSectionWidth(int index, int width)
{
    if (index < 0 || index >= static_cast<int>(widths_.size()))
        return;
    // Negative widths are stored as 0; an unchanged width skips the relayout.
    width = std::max(0, width);
    int& stored = widths_[static_cast<size_t>(index)];
    if (stored == width)
        return;
    stored = width;
    LayoutChanged();
}

void THeader::SetSectionOffset(int value)
{
    value = std::max(0, value);
    if (value == sectionOffset_)
        return;
    sectionOffset_ = value;
    LayoutChanged();
}

void THeader::SetFixedSections(int value)
{
    value = std::max(0, value);
    if (value == fixedSections_)
        return;
    fixedSections_ = value;
    LayoutChanged();
}

bool THeader::IsScrolledIn(int index) const
{
    if (index < 0 || index >= SectionCount())
        return false;
    // Sections from fixedSections_ to fixedSections_ + sectionOffset_ - 1 are scrolled out; for
    // example, 2 fixed and offset 3 hide sections 2, 3 and 4.
    return index < fixedSections_ || index >= fixedSections_ + sectionOffset_;
}

int THeader::FirstShownSection() const
{
    // Matches where ForEachShown begins: section 0 when any section is fixed, otherwise the
    // offset.
    return fixedSections_ > 0 ? 0 : sectionOffset_;
}

void THeader::SetOrientation(THeaderOrientation value)
{
    if (value == orientation_)
        return;
    // A size or drag in progress is ended first, since its coordinates were taken along the old
    // axis.
    CancelMode();
    orientation_ = value;
    LayoutChanged();
}

void THeader::SectionsChanged()
{
    const int count = SectionCount();
    widths_.resize(static_cast<size_t>(count), 0);
    // A size or drag on a section that no longer exists is cancelled.
    if (state_ != State::Idle && modeSection_ >= count)
        CancelMode();
    // When the edited section is removed, the edit is cancelled; false means the end handler freed
    // the header, so nothing more may touch it.
    if (Editing() && editedSection_ >= count) {
        // Nothing is left to write the text into.
        if (!FinishEdit(false))
            return;
    }
    LayoutChanged();
}

void THeader::LayoutChanged()
{
    // Repaints first; an open editor is then either closed or moved to the section's new
    // rectangle.
    Invalidate();
    if (!Editing())
        return;
    if (SectionRect(editedSection_).IsEmpty()) {
        // The section scrolled or shrank out of sight: keep what was typed.
        FinishEdit(true);
        return;
    }
    PlaceEditor();
}

// Geometry: the one walk over the shown sections.

template <class F>
void THeader::ForEachShown(F&& f) const
{
    const bool horizontal = orientation_ == hoHorizontal;
    const std::int64_t extent = horizontal ? ClientWidth() : ClientHeight();
    const int across = horizontal ? ClientHeight() : ClientWidth();
    const int count = SectionCount();
    // start and end are 64-bit, so summing many wide sections cannot overflow before the clamp to
    // the extent.
    std::int64_t start = 0;
    // The fixed sections first, then the scrolled ones from the offset on.
    const int fixed = std::min(fixedSections_, count);
    // After the last fixed section the walk jumps past the scrolled-out ones; with 2 fixed and
    // offset 3, indexes go 0, 1, 5, 6, and so on.
    const auto next = [&](int i) { return i + 1 == fixed ? fixed + sectionOffset_ : i + 1; };
    for (int i = fixed > 0 ? 0 : sectionOffset_; i < count; i = next(i)) {
        std::int64_t end = start + widths_[static_cast<size_t>(i)];
        // A section that reaches within 2 pixels of the far edge is the
        // last one shown and takes the rest of the control.
        const bool last = next(i) >= count || extent - end < 2;
        // Example: extent 300 and a section ending at 299 give extent - end = 1 < 2, so that
        // section is stretched to 300 and the walk stops after it.
        if (last)
            end = extent;
        const int a = static_cast<int>(std::min(start, extent));
        const int b = static_cast<int>(std::max<std::int64_t>(a, std::min(end, extent)));
        const TRect r = horizontal ? TRect(a, 0, b, across) : TRect(0, a, across, b);
        // f returns false to stop the walk early; the walk also stops after the last shown
        // section.
        if (!f(i, r, last) || last)
            return;
        start = end;
    }
}

TRect THeader::SectionRect(int index) const
{
    TRect result;
    if (!IsScrolledIn(index))
        return result;
    // Scrolled-out or out-of-range sections return an empty TRect without a walk; a section after
    // the last shown one is never visited and also stays empty.
    ForEachShown([&](int i, const TRect& r, bool) {
        if (i != index)
            return true;
        result = r;
        return false;
    });
    return result;
}

int THeader::SectionAt(TPoint p) const
{
    const int c = AxisCoord(p);
    if (c < 0)
        return -1;
    int result = -1;
    const bool horizontal = orientation_ == hoHorizontal;
    ForEachShown([&](int i, const TRect& r, bool last) {
        // The first section whose far edge lies beyond c wins; the last shown section also takes
        // any point past its edge, since its rectangle already reaches the client's end.
        if (c < (horizontal ? r.Right : r.Bottom) || last) {
            result = i;
            return false;
        }
        return true;
    });
    return result;
}

int THeader::LastShownSection() const
{
    int result = -1;
    ForEachShown([&](int i, const TRect&, bool) {
        result = i;
        return true;
    });
    return result;
}

int THeader::SectionEdgeAt(TPoint p) const
{
    const int c = AxisCoord(p);
    const bool horizontal = orientation_ == hoHorizontal;
    int best = -1;
    int bestDistance = 0;
    ForEachShown([&](int i, const TRect& r, bool last) {
        if (last)
            return false;
        const int edge = horizontal ? r.Right : r.Bottom;
        if (c >= edge - ResizeMargin && c < edge + ResizeMargin) {
            // In half pixels from the middle of the pixel to the edge line.
            const int distance = std::abs(2 * c + 1 - 2 * edge);
            // Among edges near the point the closest wins, and a tie goes to the later section
            // through <=; for an edge at 100, pixels 99 and 100 both score 1 and pixel 97 scores
            // 5.
            if (best < 0 || distance <= bestDistance) {
                best = i;
                bestDistance = distance;
            }
        }
        return true;
    });
    return best;
}

void THeader::InvalidateSection(int index)
{
    InvalidateRect(SectionRect(index));
}

// Appearance and behaviour switches.

void THeader::SetAlignment(TAlignment value)
{
    if (value == alignment_)
        return;
    alignment_ = value;
    Invalidate();
}

void THeader::SetFlat(bool value)
{
    if (value == flat_)
        return;
    flat_ = value;
    Invalidate();
}

void THeader::SetLineColor(TColor value)
{
    if (value == lineColor_)
        return;
    lineColor_ = value;
    Invalidate();
}

void THeader::SetAllowResize(bool value)
{
    if (value == allowResize_)
        return;
    allowResize_ = value;
    // CancelMode puts back the width the size started from, and an idle header drops the split
    // cursor it may show while hovering an edge.
    if (!value && Sizing())
        CancelMode();
    if (!value && state_ == State::Idle)
        RestoreCursor();
}

void THeader::SetSectionDragDrop(bool value)
{
    if (value == sectionDragDrop_)
        return;
    sectionDragDrop_ = value;
    if (!value && Dragging())
        CancelMode();
}

void THeader::SetSectionEdit(bool value)
{
    if (value == sectionEdit_)
        return;
    sectionEdit_ = value;
    if (!value)
        EndEdit(true);
}

// By default every section may be dragged and dropped on; MouseDown and MouseUp consult these
// hooks.
bool THeader::CanDragSection(int) const { return true; }
bool THeader::CanDropOnSection(int) const { return true; }

// Painting.

void THeader::PrepareCanvas(TCanvas& canvas)
{
    canvas.SetFont(Font());
    canvas.Brush().SetColor(Color());
    canvas.Brush().SetStyle(bsSolid);
    // With clNone no separator lines are drawn, so the pen takes the background colour.
    canvas.Pen().SetColor(lineColor_ == clNone ? Color() : lineColor_);
    canvas.Pen().SetWidth(1);
    canvas.Pen().SetStyle(psSolid);
}

void THeader::Paint()
{
    TCanvas& canvas = Canvas();
    canvas.Brush().SetColor(Color());
    canvas.Brush().SetStyle(bsSolid);
    canvas.FillRect(ClientRect());
    // Only sections meeting the dirty rectangle are painted, each after the canvas is reset, since
    // PaintSection changes the pen colour.
    const TRect dirty = PaintRect();
    ForEachShown([&](int i, const TRect& r, bool) {
        if (r.Intersects(dirty)) {
            PrepareCanvas(canvas);
            PaintSection(canvas, i, r);
        }
        return true;
    });
}

void THeader::PaintSection(TCanvas& canvas, int index, const TRect& rect)
{
    canvas.FillRect(rect);
    QString text = sections_.Strings(index);
    // Captions store line breaks as a backslash followed by n; a caption with one is drawn as
    // several lines from the top, otherwise as one vertically centred line.
    const bool lines = text.contains(QStringLiteral("\\n"));
    unsigned flags = DT_NOPREFIX | DT_END_ELLIPSIS;
    flags |= alignment_ == taCenter ? DT_CENTER : alignment_ == taRightJustify ? DT_RIGHT : DT_LEFT;
    if (lines)
        text = DecodeLineBreaks(text); // several lines start at the top
    else
        flags |= DT_SINGLELINE | DT_VCENTER;
    TRect textRect = rect.Inflated(-4, -2);
    if (!textRect.IsEmpty() && !text.isEmpty())
        DrawText(canvas, text, textRect, flags);

    if (flat_) {
        // Flat sections get only a separator on their leading edge, skipped on the first shown
        // section so no line sits at the control's start.
        if (lineColor_ != clNone && index != FirstShownSection()) {
            canvas.Pen().SetColor(lineColor_);
            if (orientation_ == hoHorizontal) {
                canvas.MoveTo(rect.Left, rect.Top);
                canvas.LineTo(rect.Left, rect.Bottom);
            } else {
                canvas.MoveTo(rect.Left, rect.Top);
                canvas.LineTo(rect.Right, rect.Top);
            }
        }
    } else {
        TRect edge = rect;
        DrawEdge(canvas, edge, BDR_RAISEDINNER, BF_TOPLEFT);
        edge = rect;
        DrawEdge(canvas, edge, BDR_RAISEDINNER, BF_BOTTOMRIGHT);
    }
}

void THeader::Resize()
{
    TCustomControl::Resize();
    LayoutChanged();
}

void THeader::FontChanged()
{
    TCustomControl::FontChanged();
    if (Editing())
        StyleEditor();
}

// Mouse and keys.

void THeader::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // The base handler may run user events that free the header; self then turns null and the rest
    // is skipped.
    QPointer<QWidget> self(this);
    TCustomControl::MouseDown(Button, Shift, X, Y);
    if (!self)
        return;
    const TPoint p(X, Y);
    if (Button == mbRight) {
        if (state_ != State::Idle) {
            CancelMode();
            return;
        }
        const int section = SectionAt(p);
        if (section >= 0 && OnRightClick) {
            // A copy keeps the callable alive even if the handler reassigns OnRightClick or frees
            // the header.
            const THeaderClickEvent handler = OnRightClick;
            handler(this, section);
        }
        return;
    }
    if (Button != mbLeft || state_ != State::Idle)
        return;
    // Edges are tested before sections, so a press within the resize margin sizes rather than
    // drags or edits.
    if (allowResize_) {
        const int edge = SectionEdgeAt(p);
        if (edge >= 0) {
            StartSizing(edge, p);
            return;
        }
    }
    const int section = SectionAt(p);
    if (section < 0)
        return;
    editAfterDrag_ = false;
    if (sectionDragDrop_ && SectionRect(section).Inflated(-2, -2).Contains(p) && CanDragSection(section))
        StartDragging(section);
    // Editing opens on the press unless a drag is starting; a false from OpenEdit means a handler
    // freed the header, so OnClick is skipped.
    if (sectionEdit_ && !IsDesigning()) {
        // While a drag may still end on another section, the editor waits
        // for the release: it would edit a section about to move.
        if (Dragging())
            editAfterDrag_ = true;
        else if (!OpenEdit(section))
            return;
    }
    if (OnClick) {
        const THeaderClickEvent handler = OnClick;
        handler(this, section);
    }
}

void THeader::MouseMove(TShiftState Shift, int X, int Y)
{
    QPointer<QWidget> self(this);
    TCustomControl::MouseMove(Shift, X, Y);
    if (!self)
        return;
    const TPoint p(X, Y);
    if (state_ != State::Idle && (!MouseCapture() || !Shift.Contains(ssLeft))) {
        // The release went to someone else (a modal box, a lost grab).
        CancelMode();
    }
    switch (state_) {
    case State::Sizing: {
        // The new width keeps the press's distance to the edge: a section starting at 40, pressed
        // 3 pixels left of its edge (grab 3), with the mouse at 120, gets width 83.
        const std::int64_t width = std::int64_t(AxisCoord(p)) + sizeGrab_ - sizeSectionStart_;
        SetSectionWidth(modeSection_, static_cast<int>(std::clamp<std::int64_t>(width, 1, 1 << 24)));
        break;
    }
    case State::Dragging:
        break;
    case State::Idle:
        UpdateHoverCursor(p);
        break;
    }
}

void THeader::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    QPointer<QWidget> self(this);
    TCustomControl::MouseUp(Button, Shift, X, Y);
    if (!self || Button != mbLeft)
        return;
    const TPoint p(X, Y);
    if (Sizing()) {
        const int startWidth = sizeStartWidth_;
        const int section = EndMode();
        UpdateHoverCursor(p);
        const int width = SectionWidth(section);
        if (width != startWidth && OnSized) {
            const TSectionEvent handler = OnSized;
            handler(this, section, width);
        }
    } else if (Dragging()) {
        const int from = EndMode();
        // A release outside the client drops on nothing; a release on the pressed section counts
        // as a click and opens the edit postponed at the press.
        const int to = ClientRect().Contains(p) ? SectionAt(p) : -1;
        if (to == from) {
            if (editAfterDrag_ && sectionEdit_ && !IsDesigning())
                OpenEdit(from);
        } else if (to >= 0 && CanDropOnSection(to) && OnDragDrop) {
            const THeaderDragDropEvent handler = OnDragDrop;
            handler(this, from, to);
        }
    }
}

void THeader::KeyDown(Word& Key, TShiftState Shift)
{
    if (Key == VK_ESCAPE && state_ != State::Idle) {
        CancelMode();
        Key = 0;
    }
    TCustomControl::KeyDown(Key, Shift);
}

void THeader::DoExit()
{
    CancelMode();
    TCustomControl::DoExit();
}

void THeader::hideEvent(QHideEvent* e)
{
    TCustomControl::hideEvent(e);
    // Guarded keeps an exception raised by CancelMode's handlers from leaving the Qt event
    // handler.
    if (!IsDestroying())
        Guarded([&] { CancelMode(); });
}

void THeader::leaveEvent(QEvent* e)
{
    TCustomControl::leaveEvent(e);
    // Only an idle header drops its hover cursor on leave; a size or drag keeps its cursor until
    // EndMode restores it.
    if (!IsDestroying() && state_ == State::Idle)
        RestoreCursor();
}

// Sizing and dragging.

void THeader::StartSizing(int index, TPoint p)
{
    const TRect r = SectionRect(index);
    const bool horizontal = orientation_ == hoHorizontal;
    state_ = State::Sizing;
    modeSection_ = index;
    sizeStartWidth_ = SectionWidth(index);
    sizeSectionStart_ = horizontal ? r.Left : r.Top;
    // sizeGrab_ is the distance from the press to the section's far edge, so the edge does not
    // jump under the mouse when sizing starts.
    sizeGrab_ = (horizontal ? r.Right : r.Bottom) - AxisCoord(p);
    SetCapture();
    ShowModeCursor(horizontal ? crHSplit : crVSplit);
}

void THeader::StartDragging(int index)
{
    state_ = State::Dragging;
    modeSection_ = index;
    SetCapture();
    ShowModeCursor(crDrag);
}

int THeader::EndMode()
{
    const int section = modeSection_;
    state_ = State::Idle;
    modeSection_ = -1;
    ReleaseCapture();
    RestoreCursor();
    return section;
}

void THeader::CancelMode()
{
    if (state_ == State::Idle)
        return;
    const bool sizing = Sizing();
    const int width = sizeStartWidth_;
    const int section = EndMode();
    editAfterDrag_ = false;
    // A cancelled size restores the width from before it began; a cancelled drag has nothing to
    // undo.
    if (sizing)
        SetSectionWidth(section, width);
}

void THeader::ShowModeCursor(TCursor cursor)
{
    // Only the first mode cursor saves the resting cursor, so hover and mode cursors shown in turn
    // still restore the original.
    if (!cursorHeld_) {
        restCursor_ = Cursor();
        cursorHeld_ = true;
    }
    SetCursor(cursor);
}

void THeader::RestoreCursor()
{
    if (!cursorHeld_)
        return;
    cursorHeld_ = false;
    SetCursor(restCursor_);
}

void THeader::UpdateHoverCursor(TPoint p)
{
    if (allowResize_ && ClientRect().Contains(p) && SectionEdgeAt(p) >= 0)
        ShowModeCursor(orientation_ == hoHorizontal ? crHSplit : crVSplit);
    else
        RestoreCursor();
}

// Caption editing.

QPlainTextEdit* THeader::InplaceEditor() const
{
    return editor_;
}

QString THeader::DecodeLineBreaks(const QString& text)
{
    QString result = text;
    result.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
    return result;
}

QString THeader::EncodeLineBreaks(const QString& text)
{
    QString result;
    result.reserve(text.size() + 8);
    // CR, LF, CRLF and the Unicode line and paragraph separators each become one backslash-n pair;
    // for example, a CRLF b becomes a, backslash, n, b.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r') {
            if (i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            result += QStringLiteral("\\n");
        } else if (c == u'\n' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator) {
            result += QStringLiteral("\\n");
        } else {
            result += c;
        }
    }
    return result;
}

QString THeader::SectionEditText(int index) const
{
    return sections_.Strings(index);
}

void THeader::SectionEdited(int index, const QString& text)
{
    sections_.SetStrings(index, text);
}

void THeader::BeginEdit(int index)
{
    OpenEdit(index);
}

void THeader::EndEdit(bool commit)
{
    FinishEdit(commit);
}

bool THeader::OpenEdit(int index)
{
    // In design mode, while destroying, or for a section not shown, nothing opens, but true
    // reports that the header still exists.
    if (IsDesigning() || IsDestroying())
        return true;
    if (SectionRect(index).IsEmpty())
        return true;
    if (Editing()) {
        if (index == editedSection_)
            return true;
        // Another section's edit is committed first; false means a handler freed the header.
        if (!FinishEdit(true))
            return false;
        // The commit's handlers may have moved the sections.
        if (SectionRect(index).IsEmpty())
            return true;
    }
    // Asked first: a hook that fails leaves no half-open edit behind.
    const QString text = DecodeLineBreaks(SectionEditText(index));
    if (!editor_)
        editor_ = new THeaderEditor(this);
    editedSection_ = index;
    editStartWidth_ = SectionWidth(index);
    StyleEditor();
    PlaceEditor();
    editor_->setPlainText(text);
    editor_->selectAll();
    editor_->show();
    editor_->setFocus(Qt::MouseFocusReason);
    if (OnSectionEditStart) {
        QPointer<QWidget> self(this);
        const THeaderClickEvent handler = OnSectionEditStart;
        handler(this, index);
        return !self.isNull();
    }
    return true;
}

bool THeader::FinishEdit(bool commit)
{
    if (!Editing())
        return true;
    const int index = editedSection_;
    const QString text = EncodeLineBreaks(editor_->toPlainText());
    // Idle before anything can react: hiding the editor moves the focus,
    // which must not commit a second time.
    editedSection_ = -1;
    // The focus returns to the header only if the editor held it, so a focus loss to another
    // control is not undone.
    if (editor_->hasFocus())
        SetFocus();
    editor_->hide();
    QPointer<QWidget> self(this);
    // The index check covers sections deleted while editing; the end handler still hears that
    // index.
    if (commit && index < SectionCount()) {
        SectionEdited(index, text);
        if (!self)
            return false;
        SetSectionWidth(index, editStartWidth_);
    }
    if (OnSectionEditEnd) {
        const THeaderClickEvent handler = OnSectionEditEnd;
        handler(this, index);
    }
    return !self.isNull();
}

void THeader::PlaceEditor()
{
    const TRect section = SectionRect(editedSection_);
    TRect r = section.Inflated(-2, -2);
    if (r.IsEmpty())
        r = section;
    const int b = BorderWidth();
    editor_->setGeometry(r.Left + b, r.Top + b, r.Width(), r.Height());
}

void THeader::StyleEditor()
{
    QPalette palette = editor_->palette();
    palette.setColor(QPalette::Base, ToQColor(Color()));
    palette.setColor(QPalette::Window, ToQColor(Color()));
    palette.setColor(QPalette::Text, ToQColor(Font().Color()));
    editor_->setPalette(palette);
    editor_->setFont(Font().ToQFont());
}

void THeader::EditorFocusLost()
{
    FinishEdit(true);
}

void THeader::EditorKey(bool commit)
{
    FinishEdit(commit);
}
