// A sheet of every picture drawn in code, at four times their size: each
// picture must hold a drawing, and the sheet must match the stored one
// (demo-pictures.png in the working folder is left for a reviewer).

#include "platform/images/images.h"
#include "tests/support/pictures.h"
#include "tests/support/sourcefile.h"

#include <QDir>
#include <QPainter>

#include <gtest/gtest.h>

namespace platform::images {
namespace {

struct Sheet {
    QImage image{820, 6000, QImage::Format_ARGB32}; // cut to what the pictures take at the end
    QPoint at{8, 8};
    int rowHeight = 0;

    Sheet() { image.fill(QColor(236, 236, 236)); }

    // drawn: the picture must hold a drawing (false: it must be empty).
    void put(const QImage &picture, const QString &label, bool drawn = true)
    {
        EXPECT_LT(at.y() + picture.height() * 4 + 14, image.height()) << label.toStdString() << " falls off the sheet";
        EXPECT_FALSE(picture.isNull()) << label.toStdString();
        EXPECT_EQ(testsupport::holdsDrawing(picture, picture.rect()), drawn)
            << label.toStdString() << (drawn ? " is blank" : " is not empty");
        const QSize shown = picture.size() * 4;
        const int cell = qMax(shown.width(), 70) + 12;
        if (at.x() + cell > image.width()) {
            at = QPoint(8, at.y() + rowHeight + 8);
            rowHeight = 0;
        }
        QPainter p(&image);
        p.drawImage(QRect(at, shown), picture);
        p.setPen(Qt::black);
        p.setFont(QFont(QStringLiteral("Liberation Sans"), 7));
        p.drawText(QRect(at.x(), at.y() + shown.height() + 1, cell, 12), Qt::AlignLeft, label);
        rowHeight = qMax(rowHeight, shown.height() + 14);
        at.rx() += cell;
    }

    void newRow()
    {
        at = QPoint(8, at.y() + rowHeight + 12);
        rowHeight = 0;
    }
};

TEST(PictureSheet, SavesEveryPictureForReview)
{
    Sheet sheet;
    for (const QString &name : pictureNames()) {
        // One of each family of numbered pictures is enough to look at.
        const bool numbered = name.startsWith("BK") || name.startsWith("RD") || name.startsWith("LCD")
                           || (name.startsWith("LED") && name.size() == 4);
        if (numbered && !QStringList{"RD07", "BK12", "LCD2", "LCDM", "LED5"}.contains(name))
            continue;
        sheet.put(picture(name), name);
    }
    sheet.newRow();
    for (int i = 1; i <= 19; ++i)
        sheet.put(organizerImage(i), QStringLiteral("tree %1").arg(i), i != 12); // 12: the blank one
    for (int i = 1; i <= 4; ++i)
        sheet.put(elementBrowserImage(i), QStringLiteral("browser %1").arg(i));
    sheet.newRow();
    const QStringList keys{"Rung", "Branch", "Branch Level", "XIC", "XIO", "OTE", "OTL", "OTU",
                           "ONS",  "TON",    "CTU",          "MOV", "SWPB", "CONCAT", "JSR", "PID"};
    for (const QString &key : keys)
        sheet.put(paletteGlyph(key), key);
    sheet.put(paletteGlyphDisabled("Branch Level"), "Branch Level off");
    sheet.put(addOnGlyph("ValveControl"), "Add-On");
    sheet.newRow();
    for (const QString &key : toolbarIconKeys())
        sheet.put(toolbarIcon(key), key);

    sheet.newRow();
    const QString stored =
        testsupport::sourceFile(__FILE__).dir().absoluteFilePath(QStringLiteral("../../fixtures/gfx/picture-sheet.png"));
    testsupport::expectReferencePicture(sheet.image.copy(0, 0, sheet.image.width(), sheet.at.y()), stored,
                                        QStringLiteral("demo-pictures.png"));
}

} // namespace
} // namespace platform::images
