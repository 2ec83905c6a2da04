// The rewrite of one parameter or local tag: its checks, the definition and
// instance rows it writes in place, the values it keeps and the tag lists it
// leaves, all or nothing.

#include "simulator/aoi/members/aoimemberstore.h"

#include "../aoipropsfixture.h"
#include "../aoitabledump.h"
#include "simulator/aoi/aoilayout.h"
#include "simulator/aoi/aoiprops.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/values/tagtables.h"

#include <gtest/gtest.h>

namespace varnholt::aoi {
namespace {

using testing::valveTypes;

// Drives AoiMemberStore against a simulator that holds the instruction Valve and two instances of
// it, V1 and V2. A test builds a request with local() or param(), passes it to rewrite(), then
// reads the tables back by name or path. Two instances are used so that a write reaching just one
// of them shows. In the tables read here, row 0 is skipped, the last row is a blank spare, and an
// entry is a head row followed by the rows of its elements or members.
class MemberStoreTest : public ::testing::Test {
protected:
    // The types come first, because the two instances are made from the definition of Valve that
    // valveTypes() puts into the type tables.
    void SetUp() override
    {
        valveTypes(sim.Types);
        AddNewAOIProps(sim, QStringLiteral("V1"), QStringLiteral("Valve"), {});
        AddNewAOIProps(sim, QStringLiteral("V2"), QStringLiteral("Valve"), {});
    }

    // An empty orig asks for a new entry, while a filled one names the entry to edit. The same
    // text in name and orig therefore edits an entry without renaming it. Value, style and
    // description stay unset, so a test that leaves them gets the store's defaults.
    MemberRequest local(const QString &name, const QString &type, const QString &orig = {})
    {
        MemberRequest r;
        r.aoi = QStringLiteral("Valve");
        r.name = name;
        r.originalName = orig;
        r.dataType = type;
        r.usage = QStringLiteral("Local Tag");
        return r;
    }
    // Starts from a local request and changes what makes it a parameter. Both flags are set
    // because the tests mostly describe a bound, shown parameter; the test of a usage without
    // direction clears them again.
    MemberRequest param(const QString &name, const QString &type, const QString &usage, const QString &orig = {})
    {
        MemberRequest r = local(name, type, orig);
        r.usage = usage;
        r.required = r.visible = true;
        return r;
    }

    // Covers the four tables a rewrite edits in place, so two equal dumps mean that no row of them
    // was added, lost or altered. The value and data type lists in sim.Tags are not part of it and
    // need checks of their own.
    QStringList dump() const
    {
        return dumpAOITable("parameters", sim.Types.AOIPars) + dumpAOITable("local tags", sim.Types.AOITags)
               + dumpAOITable("props", sim.AOIProps) + dumpAOITable("instance tags", sim.AOIInstanceTags);
    }
    // Paths of one instance's local-tag rows, in table order.
    QStringList instancePaths(const QString &instance) const
    {
        QStringList out;
        bool in = false;
        // Only the head row of an entry carries the instruction and instance names. The rows below
        // it leave them blank and belong to the head above, so the flag is set at a head and kept
        // until the next one.
        for (std::size_t i = 1; i < sim.AOIInstanceTags.size(); ++i) {
            const InstanceTagRow &r = sim.AOIInstanceTags[i];
            if (!r[instfield::Aoi].isEmpty())
                in = r[instfield::Instance] == instance;
            // The blank spare row at the end has no instruction name either and would pass as part
            // of the last entry; its empty path keeps it out.
            if (in && !r[instfield::Path].isEmpty())
                out << r[instfield::Path];
        }
        return out;
    }
    QStringList localNames() const
    {
        QStringList out;
        for (std::size_t i = 1; i < sim.Types.AOITags.size(); ++i)
            if (sim.Types.AOITags[i][aoitagfield::Owner] == u"Valve")
                out << sim.Types.AOITags[i][aoitagfield::Name];
        return out;
    }
    QStringList parNames() const
    {
        QStringList out;
        for (std::size_t i = 1; i < sim.Types.AOIPars.size(); ++i)
            if (sim.Types.AOIPars[i][parfield::Owner] == u"Valve")
                out << sim.Types.AOIPars[i][parfield::Name];
        return out;
    }
    // The pointer leads into the table itself and may dangle once a rewrite adds or removes rows,
    // so tests look the row up again after each rewrite.
    const InstanceTagRow *instanceRow(const QString &path) const
    {
        for (std::size_t i = 1; i < sim.AOIInstanceTags.size(); ++i)
            if (sim.AOIInstanceTags[i][instfield::Path] == path)
                return &sim.AOIInstanceTags[i];
        return nullptr;
    }
    // Counts the entries instead of stopping at the first, so a name registered twice gives 2 and
    // a name left behind after a rename gives 1 where 0 is due.
    int listed(const QString &name) const
    {
        int n = 0;
        const TextList &l = sim.Tags.ListOfDTs;
        for (int i = 0; i < l.size(); ++i)
            n += l[i].Name == name;
        return n;
    }

