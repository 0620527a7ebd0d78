#pragma once
// A dataset over one table on a PostgreSQL server, shared by many clients.
//
// ConnectionString is a libpq connection string (a "postgresql://..." URI
// or "host=... dbname=..." pairs) and TableName the table's name. Nothing
// is created: the table must exist with two columns that the planner's
// table tool adds and that are not fields: RowIdColumn ("row_id", an
// integer key that grows with every insert, so that records keep insertion
// order) and VersionColumn ("row_version", an integer that every update
// raises). Column types: varchar(n), char(n), text and uuid give string
// fields; integer, bigint, smallint integer fields; boolean Boolean fields;
// double precision, real, numeric float fields; timestamp (without time
// zone), date and time date-time fields. Other types refuse to open.
//
// Writing. Each Post and Delete is one statement, so one transaction, with
// every value bound as a parameter and every name quoted. An update or
// delete names the version the record had when it was read: when another
// client has changed the record since, nothing is written and the call
// raises EDatabaseError saying so (a conflict), and the other client's
// version of the record is shown as soon as the dataset is back in browse
// state; a record deleted by another client is simply gone for a Delete and
// an error for a Post. Any failure (the connection lost, a constraint, a
// conflict) leaves the dataset in its edit state with its values, as TTable
// does, so that nothing the user typed is lost.
//
// Live follow. The table tool's trigger sends the row id of every inserted,
// changed or deleted record on the notification channel named after the
// table ("*" for all of them). The dataset listens on its own connection
// and reads each notified record again; the change is applied to memory
// and announced to the data links as a local change would be (see
// TDataSet::ApplyStoredRecord), so item sources update, add or (after
// AfterDelete) purge their items. Changes of this connection's own writes
// are not applied twice. Changes arrive while the dataset is in browse
// state with controls enabled; arriving during an edit, they wait for the
// edit to end. In a Qt program they are picked up by the event loop (a
// socket notifier on the connection); without one, or in tests, Poll takes
// them.
//
// A lost connection (server restart, network) is noticed by the socket or
// by the next write. The dataset keeps showing what it has and an unposted
// edit stays as it is; it connects again at once and then every few
// seconds, reads the whole table again and applies the differences as
// stored changes. When it cannot connect it tells OnMessage (once per loss,
// and again when it is back); a write meanwhile raises EDatabaseError.
#include "platform/data/TDataSet.h"

#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QSocketNotifier;
class QTimer;
class TPgConnection;
class TPgResult;

class TPgTable : public TDataSet {
public:
    explicit TPgTable(TComponent* AOwner = nullptr);
    ~TPgTable() override;

    // Only while the table is closed.
    const QString& ConnectionString() const { return connectionString_; }
    void SetConnectionString(const QString& value);
    const QString& TableName() const { return tableName_; }
    void SetTableName(const QString& value);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool value);
    const QString& RowIdColumn() const { return rowIdColumn_; }
    void SetRowIdColumn(const QString& value);
    const QString& VersionColumn() const { return versionColumn_; }
    void SetVersionColumn(const QString& value);
    // The notification channel the table's trigger sends on.
    QString Channel() const { return tableName_; }
    // Milliseconds between attempts to connect again (the first is at once).
    int RetryInterval() const { return retryInterval_; }
    void SetRetryInterval(int milliseconds);

    bool CanModify() const override;
    // The connection is up (false while closed).
    bool Connected() const;

    // Takes the changes of other clients that have arrived, waiting up to
    // TimeoutMs for the first, and applies them if the dataset can take
    // them; when disconnected, tries to connect first. Returns how many
    // records changed. For programs without an event loop, and tests.
    int Poll(int TimeoutMs = 0);

    // Told when the connection is lost and cannot be made again, and when
    // it is back; without a handler the text goes to the Qt message log.
    std::function<void(TPgTable* Sender, const QString& Message)> OnMessage;

protected:
    TFieldDefs InternalOpen(std::vector<std::unique_ptr<TDataRecord>>& Records) override;
    void InternalClose() override;
    void InternalRefresh(std::vector<std::unique_ptr<TDataRecord>>& Records) override;
    TDataRecord InternalInsert(const TRecordValues& Values, const std::vector<bool>& Assigned) override;
    void InternalUpdate(qint64 Id, const TRecordValues& Values, const std::vector<bool>& Changed) override;
    void InternalDelete(qint64 Id) override;
    void ResumedBrowsing() override;

private:
    [[noreturn]] void TableError(const QString& what) const;
    QString Where() const;
    std::unique_ptr<TPgConnection> Connect();
    // Reads the column layout; raises when the table does not fit.
    TFieldDefs ReadColumns(TPgConnection& conn);
    QString SelectList() const;
    TDataRecord RecordFromRow(const TPgResult& result, int row) const;
    void ReadAll(TPgConnection& conn, std::vector<std::unique_ptr<TDataRecord>>& Records);
    // Makes sure there is a connection for a write, or raises.
    TPgConnection& WriteConnection(const QString& action);
    // A failed statement: the connection is dropped when it is lost, and
    // the error is raised with what was being done.
    [[noreturn]] void WriteFailed(const QString& action, const std::exception& error);

    // Live follow.
    void Watch();
    void Unwatch();
    void SocketActivated();
    void TakeNotifications();
    void FetchChanged(const std::vector<qint64>& ids);
    void FetchAllChanges();
    int ApplyPending();
    void ScheduleApply();
    void ApplyFromEventLoop();
    // The connection went away: drop it and start trying to get it back.
    void ConnectionLost(const QString& reason);
    // Connects again and reads the table again; Report tells OnMessage
    // when it cannot (once per loss).
    bool Reconnect(bool Report = true);
    void Message(const QString& text);

    QString connectionString_;
    QString tableName_;
    bool readOnly_ = false;
    QString rowIdColumn_ = QStringLiteral("row_id");
    QString versionColumn_ = QStringLiteral("row_version");
    int retryInterval_ = 3000;

    std::unique_ptr<TPgConnection> conn_;
    TFieldDefs columns_;
    bool writable_ = false;
    int ownPid_ = 0;
    // Records read again after another client's change, waiting to be
    // applied: a record, or nothing for one that is gone.
    std::map<qint64, std::optional<TDataRecord>> pending_;
    bool busy_ = false;
    bool applyScheduled_ = false;
    bool lossReported_ = false;
    QSocketNotifier* notifier_ = nullptr; // a Qt child, deleted later
    std::unique_ptr<QTimer> retry_;
};
