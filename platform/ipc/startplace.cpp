/*
 * Picks a window corner that leaves given screen areas uncovered, and carries those areas between
 * programs as text. placeClearOf() gathers candidate corners, and fits() rejects those outside the
 * screen area or over a place. keepClearText() and keepClearFromText() undo each other for areas
 * of positive width and height.
 */
#include "platform/ipc/startplace.h"

#include <QStringList>

#include <limits>

namespace platform::ipc {

namespace {

bool fits(const QRect &available, const QRect &frame, const QList<QRect> &keepClear)
{
    if (!available.contains(frame))
        return false;
    for (const QRect &place : keepClear)
        if (place.intersects(frame))
            return false;
    return true;
}

} // namespace

QPoint placeClearOf(const QRect &available, QSize framed, QPoint wanted, const QList<QRect> &keepClear)
{
    // Every corner reached by stepping out of the places in turn, each
    // step the shortest one past one side of a place the frame covers.
    QList<QPoint> corners{wanted};
    for (const QRect &place : keepClear) {
        const qsizetype reached = corners.size();
        // Only corners known before this place are tried, as those appended here already clear it.
        // They may land on another place, so fits() tests every corner against all places below.
        for (qsizetype i = 0; i < reached; ++i) {
            const QPoint at = corners[i];
            if (!place.intersects(QRect(at, framed)))
                continue;
            // QRect::right() is the last covered column, hence the + 1 below: a place at x 100, 50
            // wide, sends an 80 wide frame to x 20 or x 150.
            corners.append({place.left() - framed.width(), at.y()});
            corners.append({place.right() + 1, at.y()});
            corners.append({at.x(), place.top() - framed.height()});
            corners.append({at.x(), place.bottom() + 1});
        }
    }
    QPoint best = wanted;
    qint64 nearest = std::numeric_limits<qint64>::max();
    for (const QPoint &at : corners) {
        if (!fits(available, QRect(at, framed), keepClear))
            continue;
        const qint64 dx = at.x() - wanted.x();
        const qint64 dy = at.y() - wanted.y();
        // Strictly less keeps the earlier corner on a tie; wanted comes first and wins with
        // distance 0 when it fits.
        if (dx * dx + dy * dy < nearest) {
            nearest = dx * dx + dy * dy;
            best = at;
        }
    }
    return best;
}

QString keepClearText(const QList<QRect> &keepClear)
{
    QStringList places;
    for (const QRect &r : keepClear)
        places.append(QStringLiteral("%1,%2,%3,%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()));
    return places.join(u';');
}

QList<QRect> keepClearFromText(const QString &text)
{
    QList<QRect> places;
    // One malformed entry discards the whole list, while empty entries such as a trailing ";" are
    // skipped.
    for (const QString &place : text.split(u';', Qt::SkipEmptyParts)) {
        const QStringList parts = place.split(u',');
        if (parts.size() != 4)
            return {};
        int v[4] = {};
        for (int i = 0; i < 4; ++i) {
            bool ok = false;
            v[i] = parts[i].trimmed().toInt(&ok);
            if (!ok)
                return {};
        }
        if (v[2] <= 0 || v[3] <= 0)
            return {};
        places.append(QRect(v[0], v[1], v[2], v[3]));
    }
    return places;
}

} // namespace platform::ipc
