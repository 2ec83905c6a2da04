// The compute expression editor opened from a CPT element of the ladder:
// the press on the ladder stores the edited expression in the element and
// the rung's record as one edit; Escape and texts that would break the rung
// change nothing.

#include "simulator/editing/windows/cptwindow/cptedit.h"
#include "simulator/editing/windows/cptwindow/frmcpt.h"
#include "tests/simulator/ladder/model/ladderfixture.h"
#include "tests/support/scripteddialogs.h"
#include "simulator/tags/db/schema.h"
#include "simulator/editing/windows/newtagdialog/ndlg.h"

#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace varnholt {
namespace {

using laddertest::rungElements;

// Opens the editor on the CPT of a small loaded routine, ends the edit by a ladder press, Escape
// or New Tag, and then compares two copies of the rung: the cells of the ladder model and the text
// of its record in ProgData. A stored edit must reach both. The editor lives in the form registry,
// so CommitCPTOnLadderPress finds there the form that open() filled, and returns false once it is
// gone.
class CPTEditTest : public ::testing::Test {
protected:
    CPTEditTest()
    {
        laddertest::ProgBuilder(sim)
            .program("MainProgram")
            .routine("MainRoutine")
            .rung("XIC(Run);")
            .rung("XIC(Run)CPT(Level,Tank_Level+5);")
            .load();
        sim.Routines.ProgNo = 1;
        sim.Routines.RoutNo = 1;
        // The selection stays on rung 0 while the CPT is in rung 1, so a commit that worked on the
        // selection, or moved it, would fail the checks.
        sim.Routines.RungSel = 0;
        sim.Routines.InstrSel = 1;
    }
    // Starts the editor with a fixed expression and then replaces the whole text. The reference
    // must not be used once a commit or Escape has unloaded the form.
    frmCPT &open(const QString &text)
    {
        frmCPT &w = OpenCPTForElement(sim, forms, &owner, kCPT, QStringLiteral("Tank_Level+5"));
        w.txtExp->setPlainText(text);
        return w;
    }
    QString storedRung() const { return sim.ProgData[std::size_t(rungRecordRow(sim, 1, 1, 1))][progfield::RungText]; }

