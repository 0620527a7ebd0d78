// Writer for the kill test: appends records to DIR/plandb.db one Post at a
// time and deletes every fifth one, reporting each returned Post ("+KEY")
// and Delete ("-KEY", announced by "~KEY" before it starts) on stdout, unbuffered, until it is killed.
//
//   data_kill_writer DIR ROUND
#include "platform/core/Exceptions.h"
#include "platform/data/TTable.h"

#include <QByteArray>
#include <QString>
#include <cstdio>
#include <unistd.h>

namespace {

void Report(char sign, const QString& key)
{
    const QByteArray line = sign + key.toUtf8() + '\n';
    // A single write per line: the test reads whole lines even when the
    // writer dies right after.
    if (write(STDOUT_FILENO, line.constData(), static_cast<size_t>(line.size())) != line.size())
        _exit(3);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    try {
        TTable table;
        table.SetDatabaseName(QString::fromLocal8Bit(argv[1]));
        table.SetTableName(QStringLiteral("plandb.db"));
        table.Open();
        const QString round = QString::fromLocal8Bit(argv[2]);
        const QString notes(2000, u'n'); // big enough to span pages
        for (int i = 0;; ++i) {
            const QString key = QStringLiteral("r%1-%2").arg(round).arg(i);
            table.Append();
            table.FieldByName(QStringLiteral("PLANNERKEY"))->SetAsString(key);
            table.FieldByName(QStringLiteral("STARTTIME"))->SetAsDateTime(46000 + i / 48.0);
            table.FieldByName(QStringLiteral("NOTES"))->SetAsString(notes);
            table.Post();
            Report('+', key);
            if (i % 5 == 4) {
                Report('~', key); // from here on the record may be gone
                table.Delete();
                Report('-', key);
            }
        }
    } catch (const Exception& e) {
        std::fprintf(stderr, "data_kill_writer: %s\n", e.what());
        return 1;
    }
}
