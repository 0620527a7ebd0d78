// Demo entry point. With --screenshot FILE the main window is rendered
// offscreen into a PNG instead of being shown.
#include "demo/DemoWindow.h"

#include <QApplication>
#include <QImage>
#include <QString>
#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    DemoWindow window;
    const QStringList args = app.arguments();
    const qsizetype shot = args.indexOf("--screenshot");
    if (shot >= 0) {
        if (shot + 1 >= args.size()) {
            std::fprintf(stderr, "usage: planner_demo --screenshot FILE.png\n");
            return 2;
        }
        window.resize(window.sizeHint());
        QImage image(window.size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        window.render(&image);
        if (!image.save(args[shot + 1])) {
            std::fprintf(stderr, "planner_demo: cannot write %s\n", qPrintable(args[shot + 1]));
            return 1;
        }
        return 0;
    }
    window.show();
    return app.exec();
}
