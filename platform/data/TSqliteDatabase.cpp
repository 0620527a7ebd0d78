#include "platform/data/TSqliteDatabase.h"

#include "platform/core/Exceptions.h"

#include <QFileInfo>
#include <sqlite3.h>

TSqliteDatabase::TSqliteDatabase(const QString& Path, bool ReadOnly, int BusyTimeoutMs)
{
    // Checked first so that the message says what is wrong in plain words;
    // the open below never creates a file.
    const QFileInfo info(Path);
    if (!info.exists())
        throw EDatabaseError(QStringLiteral("Table file '%1' does not exist").arg(Path));
    if (!info.isFile())
        throw EDatabaseError(QStringLiteral("Table file '%1' is not a file").arg(Path));
    const int flags = (ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX;
    const int rc = sqlite3_open_v2(Path.toUtf8().constData(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        const QString message = db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close(db_);
        db_ = nullptr;
        throw EDatabaseError(QStringLiteral("Cannot open table file '%1': %2").arg(Path, message));
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, BusyTimeoutMs);
    // A table file comes from elsewhere (a share, a download, a colleague):
    // its triggers and views must not reach SQL functions and virtual
    // tables with side effects, nor write the internals of its own virtual
    // tables, whenever a Post or a Delete fires them.
    int on = 0;
    if (sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, 1, &on) != SQLITE_OK || on != 1
        || sqlite3_db_config(db_, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, &on) != SQLITE_OK || on != 0) {
        sqlite3_close(db_);
        db_ = nullptr;
        throw EDatabaseError(QStringLiteral("Cannot open table file '%1' safely: this SQLite cannot restrict its schema").arg(Path));
    }
}

TSqliteDatabase::~TSqliteDatabase()
{
    sqlite3_close_v2(db_);
}

bool TSqliteDatabase::IsReadOnly() const
{
    return sqlite3_db_readonly(db_, "main") == 1;
}

void TSqliteDatabase::Exec(const QString& sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        const QString message = error ? QString::fromUtf8(error) : LastError();
        sqlite3_free(error);
        throw EDatabaseError(message);
    }
}

QString TSqliteDatabase::LastError() const
{
    return QString::fromUtf8(sqlite3_errmsg(db_));
}

qint64 TSqliteDatabase::LastInsertRowId() const
{
    return sqlite3_last_insert_rowid(db_);
}

int TSqliteDatabase::Changes() const
{
    return sqlite3_changes(db_);
}

QString TSqliteDatabase::QuoteIdentifier(const QString& name)
{
    QString quoted = name;
    quoted.replace(u'"', QLatin1String("\"\""));
    return u'"' + quoted + u'"';
}
