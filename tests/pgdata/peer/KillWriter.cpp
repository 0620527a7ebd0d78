// Writer for the kill test on the shared table: appends records one Post at
// a time and deletes every fifth one, reporting each returned Post
// ("+KEY") and Delete ("-KEY", announced by "~KEY" before it starts) on
// stdout, unbuffered, until it is killed.
//
//   pgdata_kill_writer WHERE ROUND
#include "platform/core/Exceptions.h"
#include "platform/data/TDataSet.h"
#include "platform/data/TField.h"
#include "tools/makedemodb/DemoTable.h"

#include <QByteArray>
#include <QString>
#include <cstdio>
#include <unistd.h>

namespace {

void Report(char sign, const QString& key)
{
    const QByteArray line = sign + key.toUtf8() + '\n';
    if (write(STDOUT_FILENO, line.constData(), static_cast<size_t>(line.size())) != line.size())
        _exit(3);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    try {
        auto table = demotable::PlannerTable(QString::fromLocal8Bit(argv[1]));
        table->Open();
        const QString round = QString::fromLocal8Bit(argv[2]);
        const QString notes(2000, u'n');
        for (int i = 0;; ++i) {
            const QString key = QStringLiteral("r%1-%2").arg(round).arg(i);
            table->Append();
            table->FieldByName(QStringLiteral("PLANNERKEY"))->SetAsString(key);
            table->FieldByName(QStringLiteral("STARTTIME"))->SetAsDateTime(46000 + i / 48.0);
            table->FieldByName(QStringLiteral("ENDTIME"))->SetAsDateTime(46000 + (i + 1) / 48.0);
            table->FieldByName(QStringLiteral("SUBJECT"))->SetAsString(key);
            table->FieldByName(QStringLiteral("NOTES"))->SetAsString(notes);
            table->Post();
            Report('+', key);
            if (i % 5 == 4) {
                Report('~', key);
                table->Delete();
                Report('-', key);
            }
        }
    } catch (const Exception& e) {
        std::fprintf(stderr, "pgdata_kill_writer: %s\n", e.what());
        return 1;
    }
}
