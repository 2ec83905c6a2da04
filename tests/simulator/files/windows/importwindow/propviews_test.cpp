// The property views' frame on fixture tables: what each view shows, the
// Data tab's tree under the mouse, Create, Discard, Close and Help, the
// view that does not open, and offscreen pictures of the views.

#include "simulator/files/windows/importwindow/propviews.h"

#include "platform/forms/wheelhook.h"

#include "platform/controls/tabstrip.h"
#include "platform/images/images.h"
#include "tests/simulator/files/import/importfixture.h"
#include "tests/simulator/files/import/propsfixture.h"
#include "tests/support/scripteddialogs.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

using namespace varnholt;
using namespace varnholt::importwindow;
using namespace varnholt::importprops;

namespace {

using platform::FlexGrid;

// Each test gets a fixture of its own, so rows it appends to the tables or edits there never reach
// another test. Expected dialogs and boxes are registered with dialogs before the call that raises
// them, because a modal call returns only once its handler has closed the window.
class PropViews : public ::testing::Test {
protected:
    PropViews() { propstest::fill(types); }

    // Showing the window and running the pending events first lets layout and painting finish
    // before the grab. The picture goes to the current directory, and a failed save fails the
    // test.
    static void shot(QWidget &w, const char *name)
    {
        w.show();
        QApplication::processEvents();
        EXPECT_TRUE(w.grab().toImage().save(QDir::current().filePath(QString::fromLatin1(name))));
    }

    // Opens a tag of the instruction Mixer and moves the view out of the opening, so a
    // PropViewWindow can take it over. No operation target is passed, which is why Create and
    // Discard are off in windows built from it.
    static PropsView tagView(const TypeTables &t, const char *name)
    {
        ViewOpening o = openTagView(t, u"Mixer"_qs, QString::fromLatin1(name));
        EXPECT_TRUE(o.view) << name;
        return std::move(*o.view);
    }

    // A press and release in the Name cell of gridRow, dx pixels right of
    // the cell's left edge.
    static void clickName(TagTreeGrid &g, int gridRow, int dx)
    {
        // The grid gives positions in its own units, so they are converted before the pixel
        // offsets are added; 5 pixels down lands inside the row, not on its top border. The events
        // go to the viewport, since that is the widget that receives the mouse in a scroll area.
        const QPoint at(FlexGrid::toPixels(g.ColPos(0)) + dx, FlexGrid::toPixels(g.RowPos(gridRow)) + 5);
        QTest::mousePress(g.viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(g.viewport(), Qt::LeftButton, {}, at);
    }

    // Names are indented by level, so the text is trimmed before comparing; row 0 is the header. A
    // path inside a closed node has no row and gives -1. A row number found here goes stale once a
    // node above it opens or closes.
    static int rowOf(const TagTreeGrid &g, const QString &path)
    {
        for (int r = 1; r < g.Rows(); ++r)
            if (g.TextMatrix(r, 0).trimmed() == path)
                return r;
        return -1;
    }

    testsupport::ScriptedDialogs dialogs;
    TypeTables types;
};

TEST_F(PropViews, TheTagViewShowsItsGeneralRowsAndItsTree)
{
    PropViewWindow w(tagView(types, "Speed"));
    EXPECT_EQ(w.objectName(), u"frmPProp"_qs);
    EXPECT_EQ(w.windowTitle(), u"Tag Properties - Speed"_qs);
    EXPECT_EQ(w.tabStrip().count(), 2);
    // The window has not been shown yet, so isVisible would be false for both pages; isVisibleTo
    // tells which one would appear with it.
    EXPECT_TRUE(w.page(0)->isVisibleTo(&w));
    EXPECT_FALSE(w.page(1)->isVisibleTo(&w));
    FlexGrid &g = w.generalGrid();
    EXPECT_EQ(g.Rows(), 18);
    EXPECT_EQ(g.TextMatrix(0, 1), u"Import Value"_qs);
    EXPECT_EQ(g.TextMatrix(4, 0), u"Style:"_qs);
    EXPECT_EQ(g.TextMatrix(7, 0), u"Visible:"_qs);
    EXPECT_EQ(g.TextMatrix(7, 1), u"No"_qs);
    EXPECT_TRUE(g.TextMatrix(8, 0).isEmpty());
    EXPECT_FALSE(w.createButton().isEnabled());
    EXPECT_FALSE(w.discardButton().isEnabled());
    EXPECT_EQ(w.operationLabel().text(), u"Create"_qs);

    // The strip counts tabs from 1 while page counts from 0, so select(2) brings up page(1).
    static_cast<void>(w.tabStrip().select(2));
    EXPECT_FALSE(w.page(0)->isVisibleTo(&w));
    EXPECT_TRUE(w.page(1)->isVisibleTo(&w));
    TagTreeGrid *data = w.dataGrid();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->TextMatrix(0, 1), u"Import Default"_qs);
    EXPECT_EQ(data->TextMatrix(1, 0), u"    Speed"_qs);
    EXPECT_EQ(data->TextMatrix(1, 1), u"5"_qs);
    // The code holds the row's level and its state: 1C is a closed first-level row, and it becomes
    // 1O when opened. Bit rows, which have nothing to open, carry O from the start. The column has
    // width 0, so the code is kept in the grid without being seen.
    EXPECT_EQ(data->TextMatrix(1, data->codeColumn()), u"1C"_qs);
    EXPECT_EQ(data->TextMatrix(1, data->typeColumn()), u"DINT"_qs);
    EXPECT_EQ(data->ColWidth(data->codeColumn()), 0);

