/*
 * Drives the data type editor with real mouse and key events and checks the window, its model and
 * the UDT table behind it. The fixture fills the table and opens the window; most tests then load
 * a type with GetUDTProps. Edits run from a cell editor into model and grid and reach the table on
 * Apply, OK or Yes at the close. Message boxes, the type picker and menus block, so their answers
 * are queued before the event that opens them. Grid row 0 holds the headers, members start at row
 * 1 and the last row takes a new member.
 */
#include "platform/controls/flexgrid.h"
#include "platform/controls/popupmenu.h"
#include "platform/controls/qtpopupmenu.h"
#include "platform/forms/busycursor.h"
#include "platform/forms/wheelhook.h"
#include "simulator/aoi/members/aoimemberstore.h"
#include "simulator/files/project/tabledumps.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/windows/typedialog/ddlg.h"
#include "simulator/tags/windows/udteditor/frmudt.h"
#include "simulator/tags/windows/udteditor/udteditor.h"
#include "tests/support/helppages.h"
#include "tests/support/scripteddialogs.h"

#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QSet>
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTest>

#include <gtest/gtest.h>

#include <map>

using namespace varnholt;
using namespace varnholt::udteditor;
using platform::MsgAnswer;
using testsupport::ScriptedDialogs;

namespace {

// Gives each test a project with the types Motor and Point and an editor window with no type
// loaded yet. In the table a type is one row with a name, followed by its member rows, whose name
// field stays empty.
class DataTypeEditorWindow : public ::testing::Test {
protected:
    DataTypeEditorWindow()
    {
        auto &t = sim.Types.UDTData;
        UDTRow h;
        h[udtfield::Name] = "Motor";
        h[udtfield::Description] = "Drives the conveyor\nsecond line";
        t.push_back(h);
        // Appends at the end of the table, so a member belongs to whichever header row was pushed
        // last. That is why Motor's four members come before Point's header.
        auto member = [&t](const char *name, const char *type, const char *dim, const char *radix, const char *d) {
            UDTRow r;
            r[udtfield::MemberName] = name;
            r[udtfield::DataType] = type;
            r[udtfield::Dimensions] = dim;
            r[udtfield::Radix] = radix;
            r[udtfield::MemberDescription] = d;
            t.push_back(r);
        };
        member("Speed", "DINT", "", "Decimal", "Set speed in rpm");
        // Stored as BIT; the grid shows it as BOOL.
        member("Running", "BIT", "", "Binary", "Motor is running");
        // TIMER gets no radix. It serves the tests as the member whose Style cell is grey and
        // opens no list.
        member("Delay", "TIMER", "", "", "Start delay");
        member("Log", "REAL", "10", "Float", "");
        UDTRow point;
        point[udtfield::Name] = "Point";
        // A type used as a member is sized from this entry, which the size test relies on when it
        // makes Speed a Point.
        point[udtfield::ByteSize] = "8";
        t.push_back(point);
        member("X", "DINT", "", "Decimal", "");
        member("Y", "DINT", "", "Decimal", "");
        // The callback runs when the editor has stored a type. It samples the busy cursor at that
        // moment because the cursor is back to normal by the time Apply returns.
        window = &showDataTypeEditor(forms, sim, nullptr, [this] {
            ++refills;
            busyAtRefill = platform::busyCursorShown();
        });
    }

    // The grid reports positions in units of which 15 make a pixel, hence the divisions. The
    // offsets put the click inside the cell near its upper left corner, well away from the right
    // end, where a click in the Data Type column opens the picker instead of the text editor.
    void clickCell(int row, int col)
    {
        platform::FlexGrid &g = *window->MSFlexGrid1;
        const QPoint at(g.ColPos(col) / 15 + 10, g.RowPos(row) / 15 + 5);
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, at);
    }

    // Members are destroyed in reverse order, so the project and the scripted dialogs declared
    // here outlive the form registry below them.
    Simulator sim;
    ScriptedDialogs dialogs;
    platform::FormRegistry forms;
    // Counts the stored types. A refused Apply must leave it alone.
    int refills = 0;
    bool busyAtRefill = false;
    frmUDT *window = nullptr;
};

// The dump of the window's controls ("Controls.txt"): each control by its
// name in the order the window made them, whether Tab stops there and its
// place in the tab order the window sets.
TEST_F(DataTypeEditorWindow, ItsControlsAreDumpedWithTheirTabOrder)
{
    // The dump is plain text with one control on each line, ended by a carriage return and line
    // feed, and its fields separated by two blanks.
    const QString dump = QString::fromUtf8(DumpUDTControls(controlEntries<QWidget>(*window)).bytes);
    QStringList names;
    std::map<QString, std::pair<QString, int>> byName;
    for (const QString &line : dump.split("\r\n", Qt::SkipEmptyParts)) {
        const QStringList f = line.split("  ");
        // Splitting keeps empty parts, so the two empty fields at the end still count towards the
        // five.
        ASSERT_EQ(f.size(), 5) << line.toStdString();
        EXPECT_EQ(f[3], "");
        EXPECT_EQ(f[4], "");
        names << f[0];
        // Keeps the tab stop flag as its text and the tab position as a number, so positions
        // compare by value: 10 comes after 9.
        byName[f[0]] = {f[1], f[2].toInt()};
    }
    const QStringList made{"txtName", "txtUDTDescr", "lblSize", "lblBytes", "MSFlexGrid1", "txtGetName",
                           "txtDataType", "cmbStyle", "txtDescription", "cmdMoveUp", "cmdMoveDn", "cmdOK",
                           "cmdCancel", "cmdApply", "cmdHelp"};
    // A name that is missing has index -1, which is not greater than this start value, so even the
    // first one is reported when absent.
    qsizetype last = -1;
    // Only the relative order is checked. Controls not listed here may stand in between without
    // harm.
    for (const QString &name : made) {
        const qsizetype at = names.indexOf(name);
        EXPECT_GT(at, last) << name.toStdString() << " in the order made";
        last = at;
    }
    EXPECT_EQ(byName["lblSize"].first, "False");
    EXPECT_EQ(byName["picDataType"].first, "False");
    // Qt gives the inner widgets of its composite controls names that start with this prefix; they
    // must not turn up as controls of the window.
    EXPECT_EQ(names.filter("qt_").size(), 0) << "the parts of a composite control are no controls";
    int previous = -1;
    // The grid closes the tab order although it was made before the buttons, so the two orders
    // have to be checked separately.
    for (const char *name : {"txtName", "txtUDTDescr", "cmdMoveUp", "cmdMoveDn", "cmdOK", "cmdCancel", "cmdApply",
                             "cmdHelp", "MSFlexGrid1"}) {
        EXPECT_EQ(byName[name].first, "True") << name;
        EXPECT_GT(byName[name].second, previous) << name << " in the tab order";
        previous = byName[name].second;
    }
}

// Opening a type only shows it: Apply stays greyed and the caption has no star. The six rows are
// the header row, four members and the new-member row.
TEST_F(DataTypeEditorWindow, ShowsTheOpenedType)
{
    ASSERT_TRUE(window->GetUDTProps("Motor"));
    platform::FlexGrid &g = *window->MSFlexGrid1;
    EXPECT_EQ(window->windowTitle(), "Data Type: Motor");
    EXPECT_EQ(window->txtName->text(), "Motor");
    EXPECT_EQ(window->txtUDTDescr->toPlainText(), "Drives the conveyor\nsecond line");
    EXPECT_EQ(g.Rows(), 6) << "four members and the new-member row";
    EXPECT_EQ(g.TextMatrix(2, 2), "BOOL");
    // The grid joins two fields of the table: the type REAL and the dimension 10.
    EXPECT_EQ(g.TextMatrix(4, 2), "REAL[10]");
    // CellBackColor speaks of the current cell, so the cursor has to be moved there before the
    // colour is read.
    g.setRow(3);
    g.setCol(3);
    EXPECT_EQ(g.CellBackColor(), platform::FlexGrid::rgb(192, 192, 192)) << "TIMER has no style";
    // The column is still 3, so this reads the Style cell of Speed, which is white because a DINT
    // has styles.
    g.setRow(1);
    EXPECT_EQ(g.CellBackColor(), 0xFFFFFF);
    EXPECT_FALSE(window->cmdApply->isEnabled());
    EXPECT_FALSE(window->cmdMoveUp->isEnabled());
    EXPECT_EQ(window->size(), QSize(547, 436));

    QCoreApplication::sendPostedEvents(); // the grid's scroll bars settle
    const QImage shot = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QString path = QDir::current().filePath("data-type-editor.png");
    EXPECT_TRUE(shot.save(path)) << path.toStdString();
    QSet<QRgb> colours;
    for (int y = 0; y < shot.height(); y += 2)
        for (int x = 0; x < shot.width(); x += 2)
            colours.insert(shot.pixel(x, y));
    EXPECT_GE(colours.size(), 4) << "the picture is not blank";
}

