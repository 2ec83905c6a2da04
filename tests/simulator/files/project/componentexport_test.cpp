// Component files of one data type or one Add-On Instruction: the exact
// bytes of small files, the order of the context (every component after
// those it uses), a data type file read back by the data type import, and
// the export commands with their dialogs, refusals and failures.

#include "simulator/files/project/componentexport.h"

#include "simulator/aoi/aoireaderimport.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/typetables/typesizes.h"
#include "simulator/tags/typetables/udtimport.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/sourcefile.h"
#include "tests/support/tempfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace varnholt::testing {
namespace {

// Passed to every export here, because the files carry an ExportDate: it shows as "Wed Dec 16
// 14:05:09 2026". With the real clock no stored file could match.
const QDateTime kNow(QDate(2026, 12, 16), QTime(14, 5, 9));

// Opens a data type in the flat table. The rows made by member() that follow belong to it until
// the next header, so the order of the rows carries the structure.
UDTRow header(const char *name)
{
    UDTRow r{};
    r[udtfield::Name] = QString::fromUtf8(name);
    r[udtfield::Family] = u"NoFamily"_qs;
    r[udtfield::Class] = u"User"_qs;
    return r;
}

// Makes a member row, whose Name stays empty because the member's own name goes into MemberName.
// An array can be given within the type, as in "Mid[4]", while Dimensions stays "0".
UDTRow member(const char *name, const char *type)
{
    UDTRow r{};
    r[udtfield::MemberName] = QString::fromUtf8(name);
    r[udtfield::DataType] = QString::fromUtf8(type);
    r[udtfield::Dimensions] = u"0"_qs;
    r[udtfield::Radix] = u"Decimal"_qs;
    r[udtfield::Hidden] = u"false"_qs;
    return r;
}

// Makes a definition row with constant dates. EditedDate comes back in the exported root element
// as TargetLastEdited, and an extension, if given, as RevisionExtension.
AOIDefnRow definition(const char *name, const char *extension = "")
{
    AOIDefnRow d{};
    d[defnfield::Name] = QString::fromUtf8(name);
    d[defnfield::Revision] = u"1.0"_qs;
    d[defnfield::RevisionExtension] = QString::fromUtf8(extension);
    d[defnfield::ExecutePrescan] = d[defnfield::ExecutePostscan] = d[defnfield::ExecuteEnableInFalse] = u"false"_qs;
    d[defnfield::CreatedDate] = u"2026-12-16T09:30:05.000Z"_qs;
    d[defnfield::CreatedBy] = u"student"_qs;
    d[defnfield::EditedDate] = u"2026-12-17T10:00:00.000Z"_qs;
    d[defnfield::EditedBy] = u"student"_qs;
    d[defnfield::SoftwareRevision] = u"17.00"_qs;
    return d;
}

// Makes a tag with no value and the Radix Decimal, whatever its type. Callers that need an array
// set the dimensions on the returned row.
AOITagRow localTag(const char *owner, const char *name, const char *type)
{
    AOITagRow t{};
    t[aoitagfield::Owner] = QString::fromUtf8(owner);
    t[aoitagfield::Name] = QString::fromUtf8(name);
    t[aoitagfield::DataType] = QString::fromUtf8(type);
    t[aoitagfield::Radix] = u"Decimal"_qs;
    return t;
}

// Rows from record 1 on (clearing keeps the empty record 0).
template <class Table, class Row>
void fill(Table &table, std::initializer_list<Row> rows)
{
    // The pushed rows therefore begin at 1, and the record numbers in the tests count from there.
    table.clear();
    for (const Row &r : rows)
        table.push_back(r);
}

// X uses A, B and C; B uses A; C uses E. A scan that loses its place when
// it drops a duplicate never reaches E.
void skipCase(TypeTables &t)
{
    // B names A again after X has done so, which is the duplicate, and E is reachable through C
    // alone. The expected order is A, B, E, C, X, though E stands behind C in the table.
    fill<UDTTable, UDTRow>(t.UDTData, {header("A"), member("V", "DINT"), header("B"), member("a", "A"),
                                       header("C"), member("e", "E"), header("E"), member("V", "REAL"),
                                       header("X"), member("a", "A"), member("b", "B"), member("c", "C")});
}

struct Fixture {
    const char *golden; // file under tests/fixtures/l5x
    const char *component;
    // Chooses the table in which build() looks for the component: true for the instruction
    // definitions, false for the data types.
    bool instruction;
    // A plain function pointer, so the entries can use skipCase or a lambda, but the lambda must
    // not capture anything.
    void (*make)(TypeTables &);
};

// Some tests and the command tests' SetUp take entries by number: 3 is the data type that uses an
// instruction, 4 the instruction with a local tag. New entries belong at the end, or those numbers
// point to other cases.
const Fixture kFixtures[] = {
    {"chain.L5X", "Outer", false,
     [](TypeTables &t) {
         // Listed from the outside in, so table order is the reverse of the order the file needs.
         // Copying the table as it stands would put Outer before Mid.
         fill<UDTTable, UDTRow>(t.UDTData, {header("Outer"), member("m", "Mid[4]"), header("Mid"),
                                            member("i", "Inner"), header("Inner"), member("v", "DINT")});
     }},
    {"diamond.L5X", "X", false,
     [](TypeTables &t) {
         // X names B twice directly and once more through C, and C stands before B in the table. B
         // still has to come out once and ahead of C.
         fill<UDTTable, UDTRow>(t.UDTData, {header("X"), member("b", "B"), member("c", "C"), member("b2", "B"),
                                            header("C"), member("b", "B"), header("B"), member("v", "INT")});
     }},
    {"skip.L5X", "X", false, skipCase},
    {"typewithinstruction.L5X", "Tank", false,
     [](TypeTables &t) {
         // A data type whose member is of an instruction's type, so the file needs context of the
         // other kind as well.
         fill<UDTTable, UDTRow>(t.UDTData, {header("Tank"), member("Level", "REAL"), member("Inlet", "Valve")});
         fill<AOIDefnTable, AOIDefnRow>(t.AOIDefns, {definition("Valve", "beta")});
     }},
    {"instructionlocal.L5X", "Pump", true,
     [](TypeTables &t) {
         // Two steps across both kinds: Pump has a local tag of Motor, and Motor has one of the
         // data type Stats. Pump stands before Motor in the table, but has to come after it in the
         // file.
         fill<UDTTable, UDTRow>(t.UDTData, {header("Stats"), member("Runs", "DINT")});
         fill<AOIDefnTable, AOIDefnRow>(t.AOIDefns, {definition("Pump"), definition("Motor")});
         fill<AOITagTable, AOITagRow>(t.AOITags, {localTag("Pump", "Drive", "Motor"),
                                                   localTag("Motor", "Count", "Stats")});
     }},
    {"basictypes.L5X", "Plain", false,
     [](TypeTables &t) {
         // BOOL and DINT have no rows of their own, so the file holds Plain and no context.
         fill<UDTTable, UDTRow>(t.UDTData, {header("Plain"), member("On", "BOOL"), member("Count", "DINT")});
     }},
};

QString goldenPath(const char *name)
{
    // The path starts at the folder of this source file, not at the working directory of the run.
    // Three steps up from tests/simulator/files/project lead to tests, and fixtures/l5x lies below
    // that.
    return testsupport::sourceFile(__FILE__).dir().absoluteFilePath(QStringLiteral("../../../fixtures/l5x/") +
                                                                    QString::fromUtf8(name));
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened gives empty bytes. Compared with an export this fails the test,
    // so a missing expected file does not pass unnoticed.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Finds the record of the component by its name and exports it with the function for its kind. The
// searches begin at 1, past the empty record.
ComponentBytes build(const Fixture &f, const TypeTables &t)
{
    const ComponentExportInput input{t, u"Plant"_qs, kNow};
    const QString name = QString::fromUtf8(f.component);
    if (f.instruction) {
        for (std::size_t i = 1; i < t.AOIDefns.size(); ++i)
            if (t.AOIDefns[i][defnfield::Name] == name)
                return MakeAOIExport(input, i);
    } else {
        // Member rows have an empty Name, so the comparison can hit header rows only, even where a
        // member is called like a type.
        for (std::size_t i = 1; i < t.UDTData.size(); ++i)
            if (t.UDTData[i][udtfield::Name] == name)
                return MakeUDTExport(input, i);
    }
    // Reached when no row has the name. The failure is recorded, and the empty result makes the
    // callers' checks fail too, without a crash here.
    ADD_FAILURE() << "no component " << f.component;
    return {};
}

TEST(ComponentExport, FilesByteForByte)
{
    for (const Fixture &f : kFixtures) {
        SCOPED_TRACE(f.golden);
        TypeTables t;
        f.make(t);
        const ComponentBytes built = build(f, t);
        ASSERT_TRUE(built) << built.error.toStdString();
        // The three bytes in front are the UTF-8 byte order mark. The escape \xBF ends before "<"
        // because that is no hexadecimal digit.
        EXPECT_TRUE(built.bytes.startsWith("\xEF\xBB\xBF<?xml version='1.0' encoding='UTF-8' standalone='yes'?>"));
        EXPECT_TRUE(built.bytes.endsWith("</Controller>\r\n</REZuzer5000Content>\r\n"));
        const QString golden = goldenPath(f.golden);
        // Needs the value 1, unlike a mere test for being set. The comparison below runs after
        // writing as well, so it also shows that the file was stored as built.
        if (qEnvironmentVariableIntValue("VARNHOLT_WRITE_EXPECTED") == 1) {
            QDir().mkpath(QFileInfo(golden).path());
            // The file object lives in this block alone: leaving it closes the file and puts the
            // buffered bytes on the disk before it is read back.
            QFile out(golden);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            out.write(built.bytes);
        }
        EXPECT_EQ(built.bytes.toStdString(), readAll(golden).toStdString());
    }
}

// The places in the file of each named element, in file order.
QStringList namesInOrder(const QByteArray &bytes, const char *element)
{
    QStringList names;
    const QString text = QString::fromUtf8(bytes);
    // The blank at the end keeps "<DataType " from matching the enclosing "<DataTypes".
    const QString open = QStringLiteral("<%1 ").arg(QString::fromUtf8(element));
    for (qsizetype at = text.indexOf(open); at >= 0; at = text.indexOf(open, at + 1)) {
        // 6 is the length of Name=", so the position is that of the first letter. Searching for
        // the attribute, and not taking the first one, skips the Use="Target" that may stand
        // before it.
        const qsizetype name = text.indexOf(u"Name=\"", at) + 6;
        // From the first letter to the next quote: the difference of the two positions is the
        // length of the name.
        names << text.mid(name, text.indexOf(u'"', name) - name);
    }
    return names;
}

TEST(ComponentExport, ContextComesBeforeWhatUsesIt)
{
    // The lists are the full expected order, the exported component itself at the end of its kind.
    // As they are compared whole, a repeated or an extra component fails as well.
    const struct Case {
        const char *golden;
        QStringList types;
        QStringList instructions;
    } cases[] = {
        {"chain.L5X", {u"Inner"_qs, u"Mid"_qs, u"Outer"_qs}, {}},
        {"diamond.L5X", {u"B"_qs, u"C"_qs, u"X"_qs}, {}},
        {"skip.L5X", {u"A"_qs, u"B"_qs, u"E"_qs, u"C"_qs, u"X"_qs}, {}},
        {"typewithinstruction.L5X", {u"Tank"_qs}, {u"Valve"_qs}},
        {"instructionlocal.L5X", {u"Stats"_qs}, {u"Motor"_qs, u"Pump"_qs}},
        {"basictypes.L5X", {u"Plain"_qs}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.golden);
        // The result is dereferenced at once, so the name of a case must be that of an entry in
        // kFixtures.
        const Fixture &f = *std::find_if(std::begin(kFixtures), std::end(kFixtures),
                                         [&](const Fixture &x) { return qstrcmp(x.golden, c.golden) == 0; });
        TypeTables t;
        f.make(t);
        const ComponentBytes built = build(f, t);
        EXPECT_EQ(namesInOrder(built.bytes, "DataType"), c.types);
        EXPECT_EQ(namesInOrder(built.bytes, "AddOnInstructionDefinition"), c.instructions);
        // The enclosing element must be absent when no instruction is exported, not present and
        // empty.
        EXPECT_EQ(built.bytes.contains("<AddOnInstructionDefinitions"), !c.instructions.isEmpty());
    }
}

TEST(ComponentExport, RootAttributesAndUse)
{
    TypeTables t;
    // Entry 4 is the instruction Pump with Motor and Stats as its context.
    kFixtures[4].make(t);
    const QByteArray aoi = build(kFixtures[4], t).bytes;
    // An empty RevisionExtension still leaves the blank after the revision.
    EXPECT_TRUE(aoi.contains("TargetName=\"Pump\" TargetType=\"AddOnInstructionDefinition\" TargetRevision=\"1.0 \" "
                             "TargetLastEdited=\"2026-12-17T10:00:00.000Z\" ContainsContext=\"true\" "
                             "Owner=\"Varnholt, Brenmark Inc.\" ExportDate=\"Wed Dec 16 14:05:09 2026\""));
    // Motor is there because Pump needs it, and its name follows directly, with no Use attribute.
    // The next line shows the mark that the exported instruction has in its place.
    EXPECT_TRUE(aoi.contains("<AddOnInstructionDefinition Name=\"Motor\""));
    EXPECT_TRUE(aoi.contains("<AddOnInstructionDefinition Use=\"Target\" Name=\"Pump\""));
    // In an instruction's file a line break stands between Controller and DataTypes. In the data
    // type's file below the two follow each other directly, and the break comes after DataTypes.
    EXPECT_TRUE(aoi.contains("<Controller Use=\"Context\" Name=\"Plant\">\r\n<DataTypes"));

    TypeTables u;
    kFixtures[3].make(u);
    const QByteArray type = build(kFixtures[3], u).bytes;
    EXPECT_TRUE(type.contains("<Controller Use=\"Context\" Name=\"Plant\"><DataTypes Use=\"Context\">\r\n"));
    // The extension "beta" belongs to Valve, which is context here, so a context instruction keeps
    // its whole revision.
    EXPECT_TRUE(type.contains("<AddOnInstructionDefinition Name=\"Valve\" Revision=\"1.0\" RevisionExtension=\"beta\""));
    // A data type has no revision, so its root element must not carry the attribute, not even
    // empty.
    EXPECT_FALSE(type.contains("TargetRevision"));
}

TEST(ComponentExport, DependencyCycleEndsAndListsEachOnce)
{
    TypeTables t;
    // P is record 1 with its member in 2, Q is record 3 with its member in 4. The way back goes
    // through the array type "P[2]", which has to be recognised as P.
    fill<UDTTable, UDTRow>(t.UDTData, {header("P"), member("q", "Q"), header("Q"), member("p", "P[2]")});
    const ComponentContext context = UDTContext(t, 1);
    // Only record 3 is left: P, from which the search starts, is not part of its own context. A
    // search that forgot where it had been would run round this circle without end.
    EXPECT_EQ(context.dataTypes, std::vector<std::size_t>{3});
}

// The import reads an exported data type with its whole context, also
// when a type names one data type twice in its Dependencies (X's two B
// members in the diamond).
// A data type exported is read again by the import, every type of it
// sized: an array member (Outer's m, an array of 4 Mid) is written as its
// type and its element count, which the import sizes by.
TEST(ComponentExport, DataTypeFileReadBackByTheImport)
{
    const struct Case {
        const char *golden;
        std::vector<const char *> types;
        // The size is compared as text. For chain.L5X it is 16: Inner holds one DINT of 4 bytes,
        // Mid holds one Inner, also 4, and Outer holds four Mid.
        const char *targetSize; // nullptr: not pinned here
    } cases[] = {
        {"skip.L5X", {"A", "B", "C", "E", "X"}, nullptr},
        {"diamond.L5X", {"B", "C", "X"}, nullptr},
        {"chain.L5X", {"Inner", "Mid", "Outer"}, "16"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.golden);
        const Fixture &f = *std::find_if(std::begin(kFixtures), std::end(kFixtures),
                                         [&](const Fixture &x) { return qstrcmp(x.golden, c.golden) == 0; });
        // A new folder for each case, so the same file name can be used again without meeting the
        // file before.
        testsupport::TempFolder folder;
        TypeTables t;
        f.make(t);
        const ComponentBytes built = build(f, t);
        ASSERT_TRUE(built);
        testsupport::ScriptedDialogs boxes; // any message fails the test
        // The import gets tables of its own, so nothing found in them can come from the tables
        // that were exported.
        TypeTables into;
        AOIImportReaderStandIn reader;
        const UDTImportLoad load = LoadXMLUDTImport(folder.writeFile(u"X.L5X"_qs, built.bytes), into, reader);
        ASSERT_TRUE(load.ok);
        const QString target = QString::fromUtf8(f.component);
        EXPECT_EQ(load.importedName, target);
        for (const char *name : c.types) {
            const QString type = QString::fromUtf8(name);
            // Checked for the context too, not just for the target: each type named in the case
            // needs rows after the import.
            EXPECT_FALSE(into.UDTImpData.rowsOf(type).empty()) << name;
            EXPECT_NE(UDTBytesByName(into, type), u"??"_qs) << name;
        }
        if (c.targetSize)
            EXPECT_EQ(UDTBytesByName(into, target), QString::fromUtf8(c.targetSize));
    }
}

// Makes a BOOL parameter, the type of EnableIn and EnableOut, the two it is used for.
AOIParRow parameter(const char *owner, const char *name, const char *usage, const char *value)
{
    AOIParRow p{};
    p[parfield::Owner] = QString::fromUtf8(owner);
    p[parfield::Name] = QString::fromUtf8(name);
    p[parfield::DataType] = u"BOOL"_qs;
    p[parfield::Radix] = u"Decimal"_qs;
    p[parfield::Required] = p[parfield::Visible] = u"false"_qs;
    p[parfield::Usage] = QString::fromUtf8(usage);
    p[parfield::Value] = QString::fromUtf8(value);
    return p;
}

// An instruction exported and imported again: its system parameters keep
// their defaults, and a DINT[4] local tag whose elements the definition
// keeps no rows of (all at their default but one) has all four, plainly
// and decorated.
TEST(ComponentExport, InstructionFileReadBackByTheImport)
{
    testsupport::TempFolder folder;
    TypeTables t;
    fill<AOIDefnTable, AOIDefnRow>(t.AOIDefns, {definition("Tally")});
    fill<AOIParTable, AOIParRow>(t.AOIPars, {parameter("Tally", "EnableIn", "Input", "1"),
                                             parameter("Tally", "EnableOut", "Output", "0")});
    AOITagRow counts = localTag("Tally", "Counts", "DINT");
    counts[aoitagfield::Dimensions] = u"4"_qs;
    // Has an index and a value but no owner, so it belongs to the row put in front of it, Counts.
    // It is the one element of the four that has a row.
    AOITagRow third{};
    third[aoitagfield::Value] = u"7"_qs;
    third[aoitagfield::Index] = u"[2]"_qs;
    // A TIMER whose members the definition keeps no rows of.
    fill<AOITagTable, AOITagRow>(t.AOITags, {counts, third, localTag("Tally", "Tmr", "TIMER"), AOITagRow{}});
    // Tally is record 1, the first row after the empty one.
    const ComponentBytes built = MakeAOIExport({t, u"Plant"_qs, kNow}, 1);
    ASSERT_TRUE(built) << built.error.toStdString();
    EXPECT_TRUE(built.problems.isEmpty()) << built.problems.join(u'\n').toStdString();
    // Four DINTs of 4 bytes make 16 bytes. Element [2] begins at byte 2 * 4 = 8, and its 7 stands
    // there with the lowest byte first as 07 00 00 00. The others are filled with zeros though
    // they have no rows.
    EXPECT_TRUE(built.bytes.contains("<DefaultData>00 00 00 00 00 00 00 00 07 00 00 00 00 00 00 00</DefaultData>"))
        << built.bytes.toStdString();
    for (const char *element : {"<Element Index=\"[0]\" Value=\"0\"/>", "<Element Index=\"[2]\" Value=\"7\"/>",
                                "<Element Index=\"[3]\" Value=\"0\"/>"})
        EXPECT_TRUE(built.bytes.contains(element)) << element;
    // Tmr has no member rows, so these come from the type itself. PRE, a DINT, is written with a
    // Radix and DN, a BOOL, without one.
    for (const char *member : {"<DataValueMember Name=\"PRE\" DataType=\"DINT\" Radix=\"Decimal\" Value=\"0\"/>",
                               "<DataValueMember Name=\"DN\" DataType=\"BOOL\" Value=\"0\"/>"})
        EXPECT_TRUE(built.bytes.contains(member)) << member;

    TypeTables into;
    AOIImportSizePassRecorder sizes;
    const AOIImportLoad load = LoadXMLAOIImport(folder.writeFile(u"Tally.L5X"_qs, built.bytes), into, sizes);
    ASSERT_TRUE(load.ok);
    QStringList defaults;
    // Rows without a name are passed over, so the list holds the named parameters in file order.
    for (std::size_t i = 1; i < into.AOIImpPars.size(); ++i)
        if (!into.AOIImpPars[i][parfield::Name].isEmpty())
            defaults << into.AOIImpPars[i][parfield::Name] + u'=' + into.AOIImpPars[i][parfield::Value];
    EXPECT_EQ(defaults, QStringList({u"EnableIn=1"_qs, u"EnableOut=0"_qs}));
    QStringList elements;
    // Element rows are known by their index. Tmr adds none, so the four found are those of Counts.
    for (std::size_t i = 1; i < into.AOIImpTags.size(); ++i)
        if (!into.AOIImpTags[i][aoitagfield::Index].isEmpty())
            elements << into.AOIImpTags[i][aoitagfield::Index] + u'=' + into.AOIImpTags[i][aoitagfield::Value];
    EXPECT_EQ(elements, QStringList({u"[0]=0"_qs, u"[1]=0"_qs, u"[2]=7"_qs, u"[3]=0"_qs}));
    // The opposite choice: rows with a name and no index, which are the two tags and the members
    // of the timer. Their order shows that the members follow Tmr and not Counts.
    QStringList timer;
    for (std::size_t i = 1; i < into.AOIImpTags.size(); ++i)
        if (into.AOIImpTags[i][aoitagfield::Index].isEmpty() && !into.AOIImpTags[i][aoitagfield::Name].isEmpty())
            timer << into.AOIImpTags[i][aoitagfield::Name];
    EXPECT_EQ(timer, QStringList({u"Counts"_qs, u"Tmr"_qs, u"PRE"_qs, u"ACC"_qs, u"EN"_qs, u"TT"_qs, u"DN"_qs}));
}

TEST(ComponentExport, ProposedNamesAreOnePathComponent)
{
    EXPECT_EQ(proposedComponentFileName(u"Motor"_qs), u"Motor.V5X"_qs);
    // The three characters "../" become two underscores and the next slash a third, so the name
    // cannot lead out of the folder. The backslash below is replaced as well, on platforms where
    // it is an ordinary character too.
    EXPECT_EQ(proposedComponentFileName(u"../etc/x"_qs), u"__etc_x.V5X"_qs);
    EXPECT_EQ(proposedComponentFileName(u"a\\b"_qs), u"a_b.V5X"_qs);
}

TEST(ComponentExport, ChosenPaths)
{
    const QString project = u"/work/Lab1.V5X"_qs;
    // The file name decides: .V5X or .L5X anywhere in it, in either case, is taken as chosen, a
    // name without extension gets .V5X, and another extension is refused. In
    // "/backup.L5X.old/pump.txt" the match is in the folder, which does not count. "/work/Lab1" is
    // refused because it becomes the open project once .V5X is added.
    const struct Case {
        QString chosen;
        QString path; // empty: refused
    } cases[] = {
        {u"/d/pump.V5X"_qs, u"/d/pump.V5X"_qs},
        {u"/d/pump.l5x"_qs, u"/d/pump.l5x"_qs},
        {u"/d/pump"_qs, u"/d/pump.V5X"_qs},
        {u"/d/pump.xml"_qs, {}},
        {u"/d/pump.RSL"_qs, {}},
        {u"/backup.L5X.old/pump.txt"_qs, {}},
        {u"/d/plant.L5X.bak"_qs, u"/d/plant.L5X.bak"_qs},
        {u"/d/old.v5x.txt"_qs, u"/d/old.v5x.txt"_qs},
        {u"/work/Lab1.V5X"_qs, {}},
        {u"/work/Lab1"_qs, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.chosen.toStdString());
        const ComponentPathCheck check = checkComponentPath(c.chosen, project);
        // Exactly one of the two must hold: a refusal text, or a path. A refusal without a text
        // would look like acceptance and fails here.
        EXPECT_EQ(check.refusal.isEmpty(), !c.path.isEmpty()) << check.refusal.toStdString();
        if (!c.path.isEmpty()) {
            EXPECT_EQ(check.path, c.path);
        }
    }
}

// Sets up a simulator with an open project Lab1 in a temporary folder, the tables of Pump, Motor
// and Stats, and dialogs answered from a script. A test first queues the answers and then calls
// the export, which uses them up.
class ExportCommand : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no export is tried without
        // a folder.
        ASSERT_TRUE(folder.isValid());
        sim.FilePathAlone = folder.path();
        sim.ProjectName = u"Lab1"_qs;
        // Only the path is set, no file is written. The test that needs the project on the disk
        // creates it itself.
        sim.ProjFilePath = folder.filePath(u"Lab1.V5X"_qs);
        kFixtures[4].make(sim.Types);
    }
    QString at(const char *name) const { return folder.filePath(QString::fromUtf8(name)); }

