// The definition window's grid commands as the student reaches them: the
// row-header markers following the current row and the new row, the row
// menu a marker opens with its Paste state, and the Req and Vis column
// menu; the pictures are kept under the build tree.
#include "simulator/aoi/windows/aoiwindow/frmaoid.h"

#include "platform/controls/controlstatus.h"
#include "platform/controls/flexgrid.h"
#include "platform/controls/popupmenu.h"
#include "platform/controls/qtpopupmenu.h"
#include "platform/controls/tabstrip.h"
#include "simulator/aoi/windows/aoiwindow/defgrids.h"
#include "simulator/state/simulator.h"
#include "tests/simulator/aoi/deffixture.h"
#include "tests/support/scripteddialogs.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using namespace varnholt;
using namespace varnholt::aoi;
using platform::FlexGrid;

namespace {

class DefinitionCommandsWindow : public ::testing::Test {
protected:
    DefinitionCommandsWindow()
    {
        sim.Types = deffixture::tables();
        window = &showAOIDefinition(forms, sim, nullptr, 1, hooks);
        window->resize(760, 480);
        QApplication::processEvents();
        EXPECT_TRUE(platform::ControlStatus(window->TabStrip2->select(2)));
        QApplication::processEvents();
    }
    FlexGrid &g() { return *window->MSFlexGrid1; }
    QPoint at(int row, int col)
    {
        return {g().ColPos(col) / 15 + std::max(2, g().ColWidth(col) / 30), g().RowPos(row) / 15 + 9};
    }
    void click(int row, int col, Qt::MouseButton b = Qt::LeftButton)
    {
        QTest::mouseClick(g().viewport(), b, {}, at(row, col));
        QApplication::processEvents();
    }
    QString name(int row) { return g().TextMatrix(row, parcol::Name).trimmed(); }
    void saveWithMenu(const platform::PopupMenu &menu, QPoint inGrid, const QString &file)
    {
        QPixmap picture = window->grab();
        const std::unique_ptr<QMenu> shown = platform::buildMenu(menu);
        shown->adjustSize();
        QPainter painter(&picture);
        painter.drawPixmap(g().viewport()->mapTo(window, inGrid), shown->grab());
        painter.end();
        EXPECT_TRUE(picture.save(QDir::current().filePath(file)));
    }
    static QRgb pixel(const QLabel &label) { return label.pixmap().toImage().pixel(0, 0); }

