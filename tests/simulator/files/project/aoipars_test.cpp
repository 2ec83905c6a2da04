// Add-On Instruction calls in rung text: the file form read into the memory
// form with the parameter symbols, and the memory form written back.

#include "simulator/files/project/aoipars.h"

#include "simulator/files/project/projectwriter.h"
#include "simulator/files/project/typereaders.h"
#include "simulator/state/progfields.h"
#include "simulator/tags/db/schema.h"
#include "simulator/tags/loaders/aliassetup.h"
#include "tests/support/projectfixture.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/tempfolder.h"

#include <QFile>
#include <QRegularExpression>
#include "simulator/state/simulator.h"

#include <gtest/gtest.h>

namespace varnholt {
namespace {

// Checks both directions of an Add-On Instruction call: SetAOIPars rewrites the rungs of a
// Simulator in place and adds the parameter symbols, and AOIParConverter turns such a rung into
// file text again. The helpers fill the tables by hand, and the definitions have to be there
// before SetAOIPars runs, because they say which operands a call has. The file form holds the
// instance tag and the required parameters; the memory form adds the visible optional ones with
// their defaults. The last test takes the same path through ReadProjectSections and
// WriteProjectXML.
void addPar(Simulator &sim, const QString &aoi, const QString &name, bool required, bool visible,
            const QString &defaultValue = {})
{
    AOIParRow p{};
    p[parfield::Owner] = aoi;
    p[parfield::Name] = name;
    p[parfield::DataType] = u"DINT"_qs;
    p[parfield::Required] = required ? u"true"_qs : u"false"_qs;
    p[parfield::Visible] = visible ? u"true"_qs : u"false"_qs;
    p[parfield::Value] = defaultValue;
    sim.Types.AOIPars.push_back(p);
}

// Each definition starts with two parameters that are neither required nor visible. Their defaults
// 1 and 0 must not turn up in any call.
void addDefinition(Simulator &sim, const QString &name)
{
    AOIDefnRow d{};
    d[defnfield::Name] = name;
    sim.Types.AOIDefns.push_back(d);
    addPar(sim, name, u"EnableIn"_qs, false, false, u"1"_qs);
    addPar(sim, name, u"EnableOut"_qs, false, false, u"0"_qs);
}

// The worked example's MyAOI (In1 required, Opt visible with default 5,
// Out1 required) and Other (one required and visible parameter).
void addDefinitions(Simulator &sim)
{
    // The order of these calls is the order of the operands: the memory form of a call is the tag,
    // In1, Opt, Out1.
    addDefinition(sim, u"MyAOI"_qs);
    addPar(sim, u"MyAOI"_qs, u"In1"_qs, true, true);
    addPar(sim, u"MyAOI"_qs, u"Opt"_qs, false, true, u"5"_qs);
    addPar(sim, u"MyAOI"_qs, u"Out1"_qs, true, true);
    addDefinition(sim, u"Other"_qs);
    addPar(sim, u"Other"_qs, u"Level"_qs, true, true);
}

// One program of one routine holding the rungs, and the spare row.
void setRungs(Simulator &sim, const QStringList &rungs, const QString &program = u"MainProgram"_qs)
{
    // assign drops the rows of an earlier call. Row 0 is then the program, row 1 the routine, and
    // the rungs start at row 2.
    sim.ProgData.assign(1, ProgRow{});
    sim.ProgData[0][progfield::ProgName] = program;
    ProgRow routine{};
    routine[progfield::RoutName] = u"MainRoutine"_qs;
    sim.ProgData.push_back(routine);
    for (const QString &text : rungs) {
        ProgRow rung{};
        rung[progfield::RungText] = text;
        sim.ProgData.push_back(rung);
    }
    sim.ProgData.push_back(ProgRow{});
}

QStringList symbolsOf(const Simulator &sim)
{
    QStringList out;
    // Leaves out entry 0 and stops before the spare entry, so only symbols that were added are
    // listed.
    for (int i = 1; i < sim.Tags.Symbols.spare(); ++i)
        out << sim.Tags.Symbols[i].AliasName + u'=' + sim.Tags.Symbols[i].BaseTag;
    return out;
}

// Skips the program row and the routine row, so i is the rung number counted from 0.
QString rungAt(const Simulator &sim, std::size_t i) { return sim.ProgData[i + 2][progfield::RungText]; }

TEST(AOIPars, FileFormToMemoryFormAndBack)
{
    struct Case {
        const char *file, *memory;
        QStringList symbols;
        const char *back; // the file text again (null: the file text itself)
    };
    // In "MyAOI(T1,a,b);" a goes to In1 and b to Out1, and the default 5 of Opt is put between
    // them. A missing operand becomes "?" and is written back as such. Only tags get a symbol: 3,
    // "?", "{...}" and an empty operand get none. Names are matched by case, so "myaoi" is left
    // alone, and the comma in "Arr[1,2]" does not split the operand. The backslash in "?\?" keeps
    // the compiler from reading a trigraph.
    const Case cases[] = {
        {"XIC(Start)MyAOI(T1,a,b);", "XIC(Start)MyAOI(T1,a,5,b);", {u"T1.In1=a"_qs, u"T1.Out1=b"_qs}, nullptr},
        {"MyAOI(T1,a);", "MyAOI(T1,a,5,?);", {u"T1.In1=a"_qs}, "MyAOI(T1,a,?);"},
        {"MyAOI(T1,a,b,c,d);", "MyAOI(T1,a,5,b);", {u"T1.In1=a"_qs, u"T1.Out1=b"_qs}, "MyAOI(T1,a,b);"},
        {"MyAOI(T1,3,b);", "MyAOI(T1,3,5,b);", {u"T1.Out1=b"_qs}, nullptr},
        {"XIC(s)[MyAOI(T1,a,b),OTE(x)];", "XIC(s)[MyAOI(T1,a,5,b),OTE(x)];", {u"T1.In1=a"_qs, u"T1.Out1=b"_qs},
         nullptr},
        {"myaoi(T1,a,b);", "myaoi(T1,a,b);", {}, nullptr},
        {"MyAOI(T1,a,b)MyAOI(T2,c,d);", "MyAOI(T1,a,5,b)MyAOI(T2,c,5,d);",
         {u"T1.In1=a"_qs, u"T1.Out1=b"_qs, u"T2.In1=c"_qs, u"T2.Out1=d"_qs}, nullptr},
        {"MyAOI(T1,a,b)Other(U1,lvl);", "MyAOI(T1,a,5,b)Other(U1,lvl);",
         {u"T1.In1=a"_qs, u"T1.Out1=b"_qs, u"U1.Level=lvl"_qs}, nullptr},
        {"CPT(x,(a+b)*c)MyAOI(T1,a,b);", "CPT(x,(a+b)*c)MyAOI(T1,a,5,b);", {u"T1.In1=a"_qs, u"T1.Out1=b"_qs},
         nullptr},
        {"MyAOI(T1,Arr[1,2],b);", "MyAOI(T1,Arr[1,2],5,b);", {u"T1.In1=Arr[1,2]"_qs, u"T1.Out1=b"_qs}, nullptr},
        {"MyAOI(T1,?,?\?);", "MyAOI(T1,?,5,?\?);", {}, nullptr},
        {"MyAOI(T1,{...},);", "MyAOI(T1,{...},5,);", {}, nullptr},
        {";", ";", {}, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        // A new simulator for each case, since symbols left from the case before would show up in
        // the list.
        Simulator sim;
        addDefinitions(sim);
        setRungs(sim, {QString::fromUtf8(c.file)});
        EXPECT_TRUE(SetAOIPars(sim).unread.isEmpty());
        EXPECT_EQ(rungAt(sim, 0), QString::fromUtf8(c.memory));
        EXPECT_EQ(symbolsOf(sim), c.symbols);
        const AOIParConverter converter(sim);
        // Converts the rung as it now stands in memory, so this checks the whole way there and
        // back and not the two halves apart.
        EXPECT_EQ(converter.ConvertAOIPars(rungAt(sim, 0)), QString::fromUtf8(c.back ? c.back : c.file));
    }
}

TEST(AOIPars, DefinitionWithoutVisibleParametersKeepsTheInstanceOnly)
{
    Simulator sim;
    addDefinition(sim, u"Bare"_qs);
    // A hidden parameter is no operand in either form, so its default 3 must not appear and the
    // call stays as it was.
    addPar(sim, u"Bare"_qs, u"Hidden"_qs, false, false, u"3"_qs);
    setRungs(sim, {u"Bare(B1);"_qs});
    const AOIParsReport report = SetAOIPars(sim);
    EXPECT_TRUE(report.unread.isEmpty());
    EXPECT_TRUE(report.extraOperands.isEmpty());
    EXPECT_EQ(rungAt(sim, 0), u"Bare(B1);");
}

// Operands beyond the tag and the required parameters' belong to no
// parameter: the memory form, and so every save, holds the call without
// them, and each such call is told with its place, never lost untold.
TEST(AOIPars, OperandsBeyondTheDefinitionAreTold)
{
    // told is the full message, one for each call with too many operands, and empty where the call
    // fits or is short.
    struct Case {
        const char *rung, *memory;
        QStringList told;
    };
    // The numbers in the message leave out the instance tag: "MyAOI(T1,a,b,c,d);" gives 4 where 2
    // are taken, and c, d are named as left over. In the second message " Arr[1,2] " is one
    // operand despite its comma, loses its blanks, and turns the wording to the singular.
    const Case cases[] = {
        {"MyAOI(T1,a,b);", "MyAOI(T1,a,5,b);", {}},
        {"MyAOI(T1,a);", "MyAOI(T1,a,5,?);", {}},
        {"MyAOI(T1,a,b,c,d);", "MyAOI(T1,a,5,b);",
         {u"Rung 0 of the routine 'MainRoutine' in the program 'MainProgram': the call of MyAOI for 'T1' gives 4 "
          "operands, and MyAOI takes 2; c, d are left out, and a save writes the call without them."_qs}},
        {"XIC(s)Other(U1,lvl, Arr[1,2] )MyAOI(T2,a,b);", "XIC(s)Other(U1,lvl)MyAOI(T2,a,5,b);",
         {u"Rung 0 of the routine 'MainRoutine' in the program 'MainProgram': the call of Other for 'U1' gives 2 "
          "operands, and Other takes 1; Arr[1,2] is left out, and a save writes the call without it."_qs}},
        {"Bare(B1,x,y);", "Bare(B1);",
         {u"Rung 0 of the routine 'MainRoutine' in the program 'MainProgram': the call of Bare for 'B1' gives 2 "
          "operands, and Bare takes 0; x, y are left out, and a save writes the call without them."_qs}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rung);
        Simulator sim;
        addDefinitions(sim);
        // Bare takes no operands besides its tag, so here every further operand is one too many.
        addDefinition(sim, u"Bare"_qs);
        addPar(sim, u"Bare"_qs, u"Hidden"_qs, false, false, u"3"_qs);
        setRungs(sim, {QString::fromUtf8(c.rung)});
        const AOIParsReport report = SetAOIPars(sim);
        EXPECT_TRUE(report.unread.isEmpty());
        EXPECT_EQ(report.extraOperands, c.told);
        EXPECT_EQ(rungAt(sim, 0), QString::fromUtf8(c.memory));
    }
}

TEST(AOIPars, UnbalancedRungStaysAsReadAndIsNamed)
{
    Simulator sim;
    addDefinitions(sim);
    // Rung 1 lacks a closing parenthesis and rung 2 has one too many. The sound rungs before and
    // after them are still converted, so one bad rung does not end the pass.
    setRungs(sim, {u"MyAOI(T1,a,b);"_qs, u"XIC(a)MyAOI(T2,c,d;"_qs, u"MyAOI(T3,e,f));"_qs, u"MyAOI(T4,g,h);"_qs});
    EXPECT_EQ(SetAOIPars(sim).unread,
              QStringList({u"MainProgram, MainRoutine, rung 1"_qs, u"MainProgram, MainRoutine, rung 2"_qs}));
    EXPECT_EQ(rungAt(sim, 0), u"MyAOI(T1,a,5,b);");
    EXPECT_EQ(rungAt(sim, 1), u"XIC(a)MyAOI(T2,c,d;");
    EXPECT_EQ(rungAt(sim, 2), u"MyAOI(T3,e,f));");
    EXPECT_EQ(rungAt(sim, 3), u"MyAOI(T4,g,5,h);");
    const AOIParConverter converter(sim);
    // The way back leaves an unbalanced rung alone as well, so a save writes it as it was read.
    EXPECT_EQ(converter.ConvertAOIPars(rungAt(sim, 1)), u"XIC(a)MyAOI(T2,c,d;");
}

// An instance row of AOIProps: definition, parameter, flags, tag, marker.
void addProp(Simulator &sim, const QString &tag, const QString &marker, const QString &par, bool required,
             bool visible)
{
    TextRow<23> p{};
    p[propfield::Aoi] = u"MyAOI"_qs;
    p[propfield::Member] = par;
    p[propfield::DataType] = u"DINT"_qs;
    p[propfield::Required] = required ? u"true"_qs : u"false"_qs;
    p[propfield::Visible] = visible ? u"true"_qs : u"false"_qs;
    p[propfield::Instance] = tag;
    p[propfield::Index] = marker;
    sim.AOIProps.push_back(p);
}

// The file keeps no parameter flags of a call: a call's instance rows that
// disagree with its definition (a parameter made optional in the definition
// after the instance was made) must not change what the save writes, or the
// next open, which reads by the definition, moves the operands into other
// parameters.
TEST(AOIPars, ACallIsWrittenByTheFlagsTheOpenReadsItWith)
{
    Simulator sim;
    addDefinitions(sim);
    // These rungs are already in the memory form, so SetAOIPars is not called before the
    // conversion. T9 gets no instance rows at all and must be written by the same rule.
    setRungs(sim, {u"MyAOI(T1,a,5,b)MyAOI(T9,p,5,q);"_qs, u"MyAOI(T1,c,7,d)XIC(z)MyAOI(T1,e,5,f);"_qs});
    for (const QString &marker : {u"[1]"_qs, u"[2]"_qs, u"[3]"_qs}) {
        addProp(sim, u"T1"_qs, marker, u"EnableIn"_qs, false, false);
        // The rows marked [3] call In1 optional, and those marked [2] call Opt required. Going by
        // them, the second call of T1 would be written with its 7 and the third without its e. The
        // next open would then put 7 into Out1, or f into In1.
        addProp(sim, u"T1"_qs, marker, u"In1"_qs, marker != u"[3]", true);
        addProp(sim, u"T1"_qs, marker, u"Opt"_qs, marker == u"[2]", true);
        addProp(sim, u"T1"_qs, marker, u"Out1"_qs, true, true);
    }
    const QStringList memory{rungAt(sim, 0), rungAt(sim, 1)};
    const AOIParConverter converter(sim);
    QStringList file{converter.ConvertAOIPars(memory[0]), converter.ConvertAOIPars(memory[1])};
    EXPECT_EQ(file, QStringList({u"MyAOI(T1,a,b)MyAOI(T9,p,q);"_qs, u"MyAOI(T1,c,d)XIC(z)MyAOI(T1,e,f);"_qs}));

    // Read back, every operand stands in its own parameter again; only the
    // optional parameter's operand comes back as its default.
    Simulator reopened;
    addDefinitions(reopened);
    setRungs(reopened, file);
    // Had the conversion kept an operand too many, this report would name it.
    const AOIParsReport report = SetAOIPars(reopened);
    EXPECT_TRUE(report.extraOperands.isEmpty()) << report.extraOperands.join(u'\n').toStdString();
    EXPECT_EQ(rungAt(reopened, 0), memory[0]);
    EXPECT_EQ(rungAt(reopened, 1), u"MyAOI(T1,c,5,d)XIC(z)MyAOI(T1,e,5,f);");
}

TEST(AOIPars, ScannerCutsByDepth)
{
    // Only calls at the outer level are listed: the group "(a+b)" and the call "f(1)" lie inside
    // operands, so two instructions are found and not four.
    const auto found = scanInstructions(u"CPT(x,(a+b)*c)[,MyAOI(T1,f(1),b)]"_qs);
    ASSERT_TRUE(found);
    ASSERT_EQ(found->size(), 2u);
    EXPECT_EQ((*found)[0].name, u"CPT");
    EXPECT_EQ((*found)[1].name, u"MyAOI");
    // operandStart is the first character after the opening parenthesis and operandEnd the
    // position of the closing one, so their difference is the length of the operand text.
    EXPECT_EQ(u"CPT(x,(a+b)*c)[,MyAOI(T1,f(1),b)]"_qs.mid((*found)[1].operandStart,
                                                        (*found)[1].operandEnd - (*found)[1].operandStart),
              u"T1,f(1),b");
    // Unbalanced text gives no list at all, which a caller can tell from the empty list of a rung
    // without instructions.
    EXPECT_FALSE(scanInstructions(u"XIC(a"_qs));
    EXPECT_FALSE(scanInstructions(u"a)"_qs));
    // Commas inside brackets or parentheses do not split. Blanks are kept, as in " a[1,2]", and a
    // comma at the end gives one more, empty operand, so positions still match the parameters.
    EXPECT_EQ(splitCallOperands(u"T1, a[1,2],f(x,y),"), QStringList({u"T1"_qs, u" a[1,2]"_qs, u"f(x,y)"_qs, u""_qs}));
}

// Through open and save: the project's definitions come from a reader that
// knows the fixture's two instructions.
class CallReaders : public ProjectComponentReaders {
public:
    // Ignores the node it is given, so the definitions are those of addDefinitions whatever the
    // file says about them.
    bool DoAOIs(const platform::xml::Node &, Simulator &sim) override
    {
        addDefinitions(sim);
        return true;
    }
};

QStringList rungTextsOf(const QByteArray &file)
{
    // The lazy group stops at the first end of a CDATA section; a greedy one would run on to the
    // last rung of the file. The option lets a text span lines.
    static const QRegularExpression text(QStringLiteral("<Text>\\s*<!\\[CDATA\\[(.*?)\\]\\]>"),
                                         QRegularExpression::DotMatchesEverythingOption);
    QStringList out;
    for (const auto &m : text.globalMatch(QString::fromUtf8(file)))
        out << m.captured(1);
    return out;
}

TEST(AOIPars, OpenAndSaveGiveTheFileRungsBack)
{
    testsupport::TempFolder folder;
    testsupport::ScriptedDialogs dialogs;
    // Scripted before the file is read, since the box comes up while the sections are being read.
    dialogs.expectBoxContaining(platform::kAppTitle,
                                u"unbalanced parentheses; their Add-On Instruction calls are kept as the file has "
                                "them:\nFill, Main, rung 2"_qs);
    Simulator sim;
    // An in-memory database leaves no file behind. The schema has to exist before the project is
    // read into it.
    ASSERT_TRUE(sim.conn.open(u":memory:"_qs).ok);
    ASSERT_TRUE(createTagSchema(sim.conn).ok);
    AliasSetupStandIn aliases{&sim.HoldPTV};
    TagValueStoreStandIn values;
    CallReaders components;
    ProjectLoadSteps steps{components};
    ProjectReadContext ctx{sim, aliases, values, components, steps};
    const QString path = testing::projectFixture(u"aoicalls.V5X"_qs);
    const ReadStatus read = ReadProjectSections(ctx, path);
    ASSERT_TRUE(read.ok) << read.error.toStdString();

    QStringList inMemory;
    // Program and routine rows have no rung text, so this test leaves the rungs only.
    for (const ProgRow &row : sim.ProgData)
        if (!row[progfield::RungText].isEmpty())
            inMemory << row[progfield::RungText];
    EXPECT_EQ(inMemory, QStringList({u"XIC(Start)MyAOI(T1,a,5,b);"_qs,
                                     u"CPT(x,(a+b)*c)[MyAOI(T1,c,5,d),Other(U1,lvl)];"_qs,
                                     u"XIC(a)MyAOI(T2,e,f;"_qs, u"MyAOI(T3,Arr[1,2],5,g)Other(U2,3);"_qs,
                                     u"MyAOI(T1,h,5,i);"_qs}));
    // A later call of an instance re-points its members.
    QStringList symbols = symbolsOf(sim);
    // Sorted, so that the check is about which symbols exist and not about the order they were
    // added in.
    symbols.sort();
    // T1 is called with a and b, then c and d, then h and i, and only the last pair remains. T2 is
    // missing because its rung is unbalanced, and U2 because its operand is the number 3.
    EXPECT_EQ(symbols, QStringList({u"T1.In1=h"_qs, u"T1.Out1=i"_qs, u"T3.In1=Arr[1,2]"_qs, u"T3.Out1=g"_qs,
                                    u"U1.Level=lvl"_qs}));

    QFile in(path);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QStringList original = rungTextsOf(in.readAll());
    // Without this count, a pattern that found nothing in either file would make the comparison at
    // the end pass.
    ASSERT_EQ(original.size(), 5);
    const QString saved = folder.filePath(u"saved.V5X"_qs);
    const WriteStatus written = WriteProjectXML(sim, saved);
    ASSERT_TRUE(written.ok) << written.error.toStdString();
    QFile out(saved);
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    // Covers all five rungs, the unbalanced one included: each goes back to the file exactly as it
    // was read.
    EXPECT_EQ(rungTextsOf(out.readAll()), original);
}

} // namespace
} // namespace varnholt
