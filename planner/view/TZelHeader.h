#pragma once
// The position header bar: one section per grid column (or row, when the
// sidebar is on top), holding the position captions. The planner keeps
// its sections in step with the grid and routes its clicks, drops and
// resizes to the planner's header events.
#include "planner/view/PlannerEvents.h"
#include "platform/controls/TCustomControl.h"
#include "platform/core/TAlignment.h"
#include "platform/core/TStringList.h"

#include <functional>
#include <vector>

class TImageList;

class TZelHeader : public TCustomControl {
public:
    explicit TZelHeader(TComponent* AOwner = nullptr, QWidget* AParent = nullptr);

    TStringList& Sections() { return sections_; }
    const TStringList& Sections() const { return sections_; }
    int SectionCount() const { return sections_.Count(); }
    int SectionWidth(int index) const;
    void SetSectionWidth(int index, int width);
    // Makes the header hold exactly `count` sections; new ones are empty.
    void SetSectionCount(int count);

    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment value) { Store(alignment_, value); }
    TVAlignment VAlignment() const { return vAlignment_; }
    void SetVAlignment(TVAlignment value) { Store(vAlignment_, value); }
    TColor LineColor() const { return lineColor_; }
    void SetLineColor(TColor value) { Store(lineColor_, value); }
    bool Flat() const { return flat_; }
    void SetFlat(bool value) { Store(flat_, value); }
    TImageList* Images() const { return images_; }
    void SetImages(TImageList* value) { Store(images_, value); }
    TImagePosition ImagePosition() const { return imagePosition_; }
    void SetImagePosition(TImagePosition value) { Store(imagePosition_, value); }
    int ItemHeight() const { return itemHeight_; }
    void SetItemHeight(int value) { Store(itemHeight_, value); }
    int TextHeight() const { return textHeight_; }
    void SetTextHeight(int value) { Store(textHeight_, value); }
    bool SectionDragDrop() const { return sectionDragDrop_; }
    void SetSectionDragDrop(bool value) { sectionDragDrop_ = value; }
    bool SectionEdit() const { return sectionEdit_; }
    void SetSectionEdit(bool value) { sectionEdit_ = value; }
    bool AllowResize() const { return allowResize_; }
    void SetAllowResize(bool value) { allowResize_ = value; }
    THeaderOrientation Orientation() const { return orientation_; }
    void SetOrientation(THeaderOrientation value) { Store(orientation_, value); }
    bool SidebarSection() const { return sidebarSection_; }
    void SetSidebarSection(bool value) { Store(sidebarSection_, value); }
    int SectionOffset() const { return sectionOffset_; }
    void SetSectionOffset(int value) { Store(sectionOffset_, value); }

    THeaderClickEvent OnClick;
    THeaderClickEvent OnRightClick;
    THeaderDragDropEvent OnDragDrop;
    THeaderClickEvent OnSectionEditStart;
    THeaderClickEvent OnSectionEditEnd;
    std::function<void(TObject* Sender, int Section, int Width)> OnSized;

protected:
    void Paint() override;

private:
    template <class T>
    void Store(T& field, const T& value)
    {
        if (field == value)
            return;
        field = value;
        Invalidate();
    }

    TStringList sections_;
    std::vector<int> widths_;
    TAlignment alignment_ = taLeftJustify;
    TVAlignment vAlignment_ = vtaCenter;
    TColor lineColor_ = clBlack;
    bool flat_ = false;
    TImageList* images_ = nullptr;
    TImagePosition imagePosition_ = ipLeft;
    int itemHeight_ = 16;
    int textHeight_ = 16;
    bool sectionDragDrop_ = false;
    bool sectionEdit_ = false;
    bool allowResize_ = false;
    THeaderOrientation orientation_ = hoHorizontal;
    bool sidebarSection_ = true;
    int sectionOffset_ = 0;
};
