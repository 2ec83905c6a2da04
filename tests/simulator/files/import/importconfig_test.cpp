// The Import Configuration windows' model: the tree of both kinds, the
// component status and its texts, the grid fills, and the grid rules
// (repaint, row mark, sort, columns, tooltips), without widgets.

#include "importfixture.h"

#include "simulator/files/import/importconfig.h"
#include "tests/support/scripteddialogs.h"

#include <gtest/gtest.h>

using namespace varnholt;
using namespace importtest;
using namespace importcolour;
using platform::MsgAnswer;
using platform::MsgButtons;
using platform::MsgIcon;

namespace {

// The tables are filled by hand, so the path only has to agree with the log text that the status
// cases compare.
const QString kFile = QStringLiteral("/data/Valve.L5X");

QStringList treeDump(const ImportConfigModel &m)
{
    QStringList lines;
    // Nodes count from 1, so entry 0 is skipped and a parent of 0 marks a top-level node. A line
    // such as "Valve<1 12" reads: text Valve, parent node 1, picture number 12. Line i - 1 of the
    // dump is therefore node i of the tree.
    for (std::size_t i = 1; i < m.tree().size(); ++i) {
        const ImportTreeNode &n = m.tree()[i];
        lines.append(QStringLiteral("%1<%2 %3").arg(n.text).arg(n.parent).arg(int(n.picture)));
    }
    return lines;
}

// One line per body row: the texts of the columns, the picture of column 3
// ('D' differences, 'N' new, '-' none) and of column 6 (routine pictures).
QStringList gridDump(const ImportGrid &g)
{
    QStringList lines;
    // Row 0 holds the headings and column 0 the row mark; neither is dumped. Column 5, the details
    // button, is left out as well, so the fifth text of a line comes from column 6.
    for (int r = 1; r < g.Rows(); ++r) {
        QStringList cells;
        for (int c = 1; c < g.Cols(); ++c) {
            if (c == 3) {
                const ImportPicture p = g.cell(r, 3).picture;
                cells.append(p == ImportPicture::Differences ? u"D"_qs : p == ImportPicture::NewComponent ? u"N"_qs : u"-"_qs);
            } else if (c != 5) {
                cells.append(g.TextMatrix(r, c));
            }
        }
        // Of the grids dumped here only the routine grid has 8 columns; the others have 9 or 7.
        // Its lines therefore end with the number of the picture in column 6, after the text of
        // that same column.
        if (g.Cols() == 8)
            cells.append(QString::number(int(g.cell(r, 6).picture)));
        lines.append(cells.join(u'|'));
    }
    return lines;
}

// Two calls with the same name give instructions that compare as the same, so a test makes a
// difference by changing one field of a copy. The routines stay at the default of AOI, which holds
// at least one, as a later test writes to routs[0]. The sizes "2 3" are there to show how array
// types are spelled in the grid.
AOI valve(const QString &name = u"Valve"_qs)
{
    AOI a;
    a.name = name;
    a.pars = {{u"Open"_qs, u"BOOL"_qs}, {u"Cmd"_qs, u"DINT"_qs, u"2 3"_qs}};
    a.tags = {{u"Count"_qs, u"DINT"_qs, u"2 3"_qs}};
    return a;
}

struct Fixture {
    TypeTables t;
    // Shared by the windows opened from one Fixture: what a sort in the first window leaves here
    // is what the second one starts with. A Fixture must therefore outlive its models.
    ImportSortState sort;
    ImportConfigModel open(ComponentKind kind, const QString &name)
    {
        return ImportConfigModel(kind, t, name, kFile, sort);
    }
};

} // namespace

TEST(ImportConfigTree, NodesPerKindAndContent)
{
    struct Case {
        const char *name;
        ComponentKind kind;
        // The number of instructions or types in the file besides the Valve the window opens on.
        // With a data type window an instruction count of 1 is already a reference, as Valve
        // itself is then a type.
        int otherDefinitions;
        int otherTypes;
        QStringList nodes;
    };
    const QString aoiHead = u"Add-On Instructions<0 1"_qs;
    // The parent numbers follow from the node order. An instruction has Parameters and Routines as
    // nodes 3 and 4, so References is node 5 and its child reads "<5 11". A data type lacks those
    // two, so References is node 3 and the child reads "<3 11". Two reference instructions still
    // give one folder node.
    const std::vector<Case> cases{
        {"instruction alone", ComponentKind::AddOnInstruction, 0, 0,
         {aoiHead, u"Valve<1 12"_qs, u"Parameters and Local Tags<1 7"_qs, u"Routines<1 16"_qs, u"Errors/Warnings<0 17"_qs}},
        {"instruction and a type", ComponentKind::AddOnInstruction, 0, 1,
         {aoiHead, u"Valve<1 12"_qs, u"Parameters and Local Tags<1 7"_qs, u"Routines<1 16"_qs, u"References<1 2"_qs,
          u"Data Types<5 11"_qs, u"Errors/Warnings<0 17"_qs}},
        {"two instructions", ComponentKind::AddOnInstruction, 1, 0,
         {aoiHead, u"Valve<1 12"_qs, u"Parameters and Local Tags<1 7"_qs, u"Routines<1 16"_qs, u"References<1 2"_qs,
          u"Add-On Instructions<5 11"_qs, u"Errors/Warnings<0 17"_qs}},
        {"type alone", ComponentKind::DataType, 0, 0, {u"Data Types<0 1"_qs, u"Valve<1 12"_qs, u"Errors/Warnings<0 17"_qs}},
        // One instruction definition: its grid row gets its node.
        {"type and one instruction", ComponentKind::DataType, 1, 0,
         {u"Data Types<0 1"_qs, u"Valve<1 12"_qs, u"References<1 2"_qs, u"Add-On Instructions<3 11"_qs,
          u"Errors/Warnings<0 17"_qs}},
        {"type and two instructions", ComponentKind::DataType, 2, 0,
         {u"Data Types<0 1"_qs, u"Valve<1 12"_qs, u"References<1 2"_qs, u"Add-On Instructions<3 11"_qs,
          u"Errors/Warnings<0 17"_qs}},
        {"two types", ComponentKind::DataType, 0, 1,
         {u"Data Types<0 1"_qs, u"Valve<1 12"_qs, u"References<1 2"_qs, u"Data Types<3 11"_qs, u"Errors/Warnings<0 17"_qs}},
    };
    for (const Case &c : cases) {
        // Each case needs empty tables, or the components of the case before would appear as
        // references.
        Fixture f;
        if (c.kind == ComponentKind::AddOnInstruction)
            addAOI(f.t, Side::Import, valve());
        else
            addUDT(f.t, Side::Import, u"Valve"_qs, {{u"A"_qs}});
        for (int i = 0; i < c.otherDefinitions; ++i)
            addAOI(f.t, Side::Import, valve(u"Other%1"_qs.arg(i)));
        for (int i = 0; i < c.otherTypes; ++i)
            addUDT(f.t, Side::Import, u"Part%1"_qs.arg(i), {{u"B"_qs}});
        const ImportConfigModel m = f.open(c.kind, u"Valve"_qs);
        ASSERT_TRUE(m.loaded()) << c.name;
        EXPECT_EQ(treeDump(m), c.nodes) << c.name;
        // A tree without references has 5 nodes for an instruction and 3 for a data type. Anything
        // longer holds a References folder, and the note must show just then.
        EXPECT_EQ(m.referencesNoteShown(), c.nodes.size() > 5 || (c.kind == ComponentKind::DataType && c.nodes.size() > 3))
            << c.name;
        // Node 1 is the root folder and node 2 the component itself, so a window opens on the
        // component's page.
        EXPECT_EQ(m.selectedNode(), 2) << c.name;
        EXPECT_EQ(m.page(), ImportPage::Component) << c.name;
    }
}

