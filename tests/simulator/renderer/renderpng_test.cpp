// Renders the demonstration routine offscreen and keeps the picture for a
// reviewer; checks the picture shows the ladder where the tables say.

#include "fixtureroutines.h"

#include "platform/gfx/surface.h"
#include "simulator/renderer/ladderrenderer.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace varnholt;
using namespace varnholt::ladder;

TEST(LadderPicture, DemoRoutineRendersOffscreen)
{
    LadderViewState state;
    const auto routine = renderertest::demoRoutine();
    auto values = renderertest::demoValues();
    values.forcesEnabled = true;
    TypeTables types;
    LadderRenderer r(state, routine, values, types);
    auto surface = platform::Surface::createImage({800, 600});
    LadderEnv env;
    env.WinWidth = 1100;
    env.holder = {900, 500};
    const DrawOutcome out = r.DrawLadder(*surface, env);
    ASSERT_TRUE(out.drawn);
    const QImage picture = surface->grab();
    const QString path = QDir::current().filePath(QStringLiteral("ladder-demo.png"));
    ASSERT_TRUE(picture.save(path)) << path.toStdString();
    // The left rail is blue at the first rung's wire.
    EXPECT_EQ(picture.pixelColor(50, state.Posns.RungTop(0)), QColor(0, 0, 255));
}
