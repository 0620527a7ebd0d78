/*
 * Creates, fills and opens the planner table on one of two back ends, chosen by the form of Where:
 * a SQLite file through the sqlite3 C API, or a PostgreSQL table through libpq. Create and
 * FillSamples branch on IsServerTable. A server Where is first split by SplitServerTable into a
 * libpq connection string and a table name. Both back ends take their rows from MakeSample, so a
 * given day and index give the same times, texts and flags, each with a fresh GUID key. Every fill
 * runs as one transaction. PlannerTable returns an unopened TTable or TPgTable for the same place.
 */
#include "tools/makedemodb/DemoTable.h"

#include "platform/core/Exceptions.h"
#include "platform/data/TTable.h"
#include "platform/pgdata/TPgTable.h"
#include "platform/text/Guid.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QUrl>
#include <libpq-fe.h>
#include <sqlite3.h>
#include <vector>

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

// One sample appointment; the same on both engines.
struct Sample {
    // A new GUID for every sample, so repeated fills never clash on the unique key.
    QString Key;
    // Start and End are serial day numbers; the fraction is the time of day.
    double Start;
    double End;
    QString Subject;
    QString Notes;
    int Color;
    int Image;
    bool Caption;
};

// Example: for i = 3, the day is Day's date, slot 16 + 21 % 20 = 17 gives 08:30, and length (1 +
// 0)/48 gives 30 minutes. The slot runs from 16 to 35 half-hours, so starts run from 08:00 to
// 17:30, and lengths are one to three half-hours.
Sample MakeSample(TDateTime Day, int i)
{
    static const char* const subjects[] = {"Team meeting", "Lunch", "Customer call", "Review", "Planning", "Dentist", "Workshop"};
    static const int colors[] = {0x00FFFF, 0x80FF80, 0xFFC080, 0xC0C0FF, 0xFFFFFF};
    // Spread over ten days, half-hour slots between 08:00 and 17:30.
    const double first = static_cast<double>(static_cast<long long>(Day)) - 3;
    const double day = first + i % 10;
    const int slot = 16 + (i * 7) % 20;
    const double start = day + slot / 48.0;
    return {CreateGuidString(),
            start,
            start + (1 + i % 3) / 48.0,
            QString::fromLatin1(subjects[i % 7]),
            QStringLiteral("Sample appointment %1").arg(i + 1),
            colors[i % 5],
            i % 5,
            i % 2 == 0};
}

// --- SQLite ------------------------------------------------------------------

sqlite3* OpenForWriting(const QString& Path, bool Create)
{
    sqlite3* db = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | (Create ? SQLITE_OPEN_CREATE : 0);
    // Without SQLITE_OPEN_CREATE a missing file fails to open, so filling never creates an empty
    // file without the table.
    if (sqlite3_open_v2(Path.toUtf8().constData(), &db, flags, nullptr) != SQLITE_OK) {
        // sqlite3_open_v2 can hand back a handle even on failure, and that handle carries the
        // message and must still be closed. A null handle means the allocation itself failed.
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
        // sqlite3_exec allocates the error text, which must be freed with sqlite3_free. When no
        // text is returned, the connection's last message is used.
        const QString message = QString::fromUtf8(error ? error : sqlite3_errmsg(db));
        sqlite3_free(error);
        throw EDatabaseError(message);
    }
}

// Closes the handle whenever the scope ends, including by an exception, which discards an
// uncommitted transaction.
struct Connection {
    sqlite3* db;
    ~Connection() { sqlite3_close(db); }
};

void CreateFile(const QString& Path, bool Replace)
{
    if (QFileInfo::exists(Path)) {
        if (!Replace)
            throw EDatabaseError(QStringLiteral("'%1' exists already (use --replace to overwrite it)").arg(Path));
        // The WAL, shared-memory and journal files next to the old database are removed too, so
        // none of them is applied to the new file.
        for (const char* suffix : {"", "-wal", "-shm", "-journal"})
            QFile::remove(Path + QLatin1String(suffix));
    }
    Connection c{OpenForWriting(Path, true)};
    // WAL mode is stored in the database file, so later connections open it in WAL mode as well.
    Exec(c.db, "PRAGMA journal_mode=WAL");
    Exec(c.db, CreateSql);
}