TEST(ImportConfigTree, ComponentsNamedLikeFoldersKeepTheirPages)
{
    // Names of folders are valid component names: nodes are told by role.
    for (const QString &name : {u"References"_qs, u"Routines"_qs, u"DTRefs"_qs, u"Errors/Warnings"_qs}) {
        Fixture f;
        addAOI(f.t, Side::Import, valve(name));
        addUDT(f.t, Side::Import, u"Part"_qs, {{u"B"_qs}});
        ImportConfigModel m = f.open(ComponentKind::AddOnInstruction, name);
        ASSERT_TRUE(m.loaded()) << name.toStdString();
        // The window opens on the component page, so a click on node 2 alone would prove little.
        // Leaving for the parameters first makes the return a real change of page.
        m.nodeClick(m.NodeIndexOfKey(NodeRole::Params));
        m.nodeClick(2);
        EXPECT_EQ(m.page(), ImportPage::Component) << name.toStdString();
        EXPECT_EQ(m.LastPageNode(), 2) << name.toStdString();
        m.nodeClick(m.NodeIndexOfKey(NodeRole::Routines));
        EXPECT_EQ(m.page(), ImportPage::Routines) << name.toStdString();
        // The order is root, component, parameters, routines, references. For the component named
        // "References" a search by text would stop at node 2 instead of 5.
        EXPECT_EQ(m.NodeIndexOfKey(NodeRole::References), 5) << name.toStdString();
    }
}

TEST(ImportConfigTree, FoldersReselectTheLastPageAndFlagsToggleTheStatusLine)
{
    Fixture f;
    addAOI(f.t, Side::Import, valve());
    addAOI(f.t, Side::Import, valve(u"Other"_qs));
    addAOI(f.t, Side::Project, valve());
    // Changed in the import table after the project's Valve was added, so the two copies differ in
    // one description. That is enough for the status Different, without which the flag buttons
    // used below would be disabled.
    f.t.AOIImpPars[1][parfield::Description] = u"changed"_qs;
    ImportConfigModel m = f.open(ComponentKind::AddOnInstruction, u"Valve"_qs);
    m.nodeClick(m.NodeIndexOfKey(NodeRole::AOIRefs));
    EXPECT_EQ(m.page(), ImportPage::AOIRefs);
    EXPECT_EQ(m.CurrentGrid(), 4);
    EXPECT_EQ(m.pageTitle(), u"Configure Add-On Instruction References"_qs);
    const int aoiRefs = m.selectedNode();
    // Neither folder has a page of its own. A click on one selects the node of the last page
    // again, so page, selection and LastPageNode must all stay with the instruction references.
    for (NodeRole folder : {NodeRole::Root, NodeRole::References}) {
        m.nodeClick(m.NodeIndexOfKey(folder));
        EXPECT_EQ(m.page(), ImportPage::AOIRefs);
        EXPECT_EQ(m.selectedNode(), aoiRefs);
        EXPECT_EQ(m.LastPageNode(), aoiRefs);
    }
    // Unlike the two folders, this node becomes LastPageNode. It has no grid, so CurrentGrid()
    // still answers 4, the grid of the page before.
    m.nodeClick(m.NodeIndexOfKey(NodeRole::Errors));
    EXPECT_EQ(m.CurrentGrid(), 4) << "the errors page keeps the grid";
    // Different: the status line first names the collision.
    EXPECT_TRUE(m.componentPage().flagButtonsEnabled);
    // The clicks alternate between two texts. The line starts with the collision, the first click
    // turns it to Ready, the second reports the start of the search, the third is Ready again.
    // Each click is made for the component page, so the first one also leaves the errors page, yet
    // LastPageNode is not moved along.
    m.flagClick();
    EXPECT_EQ(m.page(), ImportPage::Component);
    EXPECT_EQ(m.componentPage().ready, u"Ready"_qs);
    m.flagClick();
    EXPECT_EQ(m.componentPage().ready, u"The starting point of the search has been reached."_qs);
    m.flagClick();
    EXPECT_EQ(m.componentPage().ready, u"Ready"_qs);
    EXPECT_EQ(m.LastPageNode(), m.NodeIndexOfKey(NodeRole::Errors)) << "flags leave LastPageNode";
}

TEST(ImportConfigTree, ANameTheFileDoesNotHoldOpensNothing)
{
    Fixture f;
    addAOI(f.t, Side::Import, valve());
    // The constructor reports a missing component through loaded() and why() rather than by
    // throwing, so whoever opens a window has to ask loaded() before using the tree or the pages.
    const ImportConfigModel m = f.open(ComponentKind::AddOnInstruction, u"Pump"_qs);
    EXPECT_FALSE(m.loaded());
    EXPECT_EQ(m.why(), u"The file holds no Add-On Instruction named 'Pump'."_qs);
}

namespace {

// The fields exists and differs describe the project's own Valve, and differs counts only where
// exists is true. The fields from status on are the view expected after the final name, if there
// is one, has been left.
struct StatusCase {
    const char *name;
    ComponentKind kind;
    bool exists;
    bool differs;
    // No value means the box was never left and the state is that of the opening. An empty string
    // is a different case: the box was left with nothing in it.
    std::optional<QString> finalName; // left the box with this text
    ComponentStatus status;
    QString operation;
    bool descriptionEnabled;
    QString ready;
};

} // namespace

