/*
 * A QLabel whose caption is always shown as plain text.
 */
#include "platform/dbcontrols/TLabel.h"

TLabel::TLabel(TComponent* AOwner, QWidget* AParent)
    : QLabel(AParent)
    , TComponent(AOwner)
{
    setTextFormat(Qt::PlainText);
}

TLabel::~TLabel()
{
    Destroying();
}
