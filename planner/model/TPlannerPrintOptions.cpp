/*
 * Each setter copies the content of the given string list or font into the options' own member,
 * and a null argument leaves the member as it was. Assign copies every field and the owned lists
 * and fonts from another TPlannerPrintOptions; any other source type, and the object itself, are
 * ignored.
 */
#include "planner/model/TPlannerPrintOptions.h"

// The options keep their own list, so the caller keeps ownership of value.
void TPlannerPrintOptions::SetHeader(const TStringList* value)
{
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
    header_.Assign(&other->header_);
    footer_.Assign(&other->footer_);
    headerFont_.Assign(&other->headerFont_);
    footerFont_.Assign(&other->footerFont_);
}