    testsupport::ScriptedDialogs dialogs;
    platform::ScriptedPopupPresenter menus;
    Simulator sim;
    platform::FormRegistry forms;
    DefinitionWindowHooks hooks;
    frmAOID *window = nullptr;
};

TEST_F(DefinitionCommandsWindow, MarkersFollowTheCurrentRowAndTheNewRow)
{
    click(3, 0);
    click(3, parcol::Name);
    const QLabel &dark = *window->picDarkPar;
    const QLabel &pencil = *window->pic0032Par;
    EXPECT_TRUE(dark.isVisible());
    EXPECT_EQ(dark.pos(), QPoint(g().ColPos(0) / 15 + 4, g().RowPos(3) / 15 + 4));
    EXPECT_EQ(pixel(dark), qRgb(0x80, 0x80, 0x80));
    const int last = g().Rows() - 1;
    EXPECT_TRUE(pencil.isVisible());
    EXPECT_EQ(pencil.pos(), QPoint(g().ColPos(0) / 15 + 4, g().RowPos(last) / 15 + 4));
    EXPECT_EQ(pixel(pencil), qRgb(0xC0, 0xC0, 0xC0)) << "another row is current";
    EXPECT_EQ(pencil.pixmap().size(), QSize(17, 17));
    EXPECT_TRUE(window->grab().save(QDir::current().filePath(QStringLiteral("aoi-grid-markers.png"))));

    EXPECT_EQ(g().FocusRect(), FlexGrid::FocusRectHeavy);
    click(last, parcol::Name);
    EXPECT_FALSE(dark.isVisible()) << "no current-row marker on the new row";
    EXPECT_EQ(pixel(pencil), qRgb(0x84, 0x84, 0x84)) << "the new row is current";
}

// Opening a row moves the new row down by its member rows and closing it
// moves it back up: the pencil follows the new row both ways, in both grids.
TEST_F(DefinitionCommandsWindow, TheNewRowMarkerFollowsTheNewRowWhenARowOpensOrCloses)
{
    // A TIMER opens into five rows, so the new row stays in view.
    const struct {
        int tab;
        FlexGrid *grid;
        QLabel *pencil;
        int state, dataType;
    } grids[] = {
        {2, window->MSFlexGrid1, window->pic0032Par, parcol::State, parcol::DataType},
        {3, window->MSFlexGrid2, window->pic0032LT, ltcol::State, ltcol::DataType},
    };
    for (const auto &c : grids) {
        ASSERT_TRUE(platform::ControlStatus(window->TabStrip2->select(c.tab)));
        QApplication::processEvents();
        FlexGrid &grid = *c.grid;
        int row = 1;
        while (row < grid.Rows() - 1 && grid.TextMatrix(row, c.dataType) != u"TIMER")
            ++row;
        ASSERT_LT(row, grid.Rows() - 1) << "a TIMER row in the grid of tab " << c.tab;
        ASSERT_EQ(grid.TextMatrix(row, c.state), u"1C");
        const int rowsBefore = grid.Rows();
        const auto pressPicture = [&] {
            QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                              QPoint(grid.ColPos(1) / 15 + 5, grid.RowPos(row) / 15 + 9));
            QApplication::processEvents();
        };
        const auto pencilOnNewRow = [&] {
            return QPoint(grid.ColPos(0) / 15 + 4, grid.RowPos(grid.Rows() - 1) / 15 + 4);
        };
        pressPicture();
        ASSERT_EQ(grid.Rows(), rowsBefore + 5) << "the row opened";
        ASSERT_TRUE(grid.RowIsVisible(grid.Rows() - 1));
        EXPECT_TRUE(c.pencil->isVisible()) << c.tab;
        EXPECT_EQ(c.pencil->pos(), pencilOnNewRow()) << "after opening, tab " << c.tab;
        pressPicture();
        ASSERT_EQ(grid.Rows(), rowsBefore) << "the row closed";
        EXPECT_EQ(c.pencil->pos(), pencilOnNewRow()) << "after closing, tab " << c.tab;
    }
}

TEST_F(DefinitionCommandsWindow, RowMenuFromAMarkerRunsTheRowCommands)
{
    // A right click on the header of a highlighted row (its dark square
    // gone with the highlight) opens the row menu of that parameter: Cut
    // and Copy offered, Paste only on the new row.
    click(3, 0);
    ASSERT_TRUE(window->parGrid().rowSelected(3));
    menus.choose(6); // Copy
    click(3, 0, Qt::RightButton);
    ASSERT_FALSE(menus.shown().empty());
    const auto &shown = menus.shown().back();
    EXPECT_EQ(shown.menu, "menu_AOIPars");
    EXPECT_TRUE(shown.enabled[6]) << "Copy";
    EXPECT_FALSE(shown.enabled[7]) << "Paste";
    EXPECT_FALSE(shown.enabled[8]) << "Paste Pass-Through";
    EXPECT_FALSE(shown.enabled[2]) << "Cross Reference waits for its own work";
    ASSERT_EQ(sim.Types.AOIParsClip.size(), 2u);
    EXPECT_EQ(sim.Types.AOIParsClip[1][parfield::Name].trimmed(), "Speed");
    saveWithMenu(window->parGrid().menuFor(3, 0), at(3, 0) + QPoint(50, 10),
                 QStringLiteral("aoi-grid-marker-row-menu.png"));

    // On the new row's pencil Paste is offered; the pasted Speed is Speed1.
    const int last = g().Rows() - 1;
    click(last, parcol::Name);
    menus.choose(7);
    click(last, 0, Qt::RightButton);
    EXPECT_TRUE(menus.shown().back().enabled[7]);
    EXPECT_EQ(name(g().Rows() - 2), "Speed1");
    EXPECT_TRUE(window->session().ChangedPar);
    EXPECT_TRUE(window->cmdApply->isEnabled());
    EXPECT_TRUE(window->windowTitle().endsWith(u'*'));
}

