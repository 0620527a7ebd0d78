/*
 * Wraps QCalendarWidget with conversions between TDateTime and QDate, an optional "Today" line
 * added to the widget's layout, and an optional circle painted over today's cell. A mouse click on
 * a day reaches OnClick through Click, which guards against the handler failing.
 */
#include "platform/dbcontrols/TMonthCalendar.h"

#include "platform/controls/ExceptionGuard.h"
#include "platform/text/FormatDateTime.h"

#include <QDate>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <cmath>

namespace {

// Day zero of TDateTime: ToQDate adds whole days to it and FromQDate counts days from it.
const QDate Epoch(1899, 12, 30);

} // namespace

QDate TMonthCalendar::ToQDate(TDateTime value)
{
    // NaN and infinities give an invalid date, which SetDate ignores.
    if (!std::isfinite(value))
        return QDate();
    // Whole days toward zero, as TDateTime counts them.
    const double days = std::trunc(value);
    // Day counts beyond this size give an invalid date instead of being cast and passed to
    // addDays.
    if (std::fabs(days) > 3.0e6)
        return QDate();
    // For example, 2.75 truncates to 2, two days after the epoch, and -1.5 truncates to -1, one
    // day before it.
    return Epoch.addDays(static_cast<qint64>(days));
}

TDateTime TMonthCalendar::FromQDate(const QDate& value)
{
    // An invalid date maps to 0, the epoch itself.
    return value.isValid() ? static_cast<TDateTime>(Epoch.daysTo(value)) : 0;
}

TMonthCalendar::TMonthCalendar(TComponent* AOwner, QWidget* AParent)
    : QCalendarWidget(AParent)
    , TComponent(AOwner)
{
    // This is the range that SetDate clamps to.
    setMinimumDate(QDate(1, 1, 1));
    setMaximumDate(QDate(9999, 12, 31));
    setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    todayLabel_ = new QLabel(this);
    todayLabel_->setTextFormat(Qt::PlainText);
    todayLabel_->setAlignment(Qt::AlignCenter);
    // The label goes into the layout only when the widget has one.
    if (layout())
        layout()->addWidget(todayLabel_);
    SetShowToday(true);
    connect(this, &QCalendarWidget::clicked, this, [this](QDate) { Click(); });
}

TMonthCalendar::~TMonthCalendar()
{
    Destroying();
}

void TMonthCalendar::Click()
{
    Guarded([&] { fire(OnClick, this); });
}

TDateTime TMonthCalendar::Date() const
{
    return FromQDate(selectedDate());
}

void TMonthCalendar::SetDate(TDateTime value)
{
    QDate date = ToQDate(value);
    if (!date.isValid())
        return;
    // A valid date outside the range is clamped, and the page then turns to that date's month.
    date = std::clamp(date, minimumDate(), maximumDate());
    setSelectedDate(date);
    setCurrentPage(date.year(), date.month());
}

void TMonthCalendar::SetWeekNumbers(bool value)
{
    setVerticalHeaderFormat(value ? QCalendarWidget::ISOWeekNumbers : QCalendarWidget::NoVerticalHeader);
}

void TMonthCalendar::SetShowToday(bool value)
{
    showToday_ = value;
    const QDate today = QDate::currentDate();
    // The text is built when this is called, so it keeps the date of that call.
    todayLabel_->setText(QStringLiteral("Today: %1").arg(DateToStr(FromQDate(today))));
    todayLabel_->setVisible(value);
}

void TMonthCalendar::SetShowTodayCircle(bool value)
{
    if (value == showTodayCircle_)
        return;
    showTodayCircle_ = value;
    // Repaints the cells so that paintCell applies the new setting.
    updateCells();
}

void TMonthCalendar::paintCell(QPainter* painter, const QRect& rect, QDate date) const
{
    QCalendarWidget::paintCell(painter, rect, date);
    // The circle is drawn over the base painting, and only in today's cell.
    if (!showTodayCircle_ || date != QDate::currentDate())
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(QColor(0xC0, 0x20, 0x20), 1.5));
    painter->setBrush(Qt::NoBrush);
    // The inset keeps the 1.5-pixel pen inside the cell's rectangle.
    painter->drawEllipse(QRectF(rect).adjusted(1.5, 1.5, -1.5, -1.5));
    painter->restore();
}
