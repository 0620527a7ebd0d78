/*
 * Wraps libpq for the rest of the program. TPgConnection opens a connection with fixed defaults
 * and sends every statement through PQexecParams with text parameters. Any failure becomes a
 * TPgError holding the SQLSTATE and a flag saying whether the connection is gone. TPgResult owns a
 * single PGresult and frees it with PQclear; it can only be moved, so each result is cleared once.
 * The unnamed helpers build the error and location texts that Exec and the two Describe methods
 * share.
 */
#include "platform/pgdata/PgConnection.h"

#include <libpq-fe.h>

namespace {

// Prefers the primary message from the result and falls back to the connection's message when
// there is no result. The detail field, if any, is added in parentheses, and an empty outcome
// becomes "unknown error".
QString ResultError(const PGresult* result, const PGconn* conn)
{
    const char* primary = result ? PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    QString message = QString::fromUtf8(primary ? primary : PQerrorMessage(conn)).trimmed();
    if (const char* detail = result ? PQresultErrorField(result, PG_DIAG_MESSAGE_DETAIL) : nullptr)
        message += QStringLiteral(" (%1)").arg(QString::fromUtf8(detail).trimmed());
    return message.isEmpty() ? QStringLiteral("unknown error") : message;
}

// Server notices ("relation exists, skipping") are not errors and must not
// reach the user's terminal.
void QuietNotice(void*, const char*) {}

// Uses only the database name and the host, so nothing else from the connection string reaches a
// message. For example, ("", "") gives "database '(default)' on the default server".
QString Describe(const QString& db, const QString& host)
{
    const QString where = host.isEmpty() ? QStringLiteral("the default server") : host;
    return QStringLiteral("database '%1' on %2").arg(db.isEmpty() ? QStringLiteral("(default)") : db, where);
}

} // namespace

TPgResult::~TPgResult()
{
    PQclear(result_);
}

TPgResult& TPgResult::operator=(TPgResult&& other) noexcept
{
    if (this != &other) {
        // The old result is cleared before the other's is taken, and the other is emptied so that
        // its destructor does not clear the same result a second time.
        PQclear(result_);
        result_ = other.result_;
        other.result_ = nullptr;
    }
    return *this;
}

int TPgResult::Rows() const
{
    // A default-built or moved-from result counts as zero rows.
    return result_ ? PQntuples(result_) : 0;
}

bool TPgResult::IsNull(int row, int col) const
{
    return PQgetisnull(result_, row, col) != 0;
}

const char* TPgResult::Value(int row, int col) const
{
    return PQgetvalue(result_, row, col);
}

int TPgResult::Length(int row, int col) const
{
    return PQgetlength(result_, row, col);
}

QString TPgResult::Text(int row, int col) const
{
    return QString::fromUtf8(PQgetvalue(result_, row, col), PQgetlength(result_, row, col));
}

qint64 TPgResult::Int(int row, int col) const
{
    return QByteArray(PQgetvalue(result_, row, col), PQgetlength(result_, row, col)).toLongLong();
}

int TPgResult::Affected() const
{
    // PQcmdTuples gives the count as text, which is empty for commands without a row count; that
    // converts to 0.
    return QByteArray(result_ ? PQcmdTuples(result_) : "").toInt();
}

TPgConnection::TPgConnection(const QString& ConnInfo)
{
    // The application's string comes first so that its own settings win,
    // except for the encoding: every text crosses as UTF-8.
    const QByteArray info = ConnInfo.toUtf8();
    // Position decides what wins. connect_timeout and application_name come before dbname, so
    // values in ConnInfo replace them; client_encoding comes after, so it replaces any encoding in
    // ConnInfo.
    const char* keys[] = {"connect_timeout", "application_name", "dbname", "client_encoding", nullptr};
    const char* values[] = {"5", "planner", info.constData(), "UTF8", nullptr};
    // The final 1 makes libpq read the dbname value as a whole connection string or URI.
    conn_ = PQconnectdbParams(keys, values, 1);
    if (!conn_)
        throw TPgError(QStringLiteral("out of memory"), QString(), true);
    // A failed attempt still returns a handle that must be finished. The message is copied before
    // PQfinish frees it, and the "08" class matches the test Exec uses for a lost connection.
    if (PQstatus(conn_) != CONNECTION_OK) {
        const QString message = QString::fromUtf8(PQerrorMessage(conn_)).trimmed();
        PQfinish(conn_);
        conn_ = nullptr;
        throw TPgError(message, QStringLiteral("08001"), true);
    }
    // Server notices go to a processor that does nothing.
    PQsetNoticeProcessor(conn_, QuietNotice, nullptr);
}