// The student copies a row from its header and pastes straight from the
// new row's pencil, without first clicking into the new row. The new row is
// current then, where Move Up and Move Down are shut.
TEST_F(DefinitionCommandsWindow, PasteFromThePencilLandsOnTheNewRow)
{
    click(3, 0);
    ASSERT_TRUE(window->cmdMoveUp->isEnabled()) << "a parameter's row moves";
    menus.choose(6); // Copy
    click(3, 0, Qt::RightButton);
    ASSERT_EQ(sim.Types.AOIParsClip.size(), 2u);
    const int last = g().Rows() - 1;
    ASSERT_NE(g().Row(), last);
    menus.choose(7); // Paste
    click(last, 0, Qt::RightButton);
    ASSERT_TRUE(menus.shown().back().enabled[7]);
    EXPECT_EQ(g().Rows(), last + 2) << "one row pasted";
    EXPECT_EQ(name(g().Rows() - 2), sim.Types.AOIParsClip[1][parfield::Name].trimmed() + u'1');
    EXPECT_TRUE(window->session().ChangedPar);
    EXPECT_EQ(g().Row(), g().Rows() - 1) << "the new row is current";
    EXPECT_FALSE(window->cmdMoveUp->isEnabled());
    EXPECT_FALSE(window->cmdMoveDn->isEnabled());
}

// A left click on the new row's pencil highlights the new row alone and
// shows the inverted pencil, with no menu; the plain pencil scrolls one row
// down, the dark one does not; a click on the inverted pencil keeps it.
TEST_F(DefinitionCommandsWindow, PencilPressHighlightsTheNewRow)
{
    g().resize(g().width(), 130); // fewer rows shown than the grid holds, so it can scroll
    QApplication::processEvents();
    const int last = g().Rows() - 1;
    g().setTopRow(last); // as far down as the grid goes, then one row back: the
    g().setTopRow(g().TopRow() - 1); // new row shows cut at the bottom edge
    click(last - 1, parcol::Name);
    const QLabel &pencil = *window->pic0032Par;
    ASSERT_TRUE(pencil.isVisible());
    ASSERT_EQ(pixel(pencil), qRgb(0xC0, 0xC0, 0xC0));
    const int top = g().TopRow();
    click(last, 0);
    EXPECT_TRUE(menus.shown().empty());
    EXPECT_EQ(g().Row(), last);
    EXPECT_TRUE(window->parGrid().rowSelected(last));
    EXPECT_FALSE(window->parGrid().rowSelected(last - 1)) << "the row above stays as it was";
    EXPECT_EQ(pencil.pixmap().size(), QSize(18, 16)) << "the inverted pencil";
    EXPECT_FALSE(window->picDarkPar->isVisible());
    EXPECT_EQ(g().TopRow(), top + 1) << "the plain pencil scrolls one row down";
    QApplication::processEvents();
    EXPECT_TRUE(window->grab().save(QDir::current().filePath(QStringLiteral("aoi-grid-pencil-pressed.png"))));

    click(last, 0);
    EXPECT_TRUE(window->parGrid().rowSelected(last)) << "the inverted pencil only makes the row current";
    EXPECT_EQ(pencil.pixmap().size(), QSize(18, 16));

    click(last, parcol::Name);
    ASSERT_EQ(pixel(pencil), qRgb(0x84, 0x84, 0x84));
    const int top2 = g().TopRow();
    click(last, 0);
    EXPECT_TRUE(window->parGrid().rowSelected(last));
    EXPECT_EQ(g().TopRow(), top2) << "the dark pencil does not scroll";
}

