/*
 * Print settings stored with the planner. Plain fields are public and set directly. The header and
 * footer text lists and their fonts are owned members reached through pointers, so callers edit
 * them in place or replace their content through the setters. Nothing here notifies a host of a
 * change.
 */
#pragma once
// Print settings, stored with the planner for applications that print it.
#include "planner/model/PlannerTypes.h"
#include "platform/core/TAlignment.h"
#include "platform/core/TPersistent.h"
#include "platform/core/TStringList.h"
#include "platform/graphics/TFont.h"
#include <QString>

class TPlannerPrintOptions : public TPersistent {
public:
    bool FitToPage = true;
    TPrinterOrientation Orientation = poPortrait;
    int LeftMargin = 0;
    int RightMargin = 0;
    TAlignment HeaderAlignment = taLeftJustify;
    TAlignment FooterAlignment = taLeftJustify;
    int HeaderSize = 0;
    int FooterSize = 0;
    QString JobName;

    TStringList* Header() { return &header_; }
    const TStringList* Header() const { return &header_; }
    void SetHeader(const TStringList* value);
    TStringList* Footer() { return &footer_; }
    const TStringList* Footer() const { return &footer_; }
    void SetFooter(const TStringList* value);
    TFont* HeaderFont() { return &headerFont_; }
    const TFont* HeaderFont() const { return &headerFont_; }
    void SetHeaderFont(const TFont* value);
    TFont* FooterFont() { return &footerFont_; }
    const TFont* FooterFont() const { return &footerFont_; }
    void SetFooterFont(const TFont* value);

    void Assign(const TPersistent* Source) override;

private:
    // Held by value, so the pointers that Header, Footer and the font getters return stay valid as
    // long as the options object does.
    TStringList header_;
    TStringList footer_;
    TFont headerFont_;
    TFont footerFont_;
};
