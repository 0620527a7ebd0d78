#pragma once
// What `quickstart --smoke` checks, so that a package that installs but
// does not work fails the test run that builds this example.
#include <QString>

class ScheduleWindow;

// Runs the checks on a window whose table holds the sample appointments;
// prints each failure and returns the process exit code. Saves the window
// as a PNG to Screenshot when it is not empty.
int RunSmokeCheck(ScheduleWindow& Window, const QString& Screenshot);
