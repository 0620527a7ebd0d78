// The fuzz corpus, including inputs that once broke an invariant, read and
// written with every invariant checked.
#include "RichTextFixture.h"

#include <QDir>
#include <QFile>

TEST(RtfCorpus, EveryInputKeepsTheInvariants)
{
    const QDir dir(QStringLiteral(RICHTEXT_CORPUS_DIR));
    const QStringList files = dir.entryList(QDir::Files);
    ASSERT_FALSE(files.isEmpty());
    for (const QString& name : files) {
        SCOPED_TRACE(name.toStdString());
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        richtext_test::ExpectStable(QString::fromUtf8(f.readAll()));
    }
}