    // Members are destroyed in reverse order, so the folder outlives the dialogs and the simulator
    // that work with it.
    testsupport::TempFolder folder;
    testsupport::ScriptedDialogs dialogs;
    Simulator sim;
};

TEST_F(ExportCommand, DialogProposesTheComponentInTheProjectFolder)
{
    // No path stands for a user who closes the dialog without choosing.
    dialogs.expectSaveFile(std::nullopt);
    EXPECT_EQ(ExportAOI(sim, u"Pump"_qs, nullptr, kNow), ComponentExportOutcome::Cancelled);
    // Fatal, because the next line takes the first entry, which an empty list does not have.
    ASSERT_EQ(dialogs.fileRequests().size(), 1);
    const platform::FileDialogRequest &r = dialogs.fileRequests().front();
    EXPECT_EQ(r.title, u"Export Add-On Instruction"_qs);
    EXPECT_EQ(r.initialFolder, folder.path());
    EXPECT_EQ(r.fileName, u"Pump.V5X"_qs);
    EXPECT_EQ(r.filters, QStringList{u"Ladder Circuits|*.V5X;*.RSL;*.L5X"_qs});
    EXPECT_TRUE(r.overwritePrompt);
    // Cancelling leaves the folder empty, without even an empty or temporary file.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{});

    dialogs.expectSaveFile(std::nullopt);
    EXPECT_EQ(ExportUDT(sim, u"Stats"_qs, nullptr, kNow), ComponentExportOutcome::Cancelled);
    EXPECT_EQ(dialogs.fileRequests().back().title, u"Export Data Type"_qs);
}

