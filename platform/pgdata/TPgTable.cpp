/*
 * Backs a dataset with one PostgreSQL table. Opening checks the table and its integer row id and
 * version columns, reads every row and starts LISTEN on the table's channel. Updates and deletes
 * also match on the version last read, so another user's newer change is never overwritten.
 * Notifications from other sessions carry a row id or "*"; they fill pending_, which maps each id
 * to its new record or to nullopt when deleted. ApplyPending hands pending_ to the dataset only
 * while it can take stored changes. busy_ keeps these steps from running inside each other, and
 * after a lost connection a retry timer reconnects and reads everything again.
 */
#include "platform/pgdata/TPgTable.h"

#include "platform/core/Exceptions.h"
#include "platform/pgdata/PgConnection.h"
#include "platform/pgdata/PgText.h"

#include <QCoreApplication>
#include <QScopedValueRollback>
#include <QSocketNotifier>
#include <QStringList>
#include <QTimer>
#include <QtDebug>
#include <algorithm>
#include <libpq-fe.h>
#include <poll.h>
#include <set>

namespace {

using Q = TPgConnection;

bool IsIntegerType(const QString& type)
{
    return type == u"integer" || type == u"bigint" || type == u"smallint";
}

bool SameShape(const TFieldDefs& a, const TFieldDefs& b)
{
    if (a.size() != b.size())
        return false;
    // Names, types and sizes are compared position by position, since records hold their values by
    // position.
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].Name != b[i].Name || a[i].DataType != b[i].DataType || a[i].Size != b[i].Size)
            return false;
    return true;
}

} // namespace

TPgTable::TPgTable(TComponent* AOwner)
    : TDataSet(AOwner)
{
}

TPgTable::~TPgTable()
{
    CloseForDestruction();
}

void TPgTable::SetConnectionString(const QString& value)
{
    if (value == connectionString_)
        return;
    // CheckInactive runs only for a real change, so setting the same value is allowed even while
    // the table is open.
    CheckInactive();
    connectionString_ = value;
}

void TPgTable::SetTableName(const QString& value)
{
    if (value == tableName_)
        return;
    CheckInactive();
    tableName_ = value;
}

void TPgTable::SetReadOnly(bool value)
{
    if (value == readOnly_)
        return;
    CheckInactive();
    readOnly_ = value;
}

void TPgTable::SetRowIdColumn(const QString& value)
{
    if (value == rowIdColumn_)
        return;
    CheckInactive();
    rowIdColumn_ = value;
}

void TPgTable::SetVersionColumn(const QString& value)
{
    if (value == versionColumn_)
        return;
    CheckInactive();
    versionColumn_ = value;
}

void TPgTable::SetRetryInterval(int milliseconds)
{
    // Values below 10 ms are raised to 10; for example, 0 becomes 10.
    retryInterval_ = std::max(10, milliseconds);
}

bool TPgTable::CanModify() const
{
    // A lost connection does not make the table read-only: the user's
    // edits stay possible and are refused with a reason when posted.
    return Active() && writable_;
}

bool TPgTable::Connected() const
{
    // conn_ is null after a loss until Reconnect succeeds.
    return conn_ && conn_->IsOk();
}

QString TPgTable::Where() const
{
    // DescribeConnInfo leaves out everything but the database and host.
    return QStringLiteral("Table '%1' in %2").arg(tableName_, Q::DescribeConnInfo(connectionString_));
}

void TPgTable::TableError(const QString& what) const
{
    throw EDatabaseError(QStringLiteral("%1: %2").arg(Where(), what));
}

void TPgTable::Message(const QString& text)
{
    if (OnMessage)
        OnMessage(this, text);
    else
        qWarning("%s", qUtf8Printable(text));
}

// --- opening ---------------------------------------------------------------

