/*
 * Takes a cell editor through open, setText and then commit or cancel, and compares three things:
 * the outcome reported, the text handed back for the cell, and what the simulator's tables hold
 * afterwards. Kept means the editor stays open with its text, while Committed and Refused end the
 * edit. Boxes the code will raise are scripted before the call that raises them. Which editor a
 * cell opens and how selected rows reach the clipboard table are free functions, tested without
 * the fixture class.
 */
#include "monitorfixture.h"

#include "simulator/aoi/monitor/monitoredit.h"
#include "simulator/aoi/monitor/monitorsession.h"
#include "tests/support/scripteddialogs.h"

#include <gtest/gtest.h>

using namespace varnholt;
using namespace varnholt::aoimonitor;
using monitorfixture::Context;

namespace {

// Fills RowFacts by position, so the order here must follow the struct's: level first, although it
// is a late, defaulted argument. The other five fields are all strings, so swapping two of them
// would still compile and quietly test the wrong row.
RowFacts facts(const char *usage, const char *name, const char *type, const char *value, int level = 1,
               const char *binding = "")
{
    return {level, QString::fromLatin1(usage), QString::fromLatin1(name), QString::fromLatin1(type),
            QString::fromLatin1(value), QString::fromLatin1(binding)};
}

// edit is initialised from sim and session and therefore has to be declared after them. The
// constructor body fills both only once edit already exists, so the tables are still unfilled
// while edit is being constructed.
class MonitorEditTest : public ::testing::Test {
protected:
    MonitorEditTest()
    {
        monitorfixture::fillMixer(sim);
        session.NameComingIn = QStringLiteral("Mixer");
        session.AOIIndex = 1;
    }
    QString speedDefault() const
    {
        // Reads the definition's parameter table directly, so a test compares what was stored and
        // not what the cell shows. A missing Speed row gives an empty string, which fails any
        // comparison with a number.
        for (const auto &p : sim.Types.AOIPars)
            if (p[parfield::Name] == u"Speed")
                return p[parfield::Value];
        return {};
    }
    Simulator sim;
    MonitorSession session;
    MonitorCellEdit edit{sim, session};
};

TEST(MonitorEditors, WhichCellOpensWhichEditor)
{
    const DataContext def = DataContext::ofDefinition();
    const DataContext inst = DataContext::ofInstance(QStringLiteral("Mix1"), QString());
    struct Case {
        const char *what;
        DataContext context;
        RowFacts row;
        int column;
        std::optional<MonitorEditor> editor;
    };
    // The table fixes which editor opens, not whether the text will be stored. A structure's value
    // and a description in an instance both open an editor, yet the writer refuses them. An InOut
    // row needs an argument: Cnt.PRE gets no editor in the definition but gets one in Mix1, where
    // it is bound to C5.
    const Case cases[] = {
        {"value of a parameter", def, facts("Input", "Speed", "DINT", "1500"), col::Value, MonitorEditor::Value},
        {"structure value: the writer refuses it", def, facts("Local", "Rec", "Tank", "{...}"), col::Value,
         MonitorEditor::Value},
        {"InOut in the definition", def, facts("InOut", "Cnt.PRE", "DINT", "??", 2), col::Value, std::nullopt},
        {"bound InOut in an instance", inst, facts("InOut", "Cnt.PRE", "DINT", "0", 2, "C5"), col::Value,
         MonitorEditor::Value},
        {"style of a DINT", def, facts("Input", "Speed", "DINT", ""), col::Style, MonitorEditor::Style},
        {"style of a TIMER", def, facts("Local", "Tmr", "TIMER[2]", ""), col::Style, std::nullopt},
        {"description in the definition", def, facts("Input", "Speed", "DINT", ""), col::Description,
         MonitorEditor::Description},
        {"description in an instance", inst, facts("Input", "Speed", "DINT", ""), col::Description,
         MonitorEditor::Description},
        {"name column", def, facts("Input", "Speed", "DINT", ""), col::Name, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(editorForCell(c.context, c.row, c.column), c.editor);
    }
    // The array suffix does not matter: DINT[4] offers the styles of DINT. The list comparison is
    // ordered, so rearranging the choices fails here too.
    EXPECT_EQ(styleItemsFor(QStringLiteral("DINT[4]")),
              (QStringList{"Binary", "Octal", "Decimal", "Hex"}));
    EXPECT_TRUE(styleItemsFor(QStringLiteral("TIMER")).isEmpty());
}

TEST_F(MonitorEditTest, FailedCheckKeepsTheEditorOpenOnEveryExit)
{
    testsupport::ScriptedDialogs dialogs;
    const QString message = QStringLiteral("Failed to set parameter Speed default value. Signed value overflow.");
    // One box is scripted for each of the four exits, because each failed commit shows the message
    // again.
    for (MonitorExit exit : {MonitorExit::Down, MonitorExit::Tab, MonitorExit::Enter, MonitorExit::FocusLoss}) {
        (void)exit;
        dialogs.expectBox(platform::kAppTitle, message);
    }
    ASSERT_TRUE(edit.open(4, col::Value, facts("Input", "Speed", "DINT", "1500"), QStringLiteral("1500")));
    // One above the largest DINT, 2147483647, so the check fails before anything is written.
    edit.setText(QStringLiteral("2147483648"));
    for (MonitorExit exit : {MonitorExit::Down, MonitorExit::Tab, MonitorExit::Enter, MonitorExit::FocusLoss}) {
        const MonitorCommit c = edit.commit(exit);
        EXPECT_EQ(c.outcome, MonitorCommitOutcome::Kept);
        EXPECT_TRUE(edit.isOpen());
    }
    EXPECT_EQ(speedDefault(), "1500");
    // The same edit goes on after four failures: a valid text then commits without a second open,
    // and the result still names row 4, given at open.
    edit.setText(QStringLiteral("-5"));
    const MonitorCommit c = edit.commit(MonitorExit::Enter);
    EXPECT_EQ(c.outcome, MonitorCommitOutcome::Committed);
    EXPECT_EQ(c.cellText, "-5");
    EXPECT_EQ(c.row, 4);
    EXPECT_FALSE(edit.isOpen());
    EXPECT_EQ(speedDefault(), "-5");
    EXPECT_TRUE(sim.FileChgd);
}

TEST_F(MonitorEditTest, WriterRefusalPutsTheOldTextBackAndSaysWhy)
{
    testsupport::ScriptedDialogs dialogs;
    // Gone is no local tag of Mixer. The default value check looks at Input and Output rows only,
    // so 4 passes it and the writer is the one to refuse. The box has to name the tag.
    dialogs.expectBoxContaining(platform::kAppTitle, QStringLiteral("Gone"));
    ASSERT_TRUE(edit.open(9, col::Value, facts("Local", "Gone", "DINT", "3"), QStringLiteral("3")));
    edit.setText(QStringLiteral("4"));
    const MonitorCommit c = edit.commit(MonitorExit::Tab);
    EXPECT_EQ(c.outcome, MonitorCommitOutcome::Refused);
    EXPECT_EQ(c.cellText, "3");
    EXPECT_FALSE(sim.FileChgd);
}

TEST_F(MonitorEditTest, EscapeCancelsWhateverWasTyped)
{
    ASSERT_TRUE(edit.open(4, col::Value, facts("Input", "Speed", "DINT", "1500"), QStringLiteral("1500")));
    edit.setText(QStringLiteral("QBPrvpXfkIjhDasDM77"));
    // Cancel hands back the text given to open and stores nothing. It also ends the edit, so the
    // commit below finds no open editor.
    const MonitorCommit c = edit.cancel();
    EXPECT_EQ(c.outcome, MonitorCommitOutcome::Cancelled);
    EXPECT_EQ(c.cellText, "1500");
    EXPECT_EQ(speedDefault(), "1500");
    EXPECT_EQ(edit.commit(MonitorExit::Enter).outcome, MonitorCommitOutcome::NotOpen);
}

TEST_F(MonitorEditTest, DescriptionTakesEnterAsANewLineAndLeavesOnCtrlEnter)
{
    ASSERT_TRUE(edit.open(4, col::Description, facts("Input", "Speed", "DINT", ""), QStringLiteral("old")));
    edit.setText(QStringLiteral("line 1\r\nline 2"));
    // Enter belongs to the text in this editor, so the commit reports Kept and the edit continues.
    // The stored text checked below has exactly the two lines set above, with CR LF turned into
    // LF.
    EXPECT_EQ(edit.commit(MonitorExit::Enter).outcome, MonitorCommitOutcome::Kept);
    const MonitorCommit c = edit.commit(MonitorExit::CtrlEnter);
    EXPECT_EQ(c.outcome, MonitorCommitOutcome::Committed);
    for (const auto &p : sim.Types.AOIPars) {
        if (p[parfield::Name] == u"Speed") {
            EXPECT_EQ(p[parfield::Description], "line 1\nline 2");
        }
    }
}

// The cell shows the row's own description: the editor opens on it, and
// what it stores is what the cell then shows, edit after edit.
TEST_F(MonitorEditTest, DescriptionEditorStoresOnlyTheRowsOwnText)
{
    // Differs on purpose from the "Speed set point" that the fixture stores for Speed: the editor
    // must open on the text passed in, not on the table's. Round two opens on the cellText of
    // round one, so anything added while storing would show up there.
    QString cell = QStringLiteral("Speed in rpm");
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(edit.open(4, col::Description, facts("Input", "Speed", "DINT", ""), cell));
        EXPECT_EQ(edit.text(), round == 0 ? "Speed in rpm" : "Set point");
        edit.setText(QStringLiteral("Set point"));
        const MonitorCommit c = edit.commit(MonitorExit::CtrlEnter);
        ASSERT_EQ(c.outcome, MonitorCommitOutcome::Committed);
        EXPECT_EQ(c.cellText, "Set point");
        for (const auto &p : sim.Types.AOIPars) {
            if (p[parfield::Name] == u"Speed") {
                EXPECT_EQ(p[parfield::Description], "Set point");
            }
        }
        cell = c.cellText;
    }
}

TEST_F(MonitorEditTest, ValueEditorTakesSignsAndRadixCharacters)
{
    ASSERT_TRUE(edit.open(4, col::Value, facts("Input", "Speed", "DINT", "1500"), QStringLiteral("1500")));
    for (QChar c : QStringLiteral("-+.#_09afAF"))
        EXPECT_TRUE(edit.acceptChar(c)) << c.toLatin1();
    for (QChar c : QStringLiteral(" ,;'\""))
        EXPECT_FALSE(edit.acceptChar(c)) << c.toLatin1();
    // A structure's white Value cell opens too; the writer says why it
    // keeps no value typed there.
    ASSERT_TRUE(edit.open(1, col::Value, facts("Local", "Rec", "Tank", "{...}"), QStringLiteral("{...}")));
    // The edit of Speed was never committed; opening on Rec succeeded all the same, and the commit
    // below concerns Rec alone.
    testsupport::ScriptedDialogs dialogs;
    dialogs.expectBox(platform::kAppTitle, QStringLiteral("Rec cannot be changed here."));
    edit.setText(QStringLiteral("5"));
    const MonitorCommit c = edit.commit(MonitorExit::Enter);
    dialogs.verifyAllShown();
    EXPECT_EQ(c.outcome, MonitorCommitOutcome::Refused);
    EXPECT_EQ(c.cellText, "{...}");
    EXPECT_FALSE(edit.isOpen());
}

} // namespace