TEST_F(ExportCommand, OtherKindOrNoComponentEndsWithoutADialog)
{
    // Pump exists, but as an instruction, and Stats only as a data type: the command looks in the
    // table of its own kind. The third call shows that "pump" is not taken for "Pump".
    EXPECT_EQ(ExportUDT(sim, u"Pump"_qs, nullptr, kNow), ComponentExportOutcome::NotFound);
    EXPECT_EQ(ExportAOI(sim, u"Stats"_qs, nullptr, kNow), ComponentExportOutcome::NotFound);
    EXPECT_EQ(ExportAOI(sim, u"pump"_qs, nullptr, kNow), ComponentExportOutcome::NotFound);
    // No answers were queued, and none were asked for: the component is looked up before the
    // dialog opens.
    EXPECT_TRUE(dialogs.fileRequests().isEmpty());
}

TEST_F(ExportCommand, AcceptedNamesAreWritten)
{
    dialogs.expectSaveFile(at("pump.l5x"));
    EXPECT_EQ(ExportAOI(sim, u"Pump"_qs, nullptr, kNow), ComponentExportOutcome::Written);
    const QByteArray written = readAll(at("pump.l5x"));
    EXPECT_TRUE(written.startsWith("\xEF\xBB\xBF"));
    EXPECT_TRUE(written.endsWith("</REZuzer5000Content>\r\n"));
    EXPECT_EQ(sim.HoldPTV, sim.ProgTagsVisible);

    // The name has no extension and stats.V5X does not exist yet, so the file is written under the
    // completed name without a question.
    dialogs.expectSaveFile(at("stats"));
    EXPECT_EQ(ExportUDT(sim, u"Stats"_qs, nullptr, kNow), ComponentExportOutcome::Written);
    EXPECT_TRUE(QFileInfo::exists(at("stats.V5X")));

    // .L5X anywhere in the name makes a component file, under the name chosen.
    dialogs.expectSaveFile(at("plant.L5X.bak"));
    EXPECT_EQ(ExportAOI(sim, u"Pump"_qs, nullptr, kNow), ComponentExportOutcome::Written);
    // The bytes can be equal because the time is the same and the chosen file name does not enter
    // the content.
    EXPECT_TRUE(readAll(at("plant.L5X.bak")) == written) << "the same component file as pump.l5x";
    EXPECT_FALSE(QFileInfo::exists(at("plant.L5X.bak.V5X")));
}

