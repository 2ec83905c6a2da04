// The scrolling window part that shows a surface.

#include "platform/gfx/imagebackend.h"
#include "platform/gfx/surface.h"
#include "platform/gfx/surfaceview.h"

#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using platform::Surface;
using platform::SurfaceView;

TEST(SurfaceView, ShowsTheScrolledPartAndReportsMouseInSurfacePixels)
{
    auto surface = Surface::createImage({600, 3000});
    surface->filledBox({300, 2800}, {309, 2809}, QColor(255, 0, 0));
    SurfaceView view;
    view.resize(200, 150);
    view.setSurface(surface.get());
    view.show();
    ASSERT_GT(view.verticalScrollBar()->maximum(), 2800 - 150);

    view.setScrollPosition({250, 2750});
    const QImage shown = view.viewport()->grab().toImage();
    EXPECT_EQ(shown.pixel(55, 55), qRgb(255, 0, 0));
    EXPECT_EQ(shown.pixel(45, 45), qRgb(255, 255, 255));

    const QRect band = static_cast<platform::ImageBackend &>(surface->backend()).retainedBand();
    EXPECT_TRUE(band.contains(view.visibleRect())) << "the shown part is kept in memory";

    QSignalSpy pressed(&view, &SurfaceView::mousePressed);
    QTest::mousePress(view.viewport(), Qt::RightButton, Qt::ShiftModifier, QPoint(10, 20));
    ASSERT_EQ(pressed.count(), 1);
    EXPECT_EQ(pressed.at(0).at(0).value<Qt::MouseButton>(), Qt::RightButton);
    EXPECT_EQ(pressed.at(0).at(2).toPoint(), QPoint(260, 2770));

    QSignalSpy keys(&view, &SurfaceView::keyPressed);
    QTest::keyClick(&view, Qt::Key_Down, Qt::ControlModifier);
    ASSERT_FALSE(keys.isEmpty());
    EXPECT_EQ(keys.last().at(0).toInt(), int(Qt::Key_Down)); // after the Ctrl key itself
    EXPECT_EQ(keys.last().at(1).value<Qt::KeyboardModifiers>(), Qt::ControlModifier);
}

TEST(SurfaceView, FollowsTheSurfaceSizeAndDrawing)
{
    auto surface = Surface::createImage({100, 100});
    SurfaceView view;
    view.resize(200, 150);
    view.setSurface(surface.get());
    view.show();
    EXPECT_EQ(view.verticalScrollBar()->maximum(), 0);
    surface->resize({100, 1000});
    EXPECT_GT(view.verticalScrollBar()->maximum(), 0);
    surface->filledBox({0, 0}, {4, 4}, QColor(0, 0, 255));
    EXPECT_EQ(view.viewport()->grab().toImage().pixel(2, 2), qRgb(0, 0, 255));
}