// The current row's dark square of each grid: a right click opens the row
// menu 50 pixels right of and 10 below the pointer; the Parameters grid
// greys Paste in its row menu, the Local Tags grid keeps the row
// highlighted and offers Paste, which adds the rows on the new row.
TEST_F(DefinitionCommandsWindow, DarkSquareMenuOfEachGrid)
{
    click(3, parcol::Name);
    ASSERT_TRUE(window->picDarkPar->isVisible());
    click(3, 0, Qt::RightButton);
    ASSERT_FALSE(menus.shown().empty());
    EXPECT_EQ(menus.shown().back().menu, "menu_AOIPars");
    EXPECT_FALSE(menus.shown().back().enabled[7]) << "the square greys Paste";
    EXPECT_EQ(menus.shown().back().globalPos, g().viewport()->mapToGlobal(at(3, 0) + QPoint(50, 10)));

    ASSERT_TRUE(platform::ControlStatus(window->TabStrip2->select(3)));
    QApplication::processEvents();
    FlexGrid &lts = *window->MSFlexGrid2;
    const auto ltAt = [&lts](int row, int col) {
        return QPoint(lts.ColPos(col) / 15 + std::max(2, lts.ColWidth(col) / 30), lts.RowPos(row) / 15 + 9);
    };
    const auto ltClick = [&](int row, int col, Qt::MouseButton b = Qt::LeftButton) {
        QTest::mouseClick(lts.viewport(), b, {}, ltAt(row, col));
        QApplication::processEvents();
    };
    ltClick(2, ltcol::Name);
    ASSERT_TRUE(window->picDarkLT->isVisible());
    const QString copied = lts.TextMatrix(2, ltcol::Name).trimmed();
    const int rows = lts.Rows();
    menus.choose(4); // Copy
    ltClick(2, 0, Qt::RightButton);
    EXPECT_EQ(menus.shown().back().menu, "menu_LocalTags");
    EXPECT_TRUE(menus.shown().back().enabled[4]) << "Copy";
    EXPECT_TRUE(menus.shown().back().enabled[5]) << "Paste on a local tag row";
    EXPECT_EQ(menus.shown().back().globalPos, lts.viewport()->mapToGlobal(ltAt(2, 0) + QPoint(50, 10)));
    EXPECT_TRUE(window->ltGrid().rowSelected(2)) << "the highlight stays after the menu";
    ASSERT_EQ(sim.Types.AOIParsClip.size(), 2u);
    EXPECT_EQ(sim.Types.AOIParsClip[1][parfield::Name].trimmed(), copied);

    ltClick(2, ltcol::Name);
    ASSERT_TRUE(window->picDarkLT->isVisible());
    menus.choose(5); // Paste
    ltClick(2, 0, Qt::RightButton);
    ASSERT_EQ(lts.Rows(), rows + 1) << "one local tag pasted";
    EXPECT_EQ(lts.TextMatrix(lts.Rows() - 2, ltcol::Name).trimmed(), copied + u'1');
    EXPECT_TRUE(window->session().ChangedLT);
}

// The Parameters row menu offers Paste on the new row only, where the
// pasted rows land, whichever marker or cell the pointer used before: a
// Copy from one cell's menu is not offered for Paste on another parameter's
// cell or on the current row's dark square, and the new row pastes it.
TEST_F(DefinitionCommandsWindow, ParametersRowMenuOffersPasteOnTheNewRowOnly)
{
    const int last = g().Rows() - 1;
    menus.choose(6); // Copy
    click(3, parcol::Description, Qt::RightButton);
    ASSERT_EQ(menus.shown().size(), 1u);
    EXPECT_EQ(menus.shown().back().menu, "menu_AOIPars");
    ASSERT_EQ(sim.Types.AOIParsClip.size(), 2u);
    const QString copied = sim.Types.AOIParsClip[1][parfield::Name].trimmed();
    EXPECT_EQ(copied, name(3));

    menus.dismiss();
    click(4, parcol::Description, Qt::RightButton);
    ASSERT_EQ(menus.shown().size(), 2u);
    EXPECT_FALSE(menus.shown().back().enabled[7]) << "no Paste on another parameter's cell";
    EXPECT_EQ(g().Rows(), last + 1) << "nothing pasted";

    menus.choose(7); // Paste
    click(last, parcol::Description, Qt::RightButton);
    EXPECT_TRUE(menus.shown().back().enabled[7]) << "Paste on the new row's cell";
    ASSERT_EQ(g().Rows(), last + 2) << "one row pasted";
    EXPECT_EQ(name(g().Rows() - 2), copied + u'1');
    EXPECT_TRUE(window->session().ChangedPar);

    click(3, parcol::Name);
    ASSERT_TRUE(window->picDarkPar->isVisible());
    menus.dismiss();
    click(3, 0, Qt::RightButton);
    EXPECT_FALSE(menus.shown().back().enabled[7]) << "not on the dark square";
    menus.dismiss();
    click(g().Rows() - 1, 0, Qt::RightButton);
    EXPECT_TRUE(menus.shown().back().enabled[7]) << "the pencil offers it";
    menus.dismiss();
    click(2, parcol::Description, Qt::RightButton);
    EXPECT_FALSE(menus.shown().back().enabled[7]) << "and EnableOut's cell does not";
}