TEST_F(ExportCommand, RefusalsAndFailuresAreToldAndWriteNothing)
{
    // The answers are used in this order: first the file dialog, then the message that turns the
    // name down.
    dialogs.expectSaveFile(at("pump.xml"))
        .expectBox(u"Varnholt"_qs, u"pump.xml was not saved: the name of a component file must contain .V5X or .L5X."_qs);
    EXPECT_EQ(ExportAOI(sim, u"Pump"_qs, nullptr, kNow), ComponentExportOutcome::Refused);
    EXPECT_FALSE(QFileInfo::exists(at("pump.xml")));

    // Puts known content in the project's place, so the comparison after the refusal shows that
    // the file was not overwritten.
    ASSERT_FALSE(folder.writeFile(u"Lab1.V5X"_qs, "project").isEmpty());
    dialogs.expectSaveFile(at("Lab1.V5X"))
        .expectBox(u"Varnholt"_qs, u"Lab1.V5X is the open project. Please choose another name for the component file."_qs);
    EXPECT_EQ(ExportAOI(sim, u"Pump"_qs, nullptr, kNow), ComponentExportOutcome::Refused);
    EXPECT_EQ(readAll(at("Lab1.V5X")), QByteArray("project"));

    // A name typed without extension names another file: asked before it goes.
    ASSERT_FALSE(folder.writeFile(u"old.V5X"_qs, "old").isEmpty());
    // The dialog could ask about "old" alone, as that was the name typed. The question about
    // old.V5X has to come from the command, after the extension was added.
    dialogs.expectSaveFile(at("old"))
        .expectBox(u"Varnholt"_qs, u"old.V5X already exists.\nDo you want to replace it?"_qs, platform::MsgAnswer::No);
    // Answering No counts as cancelled and not as refused, and the old content stays.
    EXPECT_EQ(ExportAOI(sim, u"Pump"_qs, nullptr, kNow), ComponentExportOutcome::Cancelled);
    EXPECT_EQ(readAll(at("old.V5X")), QByteArray("old"));

    const QString missing = folder.filePath(u"gone/pump.V5X"_qs);
    // The name is acceptable, so this gets past the checks and fails on writing, since the folder
    // "gone" does not exist. The path is compared in the platform's own notation, and only this
    // part of the message is required.
    dialogs.expectSaveFile(missing).expectBoxContaining(u"Varnholt"_qs, QDir::toNativeSeparators(missing) +
                                                                            u" was not saved.\n"_qs);
    EXPECT_EQ(ExportAOI(sim, u"Pump"_qs, nullptr, kNow), ComponentExportOutcome::Failed);
    EXPECT_FALSE(QFileInfo::exists(missing));
    // Fails if a queued dialog or message was not used, so a refusal that told the user nothing
    // would be noticed here.
    dialogs.verifyAllShown();
}

} // namespace
} // namespace varnholt::testing