std::unique_ptr<TPgConnection> TPgTable::Connect()
{
    try {
        // Turns the connection error into one that names this table.
        return std::make_unique<TPgConnection>(connectionString_);
    } catch (const TPgError& e) {
        TableError(QStringLiteral("cannot connect to the server: %1").arg(e.Message()));
    }
}

TFieldDefs TPgTable::InternalOpen(std::vector<std::unique_ptr<TDataRecord>>& Records)
{
    // Both settings are checked before any connection is made; a table without a Name is called
    // "Table".
    if (tableName_.isEmpty())
        throw EDatabaseError(QStringLiteral("%1: TableName is not set").arg(Name().isEmpty() ? QStringLiteral("Table") : Name()));
    if (connectionString_.isEmpty())
        throw EDatabaseError(QStringLiteral("%1: ConnectionString is not set").arg(Name().isEmpty() ? QStringLiteral("Table") : Name()));
    // The connection stays local until everything has been read. On failure it is destroyed here,
    // and conn_ keeps its previous value.
    std::unique_ptr<TPgConnection> conn = Connect();
    try {
        columns_ = ReadColumns(*conn);
        // Listening starts before the read, so that no change made in
        // between is missed; one already read is skipped by its version.
        conn->Exec(QStringLiteral("LISTEN %1").arg(Q::QuoteIdentifier(Channel())));
        ReadAll(*conn, Records);
    } catch (const TPgError& e) {
        // Dropping the column list leaves no half-opened state behind.
        columns_.clear();
        TableError(e.Message());
    } catch (...) {
        columns_.clear();
        throw;
    }
    conn_ = std::move(conn);
    // The backend pid lets TakeNotifications skip this session's own notifications.
    ownPid_ = conn_->BackendPid();
    lossReported_ = false;
    Watch();
    return columns_;
}

void TPgTable::InternalClose()
{
    // The notifier is released before the connection, so that it never watches a closed socket.
    Unwatch();
    retry_.reset();
    conn_.reset();
    ownPid_ = 0;
    pending_.clear();
    columns_.clear();
    writable_ = false;
    lossReported_ = false;
}

TFieldDefs TPgTable::ReadColumns(TPgConnection& conn)
{
    // to_regclass returns null for a name with no matching table, which gives zero rows. Quoting
    // the name keeps its exact case.
    const TPgResult table = conn.Exec(
        QStringLiteral("SELECT c.oid, has_table_privilege(c.oid, 'INSERT') AND has_table_privilege(c.oid, 'UPDATE')"
                       " AND has_table_privilege(c.oid, 'DELETE') FROM pg_class c WHERE c.oid = to_regclass($1)"),
        {Q::QuoteIdentifier(tableName_).toUtf8()});
    if (table.Rows() == 0)
        TableError(QStringLiteral("the table does not exist"));
    const QByteArray oid = QByteArray(table.Value(0, 0));
    // The table is writable only when ReadOnly is off and all three privileges hold; "t" is
    // libpq's text for true.
    writable_ = !readOnly_ && qstrcmp(table.Value(0, 1), "t") == 0;
    // attnum > 0 leaves out system columns, dropped columns are skipped, and the ORDER BY keeps
    // the table's own column order.
    const TPgResult cols = conn.Exec(QStringLiteral("SELECT attname, format_type(atttypid, atttypmod) FROM pg_attribute"
                                                    " WHERE attrelid = $1::oid AND attnum > 0 AND NOT attisdropped ORDER BY attnum"),
                                     {oid});
    TFieldDefs defs;
    bool rowId = false;
    bool version = false;
    for (int r = 0; r < cols.Rows(); ++r) {
        const QString name = cols.Text(r, 0);
        const QString type = cols.Text(r, 1);
        // The row id and version columns are kept out of the field list and must have an integer
        // type.
        if (name == rowIdColumn_ || name == versionColumn_) {
            if (!IsIntegerType(type))
                TableError(QStringLiteral("column '%1' must be an integer, not '%2'").arg(name, type));
            (name == rowIdColumn_ ? rowId : version) = true;
            continue;
        }
        TFieldDef def = pgtext::FieldFromType(name, type);
        if (def.DataType == ftUnknown)
            TableError(QStringLiteral("column '%1' has the type '%2', which no field type matches").arg(name, type));
        defs.push_back(def);
    }
    if (!rowId)
        TableError(QStringLiteral("the table has no row id column '%1' (the planner's table tool creates it)").arg(rowIdColumn_));
    if (!version)
        TableError(QStringLiteral("the table has no version column '%1' (the planner's table tool creates it)").arg(versionColumn_));
    if (defs.empty())
        TableError(QStringLiteral("the table has no columns besides '%1' and '%2'").arg(rowIdColumn_, versionColumn_));
    return defs;
}