// The two windows judge a typed name differently. The instruction window compares it with the
// component it was opened on, while the data type window looks it up among the project's types.
// Typing Pump, which the project holds in every case, thus gives New with Create in the first and
// Different with Overwrite in the second.
TEST(ImportConfigStatus, FollowsTheComponentTheFinalNameNames)
{
    const QString aoiReady = u"Add-on instruction definition 'Valve' already exists in project. Existing references may be affected."_qs;
    const QString udtReady = u"Data type 'Valve' already exists in project and is different. Existing references may be affected."_qs;
    const auto A = ComponentKind::AddOnInstruction;
    const auto U = ComponentKind::DataType;
    // An existing instruction starts with Use Existing even when it differs, a differing data type
    // with Overwrite. The description can be edited in every case but those of Use Existing.
    // Spaces around the final name do not count: " Valve " is still Valve.
    const std::vector<StatusCase> cases{
        {"aoi new", A, false, false, {}, ComponentStatus::New, u"Create"_qs, true, u"Ready"_qs},
        {"aoi same", A, true, false, {}, ComponentStatus::Same, u"Use Existing"_qs, false, u"Ready"_qs},
        {"aoi different", A, true, true, {}, ComponentStatus::Different, u"Use Existing"_qs, false, aoiReady},
        {"aoi unchanged name", A, true, true, u" Valve "_qs, ComponentStatus::Different, u"Use Existing"_qs, false, aoiReady},
        {"aoi free name", A, true, true, u"Valve2"_qs, ComponentStatus::New, u"Create"_qs, true, u"Ready"_qs},
        // The window opened on an instruction the project lacks: an empty
        // name is the lacking one's own (the definitions' spare row holds it).
        {"aoi empty name of a new one", A, false, false, u""_qs, ComponentStatus::Same, u"Use Existing"_qs, false,
         u"Ready"_qs},
        {"aoi empty name of an existing one", A, true, false, u""_qs, ComponentStatus::New, u"Create"_qs, true,
         u"Ready"_qs},
        // Only the opened-on instruction's name, letter for letter, collides.
        {"aoi case only", A, true, false, u"VALVE"_qs, ComponentStatus::New, u"Create"_qs, true, u"Ready"_qs},
        {"aoi case only of a new one", A, false, false, u"PUMP"_qs, ComponentStatus::New, u"Create"_qs, true,
         u"Ready"_qs},
        {"aoi another component", A, true, false, u"Pump"_qs, ComponentStatus::New, u"Create"_qs, true, u"Ready"_qs},
        {"udt new", U, false, false, {}, ComponentStatus::New, u"Create"_qs, true, u"Ready"_qs},
        {"udt same", U, true, false, {}, ComponentStatus::Same, u"Use Existing"_qs, false, u"Ready"_qs},
        {"udt different", U, true, true, {}, ComponentStatus::Different, u"Overwrite"_qs, true, udtReady},
        {"udt free name", U, true, true, u"Valve2"_qs, ComponentStatus::New, u"Create"_qs, true, u"Ready"_qs},
        {"udt empty", U, true, false, u""_qs, ComponentStatus::New, u"Create"_qs, true, u"Ready"_qs},
        // OK overwrites the project's Pump: the status line names it.
        {"udt another component", U, true, false, u"Pump"_qs, ComponentStatus::Different, u"Overwrite"_qs, true,
         u"Data type 'Pump' already exists in project and is different. Existing references may be affected."_qs},
    };
    for (const StatusCase &c : cases) {
        Fixture f;
        if (c.kind == A) {
            addAOI(f.t, Side::Import, valve());
            // The project holds this Pump in every instruction case, with one parameter fewer than
            // Valve. It makes "Pump" a taken name, so the case of another component shows that the
            // instruction window does not look at it.
            AOI pump = valve(u"Pump"_qs);
            pump.pars.pop_back();
            addAOI(f.t, Side::Project, pump);
            if (c.exists) {
                AOI mine = valve();
                // One changed parameter description is enough to make two instructions different.
                // For the data types below it is the type of member A: a member with no type given
                // counts as DINT, so DINT is the same and REAL is different.
                if (c.differs)
                    mine.pars[0].descr = u"other"_qs;
                addAOI(f.t, Side::Project, mine);
            }
        } else {
            addUDT(f.t, Side::Import, u"Valve"_qs, {{u"A"_qs}});
            addUDT(f.t, Side::Project, u"Pump"_qs, {{u"B"_qs, u"REAL"_qs}});
            if (c.exists)
                addUDT(f.t, Side::Project, u"Valve"_qs, {{u"A"_qs, c.differs ? u"REAL"_qs : u"DINT"_qs}});
        }
        ImportConfigModel m = f.open(c.kind, u"Valve"_qs);
        // Leaving the box is what recomputes the status; without a value the loop checks the state
        // from the opening.
        if (c.finalName)
            m.finalNameLeft(*c.finalName);
        const ComponentPageView &v = m.componentPage();
        EXPECT_EQ(v.status, c.status) << c.name;
        EXPECT_EQ(v.operation, c.operation) << c.name;
        // The list holds only the pair that fits the status: Create and Discard for a name that is
        // free, Overwrite and Use Existing for one that is taken. The chosen operation must come
        // from that pair.
        EXPECT_EQ(v.operations, c.status == ComponentStatus::New ? (QStringList{u"Create"_qs, u"Discard"_qs})
                                                                  : (QStringList{u"Overwrite"_qs, u"Use Existing"_qs}))
            << c.name;
        EXPECT_EQ(v.collCaption, c.status == ComponentStatus::New ? u"Properties..."_qs : u"Collision Details..."_qs)
            << c.name;
        EXPECT_EQ(v.descriptionEnabled, c.descriptionEnabled) << c.name;
        EXPECT_EQ(v.flagsShown, c.status == ComponentStatus::Different) << c.name;
        EXPECT_EQ(v.flagButtonsEnabled, c.status == ComponentStatus::Different) << c.name;
        EXPECT_EQ(v.ready, c.ready) << c.name;
        EXPECT_EQ(v.log.endsWith(u"project.      "_qs), c.status == ComponentStatus::Same) << c.name;
        EXPECT_TRUE(v.log.startsWith(u"Preprocessing /data/Valve.L5X. . .\r\nPreprocessing complete\r\n\r\nConfiguring. . ."_qs))
            << c.name;
        // picA: shown by a different load; the data type window also shows it on a later Different.
        const bool loadDifferent = c.exists && c.differs;
        // The flag from the opening stays, whatever is typed later: "udt free name" opens as
        // Different, ends as New and keeps it. "udt another component" opens as Same and gets the
        // flag when Pump turns the status to Different. In the instruction window nothing after
        // the opening adds it.
        const bool treeFlag = loadDifferent || (c.kind == U && c.status == ComponentStatus::Different);
        EXPECT_EQ(v.treeFlagShown, treeFlag) << c.name;
        if (c.finalName && c.finalName->isEmpty()) {
            // The data type window: an empty name exists nowhere, and OK
            // refuses it. The instruction window: it exists (a row with no
            // name), and the plan follows the state shown.
            EXPECT_EQ(m.FinalNameExists(), c.kind == A) << c.name;
            // The plan can disagree with FinalNameExists(). For "aoi empty name of an existing
            // one" the name counts as existing, but the status shown is New and so plan().exists
            // is false.
            EXPECT_EQ(m.plan().exists, c.status != ComponentStatus::New) << c.name;
        }
    }
}

