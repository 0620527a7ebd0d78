#include "planner/view/TZelHeader.h"

#include "platform/graphics/DrawText.h"

TZelHeader::TZelHeader(TComponent* AOwner, QWidget* AParent) : TCustomControl(AOwner, AParent)
{
    SetColor(clBtnFace);
    sections_.OnChange = [this](TObject*) {
        widths_.resize(static_cast<size_t>(sections_.Count()), 0);
        Invalidate();
    };
}

int TZelHeader::SectionWidth(int index) const
{
    if (index < 0 || index >= static_cast<int>(widths_.size()))
        return 0;
    return widths_[static_cast<size_t>(index)];
}

void TZelHeader::SetSectionWidth(int index, int width)
{
    if (index < 0 || index >= static_cast<int>(widths_.size()) || widths_[static_cast<size_t>(index)] == width)
        return;
    widths_[static_cast<size_t>(index)] = width;
    Invalidate();
}

void TZelHeader::SetSectionCount(int count)
{
    sections_.BeginUpdate();
    while (sections_.Count() < count)
        sections_.Add(QString());
    while (sections_.Count() > count && count >= 0)
        sections_.Delete(sections_.Count() - 1);
    sections_.EndUpdate();
}

void TZelHeader::Paint()
{
    TCanvas& canvas = Canvas();
    canvas.Brush().SetColor(Color());
    canvas.FillRect(ClientRect());
    canvas.Font().Assign(&Font());
    canvas.Pen().SetColor(lineColor_ == clNone ? Color() : lineColor_);
    const bool horizontal = orientation_ == hoHorizontal;
    int offset = 0;
    for (int i = 0; i < SectionCount(); ++i) {
        const int extent = SectionWidth(i);
        TRect r = horizontal ? TRect(offset, 0, offset + extent, Height()) : TRect(0, offset, Width(), offset + extent);
        offset += extent;
        if (r.IsEmpty())
            continue;
        TRect text = r;
        text.Left += 2;
        text.Right -= 2;
        DrawText(canvas, sections_.Strings(i), text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
        if (horizontal) {
            canvas.MoveTo(r.Right - 1, r.Top);
            canvas.LineTo(r.Right - 1, r.Bottom);
        } else {
            canvas.MoveTo(r.Left, r.Bottom - 1);
            canvas.LineTo(r.Right, r.Bottom - 1);
        }
    }
}
