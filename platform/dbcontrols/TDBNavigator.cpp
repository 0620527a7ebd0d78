/*
 * Builds the ten navigator buttons, lays them out across the widget and keeps their enabled state
 * in step with the dataset. Each button's click runs BtnClick under Guarded; BtnClick fires
 * BeforeAction, calls the matching dataset operation and then fires OnClick. Every link
 * notification (active, editing, data change, scroll) ends in UpdateButtons, while LayoutButtons
 * runs on a resize and on a change of the visible set.
 */
#include "platform/dbcontrols/TDBNavigator.h"

#include "platform/controls/ExceptionGuard.h"
#include "platform/controls/MessageBox.h"
#include "platform/data/TDataSet.h"

#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPointer>
#include <QResizeEvent>
#include <QToolButton>

namespace {

// The drawing coordinates in Glyph assume a square of this many pixels, and the buttons use it as
// their icon size.
constexpr int GlyphSize = 16;

// Indexed in TNavigateBtn order; the array bound ties its length to the enum.
const char* const Hints[NavigateBtnCount] = {
    "First record", "Prior record", "Next record", "Last record", "Insert record",
    "Delete record", "Edit record", "Post edit", "Cancel edit", "Refresh data",
};

// The glyphs are drawn here rather than shipped as images: ten shapes of a
// few strokes each, sharp at any size the style asks for.
QIcon Glyph(TNavigateBtn button)
{
    QPixmap pixmap(GlyphSize, GlyphSize);
    // Transparent so that the button's own background shows around the shapes.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink(0x20, 0x20, 0x20);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    // A filled triangle whose tip sits at tipX on the middle line y=8 and whose vertical base runs
    // from y=3 to y=13 at baseX. A tip left of the base points left (prior), a tip right of it
    // points right (next).
    auto triangle = [&](qreal tipX, qreal baseX) {
        QPainterPath path;
        path.moveTo(tipX, 8);
        path.lineTo(baseX, 3);
        path.lineTo(baseX, 13);
        path.closeSubpath();
        p.drawPath(path);
    };
    QPen stroke(ink, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    switch (button) {
    case nbFirst:
        p.drawRect(QRectF(3, 3, 2, 10));
        triangle(6, 12);
        break;
    case nbPrior: triangle(5, 11); break;
    case nbNext: triangle(11, 5); break;
    case nbLast:
        triangle(10, 4);
        p.drawRect(QRectF(11, 3, 2, 10));
        break;
    case nbInsert:
        p.drawRect(QRectF(7, 3, 2, 10));
        p.drawRect(QRectF(3, 7, 10, 2));
        break;
    case nbDelete: p.drawRect(QRectF(3, 7, 10, 2)); break;
    case nbEdit: {
        QPainterPath path;
        path.moveTo(8, 4);
        path.lineTo(13, 11);
        path.lineTo(3, 11);
        path.closeSubpath();
        p.drawPath(path);
        break;
    }
    case nbPost:
        p.setPen(stroke);
        p.drawPolyline(QPolygonF({QPointF(3, 8), QPointF(7, 12), QPointF(13, 4)}));
        break;
    case nbCancel:
        p.setPen(stroke);
        p.drawLine(QPointF(4, 4), QPointF(12, 12));
        p.drawLine(QPointF(12, 4), QPointF(4, 12));
        break;
    case nbRefresh: {
        p.setPen(stroke);
        p.setBrush(Qt::NoBrush);
        // Qt arc angles are in sixteenths of a degree: the arc starts at 60 degrees and spans 280,
        // leaving a gap where the arrowhead is drawn.
        p.drawArc(QRectF(3, 3, 10, 10), 60 * 16, 280 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        QPainterPath head;
        head.moveTo(9, 1);
        head.lineTo(14, 4);
        head.lineTo(9, 7);
        head.closeSubpath();
        p.drawPath(head);
        break;
    }
    }
    // The painter is ended before the pixmap becomes an icon.
    p.end();
    return QIcon(pixmap);
}

} // namespace

TDBNavigator::TDBNavigator(TComponent* AOwner, QWidget* AParent)
    : QWidget(AParent)
    , TComponent(AOwner)
{
    for (int i = 0; i < NavigateBtnCount; ++i) {
        const auto button = static_cast<TNavigateBtn>(i);
        // Every button starts out visible.
        visibleButtons_.Include(button);
        auto* b = new QToolButton(this);
        b->setIcon(Glyph(button));
        b->setIconSize(QSize(GlyphSize, GlyphSize));
        b->setToolTip(QString::fromLatin1(Hints[i]));
        b->setAccessibleName(QString::fromLatin1(Hints[i]));
        // The focus stays in the editor the user was typing in.
        b->setFocusPolicy(Qt::NoFocus);
        // The button is captured by value, so each lambda keeps its own action. Guarded reports a
        // failing action instead of letting it escape the click.
        connect(b, &QToolButton::clicked, this, [this, button] { Guarded([&] { BtnClick(button); }); });
        buttons_[static_cast<size_t>(i)] = b;
    }
    link_.OnActiveChanged = [this] { UpdateButtons(); };
    link_.OnEditingChanged = [this] { UpdateButtons(); };
    link_.OnDataSetChanged = [this] { UpdateButtons(); };
    // The distance is ignored because any move can change what the step buttons allow.
    link_.OnDataSetScrolled = [this](int) { UpdateButtons(); };
    resize(240, 25);
    // Without a data source every entry of the enabled table is false, so all buttons start
    // disabled.
    UpdateButtons();
}

TDBNavigator::~TDBNavigator()
{
    Destroying();
    // The hooks are cleared before detaching, so notifications sent while the link detaches do not
    // reach UpdateButtons on a navigator being destroyed.
    link_.OnActiveChanged = nullptr;
    link_.OnEditingChanged = nullptr;
    link_.OnDataSetChanged = nullptr;
    link_.OnDataSetScrolled = nullptr;
    link_.SetDataSource(nullptr);
}

void TDBNavigator::SetDataSource(TDataSource* value)
{
    link_.SetDataSource(value);
    UpdateButtons();
}

void TDBNavigator::SetVisibleButtons(TButtonSet value)
{
    // The same set needs no new layout.
    if (value == visibleButtons_)
        return;
    visibleButtons_ = value;
    LayoutButtons();
}

void TDBNavigator::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    LayoutButtons();
}

void TDBNavigator::LayoutButtons()
{
    int shown = 0;
    for (int i = 0; i < NavigateBtnCount; ++i)
        if (visibleButtons_.Contains(static_cast<TNavigateBtn>(i)))
            ++shown;
    // Equal widths; the pixels left over go to the first buttons, one each.
    const int w = shown ? width() / shown : 0;
    // For example, a width of 243 with ten buttons shown gives w = 24 and extra = 3, so the first
    // three buttons are 25 wide and the other seven are 24. With none shown, both are 0 and no
    // division takes place.
    int extra = shown ? width() - w * shown : 0;
    int x = 0;
    for (int i = 0; i < NavigateBtnCount; ++i) {
        QToolButton* b = buttons_[static_cast<size_t>(i)];
        if (!visibleButtons_.Contains(static_cast<TNavigateBtn>(i))) {
            // A hidden button takes no slot: x does not advance.
            b->hide();
            continue;
        }
        const int bw = w + (extra > 0 ? 1 : 0);
        extra = std::max(0, extra - 1);
        b->setGeometry(x, 0, bw, height());
        b->show();
        x += bw;
    }
}

void TDBNavigator::UpdateButtons()
{
    // A null ds makes every flag below false without touching the dataset.
    const TDataSet* ds = link_.Active() ? link_.DataSet() : nullptr;
    const bool active = ds != nullptr;
    const bool editing = active && link_.Editing();
    const bool canModify = active && ds->CanModify();
    const bool empty = !active || ds->IsEmpty();
    // A step is offered only where there is a record to step to. While
    // inserting, the record being inserted comes after the last one.
    const bool inserting = active && ds->State() == dsInsert;
    // While inserting, the insert row comes after the last record, so First and Prior are offered
    // even at the first record. Otherwise they need RecNo above 1: at RecNo 1 up is false.
    const bool up = active && !empty && (inserting || (!ds->Bof() && ds->RecNo() > 1));
    // Nothing follows the insert row, so down is off while inserting. At RecNo 5 of a RecordCount
    // of 5, down is false.
    const bool down = active && !empty && !inserting && !ds->Eof() && ds->RecNo() < ds->RecordCount();
    // The entries must stay in TNavigateBtn order, since the loop below indexes buttons by
    // position.
    const bool enabled[NavigateBtnCount] = {
        up, up, down, down,
        canModify,                         // insert
        canModify && (!empty || inserting), // delete (of an insert: its cancel)
        canModify && !editing,             // edit
        canModify && editing,              // post
        canModify && editing,              // cancel
        active && !editing,                // refresh
    };
    for (int i = 0; i < NavigateBtnCount; ++i)
        buttons_[static_cast<size_t>(i)]->setEnabled(enabled[i]);
}

void TDBNavigator::BtnClick(TNavigateBtn Index)
{
    // BtnClick can be called for a disabled button, so it checks for an active dataset itself and
    // does nothing without one.
    TDataSet* ds = link_.Active() ? link_.DataSet() : nullptr;
    if (!ds)
        return;
    // The QPointer becomes null if a handler deletes the navigator.
    QPointer<TDBNavigator> self(this);
    fire(BeforeAction, this, Index);
    // The handler may have freed the navigator or closed the dataset.
    if (!self || !link_.Active() || link_.DataSet() != ds)
        return;
    switch (Index) {
    case nbFirst: ds->First(); break;
    case nbPrior: ds->Prior(); break;
    case nbNext: ds->Next(); break;
    case nbLast: ds->Last(); break;
    case nbInsert: ds->Insert(); break;
    case nbDelete:
        // Answering anything but OK ends the click without deleting and without firing OnClick.
        if (confirmDelete_ && MessageDlg(QStringLiteral("Delete record?"), mtConfirmation, {mbOK, mbCancel}) != mrOk)
            return;
        // Checked again after the dialog, for the same reasons as after BeforeAction.
        if (!self || !link_.Active() || link_.DataSet() != ds)
            return;
        ds->Delete();
        break;
    case nbEdit: ds->Edit(); break;
    case nbPost: ds->Post(); break;
    case nbCancel: ds->Cancel(); break;
    case nbRefresh: ds->Refresh(); break;
    }
    // OnClick fires only after the action returned; an exception from the dataset skips it and
    // leaves BtnClick.
    if (self)
        fire(OnClick, this, Index);
}
