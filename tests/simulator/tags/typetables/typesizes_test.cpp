#include "simulator/tags/typetables/typesizes.h"

#include "tests/simulator/tags/typetables/typefixture.h"

#include <gtest/gtest.h>

using namespace varnholt;
using namespace typetest;

namespace {

QStringList gridTexts(const QString &spec)
{
    QStringList texts;
    for (const Member &m : members(spec))
        texts.append(m.dims == u"0" ? m.type : m.type + u'[' + m.dims + u']');
    return texts;
}

// The members as a definition's parameters and, apart, as its local tags.
void addInstruction(TypeTables &t, const QString &name, const QString &spec, bool import = false)
{
    int i = 0;
    std::vector<AOIParRow> pars;
    std::vector<AOITagRow> tags;
    for (const Member &m : members(spec)) {
        const QString member = QStringLiteral("P%1").arg(i++);
        pars.push_back(parRow(name, member, m.type, m.dims, QStringLiteral("Input")));
        tags.push_back(tagRow(name, member, m.type, m.dims));
    }
    (import ? t.AOIImpDefns : t.AOIDefns).appendRows({defnRow(name)});
    (import ? t.AOIImpPars : t.AOIPars).appendRows(pars);
    (import ? t.AOIImpTags : t.AOITags).appendRows(tags);
}

struct Case {
    const char *spec;
    const char *bytes;
};

// Runs one member list through every word-counter calculator that can hold
// it and checks that none of them changed a table.
void expectWordCounterSize(const Case &c, TypeTables base = {})
{
    const QString spec = QString::fromLatin1(c.spec);
    const QString expected = QString::fromLatin1(c.bytes);
    TypeTables t = std::move(base);
    addUDT(t.UDTData, "T", spec);
    addUDT(t.UDTImpData, "TI", spec);
    addInstruction(t, "Inst", spec);
    addInstruction(t, "ImpInst", spec, true);
    const QStringList before = dump(t);
    EXPECT_EQ(CalcThisUDT(t, "T"), expected) << "CalcThisUDT " << c.spec;
    EXPECT_EQ(CalcThisImportUDT(t, "TI"), expected) << "CalcThisImportUDT " << c.spec;
    EXPECT_EQ(CalcGridUDTBytes(t, gridTexts(spec)), expected) << "CalcGridUDTBytes " << c.spec;
    EXPECT_EQ(CalcAOIParBytes(t, "Inst"), expected) << "CalcAOIParBytes " << c.spec;
    EXPECT_EQ(CalcAOILTBytes(t, "Inst"), expected) << "CalcAOILTBytes " << c.spec;
    EXPECT_EQ(CalcAOIParImportBytes(t, "ImpInst"), expected) << "CalcAOIParImportBytes " << c.spec;
    EXPECT_EQ(CalcAOILTImportBytes(t, "ImpInst"), expected) << "CalcAOILTImportBytes " << c.spec;
    EXPECT_EQ(dump(t), before) << "a query changed the tables: " << c.spec;
    CalcUDTImportDataBytes(t);
    EXPECT_EQ(t.UDTImpData[1][udtfield::ByteSize], expected) << "CalcUDTImportDataBytes " << c.spec;
}

} // namespace

TEST(WordCounterSizes, EveryCalculatorPacksAlike)
{
    const Case cases[] = {
        {"SINT, DINT", "8"},
        {"BOOL, DINT", "8"},
        {"BOOL*8, DINT", "8"},
        {"BOOL*9, DINT", "8"},
        {"BOOL*33", "8"},
        {"INT, DINT", "8"},
        {"INT*3", "8"},
        {"SINT, INT", "4"},
        {"INT, SINT", "4"},
        {"INT, SINT*3", "8"},
        {"SINT*3, INT, DINT", "12"},
        {"SINT*5", "8"},
        {"BOOL, SINT, DINT", "8"},
        {"BOOL*2, INT, SINT, DINT", "12"},
        {"BOOL[10]", "4"},
        {"BOOL[33]", "8"},
        {"SINT[4]", "4"},
        {"SINT[5]", "8"},
        {"INT[2]", "4"},
        {"INT[3]", "8"},
        {"INT[5]", "12"},
        {"DINT, SINT[3], INT", "12"},
        {"DINT[2], BOOL", "12"},
        {"DINT, BOOL, BOOL", "8"},
        {"TIMER, DINT[3], BOOL[10], SINT, SINT", "32"},
        {"TIMER, KM:5120_DI:I:0", "20"},
        {"REAL[2], COUNTER, CONTROL[2]", "44"},
        {"DINT, PID", "188"},
        {"PID_ENHANCED", "400"},
        {"TIMER[32767], TIMER[32767], TIMER[32767]", "1179612"},
        // The counting corners, kept as the rules count them.
        {"BOOL*16, DINT", "4"},
        {"BOOL*8, SINT*4", "4"},
        {"SINT, BOOL*8, DINT", "12"},
        {"BOOL, DINT[2], SINT", "12"},
    };
    for (const Case &c : cases)
        expectWordCounterSize(c);
}

