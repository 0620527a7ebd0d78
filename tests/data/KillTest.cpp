// A writer killed with SIGKILL in the middle of its work loses nothing it
// reported as done, and leaves a file that SQLite finds intact.
#include "tests/data/DataTestSupport.h"

#include <QElapsedTimer>
#include <QSet>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace datatest;

namespace {

struct Child {
    pid_t pid = -1;
    int out = -1;
};

Child StartWriter(const QString& dir, int round)
{
    int fds[2];
    if (pipe(fds) != 0)
        return {};
    const QByteArray d = dir.toLocal8Bit();
    const QByteArray r = QByteArray::number(round);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        close(fds[0]);
        close(fds[1]);
        execl(KILL_WRITER_PATH, KILL_WRITER_PATH, d.constData(), r.constData(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    return {pid, fds[0]};
}

// Reads whole lines from fd until `wanted` lines arrived (then returns
// true) or the stream ends or 60 s pass.
bool ReadLines(int fd, QByteArray& buffer, QList<QByteArray>& lines, int wanted)
{
    QElapsedTimer clock;
    clock.start();
    while (wanted < 0 || lines.size() < wanted) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 1000) < 0 || clock.elapsed() > 60000)
            return false;
        char chunk[4096];
        const ssize_t n = read(fd, chunk, sizeof chunk);
        if (n <= 0)
            return wanted < 0;
        buffer.append(chunk, n);
        qsizetype nl;
        while ((nl = buffer.indexOf('\n')) >= 0) {
            lines << buffer.left(nl);
            buffer.remove(0, nl + 1);
        }
    }
    return true;
}

} // namespace

TEST(KillTest, EveryReturnedPostSurvivesSigkill)
{
    TempTable table;
    QSet<QString> posted;
    QSet<QString> deleted;
    QSet<QString> deleting;
    // Kill at different points of the run, against the same file.
    const int killAfter[] = {7, 120, 333};
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        const Child child = StartWriter(table.Dir(), round);
        ASSERT_GT(child.pid, 0);
        QByteArray buffer;
        QList<QByteArray> lines;
        const bool reached = ReadLines(child.out, buffer, lines, killAfter[round]);
        kill(child.pid, SIGKILL);
        int status = 0;
        waitpid(child.pid, &status, 0);
        ReadLines(child.out, buffer, lines, -1); // what it reported before dying
        close(child.out);
        ASSERT_TRUE(reached) << "the writer stopped early, status " << status;
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        for (const QByteArray& line : lines) {
            const QString key = QString::fromUtf8(line.mid(1));
            (line.startsWith('+') ? posted : line.startsWith('-') ? deleted : deleting).insert(key);
        }
    }
    EXPECT_EQ(QuerySql(table.Path(), "PRAGMA integrity_check"), "ok");
    auto t = table.Open();
    QSet<QString> present;
    for (const QString& k : Keys(*t))
        present.insert(k);
    int checked = 0;
    for (const QString& key : posted) {
        if (deleting.contains(key) && !deleted.contains(key))
            continue; // killed during its Delete: either way is right
        if (deleted.contains(key))
            EXPECT_FALSE(present.contains(key)) << key.toStdString() << " was deleted";
        else
            EXPECT_TRUE(present.contains(key)) << key.toStdString() << " was posted";
        ++checked;
    }
    EXPECT_GE(checked, 300); // about five in seven report lines are posts
    // At most the one record per round whose Post was cut short is extra.
    EXPECT_LE(present.size() - (posted - deleted).size(), 3);
}
