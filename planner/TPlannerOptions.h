/*
 * Declares four TPersistent option holders. The scroll bar and background keep a pointer to the
 * planner, which GetOwner returns and which the background uses for repainting. The print and HTML
 * holders keep no such pointer and expose most settings as public fields that are read and written
 * directly, with no change notification.
 */
#pragma once
// The planner's plain option holders: flat scroll bar style, the tiled
// background picture, and the print and HTML settings that are stored with
// the planner for applications that print or export it themselves.
#include "planner/PlannerTypes.h"
#include "platform/core/TAlignment.h"
#include "platform/core/TPersistent.h"
#include "platform/core/TStringList.h"
#include "platform/graphics/TBitmap.h"
#include "platform/graphics/TColor.h"
#include "platform/graphics/TFont.h"

#include <QString>

// These classes keep only a pointer to the planner, so a forward declaration is enough.
class TPlanner;

class TPlannerScrollBar : public TPersistent {
public:
    // The planner pointer is stored as given; of the scroll bar's own methods, only GetOwner reads
    // it.
    explicit TPlannerScrollBar(TPlanner* planner) : planner_(planner) {}

    bool Flat() const { return flat_; }
    void SetFlat(bool value);
    TPlannerScrollStyle Style() const { return style_; }
    void SetStyle(TPlannerScrollStyle value);
    int Width() const { return width_; }
    void SetWidth(int value);
    TColor Color() const { return color_; }
    void SetColor(TColor value);

    // Applies the style to the grid's scroll bars (only while Flat).
    void ApplyScrollProps();
    void Assign(const TPersistent* Source) override;
    TPersistent* GetOwner() const override;

private:
    TPlanner* planner_;
    bool flat_ = false;
    TPlannerScrollStyle style_ = ssNormal;
    // These defaults stay until a setter or Assign changes them; the setters skip ApplyScrollProps
    // when the new value equals the stored one.
    int width_ = 16;
    TColor color_ = clBtnFace;
};

class TBackground : public TPersistent {
public:
    explicit TBackground(TPlanner* planner) : planner_(planner) {}

    // Returns the embedded bitmap; edits made through this pointer do not invalidate the planner,
    // unlike SetBitmap.
    TBitmap* Bitmap() { return &bitmap_; }
    const TBitmap* Bitmap() const { return &bitmap_; }
    void SetBitmap(const TBitmap* value);

    void Assign(const TPersistent* Source) override;
    TPersistent* GetOwner() const override;

private:
    TPlanner* planner_;
    TBitmap bitmap_;
};

class TPlannerPrintOptions : public TPersistent {
public:
    // These are plain fields: writing one stores the value with no notification, and Assign copies
    // each of them.
    bool FitToPage = true;
    TPrinterOrientation Orientation = poPortrait;
    int LeftMargin = 0;
    int RightMargin = 0;
    TAlignment HeaderAlignment = taLeftJustify;
    TAlignment FooterAlignment = taLeftJustify;
    int HeaderSize = 0;
    int FooterSize = 0;
    QString JobName;

    // These return pointers to embedded members that live as long as the holder; the setters copy
    // contents into those members rather than replacing them.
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
    TStringList header_;
    TStringList footer_;
    TFont headerFont_;
    TFont footerFont_;
};

class TPlannerHTMLOptions : public TPersistent {
public:
    // Defaults for a new holder; Assign overwrites every field at once.
    int BorderSize = 1;
    int CellSpacing = 0;
    int Width = 100;
    QString TableStyle;
    QString PrefixTag;
    QString SuffixTag;
    QString HeaderFile;
    QString FooterFile;
    QString CellFontTag;
    QString HeaderFontTag;
    QString SidebarFontTag;
    TFontStyles CellFontStyle;
    TFontStyles HeaderFontStyle;
    TFontStyles SidebarFontStyle;

    void Assign(const TPersistent* Source) override;
};
