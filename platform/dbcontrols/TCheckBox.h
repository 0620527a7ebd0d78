#pragma once
// A check box with a caption. OnClick fires when the user toggles it (and
// when a program sets Checked to a new value, as the classic control does);
// the caption is plain text, never markup.
#include "platform/core/Events.h"
#include "platform/core/TComponent.h"

#include <QCheckBox>

class TCheckBox : public QCheckBox, public TComponent {
public:
    explicit TCheckBox(TComponent* AOwner = nullptr, QWidget* AParent = nullptr);
    ~TCheckBox() override;

    QString Caption() const { return text(); }
    void SetCaption(const QString& value) { setText(value); }
    bool Checked() const { return isChecked(); }
    void SetChecked(bool value) { setChecked(value); }
    // Shown as a tool tip, literally.
    const QString& Hint() const { return hint_; }
    void SetHint(const QString& value);

    TNotifyEvent OnClick;

private:
    QString hint_;
};
