/*
 * Checks the catalog of ladder instructions and the two trees built from it, one by groups and one
 * flat. The two lists at the top are the expected orders and serve both the catalog tests and the
 * tree tests. The tree functions return nodes in display order, where a node points to its group
 * by an index into the same list. A changed catalog therefore needs the lists, the totals and the
 * expected blank runs to be changed together.
 */
#include "simulator/ladder/search/elementtree.h"
#include "simulator/ladder/search/languageelementcatalog.h"
#include "tests/simulator/ladder/search/elementfakes.h"

#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

using namespace varnholt;
using varnholt::testing::addAOI;
using varnholt::testing::nodeIndex;

namespace {

// The order is part of the expectation. Add-On is absent because it is no catalog group; the
// grouped tree adds it at the end.
const QStringList kGroups = {
    "Alarms", "Bit", "Timer/Counter", "Input/Output", "Compare", "Compute/Math", "Move/Logical", "File/Misc.",
    "File/Shift", "Sequencer", "Equipment Phase", "Program Control", "For/Break", "Special", "Trig Functions",
    "Advanced Math", "Math Conversions", "Motion State", "Motion Move", "Motion Group", "Motion Event",
    "Motion Config", "Motion Coordinated", "ASCII Serial Port", "ASCII String", "ASCII Conversion", "Debug",
};

// Alphabetical with one exception: a longer mnemonic comes before a shorter one it begins with, as
// MAHD before MAH or RTOS before RTO. A new entry must be placed by this rule.
const QStringList kFlatOrder = {
    "ABL", "ABS", "ACB", "ACL", "ACS", "ADD", "AFI", "AHL", "ALMA", "ALMD", "AND", "ARD", "ARL", "ASN", "ATN", "AVE",
    "AWA", "AWT", "BPT", "BRK", "BSL", "BSR", "BTD", "CLR", "CMP", "CONCAT", "COP", "COS", "CPS", "CPT", "CTD",
    "CTU", "DDT", "DEG", "DELETE", "DIV", "DTOS", "DTR", "EOT", "EQU", "EVENT", "FAL", "FBC", "FFL", "FFU", "FIND",
    "FLL", "FOR", "FRD", "FSC", "GEQ", "GRT", "GSV", "INSERT", "IOT", "JMP", "JSR", "JXR", "LBL", "LEQ", "LES",
    "LFL", "LFU", "LIM", "LN", "LOG", "LOWER", "MAAT", "MAFR", "MAG", "MAHD", "MAH", "MAJ", "MAM", "MAOC", "MAPC",
    "MAR", "MASD", "MASR", "MAS", "MATC", "MAW", "MCCD", "MCCM", "MCCP", "MCD", "MCLM", "MCR", "MCSD", "MCSR",
    "MCSV", "MCS", "MCTP", "MCT", "MDF", "MDOC", "MDO", "MDR", "MDW", "MEQ", "MGSD", "MGSP", "MGSR", "MGS", "MID",
    "MOD", "MOV", "MRAT", "MRHD", "MRP", "MSF", "MSG", "MSO", "MUL", "MVM", "NEG", "NEQ", "NOP", "NOT", "ONS", "OR",
    "OSF", "OSR", "OTE", "OTL", "OTU", "PATT", "PCLF", "PCMD", "PDET", "PFL", "PID", "POVR", "PPD", "PRNP", "PSC",
    "PXRQ", "RAD", "RES", "RET", "RTOS", "RTO", "SBR", "SFP", "SFR", "SIN", "SIZE", "SQI", "SQL", "SQO", "SQR",
    "SRT", "SSV", "STD", "STOD", "STOR", "SUB", "SWPB", "TAN", "TND", "TOD", "TOF", "TON", "TPT", "TRN", "UID",
    "UIE", "UPPER", "XIC", "XIO", "XOR", "XPY",
};

// Lets the expected texts state the number of blanks, which could not be read reliably from a
// literal.
QString blanks(int n)
{
    return QString(n, QLatin1Char(' '));
}

TEST(LanguageElementCatalog, HoldsOneHundredSeventyTwoUniqueMnemonicsInTwentySevenGroups)
{
    const auto catalog = LanguageElementCatalog();
    ASSERT_EQ(catalog.size(), 172u);
    EXPECT_EQ(LanguageElementGroups(), kGroups);
    // Two to six capital letters, from LN to CONCAT.
    const QRegularExpression shape(QStringLiteral("^[A-Z]{2,6}$"));
    QSet<QString> seen;
    for (const LanguageElement &element : catalog) {
        EXPECT_TRUE(shape.match(element.mnemonic).hasMatch()) << element.mnemonic.toStdString();
        EXPECT_FALSE(element.description.isEmpty()) << element.mnemonic.toStdString();
        // Has to come before the insert below, or each mnemonic would already count as seen.
        EXPECT_FALSE(seen.contains(element.mnemonic)) << element.mnemonic.toStdString();
        seen.insert(element.mnemonic);
    }
    // These have four letters. The loop after this one looks up their first three letters and must
    // get null, so a lookup takes the whole name and not a beginning.
    for (const char *one : {"SWPB", "SIZE", "DTOS"})
        EXPECT_NE(findLanguageElement(QString::fromLatin1(one)), nullptr) << one;
    for (const char *other : {"SWP", "SIZ", "DTO"})
        EXPECT_EQ(findLanguageElement(QString::fromLatin1(other)), nullptr) << other;
    // The pointer is used in the next check, so null has to stop the test. The lookup ignoring
    // case returns the entry in its catalog spelling.
    ASSERT_NE(findLanguageElement(QStringLiteral("swpb"), Qt::CaseInsensitive), nullptr);
    EXPECT_EQ(findLanguageElement(QStringLiteral("swpb"), Qt::CaseInsensitive)->mnemonic, "SWPB");
}

TEST(LanguageElementCatalog, FlatOrderPutsEveryMnemonicAfterThoseThatBeginWithIt)
{
    QStringList flat;
    for (const LanguageElement *element : flatLanguageElements())
        flat.append(element->mnemonic);
    EXPECT_EQ(flat, kFlatOrder);
    // Where neither name begins with the other, plain letter order decides, as in MAH before MAJ
    // and MAR before MASR.
    EXPECT_TRUE(flatLess("MAHD", "MAH"));
    EXPECT_FALSE(flatLess("MAH", "MAHD"));
    EXPECT_TRUE(flatLess("RTOS", "RTO"));
    EXPECT_TRUE(flatLess("MAH", "MAJ"));
    // Every mnemonic that begins with a shorter one comes before it.
    EXPECT_FALSE(flatLess("MAS", "MASD"));
    EXPECT_TRUE(flatLess("MASD", "MAS"));
    EXPECT_TRUE(flatLess("MASR", "MAS"));
    EXPECT_TRUE(flatLess("MAR", "MASR"));
    EXPECT_TRUE(flatLess("MGSP", "MGS"));
    EXPECT_TRUE(flatLess("MCSD", "MCS"));
    // A name is not less than itself. Standard sorting relies on this, and an answer of true here
    // could break a sort.
    EXPECT_FALSE(flatLess("MASR", "MASR"));
    EXPECT_FALSE(flatLess("TON", "TON"));
}

TEST(ElementTree, GroupedViewListsStructuralNodesGroupsTheirInstructionsAndAddOn)
{
    TypeTables tables;
    const ElementNodes nodes = FillTreeByGroups(tables, StructuralGrey::None);
    // Three structural nodes, 27 groups, 172 instructions and the group Add-On. As an ASSERT it
    // also guards the fixed indices below.
    ASSERT_EQ(nodes.size(), 3u + 27u + 172u + 1u);
    EXPECT_EQ(nodes[0].name, "Rung");
    EXPECT_EQ(nodes[1].name, "Branch");
    EXPECT_EQ(nodes[2].name, "Branch Level");
    QStringList groups;
    // Moves on for instruction nodes only, so the loop proves that they follow the catalog order
    // with the group nodes set between them.
    std::size_t catalogIndex = 0;
    for (std::size_t i = 3; i < nodes.size(); ++i) {
        const ElementNode &node = nodes[i];
        if (node.isGroup()) {
            groups.append(node.name);
            EXPECT_EQ(node.parent, -1);
            EXPECT_EQ(node.image, elementimage::ClosedFolder);
            EXPECT_EQ(node.text, node.name);
            continue;
        }
        const LanguageElement &expected = LanguageElementCatalog()[catalogIndex++];
        EXPECT_EQ(node.name, expected.mnemonic);
        // Checked before it is used as an index, since top-level nodes have the parent -1.
        ASSERT_GE(node.parent, 0);
        EXPECT_EQ(nodes[std::size_t(node.parent)].name, expected.group) << node.name.toStdString();
        EXPECT_EQ(node.image, elementimage::Element);
    }
    // Shows that the catalog was used up, with no entry left out at the end.
    EXPECT_EQ(catalogIndex, 172u);
    EXPECT_EQ(groups, kGroups + QStringList{"Add-On"});
    EXPECT_TRUE(nodes.back().isGroup()) << "without Add-On Instructions the group Add-On ends the view, empty";
}

TEST(ElementTree, FlatViewHasNoGroupsAndNoAddOnInstructions)
{
    TypeTables tables;
    addAOI(tables, "Mixer", "Mixes");
    // This view is built without the type tables, so the instruction added above cannot get into
    // it.
    const ElementNodes nodes = FillTreeAlphabetical(StructuralGrey::None);
    ASSERT_EQ(nodes.size(), 3u + 172u);
    QStringList names;
    for (std::size_t i = 3; i < nodes.size(); ++i) {
        EXPECT_EQ(nodes[i].kind, ElementNodeKind::Instruction);
        EXPECT_EQ(nodes[i].parent, -1);
        names.append(nodes[i].name);
    }
    // The same list as for the catalog: the tree must not sort in a way of its own.
    EXPECT_EQ(names, kFlatOrder);
}

TEST(ElementTree, BlankRunsSetTheDescriptionColumn)
{
    struct Case {
        const char *mnemonic;
        bool byGroups;
        int blanks;
        const char *description;
    };
    // The runs differ between the views, 44 against 52 for XIC. They also differ between names of
    // equal length: in the flat view TON has 50, PID 51 and XIC 52. The number therefore cannot be
    // worked out from the length of the mnemonic and is given for each case.
    const Case cases[] = {
        {"XIC", true, 44, "Examine On"},         {"ALMD", true, 40, "Digital Alarm"},
        {"TON", true, 43, "Timer On Delay"},     {"CONCAT", false, 43, "String Concatenate"},
        {"LN", false, 53, "Natural Log"},        {"XIC", false, 52, "Examine On"},
        {"TON", false, 50, "Timer On Delay"},    {"DTOS", false, 48, "DINT to String"},
        {"RTOS", false, 49, "Real to String"},   {"PID", false, 51, "Proportional Integral Derivative"},
        {"EVENT", false, 46, "Trigger Event Task"},
    };
    TypeTables tables;
    const ElementNodes grouped = FillTreeByGroups(tables, StructuralGrey::None);
    const ElementNodes flat = FillTreeAlphabetical(StructuralGrey::None);
    for (const Case &c : cases) {
        const ElementNodes &nodes = c.byGroups ? grouped : flat;
        const int at = nodeIndex(nodes, ElementNodeKind::Instruction, QString::fromLatin1(c.mnemonic));
        // A missing instruction gives a negative index and must stop the test before the access
        // below.
        ASSERT_GE(at, 0) << c.mnemonic;
        EXPECT_EQ(nodes[std::size_t(at)].text, c.mnemonic + blanks(c.blanks) + c.description)
            << c.mnemonic << (c.byGroups ? " grouped" : " flat");
    }
}

TEST(ElementTree, StructuralTextsAndTheGreyBranchLevel)
{
    TypeTables tables;
    const ElementNodes grouped = FillTreeByGroups(tables, StructuralGrey::BranchLevel);
    const ElementNodes flat = FillTreeAlphabetical(StructuralGrey::BranchLevel);
    // Rung has 47 blanks in both views, while Branch and Branch Level have one more in the flat
    // view.
    EXPECT_EQ(grouped[0].text, "Rung" + blanks(47) + "(SOR - EOR)");
    EXPECT_EQ(grouped[1].text, "Branch" + blanks(45) + "(BST - BND)");
    EXPECT_EQ(grouped[2].text, "Branch Level" + blanks(35) + "(NXB)");
    EXPECT_EQ(flat[0].text, "Rung" + blanks(47) + "(SOR - EOR)");
    EXPECT_EQ(flat[1].text, "Branch" + blanks(46) + "(BST - BND)");
    EXPECT_EQ(flat[2].text, "Branch Level" + blanks(36) + "(NXB)");
    // Greying one structural node leaves its neighbour alone, and the image has to change together
    // with the flag.
    for (const ElementNodes *nodes : {&grouped, &flat}) {
        EXPECT_FALSE((*nodes)[1].grey);
        EXPECT_EQ((*nodes)[1].image, elementimage::Element);
        EXPECT_TRUE((*nodes)[2].grey);
        EXPECT_EQ((*nodes)[2].image, elementimage::GreyElement);
    }
    const ElementNodes open = FillTreeByGroups(tables, StructuralGrey::None);
    EXPECT_FALSE(open[2].grey);
    EXPECT_EQ(open[2].image, elementimage::Element);
    // All greys the three structural nodes, which stand first in both views.
    const ElementNodes popup = FillTreeAlphabetical(StructuralGrey::All);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(popup[std::size_t(i)].grey) << i;
        EXPECT_EQ(popup[std::size_t(i)].image, elementimage::GreyElement) << i;
    }
}