QString TPgTable::SelectList() const
{
    // SelectList always puts the row id first and the version second, then the fields;
    // RecordFromRow reads by those positions.
    QStringList cols{Q::QuoteIdentifier(rowIdColumn_), Q::QuoteIdentifier(versionColumn_)};
    for (const TFieldDef& c : columns_)
        cols << Q::QuoteIdentifier(c.Name);
    return cols.join(QLatin1String(", "));
}

TDataRecord TPgTable::RecordFromRow(const TPgResult& result, int row) const
{
    TDataRecord record;
    record.Id = result.Int(row, 0);
    // A null version reads as 0.
    record.Version = result.IsNull(row, 1) ? 0 : result.Int(row, 1);
    record.Values.resize(columns_.size());
    for (size_t c = 0; c < columns_.size(); ++c) {
        const int col = static_cast<int>(c) + 2;
        // A null column keeps the value a fresh record starts with.
        if (result.IsNull(row, col))
            continue;
        const TFieldDef& def = columns_[c];
        // One unparsable value fails the whole read. The message names the row and shows at most
        // 80 characters of the text.
        if (!pgtext::ParseValue(def.DataType, result.Value(row, col), result.Length(row, col), record.Values[c]))
            TableError(QStringLiteral("row %1 holds '%2' in column '%3', which is not a valid %4 value")
                           .arg(record.Id)
                           .arg(result.Text(row, col).left(80), def.Name, FieldTypeName(def.DataType)));
    }
    return record;
}

void TPgTable::ReadAll(TPgConnection& conn, std::vector<std::unique_ptr<TDataRecord>>& Records)
{
    const TPgResult result = conn.Exec(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                                           .arg(SelectList(), Q::QuoteIdentifier(tableName_), Q::QuoteIdentifier(rowIdColumn_)));
    const int rows = result.Rows();
    // Records are appended after whatever the vector already holds.
    Records.reserve(Records.size() + static_cast<size_t>(rows));
    for (int r = 0; r < rows; ++r)
        Records.push_back(std::make_unique<TDataRecord>(RecordFromRow(result, r)));
}

void TPgTable::InternalRefresh(std::vector<std::unique_ptr<TDataRecord>>& Records)
{
    // One reconnect attempt is made before giving up.
    if (!Connected() && !Reconnect())
        TableError(QStringLiteral("cannot read the table again: the connection to the server is lost"));
    try {
        ReadAll(*conn_, Records);
    } catch (const TPgError& e) {
        // A lost connection starts the retry timer before the error is raised.
        if (e.ConnectionLost)
            ConnectionLost(e.Message());
        TableError(QStringLiteral("cannot read the table again: %1").arg(e.Message()));
    }
    // Everything waiting is older than what was just read.
    pending_.clear();
    ScheduleApply();
}

// --- writing ---------------------------------------------------------------

