// Representative planners rendered to the test artifacts, to be looked at:
// a busy day view, a week, a month, a half-day period and the sidebar on
// top. Each item has a colour of its own, and every item in view must show
// it somewhere.
#include "tests/planner/view/PaintFixture.h"

#include "planner/model/TPlannerDisplay.h"
#include "platform/graphics/TImageList.h"

#include <QImage>
#include <QPainter>
#include <memory>

namespace {

// Distinct colours that the grid, the sidebar and text never use.
TColor ItemColor(int i)
{
    // Each channel is kept in its own band: red 60 to 219, green 111 to 230, blue 120 to 229. For
    // example, i = 0 gives (60, 230, 120) and i = 1 gives (97, 207, 173).
    return RGB(60 + (i * 37) % 160, 230 - (i * 23) % 120, 120 + (i * 53) % 110);
}

// Turns an item's TColor into the QColor form that Count compares the rendered pixels against.
QColor ToProbe(TColor c)
{
    return ToQColor(c);
}

// Three 16 by 16 icons, each a black-ringed filled circle on a transparent ground, at indices 0, 1
// and 2 in the order added. The busy day uses index 0 as an item image and index 1 through the
// "idx:1" tag.
std::unique_ptr<TImageList> SmallImages()
{
    auto images = std::make_unique<TImageList>(16, 16);
    const QColor colours[] = {Qt::darkYellow, Qt::blue, Qt::darkGreen};
    for (const QColor& c : colours) {
        QImage image(16, 16, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setBrush(c);
        p.setPen(Qt::black);
        p.drawEllipse(2, 2, 11, 11);
        // Painting on the image ends before it goes to the list, so the list receives the finished
        // circle.
        p.end();
        images->AddImage(image);
    }
    return images;
}

// Colour table entry 1 is (200, 0, 0) and \cf1 paints the word "colour" with it. The busy-day test
// counts those reddish pixels.
const char* const RtfBody = R"({\rtf1\ansi{\fonttbl{\f0 Arial;}}{\colortbl;\red200\green0\blue0;})"
                            R"(\f0\fs16 {\b Rich} text with {\cf1 colour}\par second line})";

} // namespace

class Gallery : public PaintTest {
protected:
    TPlannerItem* Colored(int begin, int end, int pos)
    {
        TPlannerItem* item = AddItem(begin, end, pos);
        // Count() - 1 right after the add is the new item's index, so the n-th item added gets
        // ItemColor(n - 1).
        item->SetColor(ItemColor(planner->Items()->Count() - 1));
        return item;
    }

    // Every item that lies in the rendered cells shows its colour.
    void ExpectEveryItemDrawn()
    {
        TPlannerItems* items = planner->Items();
        for (int i = 0; i < items->Count(); ++i) {
            const TPlannerItem* item = items->Items(i);
            // Background, unpainted and selected items are skipped. Each remaining item needs more
            // than 20 pixels of exactly its colour somewhere in the image.
            if (item->Background() || !item->Painted || item->Selected())
                continue;
            EXPECT_GT(Count(ToProbe(item->Color())), 20) << "item " << i;
        }
    }

    void Save(const char* name)
    {
        // Rendering first means the saved artifact and every later pixel check look at the same
        // image.
        Render();
        testsupport::saveArtifact(image, QString("gallery-") + name);
    }

