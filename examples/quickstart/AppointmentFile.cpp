/*
 * Creates the example's SQLite file through the raw SQLite API, then fills the table through the
 * platform's table class, with one Append and Post pair per sample record.
 */
#include "AppointmentFile.h"

#include "platform/data/TField.h"
#include "platform/data/TTable.h"

#include <QDir>
#include <sqlite3.h>

bool CreateAppointmentFile(const QString& Folder, QString& Error)
{
    const QString path = QDir(Folder).filePath(QString::fromLatin1(AppointmentFileName));
    sqlite3* db = nullptr;
    // READWRITE with CREATE makes the file when it is missing. IF NOT EXISTS leaves an existing
    // table as it is, so a repeated call succeeds without changing anything.
    int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    char* message = nullptr;
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db,
                          "CREATE TABLE IF NOT EXISTS appointments ("
                          " KEY VARCHAR(38) UNIQUE,"
                          " STARTTIME DATETIME,"
                          " ENDTIME DATETIME,"
                          " SUBJECT VARCHAR(100),"
                          " NOTES TEXT)",
                          nullptr, nullptr, &message);
    // When the open fails, message is still null, and the text comes from sqlite3_errmsg on the
    // handle.
    if (rc != SQLITE_OK)
        Error = QStringLiteral("%1: %2").arg(path, QString::fromUtf8(message ? message : sqlite3_errmsg(db)));
    sqlite3_free(message);
    // sqlite3_free and sqlite3_close accept null, so both run on every path.
    sqlite3_close(db);
    return rc == SQLITE_OK;
}

void AddSampleAppointments(TTable& Table, TDateTime Day)
{
    struct Sample {
        const char* Key;
        int Days, Hour, Minutes, Length;
        const char* Subject;
        const char* Notes;
    };
    static const Sample samples[] = {
        {"sample-1", 0, 9, 0, 90, "Planning", "Sprint <b>goals</b>"},
        {"sample-2", 1, 14, 0, 60, "Customer call", "Bring the <i>offer</i>"},
        {"sample-3", 2, 11, 30, 30, "Dentist", ""},
    };
    for (const Sample& s : samples) {
        // TDateTime counts in days, so whole Days shift the date and EncodeTime adds the time of
        // day: sample-3 starts two days after Day at 11:30.
        const TDateTime start = Day + s.Days + EncodeTime(s.Hour, s.Minutes, 0, 0);
        Table.Append();
        Table.FieldByName("KEY")->SetAsString(QString::fromLatin1(s.Key));
        Table.FieldByName("STARTTIME")->SetAsDateTime(start);
        // Length is in minutes, and dividing by 1440 makes it a day fraction, so sample-1's 90
        // minutes end it at 10:30.
        Table.FieldByName("ENDTIME")->SetAsDateTime(start + s.Length / (24.0 * 60));
        Table.FieldByName("SUBJECT")->SetAsString(QString::fromUtf8(s.Subject));
        Table.FieldByName("NOTES")->SetAsString(QString::fromUtf8(s.Notes));
        Table.Post();
    }
}