namespace {

// Builds a grid row with the same value and style throughout, so rows differ by name, level, usage
// and type. The value has a leading blank to show whether copying trims, and Mark joins the level
// and a C, as in "2C" for level 2.
MonitorRow gridRow(const char *name, int level, const char *usage = "Input", const char *type = "DINT")
{
    MonitorRow r;
    r.text[col::Name] = QString::fromLatin1(name);
    r.text[col::Usage] = QString::fromLatin1(usage);
    r.text[col::DataType] = QString::fromLatin1(type);
    r.text[col::Value] = QStringLiteral(" 5");
    r.text[col::Style] = QStringLiteral("Decimal");
    r.text[col::Mark] = QString::number(level) + u'C';
    r.level = level;
    return r;
}

// Every selected row is copied, member and bit rows too, in grid order and
// with its cells as they stand; only EnableIn and EnableOut stay out. A copy
// of nothing leaves the clipboard holding its empty element 0 alone.
TEST(CopySelectedRows, SelectedRowsOfEveryLevelUntrimmedInGridOrder)
{
    // Six rows for the six flags passed below, matched by position. Flags.3 carries the
    // indentation in its name, as a level 2 row.
    const std::vector<MonitorRow> rows{gridRow("EnableIn", 1, "Input", "BOOL"), gridRow("Flags", 1),
                                       gridRow("    Flags.3", 2, "", "BOOL"), gridRow("Acc", 1, "Local"),
                                       gridRow("Speed", 1), gridRow("EnableOut", 1, "Output", "BOOL")};
    AOIParClipTable clip;
    clip.clear();
    AOIParClipTable::value_type earlier{};
    earlier[parfield::Name] = QStringLiteral("Earlier");
    clip.push_back(earlier);

    // An empty selection still clears the table: the earlier row goes, and element 0 remains as an
    // empty row.
    EXPECT_EQ(CopySelectedRows(rows, {false, false, false, false, false, false}, clip), 0);
    ASSERT_EQ(clip.size(), 1u) << "nothing selected: the earlier rows are gone";
    EXPECT_TRUE(AOIParClipTable::isEmptyRow(clip[0]));

    clip.push_back(earlier);
    // Five rows are flagged, but EnableIn and EnableOut drop out, which leaves a count of 3. The
    // table then holds 4 entries, since the copies start at index 1 behind the empty element 0.
    EXPECT_EQ(CopySelectedRows(rows, {true, true, true, false, true, true}, clip), 3);
    ASSERT_EQ(clip.size(), 4u);
    EXPECT_TRUE(AOIParClipTable::isEmptyRow(clip[0]));
    EXPECT_EQ(clip[1][parfield::Name], "Flags");
    EXPECT_EQ(clip[1][parfield::Value], " 5") << "untrimmed";
    EXPECT_EQ(clip[1][parfield::Usage], "Input");
    EXPECT_EQ(clip[1][parfield::Mark], "1C");
    EXPECT_EQ(clip[2][parfield::Name], "    Flags.3") << "a bit row, with its indentation";
    EXPECT_EQ(clip[2][parfield::DataType], "BOOL");
    EXPECT_EQ(clip[2][parfield::Mark], "2C");
    EXPECT_EQ(clip[3][parfield::Name], "Speed");
}

} // namespace
