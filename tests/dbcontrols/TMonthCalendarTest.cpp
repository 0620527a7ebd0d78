// The month calendar: the date as a TDateTime, week numbers, and OnClick
// when a person clicks a day.
#include "tests/support/Render.h"

#include "platform/dbcontrols/TMonthCalendar.h"
#include "platform/text/TDateTime.h"

#include <QApplication>
#include <QDate>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The cell of the calendar's day grid that shows this day of the shown
// month (days of the neighbouring months also show: day 15 never does).
QModelIndex DayCell(QTableView* view, int day)
{
    // Walks the grid row by row and column by column and returns the first cell whose display text
    // is the day's number. If no cell matches, it returns an invalid index, which the caller
    // checks before it clicks.
    QAbstractItemModel* m = view->model();
    for (int r = 0; r < m->rowCount(); ++r)
        for (int c = 0; c < m->columnCount(); ++c)
            if (m->index(r, c).data().toString() == QString::number(day))
                return m->index(r, c);
    return QModelIndex();
}

} // namespace

TEST(TMonthCalendar, DatesConvertBothWaysAndDropTheTimeOfDay)
{
    struct Case {
        TDateTime value;
        QDate date;
    };
    // FromQDate gives whole days only, so the return check compares it with std::trunc of the
    // value. For example, 46082.75 comes back as 46082, and -1.25 comes back as -1.
    const Case cases[] = {
        {0, QDate(1899, 12, 30)},
        {2, QDate(1900, 1, 1)},
        {-1.25, QDate(1899, 12, 29)}, // toward zero, as TDateTime counts days
        {46082.75, QDate(2026, 3, 1)},
        {EncodeDate(9999, 12, 31), QDate(9999, 12, 31)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TMonthCalendar::ToQDate(c.value), c.date) << c.value;
        EXPECT_EQ(TMonthCalendar::FromQDate(c.date), std::trunc(c.value)) << c.value;
    }
    // NaN and 1e300 name no calendar day, so ToQDate gives an invalid QDate for both.
    EXPECT_FALSE(TMonthCalendar::ToQDate(std::nan("")).isValid());
    EXPECT_FALSE(TMonthCalendar::ToQDate(1e300).isValid());
}

TEST(TMonthCalendar, SettingTheDateShowsItsMonthAndIgnoresWhatIsNoDate)
{
    TMonthCalendar cal;
    // The 0.75 of a day is dropped: Date() returns midnight of the 17th, and the shown page moves
    // to March 2026.
    cal.SetDate(EncodeDate(2026, 3, 17) + 0.75);
    EXPECT_EQ(cal.Date(), EncodeDate(2026, 3, 17));
    EXPECT_EQ(cal.monthShown(), 3);
    EXPECT_EQ(cal.yearShown(), 2026);
    // A NaN is refused, so the calendar keeps the day it had.
    cal.SetDate(std::nan(""));
    EXPECT_EQ(cal.Date(), EncodeDate(2026, 3, 17));
}

TEST(TMonthCalendar, WeekNumbersAndTheTodayMarksFollowTheirSettings)
{
    TMonthCalendar cal;
    EXPECT_FALSE(cal.WeekNumbers());
    cal.SetWeekNumbers(true);
    EXPECT_EQ(cal.verticalHeaderFormat(), QCalendarWidget::ISOWeekNumbers);
    EXPECT_TRUE(cal.ShowToday());
    EXPECT_TRUE(cal.ShowTodayCircle());
    cal.SetShowToday(false);
    cal.SetShowTodayCircle(false);
    EXPECT_FALSE(cal.ShowToday());
    EXPECT_FALSE(cal.ShowTodayCircle());
}

TEST(TMonthCalendar, AClickOnADayFiresOnClickWithThatDay)
{
    QWidget window;
    auto* cal = new TMonthCalendar(nullptr, &window);
    cal->setGeometry(0, 0, 260, 200);
    cal->SetWeekNumbers(true);
    cal->SetShowToday(false);
    cal->SetDate(EncodeDate(2026, 3, 2));
    window.resize(300, 240);
    window.show();
    QApplication::processEvents();

    std::vector<TDateTime> clicks;
    // Each call records Date() at the moment it fires. The vector shows both how many clicks fired
    // and which day the calendar held.
    cal->OnClick = [&](TObject* sender) {
        EXPECT_EQ(sender, cal);
        clicks.push_back(cal->Date());
    };
    auto* view = cal->findChild<QTableView*>();
    ASSERT_NE(view, nullptr);
    const QModelIndex cell = DayCell(view, 15);
    ASSERT_TRUE(cell.isValid());
    // The click goes to the viewport at the centre of the cell's visual rectangle, because that is
    // where the view maps mouse positions to cells.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(cell).center());
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0], EncodeDate(2026, 3, 15));
    // A date set by the program fires nothing.
    cal->SetDate(EncodeDate(2026, 3, 20));
    EXPECT_EQ(clicks.size(), 1u);
    // Saves a render of the calendar under the artifact name monthcalendar.
    testsupport::saveArtifact(testsupport::renderWidget(*cal), "monthcalendar");
}
