#pragma once
// The simulator as a student starts it: the built program in a process of
// its own, a fresh data folder, a project of the fixtures on its command
// line (which opens it and goes Online). The test plays the world program:
// it finds the simulator's words as a world does. Every wait is for an
// event, and gives up only on a hung program (tests/support/waits.h).

#include "tests/process/processwaits.h"
#include "tests/support/tempfolder.h"
#include "tests/support/testwords.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace testsupport {

class SimulatorProcess : public ::testing::Test {
protected:
    // Copies the fixture (a path below the fixtures folder) to Labs/<asFile>
    // in the test's data folder and starts the simulator on it; platform:
    // offscreen, or xcb for a test that clicks its windows on the display.
    void startOn(const char *fixture, const QString &asFile, const QString &platform = QStringLiteral("offscreen"))
    {
        tmp.useAsAppData();
        // The program's instance lock, and the words wherever the platform
        // keeps them, in a folder of this test only, shared with the program.
        const QString runtime = tmp.makeFolder(QStringLiteral("run"));
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        tmp.env().set("XDG_RUNTIME_DIR", runtime);
        tmp.env().set("VARNHOLT_WORD_PREFIX", QString::fromStdString(words.prefix()));
        tmp.env().set("QT_QPA_PLATFORM", platform);
        QFile source(QStringLiteral(VARNHOLT_FIXTURES "/") + QLatin1String(fixture));
        ASSERT_TRUE(source.open(QIODevice::ReadOnly)) << source.fileName().toStdString();
        project = tmp.writeFile(QStringLiteral("Labs/") + asFile, source.readAll());
        program.setProcessEnvironment(programEnvironment());
        program.setProcessChannelMode(QProcess::MergedChannels);
        if (beforeStart)
            beforeStart();
        program.start(QStringLiteral(VARNHOLT_PROGRAM), {project});
        ASSERT_TRUE(program.waitForStarted(waitLeftMs())) << program.errorString().toStdString();
    }
    // The environment the program starts with: the test's own, as a student's
    // shell hands it on; a test may take something out of it.
    virtual QProcessEnvironment programEnvironment() const { return QProcessEnvironment::systemEnvironment(); }
    void TearDown() override
    {
        program.terminate();
        if (!program.waitForFinished(5000)) {
            program.kill();
            program.waitForFinished(5000);
        }
    }

    // Waits for what the test judges, as long as a program may take
    // before it is called hung.
    static testing::AssertionResult waitFor(const std::function<bool()> &done) { return waitUntil(done); }
    // A word as a world program holds it (unmapped when it never came).
    platform::ipc::SharedWord heldWord(shared::WordId id, int ms = waitLeftMs())
    {
        return openHeldWord(words.prefix(), id, ms);
    }

    // What the program printed so far, for a failure's message.
    std::string said()
    {
        program.waitForReadyRead(0);
        return program.readAll().toStdString();
    }

    // Runs in startOn once the program's words have their place, before
    // the program starts (a world whose inputs are set before the first
    // pass writes them here).
    std::function<void()> beforeStart;

    TempFolder tmp;
    TestWordPrefix words;
    QString project;
    QProcess program;
};

} // namespace testsupport