// The halves count a parameter of a data type or an instruction at the
// type's stored size, as every other member: an imported definition's
// parameter half is not its raw data image, where such a parameter takes
// no bytes.
TEST(WordCounterSizes, AStructuredParameterCountsItsStoredSize)
{
    const struct {
        const char *spec;
        const char *bytes;
    } cases[] = {{"DINT, Leaf", "12"}, {"BOOL, Leaf, SINT", "16"}, {"Inner, DINT", "20"}, {"Leaf[2]", "16"}};
    for (const auto &c : cases) {
        TypeTables t;
        addUDT(t.UDTImpData, "Leaf", "DINT, DINT", "8");
        t.AOIImpDefns.appendRows({defnRow("Inner", "16")});
        addInstruction(t, "Valve", QString::fromLatin1(c.spec), true);
        EXPECT_EQ(CalcAOIParImportBytes(t, "Valve"), QString::fromLatin1(c.bytes)) << c.spec;
    }
}

// One rule everywhere: a member that cannot be sized makes the size "??".
TEST(WordCounterSizes, AMemberThatCannotBeSizedMakesTheSizeUnknown)
{
    TypeTables known;
    addUDT(known.UDTData, "Unsized", "DINT", "??");
    known.AOIDefns.appendRows({defnRow("ZeroInst", "0"), defnRow("HugeInst", "2000000000")});
    const Case cases[] = {
        {"DINT, Mystery", "??"},       {"Mystery, DINT", "??"}, {"DINT[4x]", "??"},
        {"DINT[-1]", "??"},            {"DINT[70000]", "??"},   {"HugeInst[2]", "??"},
        {"DINT, ZeroInst", "??"},
    };
    for (const Case &c : cases)
        expectWordCounterSize(c, known);
    // The stored "??" of a data type counts as no size for the calculators
    // that take stored sizes.
    TypeTables t = known;
    addInstruction(t, "Inst", "DINT, Unsized");
    EXPECT_EQ(CalcAOIParBytes(t, "Inst"), QStringLiteral("??"));
    EXPECT_EQ(CalcGridUDTBytes(t, {"DINT", "Unsized"}), QStringLiteral("??"));
}

TEST(ByteSlotSizes, CalcUDTDataBytes)
{
    const Case cases[] = {
        {"BOOL*33", "4"},       {"INT, SINT*3", "4"}, {"SINT, DINT", "8"},       {"BOOL, DINT", "8"},
        {"INT*2", "4"},         {"INT*3", "8"},       {"SINT*4", "4"},           {"SINT*5", "8"},
        {"SINT*3, INT", "8"},   {"SINT, INT, DINT", "8"}, {"DINT[2], BOOL", "12"}, {"BOOL[10]", "4"},
        {"DINT, PID", "188"},   {"DINT, Mystery", "??"}, {"SINT[x]", "??"},
    };
    for (const Case &c : cases) {
        TypeTables t;
        addUDT(t.UDTData, "T", QString::fromLatin1(c.spec));
        CalcUDTDataBytes(t);
        EXPECT_EQ(t.UDTData[1][udtfield::ByteSize], QString::fromLatin1(c.bytes)) << c.spec;
        // Nothing but the size is written: BOOL[10] keeps its dimension.
        t.UDTData[1][udtfield::ByteSize].clear();
        TypeTables fresh;
        addUDT(fresh.UDTData, "T", QString::fromLatin1(c.spec));
        EXPECT_EQ(dump(t), dump(fresh)) << c.spec;
    }
}