TEST(ElementTree, AddOnInstructionsAreListedUnderAddOnWhateverTheirName)
{
    TypeTables tables;
    // Six definitions are added and four are listed: the one without a name and the second Mixer
    // are left out. Names equal to a mnemonic or a group are kept.
    addAOI(tables, "Mixer", "Mixes two tanks");
    addAOI(tables, "Silent");
    addAOI(tables, "");
    addAOI(tables, "XIC", "Named like a mnemonic");
    addAOI(tables, "Debug", "Named like a group");
    addAOI(tables, "Mixer", "A second definition of the same name");
    const ElementNodes nodes = FillTreeByGroups(tables, StructuralGrey::None);
    const int addOn = nodeIndex(nodes, ElementNodeKind::Group, "Add-On");
    ASSERT_GE(addOn, 0);
    QStringList listed;
    // Add-On is the last group, so the nodes after it up to the end must be its children.
    for (std::size_t i = std::size_t(addOn) + 1; i < nodes.size(); ++i) {
        EXPECT_EQ(nodes[i].kind, ElementNodeKind::AddOn);
        EXPECT_EQ(nodes[i].parent, addOn);
        listed.append(nodes[i].text);
    }
    // The run is 43 blanks whatever the name, and Silent keeps it although no description follows.
    EXPECT_EQ(listed, QStringList({"Mixer" + blanks(43) + "Mixes two tanks", "Silent" + blanks(43),
                                   "XIC" + blanks(43) + "Named like a mnemonic",
                                   "Debug" + blanks(43) + "Named like a group"}));
    // The built-in XIC and the group Debug remain beside the Add-On Instructions of the same name;
    // the node kind tells them apart.
    EXPECT_GE(nodeIndex(nodes, ElementNodeKind::Instruction, "XIC"), 0);
    EXPECT_GE(nodeIndex(nodes, ElementNodeKind::Group, "Debug"), 0);
    // The set drops duplicates, so an equal size means unique keys. A key made of the name alone
    // would fail here, with XIC and Debug occurring twice.
    QSet<QString> keys;
    for (const ElementNode &node : nodes)
        keys.insert(node.treeKey());
    EXPECT_EQ(keys.size(), qsizetype(nodes.size())) << "every node has its own tree key";
}

TEST(ElementTree, GroupsShowTheOpenFolderWhileExpanded)
{
    TypeTables tables;
    ElementNodes nodes = FillTreeByGroups(tables, StructuralGrey::None);
    const int bit = nodeIndex(nodes, ElementNodeKind::Group, "Bit");
    const int xic = nodeIndex(nodes, ElementNodeKind::Instruction, "XIC");
    setGroupExpanded(nodes, bit, true);
    // An instruction has no folder image, so the call must leave its node unchanged.
    setGroupExpanded(nodes, xic, true);
    EXPECT_EQ(nodes[std::size_t(bit)].image, elementimage::OpenFolder);
    EXPECT_EQ(nodes[std::size_t(xic)].image, elementimage::Element);
    setGroupExpanded(nodes, bit, false);
    EXPECT_EQ(nodes[std::size_t(bit)].image, elementimage::ClosedFolder);
    setGroupExpanded(nodes, 9999, true); // out of range: nothing
}

} // namespace