// Answers the row menu of the new row's pencil as the student sees it:
// whether a pencil shows while the menu is up, and the window's picture
// with the menu drawn at its place.
class PencilMenuWatch : public platform::PopupPresenter {
public:
    explicit PencilMenuWatch(frmAOID &window) : m_window(window), m_previous(platform::setPopupPresenter(this)) {}
    ~PencilMenuWatch() override { platform::setPopupPresenter(m_previous); }
    std::optional<platform::PopupChoice> popup(const platform::PopupMenu &menu, QPoint globalPos, QWidget *) override
    {
        ++shown;
        pencilShown = m_window.pic0032Par->isVisible();
        QPixmap picture = m_window.grab();
        const std::unique_ptr<QMenu> built = platform::buildMenu(menu);
        built->adjustSize();
        QPainter painter(&picture);
        painter.drawPixmap(m_window.mapFromGlobal(globalPos), built->grab());
        painter.end();
        saved = picture.save(QDir::current().filePath(QStringLiteral("aoi-grid-pencil-menu.png")));
        return std::nullopt;
    }
    int shown = 0;
    bool pencilShown = true;
    bool saved = false;

private:
    frmAOID &m_window;
    platform::PopupPresenter *m_previous;
};

// A release on the new row's pencil makes the new row current in the row
// header, whatever the button; the right button's row menu hides the
// pencils while it is up, and they come back when it closes.
TEST_F(DefinitionCommandsWindow, PencilReleaseMakesTheNewRowCurrentAndItsMenuHidesThePencils)
{
    click(3, parcol::Name);
    const int last = g().Rows() - 1;
    const QLabel &pencil = *window->pic0032Par;
    ASSERT_TRUE(pencil.isVisible());
    {
        PencilMenuWatch watch(*window);
        click(last, 0, Qt::RightButton);
        ASSERT_EQ(watch.shown, 1);
        EXPECT_FALSE(watch.pencilShown) << "no pencil while its row menu is up";
        EXPECT_TRUE(watch.saved);
    }
    EXPECT_EQ(g().Row(), last);
    EXPECT_EQ(g().Col(), 0);
    EXPECT_TRUE(pencil.isVisible()) << "the pencil is back once the menu has closed";
    EXPECT_EQ(pixel(pencil), qRgb(0x84, 0x84, 0x84)) << "the new row is current";

    click(3, parcol::Name);
    click(last, 0); // press and release on the plain pencil
    EXPECT_EQ(g().Row(), last);
    EXPECT_EQ(g().Col(), 0) << "the release leaves the row header current";
    EXPECT_TRUE(window->parGrid().rowSelected(last));
    click(last, 0); // the inverted pencil
    EXPECT_EQ(g().Row(), last);
    EXPECT_EQ(g().Col(), 0);
    EXPECT_TRUE(menus.shown().empty());
}

// A right press on the Parameters grid's current-row square starts a row
// drag: moved over other rows with the button held and released there, the
// rows passed are selected and no menu opens; released on the square's own
// row, the row menu opens with Paste greyed and nothing stays highlighted.
TEST_F(DefinitionCommandsWindow, RightPressOnTheCurrentRowSquareStartsARowDrag)
{
    click(3, parcol::Name);
    ASSERT_TRUE(window->picDarkPar->isVisible());
    QTest::mousePress(g().viewport(), Qt::RightButton, {}, at(3, 0));
    EXPECT_TRUE(window->parGrid().dragging());
    EXPECT_TRUE(window->parGrid().rowSelected(3));
    QMouseEvent move(QEvent::MouseMove, QPointF(at(5, 0)), g().viewport()->mapToGlobal(QPointF(at(5, 0))),
                     Qt::NoButton, Qt::RightButton, Qt::NoModifier);
    QCoreApplication::sendEvent(g().viewport(), &move);
    QTest::mouseRelease(g().viewport(), Qt::RightButton, {}, at(5, 0));
    QApplication::processEvents();
    EXPECT_FALSE(window->parGrid().dragging());
    EXPECT_TRUE(menus.shown().empty()) << "a drag opens no menu";
    for (int r = 2; r <= 6; ++r)
        EXPECT_EQ(window->parGrid().rowSelected(r), r >= 3 && r <= 5) << r;

    click(2, parcol::Name);
    ASSERT_TRUE(window->picDarkPar->isVisible());
    QTest::mousePress(g().viewport(), Qt::RightButton, {}, at(2, 0));
    EXPECT_TRUE(window->parGrid().rowSelected(2)) << "the press highlights the square's row";
    QTest::mouseRelease(g().viewport(), Qt::RightButton, {}, at(2, 0));
    QApplication::processEvents();
    ASSERT_EQ(menus.shown().size(), 1u);
    EXPECT_EQ(menus.shown().back().menu, "menu_AOIPars");
    EXPECT_FALSE(menus.shown().back().enabled[7]) << "the square greys Paste";
    EXPECT_FALSE(window->parGrid().rowSelected(2)) << "the release clears the highlight";
    EXPECT_EQ(g().Col(), 0);
}