TPgConnection::~TPgConnection()
{
    PQfinish(conn_);
}

bool TPgConnection::IsOk() const
{
    return conn_ && PQstatus(conn_) == CONNECTION_OK;
}

int TPgConnection::Socket() const
{
    return PQsocket(conn_);
}

int TPgConnection::BackendPid() const
{
    return PQbackendPID(conn_);
}

QString TPgConnection::Describe() const
{
    return ::Describe(QString::fromUtf8(PQdb(conn_)), QString::fromUtf8(PQhost(conn_)));
}

QString TPgConnection::DescribeConnInfo(const QString& ConnInfo)
{
    char* error = nullptr;
    // A malformed string yields null options. The loop then finds nothing and both parts fall back
    // to their defaults; the parse error text is freed without being read.
    PQconninfoOption* options = PQconninfoParse(ConnInfo.toUtf8().constData(), &error);
    PQfreemem(error);
    QString db, host;
    // The option array ends at a null keyword, and options without a value are skipped.
    for (PQconninfoOption* o = options; o && o->keyword; ++o) {
        if (!o->val)
            continue;
        if (qstrcmp(o->keyword, "dbname") == 0)
            db = QString::fromUtf8(o->val);
        else if (qstrcmp(o->keyword, "host") == 0)
            host = QString::fromUtf8(o->val);
    }
    PQconninfoFree(options);
    return ::Describe(db, host);
}

TPgResult TPgConnection::Exec(const QString& Sql, const TPgParams& Params)
{
    const QByteArray sql = Sql.toUtf8();
    // A null optional becomes a null pointer, which PQexecParams sends as SQL NULL. The byte
    // arrays stay owned by Params, so the pointers remain valid for the whole call.
    std::vector<const char*> values;
    values.reserve(Params.size());
    for (const auto& p : Params)
        values.push_back(p ? p->constData() : nullptr);
    // Null types let the server infer each parameter's type, null formats mean text parameters,
    // and the final 0 asks for text results.
    PGresult* raw = PQexecParams(conn_, sql.constData(), static_cast<int>(values.size()), nullptr, values.data(), nullptr,
                                 nullptr, 0);
    // A missing result is treated like a fatal error, so the message comes from the connection.
    const ExecStatusType status = raw ? PQresultStatus(raw) : PGRES_FATAL_ERROR;
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK)
        return TPgResult(raw);
    const QString message = ResultError(raw, conn_);
    const char* state = raw ? PQresultErrorField(raw, PG_DIAG_SQLSTATE) : nullptr;
    const QString sqlState = QString::fromLatin1(state ? state : "");
    PQclear(raw);
    // The connection counts as lost when libpq reports it broken or the SQLSTATE begins with "08"
    // or "57P". Any other failure leaves it usable.
    const bool lost = PQstatus(conn_) != CONNECTION_OK || sqlState.startsWith(QLatin1String("08"))
        || sqlState.startsWith(QLatin1String("57P"));
    throw TPgError(message, sqlState, lost);
}

QString TPgConnection::QuoteIdentifier(const QString& Name)
{
    // Embedded double quotes are doubled and the whole name is wrapped in quotes, so a"b becomes
    // "a""b".
    QString quoted = Name;
    quoted.replace(u'"', QLatin1String("\"\""));
    return u'"' + quoted + u'"';
}
