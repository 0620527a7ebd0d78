#pragma once
// The example's table of appointments: one SQLite file, appointments.db,
// holding the table "appointments". The planner library opens tables but
// never creates them, so the application does.
#include "platform/text/TDateTime.h"

#include <QString>

class TTable;

inline const char* const AppointmentFileName = "appointments.db";

// Creates Folder/appointments.db with an empty table unless the file is
// there; returns false with a message when it cannot.
bool CreateAppointmentFile(const QString& Folder, QString& Error);

// Three appointments around Day, appended through the open table.
void AddSampleAppointments(TTable& Table, TDateTime Day);
