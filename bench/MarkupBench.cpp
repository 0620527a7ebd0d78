// Cost of the markup renderer: measuring and drawing a screenful of item
// texts, the anchor test against a measuring pass, and hostile markup
// against plain text of the same size: tag floods, many references to one
// large picture, and a megabyte of shell icon tags.
#include "markup/DrawMarkupText.h"
#include "markup/MarkupImageCache.h"
#include "markup/TMarkupText.h"
#include "platform/graphics/TCanvas.h"

#include <QImage>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

namespace {

// Three lines, a link, bold and a colour: what an item text looks like.
std::vector<QString> itemTexts()
{
    std::vector<QString> texts;
    texts.reserve(1000);
    for (int i = 0; i < 1000; ++i)
        texts.push_back(QString("<B>Meeting %1</B> with the team<BR>Room <FONT COLOR=\"clRed\">%2</FONT>, "
                                "second floor<BR>See <A HREF=\"http://intra/agenda/%1\">the agenda</A>")
                            .arg(i)
                            .arg(i % 40));
    return texts;
}

struct Call {
    bool hit = false;
    int width = 0;
    int height = 0;
};

template <class Text>
Call run(TCanvas& canvas, const Text& text, const TRect& r, bool checkAnchor, bool measureOnly, int x = 0,
         int y = 0)
{
    QString anchor;
    QString plain;
    Call c;
    c.hit = DrawMarkupText(canvas, text, r, nullptr, x, y, checkAnchor, measureOnly, true, true, clBlue, anchor,
                           plain, c.width, c.height);
    return c;
}

const TRect ItemRect(0, 0, 160, 80);

void BM_Measure1000Items(benchmark::State& state)
{
    const auto texts = itemTexts();
    TCanvas canvas;
    for (auto _ : state)
        for (const QString& t : texts)
            benchmark::DoNotOptimize(run(canvas, t, ItemRect, false, true));
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Measure1000Items)->Unit(benchmark::kMillisecond);

void BM_Draw1000Items(benchmark::State& state)
{
    const auto texts = itemTexts();
    QImage image(160, 80, QImage::Format_ARGB32);
    TCanvas canvas(&image);
    for (auto _ : state)
        for (const QString& t : texts)
            benchmark::DoNotOptimize(run(canvas, t, ItemRect, false, false));
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Draw1000Items)->Unit(benchmark::kMillisecond);

// The same with texts parsed once, as a painter that caches them would.
void BM_Draw1000ParsedItems(benchmark::State& state)
{
    std::vector<TMarkupText> parsed;
    for (const QString& t : itemTexts())
        parsed.push_back(TMarkupText::Parse(t));
    QImage image(160, 80, QImage::Format_ARGB32);
    TCanvas canvas(&image);
    for (auto _ : state)
        for (const TMarkupText& t : parsed)
            benchmark::DoNotOptimize(run(canvas, t, ItemRect, false, false));
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Draw1000ParsedItems)->Unit(benchmark::kMillisecond);

// One anchor test against one measuring pass of the same text; the point
// lies on the link of the third line.
void BM_MeasureOneItem(benchmark::State& state)
{
    const TMarkupText text = TMarkupText::Parse(itemTexts()[7]);
    TCanvas canvas;
    for (auto _ : state)
        benchmark::DoNotOptimize(run(canvas, text, ItemRect, false, true));
}
BENCHMARK(BM_MeasureOneItem);

void BM_HitTestOneItem(benchmark::State& state)
{
    const TMarkupText text = TMarkupText::Parse(itemTexts()[7]);
    TCanvas canvas;
    const Call layout = run(canvas, text, ItemRect, false, true);
    const int y = layout.height - layout.height / 6;
    if (!run(canvas, text, ItemRect, true, false, 40, y).hit)
        state.SkipWithError("the point misses the link");
    for (auto _ : state)
        benchmark::DoNotOptimize(run(canvas, text, ItemRect, true, false, 40, y));
}
BENCHMARK(BM_HitTestOneItem);

void BM_HitTestOneItemMiss(benchmark::State& state)
{
    const TMarkupText text = TMarkupText::Parse(itemTexts()[7]);
    TCanvas canvas;
    for (auto _ : state)
        benchmark::DoNotOptimize(run(canvas, text, ItemRect, true, false, 40, -5));
}
BENCHMARK(BM_HitTestOneItemMiss);

QString plainMegabyte()
{
    QString s;
    while (s.size() < 1024 * 1024)
        s += "lorem ipsum dolor sit amet, consectetur adipiscing elit ";
    s.truncate(1024 * 1024);
    return s;
}

// 100,000 nested tags, 50,000 tags never closed and long runs of entities,
// with words between them, 1 MB in all.
QString hostileMegabyte()
{
    QString s;
    s.reserve(1024 * 1024 + 64);
    for (int i = 0; i < 100000 / 4; ++i)
        s += "<B><I><U><SHAD>w ";
    for (int i = 0; i < 50000; ++i)
        s += (i % 2) ? "<FONT COLOR=\"clRed\" SIZE=\"9\">x " : "<A HREF=\"h\">y ";
    while (s.size() < 1024 * 1024)
        s += "&amp;lt;&gt;&amp;amp;&quot;z ";
    s.truncate(1024 * 1024);
    return s;
}

void measureMegabyte(benchmark::State& state, const QString& text)
{
    TCanvas canvas;
    for (auto _ : state)
        benchmark::DoNotOptimize(run(canvas, text, TRect(0, 0, 300, 200), false, true));
    state.SetBytesProcessed(state.iterations() * text.size());
}

void BM_MeasurePlainMegabyte(benchmark::State& state)
{
    measureMegabyte(state, plainMegabyte());
}
BENCHMARK(BM_MeasurePlainMegabyte)->Unit(benchmark::kMillisecond);

void BM_MeasureHostileMegabyte(benchmark::State& state)
{
    measureMegabyte(state, hostileMegabyte());
}
BENCHMARK(BM_MeasureHostileMegabyte)->Unit(benchmark::kMillisecond);

// A 4000 x 4000 picture (16 million pixels, 64 MB decoded), written once.
const QString& largePicture()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString p = dir.filePath("large.png");
        QImage image(4000, 4000, QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                line[x] = qRgb(x & 255, y & 255, (x ^ y) & 255);
        }
        image.save(p, "PNG");
        return p;
    }();
    return path;
}

