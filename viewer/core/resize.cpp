#include "viewer/core/resize.h"

#include "viewer/core/screenclass.h"

#include <QRegularExpression>

namespace morvend {

ResizeSteps resizeSteps(const WindowGeometry &window)
{
    ResizeSteps steps;
    if (window.normal && window.topLeft.x() < 0)
        steps.moveTo = QPoint(kComeBackPixels, kComeBackPixels);
    QSize size(window.inner.width(), window.inner.height() + window.captionHeight);
    if (size == window.screen)
        steps.maximise = true;
    if (window.maximised || steps.maximise)
        size = window.screen;
    steps.classSize = size;
    return steps;
}

QString pageAfterResize(const QString &location, const QString &base, int screenClass)
{
    if (!location.startsWith(base))
        return location;
    const QString page = location.mid(base.size());
    const QString letter = variantLetter(screenClass);
    static const QRegularExpression sized(QStringLiteral("^(mod|obj)(\\d\\d)([a-g])\\.mv2$"));
    static const QRegularExpression contents(QStringLiteral("^plc([a-g])\\.mv2$"));
    QString wanted;
    if (const QRegularExpressionMatch m = sized.match(page); m.hasMatch()) {
        if (letter.isEmpty())
            return location;
        wanted = m.captured(1) + m.captured(2) + letter + QStringLiteral(".mv2");
    } else if (contents.match(page).hasMatch()) {
        wanted = contentsPage(screenClass);
    } else {
        return location;
    }
    return base + wanted;
}

} // namespace morvend
