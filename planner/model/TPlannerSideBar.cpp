/*
 * Side bar settings report their changes to the host with different change kinds. Visual fields
 * and the font ask for a repaint, while Visible, Position and Assign report pcSidebar. Width
 * reports a size change only while the bar is visible. The font's OnChange is wired in the
 * constructor, so editing the font through Font() also repaints, and with no host every setter
 * only stores.
 */
#include "planner/model/TPlannerSideBar.h"

#include "planner/model/TPlannerGeometry.h"
#include "planner/model/TPlannerHost.h"
#include "platform/core/AssignIfChanged.h"
#include "platform/core/TComponent.h"

TPlannerSideBar::TPlannerSideBar(TPlannerHost* host) : host_(host)
{
    font_.SetName(QStringLiteral("Arial"));
    // The callback captures this, which stays valid because font_ is a member and goes away with
    // the side bar.
    font_.OnChange = [this](TGraphicsObject*) { Report(pcRepaint); };
}

TPersistent* TPlannerSideBar::GetOwner() const
{
    return host_ ? host_->HostComponent() : nullptr;
}

void TPlannerSideBar::Report(TPlannerChange what)
{
    if (host_)
        host_->Changed(what);
}

template <class T>
void TPlannerSideBar::ChangeAndRepaint(T& field, const T& value)
{
    if (AssignIfChanged(field, value))
        Report(pcRepaint);
}

int TPlannerSideBar::FirstPosCol() const
{
    // Only Position and Visible feed the geometry here, so both answers follow those two values.
    return TPlannerGeometry(v_.Position, v_.Visible, 0).FirstPosCol();
}

int TPlannerSideBar::FirstPosRow() const
{
    return TPlannerGeometry(v_.Position, v_.Visible, 0).FirstPosRow();
}

void TPlannerSideBar::SetAlignment(TAlignment value) { ChangeAndRepaint(v_.Alignment, value); }
void TPlannerSideBar::SetBackground(TColor value) { ChangeAndRepaint(v_.Background, value); }
void TPlannerSideBar::SetOccupied(TColor value) { ChangeAndRepaint(v_.Occupied, value); }
void TPlannerSideBar::SetOccupiedFontColor(TColor value) { ChangeAndRepaint(v_.OccupiedFontColor, value); }
void TPlannerSideBar::SetShowOccupied(bool value) { ChangeAndRepaint(v_.ShowOccupied, value); }
void TPlannerSideBar::SetShowInPositionGap(bool value) { ChangeAndRepaint(v_.ShowInPositionGap, value); }
void TPlannerSideBar::SetFlat(bool value) { ChangeAndRepaint(v_.Flat, value); }
void TPlannerSideBar::SetDateTimeFormat(const QString& value) { ChangeAndRepaint(v_.DateTimeFormat, value); }

void TPlannerSideBar::SetFont(const TFont* value)
{
    // A null value still reports a repaint.
    if (value)
        font_.Assign(value);
    Report(pcRepaint);
}

void TPlannerSideBar::SetVisible(bool value)
{
    if (AssignIfChanged(v_.Visible, value))
        Report(pcSidebar);
}

void TPlannerSideBar::SetWidth(int value)
{
    // A width set while the bar is hidden is stored but not reported; showing the bar later
    // reports pcSidebar anyway.
    if (AssignIfChanged(v_.Width, value) && v_.Visible)
        Report(pcSidebarSize);
}

void TPlannerSideBar::SetPosition(TSideBarPosition value)
{
    // Reported even when unchanged: setting it is how the grid is reshaped.
    v_.Position = value;
    Report(pcSidebar);
}

void TPlannerSideBar::Assign(const TPersistent* Source)
{
    const auto* other = dynamic_cast<const TPlannerSideBar*>(Source);
    if (!other || other == this)
        return;
    v_ = other->v_;
    font_.Assign(&other->font_);
    Report(pcSidebar);
}
