/*
 * Gives the data-binding tests a fresh SQLite file of the demo's table in a temporary directory,
 * with helpers that write and read that file directly through the sqlite3 API rather than through
 * the TTable under test. SetUpDemoSource maps the table's columns onto a day source, and maps
 * COLOR, IMAGE and CAPTION to and from item properties through its two handlers. DEZevorarTest
 * owns the table, data source, day source and planner. It resets the global format settings for
 * each test and restores them afterwards. Tests add rows first, then call MakePlanner, and only
 * then open the table.
 */
#pragma once
// Shared fixture of the data-binding tests: the demo's table in a
// temporary directory (created by the demo table tool's own code), opened
// through a TTable and a data source, and data-bound planners fed by day
// sources set up as the demo sets them up.
#include "dezevorar/TDBDaySource.h"
#include "dezevorar/TDEZevorar.h"
#include "planner/model/TPlannerCaption.h"
#include "planner/model/TPlannerDisplay.h"
#include "planner/view/TPlannerGrid.h"
#include "planner/model/TPlannerItem.h"
#include "planner/model/TPlannerItems.h"
#include "planner/model/TPlannerMode.h"
#include "platform/core/TStringList.h"
#include "platform/data/TDataSource.h"
#include "platform/data/TField.h"
#include "platform/data/TTable.h"
#include "platform/text/TFormatSettings.h"
#include "tools/makedemodb/DemoTable.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <sqlite3.h>
#include <stdexcept>

namespace dztest {

// Monday 14 December 2026: the first shown day in most tests.
inline const TDateTime Day0 = EncodeDate(2026, 12, 14);

inline TDateTime At(int dayOffset, int hour, int minute = 0)
{
    // For example, At(1, 10, 30) is Day0 + 1 + 10.5/24: 10:30 on the day after Day0.
    return Day0 + dayOffset + EncodeTime(hour, minute, 0, 0);
}

class DemoFile {
public:
    // The table file is created while the object is built, so each DemoFile starts from a fresh
    // table.
    DemoFile() { demotable::Create(Path(), false); }
    QString Dir() const { return dir_.path(); }
    QString Path() const { return dir_.filePath(QStringLiteral("plandb.db")); }

    void Exec(const QString& sql) const
    {
        sqlite3* db = nullptr;
        // Each call opens its own connection and closes it before returning or throwing, so no
        // sqlite3 handle stays open between calls.
        sqlite3_open_v2(Path().toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        char* error = nullptr;
        const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error);
        // SQLite's message is copied before sqlite3_free releases it. A failing statement then
        // surfaces as a std::runtime_error carrying that text.
        const std::string message = error ? error : "";
        sqlite3_free(error);
        sqlite3_close(db);
        if (rc != SQLITE_OK)
            throw std::runtime_error(message);
    }
    // The first column of the first row of a query, as text ("" for none).
    QString Query(const QString& sql) const
    {
        sqlite3* db = nullptr;
        sqlite3_open_v2(Path().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* stmt = nullptr;
        QString result;
        // A statement that does not prepare, a query with no row, and a NULL first value all leave
        // result empty.
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_type(stmt, 0) != SQLITE_NULL)
            result = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        return result;
    }
    // The same as a number, read as SQLite stores it (no text rounding).
    double QueryDouble(const QString& sql) const
    {
        sqlite3* db = nullptr;
        sqlite3_open_v2(Path().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* stmt = nullptr;
        // The result stays -1 when the statement does not prepare or gives no row.
        double result = -1;
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW)
            result = sqlite3_column_double(stmt, 0);
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        return result;
    }

