// Fuzzes the markup renderer: any text is parsed, measured, hit-tested and
// drawn into a small image, with and without word wrap. Drawing reaches
// what the other passes skip (ellipses, bullets, BODY tiling, paragraph
// fills, rules, rotated text). It must come back with sizes that make
// sense, never crash and never hang.
#include "markup/DrawMarkupText.h"
#include "markup/TMarkupText.h"
#include "platform/graphics/TCanvas.h"
#include "platform/graphics/TImageList.h"

#include <QApplication>
#include <QImage>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

struct Environment {
    Environment()
    {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        // Font fallback warnings for odd scripts are expected here.
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
        static int argc = 1;
        static char name[] = "fuzz_markup";
        static char* argv[] = {name, nullptr};
        app = new QApplication(argc, argv);
        images = new TImageList(16, 16);
        QImage square(16, 16, QImage::Format_ARGB32);
        square.fill(Qt::blue);
        images->AddImage(square);
    }
    QApplication* app;
    TImageList* images;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Environment env;
    // The first two bytes place the anchor test point, the rest is markup.
    const int x = size > 0 ? data[0] : 0;
    const int y = size > 1 ? data[1] : 0;
    const size_t skip = size > 2 ? 2 : size;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + skip), qsizetype(size - skip));

    QImage image(160, 120, QImage::Format_ARGB32);
    image.fill(Qt::white);
    TCanvas canvas(&image);
    const TMarkupText parsed = TMarkupText::Parse(text);
    enum Pass { MeasureOnly, HitTest, Draw };
    for (int mode = 0; mode < 6; ++mode) {
        QString anchor;
        QString plain;
        int width = -1;
        int height = -1;
        const Pass pass = static_cast<Pass>(mode / 2);
        const bool wordWrap = (mode % 2) == 0;
        // The planner clips its items, so drawn text may start outside the
        // image on the left or top; the last byte of the point picks that.
        const TRect rect = pass == Draw && (x & 1) ? TRect(-20, -10, 150, 110) : TRect(4, 4, 150, 110);
        DrawMarkupText(canvas, parsed, rect, env.images, x, y, pass == HitTest, pass == MeasureOnly,
                       (y & 1) != 0, wordWrap, clBlue, anchor, plain, width, height);
        if (width < 0 || height < 0)
            abort();
    }
    return 0;
}