TEST_F(DefinitionCommandsWindow, ReqVisColumnMenuChecksAll)
{
    menus.choose(0); // Check All
    click(0, parcol::Req, Qt::RightButton);
    ASSERT_FALSE(menus.shown().empty());
    EXPECT_EQ(menus.shown().back().menu, "menu_AOIReqVis");
    EXPECT_TRUE(menus.shown().back().enabled[0]);
    bool repainting = false;
    const int done = 7; // Done, an Output
    ASSERT_EQ(name(done), "Done");
    EXPECT_TRUE(isCheckOn(g(), done, parcol::Req, repainting));
    EXPECT_TRUE(window->session().ChangedPar);
    saveWithMenu(window->parGrid().menuFor(0, parcol::Req), at(0, parcol::Req) + QPoint(8, 8),
                 QStringLiteral("aoi-grid-reqvis-menu.png"));

    menus.choose(3, QStringLiteral("mnuAOIReqVisToggle")); // Toggle Column: Default
    click(0, parcol::Req, Qt::RightButton);
    EXPECT_EQ(g().ColWidth(parcol::Default), 0);
    EXPECT_EQ(g().ColWidth(parcol::Spare), 1155);
}

// Uncheck All on Req leaves every Input and Output parameter visible with
// its Vis box open to change, also one whose Req box was unticked already
// and whose Vis box the student had unticked.
TEST_F(DefinitionCommandsWindow, UncheckAllOnReqLeavesEveryInputAndOutputVisible)
{
    bool repainting = false;
    const int done = 7; // Done, an Output, not required, visible
    ASSERT_EQ(name(done), "Done");
    ASSERT_FALSE(isCheckOn(g(), done, parcol::Req, repainting));
    click(done, parcol::Vis);
    ASSERT_FALSE(isCheckOn(g(), done, parcol::Vis, repainting)) << "the click unticks it";

    menus.choose(1); // Uncheck All
    click(0, parcol::Req, Qt::RightButton);
    ASSERT_FALSE(menus.shown().empty());
    EXPECT_EQ(menus.shown().back().menu, "menu_AOIReqVis");
    EXPECT_TRUE(isCheckOn(g(), done, parcol::Vis, repainting));
    const int row = g().Row(), col = g().Col();
    g().setRow(done);
    g().setCol(parcol::Vis);
    EXPECT_EQ(g().CellBackColor(), kWhite) << "open to change";
    g().setRow(row);
    g().setCol(col);
    click(done, parcol::Vis);
    EXPECT_FALSE(isCheckOn(g(), done, parcol::Vis, repainting)) << "and a click unticks it again";
}