// Members read from a file: the hidden hosts of the BOOLs take no room and
// the "BIT" members count as BOOLs.
TEST(TypeSizes, HiddenHostsAndBitMembers)
{
    TypeTables t;
    std::vector<UDTRow> rows = udtRows("Motor", "SINT, BIT*9, DINT");
    rows[1][udtfield::MemberName] = QStringLiteral("ZZZZZZZZZZMotor0");
    t.UDTData.appendRows(rows);
    EXPECT_EQ(CalcThisUDT(t, "Motor"), QStringLiteral("8"));
    CalcUDTDataBytes(t);
    EXPECT_EQ(t.UDTData[1][udtfield::ByteSize], QStringLiteral("8"));
}

// Nested types are sized before the types that hold them, so a size never
// depends on where a type stands in the table.
TEST(TypeSizes, NestedTypesInEitherOrder)
{
    for (bool innerFirst : {true, false}) {
        TypeTables t;
        if (innerFirst)
            addUDT(t.UDTData, "Inner", "SINT, DINT");
        addUDT(t.UDTData, "Outer", "Inner, Inner[2], DINT, MYINT[3]");
        addUDT(t.UDTData, "MYINT", "DINT, DINT");
        if (!innerFirst)
            addUDT(t.UDTData, "Inner", "SINT, DINT");
        EXPECT_EQ(CalcThisUDT(t, "Outer"), QStringLiteral("52")) << innerFirst;
        StoreUDTSizes(t, TypeSource::Project);
        EXPECT_EQ(UDTBytesByName(t, "Outer"), QStringLiteral("52")) << innerFirst;
        EXPECT_EQ(UDTBytesByName(t, "Inner"), QStringLiteral("8")) << innerFirst;
        CalcUDTDataBytes(t);
        EXPECT_EQ(UDTBytesByName(t, "Outer"), QStringLiteral("52")) << innerFirst;
        // The import table's types nest the same way.
        TypeTables imp;
        imp.UDTImpData = t.UDTData;
        EXPECT_EQ(CalcThisImportUDT(imp, "Outer"), QStringLiteral("52")) << innerFirst;
    }
}

// A member's whole type text names its type: "Mid[4]" with no dimension of
// its own (as a component file may write it) is no type, so the type that
// holds it cannot be sized; Mid with the dimension 4 is four of Mid.
TEST(TypeSizes, ATypeTextWithItsOwnSubscriptNamesNoType)
{
    struct Row {
        const char *type;
        const char *dims;
        const char *bytes;
    };
    for (const Row &r : {Row{"Mid[4]", "0", "??"}, Row{"Mid[4]", "", "??"}, Row{"Mid", "4", "16"},
                         Row{"Mid", "0", "4"}}) {
        SCOPED_TRACE(std::string(r.type) + " dims '" + r.dims + "'");
        TypeTables t;
        for (UDTTable *table : {&t.UDTData, &t.UDTImpData}) {
            addUDT(*table, "Inner", "DINT");
            addUDT(*table, "Mid", "Inner");
            std::vector<UDTRow> outer = udtRows("Outer", "DINT");
            outer[1][udtfield::DataType] = QString::fromLatin1(r.type);
            outer[1][udtfield::Dimensions] = QString::fromLatin1(r.dims);
            table->appendRows(outer);
        }
        EXPECT_EQ(CalcThisUDT(t, "Outer"), QString::fromLatin1(r.bytes));
        CalcUDTImportDataBytes(t);
        EXPECT_EQ(t.UDTImpData[t.UDTImpData.rowsOf("Outer").front()][udtfield::ByteSize], QString::fromLatin1(r.bytes));
        EXPECT_EQ(t.UDTImpData[t.UDTImpData.rowsOf("Mid").front()][udtfield::ByteSize], QStringLiteral("4"));
    }
}