// Ctrl+V in the type's description box, or on a member's description,
// while the clipboard holds data with no format (a fresh X session,
// nothing copied yet) pastes nothing and keeps the window and what was
// typed.
TEST_F(DataTypeEditorWindow, CtrlVWithAFormatlessClipboardKeepsTheDescriptions)
{
    ASSERT_TRUE(window->GetUDTProps("Motor"));
    // The clipboard takes ownership of the object, so the test must not delete it.
    QApplication::clipboard()->setMimeData(new QMimeData);
    // Makes sure the clipboard really reports no format here; with one present the key presses
    // below would prove nothing.
    ASSERT_TRUE(QApplication::clipboard()->mimeData()->formats().isEmpty());
    window->txtUDTDescr->setFocus();
    QTest::keyClick(window->txtUDTDescr, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(window->txtUDTDescr->toPlainText(), "Drives the conveyor\nsecond line");

    clickCell(1, 4);
    ASSERT_TRUE(window->txtDescription->isVisible());
    // The extra character makes the open text differ from the stored one, so a paste that put the
    // old description back would be noticed.
    QTest::keyClicks(window->txtDescription, "!");
    const QString typed = window->txtDescription->toPlainText();
    EXPECT_TRUE(typed.endsWith(u'!')) << typed.toStdString();
    QTest::keyClick(window->txtDescription, Qt::Key_V, Qt::ControlModifier);
    // The editor has not been committed, yet the cell already shows its text, because it follows
    // each change.
    EXPECT_EQ(window->MSFlexGrid1->TextMatrix(1, 4), typed) << "what was typed is kept";
    EXPECT_TRUE(window->isVisible());
    // The clipboard is shared by the whole process, so it is emptied for the tests that come
    // after.
    QApplication::clipboard()->clear();
}

// A BOOL array counts in whole 32-bit words, but the member keeps the
// dimension the student gave it: the grid, the size line and the table
// show BOOL[10] as 4 bytes, not a BOOL[32] written over it.
TEST_F(DataTypeEditorWindow, ABoolArrayIsSizedInWholeWordsAndKeepsItsDimension)
{
    auto &t = sim.Types.UDTData;
    UDTRow h;
    h[udtfield::Name] = "Flags";
    t.push_back(h);
    UDTRow bits;
    bits[udtfield::MemberName] = "ba";
    bits[udtfield::DataType] = "BOOL";
    bits[udtfield::Dimensions] = "10";
    bits[udtfield::Radix] = "Binary";
    t.push_back(bits);
    // The member was pushed last, so this is its index. The final check reads the table through it
    // and not through the grid, to see that opening the type has written nothing back.
    const std::size_t member = t.size() - 1;
    ASSERT_TRUE(window->GetUDTProps("Flags"));
    EXPECT_EQ(window->MSFlexGrid1->TextMatrix(1, 2), "BOOL[10]");
    // Ten bits fit in one 32-bit word, and one word is 4 bytes.
    EXPECT_EQ(window->lblSize->text(), "4");
    EXPECT_EQ(sim.Types.UDTData[member][udtfield::Dimensions], "10");
}

// Takes one type through the whole cycle: a member renamed, a member added by its type, an Apply
// refused because that member has no name, and a second Apply that goes through once the name is
// there.
TEST_F(DataTypeEditorWindow, EditMemberAndApply)
{
    ASSERT_TRUE(window->GetUDTProps("Motor"));
    clickCell(1, 1);
    ASSERT_TRUE(window->txtGetName->isVisible());
    EXPECT_EQ(window->txtGetName->text(), "Speed");
    // No selection is made first. The name editor opens so that typing replaces the old name,
    // unlike the type editor, which opens with the caret at the end.
    QTest::keyClicks(window->txtGetName, "Velocity");
    QTest::keyClick(window->txtGetName, Qt::Key_Return);
    EXPECT_FALSE(window->txtGetName->isVisible());
    EXPECT_EQ(window->MSFlexGrid1->TextMatrix(1, 1), "Velocity");
    EXPECT_EQ(window->windowTitle(), "Data Type: Motor*");
    EXPECT_TRUE(window->cmdApply->isEnabled());

    // A type typed in the new-member row adds a member with its style.
    clickCell(5, 2);
    ASSERT_TRUE(window->txtDataType->isVisible());
    QTest::keyClicks(window->txtDataType, "int");
    QTest::keyClick(window->txtDataType, Qt::Key_Return);
    // The row typed in has become a member and a fresh new-member row follows it, so 6 rows become
    // 7.
    EXPECT_EQ(window->MSFlexGrid1->Rows(), 7);
    EXPECT_EQ(window->MSFlexGrid1->TextMatrix(5, 3), "Decimal");

    dialogs.expectBox("Varnholt", "Member name required.");
    QTest::mouseClick(window->cmdApply, Qt::LeftButton);
    dialogs.verifyAllShown();
    // The star is still there after the refusal, so the edits remain and can be corrected and
    // applied again.
    EXPECT_EQ(window->windowTitle(), "Data Type: Motor*");

    clickCell(5, 1);
    QTest::keyClicks(window->txtGetName, "Extra");
    QTest::keyClick(window->txtGetName, Qt::Key_Return);
    QTest::mouseClick(window->cmdApply, Qt::LeftButton);
    EXPECT_EQ(window->windowTitle(), "Data Type: Motor");
    EXPECT_FALSE(window->cmdApply->isEnabled());
    // One call for two presses on Apply: the refused one did not reach the refill.
    EXPECT_EQ(refills, 1);
    EXPECT_TRUE(busyAtRefill) << "the hourglass while the type is stored";
    EXPECT_FALSE(platform::busyCursorShown());
    EXPECT_EQ(window->MSFlexGrid1->TextMatrix(5, 2), "INT");
    EXPECT_TRUE(sim.FileChgd);
    // The type typed earlier left the size unknown; storing the type has to put a number back.
    EXPECT_NE(window->lblSize->text(), "??");
}

// Apply stores the type while the program runs as it does Offline: the tag
// database is left as it is either way.
TEST_F(DataTypeEditorWindow, ApplyWhileTheProgramRunsStoresTheType)
{
    ASSERT_TRUE(window->GetUDTProps("Motor"));
    clickCell(1, 1);
    QTest::keyClicks(window->txtGetName, "Velocity");
    QTest::keyClick(window->txtGetName, Qt::Key_Return);
    // Set directly on the project, since the editor only needs to see that scanning is on and no
    // program has to run for that.
    sim.ScanningIsOn = true;
    QTest::mouseClick(window->cmdApply, Qt::LeftButton);
    dialogs.verifyAllShown();
    const std::vector<std::size_t> rows = sim.Types.UDTData.rowsOf("Motor");
    // The first of these rows is the type's header and the second its first member, so at least
    // two are needed before the next line may index them.
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(sim.Types.UDTData[rows[1]][udtfield::MemberName], "Velocity");
    EXPECT_EQ(window->windowTitle(), "Data Type: Motor");
    EXPECT_EQ(refills, 1);
}

// A type typed into the grid leaves the size unknown ("??") until Apply
// sizes the members; a type committed as it was, and a name, leave the size
// line as it is.
TEST_F(DataTypeEditorWindow, ATypeTypedShowsTheSizeUnknownUntilApply)
{
    ASSERT_TRUE(window->GetUDTProps("Motor"));
    EXPECT_EQ(window->lblSize->text(), "60");
    // The old type has to be selected first because this editor opens with the caret behind the
    // text; otherwise the new type would be appended to it.
    const auto typeInto = [this](int row, const char *type) {
        clickCell(row, 2);
        ASSERT_TRUE(window->txtDataType->isVisible());
        window->txtDataType->selectAll();
        QTest::keyClicks(window->txtDataType, type);
        QTest::keyClick(window->txtDataType, Qt::Key_Return);
    };
    // Writing DINT over DINT is a commit without a change, so the known size has to survive it.
    typeInto(1, "DINT");
    EXPECT_EQ(window->lblSize->text(), "60") << "the type it had";
    typeInto(1, "Point");
    EXPECT_EQ(window->lblSize->text(), "??");
    clickCell(2, 1);
    ASSERT_TRUE(window->txtGetName->isVisible());
    QTest::keyClicks(window->txtGetName, "Turning");
    QTest::keyClick(window->txtGetName, Qt::Key_Return);
    EXPECT_EQ(window->lblSize->text(), "??") << "a name does not size the type";
    QTest::mouseClick(window->cmdApply, Qt::LeftButton);
    EXPECT_EQ(window->windowTitle(), "Data Type: Motor");
    // Point takes 8 bytes where the DINT took 4, so the size goes from 60 to 64.
    EXPECT_EQ(window->lblSize->text(), "64");
}

// An instruction's local tag of the type follows an Apply: its default is
// in the new layout, the member keeping its value in its new type.
TEST_F(DataTypeEditorWindow, ApplyRebuildsTheDefaultsOfLocalTagsOfTheType)
{
    // Sets up an instruction named Valve with one local tag Drive of type Motor, so there is a
    // default value that depends on the layout about to be changed.
    AOIDefnRow defn{};
    defn[defnfield::Name] = "Valve";
    sim.Types.AOIDefns.push_back(defn);
    AOITagRow drive{};
    drive[aoitagfield::Owner] = "Valve";
    drive[aoitagfield::Name] = "Drive";
    drive[aoitagfield::DataType] = "Motor";
    sim.Types.AOITags.push_back(drive);
    // The rows for the members are generated from Motor as it is now. Each is a copy, so Speed can
    // be given its 7 before the row is added to the table.
    for (AOITagRow r : aoi::newLocalTagRowsBelowEntry(sim.Types, "Motor", "", "")) {
        if (r[aoitagfield::Name] == u"Speed")
            r[aoitagfield::Value] = "7";
        sim.Types.AOITags.push_back(r);
    }
    // Searches the table anew on each call. The rows may be rebuilt by Apply, so an index or
    // reference taken before would not do afterwards.
    const auto speed = [this] {
        for (std::size_t i = 2; i < sim.Types.AOITags.size(); ++i)
            if (sim.Types.AOITags[i][aoitagfield::Name] == u"Speed")
                return sim.Types.AOITags[i][aoitagfield::DataType] + u' ' + sim.Types.AOITags[i][aoitagfield::Value];
        return QString();
    };
    ASSERT_EQ(speed(), "DINT 7");
    // As the program installs it.
    setDataTypeStoredHook([](TypeTables &types, const UDTTable &before, const QString &name) {
        (void)aoi::followDataTypeChange(types, before, name);
    });

    ASSERT_TRUE(window->GetUDTProps("Motor"));
    clickCell(1, 2);
    ASSERT_TRUE(window->txtDataType->isVisible());
    window->txtDataType->selectAll();
    QTest::keyClicks(window->txtDataType, "REAL");
    QTest::keyClick(window->txtDataType, Qt::Key_Return);
    QTest::mouseClick(window->cmdApply, Qt::LeftButton);
    EXPECT_EQ(window->windowTitle(), "Data Type: Motor");
    // The value 7 has been carried over to the new type and is now written the way a REAL is, as
    // 7.0.
    EXPECT_EQ(speed(), "REAL 7.0");
    // The hook belongs to the process and not to the window. Left in place it would also run for
    // the types stored by later tests.
    setDataTypeStoredHook({});
}

// The same question is reached in two ways. Cancel at the close box keeps the window and its
// unsaved state; Escape in the Name box then asks again, and No closes the window without storing.
TEST_F(DataTypeEditorWindow, CloseBoxAsksAndCancelKeepsTheWindow)
{
    ASSERT_TRUE(window->GetUDTProps("Motor"));
    QTest::keyClicks(window->txtUDTDescr, "x");
    EXPECT_EQ(window->windowTitle(), "Data Type: Motor*");
    dialogs.expectBox("Varnholt", kApplyQuestion, platform::MsgButtons::YesNoCancel, platform::MsgIcon::Question,
                      MsgAnswer::Cancel);
    window->close();
    dialogs.verifyAllShown();
    // Asked of the registry and not of the window, since this is about whether the form is still
    // loaded, not whether it is shown.
    EXPECT_TRUE(forms.isLoaded(*window));
    EXPECT_TRUE(window->editor().model().Changed);

    dialogs.expectBox("Varnholt", kApplyQuestion, MsgAnswer::No);
    QTest::keyClick(window->txtName, Qt::Key_Escape);
    dialogs.verifyAllShown();
    EXPECT_FALSE(forms.isLoaded("frmUDT"));
}

// A new name typed into the Name box is an edit: Apply is offered and the
// caption marked, the close box asks before the name is lost, and Apply
// stores the type under the new name.
TEST_F(DataTypeEditorWindow, ATypedNameMarksTheTypeModified)
{
    ASSERT_TRUE(window->GetUDTProps("Motor"));
    ASSERT_FALSE(window->cmdApply->isEnabled());
    // The caption keeps the name of the loaded type while another one is being typed; it changes
    // to Pump only when Apply has stored it.
    window->txtName->selectAll();
    QTest::keyClicks(window->txtName, "Pump");
    EXPECT_EQ(window->txtName->text(), "Pump");
    EXPECT_TRUE(window->cmdApply->isEnabled());
    EXPECT_EQ(window->windowTitle(), "Data Type: Motor*");
    EXPECT_TRUE(window->editor().model().Changed);

    // Buttons and icon are spelled out here so the form of the question is checked as well as its
    // text.
    dialogs.expectBox("Varnholt", kApplyQuestion, platform::MsgButtons::YesNoCancel, platform::MsgIcon::Question,
                      MsgAnswer::Cancel);
    window->close();
    dialogs.verifyAllShown();
    ASSERT_TRUE(forms.isLoaded(*window)) << "the name typed is not dropped without a word";

    QTest::mouseClick(window->cmdApply, Qt::LeftButton);
    // The table now holds both names. Apply under a new name copies the edited type and does not
    // rename the one that was opened.
    EXPECT_TRUE(IsUDTName(sim.Types, "Pump"));
    EXPECT_TRUE(IsUDTName(sim.Types, "Motor")) << "a new name makes a new type; the old one stays";
    EXPECT_EQ(window->windowTitle(), "Data Type: Pump");
    EXPECT_FALSE(window->cmdApply->isEnabled());
}

// OK runs Apply and then asks to close: after a refusal the question comes,
// Cancel keeps the window with its edits and No closes it without them.
TEST_F(DataTypeEditorWindow, RefusedOkAsksTheCloseQuestion)
{
    const QString refusal = "Unable to modify data type. Name is invalid. Can't end with an underscore.";
    ASSERT_TRUE(window->GetUDTProps("Motor"));
    window->txtName->selectAll();
    QTest::keyClicks(window->txtName, "Motor_");
    // The two boxes are expected in this order: first the refusal from Apply, then the question
    // from the close that follows it.
    dialogs.expectBox("Varnholt", refusal).expectBox("Varnholt", kApplyQuestion, MsgAnswer::Cancel);
    QTest::mouseClick(window->cmdOK, Qt::LeftButton);
    dialogs.verifyAllShown();
    ASSERT_TRUE(forms.isLoaded(*window));
    EXPECT_EQ(window->txtName->text(), "Motor_");
    EXPECT_TRUE(window->windowTitle().endsWith('*'));

    // The edits survived the Cancel, so a second OK meets the same refusal and the same question.
    // This time No lets the window go.
    dialogs.expectBox("Varnholt", refusal).expectBox("Varnholt", kApplyQuestion, MsgAnswer::No);
    QTest::mouseClick(window->cmdOK, Qt::LeftButton);
    dialogs.verifyAllShown();
    EXPECT_FALSE(forms.isLoaded("frmUDT"));
    EXPECT_TRUE(IsUDTName(sim.Types, "Motor"));
    // Neither round may have stored anything under the invalid name.
    EXPECT_FALSE(IsUDTName(sim.Types, "Motor_"));
}

// The proposed name appears in the caption only. What is typed into the Name box is the name
// stored, and Enter there acts as OK: it applies, finds nothing pending and closes without a
// question.
TEST_F(DataTypeEditorWindow, OkWithANameStoresAndCloses)
{
    window->showNew("New UDT1");
    EXPECT_EQ(window->windowTitle(), "Data Type: New UDT1");
    QTest::keyClicks(window->txtName, "Tank");
    QTest::keyClick(window->txtName, Qt::Key_Return);
    EXPECT_FALSE(forms.isLoaded("frmUDT"));
    EXPECT_TRUE(IsUDTName(sim.Types, "Tank"));
}

// While a cell editor is open the other controls give up their tab stop, so Tab belongs to the
// editor. As soon as the focus goes to one of them, the stops have to be back.
TEST_F(DataTypeEditorWindow, CellEditorsTakeTheControlsOutOfTheTabOrder)
{
    ASSERT_TRUE(window->GetUDTProps("Motor"));
    EXPECT_TRUE(platform::isMouseWheelHooked(*window));
    window->activateWindow();
    // A widget reports the focus only in an active window, so the focus checks would fail without
    // this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    clickCell(1, 2);
    ASSERT_TRUE(window->txtDataType->hasFocus());
    EXPECT_FALSE(window->cmdOK->focusPolicy() & Qt::TabFocus);
    EXPECT_FALSE(window->txtName->focusPolicy() & Qt::TabFocus);
    // Setting the focus from code works without a tab stop. It takes the focus out of the editor,
    // which is what restores the stops.
    window->cmdOK->setFocus();
    EXPECT_TRUE(window->cmdOK->focusPolicy() & Qt::TabFocus);
    EXPECT_TRUE(window->txtName->focusPolicy() & Qt::TabFocus);
    // Tab in the type description opens the name editor on the first member.
    window->txtUDTDescr->setFocus();
    // The description is a multi-line box in which Tab would otherwise insert a character, so the
    // text is checked afterwards as well as the editor that opens.
    QTest::keyClick(window->txtUDTDescr, Qt::Key_Tab);
    ASSERT_TRUE(window->txtGetName->isVisible());
    EXPECT_EQ(window->txtGetName->text(), "Speed");
    EXPECT_EQ(window->txtUDTDescr->toPlainText(), "Drives the conveyor\nsecond line") << "no Tab typed";
    window->close();
    EXPECT_FALSE(platform::isMouseWheelHooked(*window));
}

// Fills one new member from left to right with the keyboard: a completed type, a style from the
// list and a description of two lines. Then it checks how Escape and Shift+Tab leave an editor.
TEST_F(DataTypeEditorWindow, TypeCompletionStyleListAndDescriptionEditor)
{
    // Added so that two types start with D: a single d completes to Dial, and only the next
    // letters lead on to DINT.
    UDTRow dial;
    dial[udtfield::Name] = "Dial";
    sim.Types.UDTData.push_back(dial);
    ASSERT_TRUE(window->GetUDTProps("Motor"));
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));

    clickCell(5, 2);
    QLineEdit &type = *window->txtDataType;
    ASSERT_TRUE(type.isVisible());
    QTest::keyClicks(&type, "d");
    EXPECT_EQ(type.text(), "Dial");
    // The completed tail is selected, so the next letter replaces it: i and n turn Dial into Din,
    // which completes to DINT with only the T selected.
    EXPECT_EQ(type.selectedText(), "ial");
    QTest::keyClicks(&type, "in");
    EXPECT_EQ(type.text(), "DINT");
    EXPECT_EQ(type.selectedText(), "T");
    // Backspace removes the selection and not the N before it. The text must not be completed
    // again at once, or the tail could never be deleted.
    QTest::keyClick(&type, Qt::Key_Backspace);
    EXPECT_EQ(type.text(), "DIN") << "Backspace takes the completed tail";
    QTest::keyClicks(&type, "t, ");
    EXPECT_EQ(type.text(), "DINT") << "comma and blank refused";
    // Moves the caret behind the text and drops any selection, so the bracket is added to DINT
    // instead of replacing part of it.
    QTest::keyClick(&type, Qt::Key_End);
    QTest::keyClicks(&type, "[5]");
    EXPECT_EQ(type.text(), "DINT[5]");
    QCoreApplication::sendPostedEvents();
    const QImage completion = window->grab().toImage();
    EXPECT_TRUE(completion.save(QDir::current().filePath("data-type-editor-typing.png")));

    // Tab takes the type into the new member and opens its style list.
    QTest::keyClick(&type, Qt::Key_Tab);
    EXPECT_EQ(window->MSFlexGrid1->TextMatrix(5, 2), "DINT[5]");
    EXPECT_EQ(window->MSFlexGrid1->Rows(), 7) << "one member added";
    ASSERT_TRUE(window->cmbStyle->isVisible());
    ASSERT_TRUE(window->cmbStyle->isVisible());
    EXPECT_EQ(window->cmbStyle->currentText(), "Decimal");
    // Chosen by position in the list for a DINT: Binary, Octal, Decimal, Hex.
    window->cmbStyle->setCurrentIndex(3);
    QCoreApplication::sendPostedEvents();
    const QImage styles = window->grab().toImage();
    EXPECT_TRUE(styles.save(QDir::current().filePath("data-type-editor-style.png")));

    // Tab on to the description placeholder; the first key typed there
    // opens the description editor, written over several lines.
    QTest::keyClick(window->cmbStyle, Qt::Key_Tab);
    EXPECT_EQ(window->MSFlexGrid1->TextMatrix(5, 3), "Hex");
    ASSERT_TRUE(window->txtFakeDescr->isVisible());
    EXPECT_TRUE(window->txtFakeDescr->hasFocus());
    EXPECT_FALSE(window->txtDescription->isVisible());
    // The placeholder cannot be edited. It opens the real editor and passes the letter on, so the
    // first key is not lost.
    QTest::keyClicks(window->txtFakeDescr, "f");
    EXPECT_FALSE(window->txtFakeDescr->isVisible());
    ASSERT_TRUE(window->txtDescription->isVisible());
    EXPECT_EQ(window->txtDescription->toPlainText(), "f");
    QTest::keyClicks(window->txtDescription, "irst");
    // A plain Enter starts a new line in this editor; only Enter with Ctrl commits the text.
    QTest::keyClick(window->txtDescription, Qt::Key_Return);
    QTest::keyClicks(window->txtDescription, "second");
    QCoreApplication::sendPostedEvents();
    const QImage descr = window->grab().toImage();
    EXPECT_TRUE(descr.save(QDir::current().filePath("data-type-editor-description.png")));
    // Cleared by hand, because adding the member and choosing its style have set it already. Only
    // then can the checks show that a description sets its own flag and leaves this one alone.
    window->editor().model().Changed = false;
    QTest::keyClick(window->txtDescription, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_FALSE(window->txtDescription->isVisible());
    // Model members count from 0 and grid rows from 1, so this is row 5. The line break is stored
    // as carriage return and line feed.
    EXPECT_EQ(window->editor().model().members[4].description, "first\r\nsecond");
    EXPECT_TRUE(window->editor().model().DescrChanged);
    EXPECT_FALSE(window->editor().model().Changed);
    EXPECT_TRUE(window->txtFakeDescr->hasFocus()) << "Ctrl+Enter hands the keys to the placeholder";
    // The placeholder has a single line, so it shows the line break as one blank.
    EXPECT_EQ(window->txtFakeDescr->text(), "first second");

    // Esc in the name editor closes it without a further write: the cell
    // keeps what was typed. A grey Style has no list.
    clickCell(1, 1);
    QTest::keyClicks(window->txtGetName, "Other");
    EXPECT_EQ(window->MSFlexGrid1->TextMatrix(1, 1), "Other") << "the cell shows what is typed";
    QTest::keyClick(window->txtGetName, Qt::Key_Escape);
    EXPECT_FALSE(window->txtGetName->isVisible());
    EXPECT_EQ(window->MSFlexGrid1->TextMatrix(1, 1), "Other");
    // The name reached the model while it was being typed, so Escape has nothing left to write and
    // does not take it back either.
    EXPECT_EQ(window->editor().model().members[0].name, "Other");
    EXPECT_TRUE(window->MSFlexGrid1->hasFocus());
    clickCell(3, 3);
    EXPECT_FALSE(window->cmbStyle->isVisible()) << "TIMER has no style";
    // Shift+Tab from the first cell goes to the type description.
    clickCell(1, 1);
    // There is no cell to the left of the first member's name and no row above it, so the step
    // leaves the grid altogether.
    QTest::keyClick(window->txtGetName, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(window->txtUDTDescr->hasFocus());
}

// Covers the keys that close an editor and where each one lands. An arrow leaves only where it has
// somewhere to go; otherwise the editor stays open and nothing is written.
TEST_F(DataTypeEditorWindow, EditorKeysLeaveForTheGridOrTheStyleList)
{
    ASSERT_TRUE(window->GetUDTProps("Motor"));
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    platform::FlexGrid &g = *window->MSFlexGrid1;
    QLineEdit &name = *window->txtGetName;
    QLineEdit &type = *window->txtDataType;

    clickCell(1, 1);
    QTest::keyClick(&name, Qt::Key_Up);
    EXPECT_TRUE(name.isVisible()) << "Up on the first member does nothing";
    QTest::keyClicks(&name, "Rate");
    QTest::keyClick(&name, Qt::Key_Down);
    EXPECT_FALSE(name.isVisible());
    EXPECT_EQ(g.TextMatrix(1, 1), "Rate");
    // Down commits the name and goes one row down in the same column, to the grid itself: no
    // editor opens on the new cell.
    EXPECT_EQ(std::pair(g.Row(), g.Col()), std::pair(2, 1));
    EXPECT_TRUE(g.hasFocus());

    // The caret starts at the end; Right moves it inside the text and
    // leaves at its end.
    clickCell(1, 2);
    ASSERT_TRUE(type.isVisible());
    EXPECT_EQ(type.cursorPosition(), 4);
    EXPECT_FALSE(type.hasSelectedText());
    // The caret goes from 4 to 3 and back to 4, still inside the editor. The next Right finds it
    // at the end and leaves for the Style column.
    QTest::keyClick(&type, Qt::Key_Left);
    QTest::keyClick(&type, Qt::Key_Right);
    EXPECT_TRUE(type.isVisible()) << "Right in the text moves the caret";
    QTest::keyClick(&type, Qt::Key_Right);
    EXPECT_FALSE(type.isVisible());
    EXPECT_TRUE(window->cmbStyle->isVisible()) << "a DINT member goes on to its style";
    EXPECT_EQ(g.Col(), 3);
    QTest::keyClick(window->cmbStyle, Qt::Key_Escape);

    // Left at the start goes to the name; Enter with TIMER opens no style.
    clickCell(3, 2);
    // Left leaves only from position 0, so Home has to come first.
    QTest::keyClick(&type, Qt::Key_Home);
    QTest::keyClick(&type, Qt::Key_Left);
    EXPECT_EQ(std::pair(g.Row(), g.Col()), std::pair(3, 1));
    clickCell(3, 2);
    // Cleared so that the Enter below shows on its own whether committing an unchanged type counts
    // as an edit.
    window->editor().model().Changed = false;
    QTest::keyClick(&type, Qt::Key_Return);
    EXPECT_EQ(g.Col(), 3);
    EXPECT_FALSE(window->cmbStyle->isVisible());
    EXPECT_FALSE(window->editor().model().Changed) << "the type is as it was";

    // Down in the new-member row does nothing and adds no member.
    clickCell(5, 2);
    QTest::keyClick(&type, Qt::Key_Down);
    EXPECT_TRUE(type.isVisible());
    EXPECT_EQ(g.Rows(), 6);
}

// Opens the picker in its three ways, from the button beside the editor, from the strip at the
// cell's right end and on the new-member row, and follows the chosen type until it is committed.
TEST_F(DataTypeEditorWindow, TypeButtonHandsTheChosenTypeToTheEditor)
{
    ASSERT_TRUE(window->GetUDTProps("Motor"));
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    platform::FlexGrid &g = *window->MSFlexGrid1;
    QLineEdit &type = *window->txtDataType;

    clickCell(4, 2);
    ASSERT_TRUE(window->picDataType->isVisible());
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(window->grab().toImage().save(QDir::current().filePath("data-type-editor-type-button.png")));
    QString dim0, picked;
    dialogs.expectModal(QStringLiteral("ddlg"), [&](QDialog &d) {
        auto &picker = static_cast<ddlg &>(d);
        dim0 = picker.txtDim(0)->text();
        // The list may have no current entry; an empty text then makes the check below fail
        // instead of reading through a null pointer.
        picked = picker.ListDataT()->currentItem() ? picker.ListDataT()->currentItem()->text() : QString();
        QTest::keyClick(&picker, Qt::Key_Escape);
    });
    // The click returns only when the picker has closed, so the script has filled both variables
    // by the next line.
    window->picDataType->click();
    EXPECT_EQ(dim0, "10") << "preset with the member's dimension";
    EXPECT_EQ(picked, "REAL");
    EXPECT_EQ(type.text(), "REAL[10]") << "Cancel changes nothing";
    EXPECT_TRUE(type.isVisible());

    // OK: the chosen type waits in the editor until it commits.
    clickCell(1, 2);
    dialogs.expectModal(QStringLiteral("ddlg"), [](QDialog &d) {
        auto &picker = static_cast<ddlg &>(d);
        const auto found = picker.ListDataT()->findItems("REAL", Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        picker.ListDataT()->setCurrentItem(found[0]);
        // Making an entry current from code does not raise the click signal, so it is sent by
        // hand, as a mouse click on the entry would do.
        emit picker.ListDataT()->itemClicked(found[0]);
        picker.OKButton()->click();
    });
    window->picDataType->click();
    EXPECT_EQ(type.text(), "REAL");
    EXPECT_TRUE(type.hasFocus());
    // The cell keeps DINT while the editor shows REAL: closing the picker with OK does not commit
    // anything yet.
    EXPECT_EQ(g.TextMatrix(1, 2), "DINT");
    QTest::keyClick(&type, Qt::Key_Return);
    EXPECT_EQ(g.TextMatrix(1, 2), "REAL");
    // The style follows when the type is committed. Decimal is none of the two styles a REAL has,
    // so Float takes its place.
    EXPECT_EQ(g.TextMatrix(1, 3), "Float");
    EXPECT_TRUE(window->cmbStyle->isVisible());
    QTest::keyClick(window->cmbStyle, Qt::Key_Escape);

    // The strip at the cell's right end opens the dialog at once.
    QTest::keyClick(&type, Qt::Key_Escape);
    int opened = 0;
    dialogs.expectModal(QStringLiteral("ddlg"), [&opened](QDialog &d) {
        ++opened;
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    // Takes the right edge of the Data Type column in pixels and goes three back, which lies on
    // the strip.
    const QPoint strip((g.ColPos(2) + g.ColWidth(2)) / 15 - 3, g.RowPos(2) / 15 + 5);
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, strip);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(type.text(), "BOOL");
    EXPECT_TRUE(type.isVisible());
    QTest::keyClick(&type, Qt::Key_Escape);

    // Cancelled on the new-member row: no member without a name.
    clickCell(5, 2);
    dialogs.expectModal(QStringLiteral("ddlg"), [](QDialog &d) { QTest::keyClick(&d, Qt::Key_Escape); });
    window->picDataType->click();
    // Cancel on an ordinary member leaves the editor open. Here it closes it, so the empty row
    // does not turn into a member.
    EXPECT_FALSE(type.isVisible());
    EXPECT_FALSE(window->picDataType->isVisible());
    EXPECT_EQ(g.Rows(), 6);
    EXPECT_EQ(window->editor().model().members.size(), 4u);
}

// Selecting a whole column or the whole grid paints cells, but a grey Style cell keeps its colour
// in a selected column. The second half covers letters in an open Style list.
TEST_F(DataTypeEditorWindow, ColumnAndCornerPressesAndStyleLetters)
{
    ASSERT_TRUE(window->GetUDTProps("Motor"));
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    platform::FlexGrid &g = *window->MSFlexGrid1;
    // Moves the cursor to the cell it asks about, so the order of the calls matters to whatever
    // reads the current row or column next.
    const auto back = [&g](int row, int col) {
        g.setRow(row);
        g.setCol(col);
        return g.CellBackColor();
    };
    const int selected = 8, grey = platform::FlexGrid::rgb(192, 192, 192);

    clickCell(0, 2);
    EXPECT_EQ(back(1, 2), selected);
    EXPECT_EQ(back(5, 2), selected) << "down to the new-member row";
    EXPECT_EQ(back(1, 1), 0xFFFFFF);
    EXPECT_EQ(back(3, 3), grey) << "a TIMER's Style stays grey";
    clickCell(0, 0);
    EXPECT_EQ(back(5, 4), selected);
    EXPECT_EQ(back(1, 1), selected);
    // Four members and the new-member row are selected by the press on the corner.
    EXPECT_EQ(window->editor().model().selectedRows.size(), 5u);

    // Letters pick a position in the open Style list.
    clickCell(1, 3);
    ASSERT_TRUE(window->cmbStyle->isVisible());
    // The letters stand for positions and are not initials: F picks Binary and e picks Octal. The
    // letter x has no position, so the last pick, Octal, stays.
    const std::pair<char, const char *> keys[] = {{'h', "Hex"}, {'F', "Binary"}, {'e', "Octal"}, {'x', "Octal"}};
    for (const auto &[key, style] : keys) {
        QTest::keyClick(window->cmbStyle, key);
        EXPECT_EQ(window->cmbStyle->currentText(), style) << key;
    }
    clickCell(4, 3);
    ASSERT_TRUE(window->cmbStyle->isVisible());
    QTest::keyClick(window->cmbStyle, 'd');
    // The same letter gives Decimal for a DINT. What it means depends on the styles the member's
    // type has.
    EXPECT_EQ(window->cmbStyle->currentText(), "Float") << "REAL has two styles";
    QTest::keyClick(window->cmbStyle, 'o');
    EXPECT_EQ(window->cmbStyle->currentText(), "Exponential");
    QTest::keyClick(window->cmbStyle, Qt::Key_Return);
    EXPECT_FALSE(window->cmbStyle->isVisible());
    EXPECT_EQ(g.TextMatrix(4, 3), "Exponential");
    // Enter commits the style and moves on to the Description cell, on the grid and without
    // opening an editor.
    EXPECT_EQ(std::pair(g.Row(), g.Col()), std::pair(4, 4));
    EXPECT_TRUE(g.hasFocus());
}

// A style picked with a letter is taken at once, as a mouse pick is: the
// cell shows it and the type is marked changed while the list stays open.
TEST_F(DataTypeEditorWindow, AStyleLetterWritesTheCellAtOnce)
{
    // One letter pressed in one row, with the style expected from it, whether that counts as an
    // edit, and the number of grid rows it leaves.
    struct Case {
        int row;
        char key;
        const char *style;
        bool marked;
        int rows; // grid rows afterwards
    };
    const Case cases[] = {
        {1, 'h', "Hex", true, 6},
        {1, 'e', "Octal", true, 6},
        {1, 'd', "Decimal", false, 6}, // the style it already has
        {4, 'e', "Exponential", true, 6},
        {5, 'h', "Hex", true, 7}, // the new-member row gains a member
    };
    platform::FlexGrid &g = *window->MSFlexGrid1;
    // Motor is loaded afresh for each case. Nothing is ever applied here, so the table still holds
    // the original type and the cases do not build on each other.
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " key " << c.key);
        // Loading a type over unsaved edits raises the apply question. It is expected only when
        // the case before has marked the type, since otherwise no box comes.
        if (window->cmdApply->isEnabled()) // the last case's change is dropped
            dialogs.expectBox("Varnholt", kApplyQuestion, MsgAnswer::No);
        ASSERT_TRUE(window->GetUDTProps("Motor"));
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        clickCell(c.row, 3);
        ASSERT_TRUE(window->cmbStyle->isVisible());
        QTest::keyClick(window->cmbStyle, c.key);
        EXPECT_EQ(window->cmbStyle->currentText(), c.style);
        EXPECT_TRUE(window->cmbStyle->isVisible()) << "the list stays open";
        EXPECT_TRUE(window->cmbStyle->hasFocus());
        // Read while the list is still open, so the write cannot have come from closing it.
        EXPECT_EQ(g.TextMatrix(c.row, 3), c.style) << "the cell takes the style before the list closes";
        EXPECT_EQ(window->windowTitle(), c.marked ? "Data Type: Motor*" : "Data Type: Motor");
        EXPECT_EQ(window->cmdApply->isEnabled(), c.marked);
        EXPECT_EQ(g.Rows(), c.rows);
        EXPECT_EQ(g.Row(), c.row) << "the current row stays on the row just filled";
        QTest::keyClick(window->cmbStyle, Qt::Key_Escape);
    }
}

// The editor is a separate widget laid over the grid, so it has to be moved whenever the grid
// scrolls. A row that leaves the view hides its editor but must not lose the text.
TEST_F(DataTypeEditorWindow, ScrollingKeepsTheOpenEditorOnItsRow)
{
    UDTRow big;
    big[udtfield::Name] = "Big";
    sim.Types.UDTData.push_back(big);
    // Thirty members are enough to let the grid scroll as far as row 10.
    for (int i = 1; i <= 30; ++i) {
        UDTRow r;
        r[udtfield::MemberName] = QStringLiteral("m%1").arg(i);
        r[udtfield::DataType] = "DINT";
        r[udtfield::Radix] = "Decimal";
        sim.Types.UDTData.push_back(r);
    }
    ASSERT_TRUE(window->GetUDTProps("Big"));
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    platform::FlexGrid &g = *window->MSFlexGrid1;
    QLineEdit &name = *window->txtGetName;

    clickCell(3, 1);
    ASSERT_TRUE(name.isVisible());
    QTest::keyClicks(&name, "Renamed");
    const int before = name.y();
    g.setTopRow(2);
    EXPECT_TRUE(name.isVisible());
    // The top row goes from 1 to 2, so the editor rises by the height of one row, taken here as
    // the distance between rows 2 and 3.
    EXPECT_EQ(name.y(), before - (g.RowPos(3) - g.RowPos(2)) / 15) << "one row up with the grid";
    // Editor and grid lie in the same parent: the grid's own position, the row's offset in pixels
    // and one pixel for the line give the editor's place.
    EXPECT_EQ(name.y(), g.y() + g.RowPos(3) / 15 + 1);
    // With row 10 at the top, row 3 lies above the visible part.
    g.setTopRow(10);
    EXPECT_FALSE(name.isVisible()) << "the row left the view";
    EXPECT_EQ(window->editor().model().members[2].name, "Renamed") << "what was typed is kept";
}

// The pictures depend on where the cursor stands, so each cell has to be made current before it is
// asked for its picture.
TEST_F(DataTypeEditorWindow, CursorCellPictureAndRowMarkers)
{
    ASSERT_TRUE(window->GetUDTProps("Motor"));
    platform::FlexGrid &g = *window->MSFlexGrid1;
    // Setting the row also moves the marker in column 0, which is why the two marker checks below
    // can use the same helper.
    const auto pictured = [&g](int row, int col) {
        g.setRow(row);
        g.setCol(col);
        return !g.CellPicture().isNull();
    };
    EXPECT_TRUE(pictured(1, 2)) << "the Data Type button";
    EXPECT_FALSE(pictured(1, 1));
    EXPECT_TRUE(pictured(1, 3)) << "a DINT's style list";
    EXPECT_FALSE(pictured(3, 3)) << "a TIMER's grey Style";
    EXPECT_TRUE(pictured(3, 4));
    EXPECT_TRUE(pictured(3, 0)) << "the cursor row's marker";
    EXPECT_TRUE(pictured(5, 0)) << "the new-member row's marker";
    g.setRow(2);
    g.setCol(1);
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(window->grab().toImage().save(QDir::current().filePath("data-type-editor-markers.png")));
}

// Keys on the grid itself, with no editor open yet: which ones open an editor, which are refused
// and which only act on some columns.
TEST_F(DataTypeEditorWindow, TypingOnTheGridOpensTheCellEditor)
{
    ASSERT_TRUE(window->GetUDTProps("Motor"));
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    platform::FlexGrid &g = *window->MSFlexGrid1;
    g.setFocus();
    g.setRow(5);
    g.setCol(1);
    // Both characters are refused for a name, but the first one already turns the last row into a
    // member and a new empty row follows: 6 rows become 7.
    QTest::keyClicks(&g, ". ");
    EXPECT_FALSE(window->txtGetName->isVisible()) << "refused characters open nothing";
    EXPECT_EQ(g.Rows(), 7) << "the new-member row got a row to follow";
    QTest::keyClick(&g, Qt::Key_Escape);
    EXPECT_TRUE(window->isVisible()) << "Esc on the grid does not close";
    QTest::keyClicks(&g, "a");
    ASSERT_TRUE(window->txtGetName->isVisible());
    // Sent to the editor, which by now holds the focus and the a that opened it.
    QTest::keyClicks(window->txtGetName, "bc");
    EXPECT_EQ(window->txtGetName->text(), "abc") << "the keys after the first reach the editor in order";
    QTest::keyClick(window->txtGetName, Qt::Key_Return);
    EXPECT_EQ(g.TextMatrix(5, 1), "abc");
    // Row 5 had become a member with the refused key, so the name fills it and adds no further
    // row.
    EXPECT_EQ(g.Rows(), 7) << "one member added";

    g.setRow(1);
    g.setCol(3);
    QTest::keyClick(&g, Qt::Key_F2);
    EXPECT_FALSE(window->cmbStyle->isVisible()) << "F2 on Style does nothing";
    // The row stays 1, so F2 is tried on Style, Description and Data Type of the same member.
    g.setCol(4);
    QTest::keyClick(&g, Qt::Key_F2);
    EXPECT_FALSE(window->txtDescription->isVisible()) << "nor on Description";
    g.setCol(2);
    QTest::keyClick(&g, Qt::Key_F2);
    EXPECT_TRUE(window->txtDataType->isVisible()) << "F2 on a type edits it";
    EXPECT_EQ(window->txtDataType->text(), "DINT");
    QTest::keyClick(window->txtDataType, Qt::Key_Escape);
    QTest::keyClick(&g, Qt::Key_F1);
    // F1 on the grid asks for help exactly once; the button further down goes through the
    // program's own provider instead.
    ASSERT_EQ(dialogs.helpRequests().size(), 1);
    EXPECT_EQ(dialogs.helpRequests()[0].topic, "/ru5000/HIDR_HELP_UDT.htm");
    // The program's own provider shows the topic's page, not a box saying
    // help is not available.
    EXPECT_EQ(testsupport::helpShownBy("RU5000/ru5000/HIDR_HELP_UDT.htm",
                                       [this] { QTest::mouseClick(window->cmdHelp, Qt::LeftButton); })
                  .toStdString(),
              "Varnholt Help - The data type editor");
}

// A key on the new-member row gives it a row to follow even when the key is
// refused; a name character on a Style cell that has styles marks the type
// changed, on a grey one it does nothing.
TEST_F(DataTypeEditorWindow, KeysOnTheNewMemberRowAndOnStyleCells)
{
    ASSERT_TRUE(window->GetUDTProps("Motor"));
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    platform::FlexGrid &g = *window->MSFlexGrid1;
    g.setFocus();
    // Each key starts from a reloaded Motor with 6 rows, so the row appended for the one before
    // does not count for the next. No apply question is expected at the reload.
    for (const char *key : {".", " "}) {
        ASSERT_TRUE(window->GetUDTProps("Motor"));
        g.setFocus();
        g.setRow(5);
        g.setCol(1);
        QTest::keyClicks(&g, key);
        EXPECT_EQ(g.Rows(), 7) << "one empty row appended after " << key;
        EXPECT_EQ(g.Row(), 5) << "the cursor back on the row typed in";
        EXPECT_FALSE(window->txtGetName->isVisible()) << "a refused key opens no editor";
        // The same key again adds nothing, because a new row is appended only when the last row is
        // the one typed in.
        QTest::keyClicks(&g, key);
        EXPECT_EQ(g.Rows(), 7) << "the row typed in is a member row now";
    }
    ASSERT_TRUE(window->GetUDTProps("Motor"));
    g.setFocus();
    g.setRow(3);
    g.setCol(3);
    // The cursor is on the TIMER's Style cell. With no styles to choose from, the key must leave
    // the type unmarked.
    QTest::keyClicks(&g, "a");
    EXPECT_EQ(window->windowTitle(), "Data Type: Motor") << "a TIMER's grey Style takes no key";
    EXPECT_FALSE(window->cmdApply->isEnabled());
    g.setRow(1);
    g.setCol(3);
    QTest::keyClicks(&g, "a");
    EXPECT_EQ(window->windowTitle(), "Data Type: Motor*") << "a key on a DINT's Style marks the type changed";
    EXPECT_TRUE(window->cmdApply->isEnabled());
    EXPECT_FALSE(window->cmbStyle->isVisible()) << "the list opens on a click, not a key";
    // Marking the type is all the key does: no member has been added by it.
    EXPECT_EQ(g.Rows(), 6);
    g.setCol(4);
    QTest::keyClicks(&g, "!");
    EXPECT_FALSE(window->txtDescription->isVisible()) << "only a name character starts a description";
    QTest::keyClicks(&g, "d");
    EXPECT_TRUE(window->txtDescription->isVisible());
    EXPECT_EQ(window->txtDescription->toPlainText(), "d");
}

// A press on a row header selects the row and decides which move buttons are usable. Row 2 can go
// both ways, the first member not up, the last not down, and the new-member row not at all.
TEST_F(DataTypeEditorWindow, RowHeadersSelectAndTheButtonsMove)
{
    ASSERT_TRUE(window->GetUDTProps("Motor"));
    platform::FlexGrid &g = *window->MSFlexGrid1;
    // Five pixels from the left edge lies in column 0, which holds the row headers.
    const auto pressHeader = [&g](int row, Qt::KeyboardModifiers mods = {}) {
        QTest::mouseClick(g.viewport(), Qt::LeftButton, mods, QPoint(5, g.RowPos(row) / 15 + 5));
    };
    pressHeader(2);
    EXPECT_FALSE(window->txtGetName->isVisible()) << "a header press opens no editor";
    EXPECT_EQ(std::pair(g.Row(), g.Col()), std::pair(2, 0)) << "the cursor rests on the row pressed";
    EXPECT_TRUE(window->cmdMoveUp->isEnabled());
    EXPECT_TRUE(window->cmdMoveDn->isEnabled());
    // The press left the cursor in column 0, so it is moved into a member cell to read the colour
    // of the selection.
    g.setRow(2);
    g.setCol(1);
    EXPECT_EQ(g.CellBackColor(), 8) << "selected rows are painted";
    QTest::mouseClick(window->cmdMoveUp, Qt::LeftButton);
    EXPECT_EQ(g.TextMatrix(1, 1), "Running");
    EXPECT_EQ(g.TextMatrix(2, 1), "Speed");
    EXPECT_EQ(g.Row(), 1) << "the cursor goes with the row";
    // Running is now the first member, so it cannot go further up. The buttons are brought up to
    // date after each move.
    EXPECT_FALSE(window->cmdMoveUp->isEnabled());
    EXPECT_EQ(window->windowTitle(), "Data Type: Motor*") << "the new order is an unapplied edit";
    pressHeader(4);
    EXPECT_FALSE(window->cmdMoveDn->isEnabled()) << "the last member";
    pressHeader(5);
    EXPECT_FALSE(window->cmdMoveUp->isEnabled()) << "the new-member row";
    EXPECT_FALSE(window->cmdMoveDn->isEnabled());
}

// A new order made by Move Up or Move Down is an edit like any other: the
// close box and Cancel ask before it is dropped, and Yes stores it.
TEST_F(DataTypeEditorWindow, ARowMovedByTheButtonsIsNotDroppedAtTheClose)
{
    ASSERT_TRUE(window->GetUDTProps("Motor"));
    platform::FlexGrid &g = *window->MSFlexGrid1;
    const auto pressHeader = [&g](int row) {
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, QPoint(5, g.RowPos(row) / 15 + 5));
    };
    // Reads the member names from the table and not from the grid: it goes to the row named Motor
    // and collects the rows below it until one has a name of its own, where the next type begins.
    const auto storedNames = [this] {
        QStringList out;
        const auto &t = sim.Types.UDTData;
        std::size_t i = 1;
        while (i < t.size() && t[i][udtfield::Name] != u"Motor")
            ++i;
        for (++i; i < t.size() && t[i][udtfield::Name].isEmpty(); ++i)
            out << t[i][udtfield::MemberName];
        return out;
    };
    ASSERT_FALSE(window->cmdApply->isEnabled());
    pressHeader(3);
    // Delay in row 3 changes places with Log in row 4.
    QTest::mouseClick(window->cmdMoveDn, Qt::LeftButton);
    EXPECT_EQ(g.TextMatrix(4, 1), "Delay");
    EXPECT_TRUE(window->cmdApply->isEnabled());

    dialogs.expectBox("Varnholt", kApplyQuestion, platform::MsgButtons::YesNoCancel, platform::MsgIcon::Question,
                      MsgAnswer::Cancel);
    // The Cancel button of the window asks the same question as its close box. Answering it with
    // Cancel keeps the window and the new order.
    QTest::mouseClick(window->cmdCancel, Qt::LeftButton);
    dialogs.verifyAllShown();
    ASSERT_TRUE(forms.isLoaded(*window)) << "the new order is not dropped without a word";
    EXPECT_EQ(g.TextMatrix(3, 1), "Log");

    dialogs.expectBox("Varnholt", kApplyQuestion, MsgAnswer::Yes);
    window->close();
    dialogs.verifyAllShown();
    EXPECT_FALSE(forms.isLoaded("frmUDT"));
    // Yes has stored the order shown in the grid, with Log ahead of Delay.
    EXPECT_EQ(storedNames(), (QStringList{"Speed", "Running", "Log", "Delay"}));
}