    // The fixture owns the images; the busy-day test hands the planner only the raw pointer, so
    // the list must outlive the planner's use of it.
    std::unique_ptr<TImageList> images_ = SmallImages();
};

TEST_F(Gallery, ABusyDayWithMarkupImagesAndRichText)
{
    // Twenty items spread over positions 0 to 2, starting at slot 16. Scrolling the grid to row 16
    // puts the earliest of them at the top.
    planner->resize(800, 700);
    planner->SetPlannerImages(images_.get());
    planner->SetGridTopRow(16); // 8:00
    const struct {
        int begin, end, pos;
        TPlannerShape shape;
        const char* caption;
        const char* text;
    } rows[] = {
        {16, 19, 0, psRect, "Standup", "Plain text that is long enough to wrap in the box"},
        {17, 20, 0, psRect, "<b>Review</b>", "<i>markup</i> body with <u>underline</u>"},
        {18, 22, 0, psRounded, "Design", "rounded"},
        {20, 23, 0, psRect, "", "no caption band"},
        {22, 25, 0, psHexagon, "Hexagon", "hexagonal item"},
        {16, 18, 1, psRect, "Image", "<b>Inline</b> <img src=\"idx:1\"> image"},
        {17, 21, 1, psRect, "RTF", RtfBody},
        {18, 20, 1, psRect, "Third", "three across"},
        {19, 22, 1, psRect, "Fourth", "four across"},
        {21, 24, 1, psRounded, "Late", "after the others"},
        {23, 26, 1, psRect, "Lunch", "food"},
        {16, 17, 2, psRect, "Short", "x"},
        {16, 20, 2, psRect, "<font color=\"#0000c0\">Blue</font> caption", "body"},
        {18, 24, 2, psRect, "Long", "a long meeting"},
        {19, 21, 2, psHexagon, "Hex", "h"},
        {20, 22, 2, psRect, "Overlap", "o"},
        {22, 27, 2, psRect, "Workshop", "<b>bold</b> and <i>italic</i>"},
        {25, 27, 0, psRect, "Wrap-up", "done"},
        {26, 28, 1, psRect, "Call", "phone"},
        {27, 29, 2, psRect, "Mail", "inbox"},
    };
    for (const auto& r : rows) {
        TPlannerItem* item = Colored(r.begin, r.end, r.pos);
        item->SetShape(r.shape);
        // An empty caption turns the caption band off. Any other caption shows the time together
        // with the text.
        item->SetCaptionType(*r.caption ? ctTimeText : ctNone);
        item->SetCaptionText(r.caption);
        item->Text()->SetText(r.text);
    }
    // Index 0 is "Standup" and index 5 is "Image", which gets a link and an attachment as well.
    planner->Items()->Items(0)->SetImageID(0);
    planner->Items()->Items(5)->SetURL("https://example.org");
    planner->Items()->Items(5)->SetAttachement("/tmp/notes.txt");
    // "Review" is selected, so ExpectEveryItemDrawn does not check its colour.
    planner->Items()->Items(1)->SetSelected(true);
    Save("day");
    ExpectEveryItemDrawn();
    // The rich-text item shows its red word.
    const TPlannerItem* rich = planner->Items()->Items(6);
    ASSERT_TRUE(rich->Painted);
    int reddish = 0;
    // Every pixel of the whole image is scanned, not just the item's box.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Red above 150 with green and blue below 80 catches the (200, 0, 0) text with some
            // margin for smoothing. No ItemColor qualifies, since its green never drops below 111.
            reddish += c.red() > 150 && c.green() < 80 && c.blue() < 80;
        }
    EXPECT_GT(reddish, 5);
}

TEST_F(Gallery, AWeek)
{
    planner->resize(800, 400);
    planner->Mode()->SetPlannerType(plWeek);
    planner->Display()->SetDisplayStart(0);
    planner->Display()->SetDisplayEnd(6);
    planner->Display()->SetDisplayScale(40);
    planner->SetPositions(4);
    for (int i = 0; i < 8; ++i) {
        // Item i starts on day i % 6, lasts one or two days and sits at position i % 4. For
        // example, i = 5 gives [5, 7) at position 1.
        TPlannerItem* item = Colored(i % 6, i % 6 + 1 + i % 2, i % 4);
        item->SetCaptionType(ctTime);
        item->Text()->SetText("Week item");
    }
    Save("week");
    ExpectEveryItemDrawn();
}

TEST_F(Gallery, AMonth)
{
    planner->resize(800, 700);
    planner->Mode()->SetPlannerType(plMonth);
    planner->Mode()->SetYear(2026);
    planner->Mode()->SetMonth(3);
    planner->Display()->SetDisplayStart(0);
    planner->Display()->SetDisplayEnd(30);
    planner->Sidebar()->SetWidth(80);
    planner->SetPositions(3);
    for (int i = 0; i < 9; ++i) {
        // Item i starts on day (3i) % 28 and lasts 2 to 4 days at position i % 3. For example, i =
        // 8 gives [24, 28) at position 2.
        TPlannerItem* item = Colored(i * 3 % 28, i * 3 % 28 + 2 + i % 3, i % 3);
        item->SetCaptionType(ctTime);
        item->Text()->SetText("Trip");
    }
    Save("month");
    ExpectEveryItemDrawn();
}

TEST_F(Gallery, AHalfDayPeriod)
{
    planner->resize(800, 600);
    planner->Mode()->SetPlannerType(plHalfDayPeriod);
    planner->Mode()->SetPeriod(EncodeDate(2026, 3, 2), EncodeDate(2026, 3, 12));
    planner->Display()->SetDisplayScale(30);
    planner->Sidebar()->SetWidth(80);
    planner->SetPositions(3);
    for (int i = 0; i < 7; ++i) {
        // Odd items start one half-day later; every item ends at slot 2i + 3. For example, i = 3
        // gives [7, 9) at position 0.
        TPlannerItem* item = Colored(i * 2 + i % 2, i * 2 + 3, i % 3);
        item->SetCaptionType(ctTime);
        item->Text()->SetText("Shift");
    }
    Save("halfday");
    ExpectEveryItemDrawn();
}

TEST_F(Gallery, TheSidebarOnTop)
{
    Shape(spTop);
    planner->resize(1000, 500);
    planner->SetGridLeftCol(16);
    for (int i = 0; i < 9; ++i) {
        // The multiplication binds before %, so begins cycle 16, 18, 20, 22, 24 and repeat, each
        // item three slots long. For example, i = 5 gives [16, 19).
        TPlannerItem* item = Colored(16 + i * 2 % 10, 19 + i * 2 % 10, i % 3);
        item->SetCaptionType(ctText);
        item->SetCaptionText("<b>Across</b>");
        item->Text()->SetText("time runs to the right");
    }
    Save("top");
    ExpectEveryItemDrawn();
}
