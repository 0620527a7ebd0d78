/*
 * Wraps one prepared statement on a connection it does not own: the constructor prepares the SQL,
 * Step advances it, the destructor finalizes it, and each failure is raised with the connection's
 * error message.
 */
#include "platform/data/TSqliteStatement.h"

#include "platform/core/Exceptions.h"

#include <sqlite3.h>

TSqliteStatement::TSqliteStatement(sqlite3* db, const QString& sql)
    : db_(db)
{
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(db_, text.constData(), static_cast<int>(text.size()), &stmt_, nullptr) != SQLITE_OK) {
        const QString message = QString::fromUtf8(sqlite3_errmsg(db_));
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
        throw EDatabaseError(message);
    }
}

TSqliteStatement::~TSqliteStatement()
{
    sqlite3_finalize(stmt_);
}

bool TSqliteStatement::Step()
{
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // The statement's own error text names the failed constraint.
    const QString message = QString::fromUtf8(sqlite3_errmsg(db_));
    // Reset before throwing so that the statement can be stepped again.
    sqlite3_reset(stmt_);
    throw EDatabaseError(message);
}
