/*
 * Keeps the settings of the header above the positions and passes them on to a header bar control
 * that the planner owns. The bar may not exist, so most settings are stored here and forwarded as
 * they are set. DragDrop is the exception: it lives only in the bar.
 */
#pragma once
// Settings of the position header, forwarded to the header bar control.
#include "planner/PlannerTypes.h"
#include "platform/core/TAlignment.h"
#include "platform/core/TPersistent.h"
#include "platform/core/TStringList.h"
#include "platform/graphics/TColor.h"
#include "platform/graphics/TFont.h"

class TImageList;
class TPlanner;
class TZelHeader;

class TPlannerHeader : public TPersistent {
public:
    explicit TPlannerHeader(TPlanner* planner);

    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment value);
    bool AllowResize() const { return allowResize_; }
    void SetAllowResize(bool value);
    // Line 0 belongs to the sidebar's section, line p + 1 to position p.
    TStringList* Captions() { return &captions_; }
    const TStringList* Captions() const { return &captions_; }
    void SetCaptions(const TStringList* value);
    TColor Color() const { return color_; }
    void SetColor(TColor value);
    // Reads the bar's state; there is no stored value behind it.
    bool DragDrop() const;
    void SetDragDrop(bool value);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool value);
    int Height() const { return height_; }
    void SetHeight(int value);
    bool Flat() const { return flat_; }
    void SetFlat(bool value);
    TFont* Font() { return &font_; }
    const TFont* Font() const { return &font_; }
    void SetFont(const TFont* value);
    TImageList* Images() const { return images_; }
    void SetImages(TImageList* value);
    TImagePosition ImagePosition() const { return imagePosition_; }
    void SetImagePosition(TImagePosition value);
    int ItemHeight() const { return itemHeight_; }
    void SetItemHeight(int value);
    int TextHeight() const { return textHeight_; }
    void SetTextHeight(int value);
    TVAlignment VAlignment() const { return vAlignment_; }
    void SetVAlignment(TVAlignment value);
    bool Visible() const { return visible_; }
    void SetVisible(bool value);

    // Copies the captions into the header bar's sections.
    void ApplyCaptions();
    void Assign(const TPersistent* Source) override;
    TPersistent* GetOwner() const override;

private:
    // Looks up the planner's header bar on each call.
    TZelHeader* Bar() const;

    TPlanner* planner_;
    TAlignment alignment_ = taLeftJustify;
    bool allowResize_ = false;
    TStringList captions_;
    TColor color_ = clSilver;
    // By default the section captions cannot be edited in the bar.
    bool readOnly_ = true;
    // Used by the planner's layout rather than by the bar.
    int height_ = 16;
    bool flat_ = true;
    TFont font_;
    TImageList* images_ = nullptr;
    TImagePosition imagePosition_ = ipLeft;
    int itemHeight_ = 16;
    int textHeight_ = 16;
    TVAlignment vAlignment_ = vtaCenter;
    // The header starts hidden.
    bool visible_ = false;
};
