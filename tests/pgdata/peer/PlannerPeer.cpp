// The second client of the two-process tests: a data-bound planner on the
// shared table in a process of its own, driven through stdin, one command
// a line, each answered with one line on stdout:
//
//   wait KEY BEGIN POS MS   "ok ELAPSED" once its item KEY shows at BEGIN
//                           in POS (live follow, through the event loop),
//                           or "timeout STATE" after MS milliseconds
//   waitgone KEY MS         the same for the item's disappearance
//   move KEY BEGIN POS      moves its item as a drag would: "done" or
//                           "error MESSAGE"
//   state KEY               "item BEGIN END POS" or "none"
//   quit
//
//   pgdata_planner_peer WHERE DAY
#include "tests/pgdata/BoundPlanner.h"

#include "platform/core/Exceptions.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSocketNotifier>
#include <QStringList>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <unistd.h>

namespace {

void Reply(const QString& line)
{
    const QByteArray bytes = line.toUtf8() + '\n';
    if (write(STDOUT_FILENO, bytes.constData(), size_t(bytes.size())) != bytes.size())
        _exit(3);
}

QString State(const BoundPlanner& p, const QString& key)
{
    const TPlannerItem* item = p.Item(key);
    return item ? QStringLiteral("item %1 %2 %3").arg(item->ItemBegin()).arg(item->ItemEnd()).arg(item->ItemPos())
                : QStringLiteral("none");
}

// Answers when Done holds, checked after every turn of the event loop.
void WaitFor(std::function<bool()> done, int ms, std::function<QString()> state)
{
    auto* clock = new QElapsedTimer;
    clock->start();
    auto* timer = new QTimer;
    timer->setInterval(1);
    QObject::connect(timer, &QTimer::timeout, [=] {
        if (done()) {
            Reply(QStringLiteral("ok %1").arg(clock->nsecsElapsed() / 1e6, 0, 'f', 2));
        } else if (clock->elapsed() > ms) {
            Reply(QStringLiteral("timeout ") + state());
        } else {
            return;
        }
        timer->stop();
        timer->deleteLater();
        delete clock;
    });
    timer->start();
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 3)
        return 2;
    try {
        BoundPlanner p(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]).toDouble());
        QByteArray buffer;
        QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
        QObject::connect(&input, &QSocketNotifier::activated, [&] {
            char chunk[1024];
            const ssize_t n = read(STDIN_FILENO, chunk, sizeof chunk);
            if (n <= 0) {
                app.quit();
                return;
            }
            buffer.append(chunk, n);
            qsizetype nl;
            while ((nl = buffer.indexOf('\n')) >= 0) {
                const QStringList w = QString::fromUtf8(buffer.left(nl)).split(u' ', Qt::SkipEmptyParts);
                buffer.remove(0, nl + 1);
                if (w.isEmpty())
                    continue;
                const QString key = w.value(1);
                if (w[0] == u"wait" && w.size() == 5) {
                    const int begin = w[2].toInt(), pos = w[3].toInt();
                    WaitFor([&p, key, begin, pos] {
                        const TPlannerItem* i = p.Item(key);
                        return i && i->ItemBegin() == begin && i->ItemPos() == pos;
                    }, w[4].toInt(), [&p, key] { return State(p, key); });
                } else if (w[0] == u"waitgone" && w.size() == 3) {
                    WaitFor([&p, key] { return !p.Item(key); }, w[2].toInt(), [&p, key] { return State(p, key); });
                } else if (w[0] == u"move" && w.size() == 4) {
                    try {
                        p.Move(key, w[2].toInt(), w[3].toInt());
                        Reply(QStringLiteral("done"));
                    } catch (const Exception& e) {
                        Reply(QStringLiteral("error ") + e.Message().simplified());
                    }
                } else if (w[0] == u"state") {
                    Reply(State(p, key));
                } else if (w[0] == u"quit") {
                    app.quit();
                } else {
                    Reply(QStringLiteral("error unknown command"));
                }
            }
        });
        Reply(QStringLiteral("ready"));
        return app.exec();
    } catch (const Exception& e) {
        std::fprintf(stderr, "pgdata_planner_peer: %s\n", e.what());
        return 1;
    }
}
