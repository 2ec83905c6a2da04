// Renders the demonstration routine offscreen and keeps the picture for a
// reviewer; checks the picture shows the ladder where the tables say.

#include "tests/support/sourcefile.h"
#include "fixtureroutines.h"

#include "platform/gfx/surface.h"
#include "simulator/ladder/renderer/ladderrenderer.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

using namespace varnholt;
using namespace varnholt::ladder;

namespace {

int largestChannelDifference(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return 256;
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q))});
        }
    return largest;
}

} // namespace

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

    // Pinned fonts draw the same pixels everywhere; after a deliberate change
    // of the drawing the kept picture replaces the stored one.
    const QString stored = testsupport::sourceFile(__FILE__)
                               .dir()
                               .absoluteFilePath(QStringLiteral("../../../fixtures/renderer/ladder-demo.png"));
    const QImage reference = QImage(stored).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(reference.isNull()) << stored.toStdString();
    EXPECT_LE(largestChannelDifference(picture.convertToFormat(QImage::Format_RGB32), reference), 8)
        << "compare " << path.toStdString() << " with " << stored.toStdString();
}