    w.show();
    QApplication::processEvents();
    // Beside the picture, then on its last pixel.
    clickName(*data, 1, 12 + 4);
    // Offset 16 misses the picture and leaves the header and the tag row; offset 11 below still
    // hits it.
    EXPECT_EQ(data->Rows(), 2);
    clickName(*data, 1, 11);
    // Header, the tag itself and the 32 bits of a DINT: 1 + 1 + 32 = 34.
    ASSERT_EQ(data->Rows(), 34);
    EXPECT_EQ(data->TextMatrix(1, data->codeColumn()), u"1O"_qs);
    EXPECT_EQ(data->TextMatrix(3, 0), u"        Speed.1"_qs);
    // Bit 0 is in row 2, so row 4 is bit 2. The value 5 is binary 101, which makes that bit 1.
    EXPECT_EQ(data->TextMatrix(4, 1), u"1"_qs);
    EXPECT_EQ(data->TextMatrix(4, data->codeColumn()), u"2O"_qs);
    EXPECT_EQ(data->Row(), 1);
    // A bit row has no picture: a click on it changes nothing.
    clickName(*data, 4, 2);
    EXPECT_EQ(data->Rows(), 34);
    clickName(*data, 1, 2);
    EXPECT_EQ(data->Rows(), 2);
    EXPECT_EQ(data->TextMatrix(1, data->codeColumn()), u"1C"_qs);
}

TEST_F(PropViews, TheDataTabTwoLevelsDeep)
{
    PropViewWindow w(tagView(types, "TA"));
    static_cast<void>(w.tabStrip().select(2));
    TagTreeGrid &data = *w.dataGrid();
    w.show();
    QApplication::processEvents();
    clickName(data, 1, 6);
    // Header, TA and its six elements. Only now does TA[0,1] have a row, so the lookup below has
    // to follow this click.
    ASSERT_EQ(data.Rows(), 8);
    EXPECT_EQ(data.TextMatrix(2, 0), u"        TA[0,0]"_qs);
    const int element = rowOf(data, u"TA[0,1]"_qs);
    // Offset 19 would lie beside a first-level picture; it hits here because the picture moves
    // right with the indent of the second level.
    clickName(data, element, 23 - 4);
    ASSERT_EQ(data.Rows(), 13);
    EXPECT_EQ(data.TextMatrix(element + 1, 0), u"            TA[0,1].PRE"_qs);
    EXPECT_EQ(data.TextMatrix(element + 1, 1), u"101"_qs);
    EXPECT_EQ(data.TextMatrix(element + 1, data.codeColumn()), u"3C"_qs);
    EXPECT_EQ(data.TextMatrix(element + 5, 0), u"            TA[0,1].DN"_qs);
    // The five members are inserted directly under their element, which pushes TA[0,2] from row 4
    // down to row 9, while the current row stays on the opened element.
    EXPECT_EQ(data.TextMatrix(element + 6, 0), u"        TA[0,2]"_qs);
    EXPECT_EQ(data.Row(), element);
    shot(w, "importprops-tag-data.png");
    static_cast<void>(w.tabStrip().select(1));
    shot(w, "importprops-tag-general.png");
}

// A DINT array kept in the style ASCII: its elements show no text, and the
// bits of an element that shows none show "??", whatever the stored values.
TEST_F(PropViews, AsciiElementsShowNoTextAndTheirBitsNone)
{
    propstest::Rows da;
    // 65 is a printable character in ASCII and 4294967295 has all 32 bits set, so neither blank
    // element can be explained by an empty stored value.
    da.tag(u"Mixer"_qs, u"Da"_qs, u"DINT"_qs, u"2"_qs, u"ASCII"_qs).element(u"[0]"_qs, u"65"_qs).element(u"[1]"_qs, u"4294967295"_qs);
    types.AOIImpTags.appendRows(da.rows);
    PropViewWindow w(tagView(types, "Da"));
    w.show();
    QApplication::processEvents();
    auto *bar = w.tabStrip().findChild<QTabBar *>();
    ASSERT_NE(bar, nullptr);
    // A real click on the tab bar is used here instead of select; QTabBar counts from 0, so index
    // 1 is the Data tab.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    QApplication::processEvents();
    TagTreeGrid &data = *w.dataGrid();
    ASSERT_TRUE(data.isVisible());
    clickName(data, 1, 6);
    ASSERT_EQ(data.Rows(), 4);
    for (const char *path : {"Da[0]", "Da[1]"}) {
        const int r = rowOf(data, QString::fromLatin1(path));
        ASSERT_GT(r, 0) << path;
        EXPECT_EQ(data.TextMatrix(r, 1), QString()) << path;
    }
    const int first = rowOf(data, u"Da[0]"_qs);
    clickName(data, first, 23 - 4);
    ASSERT_EQ(data.Rows(), 4 + 32);
    for (int bit = 0; bit < 32; ++bit) {
        const int r = rowOf(data, u"Da[0].%1"_qs.arg(bit));
        ASSERT_GT(r, 0) << bit;
        EXPECT_EQ(data.TextMatrix(r, 1), u"??"_qs) << bit;
    }
}

TEST_F(PropViews, AnOpeningTooLargeIsToldAndChangesNothing)
{
    propstest::Rows big;
    // Dimensions are separated by a blank: 1000 times 1000 is a million elements, far over the
    // 32767 limit.
    big.tag(u"Mixer"_qs, u"Big"_qs, u"DINT"_qs, u"1000 1000"_qs);
    types.AOIImpTags.appendRows(big.rows);
    PropViewWindow w(tagView(types, "Big"));
    static_cast<void>(w.tabStrip().select(2));
    w.show();
    QApplication::processEvents();
    dialogs.expectBox(platform::kAppTitle,
                      u"Big cannot be opened: its elements are more than the 32767 rows one opening shows."_qs);
    clickName(*w.dataGrid(), 1, 4);
    // The refusal comes before any row is inserted: the header and the tag remain, and the code
    // still says closed, so the node is not left half open.
    EXPECT_EQ(w.dataGrid()->Rows(), 2);
    EXPECT_EQ(w.dataGrid()->TextMatrix(1, w.dataGrid()->codeColumn()), u"1C"_qs);
}

TEST_F(PropViews, TheLargestArrayATagMayBeGivenOpensEveryElement)
{
    propstest::Rows big;
    big.tag(u"Mixer"_qs, u"Most"_qs, u"DINT"_qs, u"32767"_qs);
    types.AOIImpTags.appendRows(big.rows);
    PropViewWindow w(tagView(types, "Most"));
    static_cast<void>(w.tabStrip().select(2));
    w.show();
    QApplication::processEvents();
    clickName(*w.dataGrid(), 1, 4);
    // The limit is inclusive and counts the rows one opening adds, not the grid's total, which
    // here reaches 32769. No element values were stored for this tag, yet every element gets its
    // row.
    ASSERT_EQ(w.dataGrid()->Rows(), 2 + 32767);
    // Elements start at row 2, so element 32766, the last one, is in row 32768.
    EXPECT_EQ(w.dataGrid()->TextMatrix(2 + 32766, 0).trimmed(), u"Most[32766]"_qs);
}

TEST_F(PropViews, CreateAndDiscardWriteOnlyTheirTarget)
{
    QStringList written;
    // Builds a target with no operation yet and a writer that logs the row's name with the
    // operation, such as "Drive Discard". A write to the wrong row would show up in the list under
    // that row's name.
    const auto target = [&written](const char *row) {
        return OperationTarget{{}, [&written, row](const QString &op) { written << QString::fromLatin1(row) + u' ' + op; }};
    };
    // Another open view's row is never touched.
    PropViewWindow other(std::move(*openInstructionView(types, u"Mixer"_qs, target("Mixer")).view));
    dialogs.expectModal(u"frmAProp"_qs, [](QDialog &d) {
        auto &w = static_cast<PropViewWindow &>(d);
        EXPECT_EQ(w.operationLabel().text(), u"Create"_qs);
        EXPECT_EQ(w.generalGrid().TextMatrix(1, 1), u"Drive"_qs);
        w.cmdHelp_Click();
        EXPECT_TRUE(w.isVisible());
        // The click both writes the operation and closes the view, which lets showPropsView
        // return; Help above leaves it open.
        w.discardButton().click();
    });
    showPropsView(openInstructionView(types, u"Drive"_qs, target("Drive")), nullptr);
    EXPECT_EQ(written, QStringList({u"Drive Discard"_qs}));
    ASSERT_EQ(dialogs.helpRequests().size(), 1);
    EXPECT_EQ(dialogs.helpRequests()[0].helpFile, u"RU5000.chm"_qs);
    EXPECT_EQ(dialogs.helpRequests()[0].topic, kGeneralHelpTopic);

    importtest::addUDT(types, importtest::Side::Import, u"Spring"_qs, {{u"A"_qs}}, u"a spring"_qs);
    dialogs.expectModal(u"frmUProp"_qs, [](QDialog &d) {
        auto &w = static_cast<PropViewWindow &>(d);
        w.cmdHelp_Click();
        w.createButton().click();
    });
    // Data types are opened by their row in the import table, not by name; Spring is in row 1.
    showPropsView(openDataTypeView(types, 1, target("Spring")), nullptr);
    EXPECT_EQ(written, QStringList({u"Drive Discard"_qs, u"Spring Create"_qs}));
    EXPECT_EQ(dialogs.helpRequests().last().topic, kDataTypeHelpTopic);

    dialogs.expectModal(u"frmRProp"_qs, [](QDialog &d) {
        auto &w = static_cast<PropViewWindow &>(d);
        // A routine view is opened without a target, so there is nothing for either button to
        // write, and the list keeps its two entries.
        EXPECT_FALSE(w.createButton().isEnabled());
        EXPECT_FALSE(w.discardButton().isEnabled());
        w.cmdClose_Click();
    });
    AOIRoutRow r{};
    r[routfield::Owner] = u"Mixer"_qs;
    // Routines are stored with the owner's name in front, but the view is asked for "Logic" with
    // owner Mixer and finds "Mixer_Logic".
    r[routfield::Name] = u"Mixer_Logic"_qs;
    types.AOIImpRouts.appendRows({r});
    showPropsView(openRoutineView(types, u"Mixer"_qs, u"Logic"_qs), nullptr);
    EXPECT_EQ(written.size(), 2);
}

// Opened for a row of a data type the project has (its Properties... menu),
// Create and Discard are greyed and say why; a click writes nothing.
TEST_F(PropViews, ARowOfAComponentTheProjectHasKeepsItsOperation)
{
    importtest::addUDT(types, importtest::Side::Import, u"Spring"_qs, {{u"A"_qs}}, u"a spring"_qs);
    for (const QString &operation : {u"Use Existing"_qs, u"Overwrite"_qs}) {
        int writes = 0;
        dialogs.expectModal(u"frmUProp"_qs, [&operation](QDialog &d) {
            auto &w = static_cast<PropViewWindow &>(d);
            // The operation passed in the target is shown as it stands. Either of these two greys
            // the buttons, whereas an empty one or "Create" leaves them on.
            EXPECT_EQ(w.operationLabel().text(), operation);
            for (QPushButton *b : {&w.createButton(), &w.discardButton()}) {
                EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
                EXPECT_EQ(b->toolTip(), u"The project already has a data type of this name: its row takes Overwrite or "
                                        "Use Existing, in the row or in Collision Details."_qs);
                // Qt delivers no click to a disabled button, so the writer stays uncalled and the
                // view stays open until Close is clicked.
                QTest::mouseClick(b, Qt::LeftButton);
            }
            EXPECT_TRUE(w.isVisible());
            auto *close = w.findChild<QPushButton *>(u"cmdClose"_qs);
            ASSERT_NE(close, nullptr);
            QTest::mouseClick(close, Qt::LeftButton);
        });
        showPropsView(openDataTypeView(types, 1, {operation, [&writes](const QString &) { ++writes; }}), nullptr);
        dialogs.verifyAllShown();
        EXPECT_EQ(writes, 0) << operation.toStdString();
    }
}

TEST_F(PropViews, AComponentTheImportDoesNotHoldOpensNoView)
{
    dialogs.expectBox(platform::kAppTitle,
                      u"The import holds no Add-On Instruction named \"Pump\", so its properties cannot be shown."_qs);
    // The opening comes back without a view, so showPropsView puts up its message instead of a
    // window.
    showPropsView(openInstructionView(types, u"Pump"_qs, {}), nullptr);
    dialogs.expectBox(platform::kAppTitle, u"The import holds no such data type, so its properties cannot be shown."_qs);
    showPropsView(openDataTypeView(types, 0, {}), nullptr);
}

TEST_F(PropViews, TheImportWindowsOpenTheViewsThroughTheirOpener)
{
    DetailsOpener opener;
    plugInPropertyViews(opener, types, [] { return true; });
    for (DetailsKind kind : {DetailsKind::ParameterProperties, DetailsKind::RoutineProperties, DetailsKind::AOIProperties,
                             DetailsKind::DataTypeProperties})
        EXPECT_TRUE(opener.enabled(kind));
    EXPECT_FALSE(opener.enabled(DetailsKind::ParameterCollision));

    // The instruction being imported is Drive: its local tag Speed, not Mixer's parameter.
    dialogs.expectModal(u"frmPProp"_qs, [](QDialog &d) {
        auto &w = static_cast<PropViewWindow &>(d);
        EXPECT_TRUE(platform::isMouseWheelHooked(w)) << "the view takes the mouse wheel while it shows";
        // Both instructions have a tag named Speed: Mixer's is a DINT, Drive's a BOOL. The type
        // therefore proves that the request's instruction decided the lookup.
        EXPECT_EQ(w.generalGrid().TextMatrix(3, 1), u"BOOL"_qs);
        EXPECT_EQ(w.operationLabel().text(), u"Create"_qs);
        w.cmdClose_Click();
    });
    DetailsRequest tag;
    tag.kind = DetailsKind::ParameterProperties;
    tag.importName = u"Speed"_qs;
    tag.operation = u"Create"_qs;
    tag.instruction = u"Drive"_qs;
    // Closing the view without Create or Discard gives no choice, so the caller has no operation
    // to apply.
    EXPECT_FALSE(opener.open(tag));

    dialogs.expectModal(u"frmAProp"_qs, [](QDialog &d) {
        auto &w = static_cast<PropViewWindow &>(d);
        EXPECT_EQ(w.operationLabel().text(), u"Create"_qs);
        w.discardButton().click();
    });
    DetailsRequest aoi;
    aoi.kind = DetailsKind::AOIProperties;
    aoi.importName = u"Mixer"_qs;
    // The row is looked up from the kind and the name, so both must be set before this line.
    aoi.importRow = importRowOf(types, aoi.kind, aoi.importName);
    aoi.operation = u"Create"_qs;
    // Through the opener, the clicked operation comes back as the return value.
    EXPECT_EQ(opener.open(aoi), DetailsChoice(u"Discard"_qs));

    // A routine of another instruction than the one being imported.
    AOIRoutRow r{};
    r[routfield::Owner] = u"Mixer"_qs;
    r[routfield::Name] = u"Mixer_Logic"_qs;
    types.AOIImpRouts.appendRows({r});
    dialogs.expectBox(platform::kAppTitle,
                      u"The import holds no routine named \"Logic\", so its properties cannot be shown."_qs);
    DetailsRequest routine;
    routine.kind = DetailsKind::RoutineProperties;
    routine.importName = u"Logic"_qs;
    // The same routine opened for Mixer in an earlier test; asked for under Drive it is not found,
    // so a box appears and no choice is returned.
    routine.instruction = u"Drive"_qs;
    EXPECT_FALSE(opener.open(routine));
}

TEST_F(PropViews, PicturesOfTheOtherViews)
{
    AOIDefnRow &d = types.AOIImpDefns[1];
    d[defnfield::RevisionExtension] = u"2"_qs;
    d[defnfield::Vendor] = u"Varnholt Training"_qs;
    d[defnfield::ExecutePrescan] = u"true"_qs;
    d[defnfield::CreatedDate] = u"2026-12-01"_qs;
    d[defnfield::CreatedBy] = u"instructor"_qs;
    d[defnfield::Description] = u"Mixes two flows"_qs;
    d[defnfield::RevisionNote] = u"first release"_qs;
    PropViewWindow aoi(std::move(*openInstructionView(types, u"Mixer"_qs, {{}, [](const QString &) {}}).view));
    EXPECT_EQ(aoi.tabStrip().count(), 1);
    // An instruction view has no Data tab, so dataGrid is null and must be checked before use.
    EXPECT_EQ(aoi.dataGrid(), nullptr);
    EXPECT_TRUE(aoi.createButton().isEnabled());
    shot(aoi, "importprops-aoi.png");

    importtest::addUDT(types, importtest::Side::Import, u"Spring"_qs, {{u"A"_qs}, {u"B"_qs, u"REAL"_qs}}, u"a spring"_qs);
    PropViewWindow udt(std::move(*openDataTypeView(types, 1, {{}, [](const QString &) {}}).view));
    EXPECT_EQ(udt.generalGrid().TextMatrix(3, 1), u"8"_qs);
    shot(udt, "importprops-udt.png");

    // The two-value tree the tag collision window shows, opened to its members.
    std::unique_ptr<TagTreeGrid> compare(TagTreeGrid::compare(types, u"Mixer"_qs, u"Mixer"_qs, u"T"_qs));
    // compare hands over a grid without an owner, so the unique_ptr above deletes it; only the
    // height is changed here.
    compare->resize(compare->width(), 308);
    compare->show();
    QApplication::processEvents();
    EXPECT_EQ(compare->TextMatrix(0, 2), u"Existing Default"_qs);
    clickName(*compare, 1, 4);
    // Header, T and its five members make 7 rows. Column 1 holds the import's value and column 2
    // the project's, so one row shows both, 1100 against 1900.
    ASSERT_EQ(compare->Rows(), 7);
    EXPECT_EQ(compare->TextMatrix(2, 1), u"1100"_qs);
    EXPECT_EQ(compare->TextMatrix(2, 2), u"1900"_qs);
    clickName(*compare, 2, 20);
    // Opening the first member adds its 32 bits: 7 + 32 = 39.
    EXPECT_EQ(compare->Rows(), 39);
    shot(*compare, "importprops-compare.png");
}

} // namespace