// Why a type cannot be sized names the member and the cause, through its
// nested types; a type that sizes has no reason.
TEST(TypeSizes, WhyATypeCannotBeSizedNamesItsMember)
{
    struct Case {
        const char *type;
        const char *dims;
        const char *why;
    };
    const Case cases[] = {
        {"Mid", "4", ""},
        {"Mid[4]", "0",
         "Outer cannot be sized: its member M0 is of the type \"Mid[4]\", which names no data type: an array member "
         "names its type alone and gives its elements as its dimension (Mid with the dimension 4)."},
        {"DINT", "x", "Outer cannot be sized: its member M0 has the dimension \"x\", which is no number of elements."},
        {"Gone", "", "Outer cannot be sized: its member M0 is of the type Gone, which neither the project nor the import holds."},
        {"Bad", "",
         "Outer cannot be sized: its member M0 is of the data type Bad, which cannot be sized: its member M0 is of the "
         "type Nowhere, which neither the project nor the import holds."},
        {"Loop", "", "Outer cannot be sized: its member M0 is of the type Loop, which holds itself through its members."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.type) + " dims '" + c.dims + "'");
        TypeTables t;
        addUDT(t.UDTImpData, "Inner", "DINT");
        addUDT(t.UDTImpData, "Mid", "Inner");
        addUDT(t.UDTData, "Bad", "Nowhere");
        addUDT(t.UDTImpData, "Loop", "Loop");
        std::vector<UDTRow> outer = udtRows("Outer", "DINT");
        outer[1][udtfield::DataType] = QString::fromLatin1(c.type);
        outer[1][udtfield::Dimensions] = QString::fromLatin1(c.dims);
        t.UDTImpData.appendRows(outer);
        const QString why = QString::fromLatin1(c.why);
        EXPECT_EQ(CalcThisImportUDT(t, "Outer") == u"??", !why.isEmpty()) << CalcThisImportUDT(t, "Outer").toStdString();
        EXPECT_EQ(WhyUDTUnsized(t, TypeSource::Import, "Outer"), why);
    }
}

TEST(TypeSizes, AnImportedTypeStandsInForTheProjectsOfThatName)
{
    TypeTables t;
    addUDT(t.UDTData, "Holder", "Pos[3]");
    addUDT(t.UDTData, "Pos", "DINT, DINT", "8");
    addUDT(t.UDTImpData, "Pos", "DINT, DINT, DINT", "12");
    EXPECT_EQ(CalcThisUDT(t, "Holder"), QStringLiteral("36"));
    EXPECT_EQ(UDTBytesByName(t, "Pos[3]"), QStringLiteral("12"));
    addInstruction(t, "Inst", "Pos");
    EXPECT_EQ(CalcAOILTBytes(t, "Inst"), QStringLiteral("12"));
    // An instruction member takes the instruction's stored size.
    t.AOIDefns[1][defnfield::ByteSize] = QStringLiteral("16");
    addUDT(t.UDTData, "Station", "DINT, Inst[2]");
    EXPECT_EQ(CalcThisUDT(t, "Station"), QStringLiteral("36"));
}

// A type that holds itself has no size: every type on the cycle, and every
// type holding one of them, is "??", and no calculator runs without end.
TEST(TypeSizes, TypesOnACycle)
{
    TypeTables t;
    addUDT(t.UDTData, "A", "DINT, B");
    addUDT(t.UDTData, "B", "A[2]");
    addUDT(t.UDTData, "C", "A");
    addUDT(t.UDTData, "Self", "Self[2]");
    addUDT(t.UDTData, "Held", "DINT");
    addUDT(t.UDTData, "Via", "DINT, Loop");
    addInstruction(t, "Loop", "Via");
    const QStringList before = dump(t);
    for (const char *name : {"A", "B", "C", "Self", "Via"})
        EXPECT_EQ(CalcThisUDT(t, name), QStringLiteral("??")) << name;
    EXPECT_EQ(CalcThisUDT(t, "Held"), QStringLiteral("4"));
    EXPECT_EQ(CalcAOIParBytes(t, "Loop"), QStringLiteral("??"));
    EXPECT_EQ(dump(t), before);
    CalcUDTDataBytes(t);
    EXPECT_EQ(UDTBytesByName(t, "A"), QStringLiteral("??"));
    EXPECT_EQ(UDTBytesByName(t, "Held"), QStringLiteral("4"));
    StoreUDTSizes(t, TypeSource::Project);
    EXPECT_EQ(UDTBytesByName(t, "Self"), QStringLiteral("??"));
    EXPECT_EQ(UDTBytesByName(t, "Held"), QStringLiteral("4"));
}

