// Demo entry point.
//
//   planner_demo [--dir FOLDER | --db WHERE] [--screenshot FILE.png]
//
// The table "plandb.db" is opened from FOLDER, or from the working folder;
// --db names another table, a file or a PostgreSQL URI
// ("postgresql://user@host/dbname?table=plandb"), shared live with the
// other clients on it.
// With --screenshot the main window is rendered offscreen into a PNG after
// it has loaded, instead of being shown.
#include "demo/TForm1.h"
#include "platform/controls/MessageBox.h"

#include <QApplication>
#include <QImage>
#include <QString>
#include <cstdio>
#include <exception>
#include <memory>

namespace {

QString ValueOf(const QStringList& args, const QString& name)
{
    const qsizetype at = args.indexOf(name);
    return at >= 0 && at + 1 < args.size() ? args[at + 1] : QString();
}

int Screenshot(TForm1& window, const QString& file)
{
    window.resize(window.sizeHint());
    window.show();
    QApplication::processEvents();
    QImage image(window.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    window.render(&image);
    if (!image.save(file)) {
        std::fprintf(stderr, "planner_demo: cannot write %s\n", qPrintable(file));
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    for (const char* option : {"--screenshot", "--dir", "--db"}) {
        if (args.contains(option) && ValueOf(args, option).isEmpty()) {
            std::fprintf(stderr, "usage: planner_demo [--dir FOLDER | --db WHERE] [--screenshot FILE.png]\n");
            return 2;
        }
    }
    std::unique_ptr<TForm1> window;
    try {
        window = std::make_unique<TForm1>(ValueOf(args, "--dir"), ValueOf(args, "--db"));
    } catch (const std::exception& error) {
        // Without its table the demo has nothing to show.
        MessageDlg(QString::fromUtf8(error.what()), mtError, TMsgDlgButtons{mbOK});
        std::fprintf(stderr, "planner_demo: %s\n", error.what());
        return 1;
    }
    const QString shot = ValueOf(args, "--screenshot");
    if (!shot.isEmpty())
        return Screenshot(*window, shot);
    window->show();
    return app.exec();
}