TPgConnection& TPgTable::WriteConnection(const QString& action)
{
    if (Connected())
        return *conn_;
    // A handle that still exists but is broken is handled as a loss, using libpq's own reason.
    if (conn_)
        ConnectionLost(QString::fromUtf8(PQerrorMessage(conn_->Handle())).trimmed());
    // Reconnect(false) skips the loss message, because the error raised below already reports it.
    if (!Reconnect(false))
        TableError(QStringLiteral("cannot %1: the connection to the server is lost; your change is kept here, "
                                  "post it again when the server is back")
                       .arg(action));
    return *conn_;
}

void TPgTable::WriteFailed(const QString& action, const std::exception& error)
{
    // Every path ends in TableError, so this never returns. Non-database errors use what() as
    // their text.
    const auto* pg = dynamic_cast<const TPgError*>(&error);
    const QString message = pg ? pg->Message() : QString::fromUtf8(error.what());
    if (pg && pg->ConnectionLost) {
        ConnectionLost(message);
        TableError(QStringLiteral("cannot %1: the connection to the server was lost (%2); your change is kept here, "
                                  "and the table is read again when the connection is back")
                       .arg(action, message));
    }
    const QString state = pg ? pg->SqlState : QString();
    // SQLSTATE class 23 is an integrity constraint violation. 40001 and 40P01 are a serialization
    // failure and a deadlock, and both may succeed if tried again.
    if (state.startsWith(QLatin1String("23")))
        TableError(QStringLiteral("cannot %1: the table refuses it: %2").arg(action, message));
    if (state == u"40001" || state == u"40P01")
        TableError(QStringLiteral("cannot %1: it collided with another user's change at the same moment (%2); try again")
                       .arg(action, message));
    TableError(QStringLiteral("cannot %1: %2").arg(action, message));
}

TDataRecord TPgTable::InternalInsert(const TRecordValues& Values, const std::vector<bool>& Assigned)
{
    const QString action = QStringLiteral("insert the record");
    QStringList names;
    QStringList marks;
    TPgParams params;
    try {
        // Only assigned columns are sent. Each placeholder is numbered by the parameter count, so
        // the first assigned column gets $1.
        for (size_t i = 0; i < columns_.size(); ++i)
            if (Assigned[i]) {
                names << Q::QuoteIdentifier(columns_[i].Name);
                params.push_back(pgtext::FormatValue(columns_[i].DataType, Values[i]));
                marks << QStringLiteral("$%1").arg(params.size());
            }
    } catch (const EDatabaseError& e) {
        TableError(QStringLiteral("cannot %1: %2").arg(action, e.Message()));
    }
    const QString table = Q::QuoteIdentifier(tableName_);
    // With no assigned column, the server fills every default.
    const QString sql = names.isEmpty()
        ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES RETURNING %2").arg(table, SelectList())
        : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING %4")
              .arg(table, names.join(u','), marks.join(u','), SelectList());
    // The connection is taken only after formatting, so a refused value raises no connection
    // error.
    TPgConnection& conn = WriteConnection(action);
    TPgResult result;
    try {
        result = conn.Exec(sql, params);
    } catch (const std::exception& e) {
        WriteFailed(action, e);
    }
    // Other sessions' notifications that arrived meanwhile are applied once the Post returns.
    ScheduleApply();
    // The record is committed by now: a value that does not read back must
    // not fail the Post (a second one would store it twice), so the values
    // written stand in for what the server holds.
    try {
        if (result.Rows() == 1)
            return RecordFromRow(result, 0);
    } catch (const EDatabaseError&) {
    }
    TDataRecord written;
    // Fallback: the id and version come from the result when it has one row; otherwise both are 0.
    written.Id = result.Rows() == 1 ? result.Int(0, 0) : 0;
    written.Version = result.Rows() == 1 && !result.IsNull(0, 1) ? result.Int(0, 1) : 0;
    written.Values.resize(columns_.size());
    for (size_t i = 0; i < columns_.size(); ++i)
        if (Assigned[i])
            written.Values[i] = Values[i];
    return written;
}

