// A project with Add-On Instructions through open, save, open, save: the
// instruction tables read back equal, the second file is the first byte for
// byte; a project whose instructions cannot be read opens without them,
// says why, and keeps them in the file.

#include "simulator/aoi/aoireaderimport.h"
#include "simulator/aoi/aoirecords.h"
#include "simulator/aoi/aoivalues.h"
#include "simulator/aoi/members/aoimemberstore.h"
#include "simulator/files/project/componentexport.h"
#include "simulator/files/project/projectreader.h"
#include "simulator/files/project/projectwriter.h"
#include "simulator/files/project/typereaders.h"
#include "simulator/state/progfields.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/db/schema.h"
#include "tests/simulator/aoi/aoitabledump.h"
#include "tests/simulator/files/project/roundtripfixture.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/sourcefile.h"
#include "tests/support/tempfolder.h"

#include <QDateTime>
#include <QFile>

#include <map>
#include <set>

#include <gtest/gtest.h>

namespace varnholt {
namespace {

QString aoiFixture(const QString &name)
{
    return testsupport::sourceFile(__FILE__).dir().absoluteFilePath(QStringLiteral("../../../fixtures/aoi/") + name);
}

struct Project : testing::RoundTripProject {
    QStringList tables() const
    {
        const TypeTables &t = sim.Types;
        return dumpAOITables(t.AOIDefns, t.AOIPars, t.AOITags, t.AOIRouts);
    }
};

class AOIProjectRoundTrip : public testing::ProjectRoundTrip {
protected:
    AOIProjectRoundTrip() : ProjectRoundTrip(QStringLiteral("ValvePlant"), QDateTime(QDate(2026, 12, 18), QTime(8, 0, 0)))
    {
        expectNoWriterProblems();
    }
};

TEST_F(AOIProjectRoundTrip, ReadWriteReadGivesEqualTables)
{
    Project first;
    open(first, aoiFixture(u"valve_project.V5X"_qs));
    ASSERT_TRUE(first.sim.Types.AOIDefns.hasItems());
    EXPECT_TRUE(first.sim.SectionsKept.empty());
    // Sized after the read from its parameters and local tags.
    bool sized = false;
    EXPECT_GT(first.sim.Types.AOIDefns[1][defnfield::ByteSize].toInt(&sized), 0);
    EXPECT_TRUE(sized) << first.sim.Types.AOIDefns[1][defnfield::ByteSize].toStdString();

    const QByteArray saved = save(first, u"first.V5X"_qs);
    EXPECT_TRUE(saved.contains("<AddOnInstructionDefinition Name=\"Valve\""));
    Project second;
    open(second, folder.filePath(u"first.V5X"_qs));
    const QStringList a = first.tables(), b = second.tables();
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i)
        EXPECT_EQ((i < b.size() ? b[i] : QString()).toStdString(), (i < a.size() ? a[i] : QString()).toStdString()) << "line " << i + 1;
    EXPECT_EQ(save(second, u"second.V5X"_qs), saved);
}

TEST_F(AOIProjectRoundTrip, InstructionsThatCannotBeReadAreKeptAndTold)
{
    QFile in(aoiFixture(u"valve_project.V5X"_qs));
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    QByteArray bytes = in.readAll();
    bytes.replace("<LocalTag Name=\"Counts\"", "<LocalTag Name=\"Counts-1\"");
    const QString path = folder.writeFile(u"broken.V5X"_qs, bytes);

    dialogs.expectBoxContaining(u"Varnholt"_qs,
                                u"The Add-On Instructions of this project could not be read; the file keeps them as "
                                "they are:\nAddOnInstructionDefinition 'Valve', LocalTag 'Counts-1' (line 66, column 1): "
                                "The local tag name 'Counts-1' can't be used."_qs);
    Project p;
    open(p, path);
    EXPECT_FALSE(p.sim.Types.AOIDefns.hasItems());
    ASSERT_EQ(p.sim.SectionsKept.size(), 1u);
    EXPECT_EQ(p.sim.SectionsKept[0].name, u"AddOnInstructionDefinitions"_qs);
    const QByteArray saved = save(p, u"kept.V5X"_qs);
    EXPECT_TRUE(saved.contains("<LocalTag Name=\"Counts-1\"")) << "the section is written back as read";
    // Told once: the report goes with the telling.
    EXPECT_TRUE(p.components.lastAOIRead().ok);
}

// The values given by parameter or member name, in the instance records
// the open filled for an instruction tag: its parameter rows and its local
// tags' rows, which name each row by its path below the tag ("V1.Tmr.PRE").
void addInstance(Simulator &sim, const QString &aoi, const QString &tag,
                 const std::map<QString, QString> &values)
{
    std::set<QString> set; // each name's first record takes its value
    for (std::size_t i = 1; i < sim.AOIProps.size(); ++i) {
        TextRow<23> &r = sim.AOIProps[i];
        if (r[propfield::Aoi] != aoi || r[propfield::Instance] != tag)
            continue;
        if (const auto it = values.find(r[propfield::Member]); it != values.end() && set.insert(it->first).second)
            r[propfield::Value] = it->second;
    }
    bool inside = false;
    for (std::size_t i = 1; i < sim.AOIInstanceTags.size(); ++i) {
        TextRow<15> &r = sim.AOIInstanceTags[i];
        if (!r[instfield::Aoi].isEmpty())
            inside = r[instfield::Aoi] == aoi && r[instfield::Instance] == tag;
        if (!inside || r[instfield::Aoi] == aoi)
            continue;
        if (const auto it = values.find(r[instfield::Path].section(u'.', -1)); it != values.end() && set.insert(it->first).second)
            r[instfield::Value] = it->second;
    }
    EXPECT_EQ(set.size(), values.size()) << "every value has its record";
}

// A definition's local arrays whose defaults list their elements out of
// order: each element holds the value of its own Index, in the definition's
// defaults (what Monitor Tags shows) and in the saved DefaultData, which a
// second open and save keeps byte for byte.
TEST_F(AOIProjectRoundTrip, DefaultElementsGivenOutOfOrderKeepTheirOwnValues)
{
    Project first;
    open(first, aoiFixture(u"counts_out_of_order.V5X"_qs));
    ASSERT_TRUE(first.sim.Types.AOIDefns.hasItems());
    const std::pair<const char *, const char *> defaults[] = {
        {"Counts[0]", "1"},       {"Counts[1]", "2"},      {"Counts[2]", "3"},      {"Grid[0,0]", "-5"},
        {"Grid[0,1]", "7"},       {"Grid[1,0]", "10"},     {"Grid[1,1]", "11"},     {"Tmrs[0].PRE", "1000"},
        {"Tmrs[1].PRE", "2000"},
    };
    for (const auto &[operand, value] : defaults) {
        const aoi::AOIValue v = aoi::defaultValue(first.sim.Types, u"Tally"_qs, QString::fromLatin1(operand));
        EXPECT_EQ(v.text.toStdString(), value) << operand << ": " << v.reason.toStdString();
    }
    const QByteArray saved = save(first, u"first.V5X"_qs);
    const char *elements[] = {
        "<Element Index=\"[0]\" Value=\"1\"/>\r\n<Element Index=\"[1]\" Value=\"2\"/>\r\n"
        "<Element Index=\"[2]\" Value=\"3\"/>",
        "<Element Index=\"[0,0]\" Value=\"-5\"/>\r\n<Element Index=\"[0,1]\" Value=\"7\"/>\r\n"
        "<Element Index=\"[1,0]\" Value=\"10\"/>\r\n<Element Index=\"[1,1]\" Value=\"11\"/>",
    };
    for (const char *written : elements)
        EXPECT_TRUE(saved.contains(written)) << written << "\nin\n" << saved.toStdString();
    const QByteArray tmrs = saved.mid(saved.indexOf("<LocalTag Name=\"Tmrs\""), 2000);
    const qsizetype pre1000 = tmrs.indexOf("Value=\"1000\""), pre2000 = tmrs.indexOf("Value=\"2000\"");
    EXPECT_TRUE(pre1000 > tmrs.indexOf("Index=\"[0]\"") && pre1000 < tmrs.indexOf("Index=\"[1]\"")
                && pre2000 > tmrs.indexOf("Index=\"[1]\""))
        << tmrs.toStdString();
    Project second;
    open(second, folder.filePath(u"first.V5X"_qs));
    EXPECT_EQ(save(second, u"second.V5X"_qs).toStdString(), saved.toStdString());
}

// Local arrays of every value type, packed and not, come back from the
// instance's plain data element by element after a save: each value lands
// where the save put it (the places are found for all of an instance's
// values at once, so a long array opens in time linear in its length).
TEST_F(AOIProjectRoundTrip, LocalArrayValuesOfAnInstanceComeBackElementByElement)
{
    const QByteArray file =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<REZuzer5000Content SchemaRevision=\"1.0\" "
        "TargetType=\"Controller\">\r\n<Controller Use=\"Target\" Name=\"Locals\">\r\n"
        "<AddOnInstructionDefinitions>\r\n<AddOnInstructionDefinition Name=\"Hist\" Revision=\"1.0\">\r\n"
        "<Parameters>\r\n<Parameter Name=\"EnableIn\" DataType=\"BOOL\" Usage=\"Input\"/>\r\n"
        "<Parameter Name=\"EnableOut\" DataType=\"BOOL\" Usage=\"Output\"/>\r\n</Parameters>\r\n<LocalTags>\r\n"
        "<LocalTag Name=\"D\" DataType=\"DINT\" Dimensions=\"70\" Radix=\"Decimal\"/>\r\n"
        "<LocalTag Name=\"B\" DataType=\"BOOL\" Dimensions=\"37\" Radix=\"Decimal\"/>\r\n"
        "<LocalTag Name=\"S\" DataType=\"SINT\" Dimensions=\"5\" Radix=\"Decimal\"/>\r\n"
        "<LocalTag Name=\"I\" DataType=\"INT\" Dimensions=\"3\" Radix=\"Decimal\"/>\r\n"
        "<LocalTag Name=\"R\" DataType=\"REAL\" Dimensions=\"4\" Radix=\"Float\"/>\r\n"
        "</LocalTags>\r\n</AddOnInstructionDefinition>\r\n</AddOnInstructionDefinitions>\r\n"
        "<Tags>\r\n<Tag Name=\"H1\" TagType=\"Base\" DataType=\"Hist\"/>\r\n</Tags>\r\n"
        "</Controller>\r\n</REZuzer5000Content>\r\n";
    const QString path = folder.writeFile(u"locals.V5X"_qs, file);
    // Every element a value of its own: its number, its sign and its type's
    // width mixed, so a value placed at its neighbour's bytes shows.
    const auto valueOf = [](const QString &type, int n) {
        if (type == u"BOOL")
            return QString::number((n * 7 + 3) % 5 % 2);
        if (type == u"REAL")
            return QString::number(-1.5 * (n + 0.5)); // a fraction, as a REAL reads it back
        const int span = type == u"SINT" ? 100 : type == u"INT" ? 30000 : 2000000000;
        return QString::number((n % 2 ? -1 : 1) * ((n * 7919 + 11) % span));
    };
    // The rows of the definition's element defaults, and the instance's
    // records of elements.
    const auto definitionElements = [](const Project &p) {
        std::size_t n = 0;
        for (std::size_t i = 1; i < p.sim.Types.AOITags.size(); ++i)
            n += !p.sim.Types.AOITags[i][aoitagfield::Index].isEmpty();
        return n;
    };
    const auto instanceElements = [](const Project &p) {
        std::size_t n = 0;
        for (std::size_t i = 1; i < p.sim.AOIInstanceTags.size(); ++i)
            n += p.sim.AOIInstanceTags[i][instfield::Path].startsWith(u"H1.")
                 && p.sim.AOIInstanceTags[i][instfield::Path].contains(u'[');
        return n;
    };
    // The definition keeps no row of an element at its type's default,
    // before a save writes every element's zero and after; the instance has
    // a record of each element from the type either way.
    Project bare;
    open(bare, path);
    ASSERT_FALSE(save(bare, u"bare.V5X"_qs).isEmpty()) << "the bare project was not saved";
    Project zeros;
    open(zeros, folder.filePath(u"bare.V5X"_qs));
    for (const Project *p : {&bare, &zeros}) {
        EXPECT_EQ(definitionElements(*p), 0u);
        EXPECT_EQ(instanceElements(*p), 70u + 37u + 5u + 3u + 4u);
    }
    std::map<QString, QString> set;
    Project &first = zeros;
    for (std::size_t i = 1; i < first.sim.AOIInstanceTags.size(); ++i) {
        TextRow<15> &r = first.sim.AOIInstanceTags[i];
        const QString &at = r[instfield::Path];
        if (!at.startsWith(u"H1.") || !at.contains(u'['))
            continue;
        r[instfield::Value] = valueOf(r[instfield::DataType], int(set.size()));
        set[at] = r[instfield::Value];
    }
    ASSERT_EQ(set.size(), 70u + 37u + 5u + 3u + 4u);
    const QByteArray saved = save(first, u"first.V5X"_qs);

    Project again;
    open(again, folder.filePath(u"first.V5X"_qs));
    std::map<QString, QString> read;
    for (std::size_t i = 1; i < again.sim.AOIInstanceTags.size(); ++i) {
        const TextRow<15> &r = again.sim.AOIInstanceTags[i];
        if (set.count(r[instfield::Path]))
            read[r[instfield::Path]] = r[instfield::Value];
    }
    QStringList differ;
    for (const auto &[at, value] : set)
        if (read[at] != value)
            differ << QStringLiteral("%1 was saved as %2 and read as %3").arg(at, value, read[at]);
    EXPECT_TRUE(differ.isEmpty()) << differ.join(u'\n').toStdString();
    EXPECT_EQ(save(again, u"second.V5X"_qs).toStdString(), saved.toStdString());
}

QString plainData(const QByteArray &file, const char *tag)
{
    const QString text = QString::fromUtf8(file);
    const qsizetype at = text.indexOf(QStringLiteral("<Tag Name=\"%1\"").arg(QString::fromUtf8(tag)));
    const qsizetype from = text.indexOf(u"<Data>", at);
    if (at < 0 || from < 0)
        return u"<none>"_qs;
    QString data = text.mid(from + 6, text.indexOf(u"</Data>", from) - from - 6);
    return data.replace(u"\r\n"_qs, u" "_qs);
}

// An instruction tag's plain data is the image of its instance records, as
// long as its definition says; a definition's structured local tags carry
// their default images; open, save, open, save is a fixed point.
TEST_F(AOIProjectRoundTrip, InstructionTagsCarryTheirImages)
{
    QFile in(aoiFixture(u"valve_project.V5X"_qs));
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    QByteArray bytes = in.readAll();
    bytes.replace("<Tags>\n<Tag Name=\"a\"", "<Tags>\n<Tag Name=\"V1\" TagType=\"Base\" DataType=\"Valve\">"
                                          "<Data Format=\"Decorated\"><Structure DataType=\"Valve\">"
                                          "<DataValueMember Name=\"EnableIn\" DataType=\"BOOL\" Value=\"1\"/>"
                                          "<DataValueMember Name=\"Start\" DataType=\"BOOL\" Value=\"1\"/>"
                                          "<DataValueMember Name=\"Code\" DataType=\"DINT\" Radix=\"Decimal\" Value=\"66\"/>"
                                          "</Structure></Data></Tag>\n<Tag Name=\"a\"");
    const QString path = folder.writeFile(u"tagged.V5X"_qs, bytes);
    const std::map<QString, QString> values{{u"Start"_qs, u"1"_qs}, {u"Code"_qs, u"66"_qs}, {u"PRE"_qs, u"250"_qs}};

    Project first;
    open(first, path);
    addInstance(first.sim, u"Valve"_qs, u"V1"_qs, values);
    const QByteArray saved = save(first, u"first.V5X"_qs);
    const QString image = plainData(saved, "V1");
    EXPECT_TRUE(aoi::isImageText(image)) << image.toStdString();
    const QString size = first.sim.Types.AOIDefns[1][defnfield::ByteSize];
    EXPECT_EQ(QString::number((image.size() + 1) / 3), size) << "as long as the definition's size";
    // EnableIn and Start set; then Code 66; then the TIMER with PRE 250.
    EXPECT_TRUE(image.startsWith(u"05 00 00 00 42 00 00 00 00 00 00 00 FA 00 00 00"_qs)) << image.toStdString();
    EXPECT_NE(plainData(saved, "a"), u"<none>"_qs);
    const QByteArray deep = saved.mid(saved.indexOf("<LocalTag Name=\"Deep\""), 200);
    EXPECT_TRUE(deep.contains("</Description>\r\n<DefaultData>07 00 00 00 03 00 00 00</DefaultData>"))
        << "the data type local tag's default image: " << deep.toStdString();

    Project second;
    open(second, folder.filePath(u"first.V5X"_qs));
    addInstance(second.sim, u"Valve"_qs, u"V1"_qs, values);
    EXPECT_EQ(save(second, u"second.V5X"_qs), saved);
}

// An instruction exported from one project imports into the import tables
// as the project holds it: the export marks it Use="Target", and the file
// carries the system parameters' defaults only as raw data, which the
// project reader fills in and the import leaves to the merge.
TEST_F(AOIProjectRoundTrip, AnExportedInstructionImportsAsItWasWritten)
{
    Project p;
    open(p, aoiFixture(u"valve_project.V5X"_qs));
    const ComponentBytes bytes =
        MakeAOIExport({p.sim.Types, u"ValvePlant"_qs, QDateTime(QDate(2026, 12, 18), QTime(8, 0, 0))}, 1);
    ASSERT_TRUE(bytes.error.isEmpty()) << bytes.error.toStdString();
    const QString path = folder.writeFile(u"Valve.L5X"_qs, bytes.bytes);
    TypeTables imported;
    AOIImportSizes sizes;
    const AOIImportLoad load = LoadXMLAOIImport(path, imported, sizes);
    ASSERT_TRUE(load.ok);
    EXPECT_EQ(load.importedName, u"Valve"_qs);
    EXPECT_EQ(imported.AOIImpDefns[1][defnfield::Use], u"Target"_qs);
    imported.AOIImpDefns[1][defnfield::Use].clear();
    ASSERT_EQ(imported.AOIImpPars[1][parfield::Name] + imported.AOIImpPars[2][parfield::Name], u"EnableInEnableOut"_qs);
    EXPECT_EQ(imported.AOIImpPars[1][parfield::Value] + imported.AOIImpPars[2][parfield::Value], u"10"_qs) << "the system defaults";
    const TypeTables &t = p.sim.Types;
    const QStringList want = dumpAOITables(t.AOIDefns, t.AOIPars, t.AOITags, t.AOIRouts);
    const QStringList got =
        dumpAOITables(imported.AOIImpDefns, imported.AOIImpPars, imported.AOIImpTags, imported.AOIImpRouts);
    for (qsizetype i = 0; i < std::max(want.size(), got.size()); ++i)
        EXPECT_EQ((i < got.size() ? got[i] : QString()).toStdString(), (i < want.size() ? want[i] : QString()).toStdString())
            << "line " << i + 1;
    EXPECT_EQ(imported.UDTImpData.rowsOf(u"Outer"_qs).size(), 3u); // the data types it uses came along
}

// An instruction's rungs keep a timer's preset and accumulator left open
// ("TON(Tmr,?,?)") as the file has them, in the project read and in an
// import alike, so an unchanged instruction meets its project copy as the
// same, rung for rung, and a save writes "?" back; the routines' copies the
// ladder shows and the scan runs take the defaults the timer starts from.
TEST_F(AOIProjectRoundTrip, OpenTimerOperandsStayOpenInTheProjectAndAnImport)
{
    Project p;
    open(p, aoiFixture(u"valve_project.V5X"_qs));
    const TypeTables &t = p.sim.Types;
    const QStringList rungs = dumpAOITables({}, {}, {}, t.AOIRouts);
    ASSERT_TRUE(rungs.join(u'\n').contains(u"TON(Tmr,?,?)"_qs)) << rungs.join(u'\n').toStdString();
    const ComponentBytes bytes =
        MakeAOIExport({p.sim.Types, u"ValvePlant"_qs, QDateTime(QDate(2026, 12, 18), QTime(8, 0, 0))}, 1);
    ASSERT_TRUE(bytes.error.isEmpty()) << bytes.error.toStdString();
    EXPECT_TRUE(bytes.bytes.contains("TON(Tmr,?,?)"));
    const QString path = folder.writeFile(u"Valve.L5X"_qs, bytes.bytes);
    TypeTables imported;
    AOIImportSizes sizes;
    ASSERT_TRUE(LoadXMLAOIImport(path, imported, sizes).ok);
    const QStringList got = dumpAOITables({}, {}, {}, imported.AOIImpRouts);
    for (qsizetype i = 0; i < std::max(rungs.size(), got.size()); ++i)
        EXPECT_EQ((i < got.size() ? got[i] : QString()).toStdString(), (i < rungs.size() ? rungs[i] : QString()).toStdString())
            << "line " << i + 1;
    // The copy the ladder shows.
    ASSERT_TRUE(aoi::AddAOIRouts(p.sim));
    bool shown = false;
    for (const ProgRow &row : p.sim.ProgData)
        shown = shown || row[progfield::RungText].contains(u"TON(Tmr,1000,0)"_qs);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(save(p, u"saved.V5X"_qs).contains("TON(Tmr,?,?)"));
}

// A data type held four levels down in a local tag's default changes a
// member's type: a save of the default left in the old layout is refused by
// the read-back, before it replaces the file (its data image would be in the
// new layout and its decorated values in the old); once the local tags
// follow the type the member keeps its value in the new type, and the file
// saved opens again without a word.
TEST_F(AOIProjectRoundTrip, LocalTagsFollowAChangedDataTypeAndTheReadBackCatchesOnesThatDoNot)
{
    const QString path = folder.writeFile(u"plant.V5X"_qs, [] {
        QFile in(aoiFixture(u"valve_project.V5X"_qs));
        EXPECT_TRUE(in.open(QIODevice::ReadOnly));
        return in.readAll();
    }());
    Project p;
    open(p, path);
    TypeTables &t = p.sim.Types;
    const UDTTable before = t.UDTData;
    std::size_t leafV = 0;
    for (std::size_t i = 1; i + 1 < t.UDTData.size() && !leafV; ++i)
        if (t.UDTData[i][udtfield::Name] == u"Leaf")
            leafV = i + 1;
    ASSERT_TRUE(leafV && t.UDTData[leafV][udtfield::MemberName] == u"V");
    t.UDTData[leafV][udtfield::DataType] = u"REAL"_qs;
    t.UDTData[leafV][udtfield::Radix] = u"Float"_qs;
    UDTRow added = t.UDTData[leafV];
    added[udtfield::MemberName] = u"cntx"_qs;
    added[udtfield::DataType] = u"INT"_qs;
    added[udtfield::Radix] = u"Decimal"_qs;
    t.UDTData.insert(t.UDTData.begin() + std::ptrdiff_t(leafV + 1), added);

    // The member rows of Deep's default, as "name type value".
    const auto deepRows = [&t] {
        QStringList rows;
        for (std::size_t i = 1; i < t.AOITags.dataEnd(); ++i)
            if (t.AOITags[i][aoitagfield::Owner] == u"Valve" && t.AOITags[i][aoitagfield::Name] == u"Deep")
                for (std::size_t k = i + 1; k < t.AOITags.dataEnd() && t.AOITags[k][aoitagfield::Owner].isEmpty(); ++k)
                    rows << t.AOITags[k][aoitagfield::Name] + u' ' + t.AOITags[k][aoitagfield::DataType] + u' '
                                + t.AOITags[k][aoitagfield::Value];
        return rows;
    };
    ASSERT_EQ(deepRows(), (QStringList{u"M Mid "_qs, u"I Inner "_qs, u"L Leaf "_qs, u"V DINT 7"_qs, u"N DINT 3"_qs}));

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray old = file.readAll();
    file.close();
    {
        ProjectComponentWriters components;
        ProjectWriteContext ctx{p.sim, components, QDateTime(QDate(2026, 12, 18), QTime(8, 0, 0))};
        const WriteStatus status = WriteProjectXML(ctx, path);
        EXPECT_FALSE(status.ok);
        EXPECT_TRUE(status.error.contains(u"read back it is not the project saved"_qs)) << status.error.toStdString();
        EXPECT_TRUE(status.error.contains(u"LocalTag 'Deep'"_qs)) << status.error.toStdString();
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(file.readAll() == old) << "the old file is kept";
        file.close();
    }

    EXPECT_EQ(aoi::followDataTypeChange(t, before, u"Leaf"_qs), 1u);
    EXPECT_EQ(deepRows(), (QStringList{u"M Mid "_qs, u"I Inner "_qs, u"L Leaf "_qs, u"V REAL 7.0"_qs, u"cntx INT 0"_qs,
                                       u"N DINT 3"_qs}));
    const QByteArray saved = save(p, u"followed.V5X"_qs);
    EXPECT_TRUE(saved.contains("<DataValueMember Name=\"V\" DataType=\"REAL\" Radix=\"Float\" Value=\"7.0\"/>"))
        << saved.toStdString();
    Project again; // any box on the open fails the test
    open(again, folder.filePath(u"followed.V5X"_qs));
    const QStringList a = p.tables(), b = again.tables();
    ASSERT_EQ(a.size(), b.size());
    for (qsizetype i = 0; i < a.size(); ++i)
        EXPECT_EQ(b[i].toStdString(), a[i].toStdString());
}

} // namespace
} // namespace varnholt