// A project holds one data type and one instruction per name whatever its
// letter case: the file's Valve opened over the project's valve is that
// component, the same or different, and OK overwrites it rather than making
// a second one the project would refuse.
TEST(ImportConfigStatus, AComponentOfAnotherLetterCaseIsTheProjectsOwn)
{
    for (const auto kind : {ComponentKind::DataType, ComponentKind::AddOnInstruction})
        for (const bool differs : {false, true}) {
            const bool aoi = kind == ComponentKind::AddOnInstruction;
            SCOPED_TRACE(std::string(aoi ? "instruction" : "data type") + (differs ? " different" : " same"));
            Fixture f;
            if (aoi) {
                addAOI(f.t, Side::Import, valve());
                // The difference in case lies in the project's own name and is met at the opening.
                // That match ignores case, unlike the match of a name typed in the instruction
                // window, where "VALVE" counts as new.
                AOI mine = valve(u"valve"_qs);
                if (differs)
                    mine.pars[0].descr = u"other"_qs;
                addAOI(f.t, Side::Project, mine);
            } else {
                addUDT(f.t, Side::Import, u"Valve"_qs, {{u"A"_qs}});
                addUDT(f.t, Side::Project, u"valve"_qs, {{u"A"_qs, differs ? u"REAL"_qs : u"DINT"_qs}});
            }
            ImportConfigModel m = f.open(kind, u"Valve"_qs);
            const ComponentPageView &v = m.componentPage();
            EXPECT_EQ(v.status, differs ? ComponentStatus::Different : ComponentStatus::Same);
            // The starting operation follows the same rule as with equal spelling: only a
            // differing data type starts with Overwrite.
            EXPECT_EQ(v.operation, differs && !aoi ? u"Overwrite"_qs : u"Use Existing"_qs);
            EXPECT_EQ(v.treeFlagShown, differs);
            // This must hold for Use Existing as well as for Overwrite, because exists tells that
            // the project has the component, not what is done with it.
            EXPECT_TRUE(m.plan().exists);
            if (differs && !aoi) {
                // The line quotes the name from the final name box, spelled as in the file, and
                // not the project's "valve".
                EXPECT_EQ(v.ready, u"Data type 'Valve' already exists in project and is different. Existing "
                                   "references may be affected."_qs);
            }
        }
}

TEST(ImportConfigStatus, BackToTheExistingNameResetsTheOperation)
{
    Fixture f;
    addAOI(f.t, Side::Import, valve());
    addAOI(f.t, Side::Project, valve());
    ImportConfigModel m = f.open(ComponentKind::AddOnInstruction, u"Valve"_qs);
    // The free name turns the status to New, whose pair offers Discard. Going back to Valve brings
    // the other pair, in which Discard does not occur, so keeping the choice would leave an
    // operation the list does not hold. The reset goes to the starting value, Use Existing.
    m.finalNameLeft(u"Fresh"_qs);
    m.setOperation(u"Discard"_qs);
    m.finalNameLeft(u"Valve"_qs);
    EXPECT_EQ(m.componentPage().status, ComponentStatus::Same);
    EXPECT_EQ(m.componentPage().operation, u"Use Existing"_qs);
}

TEST(ImportConfigStatus, CollisionTextsNameTheComponentInPlainText)
{
    Fixture f;
    addUDT(f.t, Side::Import, u"Valve"_qs, {{u"A"_qs}});
    // The project is empty here, yet both texts say that Valve exists in it. They are built from
    // the name alone, so it is up to the caller to show them only when there is a collision.
    const ImportConfigModel m = f.open(ComponentKind::DataType, u"Valve"_qs);
    EXPECT_EQ(m.redFlagText(),
              u"'Valve' already exists in project and has a different data structure. Existing references of this data type may be affected including:\r\n- tags of this data type\r\n- add-on instructions and user-defined data types that reference this data type\r\n\r\n- To create a new data type, change Final Name."_qs);
    EXPECT_TRUE(m.cautionText().startsWith(u"'Valve' already exists in project and is different. Existing tags will be affected.\r\n\r\n"_qs));
}

TEST(ImportConfigStatus, TheDescriptionTypedForANewComponentGoesIntoThePlan)
{
    Fixture f;
    AOI a = valve();
    // The file's line feed is shown as a carriage return and line feed. The shown text, set again
    // unchanged, must not count as an edit, or every import would carry a description override.
    // Text that does differ goes into the plan just as it was typed, here with a bare line feed.
    a.descr = u"line one\nline two"_qs;
    addAOI(f.t, Side::Import, a);
    ImportConfigModel m = f.open(ComponentKind::AddOnInstruction, u"Valve"_qs);
    EXPECT_EQ(m.description(), u"line one\r\nline two"_qs);
    m.setDescription(u"line one\r\nline two"_qs);
    EXPECT_FALSE(m.plan().description.has_value()) << "unchanged text keeps the file's";
    m.setDescription(u"typed\nby the student"_qs);
    // plan() is taken again after the edit and reflects the state at that moment. The project is
    // empty, so the operation is Create under the file's own name.
    const ImportPlan plan = m.plan();
    ASSERT_TRUE(plan.description.has_value());
    EXPECT_EQ(*plan.description, u"typed\nby the student"_qs);
    EXPECT_EQ(plan.component.operation, ImportOperation::Create);
    EXPECT_EQ(plan.component.finalName, u"Valve"_qs);
}

TEST(ImportConfigStatus, ConfirmNewWarningOfBothWindows)
{
    // The texts of the two windows differ only in two places: the data type window breaks the line
    // after the first and second sentence and keeps the space that follows. The scripted box gets
    // the whole text, so these breaks matter.
    const QString aoiText =
        u"The accepted edit caused a new warning with import configuration. The reason for the warning may cause import to fail or not import as expected. To check warning before continuing import, select No.\r\n\r\nContinue with import?"_qs;
    const QString udtText =
        u"The accepted edit caused a new warning with import configuration.\r\n The reason for the warning may cause import to fail or not import as expected.\r\n To check warning before continuing import, select No.\r\n\r\nContinue with import?"_qs;
    {
        Fixture f;
        addAOI(f.t, Side::Import, valve());
        // The clash is between an instruction's final name and a data type of the project, and it
        // ignores case: "motor" meets MOTOR. The opening name Valve meets nothing.
        addUDT(f.t, Side::Project, u"MOTOR"_qs, {{u"A"_qs}});
        ImportConfigModel m = f.open(ComponentKind::AddOnInstruction, u"Valve"_qs);
        EXPECT_TRUE(m.ConfirmNewWarning(nullptr)) << "no clash, no question";
        m.finalNameLeft(u"motor"_qs);
        // The boxes are scripted in order: No makes ConfirmNewWarning() false, Yes makes it true.
        // Two calls use up two boxes, which shows that the question comes again each time and the
        // earlier answer is not remembered.
        testsupport::ScriptedDialogs dialogs;
        dialogs.expectBox(u"New Tag"_qs, aoiText, MsgButtons::YesNo, MsgIcon::Exclamation, MsgAnswer::No)
            .expectBox(u"New Tag"_qs, aoiText, MsgButtons::YesNo, MsgIcon::Exclamation, MsgAnswer::Yes);
        EXPECT_FALSE(m.ConfirmNewWarning(nullptr));
        EXPECT_TRUE(m.ConfirmNewWarning(nullptr));
    }
    {
        // An unchanged existing type raises nothing of its own; one whose
        // instruction reference meets a different project instruction does.
        Fixture f;
        addUDT(f.t, Side::Import, u"Valve"_qs, {{u"A"_qs}});
        addUDT(f.t, Side::Project, u"Valve"_qs, {{u"A"_qs}});
        ImportConfigModel same = f.open(ComponentKind::DataType, u"Valve"_qs);
        EXPECT_TRUE(same.ConfirmNewWarning(nullptr));
        // Added after the first model was checked. A second model is opened below so that the load
        // sees the new reference; the type itself is still the same as the project's.
        addAOI(f.t, Side::Import, valve(u"Drive"_qs));
        AOI drive = valve(u"Drive"_qs);
        // Only the rungs of one routine differ from the file's Drive, so the comparison has to
        // reach into the routines' content.
        drive.routs[0].rungs = {u"XIC(Open);"_qs};
        addAOI(f.t, Side::Project, drive);
        ImportConfigModel m = f.open(ComponentKind::DataType, u"Valve"_qs);
        testsupport::ScriptedDialogs dialogs;
        dialogs.expectBox(u"New Tag"_qs, udtText, MsgButtons::YesNo, MsgIcon::Exclamation, MsgAnswer::No);
        EXPECT_FALSE(m.ConfirmNewWarning(nullptr));
    }
}