void TPgTable::InternalUpdate(qint64 Id, const TRecordValues& Values, const std::vector<bool>& Changed)
{
    const QString action = QStringLiteral("post the record");
    // A record that is not held expects version 0.
    const TDataRecord* held = StoredRecord(Id);
    const qint64 version = held ? held->Version : 0;
    const QString versionName = Q::QuoteIdentifier(versionColumn_);
    QStringList sets;
    TPgParams params;
    try {
        for (size_t i = 0; i < columns_.size(); ++i)
            if (Changed[i]) {
                params.push_back(pgtext::FormatValue(columns_[i].DataType, Values[i]));
                sets << QStringLiteral("%1 = $%2").arg(Q::QuoteIdentifier(columns_[i].Name)).arg(params.size());
            }
    } catch (const EDatabaseError& e) {
        TableError(QStringLiteral("cannot %1: %2").arg(action, e.Message()));
    }
    // With nothing changed, no statement is sent and the version stays as it is.
    if (sets.isEmpty())
        return;
    // The table's trigger raises the version for every writer; raising it
    // here too keeps a table without the trigger safe for this client.
    sets << QStringLiteral("%1 = %1 + 1").arg(versionName);
    params.push_back(QByteArray::number(Id));
    params.push_back(QByteArray::number(version));
    // Each arg call fills the lowest remaining marker. With two changed columns, the values are $1
    // and $2, the id is $3 and the version is $4.
    const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3 = $%4 AND %5 = $%6 RETURNING %5")
                            .arg(Q::QuoteIdentifier(tableName_), sets.join(QLatin1String(", ")), Q::QuoteIdentifier(rowIdColumn_))
                            .arg(params.size() - 1)
                            .arg(versionName)
                            .arg(params.size());
    TPgConnection& conn = WriteConnection(action);
    TPgResult result;
    try {
        result = conn.Exec(sql, params);
    } catch (const std::exception& e) {
        WriteFailed(action, e);
    }
    ScheduleApply();
    // The stored record takes the server's new version, so the next update of it matches.
    if (result.Rows() == 1) {
        if (TDataRecord* record = StoredRecord(Id))
            record->Version = result.Int(0, 0);
        return;
    }
    // Nothing matched: the record was changed or deleted by someone else
    // since it was read. What it is now is read, and shown once the edit
    // ends; the edit itself is kept.
    FetchChanged({Id});
    const auto it = pending_.find(Id);
    if (it != pending_.end() && !it->second)
        TableError(QStringLiteral("cannot %1: another user has deleted it").arg(action));
    TableError(QStringLiteral("cannot %1: another user changed it after it was read here, and it was not saved so as not "
                              "to overwrite that change; cancel the edit to see the record as it is now")
                   .arg(action));
}

void TPgTable::InternalDelete(qint64 Id)
{
    const QString action = QStringLiteral("delete the record");
    const TDataRecord* held = StoredRecord(Id);
    const qint64 version = held ? held->Version : 0;
    // The version read earlier is sent too, so a row changed since then is not deleted.
    TPgConnection& conn = WriteConnection(action);
    TPgResult result;
    try {
        result = conn.Exec(QStringLiteral("DELETE FROM %1 WHERE %2 = $1 AND %3 = $2")
                               .arg(Q::QuoteIdentifier(tableName_), Q::QuoteIdentifier(rowIdColumn_), Q::QuoteIdentifier(versionColumn_)),
                           {QByteArray::number(Id), QByteArray::number(version)});
    } catch (const std::exception& e) {
        WriteFailed(action, e);
    }
    ScheduleApply();
    // Exactly one row removed means the delete went through.
    if (result.Affected() == 1)
        return;
    FetchChanged({Id});
    const auto it = pending_.find(Id);
    // A record that someone else deleted already is gone, which is what
    // the delete wanted.
    if (it == pending_.end() || !it->second) {
        if (it != pending_.end())
            pending_.erase(it);
        return;
    }
    TableError(QStringLiteral("cannot %1: another user changed it after it was read here, so it was not deleted; "
                              "the record now shows that change")
                   .arg(action));
}

