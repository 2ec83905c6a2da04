#pragma once
// A list of equally sized pictures, addressed by position (from 1) and by an
// optional unique key, as the trees, the toolbars and the image combo take
// their pictures. An optional mask colour is made transparent when a picture
// is added, so glyphs drawn on light grey sit on any button face.

#include "platform/controls/keyedlist.h"

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QSize>

#include <optional>

namespace platform {

class ImageList {
public:
    ImageList() = default;
    explicit ImageList(QSize imageSize, std::optional<QColor> maskColor = std::nullopt)
        : m_size(imageSize), m_mask(maskColor)
    {
    }

    // Empty until set or until the first picture fixes it.
    QSize imageSize() const { return m_size; }
    std::optional<QColor> maskColor() const { return m_mask; }

    int count() const { return m_images.count(); }
    // Refuses a repeated key and a picture whose size differs from the list's.
    ControlStatus add(const QString &key, const QImage &image, int index = 0);
    ControlStatus remove(int index) { return m_images.remove(index); }
    ControlStatus remove(const QString &key) { return m_images.remove(key); }
    void clear() { m_images.clear(); }

    int indexOf(const QString &key) const { return m_images.indexOf(key); }
    QString key(int index) const;
    // A null image when there is no such entry.
    QImage image(int index) const;
    QImage image(const QString &key) const { return image(indexOf(key)); }
    QPixmap pixmap(int index) const { return QPixmap::fromImage(image(index)); }
    QPixmap pixmap(const QString &key) const { return pixmap(indexOf(key)); }

private:
    struct Entry {
        QString key;
        QImage image;
    };
    QSize m_size;
    std::optional<QColor> m_mask;
    KeyedList<Entry> m_images;
};

} // namespace platform
