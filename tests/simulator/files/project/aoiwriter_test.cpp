// The Add-On Instruction definition writer: parameters with their default
// data, routines and rungs, local tags in their four shapes, dependencies,
// the save report for values that are no values of their type, and a save
// that changes no table.

#include "simulator/files/project/aoiwriter.h"

#include "simulator/files/project/projectwriter.h"
#include "simulator/files/project/tabledumps.h"
#include "simulator/state/simulator.h"
#include "tests/support/projectfixture.h"
#include "simulator/tags/db/schema.h"
#include "tests/support/tempfolder.h"

#include <QFile>

#include <gtest/gtest.h>

namespace varnholt::testing {
namespace {

// Builds a definition row that needs no repair on writing: revision 1.0, the three scan-mode flags
// "false" and constant dates. The dates do not come from the clock, so the text written from the
// row can be compared with a stored file. Fields not set here stay empty because the row is
// value-initialised.
AOIDefnRow definition(const char *name, const char *description = "")
{
    AOIDefnRow d{};
    d[defnfield::Name] = QString::fromUtf8(name);
    d[defnfield::Revision] = u"1.0"_qs;
    d[defnfield::ExecutePrescan] = d[defnfield::ExecutePostscan] = d[defnfield::ExecuteEnableInFalse] = u"false"_qs;
    d[defnfield::CreatedDate] = u"2026-12-16T09:30:05.000Z"_qs;
    d[defnfield::CreatedBy] = u"student"_qs;
    d[defnfield::SoftwareRevision] = u"17.00"_qs;
    d[defnfield::Description] = QString::fromUtf8(description);
    return d;
}

// A parameter row: definition, name, type, usage, default, radix, flags,
// dimensions, description.
AOIParRow parameter(const char *aoi, const char *name, const char *type, const char *usage, const char *value,
                    const char *radix = "Decimal", bool required = false, bool visible = false,
                    const char *dims = "", const char *description = "")
{
    // Value-initialised, so a field that is not assigned below is an empty string and not left
    // undefined.
    AOIParRow p{};
    p[parfield::Owner] = QString::fromUtf8(aoi);
    p[parfield::Name] = QString::fromUtf8(name);
    p[parfield::DataType] = QString::fromUtf8(type);
    p[parfield::Description] = QString::fromUtf8(description);
    p[parfield::Dimensions] = QString::fromUtf8(dims);
    p[parfield::Radix] = QString::fromUtf8(radix);
    // The tables keep flags as the words "true" and "false", so the bool of the call is turned
    // into text here.
    p[parfield::Required] = required ? u"true"_qs : u"false"_qs;
    p[parfield::Usage] = QString::fromUtf8(usage);
    p[parfield::Visible] = visible ? u"true"_qs : u"false"_qs;
    p[parfield::Value] = QString::fromUtf8(value);
    return p;
}

// A local tag row (owner set) or an element or member row (owner empty).
AOITagRow localTag(const char *owner, const char *name, const char *type, const char *value = "",
                   const char *radix = "", const char *dims = "", const char *index = "", const char *descr = "")
{
    // The defaults let one function build every kind of row: the position in the table and the
    // empty fields tell the kinds apart, not a type of its own.
    AOITagRow t{};
    t[aoitagfield::Owner] = QString::fromUtf8(owner);
    t[aoitagfield::Name] = QString::fromUtf8(name);
    t[aoitagfield::DataType] = QString::fromUtf8(type);
    t[aoitagfield::Dimensions] = QString::fromUtf8(dims);
    t[aoitagfield::Radix] = QString::fromUtf8(radix);
    t[aoitagfield::Description] = QString::fromUtf8(descr);
    t[aoitagfield::Value] = QString::fromUtf8(value);
    t[aoitagfield::Index] = QString::fromUtf8(index);
    return t;
}

// The index comes first here but seventh in localTag, so element("[0]", "1") is the row with Index
// "[0]" and Value "1". Owner, name and type stay empty, which makes it part of the tag row before
// it.
AOITagRow element(const char *index, const char *value = "") { return localTag("", "", "", value, "", "", index); }

// Makes both kinds of routine row. With a name the row opens a routine; with an empty name it is a
// rung of the routine opened last, carrying its text and number. The rungs therefore have to
// follow their routine's row in the table.
AOIRoutRow routine(const char *aoi, const char *name, const char *text = "", const char *number = "")
{
    AOIRoutRow r{};
    r[routfield::Owner] = QString::fromUtf8(aoi);
    r[routfield::Name] = QString::fromUtf8(name);
    r[routfield::RungText] = QString::fromUtf8(text);
    r[routfield::RungNumber] = QString::fromUtf8(number);
    return r;
}

// The text appended to a bare parent element, between its tags.
template <class Write>
QString written(Write write)
{
    // Each call starts a new document and builder, so no text or error of an earlier call can show
    // up in the result.
    platform::xml::Document doc = NewXMLDoc();
    XmlBuilder out;
    platform::xml::Node parent = doc.appendElement(u"Parent"_qs);
    write(out, parent);
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and this function
    // returns a string. A builder error fails the test, and the text is still handed back.
    EXPECT_TRUE(out.ok()) << out.error().toStdString();
    const QString text = QString::fromUtf8(doc.toBytes());
    // 8 is the length of "<Parent>", so the cut starts right behind the opening tag. The closing
    // tag is searched from the end, and the difference of the two positions is the length of the
    // content.
    const qsizetype from = text.indexOf(u"<Parent>") + 8;
    return text.mid(from, text.lastIndexOf(u"</Parent>") - from);
}

// Compares the text with a stored file, or stores it. The assertion on opening the file is fatal
// for this helper alone: it returns to the test, which then goes on with its next step.
void expectGolden(const QString &text, const QString &name)
{
    const QString path = projectFixture(u"written/"_qs + name);
    QFile f(path);
    // Being set is enough, so even an empty value or "0" rewrites the expected file, and the
    // return below then skips the comparison. If the file cannot be opened for writing, the
    // condition is false and the normal comparison runs.
    if (qEnvironmentVariableIsSet("VARNHOLT_WRITE_GOLDEN") && f.open(QIODevice::WriteOnly)) {
        f.write(text.toUtf8());
        return;
    }
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    // Both sides become std::string, which GoogleTest prints as readable text when they differ.
    EXPECT_EQ(text.toStdString(), QString::fromUtf8(f.readAll()).toStdString());
}

// Valve_2 of the parameter cases, with the rows of Pump between its own.
TypeTables valveTables()
{
    // A new table already holds an empty record 0, so pushed rows count from 1: Valve_2 is
    // definition 1, Pump is definition 2, and the rung "ZQH();" is routine row 4. The tests below
    // use these numbers, so a row inserted in front of them shifts what they test.
    TypeTables t;
    t.AOIDefns.push_back(definition("Valve_2", "Opens a valve"));
    t.AOIDefns.push_back(definition("Pump"));
    UDTRow pos{};
    pos[udtfield::Name] = u"Pos"_qs;
    t.UDTData.push_back(pos);
    // Pump's Speed stands among the rows of Valve_2, so a writer that stopped at the first foreign
    // owner would lose Low and all that follows. 36, 10 and 127 are the codes of the dollar sign,
    // line feed and delete, set under the ASCII radix. Table and Where are InOut, one with an
    // empty default and one with "{...}".
    for (const AOIParRow &p :
         {parameter("Valve_2", "EnableIn", "BOOL", "Input", "1", "Decimal", false, false, "", "Enable Input"),
          parameter("Valve_2", "EnableOut", "BOOL", "Output", "0"),
          parameter("Valve_2", "Count", "DINT", "Input", "10", "Decimal", true, true),
          parameter("Pump", "Speed", "DINT", "Input", "3"),
          parameter("Valve_2", "Low", "REAL", "Input", "-2", "Float"),
          parameter("Valve_2", "High", "REAL", "Output", "1.5", "Float"),
          parameter("Valve_2", "Dollar", "SINT", "Input", "36", "ASCII"),
          parameter("Valve_2", "Feed", "SINT", "Input", "10", "ASCII"),
          parameter("Valve_2", "Del", "SINT", "Input", "127", "ASCII"),
          parameter("Valve_2", "Flags", "BOOL", "Input", "1", "Decimal", false, false, "4"),
          parameter("Valve_2", "Table", "DINT", "InOut", "", "Decimal", true, true, "5"),
          parameter("Valve_2", "Where", "Pos", "InOut", "{...}", "", true, true)})
        t.AOIPars.push_back(p);
    // The rungs cover a bare ";", an empty text, "ZQH();" and a real rung whose tag ZQH1 merely
    // begins with the same letters. Pump's routine lies between the two routines of Valve_2, so
    // the rows of one definition are not in one block, and both Valve_2 routines call Pump.
    for (const AOIRoutRow &r : {routine("Valve_2", "Valve_2_Logic"), routine("Valve_2", "", ";", "0"),
                                routine("Valve_2", "", "", "1"), routine("Valve_2", "", "ZQH();", "2"),
                                routine("Valve_2", "", "XIC(ZQH1)Pump(P1,3);", "3"), routine("Pump", "Pump_Logic"),
                                routine("Pump", "", "OTE(x);", "0"), routine("Valve_2", "Valve_2_Prescan"),
                                routine("Valve_2", "", "Pump(P2,4);", "0")})
        t.AOIRouts.push_back(r);
    return t;
}

TEST(AOIWriter, DefinitionWithParametersAndRoutines)
{
    // The parameters and the routines of one definition, each in a file of
    // its own.
    const TypeTables tables = valveTables();
    // The first pass keeps the parameters and compares with aoi_parameters.xml, the second keeps
    // the routines and compares with aoi_routines.xml.
    for (const bool routines : {false, true}) {
        // A copy for each pass, because the table emptied in the first pass is needed in full by
        // the second.
        TypeTables t = tables;
        // assign(1, ...) leaves the empty record 0 alone. Emptying the table down to nothing would
        // drop the record that the numbering from 1 rests on.
        if (routines)
            t.AOIPars.assign(1, AOIParRow{});
        else
            t.AOIRouts.assign(1, AOIRoutRow{});
        QStringList problems;
        DefinitionImages images;
        const QString text = written([&](XmlBuilder &out, platform::xml::Node parent) {
            AOIWriteContext ctx{out, t, images, problems};
            // Record 1 is Valve_2. Pump's parameters and rungs are in the same tables and must not
            // turn up in the text.
            AOIToXML(ctx, 1, true, false, parent);
        });
        // In the parameter pass this also holds for the InOut parameters: neither the empty
        // default of Table nor the "{...}" of Where may be reported as a bad value.
        EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
        expectGolden(text, routines ? u"aoi_routines.xml"_qs : u"aoi_parameters.xml"_qs);
    }
}

// A definition made with New holds no scan-mode flags until its Scan Modes
// tab is applied: the file says "false" for each, never an empty flag.
TEST(AOIWriter, ANewDefinitionsScanModeFlagsAreWrittenFalse)
{
    TypeTables t;
    AOIDefnRow d = definition("Fresh");
    // definition() has filled the three flags with "false", so they have to be cleared again to
    // get the state under test.
    d[defnfield::ExecutePrescan] = d[defnfield::ExecutePostscan] = d[defnfield::ExecuteEnableInFalse] = QString();
    t.AOIDefns.push_back(d);
    t.AOIDefns.push_back(definition("Seen"));
    // The second definition is the counter-check: a stored "true" has to reach the file, so a
    // writer that put "false" everywhere would fail on row 2.
    t.AOIDefns[2][defnfield::ExecutePrescan] = u"true"_qs;
    for (const auto &[row, prescan] : {std::pair{1, "false"}, std::pair{2, "true"}}) {
        // Both rows run through the same expectations, so the row number is added to the failure
        // message.
        SCOPED_TRACE(row);
        QStringList problems;
        DefinitionImages images;
        const QString text = written([&](XmlBuilder &out, platform::xml::Node parent) {
            AOIWriteContext ctx{out, t, images, problems};
            AOIToXML(ctx, std::size_t(row), true, false, parent);
        });
        // The closing quote is part of the searched text, so the whole value has to match and not
        // just its beginning.
        EXPECT_TRUE(text.contains(u"ExecutePrescan=\""_qs + QLatin1String(prescan) + u'"')) << text.toStdString();
        EXPECT_TRUE(text.contains(u"ExecutePostscan=\"false\""_qs)) << text.toStdString();
        EXPECT_TRUE(text.contains(u"ExecuteEnableInFalse=\"false\""_qs)) << text.toStdString();
    }
}

// Checks how the flat tag rows become nested elements: plain values, arrays, structures, arrays of
// structures and a structure within a structure. The rows are written once and then split into two
// runs by the type of the owning tag.
TEST(AOIWriter, LocalTagsInTheirShapes)
{
    TypeTables t;
    t.AOIDefns.push_back(definition("Mixer"));
    UDTRow line{};
    line[udtfield::Name] = u"Line"_qs;
    t.UDTData.push_back(line);
    // Line uses Pos, which is added to the table after it, so the writer cannot rely on a type
    // being defined before its use. On is a BIT in this type table, while its row among the local
    // tags below says BOOL.
    for (const auto &[name, type, dim] : {std::tuple{"A", "Pos", "0"}, {"Vals", "INT", "2"}, {"On", "BIT", "0"}}) {
        UDTRow m{};
        m[udtfield::MemberName] = QString::fromUtf8(name);
        m[udtfield::DataType] = QString::fromUtf8(type);
        m[udtfield::Dimensions] = QString::fromUtf8(dim);
        t.UDTData.push_back(m);
    }
    UDTRow pos{};
    pos[udtfield::Name] = u"Pos"_qs;
    t.UDTData.push_back(pos);
    for (const auto &[name, type] : {std::pair{"X", "DINT"}, {"Y", "REAL"}}) {
        UDTRow m{};
        m[udtfield::MemberName] = QString::fromUtf8(name);
        m[udtfield::DataType] = QString::fromUtf8(type);
        m[udtfield::Dimensions] = u"0"_qs;
        t.UDTData.push_back(m);
    }
    // A row with an owner opens a tag, and the ownerless rows behind it are its elements and
    // members until the next owner. Hist[3] has rows for all its elements, Bits[32] for just two.
    // The elements of Steps have different members: PRE, ACC and DN in [0], PRE and EN in [1].
    // Foreign, of another instruction, sits between two tags of Mixer.
    for (const AOITagRow &r : {
             localTag("Mixer", "Ratio", "REAL", "1.5", "", "", "", "mix ratio"),
             localTag("Mixer", "Count", "DINT", "5"),
             localTag("Mixer", "Hist", "INT", "", "Decimal", "3"), element("[0]", "1"), element("[1]", "2"),
             element("[2]", "3"),
             localTag("Mixer", "Delay", "TIMER", "{...}"), localTag("", "PRE", "DINT", "1000", "Decimal"),
             localTag("", "ACC", "DINT", "0", "Decimal"), localTag("", "EN", "BOOL", "1"),
             localTag("", "TT", "BOOL", "0"), localTag("", "DN", "BOOL", "1"),
             localTag("Other", "Foreign", "DINT", "9"),
             localTag("Mixer", "Steps", "TIMER", "", "", "2"), element("[0]"), localTag("", "PRE", "DINT", "5"),
             localTag("", "ACC", "DINT", "1"), localTag("", "DN", "BOOL", "1"), element("[1]"),
             localTag("", "PRE", "DINT", "6"), localTag("", "EN", "BOOL", "1"),
             localTag("Mixer", "Bits", "BOOL", "", "Decimal", "32"), element("[0]", "1"), element("[1]", "0"),
             localTag("Mixer", "Path", "Line", "{...}"), localTag("", "A", "Pos", "{...}"),
             localTag("", "X", "DINT", "16#00FF", "Hex"), localTag("", "Y", "REAL", "0.0", "Float"),
             localTag("", "Vals", "INT", "", "Decimal", "2"), element("[0]", "7"), element("[1]", "8"),
             localTag("", "On", "BOOL", "1")})
        t.AOITags.push_back(r);
    // The table ends with an empty row, and the split below has to keep it.
    t.AOITags.push_back(AOITagRow{});
    // The atomic shapes, then the structured ones, each in a file of its own.
    const TypeTables all = t;
    for (const bool structured : {false, true}) {
        // The rows are read from the copy in all and collected anew in t, so the second pass still
        // finds what the first one left out. Record 0 is put back first.
        t.AOITags.assign(1, AOITagRow{});
        // Holds the decision made for the last tag row, so that its ownerless rows share its fate.
        bool keep = false;
        for (std::size_t i = 1; i < all.AOITags.size(); ++i) {
            const AOITagRow &row = all.AOITags[i];
            // Rows of other instructions stay in both passes. For Mixer the inner bracket is true
            // for a type other than REAL, DINT, INT and BOOL, and the tag stays when that equals
            // structured. Hist, an INT, gives false: it is kept in the atomic pass with its three
            // element rows and dropped with them in the other. Delay, a TIMER, goes the opposite
            // way.
            if (!row[aoitagfield::Owner].isEmpty())
                keep = row[aoitagfield::Owner] != u"Mixer" || (row[aoitagfield::DataType] != u"REAL" && row[aoitagfield::DataType] != u"DINT" && row[aoitagfield::DataType] != u"INT"
                                              && row[aoitagfield::DataType] != u"BOOL") == structured;
            // The second condition keeps the empty last row in both passes, even when the tag
            // before it was dropped.
            if (keep || i + 1 == all.AOITags.size())
                t.AOITags.push_back(row);
        }
        QStringList problems;
        DefinitionImages images;
        const QString text = written([&](XmlBuilder &out, platform::xml::Node parent) {
            AOIWriteContext ctx{out, t, images, problems};
            // Called directly and not through AOIToXML, so the expected files hold the local tags
            // without the definition around them.
            writeLocalTags(ctx, u"Mixer"_qs, parent);
        });
        EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
        expectGolden(text, structured ? u"aoi_localtags_structured.xml"_qs : u"aoi_localtags_atomic.xml"_qs);
    }
}

// An instruction without local tags of its own still gets its LocalTags
// element, holding one line break, while the table has any row; a table
// with no row at all writes none.
TEST(AOIWriter, AnInstructionWithoutLocalTagsGetsAnEmptyLocalTagsElement)
{
    struct Case {
        const char *what;
        std::vector<AOITagRow> rows;
        // "(none)" is a mark of this test for no element at all, not text the writer is to
        // produce.
        QString expected;
    };
    const std::vector<Case> cases{
        {"the others' local tags", {localTag("Other", "Count", "DINT", "5"), AOITagRow{}}, u"<LocalTags>\r\n</LocalTags>\r\n"_qs},
        {"only the trailing row", {AOITagRow{}}, u"<LocalTags>\r\n</LocalTags>\r\n"_qs},
        {"no row at all", {}, u"(none)"_qs},
    };
    for (const Case &c : cases) {
        // The new table has its record 0 already. The second case adds one empty row to it and the
        // third adds nothing, and this one row decides whether the element is written.
        TypeTables t;
        t.AOIDefns.push_back(definition("NoLocals"));
        for (const AOITagRow &r : c.rows)
            t.AOITags.push_back(r);
        QStringList problems;
        DefinitionImages images;
        const QString text = written([&](XmlBuilder &out, platform::xml::Node parent) {
            AOIWriteContext ctx{out, t, images, problems};
            writeLocalTags(ctx, u"NoLocals"_qs, parent);
        });
        // The mark is tested by the absence of the element's name. The other cases compare the
        // whole text, so a stray tag of Other would show.
        if (c.expected == u"(none)")
            EXPECT_FALSE(text.contains(u"LocalTags")) << c.what;
        else
            EXPECT_EQ(text, c.expected) << c.what;
        EXPECT_TRUE(problems.isEmpty()) << c.what;
    }
}

// A default its type cannot hold was kept from the file (and told at open):
// it is written back as it stands, imaged as the value it runs as. A mark
// that is no value at all is imaged as 0 in the document and reported (the
// save then writes no file, so the report never claims a value was written).
TEST(AOIWriter, DefaultsTheirTypesCannotHoldAreKeptAndMarksAreWrittenAsZero)
{
    TypeTables t;
    t.AOIDefns.push_back(definition("Bad"));
    // 99999999999 is beyond the largest DINT, 2147483647. Below, 2 is no BOOL and 300 is above the
    // SINT limit of 127, while "{...}" on the INT Level is no number at all.
    t.AOIPars.push_back(parameter("Bad", "Speed", "DINT", "Input", "99999999999"));
    t.AOIPars.push_back(parameter("Bad", "Run", "BOOL", "Input", "2"));
    t.AOITags.push_back(localTag("Bad", "Level", "INT", "{...}"));
    t.AOITags.push_back(localTag("Bad", "Small", "SINT", "300"));
    t.AOITags.push_back(AOITagRow{});
    QStringList problems;
    DefinitionImages images;
    const QString text = written([&](XmlBuilder &out, platform::xml::Node parent) {
        AOIWriteContext ctx{out, t, images, problems};
        // Goes through the export of all definitions, so parameters and local tags are checked in
        // one document and share one report.
        ExportAOIs(ctx, parent);
    });
    // Four zero bytes can only be Speed's image here: Level has two bytes, Run and Small have one
    // each.
    EXPECT_TRUE(text.contains(u"<DefaultData>00 00 00 00</DefaultData>"));
    EXPECT_TRUE(text.contains(u"<DataValue DataType=\"DINT\" Radix=\"Decimal\" Value=\"99999999999\"/>"))
        << text.toStdString();
    // Image and decorated value are searched as one piece, because a lone "00" could come from
    // another entry. The image is 00 while the Value beside it keeps the stored 2.
    EXPECT_TRUE(text.contains(u"<DefaultData>00</DefaultData>\r\n<DefaultData Format=\"Decorated\"><DataValue "
                              "DataType=\"BOOL\" Radix=\"Decimal\" Value=\"2\"/>"))
        << text.toStdString();
    // Level's row has no Radix. The element still names Decimal, and its image has the two bytes
    // of an INT.
    EXPECT_TRUE(text.contains(u"<LocalTag Name=\"Level\" DataType=\"INT\" Radix=\"Decimal\">\r\n<DefaultData>00 00</DefaultData>"));
    EXPECT_TRUE(text.contains(u"<DataValue DataType=\"SINT\" Radix=\"Decimal\" Value=\"300\"/>")) << text.toStdString();
    // The whole list is compared, so the numbers out of range must not be reported: Speed, Run and
    // Small are missing here on purpose, and only the mark is named.
    EXPECT_EQ(problems, QStringList({u"Bad, local tag Level: its value '{...}' is no INT"_qs}));
}

// A structured local tag whose default cannot be imaged keeps its decorated
// default, writes no part of an image and is named in the report.
TEST(AOIWriter, AStructuredDefaultThatCannotBeImagedIsLeftOutAndReported)
{
    TypeTables t;
    t.AOIDefns.push_back(definition("Bad"));
    // ACC behind the bad PRE holds a good value, so an image could be begun and then broken off.
    // Odd fails in another way: its type is in no table.
    for (const AOITagRow &r : {localTag("Bad", "Delay", "TIMER"), localTag("", "PRE", "DINT", "12x"),
                               localTag("", "ACC", "DINT", "0"), localTag("Bad", "Odd", "NoSuchType")})
        t.AOITags.push_back(r);
    t.AOITags.push_back(AOITagRow{});
    QStringList problems;
    DefinitionImages images;
    const QString text = written([&](XmlBuilder &out, platform::xml::Node parent) {
        AOIWriteContext ctx{out, t, images, problems};
        writeLocalTags(ctx, u"Bad"_qs, parent);
    });
    // The image is an empty element. Not even the bytes that could be made, such as those of ACC,
    // are written.
    EXPECT_TRUE(text.contains(u"<LocalTag Name=\"Delay\" DataType=\"TIMER\">\r\n<DefaultData/>"_qs)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"Value=\"12x\""_qs)) << "the decorated default stays as stored";
    // The message names the path to the bad member, Delay.PRE, not just the tag. The second entry
    // shows that the failure of Delay does not end the work on the tags behind it.
    EXPECT_EQ(problems,
              QStringList({u"Bad, local tag Delay: its default data could not be written (Delay.PRE: '12x' is no DINT value)"_qs,
                           u"Bad, local tag Odd: its default data could not be written (Odd: 'NoSuchType' is no "
                           "data type or instruction of the project)"_qs}));
}

// Each local tag names its type, two tags of one type twice; what only a
// parameter or a call uses follows once; the definition itself is never one.
TEST(AOIWriter, DependenciesNameEachLocalTagsTypeDataTypesFirst)
{
    using Deps = std::vector<TypeDependency>;
    // Each dependency is a pair of element name and component name, and the comparisons below are
    // sensitive to order and to repeats.
    const TypeDependency pos{u"DataType"_qs, u"Pos"_qs}, pump{u"AddOnInstructionDefinition"_qs, u"Pump"_qs};
    TypeTables t = valveTables();
    // Without local tags, Pos comes from the parameter Where and Pump from the rungs. Two rungs
    // call Pump, in the logic and in the prescan routine, yet it is listed once.
    EXPECT_EQ(AOIDependencies(t, 1), (Deps{pos, pump})) << "the InOut parameter's type and the call, once each";
    // Spot and Spots name Pos twice, the array no differently from the single tag. Helper and
    // Other name Pump twice, and Self names the definition itself, which has to be left out.
    t.AOITags.push_back(localTag("Valve_2", "Spot", "Pos"));
    t.AOITags.push_back(localTag("Valve_2", "Spots", "Pos", "", "", "3"));
    t.AOITags.push_back(localTag("Valve_2", "Self", "Valve_2"));
    t.AOITags.push_back(localTag("Valve_2", "Helper", "Pump"));
    t.AOITags.push_back(localTag("Valve_2", "Other", "Pump"));
    // The parameter and the calls add nothing now, since local tags already name both types. Hence
    // two and two, not three of either.
    EXPECT_EQ(AOIDependencies(t, 1), (Deps{pos, pos, pump, pump}));
    // Pump has a DINT parameter and a rung with OTE, and neither counts as a dependency.
    EXPECT_TRUE(AOIDependencies(t, 2).empty());
}

TEST(AOIWriter, ASaveStoresOnlyTheEmptyRungsItWroteAndASecondSaveIsTheSame)
{
    Simulator sim;
    // ":memory:" is SQLite's name for a database that lives in memory, so the two project files
    // are all this test puts on the disk.
    ASSERT_TRUE(sim.conn.open(u":memory:"_qs).ok);
    ASSERT_TRUE(createTagSchema(sim.conn).ok);
    sim.Types = valveTables();
    // Saved without a Radix, so this row is one that the save completes.
    sim.Types.AOITags.push_back(localTag("Valve_2", "Total", "DINT", "5"));
    sim.Types.AOITags.push_back(AOITagRow{});
    sim.ProjectName = u"Valves"_qs;
    // Copied before the first save, as the expectations below are built from the rows as they
    // were.
    const TypeTables before = sim.Types;
    testsupport::TempFolder folder;
    QByteArray files[2];
    // The second save starts from the tables the first one has changed. The time is the same
    // constant for both, otherwise the files could differ in their dates alone.
    for (int i = 0; i < 2; ++i) {
        const QString path = folder.filePath(QStringLiteral("save%1.V5X").arg(i));
        ProjectComponentWriters components;
        ProjectWriteContext ctx{sim, components, QDateTime(QDate(2026, 12, 16), QTime(14, 5, 9))};
        const WriteStatus status = WriteProjectXML(ctx, path);
        ASSERT_TRUE(status.ok) << status.error.toStdString();
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        files[i] = f.readAll();
    }
    // Compared inside EXPECT_TRUE, so a difference is told without printing two whole project
    // files.
    EXPECT_TRUE(files[0] == files[1]);
    EXPECT_TRUE(files[0].contains("<AddOnInstructionDefinition Name=\"Valve_2\""));
    EXPECT_TRUE(files[0].contains("<AddOnInstructionDefinition Name=\"Pump\""));
    EXPECT_FALSE(files[0].contains("<Dependencies>")) << "a project file lists no dependencies";
    // The placeholder rung reads as the file has it, ";" numbered "0"; no
    // other row changed, and a rung naming the tag ZQH1 is no placeholder.
    AOIRoutTable routs = before.AOIRouts;
    // Makes sure that row 4 is still the placeholder before the expectation is changed there. A
    // row added further up in valveTables ends the test here instead of bending the expectation.
    ASSERT_EQ(routs[4][routfield::RungText], u"ZQH();"_qs);
    routs[4][routfield::RungText] = u";"_qs;
    // The stored number was "2". The empty rung in row 3 with number "1" is not touched, so it has
    // to stay exactly as it was.
    routs[4][routfield::RungNumber] = u"0"_qs;
    // With both end iterators given, std::equal also returns false when a row was added or
    // removed.
    EXPECT_TRUE(std::equal(routs.begin(), routs.end(), sim.Types.AOIRouts.begin(), sim.Types.AOIRouts.end()));
    // The local tag saved without a Radix has the one the file names.
    AOITagTable tags = before.AOITags;
    for (AOITagRow &row : tags)
        if (row[aoitagfield::Name] == u"Total")
            row[aoitagfield::Radix] = u"Decimal"_qs;
    EXPECT_TRUE(std::equal(tags.begin(), tags.end(), sim.Types.AOITags.begin(), sim.Types.AOITags.end()));
    // The parameters are compared with no adjustment at all: a save must not write back any
    // default, radix or flag there.
    EXPECT_TRUE(std::equal(before.AOIPars.begin(), before.AOIPars.end(), sim.Types.AOIPars.begin(),
                           sim.Types.AOIPars.end()));
}

// A local tag of an atomic type without a Radix is written with its type's
// default, and once the file is written its row holds that Radix as well; a
// Radix the row has stays, and a structure has none to take. A save that
// wrote no file changes no row.
TEST(AOIWriter, ASaveGivesAtomicLocalTagsWithoutARadixTheOneItWrote)
{
    Simulator sim;
    ASSERT_TRUE(sim.conn.open(u":memory:"_qs).ok);
    ASSERT_TRUE(createTagSchema(sim.conn).ok);
    sim.Types = valveTables();
    // Covers an empty Radix on single tags and on an array, one Radix already set to Hex, and a
    // TIMER. The array's element rows and the trailing row have no owner and no name.
    for (const AOITagRow &r : {localTag("Valve_2", "Ratio", "REAL", "1.5"), localTag("Valve_2", "Level", "INT", "3"),
                               localTag("Valve_2", "Mask", "DINT", "16#FF", "Hex"),
                               localTag("Valve_2", "Bits", "SINT", "", "", "2"), element("[0]", "1"),
                               element("[1]", "2"), localTag("Valve_2", "Delay", "TIMER", "{...}"),
                               localTag("", "PRE", "DINT", "10"), AOITagRow{}})
        sim.Types.AOITags.push_back(r);
    sim.ProjectName = u"Valves"_qs;
    // Takes the tables by reference, so it sees what a save has changed. A missing row gives
    // "(none)", which keeps it apart from a row whose Radix is empty.
    const auto radixOf = [&sim](const char *name) {
        for (const AOITagRow &row : sim.Types.AOITags)
            if (row[aoitagfield::Name] == QLatin1String(name))
                return row[aoitagfield::Radix];
        return u"(none)"_qs;
    };
    testsupport::TempFolder folder;
    {
        ProjectComponentWriters components;
        ProjectWriteContext ctx{sim, components, QDateTime(QDate(2026, 12, 16), QTime(14, 5, 9))};
        // The folders in this path do not exist, so the file cannot be created.
        const WriteStatus refused = WriteProjectXML(ctx, folder.filePath(u"no/such/folder/p.V5X"_qs));
        ASSERT_FALSE(refused.ok);
        // Checked between the failed and the good save: after the second one the row is filled
        // anyway and would no longer show an early change.
        EXPECT_EQ(radixOf("Ratio"), QString()) << "no file was written";
    }
    const QString path = folder.filePath(u"p.V5X"_qs);
    ProjectComponentWriters components;
    ProjectWriteContext ctx{sim, components, QDateTime(QDate(2026, 12, 16), QTime(14, 5, 9))};
    const WriteStatus status = WriteProjectXML(ctx, path);
    ASSERT_TRUE(status.ok) << status.error.toStdString();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray file = f.readAll();
    EXPECT_TRUE(file.contains("<LocalTag Name=\"Ratio\" DataType=\"REAL\" Radix=\"Float\">"));
    // 1.5 as a 32-bit float is 3FC00000 in hexadecimal; with the lowest byte first that is 00 00
    // C0 3F.
    EXPECT_TRUE(file.contains("<DefaultData>00 00 C0 3F </DefaultData>")) << "a REAL's bytes each end with a blank";
    // Ratio, Level and Bits take the radix of their type, Mask keeps its own, and Delay stays
    // empty.
    const struct {
        const char *name, *radix;
    } expected[] = {{"Ratio", "Float"}, {"Level", "Decimal"}, {"Mask", "Hex"}, {"Bits", "Decimal"}, {"Delay", ""}};
    for (const auto &e : expected)
        EXPECT_EQ(radixOf(e.name), QLatin1String(e.radix)) << e.name;
}

} // namespace
} // namespace varnholt::testing
