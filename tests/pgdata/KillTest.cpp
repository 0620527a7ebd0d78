// A client killed with SIGKILL in the middle of its writes: the server
// keeps every record whose Post returned, drops every one whose Delete
// returned, and holds nothing half-written.
#include "tests/data/Engines.h"

#include <QElapsedTimer>
#include <QSet>
#include <csignal>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace enginetest;

namespace {

struct Child {
    pid_t pid = -1;
    int out = -1;
};

Child StartWriter(const QString& where, int round)
{
    int fds[2];
    if (pipe(fds) != 0)
        return {};
    const QByteArray w = where.toLocal8Bit();
    const QByteArray r = QByteArray::number(round);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        close(fds[0]);
        close(fds[1]);
        execl(KILL_WRITER_PATH, KILL_WRITER_PATH, w.constData(), r.constData(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    return {pid, fds[0]};
}

// Reads whole lines until `wanted` arrived (true), or the stream ends
// (true when wanted < 0), or 60 s pass.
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

TEST(PostgresFaults, EveryReturnedPostSurvivesAKilledClient)
{
    if (ServerConnInfo().isEmpty())
        GTEST_SKIP() << NoServerMessage();
    PostgresEngine engine;
    QSet<QString> posted, deleted, deleting;
    const int killAfter[] = {5, 60, 150};
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        const Child child = StartWriter(engine.Where(), round);
        ASSERT_GT(child.pid, 0);
        QByteArray buffer;
        QList<QByteArray> lines;
        const bool reached = ReadLines(child.out, buffer, lines, killAfter[round]);
        kill(child.pid, SIGKILL);
        int status = 0;
        waitpid(child.pid, &status, 0);
        ReadLines(child.out, buffer, lines, -1);
        close(child.out);
        ASSERT_TRUE(reached) << "the writer stopped early, status " << status;
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        for (const QByteArray& line : lines) {
            const QString key = QString::fromUtf8(line.mid(1));
            (line.startsWith('+') ? posted : line.startsWith('-') ? deleted : deleting).insert(key);
        }
    }
    auto t = engine.Open();
    QSet<QString> present;
    for (t->First(); !t->Eof(); t->Next())
        present.insert(t->FieldByName(QStringLiteral("PLANNERKEY"))->AsString());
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
    EXPECT_GE(checked, 150);
    // At most the one record per round whose Post was cut short is extra.
    EXPECT_LE(present.size() - (posted - deleted).size(), 3);
    // Every record is whole: a Post is one transaction.
    EXPECT_EQ(engine.Query(QStringLiteral("SELECT COUNT(*) FROM %T WHERE \"NOTES\" IS NULL OR length(\"NOTES\") <> 2000"
                                          " OR \"STARTTIME\" IS NULL OR \"ENDTIME\" IS NULL OR \"SUBJECT\" <> \"PLANNERKEY\"")),
              QStringLiteral("0"));
}