// With the Vis column hidden, a click that ticks a Req box and Uncheck All
// on Req keep the Vis tick they give in the hidden column's "T": shown
// again, the box reads as the command left it (it came back unticked).
TEST_F(DefinitionCommandsWindow, ReqCommandsWhileVisIsHiddenKeepTheVisTickForItsReturn)
{
    bool repainting = false;
    const int done = 7; // Done, an Output, not required, visible
    ASSERT_EQ(name(done), "Done");
    const auto hideVis = [&] {
        menus.choose(4); // Hide Column
        click(0, parcol::Vis, Qt::RightButton);
        ASSERT_EQ(g().ColWidth(parcol::Vis), 0);
        ASSERT_EQ(g().TextMatrix(done, parcol::Vis), u"F");
    };
    const auto showVis = [&] {
        menus.choose(parcol::Vis - 1, QStringLiteral("mnuAOIReqVisToggle")); // Toggle Column: Vis
        click(0, parcol::Req, Qt::RightButton);
        ASSERT_GT(g().ColWidth(parcol::Vis), 0);
    };
    struct Case {
        const char *what;
        std::function<void()> command;
    };
    const Case cases[] = {
        {"a click on Req", [&] { click(done, parcol::Req); }},
        {"Uncheck All on Req",
         [&] {
             menus.choose(1);
             click(0, parcol::Req, Qt::RightButton);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        if (isCheckOn(g(), done, parcol::Req, repainting))
            click(done, parcol::Req);
        ASSERT_FALSE(isCheckOn(g(), done, parcol::Req, repainting));
        click(done, parcol::Vis);
        ASSERT_FALSE(isCheckOn(g(), done, parcol::Vis, repainting)) << "the click unticks it";
        hideVis();
        c.command();
        EXPECT_EQ(g().TextMatrix(done, parcol::Vis), u"T");
        showVis();
        EXPECT_TRUE(isCheckOn(g(), done, parcol::Vis, repainting));
    }
}

// EnableIn's and EnableOut's Req and Vis cells are locked: they show the
// grey of a locked cell with no box, and a click on them changes nothing,
// so nothing is marked to apply.
TEST_F(DefinitionCommandsWindow, BuiltInReqAndVisShowLockedAndAClickMarksNothing)
{
    const QString caption = window->windowTitle();
    ASSERT_FALSE(caption.endsWith(u'*'));
    for (int row : {1, 2}) {
        for (int col : {parcol::Req, parcol::Vis}) {
            SCOPED_TRACE(name(row).toStdString() + " " + std::to_string(col));
            const QImage painted = g().viewport()->grab().toImage();
            const QPoint centre = at(row, col) * painted.devicePixelRatio();
            EXPECT_EQ(QColor(painted.pixel(centre)), QColor(160, 160, 160)) << "the grey of a locked cell";
            click(row, col);
            EXPECT_FALSE(window->session().ChangedPar);
            EXPECT_FALSE(window->cmdApply->isEnabled());
            EXPECT_EQ(window->windowTitle(), caption);
        }
    }
    click(3, parcol::Req); // Speed's box is open: that click is a change
    EXPECT_TRUE(window->session().ChangedPar);
    EXPECT_TRUE(window->cmdApply->isEnabled());
    EXPECT_EQ(window->windowTitle(), caption + u'*');
}

} // namespace

// A row deleted or pasted from the row menu is a change of the project:
// cancelling the window afterwards still leaves it to be saved, so the
// project's close asks about it.
TEST_F(DefinitionCommandsWindow, RowDeleteAndPasteMarkTheProjectChanged)
{
    struct Case {
        const char *what;
        int command;
    };
    for (const Case &c : {Case{"Delete", 10}, Case{"Paste", 7}}) {
        SCOPED_TRACE(c.what);
        sim.FileChgd = false;
        menus.choose(6); // Copy, which changes nothing
        click(3, 0, Qt::RightButton);
        ASSERT_EQ(sim.Types.AOIParsClip.size(), 2u);
        EXPECT_FALSE(sim.FileChgd) << "a copy is no change";
        const int row = c.command == 7 ? g().Rows() - 1 : 3;
        if (c.command == 7)
            click(row, parcol::Name);
        const int rows = g().Rows();
        menus.choose(c.command);
        click(row, 0, Qt::RightButton);
        EXPECT_NE(g().Rows(), rows) << "the rows changed";
        EXPECT_TRUE(sim.FileChgd);
    }
    QTest::mouseClick(window->cmdCancel, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(sim.FileChgd) << "cancel keeps the project's change";
}

// Deleting the selected last parameter leaves no row selected: Move Up and
// Move Down go off rather than stay on and do nothing.
TEST_F(DefinitionCommandsWindow, DeletingTheSelectedLastRowTurnsTheMoveButtonsOff)
{
    const int last = g().Rows() - 2;
    click(last, 0);
    ASSERT_TRUE(window->parGrid().rowSelected(last));
    ASSERT_TRUE(window->cmdMoveUp->isEnabled());
    ASSERT_FALSE(window->cmdMoveDn->isEnabled());
    QTest::keyClick(&g(), Qt::Key_Delete);
    QApplication::processEvents();
    ASSERT_EQ(g().Rows(), last + 1) << "the row is gone";
    EXPECT_FALSE(window->cmdMoveUp->isEnabled());
    EXPECT_FALSE(window->cmdMoveDn->isEnabled());
}
