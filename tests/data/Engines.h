#pragma once
// The storage engines a dataset test runs on: a SQLite file and a table on
// the test run's PostgreSQL server (PLANNER_TEST_POSTGRES, set by
// scripts/with-postgres). Each engine makes a fresh demo table of its own,
// created by the demo-table tool's code, and offers a back door (its own
// connection) to change and read the table as another program would.
#include "platform/data/TDataSet.h"
#include "tools/makedemodb/DemoTable.h"

#include <QAtomicInt>
#include <QString>
#include <QTemporaryDir>
#include <libpq-fe.h>
#include <memory>
#include <sqlite3.h>
#include <stdexcept>
#include <unistd.h>

namespace enginetest {

// The server's connection string, or empty when there is none.
inline QString ServerConnInfo()
{
    return QString::fromLocal8Bit(qgetenv("PLANNER_TEST_POSTGRES"));
}

inline const char* NoServerMessage()
{
    return "PLANNER_TEST_POSTGRES is not set: no PostgreSQL server to test against "
           "(scripts/test runs these tests through scripts/with-postgres)";
}

// A table name of its own for every table a test process makes: tests run
// side by side on one server.
inline QString UniqueTableName(const char* prefix = "t")
{
    static QAtomicInt counter;
    return QStringLiteral("%1_%2_%3").arg(QLatin1String(prefix)).arg(getpid()).arg(counter.fetchAndAddRelaxed(1));
}

// A second connection to the server for the back door of the tests.
class PgBackdoor {
public:
    explicit PgBackdoor(const QString& conninfo = ServerConnInfo())
    {
        conn_ = PQconnectdb(conninfo.toUtf8().constData());
        if (PQstatus(conn_) != CONNECTION_OK)
            throw std::runtime_error(PQerrorMessage(conn_));
        PQsetNoticeProcessor(conn_, [](void*, const char*) {}, nullptr);
    }
    ~PgBackdoor() { PQfinish(conn_); }
    PgBackdoor(const PgBackdoor&) = delete;
    PgBackdoor& operator=(const PgBackdoor&) = delete;

    void Exec(const QString& sql) const
    {
        PGresult* r = PQexec(conn_, sql.toUtf8().constData());
        const ExecStatusType s = PQresultStatus(r);
        const std::string message = PQresultErrorMessage(r);
        PQclear(r);
        if (s != PGRES_COMMAND_OK && s != PGRES_TUPLES_OK)
            throw std::runtime_error(message);
    }
    // The first column of the first row, as text ("" for none or null).
    QString Query(const QString& sql) const
    {
        PGresult* r = PQexec(conn_, sql.toUtf8().constData());
        QString result;
        if (PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) > 0 && !PQgetisnull(r, 0, 0))
            result = QString::fromUtf8(PQgetvalue(r, 0, 0));
        const bool ok = PQresultStatus(r) == PGRES_TUPLES_OK;
        const std::string message = PQresultErrorMessage(r);
        PQclear(r);
        if (!ok)
            throw std::runtime_error(message);
        return result;
    }
    int BackendPid() const { return PQbackendPID(conn_); }

private:
    PGconn* conn_ = nullptr;
};

class Engine {
public:
    virtual ~Engine() = default;
    // Where the table lives, as the demo-table tool takes it.
    virtual QString Where() const = 0;
    // Runs SQL in which %T stands for the quoted table name.
    virtual void Exec(const QString& sql) const = 0;
    virtual QString Query(const QString& sql) const = 0;
    // An SQL expression for a TDateTime value in this engine's column.
    virtual QString DateTimeSql(double value) const = 0;