// A drag starts only from a row that is already selected. The rows are dropped above the one under
// the pointer, keep their order and stay selected; a release outside the grid moves nothing.
TEST_F(DataTypeEditorWindow, RowDragMovesTheSelectedRunOrNothing)
{
    ASSERT_TRUE(window->GetUDTProps("Motor"));
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    platform::FlexGrid &g = *window->MSFlexGrid1;
    QWidget *vp = g.viewport();
    const auto header = [&g](int row) { return QPoint(5, g.RowPos(row) / 15 + 5); };
    // Leaves out the header row and the new-member row, so only the real members are compared.
    const auto names = [&g] {
        QStringList out;
        for (int r = 1; r < g.Rows() - 1; ++r)
            out << g.TextMatrix(r, 1);
        return out;
    };
    // A click on row 1 and one with Shift on row 2 select both rows as one run.
    QTest::mouseClick(vp, Qt::LeftButton, {}, header(1));
    QTest::mouseClick(vp, Qt::LeftButton, Qt::ShiftModifier, header(2));

    // An unselected row starts no drag: the press selects it, nothing moves.
    QTest::mousePress(vp, Qt::LeftButton, {}, header(4));
    EXPECT_FALSE(window->lblDrag->isVisible());
    QTest::mouseMove(vp, header(1));
    QTest::mouseRelease(vp, Qt::LeftButton, {}, header(1));
    EXPECT_EQ(names(), (QStringList{"Speed", "Running", "Delay", "Log"}));
    // The press has replaced the earlier selection with row 4 alone, which is why the run is
    // selected again before the real drag.
    EXPECT_EQ(window->editor().model().selectedRows, (std::set<int>{4}));

    // Rows 1 and 2 dragged onto row 4: they go in above it, still selected.
    QTest::mouseClick(vp, Qt::LeftButton, {}, header(1));
    QTest::mouseClick(vp, Qt::LeftButton, Qt::ShiftModifier, header(2));
    QTest::mousePress(vp, Qt::LeftButton, {}, header(2));
    ASSERT_TRUE(window->lblDrag->isVisible()) << "the marker shows the drag has begun";
    // 75 grid units are 5 pixels, the same distance into the row as the press, so the marker
    // starts at the pointer's height.
    EXPECT_EQ(window->lblDrag->y(), g.y() + (g.RowPos(2) + 75) / 15);
    // The pointer passes over row 3 on its way, as a real one would, and does not jump straight to
    // the target.
    QTest::mouseMove(vp, header(3));
    QTest::mouseMove(vp, header(4));
    ASSERT_TRUE(window->picRedLine->isVisible()) << "the line shows where the rows go";
    EXPECT_NEAR(window->lblDrag->y() + window->lblDrag->height() / 2, g.y() + header(4).y(), 1)
        << "the marker follows the pointer";
    EXPECT_TRUE(window->grab().save(QDir::current().filePath("frmudt-rowdrag.png")));
    QTest::mouseRelease(vp, Qt::LeftButton, {}, header(4));
    EXPECT_FALSE(window->picRedLine->isVisible());
    EXPECT_FALSE(window->lblDrag->isVisible());
    EXPECT_EQ(names(), (QStringList{"Delay", "Speed", "Running", "Log"}));
    // Speed and Running now stand in rows 2 and 3: Delay has moved up in front of them and Log,
    // the row dropped on, stays below.
    EXPECT_EQ(window->editor().model().selectedRows, (std::set<int>{2, 3}));
    EXPECT_TRUE(window->cmdMoveUp->isEnabled()) << "the buttons follow the block: no longer at the top";
    EXPECT_EQ(window->windowTitle(), "Data Type: Motor*") << "the drop is an unapplied edit";

    // Released outside the grid: nothing moves, the line is gone.
    QTest::mousePress(vp, Qt::LeftButton, {}, header(2));
    QTest::mouseMove(vp, header(1));
    // A point above the viewport, so the release belongs to no row.
    const QPoint outside(5, -40);
    QTest::mouseMove(vp, outside);
    QTest::mouseRelease(vp, Qt::LeftButton, {}, outside);
    EXPECT_FALSE(window->picRedLine->isVisible());
    EXPECT_FALSE(window->lblDrag->isVisible());
    // The order is still the one from the drop before; the pass over row 1 alone must not have
    // moved anything.
    EXPECT_EQ(names(), (QStringList{"Delay", "Speed", "Running", "Log"}));
}

