// Bitmaps and image lists: sizes, loading, adding strips and masks,
// drawing enabled and disabled, and removal notification.
#include "CanvasFixture.h"

#include "platform/graphics/TBitmap.h"
#include "platform/graphics/TImageList.h"

#include <QTemporaryDir>

namespace {

// A w x h bitmap in one colour with a 2 x 2 mark of another at (1, 1).
std::unique_ptr<TBitmap> MakeBitmap(int w, int h, TColor fill, TColor mark)
{
    auto bitmap = std::make_unique<TBitmap>(w, h);
    bitmap->Canvas().Brush().SetColor(fill);
    bitmap->Canvas().FillRect(TRect(0, 0, w, h));
    bitmap->Canvas().Brush().SetColor(mark);
    // TRect(1, 1, 3, 3) paints pixels 1 and 2 on each axis, which is the 2 x 2 mark; the draw test
    // below confirms it as QRect(11, 6, 2, 2) once the image is placed at (10, 5).
    bitmap->Canvas().FillRect(TRect(1, 1, 3, 3));
    return bitmap;
}

// Each test gets a fresh list with 8 x 8 cells on the CanvasFixture's canvas, and every bitmap
// added to it is judged against that cell size.
class ImageList : public CanvasFixture {
protected:
    ImageList() : list(8, 8) {}
    TImageList list;
};

TEST_F(ImageList, AddReturnsIndexesAndCutsStrips)
{
    EXPECT_EQ(list.Add(*MakeBitmap(8, 8, clRed, clBlue)), 0);
    // The 24 x 8 strip is cut into 24 / 8 = 3 images. They follow the single first image, so Add
    // returns 1, the index of the strip's first cell, and Count becomes 1 + 3 = 4.
    EXPECT_EQ(list.Add(*MakeBitmap(24, 8, clGreen, clBlue)), 1);
    EXPECT_EQ(list.Count(), 4);
    // Masking with 0xFFFFFF drops the alpha byte of the QRgb, so only the colour is compared with
    // the strip's green fill in its last cell.
    EXPECT_EQ(list.GetImage(3).pixel(0, 0) & 0xFFFFFF, 0x008000u);
    // The mark of the strip is only in its first image.
    EXPECT_EQ(list.GetImage(1).pixel(1, 1) & 0xFFFFFF, 0x0000FFu);
    // Cell 2 covers strip columns 8 to 15, so its own (1, 1) is strip pixel (9, 1), which the mark
    // at columns 1 and 2 never reaches.
    EXPECT_EQ(list.GetImage(2).pixel(1, 1) & 0xFFFFFF, 0x008000u);
}

TEST_F(ImageList, BitmapsThatDoNotFitAreRefused)
{
    // A default TBitmap is empty, as the Bitmap tests show. Add answers -1 for it and for both
    // wrong sizes, and nothing is added.
    EXPECT_EQ(list.Add(TBitmap()), -1);
    EXPECT_EQ(list.Add(*MakeBitmap(8, 9, clRed, clBlue)), -1);
    EXPECT_EQ(list.Add(*MakeBitmap(7, 8, clRed, clBlue)), -1);
    EXPECT_EQ(list.Count(), 0);
}

TEST_F(ImageList, DrawPutsTheImageAtItsPlace)
{
    list.Add(*MakeBitmap(8, 8, clRed, clBlue));
    list.Draw(*canvas, 10, 5, 0);
    // The union of both colours' bounds is the whole 8 x 8 image, with its top-left corner at the
    // draw point (10, 5).
    EXPECT_EQ(Bounds(clRed) | Bounds(clBlue), QRect(10, 5, 8, 8));
    EXPECT_EQ(Bounds(clBlue), QRect(11, 6, 2, 2));
}

TEST_F(ImageList, DisabledImagesAreGreyedAndLighter)
{
    list.Add(*MakeBitmap(8, 8, clRed, clNavy));
    list.Draw(*canvas, 10, 5, 0, false);
    const QImage& picture = Picture();
    EXPECT_EQ(Count(clRed), 0);
    // (10, 5) holds the red fill and (11, 6) the navy mark. Each must come out as a grey with
    // equal channels, at least 128 but short of white.
    for (const QPoint p : {QPoint(10, 5), QPoint(11, 6)}) {
        const QColor c = testsupport::pixel(picture, p.x(), p.y());
        EXPECT_EQ(c.red(), c.green());
        EXPECT_EQ(c.green(), c.blue());
        EXPECT_GE(c.red(), 128); // lifted towards white
        EXPECT_LT(c.red(), 255);
    }
    // The two colours stay apart.
    EXPECT_NE(testsupport::pixel(picture, 10, 5), testsupport::pixel(picture, 11, 6));
}

TEST_F(ImageList, OutOfRangeIndexesDrawNothing)
{
    list.Add(*MakeBitmap(8, 8, clRed, clBlue));
    for (int index : {-1, 1, 100})
        list.Draw(*canvas, 10, 5, index);
    // Index 1 is past the only image. The fixture canvas is 60 * 40 = 2400 pixels, all of which
    // must still be white after the three draws.
    EXPECT_EQ(Count(clWhite), 60 * 40);
    TBitmap out;
    // GetBitmap reports an out-of-range index by returning false.
    EXPECT_FALSE(list.GetBitmap(5, out));
    EXPECT_TRUE(list.GetImage(-1).isNull());
    list.Delete(7); // ignored
    EXPECT_EQ(list.Count(), 1);
}

TEST_F(ImageList, MasksMakePixelsTransparent)
{
    // The mask is black with a white 2 x 2 patch at (1, 1). Where the mask is white, the image
    // drops out and the canvas shows through.
    auto mask = MakeBitmap(8, 8, clBlack, clWhite);
    list.Add(*MakeBitmap(8, 8, clRed, clBlue), mask.get());
    // AddMasked makes every red pixel transparent, so of the second image only its blue mark
    // remains.
    list.AddMasked(*MakeBitmap(8, 8, clRed, clBlue), clRed);
    list.Draw(*canvas, 0, 0, 0);
    list.Draw(*canvas, 20, 0, 1);
    // First: the mark was masked away, the rest is red.
    EXPECT_EQ(Count(clRed, QRect(0, 0, 8, 8)), 60);
    // 8 * 8 = 64 pixels, less the 4 masked mark pixels, leaves 60 red and 4 white.
    EXPECT_EQ(Count(clWhite, QRect(0, 0, 8, 8)), 4);
    // Second: only the mark shows.
    EXPECT_EQ(Count(clBlue, QRect(20, 0, 8, 8)), 4);
    EXPECT_EQ(Count(clWhite, QRect(20, 0, 8, 8)), 60);
}

TEST_F(ImageList, SizeChangeClearsAndNotifies)
{
    int changes = 0;
    list.OnChange = [&](TObject* sender) {
        EXPECT_EQ(sender, static_cast<TObject*>(&list));
        ++changes;
    };
    // Adding an image fires OnChange once.
    list.Add(*MakeBitmap(8, 8, clRed, clBlue));
    // Setting the width it already has neither clears the list nor notifies.
    list.SetWidth(8); // unchanged
    EXPECT_EQ(changes, 1);
    // A new width empties the list and fires exactly one change.
    list.SetWidth(16);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(changes, 2);
    list.Clear(); // already empty
    EXPECT_EQ(changes, 2);
}

TEST(ImageListComponent, ReferrersHearOfItsRemoval)
{
    // Holder stands in for any component that keeps a pointer to an image list. FreeNotification
    // registers it to receive opRemove when the list goes away, and Notification then clears the
    // pointer.
    struct Holder : TNonVisualComponent {
        TImageList* images = nullptr;
        void SetImages(TImageList* value)
        {
            images = value;
            if (value)
                value->FreeNotification(this);
        }
        void Notification(TComponent* AComponent, TOperation Operation) override
        {
            TNonVisualComponent::Notification(AComponent, Operation);
            if (Operation == opRemove && AComponent == images)
                images = nullptr;
        }
    };
    Holder holder;
    auto* list = new TImageList();
    holder.SetImages(list);
    // Deleting the list must reach holder.Notification with opRemove before the test reads images,
    // or the pointer would still name freed memory.
    delete list;
    EXPECT_EQ(holder.images, nullptr);
}

TEST(Bitmap, SizeKeepsPixelsAndFillsNewOnesWhite)
{
    TBitmap bitmap;
    EXPECT_TRUE(bitmap.Empty());
    bitmap.SetSize(4, 4);
    bitmap.Canvas().Brush().SetColor(clRed);
    bitmap.Canvas().FillRect(TRect(0, 0, 4, 4));
    // Growing from 4 x 4 to 6 x 5 keeps the red block in columns and rows 0 to 3 and paints the
    // new column 5 and row 4 white.
    bitmap.SetSize(6, 5);
    EXPECT_EQ(bitmap.Width(), 6);
    EXPECT_EQ(bitmap.Height(), 5);
    EXPECT_EQ(bitmap.Canvas().Pixels(3, 3), clRed);
    EXPECT_EQ(bitmap.Canvas().Pixels(5, 4), clWhite);
    // The brush is still red from the earlier fill, so this one-pixel fill turns (5, 4) red.
    bitmap.Canvas().FillRect(TRect(5, 4, 6, 5)); // the canvas works after a resize
    EXPECT_EQ(bitmap.Canvas().Pixels(5, 4), clRed);
    // A negative width leaves the bitmap empty.
    bitmap.SetSize(-3, 2);
    EXPECT_TRUE(bitmap.Empty());
}

TEST(Bitmap, ASizeThatCannotBeAllocatedKeepsThePicture)
{
    TBitmap bitmap(4, 4);
    // 1 << 20 on each side is 1048576 x 1048576, about 1.1e12 pixels. SetSize must give up and
    // keep the 4 x 4 picture.
    bitmap.SetSize(1 << 20, 1 << 20);
    EXPECT_EQ(bitmap.Width(), 4);
    EXPECT_EQ(bitmap.Height(), 4);
}

TEST(Bitmap, LoadFromFileAndFailureLeavesItUnchanged)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TBitmap source(3, 2);
    source.Canvas().Brush().SetColor(clBlue);
    source.Canvas().FillRect(TRect(0, 0, 1, 1));
    const QString path = dir.filePath("b.bmp");
    ASSERT_TRUE(source.SaveToFile(path));

