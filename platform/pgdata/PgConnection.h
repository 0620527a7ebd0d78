#pragma once
// One libpq connection and its results, released on every path. Every
// statement goes through Exec with its values bound as parameters (text
// form); a failure becomes a TPgError carrying the server's SQLSTATE, so
// that callers tell a lost connection from a refused value.
#include "platform/core/Exceptions.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

struct pg_conn;
struct pg_result;

class TPgError : public EDatabaseError {
public:
    TPgError(const QString& message, QString sqlState, bool connectionLost)
        : EDatabaseError(message)
        , SqlState(std::move(sqlState))
        , ConnectionLost(connectionLost)
    {
    }
    QString SqlState;
    bool ConnectionLost;
};

class TPgResult {
public:
    explicit TPgResult(pg_result* result = nullptr) : result_(result) {}
    ~TPgResult();
    TPgResult(TPgResult&& other) noexcept : result_(other.result_) { other.result_ = nullptr; }
    TPgResult& operator=(TPgResult&& other) noexcept;
    TPgResult(const TPgResult&) = delete;
    TPgResult& operator=(const TPgResult&) = delete;

    int Rows() const;
    bool IsNull(int row, int col) const;
    const char* Value(int row, int col) const;
    int Length(int row, int col) const;
    QString Text(int row, int col) const;
    qint64 Int(int row, int col) const;
    // Rows changed by an INSERT, UPDATE or DELETE.
    int Affected() const;

private:
    pg_result* result_;
};

using TPgParams = std::vector<std::optional<QByteArray>>;

class TPgConnection {
public:
    // Connects with ConnInfo (a libpq URI or key=value string); raises
    // TPgError with libpq's reason, which never repeats a password.
    explicit TPgConnection(const QString& ConnInfo);
    ~TPgConnection();
    TPgConnection(const TPgConnection&) = delete;
    TPgConnection& operator=(const TPgConnection&) = delete;

    pg_conn* Handle() const { return conn_; }
    bool IsOk() const;
    int Socket() const;
    int BackendPid() const;
    // "database 'planner' on /tmp/x": for messages, without credentials.
    QString Describe() const;

    TPgResult Exec(const QString& Sql, const TPgParams& Params = {});

    static QString QuoteIdentifier(const QString& Name);
    // The same description from a connection string, before connecting.
    static QString DescribeConnInfo(const QString& ConnInfo);

private:
    pg_conn* conn_ = nullptr;
};
