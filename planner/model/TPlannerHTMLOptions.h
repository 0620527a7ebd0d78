#pragma once
// HTML export settings, stored with the planner for applications that
// export it.
#include "platform/core/TPersistent.h"
#include "platform/graphics/TFontStyles.h"
#include <QString>

class TPlannerHTMLOptions : public TPersistent {
public:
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
