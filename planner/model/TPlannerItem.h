#pragma once
// One appointment of a planner: what it shows, how the user may change it,
// where it sits (slot range and position) and a few run-time states.
//
// Call flow: items are created by TPlannerItems::Add, which copies the
// planner's DefaultItem into them. The place setters (ItemBegin, ItemEnd,
// ItemPos) first let a linked item follow (guarded by the planner's
// LinkUpdating flag so that only the first link of a chain moves), then
// store the value, repaint the old and new area and re-run the overlap
// layout of the collection. Every other published setter repaints the
// cells of the item's group through InvalidateItem. Repaints and the
// planner-wide values go through the collection's host (TPlannerHost).
#include "planner/model/PlannerTypes.h"
#include "planner/model/TItemRef.h"
#include "platform/core/TAlignment.h"
#include "platform/core/TCollection.h"
#include "platform/core/TList.h"
#include "platform/graphics/TBrush.h"
#include "platform/graphics/TColor.h"

#include <QString>
#include <memory>

class TFont;
class TPlannerHost;
class TPlannerItems;
struct TRect;
class TStringList;
class QObject;

class TPlannerItem;

// What a view keeps per item between paints (parsed texts, say). The item
// owns it, so it goes with the item; the view checks it is still current.
class TItemViewCache {
public:
    virtual ~TItemViewCache() = default;
};

// Further image indexes of an item, with a back reference to it.
class TPlannerIntList : public TList<int> {
public:
    explicit TPlannerIntList(TPlannerItem* item) : item_(item) {}
    TPlannerItem* Item() const { return item_; }

private:
    TPlannerItem* item_;
};

class TPlannerItem : public TCollectionItem {
public:
    explicit TPlannerItem(TCollection* Collection);
    ~TPlannerItem() override;

    void Assign(const TPersistent* Source) override;
    QString GetDisplayName() const override { return name_; }

    TPlannerItems* Items() const;
    // The control that shows the item, when it is in a planner's collection.
    TPlannerHost* Host() const;

    // Published properties.
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment value);
    bool AllowOverlap() const { return allowOverlap_; }
    void SetAllowOverlap(bool value);
    const QString& Attachement() const { return attachement_; }
    void SetAttachement(const QString& value);
    bool Background() const { return background_; }
    void SetBackground(bool value);
    TBrushStyle BrushStyle() const { return brushStyle_; }
    void SetBrushStyle(TBrushStyle value);
    TAlignment CaptionAlign() const { return captionAlign_; }
    void SetCaptionAlign(TAlignment value);
    TColor CaptionBkg() const { return captionBkg_; }
    void SetCaptionBkg(TColor value);
    TFont* CaptionFont() const { return captionFont_.get(); }
    void SetCaptionFont(const TFont* value);
    TCaptionType CaptionType() const { return captionType_; }
    void SetCaptionType(TCaptionType value);
    const QString& CaptionText() const { return captionText_; }
    void SetCaptionText(const QString& value);
    TColor Color() const { return color_; }
    void SetColor(TColor value);
    int DBTag() const { return dbTag_; }
    void SetDBTag(int value) { dbTag_ = value; }
    const QString& EditMask() const { return editMask_; }
    void SetEditMask(const QString& value) { editMask_ = value; }
    bool FixedPos() const { return fixedPos_; }
    void SetFixedPos(bool value) { fixedPos_ = value; }
    bool FixedPosition() const { return fixedPosition_; }
    void SetFixedPosition(bool value) { fixedPosition_ = value; }
    bool FixedSize() const { return fixedSize_; }
    void SetFixedSize(bool value) { fixedSize_ = value; }
    TFont* Font() const { return font_.get(); }
    void SetFont(const TFont* value);
    int ImageID() const { return imageID_; }
    void SetImageID(int value);
    bool InHeader() const { return inHeader_; }
    void SetInHeader(bool value);
    TPlannerItemEdit InplaceEdit() const { return inplaceEdit_; }
    void SetInplaceEdit(TPlannerItemEdit value) { inplaceEdit_ = value; }
    int ItemBegin() const { return itemBegin_; }
    void SetItemBegin(int value);
    int ItemEnd() const { return itemEnd_; }
    void SetItemEnd(int value);
    int ItemPos() const { return itemPos_; }
    void SetItemPos(int value);
    int Layer() const { return layer_; }
    void SetLayer(int value);
    const QString& Name() const { return name_; }
    void SetName(const QString& value) { name_ = value; }
    bool OwnsItemObject() const { return ownsItemObject_; }
    void SetOwnsItemObject(bool value) { ownsItemObject_ = value; }
    TPopupMenu* PopupMenu() const { return popupMenu_; }
    // A menu freed elsewhere leaves the item without one.
    void SetPopupMenu(TPopupMenu* value);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool value) { readOnly_ = value; }
    TPlannerShape Shape() const { return shape_; }
    void SetShape(TPlannerShape value);
    TColor SelectColor() const { return selectColor_; }
    void SetSelectColor(TColor value);
    bool Selected() const { return selected_; }
    void SetSelected(bool value);
    bool ShowSelection() const { return showSelection_; }
    void SetShowSelection(bool value);
    int Tag() const { return tag_; }
    void SetTag(int value) { tag_ = value; }
    TStringList* Text() const { return text_.get(); }
    void SetText(const TStringList* value);
    TColor TrackColor() const { return trackColor_; }
    void SetTrackColor(TColor value);
    bool TrackVisible() const { return trackVisible_; }
    void SetTrackVisible(bool value);
    const QString& URL() const { return url_; }
    void SetURL(const QString& value);
    // Shown: the visible flag, and not drawn in the header instead.
    bool Visible() const { return visible_ && !inHeader_; }
    void SetVisible(bool value);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool value);

    // Public run-time state.
    QObject* ItemObject = nullptr;
    int ItemBeginPrecise = 0;
    int ItemEndPrecise = 0;
    int Conflicts = 0;
    int ConflictPos = 0;
    TPlannerIntList* ImageIndexes() const { return imageIndexes_.get(); }
    // The item that follows this one's moves; cleared when it goes.
    TItemRef LinkedItem;
    TLinkType LinkType = ltLinkFull;
    int CaptionHeight = 0;
    bool Painted = false;
    int ConflictBegin = 0;
    int ConflictEnd = 0;
    QString RecordKey;
    bool SyncMark = false;
    int EndCrossing = 0;
    int BeginCrossing = 0;
    std::unique_ptr<TItemViewCache> ViewCache;

    bool Focus() const { return focus_; }
    void SetFocus(bool value);
    bool Active() const { return active_; }
    void SetActive(bool value);

    // In the week and custom modes a time has no place: reading gives 0 and
    // writing changes nothing.
    TDateTime ItemStartTime() const;
    void SetItemStartTime(TDateTime value);
    TDateTime ItemEndTime() const;
    void SetItemEndTime(TDateTime value);

    // Repaints the cells of the item's group (nothing inside an update bracket).
    void InvalidateItem();
    // The part of a cell rectangle the item occupies: its sub-column of
    // Width (vertical) or Height (sidebar on top), less the planner's
    // ItemGap at the end. Painting, editing and hit-testing share it.
    TRect SubColumnRect(TRect Rect, int Width, bool Vertical, int Height) const;
    QString CaptionString() const;
    QString TimeString() const;
    QString StartTimeString() const;
    QString EndTimeString() const;
    // The lines of Text joined by carriage returns.
    QString ItemText() const;
    // Moves the item in a date mode, letting it run past the first or last
    // slot; the part outside is kept in the crossing counts.
    void MoveWithCrossing(int NewBegin, int NewEnd, int NewPos, int& Offset);
    void SetBeginEnd(int NewBegin, int NewEnd);
    // Moves the item to a new place in one step: links follow as with the
    // three place setters, the overlap layout runs once. A drag calls it.
    void SetPlace(int NewBegin, int NewEnd, int NewPos);
    // Tells the planner that the application changed the item.
    void CommitChange();

    // Re-derives ItemBegin and ItemEnd from the precise values after the
    // time axis changed; no link step, no layout. True when they changed.
    bool RederivePlace();

