// Pictures and icons named by markup are decoded or looked up once and kept
// between calls; a call that names more new pixels than it may decode
// leaves the rest of its pictures as empty boxes of the right size.
#include "markup/MarkupImageCache.h"
#include "tests/markup/MarkupFixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <utime.h>

namespace {

QString repeated(const QString& piece, int count)
{
    QString s;
    for (int i = 0; i < count; ++i)
        s += piece;
    return s;
}

QString picture(const QTemporaryDir& dir, const char* name, int width, int height, Qt::GlobalColor color)
{
    const QString path = dir.filePath(QString::fromLatin1(name));
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    EXPECT_TRUE(image.save(path, "PNG"));
    return path;
}

QString imageTag(const QString& path, const QString& extra = QString())
{
    return "<IMG SRC=\"FILE://" + path + "\"" + extra + ">";
}

// Every test starts from an empty cache with the default budgets and puts
// them back afterwards.
class MarkupPictureCacheTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset()
    {
        MarkupImageCache& cache = MarkupImageCache::Instance();
        cache.Clear();
        cache.SetBudget(MarkupCacheDefaultBudget);
        cache.SetCallPixelBudget(MarkupCallPixelBudget);
    }
    static qint64 Decodes() { return MarkupImageCache::Instance().FileDecodes(); }
    static qint64 IconLookups() { return MarkupImageCache::Instance().IconLookups(); }
};

} // namespace

TEST_F(MarkupPictureCacheTest, ManyReferencesAndRepaintsDecodeOnce)
{
    QTemporaryDir dir;
    const QString path = picture(dir, "large.png", 1500, 1200, Qt::darkGreen);
    const QString text = repeated(imageTag(path, " WIDTH=\"10\" HEIGHT=\"10\"") + " ", 40);
    MarkupSurface s(400, 300);
    const TRect r(0, 0, 400, 300);

    const qint64 before = Decodes();
    const MarkupRun first = s.Measure(text, r);
    EXPECT_EQ(Decodes() - before, 1) << "40 references in one call";
    s.Draw(text, r);
    TMarkupOptions hit;
    hit.CheckAnchor = true;
    hit.X = 5;
    hit.Y = 5;
    s.Run(text, r, hit);
    EXPECT_EQ(Decodes() - before, 1) << "repaints and hit tests decode nothing";
    EXPECT_EQ(s.Measure(text, r).Height, first.Height);
    EXPECT_EQ(s.Image().pixelColor(3, 3), QColor(Qt::darkGreen)) << "the picture is drawn from the cache";

    // The same file under another name is the same picture.
    const QString alias = dir.filePath("alias.png");
    ASSERT_TRUE(QFile::link(path, alias));
    s.Measure(imageTag(alias), r);
    EXPECT_EQ(Decodes() - before, 1);
}

TEST_F(MarkupPictureCacheTest, AChangedFileIsReadAgain)
{
    QTemporaryDir dir;
    const QString path = picture(dir, "p.png", 20, 10, Qt::red);
    MarkupSurface s(100, 60);
    const TRect r(0, 0, 100, 60);
    EXPECT_EQ(s.Measure(imageTag(path), r).Width, 20);

    // Same size on disk is not enough to be the same picture: the time of
    // the change counts too.
    picture(dir, "p.png", 30, 10, Qt::blue);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    utimbuf times{st.st_atime, st.st_mtime + 5};
    ASSERT_EQ(::utime(QFile::encodeName(path).constData(), &times), 0);
    const qint64 before = Decodes();
    EXPECT_EQ(s.Measure(imageTag(path), r).Width, 30);
    EXPECT_EQ(Decodes() - before, 1);
}

TEST_F(MarkupPictureCacheTest, PicturesPastTheCallBudgetKeepTheirRoomButStayEmpty)
{
    QTemporaryDir dir;
    const QString a = picture(dir, "a.png", 40, 20, Qt::red);
    const QString b = picture(dir, "b.png", 40, 20, Qt::blue);
    MarkupImageCache::Instance().SetCallPixelBudget(1000); // one picture a call
    MarkupSurface s(200, 60);
    const TRect r(0, 0, 200, 60);

    const MarkupRun run = s.Draw(imageTag(a) + imageTag(b), r);
    EXPECT_EQ(run.Width, 80) << "both take their room";
    const QImage& image = s.Image();
    EXPECT_EQ(image.pixelColor(10, 10), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(51, 10), QColor(Qt::white)) << "the second is an empty box";

    // The first is kept now; the next call can afford the second.
    MarkupSurface again(200, 60);
    again.Draw(imageTag(a) + imageTag(b), r);
    EXPECT_EQ(again.Image().pixelColor(10, 10), QColor(Qt::red));
    EXPECT_EQ(again.Image().pixelColor(51, 10), QColor(Qt::blue));
}

TEST_F(MarkupPictureCacheTest, TheCacheKeepsItsBudgetLeastRecentlyUsedFirstOut)
{
    MarkupImageCache& cache = MarkupImageCache::Instance();
    QImage tile(32, 32, QImage::Format_ARGB32); // 4 KB each
    tile.fill(Qt::red);
    cache.SetBudget(3 * (tile.sizeInBytes() + 512));
    cache.Insert("a", tile);
    cache.Insert("b", tile);
    cache.Insert("c", tile);
    QImage found;
    ASSERT_TRUE(cache.Find("a", found)); // a is used again: b is the oldest
    cache.Insert("d", tile);
    EXPECT_TRUE(cache.Find("a", found));
    EXPECT_FALSE(cache.Find("b", found));
    EXPECT_TRUE(cache.Find("c", found));
    EXPECT_TRUE(cache.Find("d", found));
    EXPECT_LE(cache.Bytes(), cache.Budget());

    QImage huge(200, 200, QImage::Format_ARGB32);
    cache.Insert("huge", huge);
    EXPECT_FALSE(cache.Find("huge", found)) << "larger than the whole budget: not kept";
    EXPECT_TRUE(cache.Find("d", found)) << "and nothing was evicted for it";

    cache.SetBudget(0);
    EXPECT_EQ(cache.Count(), 0);
    EXPECT_EQ(cache.Bytes(), 0);
}

TEST_F(MarkupPictureCacheTest, ShellIconsAreLookedUpOnce)
{
    const QString text = repeated("<IMG SRC=\"SSYS:notes.txt\"><IMG SRC=\"LSYS:5\"><IMG SRC=\"SSYS:99\">", 300);
    MarkupSurface s(400, 300);
    const TRect r(0, 0, 400, 300);
    const qint64 before = IconLookups();
    const MarkupRun first = s.Measure(text, r);
    EXPECT_EQ(IconLookups() - before, 3) << "one lookup per icon, a missing one included";
    s.Draw(text, r);
    EXPECT_EQ(IconLookups() - before, 3);
    EXPECT_EQ(s.Measure("<IMG SRC=\"SSYS:notes.txt\"><IMG SRC=\"LSYS:5\"><IMG SRC=\"SSYS:99\">", r).Width, 16 + 32);
    EXPECT_GT(first.Height, 0);
}