TEST(TypeSizes, StoringGoesOnPastATypeThatCannotBeSized)
{
    TypeTables t;
    addUDT(t.UDTData, "Alpha", "DINT, Mystery", "4");
    addUDT(t.UDTData, "Beta", "SINT, SINT", "99");
    addUDT(t.UDTData, "Empty", "", "7");
    CalcUDTDataBytes(t);
    EXPECT_EQ(UDTBytesByName(t, "Alpha"), QStringLiteral("??"));
    EXPECT_EQ(UDTBytesByName(t, "Beta"), QStringLiteral("4"));
    EXPECT_EQ(UDTBytesByName(t, "Empty"), QStringLiteral("7"));
}

TEST(TypeSizes, EmptyAnswers)
{
    TypeTables t;
    EXPECT_EQ(CalcAOILTBytes(t, "Inst"), QString()); // no local tag at all
    addUDT(t.UDTData, "Bare", "");
    addInstruction(t, "Inst", "DINT");
    EXPECT_EQ(CalcThisUDT(t, ""), QString());
    EXPECT_EQ(CalcThisUDT(t, "Nope"), QString());
    EXPECT_EQ(CalcThisUDT(t, "Bare"), QString());
    EXPECT_EQ(CalcAOIParBytes(t, "Nope"), QString());
    EXPECT_EQ(CalcAOILTBytes(t, "Nope"), QStringLiteral("0"));
    EXPECT_EQ(UDTBytesByName(t, ""), QString());
    EXPECT_EQ(AOIBytesByName(t, "Nope"), QString());
}

TEST(InstructionSizes, ParametersAndLocalTags)
{
    TypeTables t;
    t.AOIDefns.appendRows({defnRow("Valve")});
    t.AOIPars.appendRows({parRow("Valve", "EnableIn", "BOOL", "0", "Input"),
                          parRow("Valve", "EnableOut", "BOOL", "0", "Output"),
                          parRow("Valve", "Cmd", "DINT", "0", "Input"), parRow("Valve", "Done", "BOOL", "0", "Output"),
                          parRow("Valve", "Ref", "DINT", "0", "InOut")});
    EXPECT_EQ(CalcAOIParBytes(t, "Valve"), QStringLiteral("12"));
    // Element rows of a local tag array add nothing; what follows the
    // definition's rows (another definition or the spare) does not matter.
    AOITagRow element;
    element[aoitagfield::DataType] = QStringLiteral("DINT");
    element[aoitagfield::Index] = QStringLiteral("[0]");
    t.AOITags.appendRows({tagRow("Valve", "Steps", "DINT", "2"), element, element, tagRow("Valve", "B1", "BOOL", "0"),
                          tagRow("Valve", "B2", "BOOL", "0")});
    EXPECT_EQ(CalcAOILTBytes(t, "Valve"), QStringLiteral("12"));
    t.AOITags.appendRows({tagRow("Pump", "X", "REAL", "0")});
    EXPECT_EQ(CalcAOILTBytes(t, "Valve"), QStringLiteral("12"));
    EXPECT_EQ(CalcAOILTBytes(t, "Pump"), QStringLiteral("4"));
}

TEST(StoredSizes, LookupsByName)
{
    TypeTables t;
    t.AOIDefns.appendRows({defnRow("Valve", "16"), defnRow("Valve", "20")});
    EXPECT_EQ(AOIBytesByName(t, "Valve"), QStringLiteral("20"));
    EXPECT_EQ(LookUpAOIBytes(t, "Valve[2]"), QStringLiteral("20"));
    t.AOIImpDefns.appendRows({defnRow("Valve", "24")});
    EXPECT_EQ(AOIBytesByName(t, "Valve"), QStringLiteral("24"));
    addUDT(t.UDTData, "Pos", "DINT", "4");
    EXPECT_EQ(LookUpUDTBytes(t, "Pos[3]"), QStringLiteral("4"));
    EXPECT_EQ(UDTBytesByName(t, "pos"), QString());
}
