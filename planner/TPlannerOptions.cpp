/*
 * Implements the planner's option holders. Each setter copies the given value into a member the
 * holder keeps, and each Assign copies another holder of the same class. Only the scroll bar's
 * style, width and color setters and the background bitmap act beyond storing: the first through
 * ApplyScrollProps, the second by invalidating the planner.
 */
#include "planner/TPlannerOptions.h"

#include "planner/TPlanner.h"

// --- TPlannerScrollBar --------------------------------------------------
// Qt draws its own scroll bars; the flat style settings are kept and
// stored, and take no visual effect on this platform.

TPersistent* TPlannerScrollBar::GetOwner() const
{
    return planner_;
}

// Unlike the other setters, this one has no equality check and makes no ApplyScrollProps call.
void TPlannerScrollBar::SetFlat(bool value)
{
    flat_ = value;
}

void TPlannerScrollBar::SetStyle(TPlannerScrollStyle value)
{
    // An unchanged value returns early, so ApplyScrollProps runs only on a real change.
    if (style_ == value)
        return;
    style_ = value;
    ApplyScrollProps();
}

void TPlannerScrollBar::SetWidth(int value)
{
    if (width_ == value)
        return;
    width_ = value;
    ApplyScrollProps();
}

void TPlannerScrollBar::SetColor(TColor value)
{
    if (color_ == value)
        return;
    color_ = value;
    ApplyScrollProps();
}

void TPlannerScrollBar::ApplyScrollProps() {}

void TPlannerScrollBar::Assign(const TPersistent* Source)
{
    const auto* other = dynamic_cast<const TPlannerScrollBar*>(Source);
    if (!other || other == this)
        return;
    flat_ = other->flat_;
    style_ = other->style_;
    width_ = other->width_;
    color_ = other->color_;
}

// --- TBackground --------------------------------------------------------

TPersistent* TBackground::GetOwner() const
{
    return planner_;
}

void TBackground::SetBitmap(const TBitmap* value)
{
    // A null bitmap keeps the current picture but still invalidates the planner.
    if (value)
        bitmap_.Assign(value);
    if (planner_)
        planner_->Invalidate();
}

void TBackground::Assign(const TPersistent* Source)
{
    // Going through SetBitmap means the copied picture also repaints the planner; a source of
    // another class, or this object, is ignored.
    if (const auto* other = dynamic_cast<const TBackground*>(Source); other && other != this)
        SetBitmap(&other->bitmap_);
}

// --- TPlannerPrintOptions -----------------------------------------------

void TPlannerPrintOptions::SetHeader(const TStringList* value)
{
    // Only the list's contents are copied in, so the holder never keeps the caller's pointer; null
    // is ignored.
    if (value)
        header_.Assign(value);
}

void TPlannerPrintOptions::SetFooter(const TStringList* value)
{
    if (value)
        footer_.Assign(value);
}

void TPlannerPrintOptions::SetHeaderFont(const TFont* value)
{
    if (value)
        headerFont_.Assign(value);
}

void TPlannerPrintOptions::SetFooterFont(const TFont* value)
{
    if (value)
        footerFont_.Assign(value);
}

void TPlannerPrintOptions::Assign(const TPersistent* Source)
{
    const auto* other = dynamic_cast<const TPlannerPrintOptions*>(Source);
    if (!other || other == this)
        return;
    FitToPage = other->FitToPage;
    Orientation = other->Orientation;
    LeftMargin = other->LeftMargin;
    RightMargin = other->RightMargin;
    HeaderAlignment = other->HeaderAlignment;
    FooterAlignment = other->FooterAlignment;
    HeaderSize = other->HeaderSize;
    FooterSize = other->FooterSize;
    JobName = other->JobName;
    // Lists and fonts are copied through their own Assign, so each holder keeps its own objects.
    header_.Assign(&other->header_);
    footer_.Assign(&other->footer_);
    headerFont_.Assign(&other->headerFont_);
    footerFont_.Assign(&other->footerFont_);
}

// --- TPlannerHTMLOptions ------------------------------------------------

void TPlannerHTMLOptions::Assign(const TPersistent* Source)
{
    // Copy assignment copies every member at once; a source of another class, or this object,
    // leaves the holder unchanged.
    if (const auto* other = dynamic_cast<const TPlannerHTMLOptions*>(Source); other && other != this)
        *this = *other;
}
