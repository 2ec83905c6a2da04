/*
 * Stores pictures of one size, clearing the mask colour on the way in, so later changes to the
 * source image do not reach the list. Lookups by a bad position give an empty key or a null image.
 */
#include "platform/controls/imagelist.h"

namespace platform {

namespace {

QImage applyMask(const QImage &source, const QColor &mask)
{
    QImage out = source.convertToFormat(QImage::Format_ARGB32);
    // Compares colour without alpha, so a matching pixel is cleared whatever its opacity; 0 is
    // fully transparent.
    const QRgb key = mask.rgb() & RGB_MASK;
    for (int y = 0; y < out.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            if ((line[x] & RGB_MASK) == key)
                line[x] = 0;
        }
    }
    return out;
}

} // namespace

ControlStatus ImageList::add(const QString &key, const QImage &image, int index)
{
    if (image.isNull())
        return ControlStatus::invalid(QStringLiteral("No picture to add."));
    if (!m_size.isEmpty() && image.size() != m_size)
        return ControlStatus::invalid(QStringLiteral("Picture is %1 x %2 pixels, the list holds %3 x %4.")
                                          .arg(image.width())
                                          .arg(image.height())
                                          .arg(m_size.width())
                                          .arg(m_size.height()));
    ControlStatus status = m_images.insert(index, {key, m_mask ? applyMask(image, *m_mask) : image});
    // Only an accepted picture fixes the size, so a refused key leaves an empty list open to any
    // size.
    if (status && m_size.isEmpty())
        m_size = image.size();
    return status;
}

QString ImageList::key(int index) const
{
    const Entry *e = m_images.at(index);
    return e ? e->key : QString();
}

QImage ImageList::image(int index) const
{
    const Entry *e = m_images.at(index);
    return e ? e->image : QImage();
}

} // namespace platform
