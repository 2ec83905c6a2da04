#pragma once
// Mouse input on a node of the platform tree, as the student gives it.

#include "platform/controls/treeview.h"

#include <QImage>
#include <QSet>
#include <QString>
#include <QTest>
#include <QWidget>

namespace varnholt::testing {

inline QPoint nodePoint(platform::TreeView &tree, platform::NodeId node)
{
    tree.ensureVisible(node);
    const QRect rect = tree.nodeRect(node);
    return QPoint(rect.left() + 40, rect.center().y());
}

inline void clickNode(platform::TreeView &tree, platform::NodeId node)
{
    const QPoint at = nodePoint(tree, node);
    QWidget *surface = tree.childAt(at);
    QTest::mouseClick(surface, Qt::LeftButton, {}, surface->mapFrom(&tree, at));
}

// A whole double-click: the first click, the second press (which the
// widget sees as the double-click) and its release.
inline void doubleClickNode(platform::TreeView &tree, platform::NodeId node)
{
    const QPoint at = nodePoint(tree, node);
    QWidget *surface = tree.childAt(at);
    const QPoint local = surface->mapFrom(&tree, at);
    QTest::mouseClick(surface, Qt::LeftButton, {}, local);
    QTest::mouseDClick(surface, Qt::LeftButton, {}, local);
    QTest::mouseRelease(surface, Qt::LeftButton, {}, local);
}

// The widget that takes the tree's keys.
inline QWidget *keyTarget(platform::TreeView &tree)
{
    QWidget *focus = tree.focusWidget();
    return focus ? focus : &tree;
}

// Saves a picture of window and checks it is not blank.
inline bool saveShot(QWidget &window, const QString &path)
{
    const QImage shot = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QSet<QRgb> colours;
    for (int y = 0; y < shot.height(); y += 2)
        for (int x = 0; x < shot.width(); x += 2)
            colours.insert(shot.pixel(x, y));
    return shot.save(path) && colours.size() >= 4;
}

} // namespace varnholt::testing