// --- live follow -------------------------------------------------------------

void TPgTable::Watch()
{
    // Without an application object there is no event loop; notifications are then read only
    // through Poll.
    if (!conn_ || !QCoreApplication::instance())
        return;
    // The table is the notifier's parent, so Qt deletes it with the table.
    notifier_ = new QSocketNotifier(conn_->Socket(), QSocketNotifier::Read, this);
    QObject::connect(notifier_, &QSocketNotifier::activated, this, [this] { SocketActivated(); });
}

void TPgTable::Unwatch()
{
    if (!notifier_)
        return;
    // It may be the notifier whose signal is being handled right now.
    notifier_->setEnabled(false);
    // A deferred delete avoids destroying an object whose signal may still be running.
    notifier_->deleteLater();
    notifier_ = nullptr;
}

void TPgTable::SocketActivated()
{
    // A read is already in progress; applying is left to the event loop.
    if (busy_) {
        ScheduleApply();
        return;
    }
    ApplyFromEventLoop();
}

void TPgTable::ApplyFromEventLoop()
{
    if (busy_ || !Active())
        return;
    // No exception may leave an event handler: what goes wrong is told.
    try {
        {
            // busy_ covers only the reading. ApplyPending sets busy_ itself, and it does nothing
            // while busy_ is already set.
            const QScopedValueRollback<bool> busy(busy_, true);
            TakeNotifications();
        }
        ApplyPending();
    } catch (const std::exception& e) {
        // The failure is reported through Message and goes no further.
        Message(QStringLiteral("%1: a change made by another user could not be shown: %2").arg(Where(), QString::fromUtf8(e.what())));
    }
}

void TPgTable::ScheduleApply()
{
    // The caller is inside a dataset call (a Post, a data link's handler):
    // the changes are applied once it has returned to the event loop.
    if (applyScheduled_ || !QCoreApplication::instance())
        return;
    // The flag stops timers from piling up; a 0 ms single shot runs on the next pass of the event
    // loop.
    applyScheduled_ = true;
    QTimer::singleShot(0, this, [this] {
        applyScheduled_ = false;
        ApplyFromEventLoop();
    });
}

void TPgTable::ResumedBrowsing()
{
    // A live connection may also have notifications waiting, so an apply is scheduled then as
    // well.
    if (!pending_.empty() || conn_)
        ScheduleApply();
}

void TPgTable::TakeNotifications()
{
    if (!conn_)
        return;
    PGconn* c = conn_->Handle();
    // PQconsumeInput returns 0 when reading the socket fails.
    if (PQconsumeInput(c) == 0 || PQstatus(c) != CONNECTION_OK) {
        ConnectionLost(QString::fromUtf8(PQerrorMessage(c)).trimmed());
        return;
    }
    const QByteArray channel = Channel().toUtf8();
    std::vector<qint64> ids;
    bool all = false;
    while (PGnotify* n = PQnotifies(c)) {
        // The payload is untrusted text: a row id or "*", nothing else.
        if (n->be_pid != ownPid_ && channel == n->relname) {
            const QByteArray payload(n->extra);
            bool ok = false;
            // "*" means the whole table is read again; other text that is not a number is ignored.
            const qint64 id = payload.toLongLong(&ok);
            if (payload == "*")
                all = true;
            else if (ok)
                ids.push_back(id);
        }
        // Every notification is freed, including skipped ones.
        PQfreemem(n);
    }
    // "*" takes precedence over any single ids that arrived with it.
    if (all)
        FetchAllChanges();
    else if (!ids.empty())
        FetchChanged(ids);
}

