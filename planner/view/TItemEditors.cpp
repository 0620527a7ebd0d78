#include "planner/view/TItemEditors.h"

#include "planner/model/TPlannerItem.h"
#include "planner/view/TPlanner.h"
#include "planner/view/TPlannerGrid.h"
#include "platform/controls/TInplaceMemo.h"
#include "platform/core/TStringList.h"
#include "platform/graphics/TCanvas.h"
#include "platform/graphics/TImageList.h"

namespace {

const QString LineBreak = QStringLiteral("\r\n");

} // namespace

TItemEditors::TItemEditors(TPlanner& planner, TPlannerGrid& grid) : planner_(planner), grid_(grid) {}

TItemEditors::~TItemEditors()
{
    // Nothing is written back on the way out, and no hook of the memo may
    // reach this object once it is gone.
    item_ = nullptr;
    delete memo_.data();
}

TInplaceMemo* TItemEditors::Memo() const
{
    return memo_.data();
}

bool TItemEditors::Editing() const
{
    return memo_ && memo_->isVisible();
}

TEditorFrame TItemEditors::FrameOf(const TPlannerItem& item, const TRect& cell) const
{
    TEditorFrame f;
    f.Vertical = planner_.IsVertical();
    f.Cell = cell;
    f.Conflicts = item.Conflicts;
    f.ConflictPos = item.ConflictPos;
    f.Slots = item.ItemEnd() - item.ItemBegin();
    f.SlotExtent = f.Vertical ? cell.Height() : cell.Width();
    f.TrackWidth = planner_.TrackWidth();
    f.ItemGap = planner_.ItemGap();
    f.Shape = item.Shape();
    f.CaptionBand = item.CaptionType() != ctNone;
    const int extraImages = item.ImageIndexes()->Count();
    f.MoreThanOneImage = extraImages > 1;
    if (TImageList* images = planner_.PlannerImages(); images && (item.ImageID() >= 0 || extraImages > 0)) {
        f.Images = true;
        f.ImageWidth = images->Width();
        f.ImageHeight = images->Height();
    }
    TCanvas& canvas = grid_.Canvas();
    canvas.Font().Assign(f.Vertical ? item.CaptionFont() : &planner_.Font());
    f.CaptionTextHeight = canvas.TextHeight(QStringLiteral("gh"));
    f.Client = TRect(0, 0, grid_.ClientWidth(), grid_.ClientHeight());
    return f;
}

void TItemEditors::StartEdit(TPlannerItem* item, const TRect& cell, TPoint click)
{
    if (!item)
        return;
    EndEdit();
    TItemRef guard(item);
    fire(planner_.OnItemStartEdit, &grid_, item);
    if (!guard)
        return; // the handler freed the item
    const QString text = item->Text()->Lines().join(LineBreak);
    const TEditorKind kind = ChooseEditor(text, item->InplaceEdit());
    const TRect place = EditorRect(FrameOf(*item, cell), kind);
    // Only the memo exists so far: every item is edited in it.
    StartMemo(*item, place, click);
}

TInplaceMemo& TItemEditors::EnsureMemo()
{
    if (!memo_) {
        memo_ = new TInplaceMemo(&grid_);
        memo_->hide();
        memo_->OnExit = [this](TObject*) { FinishMemo(); };
        memo_->OnEscape = [this](TObject*) { RestoreMemo(); };
        memo_->OnDblClick = [this](TObject*) {
            if (TPlannerItem* item = item_.Get())
                fire(planner_.OnItemDblClick, &planner_, item);
        };
    }
    return *memo_;
}

void TItemEditors::StartMemo(TPlannerItem& item, const TRect& place, TPoint click)
{
    TInplaceMemo& memo = EnsureMemo();
    item_ = &item;
    original_ = item.Text()->Lines().join(LineBreak);
    memo.SetScrollBars(planner_.EditScroll());
    memo.SetFont(*item.Font());
    const bool selected = planner_.IsVertical() && item.ShowSelection();
    memo.SetColor(selected ? item.SelectColor() : item.Color());
    memo.SetLines(item.Text()->Lines());
    memo.setGeometry(place.Left, place.Top, place.Width(), place.Height());
    memo.show();
    memo.raise();
    memo.setFocus(Qt::OtherFocusReason);
    // The caret goes before the clicked character, measured in the memo's
    // own coordinates (the click was in the grid's).
    int at = -1;
    if (planner_.EditDirect() && click.X > -1)
        at = memo.CharAtPoint(TPoint(click.X - place.Left, click.Y - place.Top));
    if (at >= 0) {
        memo.SetSelStart(at);
        memo.SetSelLength(0);
    } else {
        memo.SelectAll();
    }
}

void TItemEditors::RestoreMemo()
{
    if (!memo_)
        return;
    memo_->SetText(original_);
    FinishMemo();
}

void TItemEditors::FinishMemo()
{
    if (finishing_ || !memo_ || !memo_->isVisible())
        return;
    finishing_ = true;
    TItemRef item = item_;
    item_ = nullptr;
    // Only a text the user changed goes back: an unchanged one keeps its
    // exact string.
    if (item && memo_->Modified())
        item->Text()->SetLines(memo_->Lines());
    memo_->hide();
    grid_.setFocus(Qt::OtherFocusReason);
    finishing_ = false;
    if (item)
        planner_.DoItemEndEdit(item);
}

void TItemEditors::EndEdit()
{
    if (Editing())
        FinishMemo();
}

void TItemEditors::CloseEditorsOf(const TPlannerItem* item)
{
    if (!item || item_.Get() != item)
        return;
    // Detached first, so that hiding (which takes the focus away) writes
    // nothing into the dying item.
    item_ = nullptr;
    if (memo_)
        memo_->hide();
}