    std::unique_ptr<TDataSet> Table() const { return demotable::PlannerTable(Where()); }
    std::unique_ptr<TDataSet> Open() const
    {
        auto t = Table();
        t->Open();
        return t;
    }
    // Adds a record as another program would: KEY starting at Start, one
    // hour long, with a subject and a colour.
    void AddRow(const QString& key, double start, const QString& subject = {}, int color = 0) const
    {
        Exec(QStringLiteral("INSERT INTO %T (\"PLANNERKEY\", \"STARTTIME\", \"ENDTIME\", \"SUBJECT\", \"COLOR\", \"IMAGE\", \"CAPTION\")"
                            " VALUES ('%1', %2, %3, '%4', %5, 0, %6)")
                 .arg(key, DateTimeSql(start), DateTimeSql(start + 1.0 / 24), subject)
                 .arg(color)
                 .arg(TrueSql()));
    }

protected:
    virtual QString TrueSql() const = 0;
};

class SqliteEngine : public Engine {
public:
    SqliteEngine() { demotable::Create(Where(), false); }
    QString Where() const override { return dir_.filePath(QStringLiteral("plandb.db")); }
    void Exec(const QString& sql) const override
    {
        sqlite3* db = nullptr;
        sqlite3_open_v2(Where().toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_busy_timeout(db, 5000);
        char* error = nullptr;
        const int rc = sqlite3_exec(db, Sql(sql).constData(), nullptr, nullptr, &error);
        const std::string message = error ? error : "";
        sqlite3_free(error);
        sqlite3_close(db);
        if (rc != SQLITE_OK)
            throw std::runtime_error(message);
    }
    QString Query(const QString& sql) const override
    {
        sqlite3* db = nullptr;
        sqlite3_open_v2(Where().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* stmt = nullptr;
        QString result;
        if (sqlite3_prepare_v2(db, Sql(sql).constData(), -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW
            && sqlite3_column_type(stmt, 0) != SQLITE_NULL)
            result = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        return result;
    }
    QString DateTimeSql(double value) const override { return QString::number(value, 'g', 17); }

protected:
    QString TrueSql() const override { return QStringLiteral("1"); }

private:
    static QByteArray Sql(const QString& sql)
    {
        QString s = sql;
        return s.replace(QLatin1String("%T"), QLatin1String("\"plandb\"")).toUtf8();
    }
    QTemporaryDir dir_;
};

class PostgresEngine : public Engine {
public:
    PostgresEngine() : table_(UniqueTableName()) { demotable::Create(Where(), false); }
    ~PostgresEngine() override
    {
        try {
            backdoor_.Exec(QStringLiteral("DROP TABLE IF EXISTS %T"));
        } catch (...) {
        }
    }
    QString Where() const override { return WithTable(ServerConnInfo(), table_); }
    const QString& TableName() const { return table_; }
    void Exec(const QString& sql) const override { backdoor_.Exec(Sql(sql)); }
    QString Query(const QString& sql) const override { return backdoor_.Query(Sql(sql)); }
    QString DateTimeSql(double value) const override
    {
        return QStringLiteral("(timestamp '1899-12-30' + %1::float8 * interval '1 day')").arg(value, 0, 'g', 17);
    }
    const PgBackdoor& Backdoor() const { return backdoor_; }

    static QString WithTable(const QString& conninfo, const QString& table)
    {
        return conninfo + (conninfo.contains(u'?') ? u'&' : u'?') + QStringLiteral("table=") + table;
    }

protected:
    QString TrueSql() const override { return QStringLiteral("true"); }

private:
    QString Sql(const QString& sql) const
    {
        QString s = sql;
        return s.replace(QLatin1String("%T"), u'"' + table_ + u'"');
    }
    QString table_;
    PgBackdoor backdoor_;
};

enum class EngineKind { Sqlite, Postgres };

inline std::unique_ptr<Engine> MakeEngine(EngineKind kind)
{
    if (kind == EngineKind::Sqlite)
        return std::make_unique<SqliteEngine>();
    return std::make_unique<PostgresEngine>();
}

inline const char* EngineName(EngineKind kind)
{
    return kind == EngineKind::Sqlite ? "Sqlite" : "Postgres";
}

} // namespace enginetest
