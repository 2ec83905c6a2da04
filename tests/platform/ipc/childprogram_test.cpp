#include "platform/ipc/childprogram.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>

namespace platform::ipc {
namespace {

QString script(const QTemporaryDir &dir, const QString &name, const QByteArray &body)
{
    QFile file(dir.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n" + body);
    file.close();
    EXPECT_TRUE(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    return file.fileName();
}

TEST(ChildProgram, RunsUntilAskedToCloseAndIsClosedWhenItsOwnerGoes)
{
    QTemporaryDir dir;
    const QString program = script(dir, "waits", "exec sleep 60\n");
    qint64 pid = 0;
    {
        ChildProgram child;
        const StartResult started = child.start(program);
        ASSERT_TRUE(started.ok) << started.error.toStdString();
        EXPECT_TRUE(child.isRunning());
        EXPECT_EQ(child.pid(), started.pid);
        pid = started.pid;
        child.askToClose();
        EXPECT_FALSE(child.isRunning());
        EXPECT_EQ(child.pid(), 0);
        ASSERT_TRUE(child.start(program).ok);
        pid = child.pid();
    }
    // The owner gone, its program is gone too (and reaped: no such process).
    EXPECT_NE(::kill(pid_t(pid), 0), 0);
}

TEST(ChildProgram, RefusesWhatIsNoProgramAndSeesOneThatEnded)
{
    QTemporaryDir dir;
    ChildProgram child;
    struct Case {
        QString program;
        const char *fragment;
    } cases[] = {{QString(), "Not a full program path"},
                 {QStringLiteral("sleep"), "Not a full program path"}, // no lookup along PATH
                 {dir.filePath("missing"), "No program at"}};
    for (const Case &c : cases) {
        const StartResult started = child.start(c.program);
        EXPECT_FALSE(started.ok) << c.program.toStdString();
        EXPECT_TRUE(started.error.contains(QString::fromLatin1(c.fragment))) << started.error.toStdString();
    }
    ASSERT_TRUE(child.start(script(dir, "quick", "exit 0\n")).ok);
    for (int i = 0; i < 100 && child.isRunning(); ++i)
        QThread::msleep(50);
    EXPECT_FALSE(child.isRunning());
}

TEST(FindOnPath, FirstNameFoundInAnyFolderWins)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkdir("a");
    QDir(dir.path()).mkdir("b");
    QFile::copy(script(dir, "x", "exit 0\n"), dir.filePath("b/second"));
    QFile::copy(script(dir, "y", "exit 0\n"), dir.filePath("a/third"));
    QFile plain(dir.filePath("a/first"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly)); // not executable
    plain.close();
    const QString path = dir.filePath("a") + ":" + dir.filePath("b");
    EXPECT_EQ(findOnPath({"first", "second", "third"}, path), dir.filePath("b/second"));
    EXPECT_EQ(findOnPath({"third", "second"}, path), dir.filePath("a/third"));
    EXPECT_EQ(findOnPath({"b/second", "nothing"}, dir.path()), QString());
    EXPECT_EQ(findOnPath({"second"}, QString()), QString());
}

} // namespace
} // namespace platform::ipc