// Forty references to the large picture, drawn small, in one item text.
QString fortyPictures()
{
    QString s;
    for (int i = 0; i < 40; ++i)
        s += "<IMG SRC=\"FILE://" + largePicture() + "\" WIDTH=\"16\" HEIGHT=\"16\"> pic ";
    return s;
}

// Nothing kept: the first paint of the text, which must cost one decode.
void BM_MeasureFortyPicturesCold(benchmark::State& state)
{
    const QString text = fortyPictures();
    TCanvas canvas;
    const qint64 before = MarkupImageCache::Instance().FileDecodes();
    for (auto _ : state) {
        MarkupImageCache::Instance().Clear();
        benchmark::DoNotOptimize(run(canvas, text, TRect(0, 0, 300, 200), false, true));
    }
    state.counters["decodes/call"] = double(MarkupImageCache::Instance().FileDecodes() - before) / double(state.iterations());
}
BENCHMARK(BM_MeasureFortyPicturesCold)->Unit(benchmark::kMillisecond);

// Every later paint and hit test of the same text decodes nothing.
void BM_MeasureFortyPicturesWarm(benchmark::State& state)
{
    const QString text = fortyPictures();
    TCanvas canvas;
    run(canvas, text, TRect(0, 0, 300, 200), false, true);
    const qint64 before = MarkupImageCache::Instance().FileDecodes();
    for (auto _ : state)
        benchmark::DoNotOptimize(run(canvas, text, TRect(0, 0, 300, 200), false, true));
    state.counters["decodes/call"] = double(MarkupImageCache::Instance().FileDecodes() - before) / double(state.iterations());
}
BENCHMARK(BM_MeasureFortyPicturesWarm)->Unit(benchmark::kMillisecond);

void BM_DrawFortyPicturesWarm(benchmark::State& state)
{
    const QString text = fortyPictures();
    QImage image(300, 200, QImage::Format_ARGB32);
    TCanvas canvas(&image);
    run(canvas, text, TRect(0, 0, 300, 200), false, false);
    for (auto _ : state)
        benchmark::DoNotOptimize(run(canvas, text, TRect(0, 0, 300, 200), false, false));
}
BENCHMARK(BM_DrawFortyPicturesWarm)->Unit(benchmark::kMillisecond);

// 1 MB of shell icon tags: a few icons, named over and over.
void BM_MeasureIconMegabyte(benchmark::State& state)
{
    const QString tags[] = {"<IMG SRC=\"SSYS:notes.txt\">a ", "<IMG SRC=\"LSYS:5\">b ", "<IMG SRC=\"SSYS:report.pdf\">c ",
                            "<IMG SRC=\"LSYS:/tmp\">d "};
    QString text;
    for (int i = 0; text.size() < 1024 * 1024; ++i)
        text += tags[i % 4];
    text.truncate(1024 * 1024);
    measureMegabyte(state, text);
}
BENCHMARK(BM_MeasureIconMegabyte)->Unit(benchmark::kMillisecond);

} // namespace
