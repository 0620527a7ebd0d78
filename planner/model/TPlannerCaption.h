#pragma once
// Settings of the caption bar above the header; the host applies them to
// its caption panel and lays out the planner's top part again.
#include "planner/model/PlannerTypes.h"
#include "platform/core/TAlignment.h"
#include "platform/core/TPersistent.h"
#include "platform/graphics/TColor.h"
#include "platform/graphics/TFont.h"

#include <QString>

class TPlannerHost;

struct TPlannerCaptionValues {
    QString Title;
    TAlignment Alignment = taLeftJustify;
    TColor Background = clGray;
    int Height = 32;
    bool Visible = true;
};

class TPlannerCaption : public TPersistent {
public:
    TPlannerCaption(TPlannerHost* host, const QString& title);

    const QString& Title() const { return v_.Title; }
    // The title a new planner shows: its class name.
    const QString& DefaultTitle() const { return defaultTitle_; }
    void SetTitle(const QString& value);
    TFont* Font() { return &font_; }
    const TFont* Font() const { return &font_; }
    void SetFont(const TFont* value);
    TAlignment Alignment() const { return v_.Alignment; }
    void SetAlignment(TAlignment value);
    TColor Background() const { return v_.Background; }
    void SetBackground(TColor value);
    int Height() const { return v_.Height; }
    void SetHeight(int value);
    bool Visible() const { return v_.Visible; }
    void SetVisible(bool value);
    // The height the bar takes: 0 when hidden.
    int ShownHeight() const { return v_.Visible ? v_.Height : 0; }

    void Assign(const TPersistent* Source) override;
    TPersistent* GetOwner() const override;

private:
    template <class T>
    void ChangeAndApply(T& field, const T& value);
    void Apply();

    TPlannerHost* host_;
    TPlannerCaptionValues v_;
    QString defaultTitle_;
    TFont font_;
};