TEST(ImportConfigFill, ParametersAndLocalTagsInterleavedByName)
{
    Fixture f;
    // The sizes show two spellings. For a parameter each space becomes a comma and a space, so "2
    // 3 4" gives DINT[2, 3, 4] and " 5", with nothing before its space, gives DINT[, 5]. A local
    // tag keeps the text as it is: DINT[2 3].
    AOI a = valve();
    a.pars.push_back({u"Wide"_qs, u"DINT"_qs, u"2 3 4"_qs});
    a.pars.push_back({u"Odd"_qs, u"DINT"_qs, u" 5"_qs});
    a.tags.push_back({u"Alpha"_qs, u"REAL"_qs});
    addAOI(f.t, Side::Import, a);
    addAOI(f.t, Side::Import, valve(u"Other"_qs)); // not listed
    AOI project = a;
    // Entry 1 is Cmd, so its row alone gets the differences picture. That one row is enough for
    // the mark of the parameters page.
    project.pars[1].type = u"REAL"_qs;
    addAOI(f.t, Side::Project, project);
    const ImportConfigModel m = f.open(ComponentKind::AddOnInstruction, u"Valve"_qs);
    // Parameters and local tags share one list sorted by name, so the tags Alpha and Count stand
    // among the parameters and only the column with Local or Input tells them apart.
    EXPECT_EQ(gridDump(*m.grid(1)), (QStringList{
                                         u"Alpha|Use Existing|-|Alpha|Local|REAL|"_qs,
                                         u"Cmd|Use Existing|D|Cmd|Input|DINT[2, 3]|"_qs,
                                         u"Count|Use Existing|-|Count|Local|DINT[2 3]|"_qs,
                                         u"Odd|Use Existing|-|Odd|Input|DINT[, 5]|"_qs,
                                         u"Open|Use Existing|-|Open|Input|BOOL|"_qs,
                                         u"Wide|Use Existing|-|Wide|Input|DINT[2, 3, 4]|"_qs,
                                     }));
    EXPECT_TRUE(m.paramsMarkShown());
    EXPECT_EQ(m.grid(1)->cell(0, 3).picture, ImportPicture::Differences);
    EXPECT_EQ(m.grid(1)->cell(2, 5).picture, ImportPicture::Ellipsis);
}

// The project's instruction lost a member or a routine the file still has
// (a local tag renamed and saved): its row reads "Use Existing" as the
// whole component does, but the cell says the project lacks it, and so does
// the tooltip; the member that was renamed counts as the project's only.
TEST(ImportConfigFill, MembersAndRoutinesTheProjectLacksAreMarkedMissing)
{
    // One setup covers each relation a row can have. Cmd differs in type, Count and Open are
    // equal, Hist and the routine Prescan are only in the file, and Tank_1 is only in the project.
    // The rows come from the file, so Tank_1 must not appear.
    Fixture f;
    AOI imported = valve();
    imported.tags.push_back({u"Hist"_qs, u"DINT"_qs});
    imported.routs = {{u"Logic"_qs}, {u"Prescan"_qs}};
    addAOI(f.t, Side::Import, imported);
    AOI project = valve();
    project.tags.push_back({u"Tank_1"_qs, u"DINT"_qs});
    project.pars[1].type = u"REAL"_qs;
    project.routs = {{u"Logic"_qs}};
    addAOI(f.t, Side::Project, project);
    const ImportConfigModel m = f.open(ComponentKind::AddOnInstruction, u"Valve"_qs);
    EXPECT_EQ(gridDump(*m.grid(1)), (QStringList{
                                         u"Cmd|Use Existing|D|Cmd|Input|DINT[2, 3]|"_qs,
                                         u"Count|Use Existing|-|Count|Local|DINT[2 3]|"_qs,
                                         u"Hist|Use Existing|N|Hist|Local|DINT|"_qs,
                                         u"Open|Use Existing|-|Open|Input|BOOL|"_qs,
                                     }));
    EXPECT_EQ(gridDump(*m.grid(2)),
              (QStringList{u"Valve_Logic|Use Existing|-|Valve_Logic|      Ladder Diagram||"_qs + QString::number(int(ImportPicture::Ladder)),
                           u"Valve_Prescan|Use Existing|N|Valve_Prescan|      Ladder Diagram||"_qs
                               + QString::number(int(ImportPicture::PrescanPaused))}));
    // An expected empty text is still a value in the optional, which is not the same as nullopt,
    // the answer for a column without tooltips. Row 0 is the heading, whose tooltip explains the
    // picture whatever the rows hold.
    struct Tip {
        int grid, row;
        QString text;
    };
    // A row that keeps the project's component ("Use Existing") has no
    // icon tooltip, the new-item picture of a member it lacks included.
    for (const Tip &tip : {Tip{1, 1, QString()}, Tip{1, 2, QString()}, Tip{1, 3, QString()}, Tip{2, 1, QString()},
                           Tip{2, 2, QString()}, Tip{1, 0, u"Tag does not exist in project."_qs},
                           Tip{2, 0, u"Routine does not exist in project."_qs}})
        EXPECT_EQ(m.grid(tip.grid)->tooltipAt(tip.row, 3), std::optional<QString>(tip.text))
            << "grid " << tip.grid << " row " << tip.row;
    // Row 3 is Hist, which the project lacks. Its button still reads Collision Details, where a
    // row to be created reads Properties.
    EXPECT_EQ(m.grid(1)->tooltipAt(3, 5), std::optional<QString>(u"Collision Details"_qs));
}

TEST(ImportConfigFill, RoutinesWithTheirScanModePictures)
{
    Fixture f;
    AOI a = valve();
    // The last two names differ only in case. Sorting ignores case and puts them side by side in
    // the order of the file, but the picture goes by exact spelling: Logic gets the ladder picture
    // and logic none.
    a.routs = {{u"Prescan"_qs}, {u"Postscan"_qs}, {u"EnableInFalse"_qs}, {u"Logic"_qs}, {u"logic"_qs}};
    addAOI(f.t, Side::Import, a);
    // Only the exact text "true" counts as switched on. Prescan gets the running picture, while
    // "True" for Postscan and "false" for EnableInFalse both give the paused one.
    f.t.AOIImpDefns[1][defnfield::ExecutePrescan] = u"true"_qs;
    f.t.AOIImpDefns[1][defnfield::ExecutePostscan] = u"True"_qs;
    f.t.AOIImpDefns[1][defnfield::ExecuteEnableInFalse] = u"false"_qs;
    const ImportConfigModel m = f.open(ComponentKind::AddOnInstruction, u"Valve"_qs);
    const auto pic = [](ImportPicture p) { return QString::number(int(p)); };
    EXPECT_EQ(gridDump(*m.grid(2)),
              (QStringList{u"Valve_EnableInFalse|Create|N|Valve_EnableInFalse|      Ladder Diagram||"_qs + pic(ImportPicture::EnableInFalsePaused),
                           u"Valve_Logic|Create|N|Valve_Logic|      Ladder Diagram||"_qs + pic(ImportPicture::Ladder),
                           u"Valve_logic|Create|N|Valve_logic|      Ladder Diagram||"_qs + pic(ImportPicture::None),
                           u"Valve_Postscan|Create|N|Valve_Postscan|      Ladder Diagram||"_qs + pic(ImportPicture::PostscanPaused),
                           u"Valve_Prescan|Create|N|Valve_Prescan|      Ladder Diagram||"_qs + pic(ImportPicture::Prescan)}));
    EXPECT_FALSE(m.routinesMarkShown()) << "a new instruction compares nothing";
}

