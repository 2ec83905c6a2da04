#pragma once
// A lab's solution as a teacher proves it: the built simulator in a process
// of its own with the solution on its command line, which opens it, goes
// Online and starts the lab's world from the project's I/O panel file; the
// world is the real program beside the simulator, offscreen. The test is
// the probe: it reads the shared words as the student would watch the
// world, and presses the pendant's buttons by setting their input bits
// until the program has seen them. Every wait is for an event, gives up
// only on a hung program (tests/support/waits.h) and says what the student
// would have seen instead.

#include "platform/ipc/process.h"
#include "platform/ipc/sharedword.h"
#include "tests/process/desktop.h"
#include "tests/process/processwaits.h"
#include "shared/words.h"
#include "tests/support/tempfolder.h"
#include "tests/support/testwords.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <map>
#include <optional>

namespace testsupport {

class LabProcess : public ::testing::Test {
protected:
    // Copies the solution and its panel file beside each other into a
    // folder of the test and starts the simulator on it; world: the world
    // program the panel file starts, to be told to end afterwards (empty
    // for the valve, which runs inside the simulator).
    // onScreen: the programs run on the test's X display instead of
    // offscreen, for a world whose pendant the probe must click.
    // starter: the student's starter instead of the solution.
    void startLab(const QString &lab, const QString &world, bool onScreen = false, bool starter = false)
    {
        m_world = world;
        if (onScreen) {
            ASSERT_NO_FATAL_FAILURE(holdTheScreen());
        }
        tmp.useAsAppData();
        runtime = tmp.makeFolder(QStringLiteral("run"));
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        tmp.env().set("XDG_RUNTIME_DIR", runtime);
        tmp.env().set("VARNHOLT_WORD_PREFIX", QString::fromStdString(words.prefix()));
        tmp.env().set("QT_QPA_PLATFORM", onScreen ? QStringLiteral("xcb") : QStringLiteral("offscreen"));
        for (const char *extension : {".V5X", ".IO"}) {
            QFile solution((starter ? QStringLiteral(VARNHOLT_LAB_STARTERS "/") : QStringLiteral(VARNHOLT_LAB_SOLUTIONS "/"))
                           + lab + QLatin1String(extension));
            ASSERT_TRUE(solution.open(QIODevice::ReadOnly)) << solution.fileName().toStdString();
            project = tmp.writeFile(QStringLiteral("Labs/") + lab + QLatin1String(extension), solution.readAll());
        }
        project = tmp.filePath(QStringLiteral("Labs/") + lab + QStringLiteral(".V5X"));
        simulator.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
        simulator.setProcessChannelMode(QProcess::MergedChannels);
        simulator.start(QStringLiteral(VARNHOLT_PROGRAM), {project});
        ASSERT_TRUE(simulator.waitForStarted(waitLeftMs())) << simulator.errorString().toStdString();
        // A world inside the simulator (the valve) has no program of its own.
        if (!m_world.isEmpty()) {
            ASSERT_TRUE(waitFor([this] { return platform::ipc::isProgramRunning(m_world, runtime); }))
                << "the lab's world " << m_world.toStdString() << " did not start with the project. The simulator said:\n"
                << said();
        }
    }
    void TearDown() override
    {
        // The world ends when its bit leaves VarnholtZZ, whatever the
        // simulator did; then the simulator is ended.
        if (!m_world.isEmpty()) {
            word(shared::WordId::ZZ).store32(0);
            (void)pollUntil(kEndMs, [this] { return !platform::ipc::isProgramRunning(m_world, runtime); });
        }
        simulator.terminate();
        if (!simulator.waitForFinished(5000)) {
            simulator.kill();
            simulator.waitForFinished(5000);
        }
    }

    // How long the teardown gives the world to end before the simulator
    // is ended anyway (the test has judged by then).
    static constexpr int kEndMs = 30000;

    // Waits for what the test judges, as long as a program may take
    // before it is called hung.
    static testing::AssertionResult waitFor(const std::function<bool()> &done) { return waitUntil(done); }
    // Looks at look() for ms of the plant's time (the world runs on the
    // clock): a pressure watched while it should hold its band.
    static void watchFor(int ms, const std::function<void()> &look)
    {
        (void)pollUntil(ms, [&] {
            look();
            return false;
        });
    }

    // A word as a world holds it, opened once the simulator holds it.
    platform::ipc::SharedWord &word(shared::WordId id)
    {
        auto found = m_words.find(id);
        if (found != m_words.end())
            return found->second;
        platform::ipc::SharedWord opened = openHeldWord(words.prefix(), id);
        return m_words.emplace(id, std::move(opened)).first->second;
    }
    bool bit(shared::WordId id, int n) { return (word(id).load32() >> n) & 1u; }
    float real(shared::WordId id) { return std::bit_cast<float>(word(id).load32()); }

    // A pendant button pressed until the program shows it has seen it
    // (seen() holds), then let go; false when the program never saw it.
    bool press(shared::WordId input, int n, const std::function<bool()> &seen)
    {
        platform::ipc::SharedWord &w = word(input);
        const std::uint32_t mask = 1u << n;
        const bool saw = waitFor([&] {
            if (!(w.load32() & mask)) {
                w.store32(w.load32() | mask);
                w.flush();
            }
            return seen();
        });
        // Only the button's bit is let go; the world's own bits stay.
        if (w.load32() & mask) {
            w.store32(w.load32() & ~mask);
            w.flush();
        }
        return saw;
    }

    // A click of the mouse's left button at a point of the world's window
    // (its client area, x to the right, y down from its bottom edge): the
    // pendant's own button, pressed as the student presses it. The window
    // is found by its title on the test's X display; false when it is not
    // there or the click could not be made.
    bool clickInWorld(const QString &title, int x, int yFromBottom)
    {
        QStringList found;
        if (!waitFor([&] {
                found = findWindows({QStringLiteral("--name"), QLatin1Char('^') + title + QLatin1Char('$')});
                return !found.isEmpty();
            }))
            return false;
        const std::optional<QRect> window = windowGeometry(found.first());
        return window && window->height() > yFromBottom
            && xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), found.first(), QString::number(x),
                        QString::number(window->height() - yFromBottom), QStringLiteral("click"), QStringLiteral("1")});
    }

    // The client size of the world's window of that title on the test's X
    // display; nothing when it is not there.
    std::optional<QSize> worldSize(const QString &title)
    {
        QStringList found;
        if (!waitFor([&] {
                found = findWindows({QStringLiteral("--name"), QLatin1Char('^') + title + QLatin1Char('$')});
                return !found.isEmpty();
            }))
            return std::nullopt;
        const std::optional<QRect> window = windowGeometry(found.first());
        return window ? std::optional<QSize>(window->size()) : std::nullopt;
    }

    std::string said()
    {
        simulator.waitForReadyRead(0);
        return simulator.readAll().toStdString();
    }

    TempFolder tmp;
    TestWordPrefix words;
    QString runtime;
    QString project;
    QProcess simulator;

private:
    // The tests that click run one at a time on a display: two rack windows
    // share one title, and a window of one test may lie over the point where
    // another clicks. The hold lasts until the test's programs are gone.
    void holdTheScreen()
    {
        ASSERT_TRUE(m_screen.hold());
    }

    DisplayHold m_screen;
    QString m_world;
    std::map<shared::WordId, platform::ipc::SharedWord> m_words;
};

} // namespace testsupport