int FillFile(const QString& Path, TDateTime Day, int Count)
{
    Connection c{OpenForWriting(Path, false)};
    // All inserts go into one transaction. An exception before COMMIT closes the connection and
    // none of the rows stay.
    Exec(c.db, "BEGIN");
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(c.db,
                       "INSERT INTO plandb (PLANNERKEY, STARTTIME, ENDTIME, SUBJECT, NOTES, COLOR, IMAGE, CAPTION)"
                       " VALUES (?,?,?,?,?,?,?,?)",
                       -1, &stmt, nullptr);
    for (int i = 0; i < Count; ++i) {
        const Sample s = MakeSample(Day, i);
        const QByteArray key = s.Key.toUtf8();
        const QByteArray subject = s.Subject.toUtf8();
        const QByteArray notes = s.Notes.toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the text, since the byte arrays are destroyed at the
        // end of each pass.
        sqlite3_bind_text(stmt, 1, key.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(stmt, 2, s.Start);
        sqlite3_bind_double(stmt, 3, s.End);
        sqlite3_bind_text(stmt, 4, subject.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(stmt, 5, notes.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(stmt, 6, s.Color);
        sqlite3_bind_int(stmt, 7, s.Image);
        // The flag is stored as the integer 0 or 1.
        sqlite3_bind_int(stmt, 8, s.Caption);
        if (sqlite3_step(stmt) != SQLITE_DONE) {
            const QString message = QString::fromUtf8(sqlite3_errmsg(c.db));
            sqlite3_finalize(stmt);
            throw EDatabaseError(message);
        }
        // Reset makes the prepared statement run again; the next pass replaces every binding.
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
    Exec(c.db, "COMMIT");
    return Count;
}

// --- PostgreSQL --------------------------------------------------------------

QString Quote(const QString& name)
{
    // Doubling inner quotes and wrapping the name in quotes makes PostgreSQL take it literally and
    // keep its case, for example my"tab becomes "my""tab".
    QString quoted = name;
    quoted.replace(u'"', QLatin1String("\"\""));
    return u'"' + quoted + u'"';
}

class Server {
public:
    explicit Server(const ServerTable& where) : table_(where.Table)
    {
        const QByteArray info = where.ConnInfo.toUtf8();
        // With expand_dbname set, the dbname value is parsed as a full connection string or URI,
        // and later keywords override earlier ones. The URI can therefore change the 10-second
        // timeout but not the UTF8 encoding.
        const char* keys[] = {"connect_timeout", "dbname", "client_encoding", nullptr};
        const char* values[] = {"10", info.constData(), "UTF8", nullptr};
        conn_ = PQconnectdbParams(keys, values, 1);
        if (PQstatus(conn_) != CONNECTION_OK) {
            const QString message = QString::fromUtf8(PQerrorMessage(conn_)).trimmed();
            // libpq returns a connection object even when connecting fails, and it must be freed.
            PQfinish(conn_);
            throw EDatabaseError(QStringLiteral("Cannot connect to the server for table '%1': %2").arg(table_, message));
        }
        // Server notices are dropped instead of being printed to stderr by libpq's default
        // processor.
        PQsetNoticeProcessor(conn_, [](void*, const char*) {}, nullptr);
    }
    ~Server() { PQfinish(conn_); }
    // Copying is forbidden because both copies would finish the same connection.
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // Parameters travel as text, and a null QByteArray becomes SQL NULL. Any status other than a
    // finished command or a row result throws, after the result has been freed.
    void Exec(const QString& sql, const std::vector<QByteArray>& params = {})
    {
        std::vector<const char*> values;
        for (const QByteArray& p : params)
            values.push_back(p.isNull() ? nullptr : p.constData());
        // No parameter types are given, so the server infers them from the statement.
        PGresult* r = PQexecParams(conn_, sql.toUtf8().constData(), int(values.size()), nullptr, values.data(), nullptr, nullptr, 0);
        const ExecStatusType status = PQresultStatus(r);
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
            const QString message = QString::fromUtf8(PQresultErrorMessage(r)).trimmed();
            PQclear(r);
            throw EDatabaseError(QStringLiteral("Table '%1': %2").arg(table_, message));
        }
        PQclear(r);
    }
    bool TableExists()
    {
        // to_regclass gives NULL instead of an error for a missing table. The quoted name makes it
        // look up the name exactly as written.
        const QByteArray name = Quote(table_).toUtf8();
        const char* values[] = {name.constData()};
        PGresult* r = PQexecParams(conn_, "SELECT to_regclass($1) IS NOT NULL", 1, nullptr, values, nullptr, nullptr, 0);
        // The boolean comes back as the text "t". Any failure of the query counts as no table.
        const bool exists = PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1 && qstrcmp(PQgetvalue(r, 0, 0), "t") == 0;
        PQclear(r);
        return exists;
    }

private:
    QString table_;
    PGconn* conn_ = nullptr;
};

void CreateOnServer(const ServerTable& where, bool Replace)
{
    // Everything runs in one transaction, so a failure part-way leaves neither a half-built table
    // nor a dropped old one, because the connection closes without COMMIT.
    Server s(where);
    const QString t = Quote(where.Table);
    // Each table has its own trigger functions, so that tables are created
    // and dropped independently (also by clients at the same moment).
    const QString bump = Quote(where.Table + QStringLiteral("_bump_version"));
    const QString notify = Quote(where.Table + QStringLiteral("_notify"));
    s.Exec(QStringLiteral("BEGIN"));
    if (s.TableExists()) {
        if (!Replace)
            throw EDatabaseError(QStringLiteral("Table '%1' exists already (use --replace to overwrite it)").arg(where.Table));
        // Dropping the table also drops its triggers. The functions remain and are replaced below.
        s.Exec(QStringLiteral("DROP TABLE %1").arg(t));
    }
    // row_id keeps records in insertion order and names a record in the
    // notifications; row_version lets a write see that someone else wrote
    // the record after it was read.
    s.Exec(QStringLiteral("CREATE TABLE %1 ("
                          " row_id bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,"
                          " row_version bigint NOT NULL DEFAULT 1,"
                          " \"PLANNERKEY\" varchar(38) UNIQUE,"
                          " \"STARTTIME\" timestamp,"
                          " \"ENDTIME\" timestamp,"
                          " \"SUBJECT\" varchar(100),"
                          " \"NOTES\" text,"
                          " \"COLOR\" integer,"
                          " \"IMAGE\" integer,"
                          " \"CAPTION\" boolean)")
               .arg(t));
    // Every writer raises the version, whether it knows of it or not.
    s.Exec(QStringLiteral("CREATE OR REPLACE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS $f$"
                          " BEGIN NEW.row_version := OLD.row_version + 1; RETURN NEW; END $f$")
               .arg(bump));
    // A BEFORE trigger changes NEW before it is written, so the raised version is what gets
    // stored.
    s.Exec(QStringLiteral("CREATE TRIGGER \"bump_version\" BEFORE UPDATE ON %1 FOR EACH ROW EXECUTE FUNCTION %2()").arg(t, bump));
    // The channel is the table's name; the payload is the row id of the
    // record, or "*" when the whole table changed.
    s.Exec(QStringLiteral("CREATE OR REPLACE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS $f$"
                          " BEGIN"
                          "  IF TG_LEVEL = 'STATEMENT' THEN PERFORM pg_notify(TG_TABLE_NAME, '*');"
                          "  ELSIF TG_OP = 'DELETE' THEN PERFORM pg_notify(TG_TABLE_NAME, OLD.row_id::text);"
                          "  ELSE PERFORM pg_notify(TG_TABLE_NAME, NEW.row_id::text);"
                          "  END IF;"
                          "  RETURN NULL;"
                          " END $f$")
               .arg(notify));
    // Row-level AFTER triggers ignore the returned value, which is why the function returns NULL.
    // Notifications are delivered only when the writing transaction commits.
    s.Exec(QStringLiteral("CREATE TRIGGER \"notify_change\" AFTER INSERT OR UPDATE OR DELETE ON %1"
                          " FOR EACH ROW EXECUTE FUNCTION %2()")
               .arg(t, notify));
    // TRUNCATE fires no row triggers, so a statement-level trigger sends "*" instead of a row id.
    s.Exec(QStringLiteral("CREATE TRIGGER \"notify_truncate\" AFTER TRUNCATE ON %1 FOR EACH STATEMENT EXECUTE FUNCTION %2()")
               .arg(t, notify));
    s.Exec(QStringLiteral("COMMIT"));
}

int FillServer(const ServerTable& where, TDateTime Day, int Count)
{
    Server s(where);
    s.Exec(QStringLiteral("BEGIN"));
    // The server turns the day counts into timestamps itself.
    const QString sql = QStringLiteral("INSERT INTO %1 (\"PLANNERKEY\", \"STARTTIME\", \"ENDTIME\", \"SUBJECT\", \"NOTES\", \"COLOR\", \"IMAGE\", \"CAPTION\")"
                                       " VALUES ($1, timestamp '1899-12-30' + $2::float8 * interval '1 day',"
                                       " timestamp '1899-12-30' + $3::float8 * interval '1 day', $4, $5, $6, $7, $8)")
                            .arg(Quote(where.Table));
    for (int i = 0; i < Count; ++i) {
        const Sample x = MakeSample(Day, i);
        // 17 significant digits carry every bit of the double, so the server receives exactly the
        // value computed. The flag is sent as the text true or false.
        s.Exec(sql, {x.Key.toUtf8(), QByteArray::number(x.Start, 'g', 17), QByteArray::number(x.End, 'g', 17), x.Subject.toUtf8(),
                     x.Notes.toUtf8(), QByteArray::number(x.Color), QByteArray::number(x.Image), QByteArray(x.Caption ? "true" : "false")});
    }
    s.Exec(QStringLiteral("COMMIT"));
    return Count;
}

} // namespace

bool IsServerTable(const QString& Where)
{
    // The prefix check is case-sensitive; anything else is treated as a file path.
    return Where.startsWith(QLatin1String("postgresql://")) || Where.startsWith(QLatin1String("postgres://"));
}

ServerTable SplitServerTable(const QString& Where)
{
    // The table defaults to TableName, and a Where without '?' is passed to libpq unchanged.
    ServerTable result{Where, QString::fromLatin1(TableName)};
    const qsizetype q = Where.indexOf(u'?');
    if (q < 0)
        return result;
    QStringList kept;
    for (const QString& param : Where.mid(q + 1).split(u'&', Qt::SkipEmptyParts)) {
        if (param.startsWith(QLatin1String("table=")))
            result.Table = QUrl::fromPercentEncoding(param.mid(6).toUtf8());
        else
            kept << param;
    }
    result.ConnInfo = Where.left(q) + (kept.isEmpty() ? QString() : u'?' + kept.join(u'&'));
    // An explicit empty "table=" cannot name a table and is rejected before any connection is
    // made.
    if (result.Table.isEmpty())
        throw EDatabaseError(QStringLiteral("'%1' names an empty table").arg(Where));
    return result;
}

void Create(const QString& Where, bool Replace)
{
    if (IsServerTable(Where))
        CreateOnServer(SplitServerTable(Where), Replace);
    else
        CreateFile(Where, Replace);
}

int FillSamples(const QString& Where, TDateTime Day, int Count)
{
    return IsServerTable(Where) ? FillServer(SplitServerTable(Where), Day, Count) : FillFile(Where, Day, Count);
}

// Only the server table reports messages. The callback is wrapped to drop the TPgTable pointer,
// and a file table never calls it.
std::unique_ptr<TDataSet> PlannerTable(const QString& Where, std::function<void(const QString&)> OnMessage)
{
    if (IsServerTable(Where)) {
        const ServerTable where = SplitServerTable(Where);
        auto table = std::make_unique<TPgTable>();
        table->SetConnectionString(where.ConnInfo);
        table->SetTableName(where.Table);
        if (OnMessage)
            table->OnMessage = [OnMessage](TPgTable*, const QString& text) { OnMessage(text); };
        return table;
    }
    const QFileInfo file(Where);
    auto table = std::make_unique<TTable>();
    // TTable takes the file's directory as its database name and the file name as its table name.
    table->SetDatabaseName(file.absolutePath());
    table->SetTableName(file.fileName());
    return table;
}

} // namespace demotable