    void AddRow(const QString& key, TDateTime start, TDateTime end, const QString& subject = QString(),
                const QString& notes = QString(), int color = 0xFFFF, int image = 1, bool caption = true) const
    {
        // Times are written with 17 significant digits so the double is read back exactly. The
        // caption flag is stored as 1 or 0.
        Exec(QStringLiteral("INSERT INTO plandb (PLANNERKEY, STARTTIME, ENDTIME, SUBJECT, NOTES, COLOR, IMAGE, CAPTION)"
                            " VALUES ('%1', %2, %3, '%4', '%5', %6, %7, %8)")
                 .arg(key)
                 .arg(start, 0, 'g', 17)
                 .arg(end, 0, 'g', 17)
                 .arg(subject, notes)
                 .arg(color)
                 .arg(image)
                 .arg(caption ? 1 : 0));
    }

private:
    QTemporaryDir dir_;
};

// A day source wired as the demo wires its sources.
inline void SetUpDemoSource(TDBDaySource& source, TDataSource* data)
{
    source.SetStartTimeField(QStringLiteral("STARTTIME"));
    source.SetEndTimeField(QStringLiteral("ENDTIME"));
    source.SetKeyField(QStringLiteral("PLANNERKEY"));
    source.SetSubjectField(QStringLiteral("SUBJECT"));
    source.SetNotesField(QStringLiteral("NOTES"));
    // Multi-day mode, stepping one day at a time.
    source.SetMode(dmMultiDay);
    source.SetDayIncrement(1);
    // When loading, the caption background copies the colour, and a true CAPTION gives a time
    // caption while false gives none.
    source.OnFieldsToItem = [](TObject*, TFields* fields, TPlannerItem* item) {
        item->SetColor(fields->FieldByName(QStringLiteral("COLOR"))->AsInteger());
        item->SetCaptionBkg(item->Color());
        item->SetImageID(fields->FieldByName(QStringLiteral("IMAGE"))->AsInteger());
        item->SetCaptionType(fields->FieldByName(QStringLiteral("CAPTION"))->AsBoolean() ? ctTime : ctNone);
    };
    // When writing back, CAPTION is stored as true only for ctTime. Any other caption type stores
    // false.
    source.OnItemToFields = [](TObject*, TFields* fields, TPlannerItem* item) {
        fields->FieldByName(QStringLiteral("COLOR"))->SetAsInteger(item->Color());
        fields->FieldByName(QStringLiteral("CAPTION"))->SetAsBoolean(item->CaptionType() == ctTime);
        fields->FieldByName(QStringLiteral("IMAGE"))->SetAsInteger(item->ImageID());
    };
    // The data source is attached last, after the field names, mode and both handlers are in
    // place.
    source.SetDataSource(data);
}

class DEZevorarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedSettings_ = FormatSettings();
        FormatSettings() = TFormatSettings();
        table = std::make_unique<TTable>();
        // The TTable is pointed at the temporary directory, and the file name serves as the table
        // name.
        table->SetDatabaseName(file.Dir());
        table->SetTableName(QStringLiteral("plandb.db"));
        data = std::make_unique<TDataSource>();
        data->SetDataSet(table.get());
    }
    void TearDown() override
    {
        // Objects are torn down in the reverse order of their links: the planner uses the source,
        // the source uses the data source, and the data source uses the table.
        planner.reset();
        source.reset();
        data.reset();
        table.reset();
        FormatSettings() = savedSettings_;
    }

    // The fixture's planner and source, attached, showing Day0 and the two
    // days after it; the table is opened by the caller.
    void MakePlanner()
    {
        source = std::make_unique<TDBDaySource>();
        SetUpDemoSource(*source, data.get());
        source->SetDay(Day0);
        planner = std::make_unique<TDEZevorar>();
        planner->resize(500, 450);
        // The source is attached after the day is set and the planner is sized.
        planner->SetItemSource(source.get());
    }

    TPlannerItems* Items() const { return planner->Items(); }
    TPlannerItem* Item(const QString& key) const { return planner->Items()->FindKey(key); }
    // Reads the field of the table's current record.
    TField* Field(const char* name) const { return table->FieldByName(QString::fromLatin1(name)); }
    // Makes the record with this key current.
    void GoTo(const QString& key) { ASSERT_TRUE(table->Locate(QStringLiteral("PLANNERKEY"), key)); }
    // The key of whichever record the table's cursor is on.
    QString CurrentKey() const { return Field("PLANNERKEY")->AsString(); }

    DemoFile file;
    std::unique_ptr<TTable> table;
    std::unique_ptr<TDataSource> data;
    std::unique_ptr<TDBDaySource> source;
    std::unique_ptr<TDEZevorar> planner;

private:
    TFormatSettings savedSettings_;
};

} // namespace dztest