    // Program 1, routine 1, rung 1, element 2. Rungs count from 0 and elements from 1, so this is
    // the second rung, with XIC(Run) as element 1 and the CPT as element 2.
    static constexpr LadderElementRef kCPT{1, 1, 1, 2};
    testsupport::ScriptedDialogs dialogs;
    Simulator sim;
    platform::FormRegistry forms;
    // Declared after sim and forms because members are built in order and this one takes both.
    CPTEditorNewTags newTags{sim, forms}; // as the main window has it
    QWidget owner;
};

TEST_F(CPTEditTest, PressOnTheLadderStoresTheExpression)
{
    ASSERT_EQ(storedRung(), "XIC(Run)CPT(Level,Tank_Level+5);");
    // The line break must not reach the record: "*2\n- Arr[2]" is stored as "*2 - Arr[2]", with
    // one space in its place.
    open(QStringLiteral("(Tank_Level+5)*2\n- Arr[2] / Timer1.ACC"));
    ASSERT_TRUE(CommitCPTOnLadderPress(sim, forms));
    EXPECT_EQ(rungElements(sim, 1, 1, 1), "XIC,Run | CPT,Level,(Tank_Level+5)*2 - Arr[2] / Timer1.ACC");
    EXPECT_EQ(storedRung(), "XIC(Run)CPT(Level,(Tank_Level+5)*2 - Arr[2] / Timer1.ACC);");
    EXPECT_TRUE(sim.FileChgd);
    EXPECT_TRUE(sim.Edits.UndoSnapshot.has_value());
    EXPECT_FALSE(forms.isLoaded(kCPTFormName));
    // The selection the press will work on is the one before the commit.
    EXPECT_EQ(sim.Routines.RungSel, 0);
    EXPECT_EQ(sim.Routines.InstrSel, 1);
    EXPECT_FALSE(CommitCPTOnLadderPress(sim, forms)) << "nothing is open any more";

    // Blanks and a line break count as empty. The operand becomes ? so that the CPT keeps both its
    // operands, and the call still reports a stored edit.
    open(QStringLiteral("  \n "));
    ASSERT_TRUE(CommitCPTOnLadderPress(sim, forms));
    EXPECT_EQ(storedRung(), "XIC(Run)CPT(Level,?);") << "an emptied expression is one not entered";
}

TEST_F(CPTEditTest, EscapeLeavesTheRungAsItWas)
{
    frmCPT &w = open(QStringLiteral("A*2"));
    QTest::keyClick(w.txtExp, Qt::Key_Escape);
    EXPECT_FALSE(CommitCPTOnLadderPress(sim, forms));
    EXPECT_EQ(storedRung(), "XIC(Run)CPT(Level,Tank_Level+5);");
    EXPECT_FALSE(sim.FileChgd);
}

TEST_F(CPTEditTest, TextsThatWouldBreakTheRungAreRefused)
{
    // A comma would split the operand and a semicolon would end the rung. "Arr]1[" has as many
    // closing as opening brackets, so counting them is not enough: their order matters too.
    for (const char *text : {"A,B", "A;XIC(B)", "(A+B", "A+B)", "Arr[1", "Arr]1["}) {
        const ProgTable before = sim.ProgData;
        const QString cells = rungElements(sim, 1, 1, 1);
        dialogs.expectBoxContaining(platform::kAppTitle, QStringLiteral("cannot be stored"));
        open(QString::fromLatin1(text));
        EXPECT_FALSE(CommitCPTOnLadderPress(sim, forms)) << text;
        EXPECT_TRUE(sim.ProgData == before) << text;
        EXPECT_EQ(rungElements(sim, 1, 1, 1), cells) << text;
        EXPECT_FALSE(sim.FileChgd) << text;
        // A refused text closes the editor as well, so the next pass opens a new one.
        EXPECT_FALSE(forms.isLoaded(kCPTFormName)) << text;
        dialogs.verifyAllShown();
    }
}

TEST_F(CPTEditTest, ElementNoLongerACPTIsLeftAlone)
{
    open(QStringLiteral("A*2"));
    // Only the model's cell changes here, while the record still says CPT. The commit must look at
    // the element as it is now, not as it was when the editor opened.
    sim.Routines.LADS.rungRef(1, 1, 1).cells[2] = QStringLiteral("ADD,A,B,C");
    EXPECT_FALSE(CommitCPTOnLadderPress(sim, forms));
    EXPECT_EQ(storedRung(), "XIC(Run)CPT(Level,Tank_Level+5);");
}


TEST_F(CPTEditTest, NewTagStoresTheExpressionWithTheNewNameAtOnce)
{
    ASSERT_TRUE(sim.conn.open(QStringLiteral(":memory:")).ok);
    ASSERT_TRUE(createTagSchema(sim.conn).ok);
    sim.ProjectName = QStringLiteral("Plant");
    sim.Routines.Organizer.LatestProg = QStringLiteral("MainProgram");
    const auto newTag = [this](frmCPT &w, const QString &name) {
        // The answer is queued before the click, because the modal dialog runs inside click().
        dialogs.expectModal(QStringLiteral("ndlg"), [name](QDialog &window) {
            auto &d = static_cast<ndlg &>(window);
            d.txtName->setText(name);
            d.OKButton->click();
        });
        w.cmdNew->click();
        dialogs.verifyAllShown();
    };

    frmCPT &w = open(QStringLiteral("Tank_Level*"));
    newTag(w, QStringLiteral("Gain"));
    EXPECT_EQ(storedRung(), "XIC(Run)CPT(Level,Tank_Level*Gain);");
    EXPECT_EQ(rungElements(sim, 1, 1, 1), "XIC,Run | CPT,Level,Tank_Level*Gain");
    EXPECT_TRUE(sim.FileChgd);
    EXPECT_TRUE(forms.isLoaded(kCPTFormName)) << "the editor stays open";
    EXPECT_EQ(w.txtExp->toPlainText(), "Tank_Level*Gain");

    // A text the rung cannot hold yet waits for the commit, which says why.
    w.txtExp->setPlainText(QStringLiteral("(Tank_Level*"));
    // The added name leaves the bracket open, so the box takes "(Tank_Level*Bias" while the rung
    // keeps the Gain expression.
    newTag(w, QStringLiteral("Bias"));
    EXPECT_EQ(w.txtExp->toPlainText(), "(Tank_Level*Bias");
    EXPECT_EQ(storedRung(), "XIC(Run)CPT(Level,Tank_Level*Gain);");
    dialogs.expectBoxContaining(platform::kAppTitle, QStringLiteral("cannot be stored"));
    EXPECT_FALSE(CommitCPTOnLadderPress(sim, forms));
    dialogs.verifyAllShown();
}

} // namespace
} // namespace varnholt
