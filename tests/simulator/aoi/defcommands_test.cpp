// The four removals of a member from the Add-On Instruction tables: runs
// of member rows, every instance, names that only look alike, and the one
// empty row the run tables end with.
#include "deffixture.h"

#include "simulator/aoi/defcommands.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace varnholt::aoi {
namespace {

using deffixture::par;
using deffixture::tag;

// The instruction whose members are removed; rows under "Other" reuse the same member names to
// show that a removal stays within one instruction.
const QString kAoi = QStringLiteral("Tank");

// Leaves the instruction column empty. That is what marks the row as belonging to the tag above
// it, so its meaning depends on its position in the table.
AOITagRow member(const QString &name)
{
    AOITagRow r;
    r[aoitagfield::Name] = name;
    r[aoitagfield::DataType] = QStringLiteral("DINT");
    return r;
}

TextRow<15> inst(const QString &aoi, const QString &path)
{
    TextRow<15> r;
    r[instfield::Aoi] = aoi;
    r[instfield::Path] = path;
    return r;
}

// Like member(), has no instruction name and so continues the instance row before it.
TextRow<15> instMember(const QString &path)
{
    TextRow<15> r;
    r[instfield::Path] = path;
    return r;
}

TextRow<23> prop(const QString &aoi, const QString &name, const QString &instance)
{
    TextRow<23> r;
    r[propfield::Aoi] = aoi;
    r[propfield::Member] = name;
    r[propfield::Instance] = instance;
    return r;
}

// Starts at row 1, leaving out the leading row. An empty closing row shows up as a final "" in the
// result, which is why many expected lists end with one.
template <std::size_t W>
QStringList column(const TextTable<W> &rows, std::size_t field)
{
    QStringList out;
    for (std::size_t i = 1; i < rows.size(); ++i)
        out << rows[i][field];
    return out;
}

// Walks back from the end and stops at the first row with text in some field. The test compares
// before it decrements, so with three rows it visits 2 and 1 and never row 0.
template <std::size_t W>
int emptyRowsAtEnd(const TextTable<W> &rows)
{
    int n = 0;
    for (std::size_t i = rows.size(); i-- > 1;) {
        bool empty = true;
        for (const QString &f : rows[i])
            empty = empty && f.isEmpty();
        if (!empty)
            break;
        ++n;
    }
    return n;
}

// PRE occurs under three different timers, so removing by member name alone would take the wrong
// rows. Returns a new table on each call because the removals edit in place.
AOITagTable localTags()
{
    AOITagTable t;
    t.appendRows({tag(kAoi, "Tmr", "TIMER"), member("PRE"), member("ACC"), member("EN"), tag(kAoi, "Count", "DINT"),
                  tag("Other", "Tmr", "TIMER"), member("PRE"), tag(kAoi, "Last", "TIMER"), member("PRE"),
                  member("ACC")});
    return t;
}

// Removing Tmr must take the three rows after it and stop at Count, leaving the Tmr of Other with
// its own PRE. Last covers a run that reaches the end, where the closing empty row must remain.
TEST(MemberRemoval, LocalTagGoesWithItsMemberRowsOnly)
{
    struct Case {
        const char *name;
        QString member;
        QStringList names;
    };
    const Case cases[] = {
        {"a timer and its members", "Tmr", {"Count", "Tmr", "PRE", "Last", "PRE", "ACC", ""}},
        {"rows up to the end", "Last", {"Tmr", "PRE", "ACC", "EN", "Count", "Tmr", "PRE", ""}},
        {"a trimmed name", "  Count ", {"Tmr", "PRE", "ACC", "EN", "Tmr", "PRE", "Last", "PRE", "ACC", ""}},
        {"blanks only", "   ", {"Tmr", "PRE", "ACC", "EN", "Count", "Tmr", "PRE", "Last", "PRE", "ACC", ""}},
        {"an unknown name", "Nope", {"Tmr", "PRE", "ACC", "EN", "Count", "Tmr", "PRE", "Last", "PRE", "ACC", ""}},
    };
    for (const Case &c : cases) {
        AOITagTable t = localTags();
        DeleteLTFromAOITags(t, kAoi, c.member);
        EXPECT_EQ(column(t, 3), c.names) << c.name;
        EXPECT_EQ(emptyRowsAtEnd(t), 1) << c.name;
        EXPECT_TRUE(t.shapeFault().isEmpty()) << c.name << ": " << t.shapeFault().toStdString();
    }
    AOITagTable t = localTags();
    DeleteLTFromAOITags(t, QString(), "Tmr");
    DeleteLTFromAOITags(t, kAoi, QString());
    EXPECT_EQ(column(t, 3), column(localTags(), 3)) << "an empty argument changes nothing";
}

// Cnt2 guards against matching by prefix, and Arr[1].Cnt against handling only the first instance
// or tripping over a subscript.
TEST(MemberRemoval, InstanceTagsGoInEveryInstanceAndNowhereElse)
{
    TextTable<15> rows(1);
    rows.push_back(inst(kAoi, "T1.Cnt"));
    rows.push_back(instMember("T1.Cnt.PRE"));
    rows.push_back(inst(kAoi, "T1.Cnt2"));
    rows.push_back(instMember("T1.Cnt2.PRE"));
    rows.push_back(inst("Other", "O1.Cnt"));
    rows.push_back(inst(kAoi, "Arr[1].Cnt"));
    rows.push_back(instMember("Arr[1].Cnt.PRE"));
    rows.push_back(instMember("Arr[1].Cnt.ACC"));
    // Directly follows the member rows of Arr[1].Cnt and, like them, has no instruction name. A
    // removal that took all such rows as members would swallow it.
    rows.push_back({});
    DeleteFromAOIInstanceTags(rows, kAoi, " Cnt ");
    EXPECT_EQ(column(rows, 3), (QStringList{"T1.Cnt2", "T1.Cnt2.PRE", "O1.Cnt", ""}));
    EXPECT_EQ(emptyRowsAtEnd(rows), 1);

    // A table filled without its empty end stays so.
    TextTable<15> bare(1);
    bare.push_back(inst(kAoi, "T1.Cnt"));
    bare.push_back(inst(kAoi, "T1.Other"));
    DeleteFromAOIInstanceTags(bare, kAoi, "Cnt");
    EXPECT_EQ(column(bare, 3), (QStringList{"T1.Other"}));
}

// The surviving Speed belongs to Other, which only the names and the instruction column read
// together can show.
TEST(MemberRemoval, ParameterRowsGoFromTheDefinitionAndEveryInstance)
{
    AOIParTable pars;
    pars.appendRows({par(kAoi, "EnableIn", "BOOL", "Input"), par(kAoi, "Speed", "DINT", "Input"),
                     par("Other", "Speed", "DINT", "Input"), par(kAoi, "Flag", "BOOL", "Output")});
    DeleteFromAOIPars(pars, kAoi, "Speed ");
    EXPECT_EQ(column(pars, 1), (QStringList{"EnableIn", "Speed", "Flag", ""}));
    EXPECT_EQ(column(pars, 0), (QStringList{kAoi, "Other", kAoi, ""}));
    EXPECT_TRUE(pars.shapeFault().isEmpty());

    TextTable<23> props(1);
    // Speed and Flag alternate, so the rows to delete are never adjacent; a loop that skips a row
    // or stops after the first match would leave a Speed behind.
    for (const char *instance : {"T1", "T2", "T3"}) {
        props.push_back(prop(kAoi, "Speed", instance));
        props.push_back(prop(kAoi, "Flag", instance));
    }
    props.push_back(prop("Other", "Speed", "O1"));
    DeleteFromAOIProps(props, kAoi, "Speed");
    EXPECT_EQ(column(props, 1), (QStringList{"Flag", "Flag", "Flag", "Speed"}));
    EXPECT_EQ(column(props, 16), (QStringList{"T1", "T2", "T3", "O1"}));
    DeleteFromAOIProps(props, QString(), "Flag");
    // Five is the leading row plus the four rows left by the previous removal.
    EXPECT_EQ(props.size(), 5u) << "an empty instruction name changes nothing";
}

// The subscript is dropped before the lookup, so BOOL[32] counts as BOOL. MyINTs contains INT but
// must get no style, which rules out a substring search.
TEST(PastedType, StyleAfterATypePasteComparesTheBaseTypeWhole)
{
    EXPECT_EQ(styleForType("INT"), "Decimal");
    EXPECT_EQ(styleForType("BOOL[32]"), "Decimal");
    EXPECT_EQ(styleForType("REAL[4]"), "Float");
    EXPECT_EQ(styleForType("MyINTs"), QString());
    EXPECT_EQ(styleForType("TIMER"), QString());
}

} // namespace
} // namespace varnholt::aoi
