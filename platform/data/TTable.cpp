/*
 * Presents one table of a SQLite file as an in-memory dataset. InternalOpen picks the table, maps
 * declared column types to field types, picks a row-id name that no column hides, and reads every
 * row into records keyed by that row id. InternalInsert, InternalUpdate and InternalDelete each
 * run one single-row statement addressed by row id, binding values through BindColumn. Reading and
 * writing share dateFormats_: ReadRecords learns from each date-time column's first stored value
 * whether it keeps ISO text and in what form, and BindColumn writes edited dates back in that
 * form.
 */
#include "platform/data/TTable.h"

#include "platform/core/Exceptions.h"
#include "platform/data/TSqliteDatabase.h"
#include "platform/data/TSqliteStatement.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <cmath>
#include <sqlite3.h>

namespace {

// The field a declared column type gives; ftUnknown when it gives none.
TFieldDef FieldFromColumn(const QString& name, const QString& declared)
{
    TFieldDef def;
    def.Name = name;
    // Trimming and upper-casing make the match ignore case: ' varchar(40) ' becomes 'VARCHAR(40)',
    // which the pattern below matches with size 40.
    const QString type = declared.trimmed().toUpper();
    static const QRegularExpression sized(QStringLiteral("^(?:N?VARCHAR|VARYING CHARACTER|N?CHAR|CHARACTER)\\s*\\(\\s*(\\d+)\\s*\\)$"));
    const auto m = sized.match(type);
    // base is the text before any parenthesis, so 'NUMERIC(10,2)' gives 'NUMERIC' and reaches the
    // float branch, while a sizeless 'VARCHAR' reaches the TEXT branch and gets no size.
    const QString base = type.section(u'(', 0, 0).trimmed();
    if (m.hasMatch()) {
        def.DataType = ftString;
        bool ok = false;
        const int size = m.captured(1).toInt(&ok);
        // A size too large for int fails toInt and gives Size 0.
        def.Size = ok ? size : 0;
    } else if (base == u"TEXT" || base == u"CLOB" || base == u"MEMO" || base == u"VARCHAR" || base == u"CHAR") {
        def.DataType = ftString;
    } else if (base == u"DATETIME" || base == u"TIMESTAMP" || base == u"DATE" || base == u"TIME") {
        def.DataType = ftDateTime;
    } else if (base == u"BOOLEAN" || base == u"BOOL") {
        def.DataType = ftBoolean;
    } else if (base == u"INTEGER" || base == u"INT" || base == u"BIGINT" || base == u"SMALLINT" || base == u"TINYINT") {
        def.DataType = ftInteger;
    } else if (base == u"REAL" || base == u"DOUBLE" || base == u"DOUBLE PRECISION" || base == u"FLOAT" || base == u"NUMERIC" || base == u"DECIMAL") {
        def.DataType = ftFloat;
    }
    return def;
}

QString ColumnText(sqlite3_stmt* stmt, int col)
{
    // The byte count is passed so that the text is read to its stored length.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
    return QString::fromUtf8(text, sqlite3_column_bytes(stmt, col));
}

// ISO text ("2026-12-12", "2026-12-12 09:30:00.000", with T or blank) as a
// TDateTime; false when the text is not one.
bool IsoToDateTime(const QString& text, double& out)
{
    // Day 0 of TDateTime is 1899-12-30, so 1900-01-01 at noon gives 2 + 0.5 = 2.5.
    static const qint64 epoch = QDate(1899, 12, 30).toJulianDay();
    QString t = text.trimmed();
    // A blank separator becomes T so that both stored forms parse alike; text without a time falls
    // back to a date at midnight.
    t.replace(u' ', u'T');
    QDateTime dt = QDateTime::fromString(t, Qt::ISODateWithMs);
    if (!dt.isValid()) {
        const QDate d = QDate::fromString(t, Qt::ISODate);
        if (!d.isValid())
            return false;
        dt = QDateTime(d, QTime(0, 0));
    }
    const double days = static_cast<double>(dt.date().toJulianDay() - epoch);
    const double fraction = dt.time().msecsSinceStartOfDay() / 86400000.0;
    // Before the epoch the time is subtracted, since TDateTime keeps the time of day as the
    // fraction's magnitude: 1899-12-29 06:00 gives -1 - 0.25 = -1.25.
    out = days >= 0 ? days + fraction : days - fraction;
    return true;
}

// How ISO text in a date-time column is written, learnt from a stored
// value: "yyyy-MM-dd", then the separator and the time to the precision the
// value has ("HH:mm", "HH:mm:ss", "HH:mm:ss.zzz").
QString IsoFormatOf(const QString& stored)
{
    const QString t = stored.trimmed();
    QString format = QStringLiteral("yyyy-MM-dd");
    if (t.size() <= 10)
        return format;
    // The T is quoted so that the Qt format writes it as a literal letter.
    format += t.at(10) == u'T' ? QStringLiteral("'T'") : QStringLiteral(" ");
    const QString time = t.mid(11);
    if (time.contains(u'.'))
        return format + QStringLiteral("HH:mm:ss.zzz");
    // '09:30' has one colon and keeps minutes; '09:30:15' has two and keeps seconds.
    return format + (time.count(u':') >= 2 ? QStringLiteral("HH:mm:ss") : QStringLiteral("HH:mm"));
}

// A TDateTime as ISO text in the column's format. A date-only format still
// gets the time when the value has one, so that nothing is cut off.
QString DateTimeToIso(double value, const QString& format)
{
    static const qint64 epoch = QDate(1899, 12, 30).toJulianDay();
    // trunc rounds toward zero and fabs takes the fraction's magnitude, undoing the sign rule of
    // IsoToDateTime: -1.25 gives day epoch - 1 and 21600000 ms, which is 06:00.
    const double whole = std::trunc(value);
    qint64 ms = std::llround(std::fabs(value - whole) * 86400000.0);
    qint64 day = epoch + qint64(whole);
    // Rounding can reach a whole day, as 2.9999999999 does; the time then becomes 00:00 of the
    // next day away from zero.
    if (ms >= 86400000) {
        ms -= 86400000;
        day += value < 0 ? -1 : 1;
    }
    const QDateTime dt(QDate::fromJulianDay(day), QTime::fromMSecsSinceStartOfDay(int(ms)));
    QString f = format;
    // A ten-character format is the date alone; seconds are added, and milliseconds only when the
    // value has a part below one second.
    if (f.size() == 10 && ms != 0)
        f += ms % 1000 ? QStringLiteral(" HH:mm:ss.zzz") : QStringLiteral(" HH:mm:ss");
    return dt.toString(f);
}

void BindValue(sqlite3_stmt* stmt, int index, const TFieldValue& value)
{
    if (const auto* s = std::get_if<QString>(&value)) {
        const QByteArray bytes = s->toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, which are freed when this branch ends.
        sqlite3_bind_text(stmt, index, bytes.constData(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
    } else if (const auto* i = std::get_if<qint64>(&value)) {
        sqlite3_bind_int64(stmt, index, *i);
    } else if (const auto* d = std::get_if<double>(&value)) {
        sqlite3_bind_double(stmt, index, *d);
    } else if (const auto* b = std::get_if<bool>(&value)) {
        sqlite3_bind_int(stmt, index, *b ? 1 : 0);
    } else {
        sqlite3_bind_null(stmt, index);
    }
}

} // namespace

TTable::TTable(TComponent* AOwner)
    : TDataSet(AOwner)
{
}

TTable::~TTable()
{
    CloseForDestruction();
}

void TTable::SetDatabaseName(const QString& value)
{
    // Setting the current value is allowed while open; only a real change requires the table to be
    // closed.
    if (value == databaseName_)
        return;
    CheckInactive();
    databaseName_ = value;
}

void TTable::SetTableName(const QString& value)
{
    if (value == tableName_)
        return;
    CheckInactive();
    tableName_ = value;
}

void TTable::SetReadOnly(bool value)
{
    if (value == readOnly_)
        return;
    CheckInactive();
    readOnly_ = value;
}

void TTable::SetBusyTimeout(int milliseconds)
{
    // Negative values become 0. Unlike the other settings this one may change while open and
    // applies to the live connection at once.
    busyTimeout_ = std::max(0, milliseconds);
    if (db_)
        sqlite3_busy_timeout(db_->Handle(), busyTimeout_);
}

QString TTable::FilePath() const
{
    // An empty DatabaseName resolves against the current directory at the time of the call.
    if (databaseName_.isEmpty())
        return QDir::current().filePath(tableName_);
    return QDir(databaseName_).filePath(tableName_);
}

bool TTable::CanModify() const
{
    // writable_ is set only by a successful InternalOpen and cleared by InternalClose, so this is
    // false while closed, when ReadOnly is set, or when SQLite opened the file read-only.
    return Active() && writable_;
}

void TTable::TableError(const QString& what) const
{
    // The 'Table file' prefix is what InternalOpen checks for so that an error is not wrapped
    // twice.
    throw EDatabaseError(QStringLiteral("Table file '%1': %2").arg(FilePath(), what));
}

// --- opening ---------------------------------------------------------------

TFieldDefs TTable::InternalOpen(std::vector<std::unique_ptr<TDataRecord>>& Records)
{
    if (tableName_.isEmpty())
        throw EDatabaseError(QStringLiteral("%1: TableName is not set").arg(Name().isEmpty() ? QStringLiteral("Table") : Name()));
    // Created outside the try: its errors already name the path and there is no connection to
    // close yet.
    db_ = std::make_unique<TSqliteDatabase>(FilePath(), readOnly_, busyTimeout_);
    try {
        // SQLite may open a write-protected file read-only, which makes the table read-only even
        // when ReadOnly is false.
        writable_ = !readOnly_ && !db_->IsReadOnly();
        if (writable_) {
            // Durable commits: WAL keeps readers and the writer apart, and a
            // full sync makes every committed Post survive a crash.
            db_->Exec(QStringLiteral("PRAGMA journal_mode=WAL"));
            db_->Exec(QStringLiteral("PRAGMA synchronous=FULL"));
        }
        // The order matters: columns need the table name, the row-id name must avoid the column
        // names, and reading records needs both.
        sqlTable_ = ChooseTable();
        columns_ = ReadColumns();
        rowId_ = ChooseRowIdName();
        ReadRecords(Records);
    } catch (const EDatabaseError& e) {
        // Dropping the connection and partial state leaves a failed open as if it never started.
        InternalClose();
        if (e.Message().startsWith(QLatin1String("Table file '")))
            throw;
        TableError(e.Message());
    } catch (...) {
        InternalClose();
        throw;
    }
    return columns_;
}

void TTable::InternalClose()
{
    db_.reset();
    sqlTable_.clear();
    columns_.clear();
    dateFormats_.clear();
    writable_ = false;
}

QString TTable::ChooseTable() const
{
    // Names starting with sqlite_ are SQLite's own tables; the underscore is escaped because LIKE
    // otherwise takes it as any character.
    TSqliteStatement q(db_->Handle(),
                       QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name"));
    QStringList names;
    while (q.Step())
        names << ColumnText(q.Handle(), 0);
    // completeBaseName drops only the last extension: 'plandb.db' looks for 'plandb', 'a.b.db' for
    // 'a.b'.
    const QString wanted = QFileInfo(tableName_).completeBaseName();
    for (const QString& n : names)
        if (n.compare(wanted, Qt::CaseInsensitive) == 0)
            return n;
    if (names.size() == 1)
        return names.front();
    if (names.isEmpty())
        TableError(QStringLiteral("holds no table"));
    TableError(QStringLiteral("holds several tables (%1) and none is named '%2'").arg(names.join(QLatin1String(", ")), wanted));
}

TFieldDefs TTable::ReadColumns()
{
    // table_info gives one row per column in declared order, with the name in result column 1 and
    // the declared type in 2.
    TSqliteStatement q(db_->Handle(), QStringLiteral("PRAGMA table_info(%1)").arg(TSqliteDatabase::QuoteIdentifier(sqlTable_)));
    TFieldDefs defs;
    while (q.Step()) {
        const QString name = ColumnText(q.Handle(), 1);
        const QString declared = ColumnText(q.Handle(), 2);
        TFieldDef def = FieldFromColumn(name, declared);
        // One unmappable column refuses the whole table rather than leaving that column out.
        if (def.DataType == ftUnknown)
            TableError(QStringLiteral("column '%1' has the type '%2', which no field type matches").arg(name, declared));
        defs.push_back(def);
    }
    if (defs.empty())
        TableError(QStringLiteral("table '%1' has no columns").arg(sqlTable_));
    return defs;
}

QString TTable::ChooseRowIdName() const
{
    // These are SQLite's three names for the row id; a column hides only its own name, so a table
    // with a column 'rowid' is read through '_rowid_'.
    for (const char* candidate : {"rowid", "_rowid_", "oid"}) {
        const QString name = QString::fromLatin1(candidate);
        bool taken = false;
        for (const TFieldDef& c : columns_)
            taken = taken || c.Name.compare(name, Qt::CaseInsensitive) == 0;
        if (!taken)
            return name;
    }
    TableError(QStringLiteral("the columns hide the row id of table '%1'").arg(sqlTable_));
}

QString TTable::SelectList() const
{
    // The row id comes first, so in ReadRecords field c is result column c + 1.
    QStringList cols{rowId_};
    for (const TFieldDef& c : columns_)
        cols << TSqliteDatabase::QuoteIdentifier(c.Name);
    return cols.join(QLatin1String(", "));
}

void TTable::ReadRecords(std::vector<std::unique_ptr<TDataRecord>>& Records, qint64 OnlyId)
{
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(SelectList(), TSqliteDatabase::QuoteIdentifier(sqlTable_));
    // A single-row read filters on the id and needs no order; a full read orders by it.
    sql += OnlyId >= 0 ? QStringLiteral(" WHERE %1 = ?").arg(rowId_) : QStringLiteral(" ORDER BY %1").arg(rowId_);
    TSqliteStatement q(db_->Handle(), sql);
    sqlite3_stmt* s = q.Handle();
    if (OnlyId >= 0)
        sqlite3_bind_int64(s, 1, OnlyId);
    const int n = static_cast<int>(columns_.size());
    // A full read learns each date-time column's form anew; one record read
    // back after a write keeps what is known.
    std::vector<bool> learn(columns_.size(), OnlyId < 0);
    if (OnlyId < 0)
        dateFormats_.assign(columns_.size(), QString());
    while (q.Step()) {
        auto record = std::make_unique<TDataRecord>();
        record->Id = sqlite3_column_int64(s, 0);
        record->Values.resize(static_cast<size_t>(n));
        for (int c = 0; c < n; ++c) {
            const int col = c + 1;
            const int kind = sqlite3_column_type(s, col);
            // A NULL leaves the value as resize default-constructed it.
            if (kind == SQLITE_NULL)
                continue;
            TFieldValue& v = record->Values[static_cast<size_t>(c)];
            const TFieldDef& def = columns_[static_cast<size_t>(c)];
            // bad never returns: TableError throws, naming the row id, the stored text, the column
            // and its field type.
            auto bad = [&]() {
                TableError(QStringLiteral("row %1 holds '%2' in column '%3', which is not a valid %4 value")
                               .arg(record->Id)
                               .arg(ColumnText(s, col), def.Name, FieldTypeName(def.DataType)));
            };
            switch (def.DataType) {
            // Strings take any stored kind, as SQLite converts numbers to text: 42 reads as '42'.
            case ftString: v = ColumnText(s, col); break;
            case ftInteger:
                // Integer fields take only stored integers: 4.5 or '12' in an INTEGER column
                // refuses the open.
                if (kind != SQLITE_INTEGER)
                    bad();
                v = qint64(sqlite3_column_int64(s, col));
                break;
            case ftBoolean:
                // Booleans take any integer, non-zero being true, or the words true and false in
                // any letter case; 'yes' is refused.
                if (kind == SQLITE_INTEGER)
                    v = sqlite3_column_int64(s, col) != 0;
                else if (const QString t = ColumnText(s, col); t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
                    v = t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
                else
                    bad();
                break;
            case ftFloat:
            case ftDateTime: {
                double d = 0;
                // Both take any stored number; only date-time fields also take text, and only ISO
                // text.
                if (kind == SQLITE_INTEGER || kind == SQLITE_FLOAT)
                    d = sqlite3_column_double(s, col);
                else if (def.DataType != ftDateTime || kind != SQLITE_TEXT || !IsoToDateTime(ColumnText(s, col), d))
                    bad();
                v = d;
                // Since NULLs were skipped above, the first non-NULL value decides; a number there
                // gives an empty format, so the column is written as doubles.
                if (def.DataType == ftDateTime && learn[size_t(c)]) {
                    // The first stored value tells how the column keeps
                    // its dates; the rest of the table is written alike.
                    learn[size_t(c)] = false;
                    dateFormats_[size_t(c)] = kind == SQLITE_TEXT ? IsoFormatOf(ColumnText(s, col)) : QString();
                }
                break;
            }
            case ftUnknown: break;
            }
        }
        Records.push_back(std::move(record));
    }
}

void TTable::BindColumn(sqlite3_stmt* Stmt, int Index, size_t Column, const TFieldValue& Value) const
{
    // Dates go back in the form their column already uses: ISO text stays
    // text, so that one edited row neither changes type nor sorts apart in
    // other programs; tables without text dates keep the TDateTime double.
    const double* d = std::get_if<double>(&Value);
    // Only a double in a column with a learnt text format is converted; everything else is bound
    // as it is.
    if (d && Column < dateFormats_.size() && !dateFormats_[Column].isEmpty()) {
        BindValue(Stmt, Index, TFieldValue(DateTimeToIso(*d, dateFormats_[Column])));
        return;
    }
    BindValue(Stmt, Index, Value);
}

void TTable::InternalRefresh(std::vector<std::unique_ptr<TDataRecord>>& Records)
{
    // A refresh is a full read, so the date formats are learnt again from the current rows.
    ReadRecords(Records);
}

// --- writing ---------------------------------------------------------------

TDataRecord TTable::InternalInsert(const TRecordValues& Values, const std::vector<bool>& Assigned)
{
    QStringList names;
    QStringList marks;
    // Only assigned fields are named, so the others get their SQL defaults.
    for (size_t i = 0; i < columns_.size(); ++i)
        if (Assigned[i]) {
            names << TSqliteDatabase::QuoteIdentifier(columns_[i].Name);
            marks << QStringLiteral("?");
        }
    const QString table = TSqliteDatabase::QuoteIdentifier(sqlTable_);
    // With nothing assigned, DEFAULT VALUES is used because an empty column list is not valid SQL.
    const QString sql = names.isEmpty()
        ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table)
        : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, names.join(u','), marks.join(u','));
    qint64 id = 0;
    try {
        TSqliteStatement q(db_->Handle(), sql);
        int index = 1;
        // Placeholders are numbered from 1 in the same column order as the names above, so both
        // loops must visit the columns alike.
        for (size_t i = 0; i < columns_.size(); ++i)
            if (Assigned[i])
                BindColumn(q.Handle(), index++, i, Values[i]);
        q.Step();
        // Read right after the step on the same connection, so it is this insert's row id.
        id = db_->LastInsertRowId();
    } catch (const EDatabaseError& e) {
        TableError(QStringLiteral("cannot insert the record: %1").arg(e.Message()));
    }
    // Read back what was stored, default values included. The record is
    // committed by now, so a failure here must not fail the Post (a second
    // Post would store it twice): the values written stand in for it.
    std::vector<std::unique_ptr<TDataRecord>> stored;
    try {
        ReadRecords(stored, id);
    } catch (const EDatabaseError&) {
        stored.clear();
    }
    if (!stored.empty())
        return std::move(*stored.front());
    // In this fallback, unassigned fields stay default-constructed, so SQL defaults do not show
    // until the next refresh.
    TDataRecord written;
    written.Id = id;
    written.Values.resize(columns_.size());
    for (size_t i = 0; i < columns_.size(); ++i)
        if (Assigned[i])
            written.Values[i] = Values[i];
    return written;
}

void TTable::InternalUpdate(qint64 Id, const TRecordValues& Values, const std::vector<bool>& Changed)
{
    QStringList sets;
    for (size_t i = 0; i < columns_.size(); ++i)
        if (Changed[i])
            sets << TSqliteDatabase::QuoteIdentifier(columns_[i].Name) + QStringLiteral(" = ?");
    // With nothing changed no statement runs, and the deleted-row check below is skipped as well.
    if (sets.isEmpty())
        return;
    const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                            .arg(TSqliteDatabase::QuoteIdentifier(sqlTable_), sets.join(QLatin1String(", ")), rowId_);
    try {
        TSqliteStatement q(db_->Handle(), sql);
        int index = 1;
        for (size_t i = 0; i < columns_.size(); ++i)
            if (Changed[i])
                BindColumn(q.Handle(), index++, i, Values[i]);
        // The row id takes the parameter after the last SET value.
        sqlite3_bind_int64(q.Handle(), index, Id);
        q.Step();
    } catch (const EDatabaseError& e) {
        TableError(QStringLiteral("cannot post the record: %1").arg(e.Message()));
    }
    // Changes counts rows this UPDATE touched; zero means no row has this id any more.
    if (db_->Changes() == 0)
        TableError(QStringLiteral("cannot post the record: it has been deleted by another connection"));
}

void TTable::InternalDelete(qint64 Id)
{
    // A record that another connection already deleted is simply gone: the
    // delete has reached its goal, so it is not an error.
    try {
        TSqliteStatement q(db_->Handle(),
                           QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(TSqliteDatabase::QuoteIdentifier(sqlTable_), rowId_));
        sqlite3_bind_int64(q.Handle(), 1, Id);
        q.Step();
    } catch (const EDatabaseError& e) {
        // Other failures still raise, such as a lock that outlasts the busy timeout.
        TableError(QStringLiteral("cannot delete the record: %1").arg(e.Message()));
    }
}
