// The I/O map sheets: their sizes, the overlay's toggling, and every line of
// every sheet drawn inside the sheet from the table.

#include "simulator/app/mainwindow/iomap.h"

#include "platform/gfx/recordingbackend.h"
#include "platform/gfx/surface.h"

#include <QDir>
#include <QImage>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

namespace varnholt {
namespace {

TEST(IOMapSheets, OnePerWorldAtItsSize)
{
    const std::tuple<int, const char *, int, int> expected[] = {
        {2, "AIRCOMP", 663, 250},  {3, "COMPRESSORPAIR", 670, 270}, {4, "DOOR", 663, 222},
        {5, "SILO", 611, 290},     {6, "CARWASH1", 735, 300},       {7, "CARWASH2", 740, 270},
        {8, "TRAFFIC", 837, 404},  {9, "ELEVATOR", 788, 522},       {10, "BOTTLE", 853, 555},
        {11, "BATCH", 651, 382},   {12, "BATCH2", 670, 410},        {13, "AIRCOMP2", 663, 250},
        {14, "VALVE", 663, 250},   {15, "WIND", 663, 250},
    };
    ASSERT_EQ(ioMapSheets().size(), std::size(expected));
    for (const auto &[world, resource, width, height] : expected) {
        SCOPED_TRACE(resource);
        const IOMapSheet *sheet = ioMapSheet(world);
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->resource, QLatin1String(resource));
        EXPECT_EQ(sheet->size, QSize(width, height));
    }
    for (int world : {0, 1, 16, -1})
        EXPECT_EQ(ioMapSheet(world), nullptr) << world;
}

// What the I/O Map item shows for each world: that world's own sheet, its
// table framed at the sheet's margins and nothing drawn beyond its size.
TEST(IOMapSheets, EachWorldShowsItsOwnSheetDrawnAtItsSize)
{
    constexpr int kMargin = 10; // the frame's distance from the sheet's edges
    QSet<QString> resources;
    for (int world = 2; world <= 15; ++world) {
        SCOPED_TRACE(world);
        IOMapOverlay map;
        ASSERT_TRUE(map.toggle(world));
        const IOMapSheet &sheet = *map.sheet();
        EXPECT_EQ(sheet.world, world);
        resources.insert(sheet.resource);
        const int w = sheet.size.width();
        const int h = sheet.size.height();
        auto surface = platform::Surface::createImage(sheet.size + QSize(40, 40));
        drawIOMapSheet(*surface, sheet);
        const QImage image = surface->grab();
        const auto dark = [&](int x, int y) { return qGray(image.pixel(x, y)) < 128; };
        const int y = kMargin + 4; // the heading row, inside the frame
        EXPECT_TRUE(dark(kMargin, y)) << "the frame's left side";
        EXPECT_TRUE(dark(w - kMargin - 1, y)) << "the frame's right side, at the sheet's width";
        for (int x = w - kMargin; x < w; ++x)
            EXPECT_FALSE(dark(x, y)) << "drawn right of the frame at " << x;
        int outside = 0;
        for (int py = 0; py < image.height(); ++py)
            for (int px = 0; px < image.width(); ++px)
                outside += (px >= w || py >= h) && dark(px, py);
        EXPECT_EQ(outside, 0) << "dark pixels beyond the sheet's size";
        int caption = 0;
        for (int py = h / 2; py < h; ++py)
            for (int px = 0; px < w; ++px)
                caption += dark(px, py);
        EXPECT_GT(caption, 0) << "the lower half holds the table's end and the caption";
    }
    EXPECT_EQ(resources.size(), 14) << "one sheet per world";
}

TEST(IOMapSheets, AddressFormsFollowTheWorld)
{
    // Worlds 2 to 11 name module tag bits, 12 to 15 the older short form.
    const IOMapSheet &elevator = *ioMapSheet(9);
    EXPECT_EQ(elevator.inputs.front().address, "Local:1:I.Data.0");
    EXPECT_EQ(elevator.inputs.front().device, "Emergency Stop NC Pushbutton");
    EXPECT_EQ(elevator.outputs.back().address, "Local:4:O.Data.3");
    EXPECT_EQ(elevator.outputs.back().device, "Door Open Motor");
    const IOMapSheet &wind = *ioMapSheet(15);
    EXPECT_EQ(wind.inputs[3].address, "I:1/3");
    EXPECT_EQ(wind.inputs[3].device, QString::fromUtf8("Pitch=0° Flag"));
    // An analog channel carries its scaling on a line of its own.
    const IOMapSheet &air = *ioMapSheet(2);
    const auto analog = std::find_if(air.outputs.begin(), air.outputs.end(),
                                     [](const IOMapLine &l) { return l.address == u"Local:8:O.Ch0Data"; });
    ASSERT_NE(analog, air.outputs.end());
    EXPECT_EQ(analog->device, "Analog Output");
    EXPECT_TRUE(std::next(analog)->address.isEmpty());
    EXPECT_EQ(std::next(analog)->device, "Eqn: 1 - P/200 - O8/20 (PMax=200 psi)");
    // Slots are parted by one blank line.
    const IOMapSheet &traffic = *ioMapSheet(8);
    EXPECT_EQ(traffic.inputs.size(), 7u);
    EXPECT_TRUE(traffic.inputs[3].address.isEmpty() && traffic.inputs[3].device.isEmpty());
}

TEST(IOMapOverlay, TogglesTheRunningWorldsSheet)
{
    IOMapOverlay map;
    EXPECT_TRUE(map.toggle(9));
    ASSERT_NE(map.sheet(), nullptr);
    EXPECT_EQ(map.sheet()->size, QSize(788, 522));
    // Chosen again: hidden, whatever world runs now.
    EXPECT_FALSE(map.toggle(5));
    EXPECT_FALSE(map.visible());
    EXPECT_TRUE(map.toggle(5));
    map.hide(); // a click on it
    EXPECT_FALSE(map.visible());
    for (int world : {0, 1}) {
        EXPECT_FALSE(map.toggle(world));
        EXPECT_FALSE(map.visible());
    }
}

struct TextCall {
    double x = 0;
    double y = 0;
    QString text;
    platform::FontSpec font;
};

QList<TextCall> textCalls(const QStringList &calls)
{
    static const QRegularExpression re(QStringLiteral("^text (-?[\\d.]+),(-?[\\d.]+) \"(.*)\" (.+) ([\\d.]+) (\\d+) "));
    QList<TextCall> out;
    for (const QString &call : calls) {
        const QRegularExpressionMatch m = re.match(call);
        if (!m.hasMatch())
            continue;
        TextCall t;
        t.x = m.captured(1).toDouble();
        t.y = m.captured(2).toDouble();
        t.text = m.captured(3);
        t.font.name = m.captured(4);
        t.font.size = m.captured(5).toDouble();
        t.font.weight = m.captured(6).toInt();
        out << t;
    }
    return out;
}

TEST(IOMapSheets, ASheetThatWouldRunPastTheWindowIsShownSmallerWhole)
{
    struct Case {
        QSize sheet;
        QSize area;
        QSize shown;
    };
    const QPoint origin(296, 116);
    for (const Case c : {Case{{788, 522}, {1200, 740}, {788, 522}},  // fits
                         Case{{853, 555}, {1008, 680}, {712, 463}},  // too wide
                         Case{{600, 700}, {1200, 600}, {414, 484}},  // too high
                         Case{{853, 555}, {200, 100}, {853, 555}}}) { // no room: left as it is
        EXPECT_EQ(ioMapShownSize(c.sheet, origin, c.area), c.shown) << c.sheet.width() << " in " << c.area.width();
    }
}

TEST(IOMapSheets, EveryLineIsDrawnInsideItsSheet)
{
    for (const IOMapSheet &sheet : ioMapSheets()) {
        SCOPED_TRACE(sheet.resource.toStdString());
        auto surface = platform::Surface::createRecording(sheet.size);
        drawIOMapSheet(*surface, sheet);
        const auto &recording = static_cast<const platform::RecordingBackend &>(surface->backend());
        const QList<TextCall> texts = textCalls(recording.calls());
        platform::Surface *measure = surface.get();

        QStringList drawn;
        for (const TextCall &t : texts) {
            drawn << t.text;
            measure->setFont(t.font);
            EXPECT_GE(t.x, 0) << t.text.toStdString();
            EXPECT_LE(t.x + measure->TextWidth(t.text), sheet.size.width()) << t.text.toStdString();
            EXPECT_LE(t.y + measure->TextHeight(t.text), sheet.size.height()) << t.text.toStdString();
        }
        EXPECT_TRUE(drawn.contains("INPUTS"));
        EXPECT_TRUE(drawn.contains("OUTPUTS"));
        EXPECT_TRUE(drawn.contains(sheet.caption));
        // Each line's address and device, the address left of its device on
        // the same text line, the lines going down the column.
        for (const auto *column : {&sheet.inputs, &sheet.outputs}) {
            double lastY = -1;
            for (const IOMapLine &line : *column) {
                if (line.device.isEmpty())
                    continue;
                const auto device = std::find_if(texts.begin(), texts.end(), [&](const TextCall &t) {
                    return t.text == line.device && t.y > lastY;
                });
                ASSERT_NE(device, texts.end()) << line.device.toStdString();
                if (!line.address.isEmpty()) {
                    const auto address = std::find_if(texts.begin(), texts.end(), [&](const TextCall &t) {
                        return t.text == line.address && t.y == device->y;
                    });
                    ASSERT_NE(address, texts.end()) << line.address.toStdString();
                    measure->setFont(address->font);
                    EXPECT_LT(address->x + measure->TextWidth(line.address), device->x) << line.address.toStdString();
                }
                lastY = device->y;
            }
        }
    }
}

// The fourteen sheets as pictures for a reviewer.
TEST(IOMapSheets, PicturesForReview)
{
    for (const IOMapSheet &sheet : ioMapSheets()) {
        auto surface = platform::Surface::createImage(sheet.size);
        drawIOMapSheet(*surface, sheet);
        const QImage image = surface->grab();
        EXPECT_EQ(image.size(), sheet.size);
        const QString path = QDir::current().filePath(QStringLiteral("iomap-%1.png").arg(sheet.resource.toLower()));
        EXPECT_TRUE(image.save(path)) << path.toStdString();
    }
}

} // namespace
} // namespace varnholt