// Keeps the last menu it was asked to show and dismisses it, so a test can
// draw that menu from its own item list.
class KeepingPopupPresenter : public platform::PopupPresenter {
public:
    // Puts itself in place of the presenter in use and remembers that one; the destructor gives it
    // back. Two such objects therefore have to be destroyed in the reverse order of their
    // creation.
    KeepingPopupPresenter() : m_previous(platform::setPopupPresenter(this)) {}
    ~KeepingPopupPresenter() override { platform::setPopupPresenter(m_previous); }
    std::optional<platform::PopupChoice> popup(const platform::PopupMenu &menu, QPoint, QWidget *) override
    {
        // Keeps a copy, since the menu is only lent for the length of the call and the test draws
        // it later.
        last = menu;
        // No choice means the menu was dismissed, so the editor carries out none of its commands.
        return std::nullopt;
    }
    std::optional<platform::PopupMenu> last;

private:
    platform::PopupPresenter *m_previous;
};

// The menu is caught first and not shown, so the click returns at once. The test then builds a
// real menu from the caught items and paints it into the window's picture.
TEST_F(DataTypeEditorWindow, RowHeaderMenuPicture)
{
    ASSERT_TRUE(window->GetUDTProps("Motor"));
    platform::FlexGrid &g = *window->MSFlexGrid1;
    const QPoint at(5, g.RowPos(2) / 15 + 5);
    KeepingPopupPresenter keep;
    QTest::mouseClick(g.viewport(), Qt::RightButton, {}, at);
    ASSERT_TRUE(keep.last.has_value());
    EXPECT_EQ(keep.last->name(), "menu_UDT");
    EXPECT_EQ(window->editor().model().selectedRows, (std::set<int>{2})) << "the row pressed is chosen";

    // The real menu, shown beside the window and drawn over its picture
    // where the pointer was.
    std::unique_ptr<QMenu> menu = platform::buildMenu(*keep.last, window);
    // The point belongs to the grid, so it goes through window coordinates to screen coordinates,
    // which popup expects.
    menu->popup(window->mapToGlobal(g.mapTo(window, at)));
    // Lets the menu be laid out and shown before its visibility is checked and its picture taken.
    QCoreApplication::processEvents();
    ASSERT_TRUE(menu->isVisible());
    QStringList shown;
    for (const QAction *action : menu->actions())
        shown << (action->isSeparator() ? QStringLiteral("-") : action->text());
    EXPECT_EQ(shown, (QStringList{"Cu&t\tCtrl+X", "&Copy\tCtrl+C", "&Paste\tCtrl+V", "-", "Expand Member",
                                  "Collapse Member", "-", "&Delete Members", "&Insert Member"}));
    QImage shot = window->grab().toImage();
    QPainter painter(&shot);
    painter.drawImage(g.mapTo(window, at) + QPoint(4, 4), menu->grab().toImage());
    // The painter has to be finished before the image is saved, as it may still hold the image
    // until then.
    painter.end();
    menu->hide();
    const QString path = QDir::current().filePath("data-type-editor-row-menu.png");
    EXPECT_TRUE(shot.save(path)) << path.toStdString();
}