void TPgTable::FetchChanged(const std::vector<qint64>& ids)
{
    if (!conn_ || ids.empty())
        return;
    // The set removes duplicates and sorts the ids. For ids 7, 3 and 7, the loop writes "{3,7,"
    // and the last comma becomes "}".
    std::set<qint64> wanted(ids.begin(), ids.end());
    QByteArray array = "{";
    for (const qint64 id : wanted)
        array += QByteArray::number(id) + ',';
    array.back() = '}';
    try {
        const TPgResult result = conn_->Exec(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ANY($1::bigint[])")
                                                 .arg(SelectList(), Q::QuoteIdentifier(tableName_), Q::QuoteIdentifier(rowIdColumn_)),
                                             {array});
        for (int r = 0; r < result.Rows(); ++r) {
            TDataRecord record = RecordFromRow(result, r);
            // Ids that the query did not return are left in wanted and are marked deleted below.
            wanted.erase(record.Id);
            pending_[record.Id] = std::move(record);
        }
    } catch (const TPgError& e) {
        // Errors other than a lost connection reach the caller; after a loss, pending_ stays as it
        // is.
        if (!e.ConnectionLost)
            throw;
        // Everything is read again once the connection is back.
        ConnectionLost(e.Message());
        return;
    }
    for (const qint64 id : wanted)
        pending_[id] = std::nullopt;
}

void TPgTable::FetchAllChanges()
{
    if (!conn_)
        return;
    std::vector<std::unique_ptr<TDataRecord>> records;
    try {
        ReadAll(*conn_, records);
    } catch (const TPgError& e) {
        if (!e.ConnectionLost)
            throw;
        ConnectionLost(e.Message());
        return;
    }
    std::set<qint64> held;
    // Held ids that the new read did not return are the ones that were deleted.
    for (const qint64 id : StoredIds())
        held.insert(id);
    for (auto& r : records) {
        held.erase(r->Id);
        const TDataRecord* mine = StoredRecord(r->Id);
        // Records identical to the held ones are dropped from pending_ instead of being applied.
        if (mine && mine->Version == r->Version && mine->Values == r->Values)
            pending_.erase(r->Id);
        else
            pending_[r->Id] = std::move(*r);
    }
    for (const qint64 id : held)
        pending_[id] = std::nullopt;
}

int TPgTable::ApplyPending()
{
    // Does nothing while empty, closed, unable to take stored changes or already busy.
    if (pending_.empty() || !Active() || !CanApplyStoredChanges() || busy_)
        return 0;
    const QScopedValueRollback<bool> busy(busy_, true);
    // The entries are moved aside, so anything a handler adds during the loop lands in a fresh
    // pending_.
    auto pending = std::move(pending_);
    pending_.clear();
    int applied = 0;
    std::vector<qint64> gone;
    auto it = pending.begin();
    try {
        for (; it != pending.end(); ++it) {
            const qint64 id = it->first;
            // Deletions are collected and applied together once every update has been applied.
            if (!it->second) {
                if (StoredRecord(id))
                    gone.push_back(id);
                continue;
            }
            const TDataRecord* mine = StoredRecord(id);
            if (mine && mine->Version == it->second->Version && mine->Values == it->second->Values)
                continue;
            // A link's handler may have started an edit: the rest waits.
            if (!CanApplyStoredChanges())
                break;
            ApplyStoredRecord(std::move(*it->second));
            ++applied;
        }
        // Deletes are applied only when the loop finished and changes can still be taken.
        if (!gone.empty() && it == pending.end() && CanApplyStoredChanges()) {
            ApplyStoredDeletes(gone);
            applied += static_cast<int>(gone.size());
            gone.clear();
        }
    } catch (...) {
        // The entry being applied when the exception struck is not put back; the rest are, along
        // with the deletes.
        if (it != pending.end())
            ++it;
        for (; it != pending.end(); ++it)
            pending_.emplace(it->first, std::move(it->second));
        for (const qint64 id : gone)
            pending_.emplace(id, std::nullopt);
        throw;
    }
    // What could not be applied yet waits; newer reads take precedence.
    for (; it != pending.end(); ++it)
        pending_.emplace(it->first, std::move(it->second));
    for (const qint64 id : gone)
        pending_.emplace(id, std::nullopt);
    return applied;
}

