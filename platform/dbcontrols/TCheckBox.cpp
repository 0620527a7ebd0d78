#include "platform/dbcontrols/TCheckBox.h"

#include "platform/controls/ExceptionGuard.h"

TCheckBox::TCheckBox(TComponent* AOwner, QWidget* AParent)
    : QCheckBox(AParent)
    , TComponent(AOwner)
{
    connect(this, &QCheckBox::toggled, this, [this](bool) { Guarded([&] { fire(OnClick, this); }); });
}

TCheckBox::~TCheckBox()
{
    Destroying();
    OnClick = nullptr;
}

void TCheckBox::SetHint(const QString& value)
{
    hint_ = value;
    // Qt guesses whether a tool tip is rich text; escaped text is never
    // taken for markup.
    setToolTip(value.isEmpty() ? QString() : QStringLiteral("<p style='white-space:pre'>%1</p>").arg(value.toHtmlEscaped()));
}
