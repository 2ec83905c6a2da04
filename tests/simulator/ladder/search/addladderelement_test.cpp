/*
 * Drives the element dialog's model without a window: a test opens a model on the fixture's type
 * tables, clicks nodes or sets the box's text, then confirms with ok() or a double-click and its
 * release. What was handed on is read back from the recording inserter. Nodes are looked up by
 * kind and name in the model's current list, because a switch between the grouped and the flat
 * view changes the indexes. A message box is scripted before the ok() that raises it, and
 * pending() at 0 afterwards shows that it came.
 */
#include "simulator/ladder/search/addladderelement.h"
#include "tests/simulator/ladder/search/elementfakes.h"
#include "tests/support/scripteddialogs.h"

#include <gtest/gtest.h>

using namespace varnholt;
using testsupport::ScriptedDialogs;
using varnholt::testing::addAOI;
using varnholt::testing::nodeIndex;
using varnholt::testing::RecordingInserter;

namespace {

// GoogleTest builds a new fixture for each test, so added definitions, recorded elements and the
// clear count never carry over from one test to the next. Within one test they are shared by all
// models it opens.
class AddLadderElementModel : public ::testing::Test {
protected:
    AddLadderElementModel() { addAOI(tables, "Mixer", "Mixes"); }

    // The model is given the fixture's inserter and a callback that captures this, so it must not
    // outlive the fixture; as a local of the test body it is destroyed first. With DontShow3 true
    // the model refuses "Branch Level", with false it accepts it.
    AddLadderElement open(bool DontShow3)
    {
        return AddLadderElement(tables, DontShow3, inserter, [this] { ++clears; });
    }
    // A missing node is reported by name and the test runs on with -1. ASSERT_GE can't be used
    // here, as it returns without a value and this function returns an int.
    static int at(const AddLadderElement &model, ElementNodeKind kind, const QString &name)
    {
        const int index = nodeIndex(model.nodes(), kind, name);
        EXPECT_GE(index, 0) << name.toStdString();
        return index;
    }