    Simulator sim;
};

// One request that must be turned down. The label appears only in failure output; how much of the
// reason must match is up to the test that uses it.
struct Refusal {
    const char *label;
    MemberRequest request;
    const char *reason;
};

TEST_F(MemberStoreTest, RefusalsNameTheProblemAndChangeNothing)
{
    // One character over the limit of 40, and made of letters only, so that no other name rule can
    // refuse it first.
    const QString longName(41, u'a');
    const std::vector<Refusal> cases{
        {"empty name", local({}, QStringLiteral("DINT")), "Name is invalid."},
        {"leading digit", local(QStringLiteral("1Tank"), QStringLiteral("DINT")), "Name is invalid."},
        {"trailing underscore", local(QStringLiteral("Tank_"), QStringLiteral("DINT")), "underscore"},
        {"41 characters", local(longName, QStringLiteral("DINT")), "40 characters"},
        {"instruction name in other case", local(QStringLiteral("VALVE"), QStringLiteral("DINT")),
         "unique instruction or data type name"},
        {"speed beside Speed", param(QStringLiteral("start"), QStringLiteral("BOOL"), QStringLiteral("Input Parameter")),
         "is named 'Start'"},
        {"local tag beside parameter", local(QStringLiteral("TMR"), QStringLiteral("DINT")), "is named 'Tmr'"},
        {"Local Tag DINT[2,3]", local(QStringLiteral("Grid"), QStringLiteral("DINT[2,3]")), "format of dimensions"},
        {"blank inside dimensions", local(QStringLiteral("Grid"), QStringLiteral("DINT[2 3]")), "format of dimensions"},
        {"zero elements", local(QStringLiteral("Grid"), QStringLiteral("DINT[0]")), "format of dimensions"},
        {"too many elements", local(QStringLiteral("Grid"), QStringLiteral("DINT[40000]")), "format of dimensions"},
        {"unknown type", local(QStringLiteral("Grid"), QStringLiteral("DUNT")), "'DUNT' does not exist"},
        {"Input TIMER", param(QStringLiteral("Go"), QStringLiteral("TIMER"), QStringLiteral("Input Parameter")),
         "must be BOOL, SINT, INT, DINT, or REAL"},
        {"Output DINT[4]", param(QStringLiteral("Go"), QStringLiteral("DINT[4]"), QStringLiteral("Output")),
         "Invalid array"},
        {"instruction inside itself", local(QStringLiteral("Self"), QStringLiteral("Valve")), "contains the instruction"},
        {"value of another type", [&] {
             MemberRequest r = local(QStringLiteral("Num"), QStringLiteral("DINT"));
             r.value = QStringLiteral("abc");
             return r;
         }(),
         "'abc' is not a valid DINT"},
    };
    const QStringList before = dump();
    for (const Refusal &c : cases) {
        const MemberResult result = AoiMemberStore(sim).rewrite(c.request);
        EXPECT_FALSE(result.accepted) << c.label;
        // The message has two parts: a heading line with the name as it was requested, then the
        // reason after a line break. The heading is checked from the start of the text and the
        // reason as a part of it.
        EXPECT_TRUE(result.message.startsWith(
            QStringLiteral("Failed to modify the properties for parameter/local tag '%1'.\r\n").arg(c.request.name)))
            << c.label << ": " << result.message.toStdString();
        EXPECT_TRUE(result.message.contains(QString::fromLatin1(c.reason))) << c.label << ": "
                                                                           << result.message.toStdString();
        EXPECT_EQ(result.title, u"Varnholt") << c.label;
    }
    // Compared once after the whole list, so a refused request that wrote some rows before it gave
    // up would show here, even if a later one was refused cleanly.
    EXPECT_EQ(dump(), before);
}

// The name reasons of a parameter or local tag, each in full and in its
// order: the first character, any character, the underscores, then the
// length limit all tag editors keep.
TEST_F(MemberStoreTest, NameRefusalsGiveTheirOwnReasons)
{
    struct Case {
        QString name;
        const char *reason;
    };
    // Names that break two rules show which one is told. "1Tank-" is refused for its first
    // character before the dash is reached, "Tank.1_" for the dot before the final underscore, and
    // "Tank__A_" for its end before the double underscore inside.
    const std::vector<Case> cases{
        {QString(), "Name is invalid."},
        {QStringLiteral("1Tank"), "Name is invalid."},
        {QStringLiteral("1Tank-"), "Name is invalid."},
        {QStringLiteral("-Tank"), "Name is invalid."},
        {QStringLiteral("Tank-1"), "Name is invalid. Only letters, numbers, and underscores."},
        {QStringLiteral("Tank.1_"), "Name is invalid. Only letters, numbers, and underscores."},
        {QStringLiteral("Tank 1"), "Name is invalid. Only letters, numbers, and underscores."},
        {QStringLiteral("Local:1"), "Name is invalid. Only letters, numbers, and underscores."},
        {QStringLiteral("Tank_"), "Name is invalid. Can't end with an underscore."},
        {QStringLiteral("Tank__A_"), "Name is invalid. Can't end with an underscore."},
        {QStringLiteral("Tank__A"), "Name is invalid. Can't have 2 consecutive underscores."},
        {QString(41, u'a'), "Name is invalid. 40 characters max."},
    };
    const QStringList before = dump();
    for (const Case &c : cases) {
        const MemberResult result = AoiMemberStore(sim).rewrite(local(c.name, QStringLiteral("DINT")));
        EXPECT_FALSE(result.accepted) << c.name.toStdString();
        // The whole message is compared, not a part of it, because the short "Name is invalid." is
        // also the beginning of each longer reason.
        EXPECT_EQ(result.message, memberRefusalText(c.name, QString::fromLatin1(c.reason))) << c.name.toStdString();
    }
    EXPECT_EQ(dump(), before);
    // The accepted side of the same rules: a leading underscore is a valid first character, and a
    // name of exactly 40 characters still fits. These two do write rows, so they come after the
    // comparison of the dumps.
    for (const QString name : {QStringLiteral("_Tank"), QString(40, u'a')}) {
        EXPECT_TRUE(AoiMemberStore(sim).rewrite(local(name, QStringLiteral("DINT"))).accepted) << name.toStdString();
    }
}

TEST_F(MemberStoreTest, WhileTheProgramRunsOnlyDescriptionAndStyleChange)
{
    // Stands for a running program. The setup has already made the instances, so the flag affects
    // the rewrites alone.
    sim.ScanningIsOn = true;
    // Keeps the name and changes only the type from BOOL to DINT, which shows that a retype is
    // refused even without a rename.
    const auto retype = [&] {
        MemberRequest r = param(QStringLiteral("Start"), QStringLiteral("DINT"), QStringLiteral("Input"),
                                QStringLiteral("Start"));
        return r;
    };
    const std::vector<Refusal> cases{
        {"new local tag", local(QStringLiteral("Num"), QStringLiteral("DINT")), "Go Offline"},
        {"new parameter", param(QStringLiteral("Go"), QStringLiteral("BOOL"), QStringLiteral("Input")), "Go Offline"},
        {"parameter retyped", retype(), "Go Offline"},
        {"parameter renamed",
         param(QStringLiteral("Go"), QStringLiteral("BOOL"), QStringLiteral("Input"), QStringLiteral("Start")),
         "Go Offline"},
        {"parameter made Output",
         param(QStringLiteral("Start"), QStringLiteral("BOOL"), QStringLiteral("Output"), QStringLiteral("Start")),
         "Go Offline"},
        {"local tag retyped", local(QStringLiteral("Tmr"), QStringLiteral("COUNTER"), QStringLiteral("Tmr")),
         "Go Offline"},
        {"local tag made parameter",
         param(QStringLiteral("Arr"), QStringLiteral("DINT"), QStringLiteral("Input"), QStringLiteral("Arr")),
         "Go Offline"},
    };
    const QStringList before = dump();
    for (const Refusal &c : cases) {
        const MemberResult result = AoiMemberStore(sim).rewrite(c.request);
        EXPECT_FALSE(result.accepted) << c.label;
        // One and the same text is expected for a new entry, a rename, a retype, a changed
        // direction and a move between local tag and parameter.
        EXPECT_EQ(result.message, memberRefusalText(c.request.name, QStringLiteral("Go Offline to change an "
                                                                                    "Add-On Instruction.")))
            << c.label << ": " << result.message.toStdString();
    }
    EXPECT_EQ(dump(), before);

    // A description and a style bind no operand of a running call.
    MemberRequest texts =
        param(QStringLiteral("Start"), QStringLiteral("BOOL"), QStringLiteral("Input"), QStringLiteral("Start"));
    texts.value = QStringLiteral("0");
    texts.style = QStringLiteral("Hex");
    texts.description = QStringLiteral("Opens the valve");
    const MemberResult kept = AoiMemberStore(sim).rewrite(texts);
    EXPECT_TRUE(kept.accepted) << kept.message.toStdString();
    // Accepted alone would also hold for a request that repeats what is stored; changed tells that
    // something was written.
    EXPECT_TRUE(kept.changed);
    for (std::size_t i = 1; i < sim.Types.AOIPars.size(); ++i)
        if (sim.Types.AOIPars[i][parfield::Owner] == u"Valve" && sim.Types.AOIPars[i][parfield::Name] == u"Start") {
            EXPECT_EQ(sim.Types.AOIPars[i][parfield::Description], u"Opens the valve");
            EXPECT_EQ(sim.Types.AOIPars[i][parfield::Radix], u"Hex");
        }
}

TEST_F(MemberStoreTest, TypeIsStoredInTheCatalogueSpelling)
{
    // The type is given in lower case, and value and style are left out. The row must hold the
    // type's own spelling along with the defaults of a DINT, "0" and "Decimal".
    ASSERT_TRUE(AoiMemberStore(sim).rewrite(local(QStringLiteral("Num"), QStringLiteral("dint"))).accepted);
    EXPECT_EQ(localNames().back(), u"Num");
    // The last row is the blank spare, so the entry just added, a single row for a DINT, is the
    // one before it.
    const AOITagRow &row = sim.Types.AOITags[sim.Types.AOITags.size() - 2];
    EXPECT_EQ(row[aoitagfield::DataType], u"DINT");
    EXPECT_EQ(row[aoitagfield::Value], u"0");
    EXPECT_EQ(row[aoitagfield::Radix], u"Decimal");
}

TEST_F(MemberStoreTest, CounterArrayGivesSeventeenRowsInEveryInstance)
{
    // The count is one head row for the array plus eight rows for each of the two counters, its
    // element row and its seven members: 1 + 2 * 8 = 17.
    ASSERT_TRUE(AoiMemberStore(sim).rewrite(local(QStringLiteral("Cs"), QStringLiteral("COUNTER[2]"))).accepted);
    // Zero can stand for "not found" because the search starts at row 1. The owner is compared as
    // well, since another instruction may have a local tag of the same name.
    std::size_t head = 0;
    for (std::size_t i = 1; i < sim.Types.AOITags.size(); ++i)
        if (sim.Types.AOITags[i][aoitagfield::Name] == u"Cs" && sim.Types.AOITags[i][aoitagfield::Owner] == u"Valve")
            head = i;
    ASSERT_NE(head, 0u);
    EXPECT_EQ(CountAOITagRows(sim.Types, head), 17u);
    EXPECT_EQ(sim.Types.AOITags[head][aoitagfield::Dimensions], u"2");
    // An array has no single value, so its head shows this mark and the values are in the rows
    // below.
    EXPECT_EQ(sim.Types.AOITags[head][aoitagfield::Value], u"{...}");
    EXPECT_EQ(sim.Types.AOITags[head + 1][aoitagfield::Index], u"[0]");
    // Element [0] takes the rows head + 1 to head + 8, its own and seven members, which puts
    // element [1] at head + 9.
    EXPECT_EQ(sim.Types.AOITags[head + 9][aoitagfield::Index], u"[1]");
    // The rows go in ahead of the blank spare, which has to stay last: readers of this table take
    // it as the end of the last entry.
    EXPECT_TRUE(AOITagTable::isEmptyRow(sim.Types.AOITags.back()));
    for (const QString &inst : {QStringLiteral("V1"), QStringLiteral("V2")}) {
        const QStringList paths = instancePaths(inst);
        // The filter matches a part of the path, so it counts the array, its elements and their
        // members together, 17 paths for each instance.
        EXPECT_EQ(paths.filter(inst + QStringLiteral(".Cs")).size(), 17) << paths.join(u' ').toStdString();
        // The data type list gets one entry for the whole array and none for its elements.
        EXPECT_EQ(listed(inst + QStringLiteral(".Cs")), 1);
    }
    EXPECT_TRUE(InstanceTagTable::value_type{} == sim.AOIInstanceTags.back());
}

// A Local row of the instruction's Edit Tags takes two dimensions, as a
// project file's local tag holds them: stored as "2 3" (the file's form) with an element row
// for each of the six elements in every instance.
TEST_F(MemberStoreTest, AnEditTagsLocalTakesTwoDimensions)
{
    MemberRequest r = local(QStringLiteral("Grid"), QStringLiteral("DINT[2,3]"));
    // The usage text decides how many dimensions are allowed. The same type under "Local Tag" is
    // among the refusals of the first test.
    r.usage = QStringLiteral("Local");
    const MemberResult result = AoiMemberStore(sim).rewrite(r);
    ASSERT_TRUE(result.accepted) << result.message.toStdString();
    std::size_t head = 0;
    for (std::size_t i = 1; i < sim.Types.AOITags.size(); ++i)
        if (sim.Types.AOITags[i][aoitagfield::Name] == u"Grid" && sim.Types.AOITags[i][aoitagfield::Owner] == u"Valve")
            head = i;
    ASSERT_NE(head, 0u);
    EXPECT_EQ(sim.Types.AOITags[head][aoitagfield::DataType], u"DINT");
    EXPECT_EQ(sim.Types.AOITags[head][aoitagfield::Dimensions], u"2 3");
    for (const QString &inst : {QStringLiteral("V1"), QStringLiteral("V2")}) {
        const QStringList paths = instancePaths(inst);
        EXPECT_TRUE(paths.contains(inst + QStringLiteral(".Grid[0,0]"))) << paths.join(u' ').toStdString();
        // Indexes start at 0, so the last element of a 2 by 3 array is [1,2]. Finding the first
        // and the last path shows that both dimensions were run through.
        EXPECT_TRUE(paths.contains(inst + QStringLiteral(".Grid[1,2]"))) << paths.join(u' ').toStdString();
    }
}

TEST_F(MemberStoreTest, EditsKeepTheirPlaceInDefinitionAndInstances)
{
    const QStringList localsBefore = localNames();
    const QStringList v1Before = instancePaths(QStringLiteral("V1"));
    MemberRequest edit = local(QStringLiteral("Timer1"), QStringLiteral("TIMER"), QStringLiteral("Tmr"));
    ASSERT_TRUE(AoiMemberStore(sim).rewrite(edit).accepted);
    QStringList expected = localsBefore;
    // The expected list is the old one with a single name exchanged at its old position. An edit
    // that removed the entry and appended it at the end would hold the same names and still fail.
    expected.replace(expected.indexOf(QStringLiteral("Tmr")), QStringLiteral("Timer1"));
    EXPECT_EQ(localNames(), expected);
    QStringList v1 = v1Before;
    // Replaces the beginning of each path, so "V1.Tmr.PRE" becomes "V1.Timer1.PRE" and the members
    // must keep their order under the new name.
    v1.replaceInStrings(QStringLiteral("V1.Tmr"), QStringLiteral("V1.Timer1"));
    EXPECT_EQ(instancePaths(QStringLiteral("V1")), v1);

    const QStringList parsBefore = parNames();
    ASSERT_TRUE(AoiMemberStore(sim)
                    .rewrite(param(QStringLiteral("Go"), QStringLiteral("BOOL"), QStringLiteral("Input Parameter"),
                                   QStringLiteral("Start")))
                    .accepted);
    expected = parsBefore;
    expected.replace(expected.indexOf(QStringLiteral("Start")), QStringLiteral("Go"));
    EXPECT_EQ(parNames(), expected);
}

TEST_F(MemberStoreTest, InstanceValuesSurviveRenameAndRestyle)
{
    // The helper returns a const row, but sim itself is not const, so writing through the cast is
    // allowed. The value is set before the rewrite and is no default, so it can be found again
    // only if the rewrite carries it over.
    InstanceTagRow *pre = const_cast<InstanceTagRow *>(instanceRow(QStringLiteral("V1.Tmr.PRE")));
    ASSERT_NE(pre, nullptr);
    (*pre)[instfield::Value] = QStringLiteral("1234");
    MemberRequest rename = local(QStringLiteral("Delay"), QStringLiteral("TIMER"), QStringLiteral("Tmr"));
    rename.style = QStringLiteral("Hex");
    ASSERT_TRUE(AoiMemberStore(sim).rewrite(rename).accepted);
    ASSERT_NE(instanceRow(QStringLiteral("V1.Delay.PRE")), nullptr);
    // The text is unchanged although the style is now Hex: a style changes how a value is shown,
    // not the text that is stored.
    EXPECT_EQ((*instanceRow(QStringLiteral("V1.Delay.PRE")))[instfield::Value], u"1234");
    // The old name must be gone from both places, the instance rows and the data type list, and
    // the new one listed exactly once.
    EXPECT_EQ(instanceRow(QStringLiteral("V1.Tmr")), nullptr);
    EXPECT_EQ(listed(QStringLiteral("V1.Tmr")), 0);
    EXPECT_EQ(listed(QStringLiteral("V1.Delay")), 1);

    // A new type drops the old values.
    ASSERT_TRUE(AoiMemberStore(sim)
                    .rewrite(local(QStringLiteral("Delay"), QStringLiteral("COUNTER"), QStringLiteral("Delay")))
                    .accepted);
    // COUNTER also has a PRE, so a value carried over by member name alone would still read 1234.
    // The 0 shows that the change of type decides.
    EXPECT_EQ((*instanceRow(QStringLiteral("V1.Delay.PRE")))[instfield::Value], u"0");
    EXPECT_EQ(listed(QStringLiteral("V1.Delay")), 1);
}

// A parameter given another type without a default: each instance's record
// holds the new type's own value, which the save writes as a number, never
// the mark of no value.
TEST_F(MemberStoreTest, ARetypedParameterWithoutADefaultHoldsItsTypesOwn)
{
    MemberRequest retype = param(QStringLiteral("Start"), QStringLiteral("DINT"), QStringLiteral("Input Parameter"),
                                 QStringLiteral("Start"));
    // Makes sure of the premise: param() sets no value, so the request truly comes without a
    // default.
    ASSERT_TRUE(retype.value.isEmpty());
    ASSERT_TRUE(AoiMemberStore(sim).rewrite(retype).accepted);
    for (const char *i : {"V1", "V2"}) {
        SCOPED_TRACE(i);
        const PropRow *r = nullptr;
        // This table has a row for each parameter of each instance, so both the instance and the
        // member name are needed to find one.
        for (std::size_t k = 1; k < sim.AOIProps.size(); ++k)
            if (sim.AOIProps[k][propfield::Instance] == i && sim.AOIProps[k][propfield::Member] == u"Start")
                r = &sim.AOIProps[k];
        ASSERT_NE(r, nullptr);
        EXPECT_EQ((*r)[propfield::DataType], u"DINT");
        EXPECT_EQ((*r)[propfield::Value], u"0");
    }
}

// A default or an instance's value written in a radix ("16#FF", as a
// project file or a radix style gives one) registers as the number its type
// holds; a value no entry of its type takes is refused before anything
// changes, never registered without its value.
TEST_F(MemberStoreTest, ARadixValueRegistersAsTheNumberItsTypeHolds)
{
    // Gives no value when the name is not registered, which keeps a lost entry apart from one that
    // holds 0. The conversion to a whole number drops the fraction of a REAL, so for REAL entries
    // only the presence is tested.
    const auto entry = [this](const auto &list, const QString &name) -> std::optional<qint64> {
        const int at = resolveEntry(sim.Tags, list, name);
        return at < 0 ? std::nullopt : std::optional<qint64>(qint64(list[at].Value));
    };
    // Returns the stored text for reading and writing, or null when there is no such record. It is
    // called again after each rewrite instead of keeping the pointer, as the table's rows may have
    // moved.
    const auto record = [this](const QString &instance, const QString &member) -> QString * {
        for (std::size_t i = 1; i < sim.AOIProps.size(); ++i)
            if (sim.AOIProps[i][propfield::Instance] == instance && sim.AOIProps[i][propfield::Member] == member)
                return &sim.AOIProps[i][propfield::Value];
        return nullptr;
    };

    MemberRequest mask = param(QStringLiteral("Mask"), QStringLiteral("SINT"), QStringLiteral("Input"));
    // 16#FF is 255, past the 127 a SINT reaches as a plain number. Taken as a pattern of 8 bits it
    // is 255 - 256 = -1, which both instances must register.
    mask.value = QStringLiteral("16#FF");
    mask.style = QStringLiteral("Hex");
    const MemberResult added = AoiMemberStore(sim).rewrite(mask);
    ASSERT_TRUE(added.accepted) << added.message.toStdString();
    EXPECT_EQ(entry(sim.Tags.SintValues, QStringLiteral("V1.Mask")), -1);
    EXPECT_EQ(entry(sim.Tags.SintValues, QStringLiteral("V2.Mask")), -1);

    MemberRequest code = param(QStringLiteral("Code"), QStringLiteral("DINT"), QStringLiteral("Input"));
    code.value = QStringLiteral("7");
    ASSERT_TRUE(AoiMemberStore(sim).rewrite(code).accepted);
    ASSERT_NE(record(QStringLiteral("V1"), QStringLiteral("Code")), nullptr);
    *record(QStringLiteral("V1"), QStringLiteral("Code")) = QStringLiteral("16#0000_0041");
    // Naming the entry as its own original turns the earlier request for a new parameter into an
    // edit. Its type stays DINT, so the values of the instances are kept and V1 does not fall back
    // to 7.
    code.originalName = code.name;
    code.description = QStringLiteral("Valve code");
    ASSERT_TRUE(AoiMemberStore(sim).rewrite(code).accepted);
    EXPECT_EQ(entry(sim.Tags.DintValues, QStringLiteral("V1.Code")), 65) << "the value the instance held";
    EXPECT_EQ(entry(sim.Tags.DintValues, QStringLiteral("V2.Code")), 7);
    // Only the registered number is converted; the record keeps the text in the radix it was
    // written in.
    EXPECT_EQ(*record(QStringLiteral("V1"), QStringLiteral("Code")), u"16#0000_0041");

    struct Refused {
        const char *label;
        const char *type;
        const char *value; // the request's
        const char *reason;
    };
    const Refused refusals[] = {
        {"a REAL past single precision", "REAL", "1e39", "Value '1e39' is not a valid REAL."},
        {"a SINT past its range", "SINT", "300", "Value '300' is not a valid SINT."},
    };
    for (const Refused &r : refusals) {
        SCOPED_TRACE(r.label);
        const QStringList before = dump();
        MemberRequest rq = param(QStringLiteral("Code"), QString::fromLatin1(r.type), QStringLiteral("Input"),
                                 QStringLiteral("Code"));
        rq.value = QString::fromLatin1(r.value);
        // A description that differs from the stored one would show in the dump if the texts were
        // written before the value was judged.
        rq.description = QStringLiteral("another");
        const MemberResult refused = AoiMemberStore(sim).rewrite(rq);
        EXPECT_FALSE(refused.accepted);
        EXPECT_EQ(refused.message, memberRefusalText(QStringLiteral("Code"), QString::fromLatin1(r.reason)));
        EXPECT_EQ(dump(), before);
        // The dump does not include the value lists, so the registered number is checked
        // separately: the entry must still be a DINT with V1's 65.
        EXPECT_EQ(entry(sim.Tags.DintValues, QStringLiteral("V1.Code")), 65);
    }

    // An InOut's record holds the tag the call passes, which is no value: its
    // own entry takes the default, and the record keeps the tag.
    ASSERT_NE(record(QStringLiteral("V1"), QStringLiteral("Level")), nullptr);
    *record(QStringLiteral("V1"), QStringLiteral("Level")) = QStringLiteral("Tank1");
    MemberRequest level = param(QStringLiteral("Level"), QStringLiteral("REAL"), QStringLiteral("InOut"),
                                QStringLiteral("Level"));
    level.description = QStringLiteral("Tank level");
    const MemberResult inOut = AoiMemberStore(sim).rewrite(level);
    ASSERT_TRUE(inOut.accepted) << inOut.message.toStdString();
    EXPECT_EQ(*record(QStringLiteral("V1"), QStringLiteral("Level")), u"Tank1");
    // Tests that an entry is there, whatever it holds. An optional with the value 0 still counts
    // as true.
    EXPECT_TRUE(entry(sim.Tags.RealValues, QStringLiteral("V1.Level")));
}

TEST_F(MemberStoreTest, RepeatingTheStoredEntryWritesNothing)
{
    ASSERT_TRUE(AoiMemberStore(sim).rewrite(local(QStringLiteral("Num"), QStringLiteral("DINT"))).accepted);
    const QStringList before = dump();
    // The second request leaves value and style empty, and the stored "0" and "Decimal" are what
    // an empty request gives a DINT. It therefore matches the row, and is accepted without being
    // reported as a change.
    const MemberResult again = AoiMemberStore(sim).rewrite(local(QStringLiteral("Num"), QStringLiteral("DINT"),
                                                                 QStringLiteral("Num")));
    EXPECT_TRUE(again.accepted);
    EXPECT_FALSE(again.changed);
    EXPECT_EQ(dump(), before);
}

TEST_F(MemberStoreTest, LocalTagBecomingParameterLeavesNoLocalRows)
{
    // A parameter and a local tag are kept in different tables, so this edit has to remove rows
    // from one and add a row to the other, in the definition and in the instances alike. The test
    // goes both ways, first with Arr and then with Start.
    ASSERT_TRUE(AoiMemberStore(sim)
                    .rewrite(param(QStringLiteral("Arr"), QStringLiteral("DINT[3]"), QStringLiteral("InOut Parameter"),
                                   QStringLiteral("Arr")))
                    .accepted);
    EXPECT_FALSE(localNames().contains(QStringLiteral("Arr")));
    EXPECT_TRUE(parNames().contains(QStringLiteral("Arr")));
    EXPECT_TRUE(instancePaths(QStringLiteral("V1")).filter(QStringLiteral("V1.Arr")).isEmpty());
    // parNames() leaves out row 0, so position n in the list is row n + 1 of the table. That holds
    // as long as the parameters of Valve are the first rows in it.
    const AOIParRow &row = sim.Types.AOIPars[static_cast<std::size_t>(parNames().indexOf(QStringLiteral("Arr"))) + 1];
    EXPECT_EQ(row[parfield::DataType], u"DINT");
    // The type text "DINT[3]" is split for storage, the base type in one column and the bare size
    // in the other.
    EXPECT_EQ(row[parfield::Dimensions], u"3");
    EXPECT_EQ(row[parfield::Required], u"true");
    EXPECT_EQ(row[parfield::Usage], u"InOut");

    ASSERT_TRUE(AoiMemberStore(sim).rewrite(local(QStringLiteral("Start"), QStringLiteral("BOOL"), QStringLiteral("Start")))
                    .accepted);
    EXPECT_FALSE(parNames().contains(QStringLiteral("Start")));
    EXPECT_TRUE(localNames().contains(QStringLiteral("Start")));
    // No instance may keep a parameter record for Start, as it is now a local tag and has its row
    // among the instance tags instead.
    for (std::size_t i = 1; i < sim.AOIProps.size(); ++i)
        EXPECT_NE(sim.AOIProps[i][propfield::Member], u"Start") << "row " << i;
    ASSERT_NE(instanceRow(QStringLiteral("V2.Start")), nullptr);
}

// A parameter's usage names its direction; a text that names none is taken
// as InOut, which every call must bind, so it is required and visible.
TEST_F(MemberStoreTest, AUsageNamingNoDirectionIsInOut)
{
    MemberRequest rq = param(QStringLiteral("Spare"), QStringLiteral("BOOL"), QStringLiteral("Parameter"));
    // Both flags are cleared in the request, so the "true" stored for each below can come only
    // from the direction.
    rq.required = rq.visible = false;
    ASSERT_TRUE(AoiMemberStore(sim).rewrite(rq).accepted);
    const qsizetype at = parNames().indexOf(QStringLiteral("Spare"));
    // Stops the test when the name was not found; position -1 would otherwise read row 0.
    ASSERT_GE(at, 0);
    const AOIParRow &row = sim.Types.AOIPars[static_cast<std::size_t>(at) + 1];
    EXPECT_EQ(row[parfield::Usage], u"InOut");
    EXPECT_EQ(row[parfield::Required], u"true");
    EXPECT_EQ(row[parfield::Visible], u"true");
}

TEST_F(MemberStoreTest, DescriptionsAreStoredWithLineFeeds)
{
    MemberRequest r = local(QStringLiteral("Note"), QStringLiteral("REAL"));
    // The carriage return is dropped and the line feed kept, so the break counts as one character
    // in the table. The same row also shows the defaults of a REAL, "0.0" and "Float".
    r.description = QStringLiteral("first\r\nsecond");
    ASSERT_TRUE(AoiMemberStore(sim).rewrite(r).accepted);
    const AOITagRow &row = sim.Types.AOITags[sim.Types.AOITags.size() - 2];
    EXPECT_EQ(row[aoitagfield::Description], u"first\nsecond");
    EXPECT_EQ(row[aoitagfield::Value], u"0.0");
    EXPECT_EQ(row[aoitagfield::Radix], u"Float");
}

TEST_F(MemberStoreTest, DataTypeWithTimerMemberExpandsAndCyclesAreRefused)
{
    ASSERT_TRUE(AoiMemberStore(sim).rewrite(local(QStringLiteral("Set2"), QStringLiteral("Settings"))).accepted);
    QStringList rows;
    bool in = false;
    for (std::size_t i = 1; i < sim.Types.AOITags.size(); ++i) {
        const AOITagRow &r = sim.Types.AOITags[i];
        // A row with an owner begins a new entry. The blank spare has no owner, so it is tested as
        // well; otherwise it would be added as one more row when Set2 is the last entry.
        if (!r[aoitagfield::Owner].isEmpty() || AOITagTable::isEmptyRow(r))
            in = r[aoitagfield::Name] == u"Set2";
        if (in)
            rows << r[aoitagfield::Name] + u':' + r[aoitagfield::DataType];
    }
    // The rows of the TIMER member T follow T directly, so a nested type is written out in depth
    // at the place of its member.
    EXPECT_EQ(rows.join(u' ').toStdString(), "Set2:Settings Speed:DINT T:TIMER PRE:DINT ACC:DINT EN:BOOL TT:BOOL DN:BOOL");

    // Two data types that hold each other.
    UDTRow a{}, am{}, b{}, bm{};
    // A data type is a head row with its name followed by a row for each member. LoopA holds a
    // LoopB and LoopB holds a LoopA, so writing out the members would never come to an end, and
    // the type has to be refused before any row is written.
    a[udtfield::Name] = QStringLiteral("LoopA"), am[udtfield::MemberName] = QStringLiteral("B"), am[udtfield::DataType] = QStringLiteral("LoopB");
    b[udtfield::Name] = QStringLiteral("LoopB"), bm[udtfield::MemberName] = QStringLiteral("A"), bm[udtfield::DataType] = QStringLiteral("LoopA");
    for (const UDTRow &r : {a, am, b, bm})
        sim.Types.UDTData.push_back(r);
    const QStringList before = dump();
    const MemberResult cycle = AoiMemberStore(sim).rewrite(local(QStringLiteral("Loop"), QStringLiteral("LoopA")));
    EXPECT_FALSE(cycle.accepted);
    EXPECT_EQ(dump(), before);
}

// A structured member of a data type is judged as an entry of its own: one
// named like an instruction (in any letter case) refuses the local tag in
// that check's words, naming the member, and nothing changes; a member row
// left without its own rows would lose the type's later members in every
// instance. A type whose structured members pass is stored.
TEST_F(MemberStoreTest, ANestedMemberTheChecksRefuseIsToldByName)
{
    for (const auto &[name, type] : {std::pair{"Rig", ""}, {"valve", "TIMER"}, {"Speed", "DINT"}, {"T", "TIMER"}}) {
        UDTRow r{};
        // An empty type marks the head row, which takes its text as the name of the data type; the
        // others are members of it. This gives Rig with the members valve, Speed and T, the
        // refused one first and good ones after it.
        r[*type ? udtfield::MemberName : udtfield::Name] = QString::fromLatin1(name);
        r[udtfield::DataType] = QString::fromLatin1(type);
        sim.Types.UDTData.push_back(r);
    }
    const QStringList before = dump();
    const MemberResult refused = AoiMemberStore(sim).rewrite(local(QStringLiteral("Rig1"), QStringLiteral("Rig")));
    EXPECT_FALSE(refused.accepted);
    // The heading names the member "valve" and not the requested tag Rig1, so the user sees which
    // name is in the way. It collides with the instruction Valve although the case differs.
    EXPECT_EQ(refused.message.toStdString(), "Failed to modify the properties for parameter/local tag 'valve'.\r\n"
                                             "The name must be a unique instruction or data type name.");
    EXPECT_EQ(dump(), before);

    // Settings (Speed, and a TIMER T) passes and expands in the instances.
    ASSERT_TRUE(AoiMemberStore(sim).rewrite(local(QStringLiteral("Set2"), QStringLiteral("Settings"))).accepted);
    // Reaches through two levels, the member T of Settings and the member DN of its TIMER.
    EXPECT_TRUE(instancePaths(QStringLiteral("V1")).contains(QStringLiteral("V1.Set2.T.DN")));
}

TEST_F(MemberStoreTest, RowsOfEachKindInDefinitionAndInstances)
{
    struct Case {
        const char *type;
        const char *definition; // name:type:value of the entry and its rows
        const char *instance;   // path:value of V2's rows
        const char *listed;     // V2's entry in the data type list
    };
    const std::vector<Case> cases{
        {"DINT", "X:DINT:0", "V2.X:0", "DINT"},
        {"REAL", "X:REAL:0.0", "V2.X:0.0", "REAL"},
        {"DINT[3]", "X:DINT:{...} ::0 ::0 ::0", "V2.X:{...} V2.X[0]:0 V2.X[1]:0 V2.X[2]:0", "DINT[3]"},
        {"Pump", "X:Pump: Speed:DINT:3", "V2.X: V2.X.Speed:3", "Pump"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        // Each case adds a local tag named X, so each needs a simulator without one; the fixture's
        // own is left alone.
        Simulator fresh;
        valveTypes(fresh.Types);
        AddNewAOIProps(fresh, QStringLiteral("V1"), QStringLiteral("Valve"), {});
        AddNewAOIProps(fresh, QStringLiteral("V2"), QStringLiteral("Valve"), {});
        MemberRequest r = local(QStringLiteral("X"), QString::fromLatin1(c.type));
        ASSERT_TRUE(AoiMemberStore(fresh).rewrite(r).accepted);
        QStringList def;
        bool in = false;
        for (const AOITagRow &row : fresh.Types.AOITags) {
            if (!row[aoitagfield::Owner].isEmpty() || AOITagTable::isEmptyRow(row))
                in = row[aoitagfield::Name] == u"X";
            if (in)
                def << row[aoitagfield::Name] + u':' + row[aoitagfield::DataType] + u':' + row[aoitagfield::Value];
        }
        EXPECT_EQ(def.join(u' ').toStdString(), c.definition);
        QStringList inst;
        in = false;
        for (const InstanceTagRow &row : fresh.AOIInstanceTags) {
            if (!row[instfield::Aoi].isEmpty() || InstanceTagTable::value_type{} == row)
                in = row[instfield::Path] == u"V2.X";
            if (in)
                inst << row[instfield::Path] + u':' + row[instfield::Value];
        }
        EXPECT_EQ(inst.join(u' ').toStdString(), c.instance);
        const int at = resolveEntry(fresh.Tags, fresh.Tags.ListOfDTs, QStringLiteral("V2.X"));
        ASSERT_GE(at, 0);
        // For this list the value of an entry is its type as text, with the dimensions put back in
        // brackets.
        EXPECT_EQ(fresh.Tags.ListOfDTs[at].Value.toStdString(), c.listed);
    }
}

} // namespace
} // namespace varnholt::aoi
