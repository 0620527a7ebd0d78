#pragma once
// The planner's inplace editors: a memo, a masked one-line edit and a
// rich-text edit, children of the grid, each made on first use and hidden
// between edits. An edit starts over an item (its first cell and, for a
// click, the point), shows the editor the item asks for at its place
// (EditorPlacement), and ends when the editor loses the focus: the text
// goes back into the item only when the user changed it, then the
// planner's DoItemEndEdit runs (a data-bound planner stores the item
// there) and the editor hides. Escape restores the text first and ends the
// same way.
//
// The edited item is held through a guarded reference: a handler or a
// reload may free it at any time, and an editor whose item went hides
// without writing anywhere.
#include "planner/model/TItemRef.h"
#include "planner/view/EditorPlacement.h"
#include "platform/graphics/TRect.h"

#include <QPointer>
#include <QString>

class QWidget;
class TInplaceMemo;
class TInplaceRichEdit;
class TMaskEdit;
class TPlanner;
class TPlannerGrid;
class TPlannerItem;

class TItemEditors {
public:
    TItemEditors(TPlanner& planner, TPlannerGrid& grid);
    ~TItemEditors();
    TItemEditors(const TItemEditors&) = delete;
    TItemEditors& operator=(const TItemEditors&) = delete;

    // Starts editing `item`, whose first cell is `cell` (grid client
    // coordinates); `click` is the point clicked, or (-1, -1).
    void StartEdit(TPlannerItem* item, const TRect& cell, TPoint click = TPoint(-1, -1));
    bool Editing() const;
    TPlannerItem* EditedItem() const { return item_.Get(); }
    // Ends the open edit as losing the focus would.
    void EndEdit();
    // The item is going: its editor hides without writing.
    void CloseEditorsOf(const TPlannerItem* item);

    // The editors, nullptr until first used.
    TInplaceMemo* Memo() const;
    TMaskEdit* MaskEdit() const;
    TInplaceRichEdit* RichEdit() const;
    TInplaceRichEdit& EnsureRichEdit();

private:
    TEditorFrame FrameOf(const TPlannerItem& item, const TRect& cell) const;
    TInplaceMemo& EnsureMemo();
    TMaskEdit& EnsureMaskEdit();
    QWidget* Open() const;
    // Loads the item's text into the editor of `kind` and styles it.
    void Load(TEditorKind kind, TPlannerItem& item);
    void PlaceCaret(const TRect& place, TPoint click);
    bool OpenModified() const;
    // Writes the open editor's text into the item.
    void WriteBack(TPlannerItem& item) const;
    void Restore();
    void Finish();

    TPlanner& planner_;
    TPlannerGrid& grid_;
    QPointer<TInplaceMemo> memo_;
    QPointer<TMaskEdit> maskEdit_;
    QPointer<TInplaceRichEdit> richEdit_;
    TEditorKind kind_ = TEditorKind::Memo;
    TItemRef item_;
    // The text as it was when the edit began: kept unless the user typed.
    QString original_;
    bool finishing_ = false;
};
