// Hostile and broken markup: every mode must come back with a defined
// answer, without crashing or hanging, and unsafe picture paths must not
// be read.
#include "MarkupFixture.h"

#include "markup/MarkupImageFiles.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Runs the same text in four modes: 0 only measures, 1 hit-tests anchors, 2 draws with word wrap
// and 3 draws without it. Every mode must report a width and height of zero or more.
void runAllModes(const QString& text, const TRect& r = TRect(0, 0, 200, 100))
{
    MarkupSurface s(220, 120);
    for (int mode = 0; mode < 4; ++mode) {
        TMarkupOptions o;
        o.MeasureOnly = mode == 0;
        o.CheckAnchor = mode == 1;
        o.WordWrap = mode != 3;
        o.X = 20;
        o.Y = 5;
        const MarkupRun run = s.Run(text, r, o);
        EXPECT_GE(run.Height, 0);
        EXPECT_GE(run.Width, 0);
    }
}

QString repeated(const QString& piece, int count)
{
    QString s;
    // Reserving piece.size() * count up front means the loop's appends do not regrow the string.
    s.reserve(piece.size() * count);
    for (int i = 0; i < count; ++i)
        s += piece;
    return s;
}

} // namespace

TEST(MarkupBadInput, BrokenMarkupGivesDefinedResults)
{
    // Unterminated tags, attribute values beyond int range, empty or unknown colours, out-of-range
    // image indexes, unknown tags, stray closing tags and a leading NUL character.
    const QString cases[] = {
        "<", "<<", "<>", "</", "</>", "a<b", "<B", "<BR", "text <A HREF=\"x", "<A HREF=\"x\">open",
        "<FONT SIZE=\"99999999999\">x", "<FONT SIZE=\"2147483647\">x", "<FONT SIZE=\"-5\">x",
        "<FONT SIZE=\"\">x", "<FONT COLOR=\"clNope\" BGCOLOR=\"#zz\">x", "<P BGCOLOR=\"#\">x</P>",
        "<BODY BGCOLOR=\"cl\" BACKGROUND=\"FILE://\">x", "<IND X=\"-100\">x", "<IND X=\"2147483647\">x",
        "<IND X=\"99999999999999\">x", "<IMG>", "<IMG SRC=\"IDX:-1\">", "<IMG SRC=\"IDX:99999999999\">",
        "<IMG SRC=\"FILE://\" WIDTH=\"2147483647\" HEIGHT=\"2147483647\">", "<IMG SRC=\"SSYS:\">",
        "<IMG SRC=\"RES://\">", "<IMG SRC=\"RES:///etc/passwd\">", "<R A=\"-2147483648\">x</R>",
        "<R A=\"2147483647\">x", "</UL></UL></UL>x", "</P></P>x", "</FONT></FONT>", "&amp;&amp;lt;",
        "<LI><LI><LI>", "<UL><LI><IMG SRC=\"LSYS:x\"><LI>", "\t\tx\t<B>\t</B>", QString(QChar(0)) + "<B>",
        "<Z>hidden only", "<SUB><SUP>x", "<HR><HR><HR>", "<BR><BR>",
    };
    for (const QString& text : cases) {
        SCOPED_TRACE(text.toStdString());
        runAllModes(text);
    }
}

TEST(MarkupBadInput, DegenerateRectangles)
{
    // Empty, inverted, one-pixel and almost full-range rectangles. The last is 2147483647 -
    // (-2147483647) = 4294967294 wide, which does not fit an int.
    for (const TRect& r : {TRect(), TRect(50, 50, 10, 10), TRect(0, 0, 1, 1),
                           TRect(-2147483647, -2147483647, 2147483647, 2147483647)}) {
        runAllModes("some <B>text</B> <A HREF=\"x\">link</A><BR>and more words", r);
    }
}

TEST(MarkupBadInput, HugeSizeIsBounded)
{
    MarkupSurface s;
    const MarkupRun run = s.Measure("<FONT SIZE=\"1000000\">x", TRect(0, 0, 200, 100));
    // A requested font size of 1000000 must still give a line less than 1000 pixels high.
    EXPECT_LT(run.Height, 1000);
}