// The menus and the cell editors open when the button is released, over the
// place it was released at; the press only moves the cursor and selects.
TEST_F(DataTypeEditorWindow, MenusAndEditorsOpenOnTheRelease)
{
    ASSERT_TRUE(window->GetUDTProps("Motor"));
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    platform::FlexGrid &g = *window->MSFlexGrid1;
    QWidget *vp = g.viewport();
    const auto cellAt = [&g](int row, int col) { return QPoint(g.ColPos(col) / 15 + 10, g.RowPos(row) / 15 + 5); };
    platform::ScriptedPopupPresenter popups;
    const struct {
        const char *what;
        QPoint at;
    } headers[] = {{"a row header", QPoint(5, g.RowPos(2) / 15 + 5)}, {"a column header", QPoint(g.ColPos(4) / 15 + 10, 5)}};
    for (const auto &h : headers) {
        // The presenter goes on counting over both headers, so the number before the press is
        // taken down and only the difference is checked.
        const std::size_t before = popups.shown().size();
        // Items count from 0 and Cut is the first, so 1 is Copy.
        popups.choose(1); // Copy changes nothing
        QTest::mousePress(vp, Qt::RightButton, {}, h.at);
        EXPECT_EQ(popups.shown().size(), before) << "no menu on the press on " << h.what;
        QTest::mouseRelease(vp, Qt::RightButton, {}, h.at);
        EXPECT_EQ(popups.shown().size(), before + 1) << "the menu on the release on " << h.what;
    }

    QTest::mousePress(vp, Qt::LeftButton, {}, cellAt(1, 1));
    EXPECT_FALSE(window->txtGetName->isVisible()) << "no editor on the press";
    QTest::mouseRelease(vp, Qt::LeftButton, {}, cellAt(1, 1));
    EXPECT_TRUE(window->txtGetName->isVisible()) << "the editor on the release";
    QTest::keyClick(window->txtGetName, Qt::Key_Escape);

    // The Data Type button's strip is as wide as the button, and the place
    // of the release is what counts.
    QTest::mouseClick(vp, Qt::LeftButton, {}, cellAt(2, 2));
    ASSERT_TRUE(window->txtDataType->isVisible());
    const int right = g.ColPos(2) + g.ColWidth(2);
    // The right edge less the button's width gives the strip's start in grid units. Adding 14
    // before dividing by 15 rounds up to a whole pixel: 31 units give 3, not 2. So stripPx is the
    // first pixel of the strip and the one before it still belongs to the text.
    const int stripPx = (right - 15 * window->picDataType->width() + 14) / 15;
    QTest::keyClick(window->txtDataType, Qt::Key_Escape);
    int opened = 0;
    // Queued once for two clicks: the first must leave it unused and only the second may open the
    // picker.
    dialogs.expectModal(QStringLiteral("ddlg"), [&opened](QDialog &d) {
        ++opened;
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    const int y = g.RowPos(2) / 15 + 5;
    QTest::mouseClick(vp, Qt::LeftButton, {}, QPoint(stripPx - 1, y));
    EXPECT_EQ(opened, 0) << "left of the strip only the text editor opens";
    EXPECT_TRUE(window->txtDataType->isVisible());
    QTest::keyClick(window->txtDataType, Qt::Key_Escape);
    // Pressed in the text part of the cell and released on the strip. If the press decided, the
    // text editor would open and the count would stay 0.
    QTest::mousePress(vp, Qt::LeftButton, {}, cellAt(2, 2));
    QTest::mouseRelease(vp, Qt::LeftButton, {}, QPoint(stripPx, y));
    EXPECT_EQ(opened, 1) << "a release on the strip opens Select Data Type";
    if (window->txtDataType->isVisible())
        QTest::keyClick(window->txtDataType, Qt::Key_Escape);
}

// Runs the row menu's commands one after another on the same grid, so each step starts from the
// rows the one before has left.
TEST_F(DataTypeEditorWindow, RowHeaderMenuCopiesPastesDeletesAndInserts)
{
    ASSERT_TRUE(window->GetUDTProps("Motor"));
    platform::FlexGrid &g = *window->MSFlexGrid1;
    const auto rightPress = [&g](int row) {
        QTest::mouseClick(g.viewport(), Qt::RightButton, {}, QPoint(5, g.RowPos(row) / 15 + 5));
    };
    platform::ScriptedPopupPresenter popups;
    popups.choose(1); // Copy row 1
    rightPress(1);
    ASSERT_EQ(popups.shown().size(), 1u);
    EXPECT_EQ(popups.shown()[0].menu, "menu_UDT");
    EXPECT_EQ(popups.shown()[0].captions,
              (QStringList{"Cu&t\tCtrl+X", "&Copy\tCtrl+C", "&Paste\tCtrl+V", "-", "Expand Member", "Collapse Member",
                           "-", "&Delete Members", "&Insert Member"}));
    // Index 4 is Expand Member. Separators take up an index too, which is also why Delete Members
    // is 7 and Insert Member 8 below.
    EXPECT_FALSE(popups.shown()[0].enabled[4]);
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(window->grab().toImage().save(QDir::current().filePath("data-type-editor-row-selected.png")));

    popups.choose(2); // Paste it at the new-member row
    rightPress(5);
    // The copy goes in ahead of the new-member row, so Speed now stands in rows 1 and 5.
    EXPECT_EQ(g.Rows(), 7);
    EXPECT_EQ(g.TextMatrix(5, 1), "Speed");
    EXPECT_EQ(window->windowTitle(), "Data Type: Motor*");

    popups.choose(7); // Delete Members
    // Running in row 2 is removed and the members below move up, which brings Delay into its
    // place.
    rightPress(2);
    EXPECT_EQ(g.Rows(), 6);
    EXPECT_EQ(g.TextMatrix(2, 1), "Delay");

    popups.choose(8); // Insert Member
    rightPress(1);
    EXPECT_EQ(g.Rows(), 7);
    // The empty member goes to the end: row 5 follows the pasted Speed in row 4, although the menu
    // was opened on row 1.
    EXPECT_EQ(g.TextMatrix(5, 1), "");
}

// A whole column is copied and pasted into another one. The right click itself selects the column
// it lands on, so none is selected beforehand.
TEST_F(DataTypeEditorWindow, ColumnHeaderMenuCopiesAndPastesTheColumn)
{
    ASSERT_TRUE(window->GetUDTProps("Motor"));
    platform::FlexGrid &g = *window->MSFlexGrid1;
    const auto rightPress = [&g](int col) {
        QTest::mouseClick(g.viewport(), Qt::RightButton, {}, QPoint(g.ColPos(col) / 15 + 10, 5));
    };
    platform::ScriptedPopupPresenter popups;
    popups.choose(1); // Copy the Description column
    rightPress(4);
    ASSERT_EQ(popups.shown().size(), 1u);
    EXPECT_EQ(popups.shown()[0].captions, (QStringList{"Cu&t\tCtrl+X", "&Copy\tCtrl+C", "&Paste\tCtrl+V"}));
    EXPECT_EQ(window->editor().model().SelectedCol, 4);
    EXPECT_EQ(window->windowTitle(), "Data Type: Motor") << "a copy changes nothing";

    popups.choose(2); // Paste it over the names
    rightPress(1);
    EXPECT_EQ(g.TextMatrix(1, 1), "Set speed in rpm");
    // Log has no description, and pasting the column writes that empty text over its name as well:
    // no row is skipped.
    EXPECT_EQ(g.TextMatrix(4, 1), "");
    // The paste fills the four members and does not run on into the new-member row, so no row is
    // added.
    EXPECT_EQ(g.Rows(), 6);
    EXPECT_EQ(window->windowTitle(), "Data Type: Motor*");
}

// The single-cell copy has a clipboard text of its own in the model. It takes the cell's text or,
// with an editor open, the text in that editor.
TEST_F(DataTypeEditorWindow, CellMenuCopiesAndPastesACell)
{
    ASSERT_TRUE(window->GetUDTProps("Motor"));
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    platform::FlexGrid &g = *window->MSFlexGrid1;
    const auto rightClick = [&g](int row, int col) {
        QTest::mouseClick(g.viewport(), Qt::RightButton, {}, QPoint(g.ColPos(col) / 15 + 10, g.RowPos(row) / 15 + 5));
    };
    platform::ScriptedPopupPresenter popups;
    popups.choose(1); // Copy "Speed"
    rightClick(1, 1);
    ASSERT_EQ(popups.shown().size(), 1u);
    EXPECT_EQ(popups.shown()[0].captions, (QStringList{"Cu&t\tCtrl+X", "&Copy\tCtrl+C", "&Paste\tCtrl+V", "-",
                                                       "Expand Member", "Collapse Member"}));
    EXPECT_EQ(window->editor().model().CellClip, "Speed");

    popups.choose(2); // Paste into the new-member row's name
    rightClick(5, 1);
    EXPECT_EQ(g.TextMatrix(5, 1), "Speed");
    // A paste into the new-member row makes it a member, just as typing there does.
    EXPECT_EQ(g.Rows(), 7);
    EXPECT_TRUE(window->txtGetName->isVisible()) << "the name editor holds the pasted text";

    // In an open editor the menu takes the editor's text; the editor stays
    // usable afterwards.
    clickCell(3, 2);
    QLineEdit &type = *window->txtDataType;
    // Set without a commit, so the editor and its cell differ and the copy shows which of the two
    // is taken.
    type.setText("COUNTER");
    popups.choose(1);
    QTest::mouseClick(&type, Qt::RightButton);
    EXPECT_EQ(window->editor().model().CellClip, "COUNTER");
    EXPECT_TRUE(type.isVisible());
    // The menu must not leave the editor disabled; the keys below prove that it still takes input.
    EXPECT_TRUE(type.isEnabled());
    QTest::keyClick(&type, Qt::Key_End);
    QTest::keyClicks(&type, "X");
    EXPECT_EQ(type.text(), "COUNTERX");
}

// Which items each area's menu offers; the top-left cell has none.
TEST_F(DataTypeEditorWindow, CellMenusByColumnAndTheCorner)
{
    ASSERT_TRUE(window->GetUDTProps("Motor"));
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    platform::FlexGrid &g = *window->MSFlexGrid1;
    const QStringList clip{"Cu&t\tCtrl+X", "&Copy\tCtrl+C", "&Paste\tCtrl+V"};
    // For one column: the captions that follow the three clipboard items, and the enabled state of
    // each item, with the separator counted.
    const struct {
        int col;
        QStringList extra;
        std::vector<bool> enabled;
    } cases[]{
        {1, {"-", "Expand Member", "Collapse Member"}, {true, true, true, true, false, false}},
        {2, {"-", "Open"}, {true, true, true, true, false}},
        {3, {}, {true, true, true}},
        {4, {}, {true, true, true}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.col);
        // A new presenter for each case, so its list of shown menus starts empty and must hold
        // exactly one afterwards.
        platform::ScriptedPopupPresenter popups;
        QTest::mouseClick(g.viewport(), Qt::RightButton, {}, QPoint(g.ColPos(c.col) / 15 + 10, g.RowPos(2) / 15 + 5));
        ASSERT_EQ(popups.shown().size(), 1u);
        EXPECT_EQ(popups.shown()[0].captions, clip + c.extra);
        EXPECT_EQ(popups.shown()[0].enabled, c.enabled);
    }

    // The description editor's own right click is the Description cell's menu.
    {
        // Lives in a block of its own, so this presenter is gone before the next one is created.
        platform::ScriptedPopupPresenter popups;
        popups.choose(1);
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, QPoint(g.ColPos(4) / 15 + 10, g.RowPos(3) / 15 + 5));
        ASSERT_TRUE(window->txtDescription->isVisible());
        QTest::mouseClick(window->txtDescription->viewport(), Qt::RightButton);
        ASSERT_EQ(popups.shown().size(), 1u);
        EXPECT_EQ(popups.shown()[0].captions, clip);
        // Copy has taken the text of the open description editor, which is that of the TIMER in
        // row 3.
        EXPECT_EQ(window->editor().model().CellClip, "Start delay");
    }

    // A right click on the top-left cell takes the rows from the cursor's
    // down, the new-member row included, and shows no menu.
    platform::ScriptedPopupPresenter popups;
    window->MSFlexGrid1->setFocus();
    // The click on the corner starts from the cursor, so the row set here decides which rows are
    // taken: 3 and 4 hold members and 5 is the new-member row.
    g.setRow(3);
    g.setCol(1);
    QTest::mouseClick(g.viewport(), Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_TRUE(popups.shown().empty());
    EXPECT_EQ(window->editor().model().selectedRows, (std::set<int>{3, 4, 5}));
    EXPECT_EQ(window->editor().model().AnchorRow, 3);
}

// The same keys act on a cell, a column or whole rows, depending on the focus and on what is
// selected. Each has its own clipboard in the model, so the checks look at where the copy went.
TEST_F(DataTypeEditorWindow, ShortcutsActOnTheFocusedArea)
{
    ASSERT_TRUE(window->GetUDTProps("Motor"));
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    platform::FlexGrid &g = *window->MSFlexGrid1;
    UDTEditorModel &m = window->editor().model();

    // Rows chosen earlier are not what Ctrl+C in a cell editor copies.
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, QPoint(5, g.RowPos(1) / 15 + 5));
    // Row 1 was selected just before. Opening the editor in row 2 puts the focus there, and that
    // decides what Ctrl+C takes.
    clickCell(2, 1);
    QTest::keyClick(window->txtGetName, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(m.CellClip, "Running");
    EXPECT_TRUE(m.UDTMembersClip.empty());

    // A selected column takes the clipboard keys on the grid.
    clickCell(0, 4);
    g.setFocus();
    QTest::keyClick(&g, Qt::Key_C, Qt::ControlModifier);
    // The column's copy is an optional value, empty until a column has been copied, so it is
    // checked before it is read.
    ASSERT_TRUE(m.ColumnClip.has_value());
    EXPECT_EQ(m.ColumnClip->front(), "Set speed in rpm");

    // Selected rows: Ctrl+C, then Delete and Insert on the grid.
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, QPoint(5, g.RowPos(3) / 15 + 5));
    g.setFocus();
    QTest::keyClick(&g, Qt::Key_C, Qt::ControlModifier);
    ASSERT_EQ(m.UDTMembersClip.size(), 1u);
    EXPECT_EQ(m.UDTMembersClip[0].name, "Delay");
    QTest::keyClick(&g, Qt::Key_Delete);
    EXPECT_EQ(m.members.size(), 3u);
    // Delay has left row 3, so Log moves up into it.
    EXPECT_EQ(g.TextMatrix(3, 1), "Log");
    QTest::keyClick(&g, Qt::Key_Insert);
    EXPECT_EQ(m.members.size(), 4u);
    EXPECT_EQ(window->windowTitle(), "Data Type: Motor*");
}

// The placeholder stands over the Description cell of the current row;
// each key either leaves it for a cell or does nothing. It is reached by
// Shift+Tab from OK while Move Up is greyed.
TEST_F(DataTypeEditorWindow, DescriptionPlaceholderKeys)
{
    ASSERT_TRUE(window->GetUDTProps("Motor"));
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    platform::FlexGrid &g = *window->MSFlexGrid1;
    QLineEdit &fake = *window->txtFakeDescr;
    // Sets the row first, because the placeholder takes its place and its text from the current
    // row, then goes backwards from OK.
    const auto toPlaceholder = [&](int row) {
        g.setRow(row);
        window->cmdOK->setFocus();
        QTest::keyClick(window->cmdOK, Qt::Key_Backtab, Qt::ShiftModifier);
    };
    toPlaceholder(1);
    ASSERT_TRUE(fake.isVisible());
    EXPECT_TRUE(fake.hasFocus());
    EXPECT_EQ(fake.text(), "Set speed in rpm");
    EXPECT_EQ(std::pair(g.Row(), g.Col()), std::pair(1, 4));
    EXPECT_TRUE(fake.isReadOnly()) << "typing there does not edit the text";
    EXPECT_GT(fake.x(), g.x() + g.ColPos(4) / 15) << "over the Description cell";
    // The cell's right end is kept free by at least ten pixels, so the button there can still be
    // seen and clicked.
    EXPECT_LT(fake.x() + fake.width(), g.x() + (g.ColPos(4) + g.ColWidth(4)) / 15 - 10) << "clear of its button";
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(window->grab().save(QDir::current().filePath("data-type-editor-placeholder.png")));

    // Where the focus is after a key: still in the placeholder, on the grid, in one of two editors
    // or on the OK button.
    enum class Lands { Stays, Grid, StyleList, NameEditor, OKButton };
    const struct {
        const char *label;
        int row;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        Lands lands;
        // The cell the cursor must stand on after the key; for a key that does nothing it is the
        // cell the placeholder covers.
        int toRow, toCol;
    } cases[]{
        {"Up on the first member", 1, Qt::Key_Up, {}, Lands::Stays, 1, 4},
        {"Up", 2, Qt::Key_Up, {}, Lands::Grid, 1, 4},
        {"Down", 2, Qt::Key_Down, {}, Lands::Grid, 3, 4},
        {"Down on the new-member row", 5, Qt::Key_Down, {}, Lands::Stays, 5, 4},
        {"Left to a style", 2, Qt::Key_Left, {}, Lands::StyleList, 2, 3},
        {"Left to a grey style", 3, Qt::Key_Left, {}, Lands::Grid, 3, 3},
        {"Right", 2, Qt::Key_Right, {}, Lands::Stays, 2, 4},
        {"Enter", 2, Qt::Key_Return, {}, Lands::Stays, 2, 4},
        {"Esc", 2, Qt::Key_Escape, {}, Lands::Stays, 2, 4},
        {"Tab to the next name", 2, Qt::Key_Tab, {}, Lands::NameEditor, 3, 1},
        {"Tab on the new-member row", 5, Qt::Key_Tab, {}, Lands::OKButton, 5, 4},
        {"Shift+Tab to a style", 4, Qt::Key_Backtab, Qt::ShiftModifier, Lands::StyleList, 4, 3},
        {"Shift+Tab to a grey style", 3, Qt::Key_Backtab, Qt::ShiftModifier, Lands::Grid, 3, 3},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        toPlaceholder(c.row);
        ASSERT_TRUE(fake.hasFocus());
        QTest::keyClick(&fake, c.key, c.mods);
        EXPECT_EQ(std::pair(g.Row(), g.Col()), std::pair(c.toRow, c.toCol));
        // The placeholder is there only as long as it has the focus, so each key that leads away
        // must also hide it.
        EXPECT_EQ(fake.isVisible(), c.lands == Lands::Stays);
        switch (c.lands) {
        case Lands::Stays: EXPECT_TRUE(fake.hasFocus()); break;
        case Lands::Grid: EXPECT_TRUE(g.hasFocus()); break;
        case Lands::StyleList: EXPECT_TRUE(window->cmbStyle->hasFocus()); break;
        case Lands::NameEditor:
            EXPECT_TRUE(window->txtGetName->hasFocus());
            EXPECT_EQ(window->txtGetName->text(), g.TextMatrix(c.toRow, 1));
            break;
        case Lands::OKButton: EXPECT_TRUE(window->cmdOK->hasFocus()); break;
        }
        // Some cases end with an editor open. Both are put away so the next round begins without
        // one.
        window->cmbStyle->hide();
        window->txtGetName->hide();
    }
    // The visits to list and name editor were made without typing, so neither the type nor a
    // description may be marked as changed.
    EXPECT_FALSE(window->editor().model().pending()) << "moving through the placeholder changes nothing";
    EXPECT_EQ(window->editor().model().members[0].description, "Set speed in rpm");

    // Its clipboard keys act on the Description cell: a paste opens the
    // description editor with the copied text.
    toPlaceholder(1);
    QTest::keyClick(&fake, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(window->editor().model().CellClip, "Set speed in rpm");
    // The text of one cell was copied and not the member, so the clipboard for whole rows stays
    // empty.
    EXPECT_TRUE(window->editor().model().UDTMembersClip.empty());
    toPlaceholder(3);
    QTest::keyClick(&fake, Qt::Key_V, Qt::ControlModifier);
    ASSERT_TRUE(window->txtDescription->isVisible());
    EXPECT_EQ(window->txtDescription->toPlainText(), "Set speed in rpm");
    QTest::keyClick(window->txtDescription, Qt::Key_Escape);
    // Escape drops what was pasted, because this editor writes to the member only when it commits.
    EXPECT_EQ(window->editor().model().members[2].description, "Start delay");

    // A click on it opens the description editor with the stored text.
    toPlaceholder(2);
    QTest::mouseClick(&fake, Qt::LeftButton);
    EXPECT_FALSE(fake.isVisible());
    ASSERT_TRUE(window->txtDescription->isVisible());
    EXPECT_EQ(window->txtDescription->toPlainText(), "Motor is running");
}

// From OK the way back depends on Move Up. Greyed, it lets Shift+Tab go to the placeholder;
// usable, the buttons are walked in their order and the placeholder follows only after Move Up.
TEST_F(DataTypeEditorWindow, ShiftTabFromTheButtonsBackIntoTheGrid)
{
    ASSERT_TRUE(window->GetUDTProps("Motor"));
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    platform::FlexGrid &g = *window->MSFlexGrid1;
    // Selecting a row that has members on both sides is what makes both move buttons usable.
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, QPoint(5, g.RowPos(2) / 15 + 5));
    ASSERT_TRUE(window->cmdMoveUp->isEnabled());
    // The placeholder reached at the end shows the description of this row.
    g.setRow(2);
    window->cmdOK->setFocus();
    QTest::keyClick(window->cmdOK, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(window->cmdMoveDn->hasFocus()) << "with Move Up usable the buttons keep their order";
    EXPECT_FALSE(window->txtFakeDescr->isVisible());
    window->cmdMoveUp->setFocus();
    QTest::keyClick(window->cmdMoveUp, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(window->txtFakeDescr->hasFocus());
    EXPECT_EQ(window->txtFakeDescr->text(), "Motor is running");
}

// Tab on the grid walks the cursor along the rows without opening editors
// and leaves at the ends: from the last member's Description into the
// new-member row, through its cells to OK; Shift+Tab from the first cell to
// the type description.
TEST_F(DataTypeEditorWindow, TabWalksTheGridCells)
{
    ASSERT_TRUE(window->GetUDTProps("Motor"));
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    platform::FlexGrid &g = *window->MSFlexGrid1;
    g.setFocus();
    g.setRow(4);
    g.setCol(4);
    // The first step wraps from the end of row 4 to the name in row 5. Column 0 with the row
    // headers is skipped, and the grid keeps the focus all the way.
    const std::pair<int, int> walk[] = {{5, 1}, {5, 2}, {5, 3}, {5, 4}};
    for (const auto &cell : walk) {
        QTest::keyClick(&g, Qt::Key_Tab);
        EXPECT_EQ(std::pair(g.Row(), g.Col()), cell);
        EXPECT_TRUE(g.hasFocus());
    }
    QTest::keyClick(&g, Qt::Key_Tab);
    EXPECT_TRUE(window->cmdOK->hasFocus());

    g.setFocus();
    g.setRow(2);
    g.setCol(1);
    QTest::keyClick(&g, Qt::Key_Backtab, Qt::ShiftModifier);
    // Backwards the walk wraps from a name to the description of the row above.
    EXPECT_EQ(std::pair(g.Row(), g.Col()), std::pair(1, 4));
    QTest::keyClick(&g, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(std::pair(g.Row(), g.Col()), std::pair(1, 3));
    g.setCol(1);
    QTest::keyClick(&g, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(window->txtUDTDescr->hasFocus());
    // Walking through the new-member row must not turn it into a member, so the number of rows is
    // as it was.
    EXPECT_EQ(g.Rows(), 6);
    EXPECT_FALSE(window->txtGetName->isVisible());
    EXPECT_FALSE(window->editor().model().pending());

    // From the editors: the name to its Data Type cell on the grid, the
    // type to the Style list, the Style list to the placeholder.
    clickCell(2, 1);
    QTest::keyClick(window->txtGetName, Qt::Key_Tab);
    EXPECT_EQ(std::pair(g.Row(), g.Col()), std::pair(2, 2));
    EXPECT_TRUE(g.hasFocus());
    clickCell(2, 2);
    QTest::keyClick(window->txtDataType, Qt::Key_Tab);
    EXPECT_TRUE(window->cmbStyle->hasFocus());
    QTest::keyClick(window->cmbStyle, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(window->txtDataType->hasFocus()) << "Shift+Tab back to the type";
    // The editor opens again with the caret behind the four letters of BOOL, whichever side it was
    // entered from.
    EXPECT_EQ(window->txtDataType->cursorPosition(), 4);
    QTest::keyClick(window->txtDataType, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(std::pair(g.Row(), g.Col()), std::pair(2, 1));
    EXPECT_TRUE(g.hasFocus());
    clickCell(3, 1);
    QTest::keyClick(window->txtGetName, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(std::pair(g.Row(), g.Col()), std::pair(2, 4)) << "the member above's description";
}

// Descriptions differ from names and types: Escape really drops the text, and a commit marks the
// description even when the text is the same. The last part looks at how the Style list is left.
TEST_F(DataTypeEditorWindow, DescriptionEditorEscAndCommit)
{
    ASSERT_TRUE(window->GetUDTProps("Motor"));
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    platform::FlexGrid &g = *window->MSFlexGrid1;
    UDTEditorModel &m = window->editor().model();
    QPlainTextEdit &descr = *window->txtDescription;

    // Esc drops the edit: the cell and the flags stay, the placeholder
    // shows the stored text, and leaving it writes nothing.
    clickCell(1, 4);
    ASSERT_TRUE(descr.isVisible());
    QTest::keyClicks(&descr, " and more");
    QTest::keyClick(&descr, Qt::Key_Escape);
    EXPECT_FALSE(descr.isVisible());
    ASSERT_TRUE(window->txtFakeDescr->hasFocus());
    EXPECT_EQ(window->txtFakeDescr->text(), "Set speed in rpm");
    // Leaving the placeholder is the moment at which a dropped text could still be written, so the
    // model is checked after it.
    QTest::keyClick(window->txtFakeDescr, Qt::Key_Down);
    EXPECT_EQ(m.members[0].description, "Set speed in rpm");
    EXPECT_FALSE(m.pending());
    EXPECT_EQ(window->windowTitle(), "Data Type: Motor");

    // Tab types nothing into a description.
    clickCell(2, 4);
    QTest::keyClick(&descr, Qt::Key_Tab);
    EXPECT_EQ(descr.toPlainText(), "Motor is running");
    EXPECT_TRUE(descr.hasFocus());
    // The same text committed still marks the description changed.
    QTest::keyClick(&descr, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_TRUE(m.DescrChanged);
    // Only the description flag is set, yet that alone is enough for the star in the caption and
    // for Apply.
    EXPECT_FALSE(m.Changed);
    EXPECT_EQ(window->windowTitle(), "Data Type: Motor*");
    EXPECT_TRUE(window->cmdApply->isEnabled());

    // Any text is a description, also the one Esc once stood for; leaving
    // the editor for another control commits it.
    clickCell(4, 4);
    descr.setPlainText("QBPrvpXfkIjhDasDM77");
    // Moving the focus away counts as a commit, so no key is needed to keep the text.
    window->txtName->setFocus();
    EXPECT_FALSE(descr.isVisible());
    EXPECT_EQ(m.members[3].description, "QBPrvpXfkIjhDasDM77");
    EXPECT_EQ(g.TextMatrix(4, 4), "QBPrvpXfkIjhDasDM77");

    // On the new-member row an empty description adds nothing, a text adds
    // a member.
    clickCell(5, 4);
    // Nothing has been typed, so the row must not become a member just because the editor was
    // opened and committed.
    QTest::keyClick(&descr, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(g.Rows(), 6);
    clickCell(5, 4);
    QTest::keyClicks(&descr, "spare");
    QTest::keyClick(&descr, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(g.Rows(), 7);
    // The fifth member was created by its description alone and has neither name nor type yet.
    EXPECT_EQ(m.members[4].description, "spare");
    EXPECT_EQ(std::pair(g.Row(), g.Col()), std::pair(5, 4)) << "on the row just filled";

    // The Style list left for another control keeps the style chosen.
    clickCell(1, 3);
    ASSERT_TRUE(window->cmbStyle->isVisible());
    // Opening the drop-down can take the focus from the list. That must not be mistaken for
    // leaving it, or the list would close as soon as it is opened.
    window->cmbStyle->showPopup();
    QCoreApplication::processEvents();
    EXPECT_TRUE(window->cmbStyle->isVisible()) << "its own drop-down keeps the list open";
    window->cmbStyle->hidePopup();
    QTest::keyClick(window->cmbStyle, 'h');
    window->txtName->setFocus();
    EXPECT_FALSE(window->cmbStyle->isVisible());
    EXPECT_EQ(m.members[0].style, "Hex");
    EXPECT_TRUE(m.Changed);
}

// The cell shows what is typed as it is typed; the new-member row becomes a
// member at the first character (one row for a burst of keys) and stays a
// row only when its text stays.
TEST_F(DataTypeEditorWindow, TypedTextShowsInTheCellAtOnce)
{
    ASSERT_TRUE(window->GetUDTProps("Motor"));
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    platform::FlexGrid &g = *window->MSFlexGrid1;
    g.setFocus();
    g.setRow(5);
    g.setCol(1);
    QTest::keyClicks(&g, "a");
    ASSERT_TRUE(window->txtGetName->isVisible());
    EXPECT_EQ(g.Rows(), 7) << "a new empty row follows at once";
    EXPECT_EQ(g.TextMatrix(5, 1), "a");
    QTest::keyClicks(window->txtGetName, "bc");
    EXPECT_EQ(g.TextMatrix(5, 1), "abc");
    EXPECT_EQ(g.Rows(), 7);
    EXPECT_EQ(window->windowTitle(), "Data Type: Motor*");
    // Takes back the three letters of abc one by one, which leaves the new member with an empty
    // name.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(window->txtGetName, Qt::Key_Backspace);
    QTest::keyClick(window->txtGetName, Qt::Key_Return);
    // Row 5 had become a member with the first letter. Committed empty it is removed again, and 7
    // rows go back to 6.
    EXPECT_EQ(g.Rows(), 6) << "the text was wiped: no member without a name";
    EXPECT_EQ(window->editor().model().members.size(), 4u);
    g.setFocus();
    g.setRow(5);
    g.setCol(1);
    QTest::keyClicks(&g, "x");
    QTest::keyClick(window->txtGetName, Qt::Key_Backspace);
    QTest::keyClick(window->txtGetName, Qt::Key_Escape);
    EXPECT_EQ(g.Rows(), 6) << "also when Esc leaves the wiped name";

    // The type editor mirrors its completion; its style follows only when it
    // commits, so INT to DINT keeps a Hex style.
    window->editor().model().members[0] = {"Speed", "INT", "Hex", ""};
    window->refresh();
    clickCell(1, 2);
    QLineEdit &type = *window->txtDataType;
    type.selectAll();
    // The letter completes to DINT, and the cell shows the completed text and not just the d.
    QTest::keyClicks(&type, "d");
    EXPECT_EQ(g.TextMatrix(1, 2), "DINT");
    EXPECT_EQ(g.TextMatrix(1, 3), "Hex");
    QTest::keyClick(&type, Qt::Key_Return);
    // A DINT has Hex among its styles too, so the commit leaves the style as it is instead of
    // setting it back to Decimal.
    EXPECT_EQ(g.TextMatrix(1, 3), "Hex");
    QTest::keyClick(window->cmbStyle, Qt::Key_Escape);

    // A press in an open editor puts the caret where it lands; the next
    // opening puts it at the end again.
    clickCell(3, 2);
    ASSERT_EQ(type.text(), "TIMER");
    EXPECT_EQ(type.cursorPosition(), 5);
    const QPoint afterTI(type.textMargins().left() + 2 + type.fontMetrics().horizontalAdvance("TI") + 1,
                         type.height() / 2);
    QTest::mouseClick(&type, Qt::LeftButton, {}, afterTI);
    EXPECT_EQ(type.cursorPosition(), 2);
    EXPECT_TRUE(type.isVisible());
    QTest::keyClick(&type, Qt::Key_Escape);
    clickCell(3, 2);
    // The caret is back behind all five letters: the place of the last click is not remembered for
    // the next opening.
    EXPECT_EQ(type.cursorPosition(), 5);
}

// A row without a type offers every style, none chosen; Enter there with
// an empty type leaves the Style list shut, Tab opens it.
TEST_F(DataTypeEditorWindow, StyleListForARowWithoutAType)
{
    ASSERT_TRUE(window->GetUDTProps("Motor"));
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    platform::FlexGrid &g = *window->MSFlexGrid1;
    QComboBox &style = *window->cmbStyle;
    clickCell(5, 2);
    // Enter with an empty type still moves the cursor on to Style, but with no list there.
    QTest::keyClick(window->txtDataType, Qt::Key_Return);
    EXPECT_FALSE(style.isVisible());
    EXPECT_EQ(g.Col(), 3);
    clickCell(5, 2);
    QTest::keyClick(window->txtDataType, Qt::Key_Tab);
    ASSERT_TRUE(style.isVisible());
    QStringList items;
    for (int i = 0; i < style.count(); ++i)
        items << style.itemText(i);
    EXPECT_EQ(items, (QStringList{"Binary", "Octal", "Decimal", "Hex", "Float", "Exponential"}));
    // An index of -1 means that nothing is selected. A first entry shown as chosen would suggest a
    // style the row does not have.
    EXPECT_EQ(style.currentIndex(), -1);
    EXPECT_EQ(g.Rows(), 6) << "nothing chosen yet";
    QTest::keyClick(&style, Qt::Key_Return);
    EXPECT_TRUE(style.isVisible()) << "Enter on the new-member row does nothing";
    EXPECT_EQ(g.Rows(), 6);
    QTest::keyClick(&style, 'e');
    // With all six styles on offer, e still stands for the second position, which is Octal here as
    // it is for a DINT.
    EXPECT_EQ(style.currentText(), "Octal");
    EXPECT_EQ(g.Rows(), 7) << "the style made the row a member";
    // Leaving with Tab keeps the style and goes on to the description placeholder of the same row.
    QTest::keyClick(&style, Qt::Key_Tab);
    EXPECT_EQ(g.TextMatrix(5, 3), "Octal");
    EXPECT_TRUE(window->txtFakeDescr->hasFocus());
    EXPECT_TRUE(window->editor().model().Changed);
}

// No type is loaded first: Help has to work in a window that has only just been opened.
TEST_F(DataTypeEditorWindow, HelpButton)
{
    QTest::mouseClick(window->cmdHelp, Qt::LeftButton);
    ASSERT_EQ(dialogs.helpRequests().size(), 1);
    EXPECT_EQ(dialogs.helpRequests()[0].topic, "/ru5000/HIDR_HELP_UDT.htm");
    // The program's own provider shows the topic's page, not a box saying
    // help is not available.
    EXPECT_EQ(testsupport::helpShownBy("RU5000/ru5000/HIDR_HELP_UDT.htm",
                                       [this] { QTest::mouseClick(window->cmdHelp, Qt::LeftButton); })
                  .toStdString(),
              "Varnholt Help - The data type editor");
}

} // namespace
