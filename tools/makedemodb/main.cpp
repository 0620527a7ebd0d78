// makedemodb: creates the demo's table, optionally with sample records.
//
//   makedemodb [--replace] [--samples N] [--day YYYY-MM-DD] [FILE | postgresql://...]
//
// FILE defaults to plandb.db in the current directory; a postgresql:// URI
// creates the table on that server instead (table=NAME names it, default
// plandb), with the triggers that live follow needs. --day defaults to
// today and centres the sample records.
#include "platform/core/Exceptions.h"
#include "platform/text/TDateTime.h"
#include "tools/makedemodb/DemoTable.h"

#include <QDate>
#include <QString>
#include <cstdio>
#include <cstring>

namespace {

int Usage()
{
    std::fprintf(stderr, "usage: makedemodb [--replace] [--samples N] [--day YYYY-MM-DD] [FILE | postgresql://...]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    QString path = QStringLiteral("plandb.db");
    bool replace = false;
    int samples = 0;
    TDateTime day = Date();
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (std::strcmp(arg, "--replace") == 0) {
            replace = true;
        } else if (std::strcmp(arg, "--samples") == 0 && i + 1 < argc) {
            bool ok = false;
            samples = QString::fromLocal8Bit(argv[++i]).toInt(&ok);
            if (!ok || samples < 0)
                return Usage();
        } else if (std::strcmp(arg, "--day") == 0 && i + 1 < argc) {
            const QDate d = QDate::fromString(QString::fromLocal8Bit(argv[++i]), Qt::ISODate);
            if (!d.isValid())
                return Usage();
            day = EncodeDate(d.year(), d.month(), d.day());
        } else if (arg[0] == '-') {
            return Usage();
        } else {
            path = QString::fromLocal8Bit(arg);
        }
    }
    try {
        demotable::Create(path, replace);
        if (samples > 0)
            demotable::FillSamples(path, day, samples);
    } catch (const Exception& e) {
        std::fprintf(stderr, "makedemodb: %s\n", e.what());
        return 1;
    }
    // A server's URI may hold a password: only the table is named.
    const QString shown = demotable::IsServerTable(path) ? QStringLiteral("table '%1'").arg(demotable::SplitServerTable(path).Table) : path;
    std::printf("created %s with %d records\n", shown.toLocal8Bit().constData(), samples);
    return 0;
}
