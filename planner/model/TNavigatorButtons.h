/*
 * Groups all button settings in one values struct, so that Assign can copy them with a single
 * assignment and report once. Each setter reports only a real change. The host pointer is not
 * owned and may be null; then settings are stored but nothing is reported.
 */
#pragma once
// Settings of the previous and next buttons beside the position header;
// the host applies them to its buttons.
#include "platform/core/TPersistent.h"

#include <QString>

class TPlannerHost;

// By default the buttons are hidden and not flat, with hints off and empty hint texts.
struct TNavigatorButtonsValues {
    bool Visible = false;
    bool Flat = false;
    bool ShowHint = false;
    QString PrevHint;
    QString NextHint;
};

class TNavigatorButtons : public TPersistent {
public:
    explicit TNavigatorButtons(TPlannerHost* host) : host_(host) {}

    bool Visible() const { return v_.Visible; }
    void SetVisible(bool value);
    bool Flat() const { return v_.Flat; }
    void SetFlat(bool value);
    bool ShowHint() const { return v_.ShowHint; }
    void SetShowHint(bool value);
    const QString& PrevHint() const { return v_.PrevHint; }
    void SetPrevHint(const QString& value);
    const QString& NextHint() const { return v_.NextHint; }
    void SetNextHint(const QString& value);

    void Assign(const TPersistent* Source) override;
    TPersistent* GetOwner() const override;

private:
    template <class T>
    void ChangeAndApply(T& field, const T& value);
    void Apply();

    // May be null; Apply and GetOwner check it before use.
    TPlannerHost* host_;
    TNavigatorButtonsValues v_;
};
