/*
 * Keeps one inplace editor of each kind, made lazily as children of the grid, and runs an edit
 * over one item at a time. StartEdit ends any open edit, fires OnItemStartEdit, saves the item's
 * text as original_, chooses the editor kind and its place, loads and shows the editor and places
 * the caret. The editors' hooks lead back here: OnExit calls Finish, which writes the text back
 * only when it was modified and then calls DoItemEndEdit, and OnEscape calls Restore, which puts
 * original_ back before finishing. The item sits in item_, a guarded reference that CloseEditorsOf
 * and the destructor clear before any hiding.
 */
#include "planner/view/TItemEditors.h"

#include "planner/model/TPlannerItem.h"
#include "planner/view/TPlanner.h"
#include "planner/view/TPlannerGrid.h"
#include "platform/controls/TInplaceMemo.h"
#include "platform/controls/TInplaceRichEdit.h"
#include "platform/controls/TMaskEdit.h"
#include "platform/core/TStringList.h"
#include "platform/graphics/TCanvas.h"
#include "platform/graphics/TImageList.h"

namespace {

// original_ is joined with this and Restore splits its first line off with it.
const QString LineBreak = QStringLiteral("\r\n");

QString FirstLine(const TPlannerItem& item)
{
    const QStringList& lines = item.Text()->Lines();
    // An item with no lines gives the one-line edit an empty text.
    return lines.isEmpty() ? QString() : lines.first();
}

} // namespace

TItemEditors::TItemEditors(TPlanner& planner, TPlannerGrid& grid) : planner_(planner), grid_(grid) {}

TItemEditors::~TItemEditors()
{
    // Nothing is written back on the way out, and no hook of an editor may
    // reach this object once it is gone.
    item_ = nullptr;
    // A QPointer turns null once Qt has deleted the widget, and deleting null does nothing.
    delete memo_.data();
    delete maskEdit_.data();
    delete richEdit_.data();
}

TInplaceMemo* TItemEditors::Memo() const { return memo_.data(); }
TMaskEdit* TItemEditors::MaskEdit() const { return maskEdit_.data(); }
TInplaceRichEdit* TItemEditors::RichEdit() const { return richEdit_.data(); }

QWidget* TItemEditors::Open() const
{
    switch (kind_) {
    case TEditorKind::Memo: return memo_.data();
    case TEditorKind::MaskEdit: return maskEdit_.data();
    case TEditorKind::RichText: return richEdit_.data();
    }
    // Reached only for a value outside the three kinds.
    return nullptr;
}

bool TItemEditors::Editing() const
{
    const QWidget* open = Open();
    // Editors stay alive and hidden between edits, so visibility, not existence, tells that an
    // edit is open.
    return open && open->isVisible();
}

TEditorFrame TItemEditors::FrameOf(const TPlannerItem& item, const TRect& cell) const
{
    TEditorFrame f;
    f.Vertical = planner_.IsVertical();
    f.Cell = cell;
    f.Conflicts = item.Conflicts;
    f.ConflictPos = item.ConflictPos;
    f.Slots = item.ItemEnd() - item.ItemBegin();
    // The slot extent comes from the passed cell: its height when vertical, its width otherwise.
    f.SlotExtent = f.Vertical ? cell.Height() : cell.Width();
    f.TrackWidth = planner_.TrackWidth();
    f.ItemGap = planner_.ItemGap();
    f.Shape = item.Shape();
    f.CaptionBand = item.CaptionType() != ctNone;
    const int extraImages = item.ImageIndexes()->Count();
    f.MoreThanOneImage = extraImages > 1;
    // Image sizes count only when there is an image list and the item uses an image.
    if (TImageList* images = planner_.PlannerImages(); images && (item.ImageID() >= 0 || extraImages > 0)) {
        f.Images = true;
        f.ImageWidth = images->Width();
        f.ImageHeight = images->Height();
    }
    TCanvas& canvas = grid_.Canvas();
    // This leaves the grid canvas with that font; "gh" measures a line with its ascender and
    // descender.
    canvas.Font().Assign(f.Vertical ? item.CaptionFont() : &planner_.Font());
    f.CaptionTextHeight = canvas.TextHeight(QStringLiteral("gh"));
    f.Client = TRect(0, 0, grid_.ClientWidth(), grid_.ClientHeight());
    return f;
}

