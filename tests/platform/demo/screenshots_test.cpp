// A small demonstration of the platform controls, rendered offscreen and
// saved in the working folder for a reviewer to open: a monitor grid
// (demo-grid.png), a ladder rung drawn on a persistent surface
// (demo-surface.png) and the organizer tree with the palette toolbar and the
// status bar (demo-controls.png).

#include "platform/controls/flexgrid.h"
#include "platform/controls/statusbar.h"
#include "platform/controls/tabstrip.h"
#include "platform/controls/toolbar.h"
#include "platform/controls/treeview.h"
#include "platform/gfx/surface.h"
#include "platform/images/images.h"

#include <QDir>
#include <QPixmap>
#include <QSet>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace platform {
namespace {

// A picture is not blank when it holds a fair number of pixels that differ
// from its corner and several colours.
void expectNotBlank(const QImage &image)
{
    // A fatal check here only leaves this helper, not the calling test; it keeps the pixel reads
    // below off a null image.
    ASSERT_FALSE(image.isNull());
    const QRgb corner = image.pixel(0, 0);
    int drawn = 0;
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            drawn += p != corner;
            colours.insert(p);
        }
    }
    // More than a fiftieth of the pixels must differ from the corner. For the 520 by 150 rung
    // picture that is 78000 / 50, so at least 1561 drawn pixels.
    EXPECT_GT(drawn, image.width() * image.height() / 50);
    // The corner's own colour counts as one of the four, so three further colours are enough.
    EXPECT_GE(colours.size(), 4);
}

// Writes the picture to the working folder and returns its full path. Failures are non-fatal, so a
// picture that can't be written is still checked for content by the caller.
QString save(const QImage &image, const char *name)
{
    const QString path = QDir::current().filePath(QString::fromLatin1(name));
    EXPECT_TRUE(image.save(path)) << path.toStdString();
    // Reading the file back proves that it decodes: a failed load gives a null image, whose size
    // is 0 by 0.
    EXPECT_EQ(QImage(path).size(), image.size());
    return path;
}

TEST(DemoScreenshots, MonitorGrid)
{
    constexpr int kWhite = FlexGrid::rgb(255, 255, 255);
    constexpr int kGrey = FlexGrid::rgb(195, 195, 195);
    FlexGrid grid;
    grid.resize(640, 260);
    grid.setCols(6);
    // The single starting row is the fixed heading row, so the rows added below begin at index 1.
    grid.setRows(1);
    grid.setFixedRows(1);
    grid.setFixedCols(0);
    const int widths[] = {300, 2400, 2600, 1300, 1000, 2000};
    const char *heads[] = {"", "Name", "Value", "Force Mask", "Style", "Data Type"};
    for (int c = 0; c < 6; ++c) {
        grid.setColWidth(c, widths[c]);
        grid.setTextMatrix(0, c, heads[c]);
    }
    const struct {
        const char *name;
        const char *value;
        const char *style;
        const char *type;
        const char *picture; // expand box of the name cell
        bool member;
        bool forced;
    } rows[] = {
        {"    Local:1:I", "{...}", "", "KM:5120_DI:I:0", "MINUS", false, false},
        {"        Local:1:I.Data", "  2#0000_0000_0000_0101", "Binary", "DINT", "PLUS8", true, true},
        {"        Local:1:I.Fault", "0", "Decimal", "DINT", "", true, false},
        {"    Timer1", "{...}", "", "TIMER", "PLUS", false, false},
        {"    Count", "42", "Decimal", "DINT", "", false, false},
        {"    Level", "12.5", "Float", "REAL", "", false, false},
    };
    for (const auto &r : rows) {
        // Tabs part the columns. The leading tab leaves column 0 empty and the double tab leaves
        // column 3, "Force Mask", empty, so the style lands in column 4 and the type in column 5.
        grid.AddItem(QStringLiteral("\t%1\t%2\t\t%3\t%4").arg(r.name, r.value, r.style, r.type));
        const int row = grid.Rows() - 1;
        for (int c = 1; c < 6; ++c) {
            // Cell colours and pictures go to the current cell, so row and column must be set
            // before each of them.
            grid.setRow(row);
            grid.setCol(c);
            // In a member row the value column stays white and the other columns turn grey:
            // Local:1:I.Data gets grey in columns 1, 3, 4 and 5.
            grid.setCellBackColor(r.member && c != 2 ? kGrey : kWhite);
        }
        grid.setRow(row);
        grid.setCol(1);
        // An empty name means no expand box, as for Count and Level.
        if (*r.picture) {
            grid.setCellPicture(QPixmap::fromImage(images::picture(r.picture)));
            grid.setCellPictureAlignment(FlexGrid::AlignLeftCenter);
        }
        if (r.forced) {
            // The row is still the current one from above; only the column moves, from the name to
            // the value.
            grid.setCol(2);
            grid.setCellForeColor(FlexGrid::rgb(255, 0, 0));
            grid.setCellPicture(QPixmap::fromImage(images::forceMark()));
        }
    }
    // Filling the rows moved the current cell along. This puts it on a known one: row 0 is the
    // heading, so row 5 is Count.
    grid.setRow(5);
    grid.setCol(1);
    grid.show();
    const QImage shot = grid.grab().toImage();
    save(shot, "demo-grid.png");
    expectNotBlank(shot);
}

