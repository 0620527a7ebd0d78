// The quick-start application.
//
//   quickstart [FOLDER]                  shows the window; the table is
//                                        FOLDER/appointments.db (default:
//                                        the current folder), created with
//                                        sample records when missing
//   quickstart --smoke [--screenshot F]  builds the window on a table in a
//                                        temporary folder, checks that the
//                                        planners work, optionally saves the
//                                        window as a PNG, and exits
#include "AppointmentFile.h"
#include "ScheduleWindow.h"
#include "SmokeCheck.h"

#include "platform/data/TTable.h"
#include "platform/text/TDateTime.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdio>
#include <exception>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const bool smoke = args.removeAll(QStringLiteral("--smoke")) > 0;
    QString screenshot;
    if (const qsizetype at = args.indexOf(QStringLiteral("--screenshot")); at >= 0) {
        if (at + 1 >= args.size()) {
            std::fprintf(stderr, "usage: quickstart [--smoke] [--screenshot FILE.png] [FOLDER]\n");
            return 2;
        }
        screenshot = args.takeAt(at + 1);
        args.removeAt(at);
    }

    QTemporaryDir scratch;
    const QString folder = smoke ? scratch.path() : args.value(0, QDir::currentPath());
    if (smoke && !scratch.isValid()) {
        std::fprintf(stderr, "quickstart: no temporary folder: %s\n", qPrintable(scratch.errorString()));
        return 1;
    }
    QString error;
    if (!CreateAppointmentFile(folder, error)) {
        std::fprintf(stderr, "quickstart: %s\n", qPrintable(error));
        return 1;
    }

    try {
        ScheduleWindow window(folder);
        if (window.Table()->IsEmpty())
            AddSampleAppointments(*window.Table(), Date());
        if (smoke)
            return RunSmokeCheck(window, screenshot);
        window.show();
        return app.exec();
    } catch (const std::exception& e) {
        // Opening a table that is not ours (wrong columns, locked, read-only
        // folder) ends up here.
        std::fprintf(stderr, "quickstart: %s\n", e.what());
        return 1;
    }
}
