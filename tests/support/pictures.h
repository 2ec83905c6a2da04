#pragma once
// What a test's picture must hold. A picture drawn in code is compared with
// a stored reference picture; a grabbed window is checked for what it must
// show (its size, and each caption's pixels where its control stands), since
// the styles and font smoothing of windows differ between machines.

#include <QAbstractButton>
#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QRect>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace testsupport {

// The largest difference of one colour channel between a and b; 256 when
// their sizes differ.
inline int largestChannelDifference(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return 256;
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    int largest = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto *p = reinterpret_cast<const QRgb *>(x.constScanLine(row));
        const auto *q = reinterpret_cast<const QRgb *>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col)
            largest = std::max({largest, std::abs(qRed(p[col]) - qRed(q[col])),
                                std::abs(qGreen(p[col]) - qGreen(q[col])), std::abs(qBlue(p[col]) - qBlue(q[col]))});
    }
    return largest;
}

// Saves picture as savedName in the working folder (for a reviewer; after a
// deliberate change of the drawing it replaces the stored one) and compares
// it with the stored picture; the small allowance absorbs rounding of blends.
inline void expectReferencePicture(const QImage &picture, const QString &storedPath, const QString &savedName)
{
    const QString saved = QDir::current().filePath(savedName);
    ASSERT_TRUE(picture.save(saved)) << saved.toStdString();
    const QImage reference(storedPath);
    ASSERT_FALSE(reference.isNull()) << storedPath.toStdString();
    EXPECT_LE(largestChannelDifference(picture, reference), 8)
        << "compare " << saved.toStdString() << " with " << storedPath.toStdString();
}

// True when region of image holds more than one colour: something is drawn there.
inline bool holdsDrawing(const QImage &image, const QRect &region)
{
    const QRect inside = region.intersected(image.rect());
    if (inside.isEmpty())
        return false;
    const QRgb first = image.pixel(inside.topLeft());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (image.pixel(x, y) != first)
                return true;
    return false;
}

// A grab of window: the window's size, and the caption of every shown label,
// button and group box drawn inside the control's place. Returns how many
// captions were looked at, so a caller can require some.
inline int expectCaptionsDrawn(const QImage &shot, const QWidget &window, const char *what)
{
    EXPECT_EQ(shot.size(), window.size() * window.devicePixelRatio()) << what;
    int captions = 0;
    for (const QWidget *child : window.findChildren<QWidget *>()) {
        QString text;
        if (const auto *label = qobject_cast<const QLabel *>(child))
            text = label->text();
        else if (const auto *button = qobject_cast<const QAbstractButton *>(child))
            text = button->text();
        else if (const auto *group = qobject_cast<const QGroupBox *>(child))
            text = group->title();
        if (text.trimmed().isEmpty() || !child->isVisibleTo(&window))
            continue;
        const QRect place(child->mapTo(&window, QPoint(0, 0)) * window.devicePixelRatio(),
                          child->size() * window.devicePixelRatio());
        EXPECT_TRUE(holdsDrawing(shot, place)) << what << ": \"" << text.toStdString() << "\" is not drawn";
        ++captions;
    }
    return captions;
}

} // namespace testsupport
