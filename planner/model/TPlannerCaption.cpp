/*
 * Stores the caption bar's settings and reports pcCaption to the host. Plain setters report only a
 * change. Font edits reach the host through the font's OnChange handler, which the constructor
 * installs. SetFont and Assign report unconditionally.
 */
#include "planner/model/TPlannerCaption.h"

#include "planner/model/TPlannerHost.h"
#include "platform/core/AssignIfChanged.h"
#include "platform/core/TComponent.h"

// defaultTitle_ keeps the constructor's title even after SetTitle changes the shown one.
TPlannerCaption::TPlannerCaption(TPlannerHost* host, const QString& title) : host_(host), defaultTitle_(title)
{
    v_.Title = title;
    font_.SetColor(clWhite);
    font_.SetSize(10);
    font_.SetStyle(TFontStyles{fsBold});
    // Installed after the initial colour, size and style are set, so later font changes report
    // pcCaption through Apply.
    font_.OnChange = [this](TGraphicsObject*) { Apply(); };
}

TPersistent* TPlannerCaption::GetOwner() const
{
    return host_ ? host_->HostComponent() : nullptr;
}

void TPlannerCaption::Apply()
{
    if (host_)
        host_->Changed(pcCaption);
}

template <class T>
void TPlannerCaption::ChangeAndApply(T& field, const T& value)
{
    if (AssignIfChanged(field, value))
        Apply();
}

void TPlannerCaption::SetTitle(const QString& value) { ChangeAndApply(v_.Title, value); }
void TPlannerCaption::SetAlignment(TAlignment value) { ChangeAndApply(v_.Alignment, value); }
void TPlannerCaption::SetBackground(TColor value) { ChangeAndApply(v_.Background, value); }
void TPlannerCaption::SetHeight(int value) { ChangeAndApply(v_.Height, value); }
void TPlannerCaption::SetVisible(bool value) { ChangeAndApply(v_.Visible, value); }

// Unlike the other setters, this reports even when value is null or equal to the current font.
void TPlannerCaption::SetFont(const TFont* value)
{
    if (value)
        font_.Assign(value);
    Apply();
}

void TPlannerCaption::Assign(const TPersistent* Source)
{
    const auto* other = dynamic_cast<const TPlannerCaption*>(Source);
    if (!other || other == this)
        return;
    // Copies the values, title included; defaultTitle_ stays this caption's own.
    v_ = other->v_;
    font_.Assign(&other->font_);
    Apply();
}