TEST(ImportConfigFill, EmptyListsKeepOneBodyRow)
{
    Fixture f;
    // All lists are emptied by hand, since a default AOI would bring a routine along.
    AOI bare{u"Valve"_qs, {}, {}, {}};
    addAOI(f.t, Side::Import, bare);
    const ImportConfigModel m = f.open(ComponentKind::AddOnInstruction, u"Valve"_qs);
    // An empty list still has Rows() of 2: the headings and one blank row. Code that walks the
    // rows from 1 therefore meets a row with no name and cannot take the row count as the number
    // of entries.
    for (int g : {1, 2, 3, 4}) {
        EXPECT_EQ(m.grid(g)->Rows(), 2) << g;
        EXPECT_EQ(m.grid(g)->TextMatrix(1, 1), QString()) << g;
    }
    EXPECT_EQ(m.grid(1)->cell(0, 3).picture, ImportPicture::Differences) << "parameters grid: pictures always";
    EXPECT_EQ(m.grid(2)->cell(0, 3).picture, ImportPicture::None) << "empty routine table";
    EXPECT_EQ(m.grid(4)->cell(0, 3).picture, ImportPicture::None) << "only the imported definition";
}

TEST(ImportConfigFill, ReferenceGridsDedupeSortAndExcludeTheImportedName)
{
    Fixture f;
    addAOI(f.t, Side::Import, valve());
    addAOI(f.t, Side::Import, valve(u"Zeta"_qs));
    addAOI(f.t, Side::Import, valve(u"Drive"_qs));
    // Rows of the definition table follow the order of adding: 1 is Valve, 2 Zeta, 3 Drive.
    // Revision and extension are joined by a space, which gives "v2.1 beta"; without an extension
    // the space remains, as in "v1.0 ".
    f.t.AOIImpDefns[3][defnfield::Revision] = u"2.1"_qs;
    f.t.AOIImpDefns[3][defnfield::RevisionExtension] = u"beta"_qs;
    f.t.AOIImpDefns[2][defnfield::RevisionNote] = u"note"_qs;
    addAOI(f.t, Side::Project, valve(u"Drive"_qs));
    addUDT(f.t, Side::Import, u"Valve"_qs, {{u"A"_qs}}); // named like the instruction: not listed
    addUDT(f.t, Side::Import, u"Spring"_qs, {{u"A"_qs}}, u"first"_qs);
    addUDT(f.t, Side::Import, u"Coil"_qs, {{u"A"_qs}});
    // The same name as Spring but for case, so it is dropped and the first entry keeps its row.
    // The descriptions "first" and "second" show which of the two was kept.
    addUDT(f.t, Side::Import, u"spring"_qs, {{u"A"_qs}}, u"second"_qs);
    addUDT(f.t, Side::Project, u"COIL"_qs, {{u"A"_qs}});
    const ImportConfigModel m = f.open(ComponentKind::AddOnInstruction, u"Valve"_qs);
    // A case variant of a project type is that type (the tag database's identity).
    EXPECT_EQ(gridDump(*m.grid(3)), (QStringList{u"Coil|Use Existing|-|Coil|"_qs, u"Spring|Create|N|Spring|first"_qs}));
    // The colour follows the project: Coil, matched by COIL, has a grey description cell, and
    // Spring, which is to be created, a white one.
    EXPECT_EQ(m.grid(3)->cell(1, 6).back, kGrey);
    EXPECT_EQ(m.grid(3)->cell(2, 6).back, kWhite);
    EXPECT_EQ(gridDump(*m.grid(4)), (QStringList{u"Drive|Use Existing|-|Drive|v2.1 beta||"_qs,
                                                 u"Zeta|Create|N|Zeta|v1.0 |note|"_qs}));
    EXPECT_EQ(m.grid(4)->cell(1, 3).back, kWindow) << "same as the project's";
    EXPECT_TRUE(m.routinesMarkShown());
    const ImportPlan plan = m.plan();
    // Two rows from the type grid and two from the instruction grid make four. The first entry is
    // a type and the last an instruction; Valve, the component itself, is not among them.
    ASSERT_EQ(plan.references.size(), 4u);
    EXPECT_EQ(plan.references[0].importName, u"Coil"_qs);
    EXPECT_EQ(plan.references[0].operation, ImportOperation::UseExisting);
    EXPECT_EQ(plan.references[3].kind, ComponentKind::AddOnInstruction);
}

TEST(ImportConfigFill, DataTypeWindowListsEveryDefinition)
{
    Fixture f;
    addUDT(f.t, Side::Import, u"Valve"_qs, {{u"A"_qs}});
    addUDT(f.t, Side::Project, u"Valve"_qs, {{u"A"_qs, u"REAL"_qs}});
    addAOI(f.t, Side::Import, valve(u"Zeta"_qs));
    addAOI(f.t, Side::Import, valve(u"Drive"_qs));
    AOI drive = valve(u"Drive"_qs);
    // Without its local tag the project's Drive differs from the file's, which gives its row the
    // differences picture. Zeta is missing from the project, yet in this window it gets no picture
    // at all.
    drive.tags.clear();
    addAOI(f.t, Side::Project, drive);
    const ImportConfigModel m = f.open(ComponentKind::DataType, u"Valve"_qs);
    // Grid 1 belongs to the instruction references here, while in the instruction window the same
    // number means parameters and local tags.
    EXPECT_EQ(gridDump(*m.grid(1)), (QStringList{u"Drive|Overwrite|D|Drive|v1.0 ||"_qs, u"Zeta|Create|-|Zeta|v1.0 ||"_qs}));
    for (int r = 1; r < m.grid(1)->Rows(); ++r) {
        EXPECT_EQ(m.grid(1)->cell(r, 2).back, kWhite);
        EXPECT_EQ(m.grid(1)->cell(r, 4).fore, kText1);
        EXPECT_EQ(m.grid(1)->cell(r, 3).back, kGrey);
    }
    EXPECT_TRUE(m.paramsMarkShown());
    // The type grid lists no other type in either window below, so it keeps its one blank row. Its
    // heading picture depends on the imported type itself: with a member it is shown, without one
    // it is not.
    EXPECT_EQ(m.grid(3)->cell(0, 3).picture, ImportPicture::Differences) << "the imported type with a member";
    EXPECT_EQ(m.grid(3)->Rows(), 2);
    Fixture bare;
    addUDT(bare.t, Side::Import, u"Valve"_qs, {});
    const ImportConfigModel alone = bare.open(ComponentKind::DataType, u"Valve"_qs);
    EXPECT_EQ(alone.grid(3)->cell(0, 3).picture, ImportPicture::None) << "only the imported type, no member";
    EXPECT_EQ(alone.grid(1)->Rows(), 2);
}

