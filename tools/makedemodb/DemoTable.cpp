#include "tools/makedemodb/DemoTable.h"

#include "platform/core/Exceptions.h"
#include "platform/data/TSqliteDatabase.h"
#include "platform/data/TSqliteStatement.h"
#include "platform/text/Guid.h"

#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

namespace demotable {

// PLANNERKEY holds a 38-character GUID text and is unique, so that a record
// is found again by its key; it may be null for records entered without one.
const char* const CreateSql =
    "CREATE TABLE plandb ("
    " PLANNERKEY VARCHAR(38) UNIQUE,"
    " STARTTIME DATETIME,"
    " ENDTIME DATETIME,"
    " SUBJECT VARCHAR(100),"
    " NOTES TEXT,"
    " COLOR INTEGER,"
    " IMAGE INTEGER,"
    " CAPTION BOOLEAN)";

namespace {

sqlite3* OpenForWriting(const QString& Path, bool Create)
{
    sqlite3* db = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | (Create ? SQLITE_OPEN_CREATE : 0);
    if (sqlite3_open_v2(Path.toUtf8().constData(), &db, flags, nullptr) != SQLITE_OK) {
        const QString message = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory");
        sqlite3_close(db);
        throw EDatabaseError(QStringLiteral("Cannot open '%1': %2").arg(Path, message));
    }
    return db;
}

void Exec(sqlite3* db, const char* sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        const QString message = QString::fromUtf8(error ? error : sqlite3_errmsg(db));
        sqlite3_free(error);
        throw EDatabaseError(message);
    }
}

struct Connection {
    sqlite3* db;
    ~Connection() { sqlite3_close(db); }
};

} // namespace

void Create(const QString& Path, bool Replace)
{
    if (QFileInfo::exists(Path)) {
        if (!Replace)
            throw EDatabaseError(QStringLiteral("'%1' exists already (use --replace to overwrite it)").arg(Path));
        for (const char* suffix : {"", "-wal", "-shm", "-journal"})
            QFile::remove(Path + QLatin1String(suffix));
    }
    Connection c{OpenForWriting(Path, true)};
    Exec(c.db, "PRAGMA journal_mode=WAL");
    Exec(c.db, CreateSql);
}

int FillSamples(const QString& Path, TDateTime Day, int Count)
{
    static const char* const subjects[] = {"Team meeting", "Lunch", "Customer call", "Review", "Planning", "Dentist", "Workshop"};
    static const int colors[] = {0x00FFFF, 0x80FF80, 0xFFC080, 0xC0C0FF, 0xFFFFFF};
    Connection c{OpenForWriting(Path, false)};
    Exec(c.db, "BEGIN");
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(c.db,
                       "INSERT INTO plandb (PLANNERKEY, STARTTIME, ENDTIME, SUBJECT, NOTES, COLOR, IMAGE, CAPTION)"
                       " VALUES (?,?,?,?,?,?,?,?)",
                       -1, &stmt, nullptr);
    const double first = static_cast<double>(static_cast<long long>(Day)) - 3;
    for (int i = 0; i < Count; ++i) {
        // Spread over ten days, half-hour slots between 08:00 and 17:30.
        const double day = first + i % 10;
        const int slot = 16 + (i * 7) % 20;
        const double start = day + slot / 48.0;
        const double end = start + (1 + i % 3) / 48.0;
        const QByteArray key = CreateGuidString().toUtf8();
        const QByteArray subject = QByteArray(subjects[i % 7]);
        const QByteArray notes = QStringLiteral("Sample appointment %1").arg(i + 1).toUtf8();
        sqlite3_bind_text(stmt, 1, key.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(stmt, 2, start);
        sqlite3_bind_double(stmt, 3, end);
        sqlite3_bind_text(stmt, 4, subject.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(stmt, 5, notes.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(stmt, 6, colors[i % 5]);
        sqlite3_bind_int(stmt, 7, i % 5);
        sqlite3_bind_int(stmt, 8, i % 2 == 0);
        if (sqlite3_step(stmt) != SQLITE_DONE) {
            const QString message = QString::fromUtf8(sqlite3_errmsg(c.db));
            sqlite3_finalize(stmt);
            throw EDatabaseError(message);
        }
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
    Exec(c.db, "COMMIT");
    return Count;
}

} // namespace demotable
