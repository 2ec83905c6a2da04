#pragma once
// The test's X display as the student meets it: xdotool finds the windows
// of the programs under test and clicks them, and one clicking test at a
// time holds the display. Every call ends with its tool, or gives up as a
// hung program's wait does (tests/support/waits.h).

#include <QByteArray>
#include <QDir>
#include <QLockFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QRegularExpression>
#include <QStringList>

#include "tests/support/waits.h"

#include <optional>

namespace testsupport {

// Runs an X tool with args; false when it could not run or failed. out: what it printed.
inline bool xtool(const QString &program, const QStringList &args, QByteArray *out = nullptr)
{
    QProcess tool;
    tool.start(program, args);
    if (!tool.waitForFinished(waitLeftMs()) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
        return false;
    if (out)
        *out = tool.readAllStandardOutput();
    return true;
}

inline bool xdotool(const QStringList &args, QByteArray *out = nullptr)
{
    return xtool(QStringLiteral("xdotool"), args, out);
}

// Whether a window manager manages the display: the root window names the
// manager's check window, and that window is there (a manager that ended
// may leave the name behind).
inline bool windowManagerRuns()
{
    QByteArray root;
    if (!xtool(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")}, &root))
        return false;
    const qsizetype hash = root.indexOf('#');
    if (hash < 0)
        return false;
    const QString check = QString::fromLatin1(root.mid(hash + 1).trimmed());
    return xtool(QStringLiteral("xprop"), {QStringLiteral("-id"), check, QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
}

// The ids of the windows a search finds ("search" and its options in args);
// none when it finds none.
inline QStringList findWindows(const QStringList &searchArgs)
{
    QByteArray found;
    if (!xdotool(QStringList{QStringLiteral("search")} + searchArgs, &found))
        return {};
    QStringList ids;
    for (const QByteArray &line : found.split('\n'))
        if (!line.trimmed().isEmpty())
            ids << QString::fromLatin1(line.trimmed());
    return ids;
}

// A window with the frame the window manager drew round it (its client
// area from xwininfo grown by _NET_FRAME_EXTENTS); nullopt while it has no
// frame or is gone.
inline std::optional<QRect> framedGeometry(const QString &id)
{
    QByteArray info, extents;
    if (!xtool(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id}, &info)
        || !xtool(QStringLiteral("xprop"), {QStringLiteral("-id"), id, QStringLiteral("_NET_FRAME_EXTENTS")}, &extents)
        || !extents.contains('='))
        return std::nullopt;
    const auto value = [&](const char *label) {
        const int at = int(info.indexOf(label));
        return at < 0 ? -1 : info.mid(at + int(qstrlen(label))).split('\n').first().trimmed().toInt();
    };
    const QRect area(value("Absolute upper-left X:"), value("Absolute upper-left Y:"), value("Width:"), value("Height:"));
    const QList<QByteArray> e = extents.mid(extents.indexOf('=') + 1).split(',');
    if (area.width() <= 0 || e.size() != 4)
        return std::nullopt;
    // left, right, top, bottom
    return area.adjusted(-e[0].trimmed().toInt(), -e[2].trimmed().toInt(), e[1].trimmed().toInt(), e[3].trimmed().toInt());
}

// Where a window lies on the screen; nullopt when it is gone.
inline std::optional<QRect> windowGeometry(const QString &id)
{
    QByteArray shell;
    if (!xdotool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), id}, &shell))
        return std::nullopt;
    int x = 0, y = 0, w = 0, h = 0;
    for (const QByteArray &line : shell.split('\n')) {
        const QList<QByteArray> parts = line.split('=');
        if (parts.size() != 2)
            continue;
        const int v = parts[1].trimmed().toInt();
        if (parts[0] == "X")
            x = v;
        else if (parts[0] == "Y")
            y = v;
        else if (parts[0] == "WIDTH")
            w = v;
        else if (parts[0] == "HEIGHT")
            h = v;
    }
    return QRect(x, y, w, h);
}

// A click of the left button at a point of the screen.
inline bool clickAt(QPoint screen)
{
    return xdotool({QStringLiteral("mousemove"), QString::number(screen.x()), QString::number(screen.y()),
                    QStringLiteral("click"), QStringLiteral("1")});
}

// The tests that click run one at a time on a display: a window of one test
// may lie over the point where another clicks. CTest already runs them one
// at a time (ON_THE_DISPLAY in tests/process/CMakeLists.txt); the hold keeps
// to it when several runs share the display. Held until destroyed.
class DisplayHold {
public:
    // Fails when another test kept the display for all the time this one has.
    testing::AssertionResult hold()
    {
        QString display = QProcessEnvironment::systemEnvironment().value(QStringLiteral("DISPLAY"));
        display.remove(QRegularExpression(QStringLiteral("[^0-9A-Za-z]")));
        m_lock.emplace(QDir::temp().filePath(QStringLiteral("varnholt-clicks-") + display + QStringLiteral(".lock")));
        m_lock->setStaleLockTime(0); // held as long as a test runs; a dead holder's lock is taken over
        if (m_lock->tryLock(waitLeftMs()))
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << "another test kept the display " << display.toStdString()
                                           << " all this time: a case that clicks on the display is named in "
                                              "ON_THE_DISPLAY (tests/process/CMakeLists.txt), so CTest runs one at a time";
    }

private:
    std::optional<QLockFile> m_lock;
};

// A window manager on the display for the test's time, as on a student's
// desktop: openbox, started unless one runs already (openbox then leaves at
// once), and ended with the test.
class WindowManager {
public:
    ~WindowManager() { end(); }
    // False when none came to run on the display.
    bool ensure()
    {
        // Ours manages the display once it has set the root's check window.
        // One that finds another manager there says so and ends; that one
        // may be the manager of the test before, still going, so ours is
        // started again until a manager runs.
        return waitUntil("a window manager takes the display", [&] {
            if (windowManagerRuns())
                return true;
            if (m_openbox.state() == QProcess::NotRunning) {
                m_openbox.start(QStringLiteral("openbox"), {});
                (void)m_openbox.waitForStarted(waitLeftMs());
            }
            return false;
        });
    }
    void end()
    {
        if (m_openbox.state() == QProcess::NotRunning)
            return;
        m_openbox.terminate();
        if (!m_openbox.waitForFinished(5000)) {
            m_openbox.kill();
            m_openbox.waitForFinished(5000);
        }
    }

private:
    QProcess m_openbox;
};

} // namespace testsupport
