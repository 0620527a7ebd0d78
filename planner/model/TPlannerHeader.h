/*
 * Declares the header settings: plain values in TPlannerHeaderValues, plus an owned caption list
 * and font, each exposed as a getter and setter pair. Setters go through the change check in the
 * .cpp and report to the TPlannerHost given at construction. Assign copies the whole set from
 * another header.
 */
#pragma once
// Settings of the position header. The host applies them to its header
// bar whenever one changes.
#include "planner/model/PlannerTypes.h"
#include "platform/core/TAlignment.h"
#include "platform/core/TPersistent.h"
#include "platform/core/TStringList.h"
#include "platform/graphics/TColor.h"
#include "platform/graphics/TFont.h"

class TImageList;
class TPlannerHost;

// Defaults for a new header: hidden, read-only, flat, 16 pixels high, with no image list.
struct TPlannerHeaderValues {
    TAlignment Alignment = taLeftJustify;
    bool AllowResize = false;
    TColor Color = clSilver;
    bool DragDrop = false;
    bool ReadOnly = true;
    int Height = 16;
    bool Flat = true;
    // Not owned: the header only keeps the pointer and never frees it.
    TImageList* Images = nullptr;
    TImagePosition ImagePosition = ipLeft;
    int ItemHeight = 16;
    int TextHeight = 16;
    TVAlignment VAlignment = vtaCenter;
    bool Visible = false;
};

class TPlannerHeader : public TPersistent {
public:
    // host may be null; the header then stores changes without reporting them.
    explicit TPlannerHeader(TPlannerHost* host);

    TAlignment Alignment() const { return v_.Alignment; }
    void SetAlignment(TAlignment value);
    bool AllowResize() const { return v_.AllowResize; }
    void SetAllowResize(bool value);
    // Line 0 belongs to the sidebar's section, line p + 1 to position p.
    TStringList* Captions() { return &captions_; }
    const TStringList* Captions() const { return &captions_; }
    // Copies the given lines; null is ignored.
    void SetCaptions(const TStringList* value);
    TColor Color() const { return v_.Color; }
    void SetColor(TColor value);
    bool DragDrop() const { return v_.DragDrop; }
    void SetDragDrop(bool value);
    bool ReadOnly() const { return v_.ReadOnly; }
    void SetReadOnly(bool value);
    int Height() const { return v_.Height; }
    void SetHeight(int value);
    bool Flat() const { return v_.Flat; }
    void SetFlat(bool value);
    // The font is owned by the header; changes made through this pointer still reach the host
    // through the font's OnChange.
    TFont* Font() { return &font_; }
    const TFont* Font() const { return &font_; }
    // Copies the given font into the owned one; null is ignored.
    void SetFont(const TFont* value);
    TImageList* Images() const { return v_.Images; }
    void SetImages(TImageList* value);
    TImagePosition ImagePosition() const { return v_.ImagePosition; }
    void SetImagePosition(TImagePosition value);
    int ItemHeight() const { return v_.ItemHeight; }
    void SetItemHeight(int value);
    int TextHeight() const { return v_.TextHeight; }
    void SetTextHeight(int value);
    TVAlignment VAlignment() const { return v_.VAlignment; }
    void SetVAlignment(TVAlignment value);
    bool Visible() const { return v_.Visible; }
    void SetVisible(bool value);

    void Assign(const TPersistent* Source) override;
    TPersistent* GetOwner() const override;

private:
    // Does nothing when there is no host.
    void Report(TPlannerChange what);
    template <class T>
    void ChangeAndApply(T& field, const T& value);

    // Not owned; reports and GetOwner go to it when it is non-null.
    TPlannerHost* host_;
    TPlannerHeaderValues v_;
    // Lives as long as the header, since its OnChange handler captures this header.
    TStringList captions_;
    TFont font_;
};
