// A row's default through a style change in the definition window: a DINT
// shown in ASCII shows nothing in its Default cell, yet picking another
// style in the Style list shows the row's real default in that style, and
// Apply stores that default, not the empty text of the old style.
#include "simulator/aoi/windows/aoiwindow/frmaoid.h"
#include "simulator/aoi/windows/aoiwindow/frmaoideditors.h"

#include "platform/controls/controlstatus.h"
#include "platform/controls/flexgrid.h"
#include "platform/controls/popupmenu.h"
#include "platform/controls/tabstrip.h"
#include "platform/xml/xmldocument.h"
#include "tests/support/xmlfind.h"
#include "simulator/aoi/aoiimage.h"
#include "simulator/aoi/aoireader.h"
#include "simulator/aoi/blocknav.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/typetables/udtreader.h"
#include "tests/simulator/aoi/deffixture.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/sourcefile.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

using namespace varnholt;
using namespace varnholt::aoi;
using platform::FlexGrid;

using testsupport::elementNamed;

namespace {

// The valve project's definitions as the project reader stores them.
void loadValveProject(TypeTables &tables)
{
    // The assertions here only leave this function, so open() wraps the call in
    // ASSERT_NO_FATAL_FAILURE to stop as well. Another caller must do the same or it goes on with
    // half-filled tables.
    platform::xml::Document doc;
    // The path starts from this source file's directory, not the working directory; four levels up
    // is tests, so the project is read from tests/fixtures/aoi.
    const QString path = testsupport::sourceFile(__FILE__).dir().absoluteFilePath(
        QStringLiteral("../../../../fixtures/aoi/valve_project.V5X"));
    ASSERT_TRUE(doc.load(path).ok);
    ASSERT_TRUE(DoUDTs(elementNamed(doc.documentElement(), "DataTypes"), tables).ok());
    AOIRungOperandFillRecorder fill;
    ASSERT_TRUE(DoAOIs(elementNamed(doc.documentElement(), "AddOnInstructionDefinitions"), tables, fill).ok);
}

// The Mixer of the definition fixture with its local tag Count stored as
// 65 in ASCII.
void loadMixerWithAsciiCount(TypeTables &tables)
{
    // The assignment replaces the whole set of tables, so it has to come before the edits below.
    tables = deffixture::tables();
    // Data rows start at 1. Owner and name are compared together, because a tag name alone does
    // not say which definition it belongs to.
    for (std::size_t i = 1; i < tables.AOITags.dataEnd(); ++i)
        if (tables.AOITags[i][aoitagfield::Owner] == u"Mixer" && tables.AOITags[i][aoitagfield::Name] == u"Count") {
            tables.AOITags[i][aoitagfield::Radix] = QStringLiteral("ASCII");
            // The value is kept as decimal text whatever the radix says, so 65 here is the number
            // and not a pair of characters.
            tables.AOITags[i][aoitagfield::Value] = QStringLiteral("65");
        }
}

// Reads the simulator's tables rather than the grid, so it tells what Apply stored and not what is
// displayed. A missing member gives nullopt, which differs from a member whose default is empty
// text.
std::optional<QString> storedValue(const TypeTables &tables, GridKind grid, const QString &aoi, const QString &name)
{
    if (grid == GridKind::LocalTags) {
        const std::optional<LocalTagBlock> block = LocalTagBlock::find(tables, aoi, name);
        if (!block)
            return std::nullopt;
        // A local tag is found as a block of rows; its own row carries the value wanted here.
        return block->row(block->ownRow())[aoitagfield::Value];
    }
    for (std::size_t i = 1; i < tables.AOIPars.dataEnd(); ++i)
        if (tables.AOIPars[i][parfield::Owner] == aoi && tables.AOIPars[i][parfield::Name] == name)
            return tables.AOIPars[i][parfield::Value];
    return std::nullopt;
}

// One run of the test. The grid and the tab must agree: tab 2 brings up the Parameters grid and
// tab 3 the Local Tags grid, and clicks need that grid in view.
struct StyleCase {
    // Becomes the suffix of the test's name, so it may hold only letters, digits and underscores.
    const char *name;
    void (*load)(TypeTables &);
    const char *aoi;
    GridKind grid;
    int tab;
    const char *member;
};

class DefinitionStyleDefault : public ::testing::TestWithParam<StyleCase> {
protected:
    // Takes the loader and the definition as arguments instead of calling GetParam(), because
    // ArrayStyleDefault uses it from a plain TEST_F, which has no parameter. It must succeed
    // before any other helper runs, since they all go through window.
    void open(void (*load)(TypeTables &), const QString &aoi)
    {
        ASSERT_NO_FATAL_FAILURE(load(sim.Types));
        // The sizes are worked out from the loaded tables, so this follows the load, and it is
        // done before the window opens on them.
        for (std::size_t i = 1; i < sim.Types.AOIDefns.dataEnd(); ++i)
            sim.Types.AOIDefns[i][defnfield::ByteSize] =
                CalcBytesAOI(sim.Types, sim.Types.AOIDefns[i][defnfield::Name]).sizeText();
        window = openAOIDefinition(forms, sim, nullptr, aoi, hooks);
        ASSERT_NE(window, nullptr);
        window->resize(760, 480);
        window->show();
        window->activateWindow();
        // The presses below go to the native window at pixel positions, so the window must have
        // its size and be on screen first.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    }
    FlexGrid &grid(GridKind kind) { return kind == GridKind::Parameters ? *window->MSFlexGrid1 : *window->MSFlexGrid2; }
    const GridTraits &traits(GridKind kind) { return kind == GridKind::Parameters ? kParametersGrid : kLocalTagsGrid; }
    // Gives the row a name stands on now, or -1. The cell text is trimmed before comparing, and
    // header row 0 is skipped. Look the row up again after anything that may refill the grid.
    int rowOf(GridKind kind, const QString &name)
    {
        FlexGrid &g = grid(kind);
        for (int r = 1; r < g.Rows(); ++r)
            if (g.TextMatrix(r, traits(kind).name).trimmed() == name)
                return r;
        return -1;
    }
    // Sends the press to the top-level window instead of the grid, so Qt picks the widget under
    // the point, just as for a real click. An editor lying over the cell would get it.
    void clickCell(GridKind kind, int row, int col)
    {
        FlexGrid &g = grid(kind);
        // Scroll before measuring: the row's position is only of use for a click once the row is
        // in view.
        if (!g.RowIsVisible(row))
            g.setTopRow(row);
        QApplication::processEvents();
        // Positions come in the grid's own units and are turned into pixels; the point is 6 right
        // and 9 down from the cell's corner. In the name column of an array tag that lands on the
        // plus picture.
        const QPoint in(FlexGrid::toPixels(g.ColPos(col)) + 6, FlexGrid::toPixels(g.RowPos(row)) + 9);
        const QPoint at = g.viewport()->mapTo(window, in);
        QTest::mousePress(window->windowHandle(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, {}, at);
        QApplication::processEvents();
    }
    // A click on an item of the list's open drop-down.
    void clickItem(QComboBox *box, const QString &item)
    {
        ASSERT_TRUE(box->view()->isVisible());
        const int index = box->findText(item);
        ASSERT_GE(index, 0) << item.toStdString();
        // The drop-down is a window of its own, so the point is mapped to that window and clicked
        // there, not in the definition window.
        const QPoint at = box->view()->viewport()->mapTo(
            box->view()->window(), box->view()->visualRect(box->model()->index(index, 0)).center());
        QTest::mouseClick(box->view()->window()->windowHandle(), Qt::LeftButton, {}, at);
        QApplication::processEvents();
    }
    void clickApply()
    {
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                          window->cmdApply->mapTo(window, window->cmdApply->rect().center()));
        QApplication::processEvents();
    }

    // Members are destroyed from the bottom up, so hooks and forms go before the simulator the
    // window was opened on, and the scripted dialogs and menus outlast them all. Keep this order.
    testsupport::ScriptedDialogs dialogs;
    platform::ScriptedPopupPresenter menus;
    Simulator sim;
    platform::FormRegistry forms;
    DefinitionWindowHooks hooks;
    frmAOID *window = nullptr;
};

// Valve's parameter Code and Mixer's local tag Count, DINTs stored as 65 in
// ASCII: the Default cell shows 65; Hex picked in the Style list shows
// 65 in Hex, and Apply keeps 65 with the new style; Decimal picked after
// that shows 65 again.
TEST_P(DefinitionStyleDefault, AStyleChangeShowsTheStoredDefaultAndApplyKeepsIt)
{
    const StyleCase &c = GetParam();
    ASSERT_NO_FATAL_FAILURE(open(c.load, QLatin1String(c.aoi)));
    ASSERT_TRUE(platform::ControlStatus(window->TabStrip2->select(c.tab)));
    QApplication::processEvents();
    FlexGrid &g = grid(c.grid);
    const GridTraits &t = traits(c.grid);
    const QString member = QLatin1String(c.member);
    // Not const: it is looked up again after Apply, and pick, which captures by reference, then
    // uses the new row.
    int row = rowOf(c.grid, member);
    ASSERT_GE(row, 1);
    ASSERT_EQ(g.TextMatrix(row, t.style), "ASCII");
    EXPECT_EQ(g.TextMatrix(row, t.defaultValue), "65") << "an ASCII DINT shows the number it holds";

    QComboBox *list = window->editorWidgets().list(c.grid, EditorKind::Style);
    const auto pick = [&](const QString &style) {
        clickCell(c.grid, row, t.style);
        ASSERT_TRUE(list->isVisible());
        // The click may already have dropped the list down; F4 opens it only when it has not.
        if (!list->view()->isVisible()) {
            QTest::keyClick(list, Qt::Key_F4);
            QApplication::processEvents();
        }
        // A failed assertion leaves only the lambda, which is why the calls to pick are wrapped in
        // ASSERT_NO_FATAL_FAILURE too.
        ASSERT_NO_FATAL_FAILURE(clickItem(list, style));
        EXPECT_EQ(g.TextMatrix(row, t.style), style);
    };
    ASSERT_NO_FATAL_FAILURE(pick(QStringLiteral("Hex")));
    // 65 is 4 * 16 + 1, hence 41 in hex, padded to eight digits in two groups of four.
    EXPECT_EQ(g.TextMatrix(row, t.defaultValue), "16#0000_0041");

    clickApply();
    EXPECT_FALSE(window->cmdApply->isEnabled()) << "Apply stored the change";
    // The table keeps the plain number, not the hex text in the cell; an empty text or a nullopt
    // would fail here as well.
    EXPECT_EQ(storedValue(sim.Types, c.grid, QLatin1String(c.aoi), member), QStringLiteral("65"));
    row = rowOf(c.grid, member);
    EXPECT_EQ(g.TextMatrix(row, t.style), "Hex");
    EXPECT_EQ(g.TextMatrix(row, t.defaultValue), "16#0000_0041");

    // Starts from the applied row, so it also shows that the Hex text is read back as the same
    // number.
    ASSERT_NO_FATAL_FAILURE(pick(QStringLiteral("Decimal")));
    EXPECT_EQ(g.TextMatrix(row, t.defaultValue), "65");
}

// The two cases differ in where the default is stored: a parameter in AOIPars, a local tag in its
// block in AOITags.
INSTANTIATE_TEST_SUITE_P(BothGrids, DefinitionStyleDefault,
                         ::testing::Values(StyleCase{"Parameter", loadValveProject, "Valve", GridKind::Parameters, 2,
                                                     "Code"},
                                           StyleCase{"LocalTag", loadMixerWithAsciiCount, "Mixer",
                                                     GridKind::LocalTags, 3, "Count"}),
                         [](const ::testing::TestParamInfo<StyleCase> &info) { return std::string(info.param.name); });

} // namespace

// Valve's local tag Counts, a DINT[3] kept as 1, 2 and 16#0000_0003: with
// its elements open, Hex picked on the tag shows every element's default in
// Hex, and Decimal picked after that shows the plain numbers again.
class ArrayStyleDefault : public DefinitionStyleDefault {};

// Borrows the window and the click helpers from the parameterized fixture but runs without a
// parameter, so GetParam() must not be called here.
TEST_F(ArrayStyleDefault, ElementDefaultsFollowTheTagsStyle)
{
    ASSERT_NO_FATAL_FAILURE(open(loadValveProject, QStringLiteral("Valve")));
    ASSERT_TRUE(platform::ControlStatus(window->TabStrip2->select(3)));
    QApplication::processEvents();
    const GridKind lt = GridKind::LocalTags;
    FlexGrid &g = grid(lt);
    const GridTraits &t = traits(lt);
    const int row = rowOf(lt, QStringLiteral("Counts"));
    ASSERT_GE(row, 1);
    clickCell(lt, row, t.name); // on its plus picture
    // The elements follow their tag directly, which the row + 1 + i below depends on.
    ASSERT_EQ(rowOf(lt, QStringLiteral("Counts[0]")), row + 1) << "the elements are open";
    QComboBox *list = window->editorWidgets().list(lt, EditorKind::Style);
    const auto pick = [&](const QString &style) {
        clickCell(lt, row, t.style);
        ASSERT_TRUE(list->isVisible());
        if (!list->view()->isVisible()) {
            QTest::keyClick(list, Qt::Key_F4);
            QApplication::processEvents();
        }
        ASSERT_NO_FATAL_FAILURE(clickItem(list, style));
    };
    // The steps run in order on one open window: Decimal is picked on a tag that Hex has already
    // changed.
    const struct {
        const char *style;
        QStringList defaults;
    } steps[] = {
        {"Hex", {"16#0000_0001", "16#0000_0002", "16#0000_0003"}},
        {"Decimal", {"1", "2", "3"}},
    };
    for (const auto &s : steps) {
        ASSERT_NO_FATAL_FAILURE(pick(QLatin1String(s.style)));
        for (int i = 0; i < 3; ++i) {
            // The style was picked on the tag alone, yet each element row must show it. For i = 2
            // the row is row + 3, whose default reads 16#0000_0003 and then 3.
            EXPECT_EQ(g.TextMatrix(row + 1 + i, t.style), QLatin1String(s.style)) << i;
            EXPECT_EQ(g.TextMatrix(row + 1 + i, t.defaultValue), s.defaults[i]) << s.style << " [" << i << "]";
        }
    }
}