private:
    void SetVisibleFlag(bool value);
    // After a place setter stored the new place: shown again, laid out,
    // repainted where it is now.
    void ShowAtNewPlace(int oldBegin, int oldEnd, int oldPos);
    void ForgetLayout();
    void StoreAndRepaint(auto& field, const auto& value);
    void ChangeAndRepaint(auto& field, const auto& value);
    // Lets the linked item follow when this item's end (or begin) moves by
    // delta; false when the linked item would leave the display and nothing
    // may change.
    bool FollowLink(int delta, bool endEdge);
    QString DateText(TDateTime date) const;
    // The time of a place: its precise minutes in a day planner, else the
    // date of its slot.
    TDateTime PlaceTime(int precise, int slot) const;

    TPlannerItems* items_; // the collection, when it is a planner's
    TAlignment alignment_ = taLeftJustify;
    bool allowOverlap_ = true;
    QString attachement_;
    bool background_ = false;
    TBrushStyle brushStyle_ = bsSolid;
    TAlignment captionAlign_ = taLeftJustify;
    TColor captionBkg_ = 0xFFFFFF;
    std::unique_ptr<TFont> captionFont_;
    TCaptionType captionType_ = ctNone;
    QString captionText_;
    TColor color_ = 0xFFFFFF;
    int dbTag_ = 0;
    QString editMask_;
    bool fixedPos_ = false;
    bool fixedPosition_ = false;
    bool fixedSize_ = false;
    std::unique_ptr<TFont> font_;
    int imageID_ = -1;
    bool inHeader_ = false;
    TPlannerItemEdit inplaceEdit_ = peMemo;
    int itemBegin_ = 0;
    int itemEnd_ = 1;
    int itemPos_ = 0;
    int layer_ = 0;
    QString name_;
    bool ownsItemObject_ = false;
    TPopupMenu* popupMenu_ = nullptr;
    bool readOnly_ = false;
    TPlannerShape shape_ = psRect;
    TColor selectColor_ = clInfoBk;
    bool selected_ = false;
    bool showSelection_ = true;
    int tag_ = 0;
    std::unique_ptr<TStringList> text_;
    TColor trackColor_ = 0xFF0000;
    bool trackVisible_ = true;
    QString url_;
    bool visible_ = false;
    bool wordWrap_ = true;

    bool focus_ = false;
    std::unique_ptr<TPlannerIntList> imageIndexes_;
    bool active_ = false;
    // The guarded references to this item, cleared by the destructor.
    friend class TItemRef;
    TItemRef* firstRef_ = nullptr;
};