TInplaceMemo& TItemEditors::EnsureMemo()
{
    if (!memo_) {
        memo_ = new TInplaceMemo(&grid_);
        memo_->hide();
        // The hooks capture this; the destructor deletes the editors, so none of them outlives it.
        memo_->OnExit = [this](TObject*) { Finish(); };
        memo_->OnEscape = [this](TObject*) { Restore(); };
        memo_->OnDblClick = [this](TObject*) {
            if (TPlannerItem* item = item_.Get())
                fire(planner_.OnItemDblClick, &planner_, item);
        };
    }
    return *memo_;
}

TMaskEdit& TItemEditors::EnsureMaskEdit()
{
    if (!maskEdit_) {
        maskEdit_ = new TMaskEdit(&grid_);
        maskEdit_->hide();
        maskEdit_->OnExit = [this](TObject*) { Finish(); };
        maskEdit_->OnEscape = [this](TObject*) { Restore(); };
    }
    return *maskEdit_;
}

TInplaceRichEdit& TItemEditors::EnsureRichEdit()
{
    if (!richEdit_) {
        richEdit_ = new TInplaceRichEdit(&grid_);
        richEdit_->hide();
        richEdit_->OnExit = [this](TObject*) { Finish(); };
        richEdit_->OnEscape = [this](TObject*) { Restore(); };
        richEdit_->OnSelectionChange = [this](TObject*) {
            if (TPlannerItem* item = item_.Get())
                fire(planner_.OnItemSelChange, &planner_, item);
        };
    }
    return *richEdit_;
}

void TItemEditors::StartEdit(TPlannerItem* item, const TRect& cell, TPoint click)
{
    if (!item)
        return;
    // The previous edit may write back and run DoItemEndEdit for another item here.
    EndEdit();
    TItemRef guard(item);
    fire(planner_.OnItemStartEdit, &grid_, item);
    if (!guard)
        return; // the handler freed the item
    // Saved before loading, so Restore and the RTF load both use this exact string.
    original_ = item->Text()->Lines().join(LineBreak);
    kind_ = ChooseEditor(original_, item->InplaceEdit());
    const TRect place = EditorRect(FrameOf(*item, cell), kind_);
    item_ = item;
    Load(kind_, *item);
    QWidget* editor = Open();
    // The place is in grid client coordinates, which fits an editor that is a child of the grid.
    editor->setGeometry(place.Left, place.Top, place.Width(), place.Height());
    editor->show();
    editor->raise();
    editor->setFocus(Qt::OtherFocusReason);
    PlaceCaret(place, click);
}

void TItemEditors::Load(TEditorKind kind, TPlannerItem& item)
{
    // Vertical items show their selection colour in the editor too.
    const bool selected = planner_.IsVertical() && item.ShowSelection();
    const TColor color = selected ? item.SelectColor() : item.Color();
    switch (kind) {
    case TEditorKind::Memo: {
        TInplaceMemo& memo = EnsureMemo();
        memo.SetScrollBars(planner_.EditScroll());
        memo.SetFont(*item.Font());
        memo.SetColor(color);
        memo.SetLines(item.Text()->Lines());
        break;
    }
    case TEditorKind::MaskEdit: {
        TMaskEdit& edit = EnsureMaskEdit();
        // Only peMaskEdit items get their mask; other one-line edits run without one.
        edit.SetEditMask(item.InplaceEdit() == peMaskEdit ? item.EditMask() : QString());
        edit.SetFont(planner_.Font());
        edit.SetColor(color);
        edit.SetText(FirstLine(item));
        break;
    }
    case TEditorKind::RichText: {
        TInplaceRichEdit& rich = EnsureRichEdit();
        rich.SetColor(color);
        // The rich editor reads the lines joined with CR LF as RTF.
        rich.LoadRtf(original_);
        break;
    }
    }
}

