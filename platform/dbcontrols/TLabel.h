#pragma once
// A line of static text. The caption is plain text, never markup. A label
// may name a control (FocusControl): its mnemonic ("&Notes") then moves the
// focus there.
#include "platform/core/TComponent.h"

#include <QLabel>

class TLabel : public QLabel, public TComponent {
public:
    explicit TLabel(TComponent* AOwner = nullptr, QWidget* AParent = nullptr);
    ~TLabel() override;

    QString Caption() const { return text(); }
    void SetCaption(const QString& value) { setText(value); }
    QWidget* FocusControl() const { return buddy(); }
    void SetFocusControl(QWidget* value) { setBuddy(value); }
};