TEST(MarkupBadInput, EnormousIndentDoesNotOverflow)
{
    MarkupSurface s;
    // Two INT_MAX indents would add up past the int range. The measured width must stay positive
    // and below INT_MAX.
    const MarkupRun run = s.Measure("<IND X=\"2147483647\">x<IND X=\"2147483647\">y", TRect(0, 0, 200, 100));
    EXPECT_GT(run.Width, 0);
    EXPECT_LT(run.Width, 2147483647);
}

TEST(MarkupBadInput, DeepNestingAndManyUnclosedTags)
{
    // 3000 copies of seven opening tags leave 21000 tags unclosed at the end of the text.
    runAllModes(repeated("<B><I><U><UL><FONT SIZE=\"9\"><SUB><SHAD>", 3000) + "x");
    runAllModes(repeated("<A HREF=\"", 3000));
    runAllModes(repeated("&amp;", 5000) + "lt;B>");
    runAllModes(repeated("<LI>", 500));
}

TEST(MarkupBadInput, FilePicturesReadOnlyRegularFilesOfSaneSize)
{
    QTemporaryDir dir;
    const QString good = dir.filePath("good.png");
    QImage picture(4, 3, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(good));
    // A real 4 x 3 PNG loads at its own size, which shows that refusing the paths below is not a
    // general failure.
    EXPECT_EQ(LoadMarkupImageFile(good).size(), QSize(4, 3));

    const QString fifo = dir.filePath("pipe");
    // A named pipe: a read from it would wait for a writer.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString huge = dir.filePath("huge.png");
    {
        QFile f(huge);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("\x89PNG");
        // A PNG signature followed by padding, one byte over MaxMarkupImageFileSize.
        ASSERT_TRUE(f.resize(MaxMarkupImageFileSize + 1));
    }
    const QString text = dir.filePath("text.png");
    {
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a picture at all");
    }
    const QString link = dir.filePath("link.png");
    ASSERT_TRUE(QFile::link(fifo, link));
    const QString socketPath = dir.filePath("s");
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr {};
    addr.sun_family = AF_UNIX;
    const QByteArray native = QFile::encodeName(socketPath);
    // The socket is bound only if its path fits sun_path. Otherwise socketPath is simply a missing
    // file, which must be refused all the same.
    if (sock >= 0 && size_t(native.size()) < sizeof(addr.sun_path)) {
        memcpy(addr.sun_path, native.constData(), size_t(native.size()));
        ::bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
    }

    const QString unsafe[] = {dir.path(), "/dev/zero", "/dev/null", "/dev/urandom", fifo, link,
                              huge, text, socketPath, dir.filePath("missing.png"), "", "/"};
    MarkupSurface s;
    for (const QString& path : unsafe) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_TRUE(LoadMarkupImageFile(path).isNull());
        const QString markup = "<IMG SRC=\"FILE://" + path + "\">x"
                               "<BODY BACKGROUND=\"FILE://" + path + "\">";
        // A refused picture takes no room, so the drawn width equals the width of the text "x"
        // alone.
        EXPECT_EQ(s.Draw(markup, TRect(0, 0, 200, 100)).Width, s.TextWidth("x"));
    }
    if (sock >= 0)
        ::close(sock);
}

TEST(MarkupBadInput, PicturesWithHugeDimensionsAreRefused)
{
    // A valid header that claims 100000 x 100000 pixels.
    QImage small(1, 1, QImage::Format_RGB32);
    QByteArray bmp;
    {
        QBuffer buffer(&bmp);
        buffer.open(QIODevice::WriteOnly);
        small.save(&buffer, "BMP");
    }
    const qint32 side = 100000;
    // Both 32-bit fields are overwritten with side, so the header claims 100000 x 100000 while the
    // data holds a single pixel.
    memcpy(bmp.data() + 18, &side, 4);
    memcpy(bmp.data() + 22, &side, 4);
    EXPECT_TRUE(DecodeMarkupImage(bmp).isNull());
}

// The fuzz corpus, seeds and every input that once crashed or hung the
// fuzz target, runs here too.
TEST(MarkupBadInput, FuzzRegressionInputs)
{
    // Each regular file in the corpus's markup folder is read as UTF-8 and run through all four
    // modes.
    const QDir dir(QStringLiteral(MARKUP_CORPUS_DIR) + "/markup");
    const QStringList files = dir.entryList(QDir::Files);
    for (const QString& name : files) {
        SCOPED_TRACE(name.toStdString());
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        runAllModes(QString::fromUtf8(f.readAll()));
    }
}