void TItemEditors::PlaceCaret(const TRect& place, TPoint click)
{
    if (kind_ == TEditorKind::MaskEdit) {
        maskEdit_->selectAll();
        return;
    }
    if (kind_ == TEditorKind::RichText) {
        richEdit_->selectAll();
        return;
    }
    // The caret goes before the clicked character, measured in the memo's
    // own coordinates (the click was in the grid's).
    int at = -1;
    // An x of -1 is the no-click default, and a click places the caret only with EditDirect on.
    if (planner_.EditDirect() && click.X > -1)
        at = memo_->CharAtPoint(TPoint(click.X - place.Left, click.Y - place.Top));
    if (at >= 0) {
        memo_->SetSelStart(at);
        memo_->SetSelLength(0);
    } else {
        // Without a click or a character under it the whole text is selected, so typing replaces
        // it.
        memo_->SelectAll();
    }
}

bool TItemEditors::OpenModified() const
{
    switch (kind_) {
    case TEditorKind::Memo: return memo_ && memo_->Modified();
    case TEditorKind::MaskEdit: return maskEdit_ && maskEdit_->Modified();
    case TEditorKind::RichText: return richEdit_ && richEdit_->Modified();
    }
    return false;
}

void TItemEditors::WriteBack(TPlannerItem& item) const
{
    switch (kind_) {
    case TEditorKind::Memo: item.Text()->SetLines(memo_->Lines()); break;
    case TEditorKind::MaskEdit: {
        // A one-line edit replaces the first line only; the others stay.
        QStringList lines = item.Text()->Lines();
        if (lines.isEmpty())
            lines.append(maskEdit_->Text());
        else
            lines[0] = maskEdit_->Text();
        item.Text()->SetLines(lines);
        break;
    }
    // The rich text replaces the item's whole text.
    case TEditorKind::RichText: item.Text()->SetText(richEdit_->SaveRtf()); break;
    }
}

void TItemEditors::Restore()
{
    switch (kind_) {
    case TEditorKind::Memo:
        if (memo_)
            memo_->SetText(original_);
        break;
    case TEditorKind::MaskEdit:
        if (maskEdit_)
            maskEdit_->SetText(original_.section(LineBreak, 0, 0));
        break;
    case TEditorKind::RichText:
        if (richEdit_)
            richEdit_->LoadRtf(original_);
        break;
    }
    Finish();
}

void TItemEditors::Finish()
{
    QWidget* editor = Open();
    // Hiding the editor and moving the focus may run OnExit again; finishing_ turns that inner
    // call away.
    if (finishing_ || !editor || !editor->isVisible())
        return;
    finishing_ = true;
    // The guarded copy follows the item while item_ is cleared, so hooks run by writing or hiding
    // see no edited item.
    TItemRef item = item_;
    item_ = nullptr;
    // Only a text the user changed goes back: an unchanged one keeps its
    // exact string (a mask or the RTF writer would rewrite it).
    if (item && OpenModified())
        WriteBack(*item);
    editor->hide();
    grid_.setFocus(Qt::OtherFocusReason);
    // Cleared before DoItemEndEdit, so its handler may start or end another edit.
    finishing_ = false;
    if (item)
        planner_.DoItemEndEdit(item);
}

void TItemEditors::EndEdit()
{
    if (Editing())
        Finish();
}

void TItemEditors::CloseEditorsOf(const TPlannerItem* item)
{
    // Only the editor of this very item closes; another item's open edit is left alone.
    if (!item || item_.Get() != item)
        return;
    // Detached first, so that hiding (which takes the focus away) writes
    // nothing into the dying item.
    item_ = nullptr;
    if (QWidget* editor = Open())
        editor->hide();
}
