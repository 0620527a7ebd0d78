#include "SmokeCheck.h"

#include "AppointmentFile.h"
#include "ScheduleWindow.h"

#include "dezevorar/TDBDaySource.h"
#include "dezevorar/TDEZevorar.h"
#include "planner/model/TPlannerItem.h"
#include "planner/model/TPlannerItems.h"
#include "planner/view/TPlanner.h"
#include "platform/data/TField.h"
#include "platform/data/TTable.h"
#include "platform/text/TDateTime.h"

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QLabel>
#include <cmath>
#include <cstdio>

namespace {

int failures = 0;

void Check(bool ok, const char* what)
{
    std::printf("%s: %s\n", ok ? "ok  " : "FAIL", what);
    if (!ok)
        ++failures;
}

// What the grid does when a drag ends: the item takes its new place, is the
// selected item, and the planner hears of the move.
void MoveAsADragWould(TPlanner& Planner, TPlannerItem& Item, int Begin, int End, int Pos)
{
    const int fromBegin = Item.ItemBegin(), fromEnd = Item.ItemEnd(), fromPos = Item.ItemPos();
    Item.SetPlace(Begin, End, Pos);
    Planner.Items()->SetSelectedItem(&Item);
    Planner.DoItemMoved(fromBegin, fromEnd, fromPos, Begin, End, Pos);
}

// The start time stored for Key, read back from the file by a table of its own.
TDateTime StoredStart(const TTable& Table, const QString& Key)
{
    TTable reader;
    reader.SetDatabaseName(Table.DatabaseName());
    reader.SetTableName(Table.TableName());
    reader.SetReadOnly(true);
    reader.Open();
    return reader.Locate("KEY", Key) ? reader.FieldByName("STARTTIME")->AsDateTime() : -1;
}

bool HasPixel(const QImage& Image, QColor Color)
{
    for (int y = 0; y < Image.height(); ++y)
        for (int x = 0; x < Image.width(); ++x)
            if (Image.pixelColor(x, y) == Color)
                return true;
    return false;
}

} // namespace

int RunSmokeCheck(ScheduleWindow& Window, const QString& Screenshot)
{
    Window.resize(Window.sizeHint());
    Window.show();
    QApplication::processEvents();

    TPlanner& planner = *Window.Planner();
    Check(planner.Items()->Count() == 3, "the planner holds the three items the window added");
    TPlannerItem* review = planner.Items()->Count() > 0 ? planner.Items()->Items(0) : nullptr;
    Check(review && review->ItemPos() == 1 && review->ItemBegin() == 2 && review->ItemEnd() == 5,
          "09:00-10:30 on a half-hour axis from 08:00 is slots 2 to 5");
    if (review) {
        MoveAsADragWould(planner, *review, 6, 9, 2);
        Check(Window.Status()->text().contains("11:00"), "OnItemMove reports the new start time");
    }

    TDEZevorar& bound = *Window.BoundPlanner();
    const TDateTime day = static_cast<TDBDaySource*>(bound.ItemSource())->Day();
    Check(bound.Items()->Count() == 3, "the bound planner shows the three records of the table");
    TPlannerItem* planning = bound.Items()->FindKey("sample-1");
    Check(planning && planning->ItemPos() == 0 && planning->CaptionText() == "Planning",
          "the first record is today's item, its subject in the caption");
    if (planning) {
        // 11:00 to 12:30 tomorrow, on the default axis of half-hour slots from midnight.
        MoveAsADragWould(bound, *planning, 22, 25, 1);
        const TDateTime expected = day + 1 + EncodeTime(11, 0, 0, 0);
        Check(std::abs(StoredStart(*Window.Table(), "sample-1") - expected) < 1.0 / 86400,
              "a move in the bound planner is written to the file");
    }

    QApplication::processEvents();
    QImage image(Window.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    Window.render(&image);
    // The call to Dora, untouched by the checks above: $00C0FFC0 is red C0,
    // green FF, blue C0.
    Check(HasPixel(image, QColor(0xC0, 0xFF, 0xC0)), "an item is painted in its colour");
    if (!Screenshot.isEmpty())
        Check(image.save(Screenshot), "the screenshot is written");

    std::printf("%s\n", failures ? "quickstart smoke check FAILED" : "quickstart smoke check passed");
    return failures ? 1 : 0;
}