    TBitmap loaded;
    int changes = 0;
    // The counter checks that only a load that succeeds raises OnChange.
    loaded.OnChange = [&](TGraphicsObject*) { ++changes; };
    EXPECT_TRUE(loaded.LoadFromFile(path));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(loaded.Width(), 3);
    EXPECT_EQ(loaded.Canvas().Pixels(0, 0), clBlue);
    // Neither a missing file nor an empty path changes the bitmap's size or fires OnChange, so the
    // counter stays at 1.
    EXPECT_FALSE(loaded.LoadFromFile(dir.filePath("missing.bmp")));
    EXPECT_FALSE(loaded.LoadFromFile(""));
    EXPECT_EQ(loaded.Width(), 3);
    EXPECT_EQ(changes, 1);
}

TEST(Bitmap, AssignCopiesPixelsAndTransparency)
{
    TBitmap a(2, 2);
    a.Canvas().Brush().SetColor(clGreen);
    a.Canvas().FillRect(TRect(0, 0, 2, 2));
    a.SetTransparent(true);
    a.SetTransparentColor(clGreen);
    TBitmap b;
    b.Assign(&a);
    EXPECT_EQ(b.Width(), 2);
    EXPECT_TRUE(b.Transparent());
    EXPECT_EQ(b.TransparentColor(), clGreen);
    EXPECT_EQ(b.Canvas().Pixels(1, 1), clGreen);
    // DrawnImage turns the transparent colour into alpha 0, while Canvas().Pixels still reports
    // the stored green.
    EXPECT_EQ(qAlpha(b.DrawnImage().pixel(1, 1)), 0);
}

} // namespace
