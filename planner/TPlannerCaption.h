#pragma once
// Settings of the caption bar. Applying them copies them into the caption
// panel and lays out the planner's top part: panel, header, navigator
// buttons and grid, from top to bottom.
#include "platform/core/TAlignment.h"
#include "platform/core/TPersistent.h"
#include "platform/graphics/TColor.h"
#include "platform/graphics/TFont.h"

#include <QString>

class TPlanner;

class TPlannerCaption : public TPersistent {
public:
    TPlannerCaption(TPlanner* planner, const QString& title);

    const QString& Title() const { return title_; }
    // The title a new planner shows: its class name.
    const QString& DefaultTitle() const { return defaultTitle_; }
    void SetTitle(const QString& value);
    TFont* Font() { return &font_; }
    const TFont* Font() const { return &font_; }
    void SetFont(const TFont* value);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment value);
    TColor Background() const { return background_; }
    void SetBackground(TColor value);
    int Height() const { return height_; }
    void SetHeight(int value);
    bool Visible() const { return visible_; }
    void SetVisible(bool value);

    void ApplyCaption();
    void Assign(const TPersistent* Source) override;
    TPersistent* GetOwner() const override;

private:
    template <class T>
    void ChangeAndApply(T& field, const T& value)
    {
        if (field == value)
            return;
        field = value;
        ApplyCaption();
    }

    TPlanner* planner_;
    QString title_;
    QString defaultTitle_;
    TFont font_;
    TAlignment alignment_ = taLeftJustify;
    TColor background_ = clGray;
    int height_ = 32;
    bool visible_ = true;
};