// An instruction row starts in the pair that fits the project: one the
// project holds reads "Overwrite" or "Use Existing", one it lacks "Create"
// or "Discard", each naming what OK does with the page's operation.
TEST(ImportConfigFill, DataTypeWindowsInstructionRowsTakeThePairOfTheProject)
{
    enum class Type { New, Different, Same };
    // The field page is the operation the window starts with, held the one expected for Valve,
    // which the project has, and missing the one for Pump, which it lacks.
    struct Case {
        const char *what;
        Type type;
        QString page, held, missing;
    } cases[] = {
        {"a new type", Type::New, u"Create"_qs, u"Overwrite"_qs, u"Create"_qs},
        {"a different type", Type::Different, u"Overwrite"_qs, u"Overwrite"_qs, u"Create"_qs},
        {"the same type", Type::Same, u"Use Existing"_qs, u"Use Existing"_qs, u"Discard"_qs},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        addUDT(f.t, Side::Import, u"Tank"_qs, {{u"A"_qs}});
        if (c.type != Type::New)
            addUDT(f.t, Side::Project, u"Tank"_qs, {{u"A"_qs, c.type == Type::Same ? u"DINT"_qs : u"REAL"_qs}});
        addAOI(f.t, Side::Import, valve(u"Valve"_qs));
        addAOI(f.t, Side::Import, valve(u"Pump"_qs));
        // This Valve equals the file's, so the row's operation cannot come from a difference of
        // its own. With a new type it still reads Overwrite; with the same type the page says Use
        // Existing, and Valve follows with Use Existing while Pump gets Discard.
        addAOI(f.t, Side::Project, valve(u"Valve"_qs));
        const ImportConfigModel m = f.open(ComponentKind::DataType, u"Tank"_qs);
        ASSERT_EQ(m.componentPage().operation, c.page);
        const ImportGrid &g = *m.grid(1);
        // Stops the case before the cells of row 2 are read. The rows are sorted by name, so Pump
        // is row 1 and Valve row 2 although Valve was added first.
        ASSERT_EQ(g.Rows(), 3);
        EXPECT_EQ(g.TextMatrix(1, 1), u"Pump"_qs);
        EXPECT_EQ(g.TextMatrix(1, 2), c.missing);
        EXPECT_EQ(g.TextMatrix(2, 1), u"Valve"_qs);
        EXPECT_EQ(g.TextMatrix(2, 2), c.held);
    }
}

TEST(ImportConfigGrids, RepaintMarkAndScroll)
{
    // The grid is built without a model, so the test chooses its rules itself: a grey body, and
    // scrolling that keeps the marked row in view.
    ImportGridTraits traits;
    traits.plainBody = kGrey;
    traits.keepsRowInView = true;
    ImportGrid g(traits, std::vector<ImportColumn>(9, ImportColumn{QString(), 285}), kButtonShadow);
    g.Row = 1;
    g.Col = 4;
    // The repaint gives the heading row and column 0 silver and the body the plain colour. Row and
    // Col are set beforehand to show that painting does not move the current cell.
    g.DoGrey();
    EXPECT_EQ(g.cell(0, 4).back, kSilver);
    EXPECT_EQ(g.cell(1, 0).back, kSilver);
    EXPECT_EQ(g.cell(1, 8).back, kGrey);
    EXPECT_EQ(g.cell(1, 8).fore, kNearBlack);
    EXPECT_EQ(g.Col, 4) << "the current cell stays";
    for (int i = 0; i < 24; ++i)
        g.addRow();
    g.VisibleRows = 12;
    // The mark turns a row dark with white text, except for column 1, which keeps its plain
    // colours. Row 5 fits within the 12 visible rows, so TopRow stays 1.
    g.markRow(5);
    EXPECT_EQ(g.cell(5, 0).back, kNearBlack);
    EXPECT_EQ(g.cell(5, 6).fore, kWhite);
    EXPECT_EQ(g.cell(5, 1).back, kGrey);
    EXPECT_EQ(g.cell(5, 1).fore, kNearBlack);
    EXPECT_EQ(g.TopRow, 1);
    // Row 20 lies below the visible part, so TopRow moves to 20 - 12 = 8. The mark starts with a
    // repaint, which clears row 5; without it two rows would look marked.
    g.markRow(20);
    EXPECT_EQ(g.TopRow, 8);
    EXPECT_EQ(g.cell(5, 0).back, kSilver) << "the earlier mark went with the repaint";
    EXPECT_EQ(g.cell(5, 6).back, kGrey);
}