int TPgTable::Poll(int TimeoutMs)
{
    // Serves callers without an event loop and returns how many changes were applied.
    if (!Active() || busy_)
        return 0;
    if (!Connected() && !Reconnect())
        return 0;
    {
        const QScopedValueRollback<bool> busy(busy_, true);
        TakeNotifications();
        // Waits on the socket only when nothing is already pending.
        if (TimeoutMs > 0 && pending_.empty() && conn_) {
            pollfd p{conn_->Socket(), POLLIN, 0};
            if (poll(&p, 1, TimeoutMs) > 0)
                TakeNotifications();
        }
    }
    return ApplyPending();
}

// --- a lost connection -------------------------------------------------------

void TPgTable::ConnectionLost(const QString& reason)
{
    Q_UNUSED(reason);
    // The notifier and connection are dropped, so Connected() is false until Reconnect succeeds.
    Unwatch();
    conn_.reset();
    ownPid_ = 0;
    if (!QCoreApplication::instance())
        return;
    // The timer is created once. While busy it waits another interval; otherwise it tries to
    // reconnect.
    if (!retry_) {
        retry_ = std::make_unique<QTimer>();
        retry_->setSingleShot(true);
        QObject::connect(retry_.get(), &QTimer::timeout, this, [this] {
            if (busy_) {
                retry_->start(retryInterval_);
                return;
            }
            Reconnect();
        });
    }
    // The first attempt comes at once, from the event loop.
    retry_->start(0);
}

bool TPgTable::Reconnect(bool Report)
{
    if (!Active())
        return false;
    if (Connected())
        return true;
    try {
        std::unique_ptr<TPgConnection> conn = Connect();
        // ReadColumns sets writable_ again, so its old value is restored when the reconnect is
        // refused.
        const bool wasWritable = writable_;
        try {
            const TFieldDefs columns = ReadColumns(*conn);
            // Any change in the columns blocks the reconnect, because the held records store their
            // values by position.
            if (!SameShape(columns, columns_)) {
                writable_ = wasWritable;
                TableError(QStringLiteral("its columns changed while the connection was lost; close the table and open it again"));
            }
            conn->Exec(QStringLiteral("LISTEN %1").arg(Q::QuoteIdentifier(Channel())));
        } catch (const TPgError& e) {
            TableError(e.Message());
        }
        conn_ = std::move(conn);
        ownPid_ = conn_->BackendPid();
        // FetchAllChanges can call ConnectionLost, which empties conn_ again; that case is checked
        // next.
        FetchAllChanges();
        if (!conn_)
            throw EDatabaseError(QStringLiteral("the connection was lost again while the table was read"));
        Watch();
        if (retry_)
            retry_->stop();
        // "Back" is reported only after a loss was reported.
        if (lossReported_) {
            lossReported_ = false;
            Message(QStringLiteral("%1: the connection to the server is back, and the table has been read again.").arg(Where()));
        }
        ScheduleApply();
        return true;
    } catch (const std::exception& e) {
        conn_.reset();
        ownPid_ = 0;
        // The loss is reported once, until a reconnect clears lossReported_.
        if (Report && !lossReported_) {
            lossReported_ = true;
            Message(QStringLiteral("%1: the connection to the server was lost and cannot be made again (%2). The records "
                                   "are shown as last read, and changes cannot be saved until the server is back; "
                                   "trying again every %3 seconds.")
                        .arg(Where(), QString::fromUtf8(e.what()))
                        .arg(retryInterval_ / 1000.0));
        }
        // A failed attempt schedules the next one after retryInterval_.
        if (retry_ && QCoreApplication::instance())
            retry_->start(retryInterval_);
        return false;
    }
}
