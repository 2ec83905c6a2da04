#pragma once
// A Teach Pendant test: a world test with the click sound and a count of
// its clicks, clicks at a point, and the pendant shown in the world window
// (without a scene) as the student meets it.

#include "worlds/common/core/worldshell.h"
#include "worlds/common/ui/worldwindow.h"

#include "tests/worlds/worldtest.h"

#include <QDir>
#include <QSignalSpy>
#include <QString>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace testsupport {

class PendantTest : public WorldTest {
protected:
    // The window goes before the fixture's world it shows.
    void TearDown() override { m_window.reset(); }

    // The pendant in the world window at 800 x 600, the world polling,
    // until the panels have appeared.
    void showInWindow(worlds::WorldShell &shell, worlds::CameraControl &camera, QWidget *pendant,
                      std::function<void()> panelsShown = {})
    {
        m_window = std::make_unique<worlds::WorldWindow>(shell, camera, m_click, pendant);
        m_window->onPanelsShown = std::move(panelsShown);
        m_window->resize(800, 600);
        m_window->show();
        shell.startPolling();
        m_clock.advance(shell.spec().panelsDelayMs);
    }
    // The left button pressed and let go at a point of w.
    static void click(QWidget *w, QPoint at)
    {
        QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, at);
    }
    // Where a picture is saved: the test's working folder.
    [[nodiscard]] static QString shot(const char *name)
    {
        return QDir::current().filePath(QString::fromLatin1(name));
    }

    worlds::ClickSound m_click;
    QSignalSpy m_clicks{&m_click, &worlds::ClickSound::played};
    std::unique_ptr<worlds::WorldWindow> m_window;
};

} // namespace testsupport
