#pragma once
// Shared fixtures of the dataset tests: a table file in a temporary
// directory (created with plain SQL, as the library never creates tables),
// and a data link that records every notification it receives.
#include "platform/data/TDataLink.h"
#include "platform/data/TField.h"
#include "platform/data/TTable.h"
#include "platform/text/TFormatSettings.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <sqlite3.h>
#include <stdexcept>

namespace datatest {

inline const char* const Schema =
    "CREATE TABLE plandb ("
    " PLANNERKEY VARCHAR(38) UNIQUE,"
    " STARTTIME DATETIME,"
    " ENDTIME DATETIME,"
    " SUBJECT VARCHAR(10),"
    " NOTES TEXT,"
    " COLOR INTEGER,"
    " IMAGE INTEGER,"
    " CAPTION BOOLEAN)";

// Runs SQL on a file through a connection of its own.
inline void ExecSql(const QString& path, const QString& sql)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error);
    const std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    if (rc != SQLITE_OK)
        throw std::runtime_error(message);
}

// The first column of the first row of a query, as text.
inline QString QuerySql(const QString& path, const QString& sql)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    QString result;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
        result = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return result;
}

class TempTable {
public:
    explicit TempTable(const char* schema = Schema)
    {
        ExecSql(Path(), QString::fromUtf8(schema));
    }
    QString Dir() const { return dir_.path(); }
    QString Path() const { return dir_.filePath(QStringLiteral("plandb.db")); }
    void Exec(const QString& sql) const { ExecSql(Path(), sql); }
    // Adds a record KEY starting at Start with the given subject and colour.
    void AddRow(const QString& key, double start, const QString& subject = {}, int color = 0) const
    {
        Exec(QStringLiteral("INSERT INTO plandb (PLANNERKEY, STARTTIME, ENDTIME, SUBJECT, COLOR, IMAGE, CAPTION)"
                            " VALUES ('%1', %2, %3, '%4', %5, 0, 1)")
                 .arg(key)
                 .arg(start, 0, 'g', 17)
                 .arg(start + 1.0 / 24, 0, 'g', 17)
                 .arg(subject)
                 .arg(color));
    }
    std::unique_ptr<TTable> Table() const
    {
        auto table = std::make_unique<TTable>();
        table->SetDatabaseName(Dir());
        table->SetTableName(QStringLiteral("plandb.db"));
        return table;
    }
    std::unique_ptr<TTable> Open() const
    {
        auto table = Table();
        table->Open();
        return table;
    }

private:
    QTemporaryDir dir_;
};

// Keys of the records in the view, walked with First/Next.
inline QStringList Keys(TDataSet& ds)
{
    QStringList keys;
    for (ds.First(); !ds.Eof(); ds.Next())
        keys << ds.FieldByName(QStringLiteral("PLANNERKEY"))->AsString();
    return keys;
}

class RecordingLink : public TDataLink {
public:
    explicit RecordingLink(QStringList* log = nullptr) : log_(log ? log : &own_) {}
    QStringList& Log() { return *log_; }
    // When set, UpdateData writes this into SUBJECT, as an editor would.
    QString PendingSubject;

protected:
    void ActiveChanged() override { *log_ << QStringLiteral("ActiveChanged"); }
    void EditingChanged() override { *log_ << QStringLiteral("EditingChanged"); }
    void DataSetChanged() override
    {
        *log_ << QStringLiteral("DataSetChanged");
        TDataLink::DataSetChanged();
    }
    void DataSetScrolled(int Distance) override
    {
        *log_ << QStringLiteral("DataSetScrolled(%1)").arg(Distance);
        TDataLink::DataSetScrolled(Distance);
    }
    void LayoutChanged() override
    {
        *log_ << QStringLiteral("LayoutChanged");
        TDataLink::LayoutChanged();
    }
    void RecordChanged(TField* Field) override
    {
        *log_ << QStringLiteral("RecordChanged(%1)").arg(Field ? Field->FieldName() : QStringLiteral("nil"));
    }
    void UpdateData() override
    {
        *log_ << QStringLiteral("UpdateData");
        if (!PendingSubject.isEmpty())
            DataSet()->FieldByName(QStringLiteral("SUBJECT"))->SetAsString(PendingSubject);
    }

private:
    QStringList own_;
    QStringList* log_;
};

// Sets day-month-year dates with '.' for one test and restores the settings.
class ScopedFormat {
public:
    explicit ScopedFormat(const QString& shortDate = QStringLiteral("dd/mm/yyyy"), QChar separator = u'.')
        : saved_(FormatSettings())
    {
        TFormatSettings s;
        s.ShortDateFormat = shortDate;
        s.DateSeparator = separator;
        s.LongTimeFormat = QStringLiteral("hh:nn:ss");
        s.TimeSeparator = u':';
        FormatSettings() = s;
    }
    ~ScopedFormat() { FormatSettings() = saved_; }

private:
    TFormatSettings saved_;
};

} // namespace datatest