TEST(DemoScreenshots, LadderRungOnTheSurface)
{
    auto s = Surface::createImage({520, 150});
    s->setBackColor(Qt::white);
    s->Cls();
    const QColor ladder(0, 0, 255);
    s->setFontName("Arial");
    s->setFontSize(8);
    // Rung number, rails and the rung's wire.
    s->setForeColor(Qt::black);
    s->setCurrentX(10);
    // Text is placed by its top: a y of 32 lets the 8-point letters straddle the wire at y 40.
    s->setCurrentY(32);
    s->print("0", LineEnd::No);
    s->line({50, 0}, {50, 150}, ladder);
    s->line({470, 0}, {470, 150}, ladder);
    s->line({50, 40}, {53, 40}, ladder);
    // XIC at x 53: stubs and "]     [".
    s->line({53, 40}, {78, 40}, ladder);
    s->setCurrentX(77);
    s->setCurrentY(32);
    // The brackets fill the gap in the wire between x 78 and x 95, and start one pixel early to
    // meet the stub.
    s->print("]     [", LineEnd::No);
    s->line({95, 40}, {123, 40}, ladder);
    s->setCurrentX(70);
    s->setCurrentY(12);
    s->print("Start_PB", LineEnd::No);
    s->paintPicture(images::forceMark(), QPointF(56, 14));
    // A TON box.
    s->line({123, 40}, {160, 40}, ladder);
    // The box's sides at x 160 and 290 are where the wire comes in and goes on.
    s->box({160, 22}, {290, 100}, Qt::black);
    s->setForeColor(ladder);
    s->setCurrentX(164);
    s->setCurrentY(24);
    // From here on only x is set before each print; y moves down through the line end of the print
    // before.
    s->print("TON", LineEnd::Yes);
    s->setCurrentX(164);
    s->setForeColor(Qt::black);
    s->print("Timer On Delay");
    s->setCurrentX(164);
    s->print("Timer      Timer1");
    s->setCurrentX(164);
    s->print("Preset      5000");
    s->setCurrentX(164);
    s->print("Accum       1234");
    s->line({290, 40}, {380, 40}, ladder);
    // OTE coil and the closing wire.
    s->setForeColor(Qt::black);
    s->setCurrentX(405);
    s->setCurrentY(32);
    // The coil stands in the gap from x 405 to 425 that the two wires below leave open.
    s->print("(   )", LineEnd::No);
    s->line({380, 40}, {405, 40}, ladder);
    s->line({425, 40}, {470, 40}, ladder);
    // Power on the left rail, a selection frame in XOR.
    s->setFillStyle(FillStyle::Solid);
    s->setFillColor(QColor(0, 255, 0));
    // The dot is centred where the rung's wire leaves the left rail.
    s->circle({50, 40}, 3, QColor(0, 255, 0));
    s->setDrawMode(DrawMode::XorPen);
    // XOR turns the yellow pen into other colours: over white it gives (0, 0, 255), blue, and
    // where the frame crosses the blue wire it gives white.
    s->box({60, 8}, {120, 52}, QColor(255, 255, 0));
    // The draw mode stays set on the surface, so it goes back to plain drawing after the frame.
    s->setDrawMode(DrawMode::CopyPen);
    const QImage shot = s->grab();
    save(shot, "demo-surface.png");
    expectNotBlank(shot);
}