    TypeTables tables;
    RecordingInserter inserter;
    int clears = 0;
    ScriptedDialogs dialogs;
};

TEST_F(AddLadderElementModel, OpensGroupedWithRungSelectedAndOKDisabled)
{
    AddLadderElement model = open(true);
    EXPECT_TRUE(model.byGroups());
    // Node 0 is the rung. It is selected and named in the box from the start, yet that doesn't
    // count as a choice until a click.
    EXPECT_EQ(model.selectedNode(), 0);
    EXPECT_EQ(model.txtInstr(), "Rung");
    EXPECT_FALSE(model.okEnabled());
    EXPECT_FALSE(model.ok()) << "Enter does nothing until an element is clicked";
    EXPECT_TRUE(inserter.inserted.isEmpty());
}

TEST_F(AddLadderElementModel, NodeClickByKindAndDontShow3)
{
    struct Case {
        const char *what;
        ElementNodeKind kind;
        const char *name;
        bool DontShow3;
        bool byGroups;
        bool okEnabled;
        const char *box; // after a click on "XIC" and then on the node
    };
    const Case cases[] = {
        {"rung", ElementNodeKind::Structural, "Rung", true, true, true, "Rung"},
        {"branch", ElementNodeKind::Structural, "Branch", true, true, true, "Branch"},
        {"branch level refused", ElementNodeKind::Structural, "Branch Level", true, true, true, "XIC"},
        {"branch level refused, flat", ElementNodeKind::Structural, "Branch Level", true, false, true, "XIC"},
        {"branch level from a branch", ElementNodeKind::Structural, "Branch Level", false, true, true,
         "Branch Level"},
        {"branch level from a branch, flat", ElementNodeKind::Structural, "Branch Level", false, false, true,
         "Branch Level"},
        {"group", ElementNodeKind::Group, "Timer/Counter", false, true, false, "XIC"},
        {"group Add-On", ElementNodeKind::Group, "Add-On", false, true, false, "XIC"},
        {"instruction", ElementNodeKind::Instruction, "TON", true, true, true, "TON"},
        {"instruction, flat", ElementNodeKind::Instruction, "SWPB", true, false, true, "SWPB"},
        {"add-on instruction", ElementNodeKind::AddOn, "Mixer", true, true, true, "Mixer"},
    };
    for (const Case &c : cases) {
        AddLadderElement model = open(c.DontShow3);
        if (!c.byGroups)
            model.setByGroups(false);
        // The click on "XIC" puts a known text in the box and enables OK, so the second click's
        // effect shows: a refused node leaves both as they are, while a group keeps "XIC" in the
        // box but disables OK.
        model.nodeClick(at(model, ElementNodeKind::Instruction, "XIC"));
        const int node = at(model, c.kind, QString::fromLatin1(c.name));
        model.nodeClick(node);
        EXPECT_EQ(model.okEnabled(), c.okEnabled) << c.what;
        EXPECT_EQ(model.txtInstr(), c.box) << c.what;
        // A refusal is read from the row: a structural node whose expected box is still "XIC".
        // "Branch Level" with DontShow3 true gives refused = true, so the selection must stay on
        // the XIC node. The group rows also keep "XIC" but have another kind, so there the
        // selection moves to the group.
        const bool refused = c.kind == ElementNodeKind::Structural && QString::fromLatin1(c.box) == "XIC";
        EXPECT_EQ(model.selectedNode(), refused ? at(model, ElementNodeKind::Instruction, "XIC") : node) << c.what;
    }
}

TEST_F(AddLadderElementModel, AGreyBranchLevelTakesNoSelection)
{
    for (const bool byGroups : {true, false}) {
        AddLadderElement model = open(true);
        if (!byGroups)
            model.setByGroups(false);
        const int branch = at(model, ElementNodeKind::Structural, "Branch");
        const int level = at(model, ElementNodeKind::Structural, "Branch Level");
        model.nodeClick(branch);
        // The second argument is the direction of the key that led here: +1 passes the refused
        // node on to level + 1, -1 passes it back to the branch.
        model.nodeClick(level, +1);
        EXPECT_EQ(model.selectedNode(), level + 1) << "a key down steps over it, grouped " << byGroups;
        model.nodeClick(level, -1);
        EXPECT_EQ(model.selectedNode(), branch) << "a key up steps over it, grouped " << byGroups;
        EXPECT_EQ(model.txtInstr(), "Branch");
        EXPECT_TRUE(model.okEnabled());
        // Without a direction the click is simply dropped. The branch is still selected and OK
        // still enabled, so a release that looked at those alone would insert "Branch" although
        // another node was double-clicked.
        model.nodeClick(level);
        model.dblClick();
        EXPECT_FALSE(model.mouseUp()) << "a double-click on it inserts nothing, grouped " << byGroups;
        EXPECT_EQ(model.selectedNode(), branch);
        EXPECT_TRUE(inserter.inserted.isEmpty());
    }
}

TEST_F(AddLadderElementModel, OKHandsOnTheClickedElementOnce)
{
    AddLadderElement model = open(true);
    model.nodeClick(at(model, ElementNodeKind::Instruction, "XIC"));
    EXPECT_TRUE(model.ok());
    // Comparing the whole list checks the count as well as the text: a second insertion would give
    // two entries.
    EXPECT_EQ(inserter.inserted, QStringList{"XIC"});
    EXPECT_EQ(clears, 0) << "the highlight is cleared by the close, not by OK";
}

TEST_F(AddLadderElementModel, DoubleClickActsOnReleaseOnlyOnAChoosableNode)
{
    AddLadderElement model = open(true);
    model.nodeClick(at(model, ElementNodeKind::Group, "Bit"));
    model.dblClick();
    EXPECT_FALSE(model.mouseUp()) << "a double-click on a group only opens it";
    model.nodeClick(at(model, ElementNodeKind::Instruction, "OTE"));
    // This also shows that the double-click on the group left nothing pending that the next
    // release could act on.
    EXPECT_FALSE(model.mouseUp()) << "a plain click's release does nothing";
    model.dblClick();
    EXPECT_TRUE(model.mouseUp());
    EXPECT_FALSE(model.mouseUp()) << "the double-click is used up";
    EXPECT_EQ(inserter.inserted, QStringList{"OTE"});
}

TEST_F(AddLadderElementModel, ViewSwitchKeepsBoxAndOKAndReadsAddOnInstructionsAnew)
{
    AddLadderElement model = open(true);
    model.nodeClick(at(model, ElementNodeKind::Instruction, "MOV"));
    model.setByGroups(false);
    EXPECT_EQ(model.txtInstr(), "MOV");
    EXPECT_TRUE(model.okEnabled());
    // The old index would point to another node in the new list, so the selection is dropped,
    // while the box and OK keep the choice made before the switch.
    EXPECT_EQ(model.selectedNode(), -1);
    EXPECT_EQ(nodeIndex(model.nodes(), ElementNodeKind::AddOn, "Mixer"), -1);
    // "Heater" is added after the model was opened and is found only if the switch builds the
    // nodes from the tables again; a list kept from the opening would miss it.
    addAOI(tables, "Heater", "Created while the dialog is open");
    model.setByGroups(true);
    EXPECT_GE(nodeIndex(model.nodes(), ElementNodeKind::AddOn, "Heater"), 0);
    EXPECT_EQ(model.txtInstr(), "MOV");
    EXPECT_TRUE(model.okEnabled());
}

// The box goes to the ladder as typed: a text the ladder would store as an
// unknown element (other letters, blanks) is refused, with the spelling.
TEST_F(AddLadderElementModel, TypedTextIsHandedOnAsTypedOrRefused)
{
    // In each row exactly one of handedOn and message is null: a text is either handed on without
    // a box or refused with one.
    struct Case {
        const char *typed;
        bool DontShow3;
        const char *handedOn; // nullptr: refused with message
        const char *message;
    };
    // Refusals come in three forms. A text that differs from a listed name only in case or by a
    // leading blank is answered with the listed spelling. "Branch Level" spelled correctly but not
    // allowed gets its own message. Anything else is unknown, including an empty text, a group
    // name such as "Bit" and "XIC,XIO", which isn't split at the comma.
    const Case cases[] = {
        {"XIC", true, "XIC", nullptr},
        {"SWPB", true, "SWPB", nullptr},
        {"Mixer", true, "Mixer", nullptr},
        {"Rung", true, "Rung", nullptr},
        {"Branch Level", false, "Branch Level", nullptr},
        {"xic", true, nullptr, "\"xic\" is not a ladder element as typed. Type it as listed: \"XIC\"."},
        {"mixer", true, nullptr, "\"mixer\" is not a ladder element as typed. Type it as listed: \"Mixer\"."},
        {"branch level", false, nullptr,
         "\"branch level\" is not a ladder element as typed. Type it as listed: \"Branch Level\"."},
        {" XIC", true, nullptr, "\" XIC\" is not a ladder element as typed. Type it as listed: \"XIC\"."},
        {"Branch Level", true, nullptr, "A branch level can only be added to a branch."},
        {"XIK", true, nullptr, "\"XIK\" is not a ladder element. Choose an element from the list."},
        {"XIC,XIO", true, nullptr, "\"XIC,XIO\" is not a ladder element. Choose an element from the list."},
        {"", true, nullptr, "\"\" is not a ladder element. Choose an element from the list."},
        {"Bit", true, nullptr, "\"Bit\" is not a ladder element. Choose an element from the list."},
    };
    for (const Case &c : cases) {
        // The inserter is shared by all rows, so without this an element from an earlier row would
        // be compared again.
        inserter.inserted.clear();
        AddLadderElement model = open(c.DontShow3);
        // The click enables OK and selects "TON" before the text is replaced. In the first row
        // "XIC" is handed on all the same, so ok() goes by the box and not by the selected node.
        model.nodeClick(at(model, ElementNodeKind::Instruction, "TON"));
        model.setTxtInstr(QString::fromLatin1(c.typed));
        if (c.message)
            dialogs.expectBox(platform::kAppTitle, QString::fromLatin1(c.message));
        EXPECT_EQ(model.ok(), c.handedOn != nullptr) << c.typed;
        EXPECT_EQ(inserter.inserted, c.handedOn ? QStringList{c.handedOn} : QStringList()) << c.typed;
        EXPECT_EQ(model.txtInstr(), c.typed) << "the box keeps the student's text";
        EXPECT_EQ(dialogs.pending(), 0) << c.typed;
    }
}

TEST_F(AddLadderElementModel, AnAddOnInstructionNamedLikeAMnemonicHandsOnItsName)
{
    // Two nodes named "XIC" now exist, an instruction and an Add-On Instruction, and only the kind
    // passed to at() tells them apart. "Debug" is likewise a group's name, but the definition
    // makes it acceptable to ok(), unlike "Bit" above.
    addAOI(tables, "XIC", "Shadows a mnemonic");
    addAOI(tables, "Debug", "Shadows a group");
    AddLadderElement model = open(true);
    model.nodeClick(at(model, ElementNodeKind::AddOn, "Debug"));
    EXPECT_TRUE(model.okEnabled());
    EXPECT_TRUE(model.ok());
    // The model stays usable after a successful ok(): a further click and ok() append a second
    // element, in order.
    model.nodeClick(at(model, ElementNodeKind::AddOn, "XIC"));
    EXPECT_TRUE(model.ok());
    EXPECT_EQ(inserter.inserted, QStringList({"Debug", "XIC"}));
}

TEST_F(AddLadderElementModel, CloseClearsTheHighlightOnceAndHelpAsksForItsTopic)
{
    AddLadderElement model = open(true);
    model.help();
    model.close();
    // A repeated close must not run the callback again, so the count stays at 1.
    model.close();
    EXPECT_EQ(clears, 1);
    // An assertion, since at(0) below needs an entry to read.
    ASSERT_EQ(dialogs.helpRequests().size(), 1);
    EXPECT_EQ(dialogs.helpRequests().at(0).helpFile, "RU5000.chm");
    EXPECT_EQ(dialogs.helpRequests().at(0).topic, "/ru5000/HIDD_AF_ELEMENTBROWSERDLG.htm");
}

} // namespace
