#pragma once
// The position header bar: one section per grid column (or row, when the
// sidebar is on top): the sidebar's section, then one per position, each
// with its caption (several lines where it holds "\n"), an image and the
// items shown in the header for that position. The generic header does
// the sections' geometry, resizing, dragging and caption editing; this
// layer adds what a position section shows and which sections are
// positions. The planner keeps its sections in step with the grid and
// routes its clicks, drops and resizes to the planner's header events.
//
// Sections are named by their index in Sections(), which is the grid
// column (row) they stand over; the sidebar's section stays in place while
// the position sections scroll with the grid.
#include "planner/view/PlannerEvents.h"
#include "platform/controls/THeader.h"

class TImageList;
class TPlanner;

class TZelHeader : public THeader {
public:
    TZelHeader(TPlanner* planner, QWidget* AParent);

    TVAlignment VAlignment() const { return vAlignment_; }
    void SetVAlignment(TVAlignment value) { Store(vAlignment_, value); }
    TImageList* Images() const { return images_; }
    void SetImages(TImageList* value) { Store(images_, value); }
    TImagePosition ImagePosition() const { return imagePosition_; }
    void SetImagePosition(TImagePosition value) { Store(imagePosition_, value); }
    int ItemHeight() const { return itemHeight_; }
    void SetItemHeight(int value) { Store(itemHeight_, value); }
    int TextHeight() const { return textHeight_; }
    void SetTextHeight(int value) { Store(textHeight_, value); }
    // Whether section 0 stands over the sidebar (and stays in place).
    bool SidebarSection() const { return FixedSections() > 0; }
    void SetSidebarSection(bool value) { SetFixedSections(value ? 1 : 0); }

    // The position a section stands over, or -1 (sidebar, filler).
    int PositionOfSection(int index) const;

protected:
    bool CanDragSection(int index) const override;
    bool CanDropOnSection(int index) const override;
    void SectionEdited(int index, const QString& text) override;
    void PaintSection(TCanvas& canvas, int index, const TRect& rect) override;

private:
    template <class T>
    void Store(T& field, const T& value)
    {
        if (field == value)
            return;
        field = value;
        Invalidate();
    }
    void DrawImage(TCanvas& canvas, int position, TRect& textRect) const;
    void DrawCaption(TCanvas& canvas, const QString& text, TRect textRect) const;
    void DrawSeparator(TCanvas& canvas, int index, TRect rect) const;
    void DrawHeaderItems(TCanvas& canvas, int position, const TRect& rect, int top) const;

    TPlanner* planner_;
    TVAlignment vAlignment_ = vtaCenter;
    TImageList* images_ = nullptr;
    TImagePosition imagePosition_ = ipLeft;
    int itemHeight_ = 16;
    int textHeight_ = 16;
};