TEST(DemoScreenshots, OrganizerPaletteAndStatusBar)
{
    QWidget window;
    window.resize(520, 420);
    auto *layout = new QVBoxLayout(&window);
    // The order matters: the first three keys go before the separator and the rest after it. Each
    // key also names its button's picture in the image lists.
    const QStringList keys{"Rung", "Branch", "Branch Level", "XIC", "XIO", "OTE", "OTU", "OTL"};
    const ImageList glyphs = images::paletteImages(keys);
    const ImageList greyed = images::paletteDisabledImages(keys);
    const ImageList treeImages = images::organizerImages();

    auto *tabs = new TabStrip(&window);
    for (const char *tab : {"Favorites", "Add-On", "Alarms", "Bit", "Timer/Counter"})
        EXPECT_TRUE(tabs->add(tab, tab, QStringLiteral("Element Group: ") + tab));
    layout->addWidget(tabs);
    auto *palette = new Toolbar(&window);
    // The toolbar and the tree get their lists by address, so the lists are named locals that last
    // through the grab.
    palette->setImageList(&glyphs);
    palette->setDisabledImageList(&greyed);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(palette->add(keys[i], keys[i], keys[i]));
    // A disabled button brings the second, greyed list into the picture.
    EXPECT_TRUE(palette->setButtonEnabled("Branch Level", false));
    EXPECT_TRUE(palette->addSeparator());
    for (int i = 3; i < keys.size(); ++i)
        EXPECT_TRUE(palette->add(keys[i], keys[i], keys[i]));
    layout->addWidget(palette);

    auto *tree = new TreeView(&window);
    tree->setImageList(&treeImages);
    tree->add("Controller", "Controller Tank", 1);
    tree->add("Controller", TreeRelationship::Child, "Controller Tags", "Controller Tags", 1);
    tree->add("Tasks", "Tasks", 1);
    tree->add("Tasks", TreeRelationship::Child, "Unscheduled Programs/Phases", "Unscheduled Programs/Phases", 1);
    // MainTask is added after the unscheduled node but placed before it, as its sibling under
    // Tasks.
    tree->add("Unscheduled Programs/Phases", TreeRelationship::Previous, "MainTask", "MainTask", 4);
    // The keys below a program carry its name in front, while the captions show only the last
    // part.
    tree->add("MainTask", TreeRelationship::Child, "MainProgram\\MainProgram", "MainProgram", 6);
    tree->add("MainProgram\\MainProgram", TreeRelationship::Child, "MainProgram\\MainProgram/Program Tags",
              "Program Tags", 7);
    tree->add("MainProgram\\MainProgram", TreeRelationship::Child, "MainProgram\\MainRoutine", "MainRoutine", 8);
    tree->add("Trends", "Trends", 1);
    tree->add("Trends", TreeRelationship::Child, "TrendLevel", "Level", 19);
    // Node numbers start at 1, so the loop includes count() itself.
    for (int i = 1; i <= tree->count(); ++i) {
        // Nodes with image 1 change to image 2 while open; the others, such as MainTask with image
        // 4, are given 0.
        tree->setExpandedImage(tree->node(i), tree->image(tree->node(i)) == 1 ? 2 : 0);
        tree->setExpanded(tree->node(i), true);
    }
    tree->select(tree->node("MainProgram\\MainRoutine"));
    // The stretch of 1 gives the tree the height that the tabs, toolbar and status bar leave over.
    layout->addWidget(tree, 1);

    auto *status = new StatusBar(&window);
    EXPECT_TRUE(status->add("LHSPanel", "Ready", 300, PanelBevel::None));
    EXPECT_TRUE(status->add("RungNo", "Rung 1 of 4", 120, PanelBevel::Inset));
    EXPECT_TRUE(status->add("RHSPanel", "", 60, PanelBevel::Inset));
    layout->addWidget(status);

    window.show();
    const QImage shot = window.grab().toImage();
    save(shot, "demo-controls.png");
    expectNotBlank(shot);
}

} // namespace
} // namespace platform
