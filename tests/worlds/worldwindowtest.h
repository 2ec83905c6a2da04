#pragma once
// A world window test: the test's own words and virtual clock, the click,
// and the world window put together as the world program shows it (the
// panels over the scene view, the frame loop stepping the scene), for
// tests that click it, step it and save its pictures.

#include "worlds/common/program/worldprogram.h"

#include "platform/clock/virtualclock.h"
#include "tests/support/testwords.h"
#include "tests/worlds/glsupport.h"
#include "tests/worlds/simwords.h"

#include <QDir>
#include <QSize>
#include <QString>

#include <gtest/gtest.h>

#include <memory>

namespace testsupport {

class WorldWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { pinMesaDriver(); }
    // The window goes before the fixture's world and scene it shows.
    void TearDown() override { program.reset(); }

    // The window put together from the world's parts and shown at size:
    // the world starts and the frames step.
    void showWorld(const worlds::WorldProgram &world, QSize size)
    {
        program = std::make_unique<worlds::WorldProgramWindow>(world);
        window = &program->window();
        view = &program->view();
        program->show(size);
    }
    // Where a picture is saved: the test's working folder.
    [[nodiscard]] static QString shot(const char *name)
    {
        return QDir::current().filePath(QString::fromLatin1(name));
    }

    TestWordPrefix prefix;
    platform::VirtualClock clock;
    SimWords sim{prefix.prefix()};
    worlds::ClickSound click;
    std::unique_ptr<worlds::WorldProgramWindow> program;
    worlds::WorldWindow *window = nullptr; // owned by program
    worlds::SceneView *view = nullptr; // owned by the window
};

} // namespace testsupport
