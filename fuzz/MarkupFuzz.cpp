// Fuzzes the markup renderer: any text is parsed, measured and hit-tested
// on an image canvas, with and without word wrap. It must come back with
// sizes that make sense, never crash and never hang.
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
    for (int mode = 0; mode < 4; ++mode) {
        QString anchor;
        QString plain;
        int width = -1;
        int height = -1;
        const bool measureOnly = mode < 2;
        const bool wordWrap = (mode % 2) == 0;
        DrawMarkupText(canvas, parsed, TRect(4, 4, 150, 110), env.images, x, y, true, measureOnly,
                       true, wordWrap, clBlue, anchor, plain, width, height);
        if (width < 0 || height < 0)
            abort();
    }
    return 0;
}