TEST(ImportConfigGrids, ColumnsMenusTooltipsAndSorting)
{
    Fixture f;
    AOI a = valve();
    a.pars.push_back({u"Alpha"_qs});
    addAOI(f.t, Side::Import, a);
    addUDT(f.t, Side::Import, u"Part"_qs, {{u"A"_qs}});
    {
        ImportConfigModel m = f.open(ComponentKind::AddOnInstruction, u"Valve"_qs);
        ImportGrid &g = *m.grid(1);
        // A checked entry means a visible column. toggleColumn() and toggleChecked() take the
        // number of the menu entry, hideColumn() that of the column: entry 0 stands for column 6
        // and entry 2 for column 8.
        EXPECT_TRUE(g.toggleChecked(0) && g.toggleChecked(1) && g.toggleChecked(2));
        g.toggleColumn(0);
        EXPECT_EQ(g.ColWidth(6), 0);
        EXPECT_FALSE(g.toggleChecked(0));
        g.toggleColumn(0);
        EXPECT_EQ(g.ColWidth(6), 750);
        EXPECT_TRUE(g.hideColumn(8));
        EXPECT_EQ(g.ColWidth(8), 0);
        g.toggleColumn(2);
        EXPECT_EQ(g.ColWidth(8), 1500) << "descriptions come back narrower";
        EXPECT_FALSE(g.hideColumn(1));
        EXPECT_EQ(g.ColWidth(1), 1500) << "Import Name cannot hide";
        // Tooltips: a new row's icon column and every details button.
        EXPECT_EQ(g.tooltipAt(1, 3), std::optional<QString>(u"Tag does not exist in project."_qs));
        EXPECT_EQ(g.tooltipAt(1, 5), std::optional<QString>(u"Properties"_qs));
        // A row outside the grid gives an empty text and not nullopt; nullopt is the answer for a
        // column that has no tooltips, such as 7.
        EXPECT_EQ(g.tooltipAt(-1, 3), std::optional<QString>(QString()));
        EXPECT_EQ(g.tooltipAt(1, 7), std::nullopt);
        EXPECT_EQ(m.grid(3)->tooltipAt(0, 3), std::optional<QString>(u"Data Type does not exist in project."_qs));

        // Double-clicks on Import Name: ascending, descending, ascending.
        ImportSortState &s = m.sortState();
        const auto names = [&g] {
            QStringList n;
            for (int r = 1; r < g.Rows(); ++r)
                n.append(g.TextMatrix(r, 1));
            return n;
        };
        const QStringList up{u"Alpha"_qs, u"Cmd"_qs, u"Count"_qs, u"Open"_qs};
        QStringList down = up;
        std::reverse(down.begin(), down.end());
        // ClickCol names the column, SortArmed allows one sort. A sort that succeeds uses the
        // permission up, so it is set in each round, and the call after the loop fails without it.
        s.ClickCol = 1;
        // The grid is filled in ascending order, and the first sort is ascending too because no
        // column was sorted before. From then on the same column turns the order round each time.
        for (const QStringList &expected : {up, down, up}) {
            s.SortArmed = true;
            EXPECT_TRUE(doubleClickSort(g, s));
            EXPECT_EQ(names(), expected);
        }
        EXPECT_FALSE(doubleClickSort(g, s)) << "not armed";
        EXPECT_EQ(g.Row, 1);
        EXPECT_EQ(g.ColSel, g.Cols() - 1) << "row 1 selected across";
        // Column 4 is Final Name, which equals Import Name in these rows, so the same list of
        // names can be checked. A change of column starts over with ascending.
        s.ClickCol = 4;
        s.SortArmed = true;
        EXPECT_TRUE(doubleClickSort(g, s));
        EXPECT_EQ(names(), up) << "another column sorts ascending";
    }
    {
        // The sort state outlives the window; a reopening resets SortOrder only.
        ImportConfigModel m = f.open(ComponentKind::AddOnInstruction, u"Valve"_qs);
        ImportGrid &g = *m.grid(1);
        ImportSortState &s = m.sortState();
        EXPECT_EQ(s.SortCol, 4);
        EXPECT_EQ(s.SortOrder, 1);
        // SortCol is still 4 from the first window, so this double-click counts as a repeat on the
        // same column and goes to descending, with Open on top.
        s.ClickCol = 4;
        s.SortArmed = true;
        EXPECT_TRUE(doubleClickSort(g, s));
        EXPECT_EQ(g.TextMatrix(1, 4), u"Open"_qs) << "the same column again: descending";
        s.ClickCol = 2;
        // The command needs no SortArmed, which the double-click before has already used up.
        sortColumnCommand(g, s);
        EXPECT_EQ(s.SortOrder, 1) << "Sort Column reverses the last order";
    }
}

TEST(ImportConfigGrids, ToggleWidthsPerGridAndWindow)
{
    // The widths are checked in three steps: at the opening, after hiding, and after showing
    // again. The last may differ from the first, as each entry has its own width to come back
    // with: the instruction window's Revision opens at 1500 and returns at 750.
    struct Case {
        ComponentKind kind;
        int grid;
        int item;
        QString caption;
        int column;
        int startWidth;
        int backWidth;
    };
    const auto A = ComponentKind::AddOnInstruction;
    const auto U = ComponentKind::DataType;
    const std::vector<Case> cases{
        {A, 1, 0, u"Usage"_qs, 6, 750, 750},         {A, 1, 2, u"Description"_qs, 8, 2100, 1500},
        {A, 2, 0, u"Type"_qs, 6, 1500, 1500},        {A, 2, 1, u"Description"_qs, 7, 2100, 1500},
        {A, 3, 0, u"Description"_qs, 6, 2100, 1500}, {A, 4, 0, u"Revision"_qs, 6, 1500, 750},
        {A, 4, 1, u"Revision Note"_qs, 7, 1500, 1500}, {U, 1, 2, u"Description"_qs, 8, 2100, 2100},
        {U, 1, 0, u"Revision"_qs, 6, 1500, 750},     {U, 3, 0, u"Description"_qs, 6, 2100, 1500},
    };
    for (const Case &c : cases) {
        Fixture f;
        // An instruction and a type share the name Valve, so one setup serves both windows. The
        // number of a grid alone does not settle its columns: grid 1 has Usage in column 6 for an
        // instruction and Revision for a data type.
        addAOI(f.t, Side::Import, valve());
        addUDT(f.t, Side::Import, u"Valve"_qs, {{u"A"_qs}});
        ImportConfigModel m = f.open(c.kind, u"Valve"_qs);
        ImportGrid &g = *m.grid(c.grid);
        const std::string name = QStringLiteral("%1 grid %2 %3").arg(int(c.kind)).arg(c.grid).arg(c.caption).toStdString();
        // Guards the index into the entries on the next line, which would otherwise read past the
        // end if a grid lost an entry.
        ASSERT_LT(c.item, int(g.traits().toggles.size())) << name;
        EXPECT_EQ(g.traits().toggles[std::size_t(c.item)].caption, c.caption) << name;
        EXPECT_EQ(g.ColWidth(c.column), c.startWidth) << name;
        g.toggleColumn(c.item);
        EXPECT_EQ(g.ColWidth(c.column), 0) << name;
        g.toggleColumn(c.item);
        EXPECT_EQ(g.ColWidth(c.column), c.backWidth) << name;
    }
}

TEST(ImportConfigGrids, DataTypeWindowSortsItsInstructionGridInPlace)
{
    Fixture f;
    addUDT(f.t, Side::Import, u"Valve"_qs, {{u"A"_qs}});
    // Added against the alphabet, so Alpha in row 1 shows that the grid is sorted when the window
    // opens.
    addAOI(f.t, Side::Import, valve(u"Beta"_qs));
    addAOI(f.t, Side::Import, valve(u"Alpha"_qs));
    ImportConfigModel m = f.open(ComponentKind::DataType, u"Valve"_qs);
    ImportGrid &aoiRefs = *m.grid(1);
    EXPECT_EQ(aoiRefs.TextMatrix(1, 1), u"Alpha"_qs);
    // Stands in for the click that precedes a double-click; without both values doubleClickSort()
    // returns false.
    m.sortState().ClickCol = 4;
    m.sortState().SortArmed = true;
    ASSERT_TRUE(doubleClickSort(aoiRefs, m.sortState()));
    // The Final Name cells of every body row stay selected.
    EXPECT_EQ(aoiRefs.Row, 1);
    EXPECT_EQ(aoiRefs.Col, 4);
    EXPECT_EQ(aoiRefs.RowSel, aoiRefs.Rows() - 1);
    EXPECT_EQ(aoiRefs.ColSel, 4);
    // The arguments are grid 1 and row 2. The call also switches the page, from the component page
    // to the one that holds this grid, and marks the row.
    m.SelectGridRow(1, 2);
    EXPECT_EQ(m.page(), ImportPage::AOIRefs);
    EXPECT_EQ(aoiRefs.cell(2, 4).back, importcolour::kNearBlack);
    // Removes the mark and gives each column its own plain colour back. Repainting everything with
    // the grey of the other columns would lose the white of Operation and Final Name.
    aoiRefs.DoGrey();
    EXPECT_EQ(aoiRefs.cell(2, 4).back, kWhite) << "columns 2 and 4 come back white";
    EXPECT_EQ(aoiRefs.cell(2, 4).fore, kText1);
    EXPECT_EQ(aoiRefs.cell(2, 6).back, kGrey);
}
