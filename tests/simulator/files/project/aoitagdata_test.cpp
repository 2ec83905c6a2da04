// Tags of an instruction type through save and open: their decorated
// members come from the instance's staged parameter rows, in the order of
// its records (the file's, for a tag read from one) with a structure
// parameter's members below it, a value written in a radix saved as its
// number with the radix kept as the style. Files saved before that (members in name order, radix texts) open
// with the same values, and open, save, open, save is a fixed point.

#include "simulator/aoi/aoiprops.h"
#include "simulator/aoi/aoivalues.h"
#include "simulator/aoi/instancerecordsync.h"
#include "simulator/ladder/model/ladderload.h"
#include "simulator/tags/tagedits/monitoredit.h"
#include "simulator/ladder/scan/savevalues.h"
#include "simulator/state/progfields.h"
#include "simulator/tags/values/ladderhooks.h"
#include "simulator/tags/values/memorywrite.h"
#include "simulator/tags/values/tagtables.h"
#include "simulator/tags/values/valueaccess.h"
#include "tests/simulator/files/project/roundtripfixture.h"
#include "tests/support/sourcefile.h"

#include <gtest/gtest.h>

#include <map>

namespace varnholt {
namespace {

using namespace Qt::StringLiterals;

QString aoiFixture(const QString &name)
{
    return testsupport::sourceFile(__FILE__).dir().absoluteFilePath(u"../../../fixtures/aoi/"_s + name);
}

// A value as a number, whatever radix its text is written in.
QString numberOf(const QString &value)
{
    return values::isRadixText(value) ? values::decimalOfRadix(value) : value;
}

class AOITagData : public testing::ProjectRoundTrip {
protected:
    AOITagData() : ProjectRoundTrip(u"ValvePlant"_s, QDateTime(QDate(2026, 12, 18), QTime(8, 0, 0)))
    {
        expectNoWriterProblems();
    }

    // What the student sees of the instruction tags: every parameter and
    // member record of V1 and V2 (value as a number, radix), and their rows
    // in the tag database (value as a number, style), bit rows left out.
    static std::map<QString, QString> valuesOf(testing::RoundTripProject &p)
    {
        std::map<QString, QString> out;
        for (const auto &row : p.sim.AOIProps) {
            const QString &instance = row[aoi::propfield::Instance];
            if ((instance == u"V1" || instance == u"V2") && !row[aoi::propfield::Member].isEmpty())
                out[u"record "_s + instance + u'.' + row[aoi::propfield::Member]] =
                    numberOf(row[aoi::propfield::Value]) + u' ' + row[aoi::propfield::Radix];
        }
        for (const char *table : {"Table01", "Table02"}) {
            const QString level = QString::fromLatin1(table).right(1);
            const platform::db::Rows rows = p.sim.conn.query(
                QStringLiteral("SELECT Col%1, ProgName%1, Value%1, Style%1 FROM %2 WHERE Col%1 GLOB 'V[12].*'")
                    .arg(level, QString::fromLatin1(table)),
                {});
            EXPECT_TRUE(rows) << rows.status.error.toStdString();
            for (const platform::db::Row &r : rows.rows)
                if (!r.at(0).back().isDigit())
                    out[u"db "_s + r.at(0) + u" in "_s + r.at(1)] = numberOf(r.at(2)) + u' ' + r.at(3);
        }
        return out;
    }

    static QString dump(const std::map<QString, QString> &values)
    {
        QString out;
        for (const auto &[k, v] : values)
            out += k + u" = "_s + v + u'\n';
        return out;
    }

    // Opens path, saves, opens the save and saves again: the values are
    // those of the first open each time and the two saves are the same bytes.
    // Returns the first save.
    QByteArray roundTrip(const QString &path)
    {
        testing::RoundTripProject first;
        open(first, path);
        const std::map<QString, QString> opened = valuesOf(first);
        EXPECT_FALSE(opened.empty());
        const QByteArray saved = save(first, u"first.V5X"_s);

        testing::RoundTripProject second;
        open(second, folder.filePath(u"first.V5X"_s));
        EXPECT_EQ(valuesOf(second), opened) << "opened:\n"
                                            << dump(opened).toStdString() << "after a save:\n"
                                            << dump(valuesOf(second)).toStdString();
        EXPECT_EQ(save(second, u"second.V5X"_s), saved);
        return saved;
    }
};

QByteArray crlf(std::initializer_list<const char *> lines)
{
    QByteArrayList out;
    for (const char *l : lines)
        out << QByteArray(l);
    return out.join("\r\n");
}

TEST_F(AOITagData, MembersComeFromTheStagedRowsAndValuesSurviveTheRoundTrip)
{
    struct Case {
        const char *fixture;
        QByteArray decorated; // the decorated members of V1 in the first save
    };
    const Case cases[] = {
        {"valve_tags_project.V5X",
         crlf({R"(<Data Format="Decorated"><Structure DataType="Valve">)",
               R"(<DataValueMember Name="EnableIn" DataType="BOOL" Value="1"/>)",
               R"(<DataValueMember Name="EnableOut" DataType="BOOL" Value="0"/>)",
               R"(<DataValueMember Name="Start" DataType="BOOL" Value="1"/>)",
               R"(<DataValueMember Name="Code" DataType="DINT" Radix="Decimal" Value="65"/>)", "</Structure>"})},
        // A Hex value keeps its number, and a structure parameter its member
        // with the instance's own radix.
        {"valve_radix_struct_project.V5X",
         crlf({R"(<Data Format="Decorated"><Structure DataType="Valve">)",
               R"(<DataValueMember Name="EnableIn" DataType="BOOL" Value="1"/>)",
               R"(<DataValueMember Name="EnableOut" DataType="BOOL" Value="0"/>)",
               R"(<DataValueMember Name="Start" DataType="BOOL" Value="1"/>)",
               R"(<DataValueMember Name="Code" DataType="DINT" Radix="Hex" Value="65"/>)",
               R"(<StructureMember Name="Cfg" DataType="Leaf">)",
               R"(<DataValueMember Name="V" DataType="DINT" Radix="Decimal" Value="12"/>)", "</StructureMember>",
               "</Structure>"})},
        // The same project as saved before the members came from the staged
        // rows (name order, radix texts): the records keep the file's order,
        // the values their numbers.
        {"valve_radix_struct_saved_before.V5X",
         crlf({R"(<Data Format="Decorated"><Structure DataType="Valve">)",
               R"(<StructureMember Name="Cfg" DataType="Leaf">)",
               R"(<DataValueMember Name="V" DataType="DINT" Radix="Decimal" Value="12"/>)", "</StructureMember>",
               R"(<DataValueMember Name="Code" DataType="DINT" Radix="Hex" Value="65"/>)",
               R"(<DataValueMember Name="EnableIn" DataType="BOOL" Value="1"/>)",
               R"(<DataValueMember Name="EnableOut" DataType="BOOL" Value="0"/>)",
               R"(<DataValueMember Name="Start" DataType="BOOL" Value="1"/>)", "</Structure>"})},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fixture);
        const QByteArray saved = roundTrip(aoiFixture(QString::fromLatin1(c.fixture)));
        const qsizetype v1 = saved.indexOf(R"(<Tag Name="V1")");
        EXPECT_TRUE(saved.indexOf(c.decorated, v1) > v1) << saved.mid(v1, 1200).toStdString();
    }
}

// The program-scope instance has its own staged rows: its Octal and Hex
// values are saved as numbers under their radixes.
TEST_F(AOITagData, ProgramScopeInstanceKeepsItsOwnValues)
{
    const QByteArray saved = roundTrip(aoiFixture(u"valve_radix_struct_project.V5X"_s));
    const qsizetype v2 = saved.indexOf(R"(<Tag Name="V2")");
    ASSERT_GE(v2, 0);
    const QByteArray tag = saved.mid(v2, saved.indexOf("</Tag>", v2) - v2);
    EXPECT_TRUE(tag.contains(crlf({R"(<DataValueMember Name="Start" DataType="BOOL" Value="0"/>)",
                                   R"(<DataValueMember Name="Code" DataType="DINT" Radix="Octal" Value="15"/>)",
                                   R"(<StructureMember Name="Cfg" DataType="Leaf">)",
                                   R"(<DataValueMember Name="V" DataType="DINT" Radix="Hex" Value="255"/>)"})))
        << tag.toStdString();
}

// A value the student sets, as the properties dialog's Apply stores it (the
// tag and the instance's record), is in the saved file and comes back.
TEST_F(AOITagData, ASetValueIsSavedAndReadBack)
{
    testing::RoundTripProject p;
    open(p, aoiFixture(u"valve_radix_struct_project.V5X"_s));
    ASSERT_TRUE(WriteTagValue(p.sim, u"V1.Code"_s, u"16#2A"_s).stored());
    ASSERT_TRUE(aoi::storeInstanceValue(p.sim, u"Valve"_s, u"V1"_s, QString(), u"Code"_s,
                                        LookUpVal(p.sim, u"V1.Code"_s)));
    const QByteArray saved = save(p, u"set.V5X"_s);
    EXPECT_TRUE(saved.contains(R"(<DataValueMember Name="Code" DataType="DINT" Radix="Hex" Value="42"/>)"));

    testing::RoundTripProject back;
    open(back, folder.filePath(u"set.V5X"_s));
    EXPECT_EQ(numberOf(LookUpVal(back.sim, u"V1.Code"_s)), u"42"_s);
    const aoi::AOIValue record = aoi::instanceValue(back.sim, u"Valve"_s, u"V1"_s, u"Code"_s, QString());
    EXPECT_EQ(numberOf(record.text), u"42"_s) << record.reason.toStdString();
}

// The value in the record of an instance member ("Code", "Cfg.V"): the
// AOIProps row of the instance named by the member's last part (in the
// fixture no two members of an instance share a last name).
QString recordValue(const Simulator &sim, const QString &instance, const QString &member)
{
    QString value;
    for (const auto &row : sim.AOIProps)
        if (row[aoi::propfield::Instance] == instance && row[aoi::propfield::Member] == member.section(u'.', -1))
            value = row[aoi::propfield::Value];
    return numberOf(value);
}

// A value the student types in a tag grid (the Monitor Tags commit, in the
// scope the grid shows) is stored in the instance's record too, so the save
// writes it, plain and decorated, and a reopen shows it. The plain data
// carries a structure parameter's member from its record (Cfg.V 12 in V1,
// 16#FF in V2), never its type's default.
TEST_F(AOITagData, AValueTypedInATagGridIsSavedAndReadBack)
{
    struct Case {
        const char *scope; // "" for the controller's tags
        const char *tag;
        const char *entry;
        const char *member;   // the path of the member that holds the value, below the instance
        const char *expected; // its value after the save and a reopen
        const char *savedMember; // how the decorated data carries it
        const char *plain;       // how the plain data begins: the BOOLs, Code, the local Tmr (Cfg takes no bytes)
    };
    const Case cases[] = {
        {"", "V1.Code", "70", "Code", "70", R"(<DataValueMember Name="Code" DataType="DINT" Radix="Hex" Value="70"/>)",
         "<Data>05 00 00 00 46 00 00 00 00 00 00 00 E8 03 00 00"},
        {"", "V1.Code", "16#46", "Code", "70",
         R"(<DataValueMember Name="Code" DataType="DINT" Radix="Hex" Value="70"/>)",
         "<Data>05 00 00 00 46 00 00 00 00 00 00 00 E8 03 00 00"},
        // A bit of the parameter: its record takes the whole value (65 + 2).
        {"", "V1.Code.1", "1", "Code", "67",
         R"(<DataValueMember Name="Code" DataType="DINT" Radix="Hex" Value="67"/>)",
         "<Data>05 00 00 00 43 00 00 00 00 00 00 00 E8 03 00 00"},
        {"MainProgram", "V2.Code", "70", "Code", "70",
         R"(<DataValueMember Name="Code" DataType="DINT" Radix="Octal" Value="70"/>)",
         "<Data>01 00 00 00 46 00 00 00 00 00 00 00 E8 03 00 00"},
        // A structure parameter's member, below its row in the records: the
        // decorated data carries it, the plain data keeps the layout.
        {"MainProgram", "V2.Cfg.V", "70", "Cfg.V", "70",
         R"(<DataValueMember Name="V" DataType="DINT" Radix="Hex" Value="70"/>)",
         "<Data>01 00 00 00 0F 00 00 00 00 00 00 00 E8 03 00 00"},
        {"", "V1.Cfg.V", "70", "Cfg.V", "70",
         R"(<DataValueMember Name="V" DataType="DINT" Radix="Decimal" Value="70"/>)",
         "<Data>05 00 00 00 41 00 00 00 00 00 00 00 E8 03 00 00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.tag) + " = " + c.entry);
        const QString scope = *c.scope ? QString::fromLatin1(c.scope) : kControllerScope;
        const QString tag = QString::fromLatin1(c.tag);
        const QString instance = tag.section(u'.', 0, 0);
        const QString member = QString::fromLatin1(c.member);
        const std::string expected = c.expected;
        testing::RoundTripProject p;
        aoi::InstanceRecordSync records(p.sim);
        open(p, aoiFixture(u"valve_radix_struct_project.V5X"_s));
        const EditMessage refused = StoreValueEntry(p.sim, scope, tag, QString::fromLatin1(c.entry));
        ASSERT_TRUE(refused.isEmpty()) << refused.text.toStdString();
        EXPECT_EQ(recordValue(p.sim, instance, member).toStdString(), expected);

        const QByteArray saved = save(p, u"typed.V5X"_s);
        const qsizetype at = saved.indexOf(u"<Tag Name=\""_s.toUtf8() + instance.toUtf8() + '"');
        ASSERT_GE(at, 0);
        const QByteArray tagXml = saved.mid(at, saved.indexOf("</Tag>", at) - at);
        EXPECT_TRUE(tagXml.contains(c.savedMember)) << tagXml.toStdString();
        EXPECT_TRUE(tagXml.contains(c.plain)) << tagXml.toStdString();

        testing::RoundTripProject back;
        open(back, folder.filePath(u"typed.V5X"_s));
        {
            const ScopeSwap shown(back.sim.Tags, scope);
            EXPECT_EQ(numberOf(LookUpVal(back.sim, instance + u'.' + member)).toStdString(), expected);
        }
        EXPECT_EQ(recordValue(back.sim, instance, member).toStdString(), expected);
    }
}

// Values the run changes (the logic's writes, a value typed during Run)
// reach the tag database only at the write-back when the run ends; the
// instance's records are brought up to date there, so the next save writes
// the run's values, not those the records held before the run.
TEST_F(AOITagData, ARunsValuesAreSavedAndReadBack)
{
    struct Case {
        const char *scope; // "" for the controller's tags
        const char *tag;
        const char *member;
        const char *value;
    };
    const Case cases[] = {
        {"", "V1.Code", "Code", "77"},
        {"MainProgram", "V2.Code", "Code", "-9"},
        {"MainProgram", "V2.Cfg.V", "Cfg.V", "300"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tag);
        const QString scope = *c.scope ? QString::fromLatin1(c.scope) : kControllerScope;
        const QString tag = QString::fromLatin1(c.tag);
        const QString instance = tag.section(u'.', 0, 0);
        const QString member = QString::fromLatin1(c.member);
        testing::RoundTripProject p;
        aoi::InstanceRecordSync records(p.sim);
        open(p, aoiFixture(u"valve_radix_struct_project.V5X"_s));
        const QString before = recordValue(p.sim, instance, member);
        {
            // The run's memory values: the member with the value the logic
            // left in it (the test's project reader keeps no memory values).
            const ScopeSwap running(p.sim.Tags, scope);
            AddToListOfDTs(p.sim.Tags, tag, u"DINT"_s);
            ASSERT_TRUE(AddArrayTag(p.sim.Tags, tag, QString::fromLatin1(c.value)));
        }
        EXPECT_EQ(recordValue(p.sim, instance, member), before);
        ASSERT_TRUE(SaveValuesToDB(p.sim));
        EXPECT_EQ(recordValue(p.sim, instance, member).toStdString(), c.value);

        (void)save(p, u"run.V5X"_s);
        testing::RoundTripProject back;
        open(back, folder.filePath(u"run.V5X"_s));
        {
            const ScopeSwap shown(back.sim.Tags, scope);
            EXPECT_EQ(numberOf(LookUpVal(back.sim, tag)).toStdString(), c.value);
        }
        EXPECT_EQ(recordValue(back.sim, instance, member).toStdString(), c.value);
    }
}

// The refresh after a run changes only records whose number moved (a
// radix text of the same number stays as written), each instance's from its
// own scope, and leaves InOut parameters (the tag their call passes holds
// the value) alone.
TEST_F(AOITagData, RefreshAfterARunChangesOnlyMovedRecords)
{
    testing::RoundTripProject p;
    open(p, aoiFixture(u"valve_radix_struct_project.V5X"_s));
    const auto opened = p.sim.AOIProps;
    EXPECT_EQ(aoi::RefreshInstanceRecords(p.sim), 0u);
    EXPECT_TRUE(p.sim.AOIProps == opened);
    AddToListOfDTs(p.sim.Tags, u"V1.Code"_s, u"DINT"_s);
    ASSERT_TRUE(AddArrayTag(p.sim.Tags, u"V1.Code"_s, u"5"_s));
    ASSERT_TRUE(SaveValuesToDB(p.sim)); // no records kept in step: none installed
    EXPECT_TRUE(p.sim.AOIProps == opened);
    // V1.Code, and V1.Start, which took the 0 of the tag a its call passes
    // (V2.Start held 0 already).
    EXPECT_EQ(aoi::RefreshInstanceRecords(p.sim), 2u);
    EXPECT_EQ(recordValue(p.sim, u"V1"_s, u"Code"_s), u"5"_s);
    EXPECT_EQ(recordValue(p.sim, u"V1"_s, u"Start"_s), u"0"_s);
    for (std::size_t r = 1; r < p.sim.AOIProps.size(); ++r) {
        if (p.sim.AOIProps[r][aoi::propfield::Usage] == u"InOut") {
            EXPECT_EQ(p.sim.AOIProps[r][aoi::propfield::Value], opened[r][aoi::propfield::Value]);
        }
    }
}

// The decorated and plain data of the tag element of instance in a save.
QByteArray tagXmlOf(const QByteArray &saved, const QString &instance)
{
    const qsizetype at = saved.indexOf(u"<Tag Name=\""_s.toUtf8() + instance.toUtf8() + '"');
    return at < 0 ? QByteArray() : saved.mid(at, saved.indexOf("</Tag>", at) - at);
}

// A parameter the call passes a tag to (Start of Valve(V1,a,?) and
// Valve(V2,a,?)) reads as that tag while the run lasts; the end of the run
// leaves it holding the value the tag had then, in the tag database, the
// instance's record and the save, for the controller's V1 and MainProgram's
// V2 alike, as a local tag keeps what the logic left in it. The stored
// values (V1 1, V2 0) do not come back when the controller goes Offline.
TEST_F(AOITagData, AParameterPassedATagKeepsTheTagsValueAfterARun)
{
    struct Case {
        const char *a; // the value the run left in the controller tag a
    };
    for (const Case c : {Case{"0"}, Case{"1"}}) {
        SCOPED_TRACE(c.a);
        testing::RoundTripProject p;
        aoi::InstanceRecordSync records(p.sim);
        open(p, aoiFixture(u"valve_radix_struct_project.V5X"_s));
        AddToListOfDTs(p.sim.Tags, u"a"_s, u"BOOL"_s);
        ASSERT_TRUE(AddArrayTag(p.sim.Tags, u"a"_s, QString::fromLatin1(c.a)));
        ASSERT_TRUE(SaveValuesToDB(p.sim));
        const QByteArray saved = save(p, u"run.V5X"_s);
        for (const auto &[instance, scope] : {std::pair{"V1", ""}, {"V2", "MainProgram"}}) {
            SCOPED_TRACE(instance);
            const QString name = QString::fromLatin1(instance);
            {
                const ScopeSwap shown(p.sim.Tags, *scope ? QString::fromLatin1(scope) : kControllerScope);
                EXPECT_EQ(LookUpVal(p.sim, name + u".Start"_s).toStdString(), c.a);
            }
            EXPECT_EQ(recordValue(p.sim, name, u"Start"_s).toStdString(), c.a);
            const QByteArray tag = tagXmlOf(saved, name);
            EXPECT_TRUE(tag.contains(QByteArray(R"(<DataValueMember Name="Start" DataType="BOOL" Value=")") + c.a
                                     + "\"/>"))
                << tag.toStdString();
        }
    }
}

// The local tags of an instance (a TIMER's status bit and accumulator, a
// DINT array's element, a TIMER array element's accumulator) are kept in its
// local-tag records, named by their path below the tag ("V1.Tmr.ACC"); the
// AOI monitor view stores there what the student types (no tag row holds
// them, so neither the tag grids nor a run's logic reach them). The plain
// data of the tag carries those values, not the definition's defaults; the
// decorated data, which holds the parameters only, is unchanged; a reopen
// reads them back from the plain data, and its save is the same bytes.
TEST_F(AOITagData, LocalTagValuesOfAnInstanceAreInItsPlainDataAndComeBack)
{
    struct Case {
        const char *instance;
        const char *plain; // the whole plain data, lines joined
    };
    // The BOOLs and Code (the structure parameter Cfg takes no bytes), then
    // Tmr (DN set, PRE 1000, ACC 321),
    // Counts (1, 44, 3), Tmrs[0] (ACC 7), Tmrs[1] and Deep as defined. The
    // run leaves Start with the 0 of the tag a both calls pass (V1 held 1).
    const Case cases[] = {
        {"V1", "01 00 00 00 41 00 00 00 00 00 00 20 E8 03 00 00 41 01 00 00 01 00 00 00 2C 00 00 00 "
               "03 00 00 00 00 00 00 00 F4 01 00 00 07 00 00 00 00 00 00 20 EE 02 00 00 00 00 00 00 07 00 00 00 "
               "03 00 00 00"},
        {"V2", "01 00 00 00 0F 00 00 00 00 00 00 20 E8 03 00 00 41 01 00 00 01 00 00 00 2C 00 00 00 "
               "03 00 00 00 00 00 00 00 F4 01 00 00 07 00 00 00 00 00 00 20 EE 02 00 00 00 00 00 00 07 00 00 00 "
               "03 00 00 00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.instance);
        const QString instance = QString::fromLatin1(c.instance);
        testing::RoundTripProject p;
        aoi::InstanceRecordSync records(p.sim);
        open(p, aoiFixture(u"valve_radix_struct_project.V5X"_s));
        testing::RoundTripProject untouched;
        open(untouched, aoiFixture(u"valve_radix_struct_project.V5X"_s));
        const QByteArray before = tagXmlOf(save(untouched, u"untouched.V5X"_s), instance);
        for (const auto &[local, value] : {std::pair{"Tmr.DN", "1"}, {"Tmr.ACC", "321"}, {"Counts[1]", "16#2C"},
                                           {"Tmrs[0].ACC", "7"}}) {
            const aoi::AOIWrite w = aoi::storeInstanceValue(p.sim, u"Valve"_s, instance, QString(),
                                                            QString::fromLatin1(local), QString::fromLatin1(value));
            ASSERT_TRUE(w) << local << ": " << w.reason.toStdString();
        }
        // The end of a run (the values typed while it ran) leaves them.
        ASSERT_TRUE(SaveValuesToDB(p.sim));
        const QByteArray tag = tagXmlOf(save(p, u"local.V5X"_s), instance);
        ASSERT_FALSE(tag.isEmpty());
        const qsizetype plainAt = tag.indexOf("<Data>") + 6;
        QByteArray plain = tag.mid(plainAt, tag.indexOf("</Data>", plainAt) - plainAt);
        plain.replace("\r\n", " ");
        EXPECT_EQ(plain.toStdString(), c.plain);
        const auto decorated = [](const QByteArray &xml) { return xml.mid(xml.indexOf("<Data Format=\"Decorated\">")); };
        QByteArray decoratedBefore = decorated(before);
        decoratedBefore.replace(R"(Name="Start" DataType="BOOL" Value="1")", R"(Name="Start" DataType="BOOL" Value="0")");
        EXPECT_EQ(decorated(tag), decoratedBefore);
        EXPECT_FALSE(tag.contains("Tmr")) << "no local tag among the decorated members";

        const QByteArray saved = save(p, u"local.V5X"_s);
        testing::RoundTripProject back;
        open(back, folder.filePath(u"local.V5X"_s));
        for (const auto &[local, value] : {std::pair{"Tmr.DN", "1"}, {"Tmr.ACC", "321"}, {"Tmr.PRE", "1000"},
                                           {"Counts[1]", "44"}, {"Counts[2]", "3"}, {"Tmrs[0].ACC", "7"},
                                           {"Deep.N", "3"}}) {
            const aoi::AOIValue v =
                aoi::instanceValue(back.sim, u"Valve"_s, instance, QString::fromLatin1(local), QString());
            EXPECT_EQ(numberOf(v.text).toStdString(), value) << local << ": " << v.reason.toStdString();
        }
        // The other instance keeps the definition's values.
        const QString other = instance == u"V1" ? u"V2"_s : u"V1"_s;
        EXPECT_EQ(aoi::instanceValue(back.sim, u"Valve"_s, other, u"Tmr.ACC"_s, QString()).text, u"0"_s);
        EXPECT_EQ(save(back, u"again.V5X"_s), saved);
    }
}

// The call of an instance shows, as the value operand of its box (Code:
// visible, neither required nor InOut), the value the student typed in a
// tag grid, and the value a run left there once the controller is Offline,
// as its number: in the rung text and the element grid the ladder draws, in
// the calls of the routines that see that tag only, and the ladder is drawn
// again. A reopened save shows the instance's value, not the definition's
// default.
TEST_F(AOITagData, TheCallsBoxShowsTheValueTypedInATagGridAndTheRunsValue)
{
    struct Case {
        const char *scope; // "" for the controller's tags
        const char *instance;
        const char *typed; // typed in the Monitor Tags grid
        const char *run;   // left by the run
    };
    const Case cases[] = {
        {"", "V1", "70", "77"},
        {"MainProgram", "V2", "8#106", "-9"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.instance);
        const QString scope = *c.scope ? QString::fromLatin1(c.scope) : kControllerScope;
        const QString instance = QString::fromLatin1(c.instance);
        const QString tag = instance + u".Code"_s;
        testing::RoundTripProject p;
        aoi::InstanceRecordSync records(p.sim);
        open(p, aoiFixture(u"valve_radix_struct_project.V5X"_s));
        LoadLADS(p.sim);
        LadderGridStandIn ladder;
        p.sim.Ladder = &ladder;
        // The call's rung text and its element, and those of the other instance.
        const auto calls = [&p](const QString &of) {
            QString out;
            for (const ProgRow &row : p.sim.ProgData)
                if (row[progfield::RungText].startsWith(u"Valve("_s + of + u','))
                    out += row[progfield::RungText];
            for (int rung = 0; rung < 3; ++rung) {
                const QString cell = p.sim.Routines.LADS.cell(1, 1, rung, 1);
                if (cell.startsWith(u"Valve,"_s + of + u','))
                    out += u' ' + cell;
            }
            return out;
        };
        const QString other = instance == u"V1" ? u"V2"_s : u"V1"_s;
        const QString otherBefore = calls(other);
        const auto shown = [&](const QString &value) {
            return u"Valve("_s + instance + u",a,"_s + value + u",?); Valve,"_s + instance + u",a,"_s + value + u",?"_s;
        };

        const EditMessage refused = StoreValueEntry(p.sim, scope, tag, QString::fromLatin1(c.typed));
        ASSERT_TRUE(refused.isEmpty()) << refused.text.toStdString();
        QString stored;
        {
            const ScopeSwap inScope(p.sim.Tags, scope);
            stored = LookUpVal(p.sim, tag);
        }
        EXPECT_EQ(calls(instance), shown(numberOf(stored)));
        EXPECT_EQ(calls(other), otherBefore);
        EXPECT_GE(ladder.draws, 1);

        {
            const ScopeSwap running(p.sim.Tags, scope);
            AddToListOfDTs(p.sim.Tags, tag, u"DINT"_s);
            ASSERT_TRUE(AddArrayTag(p.sim.Tags, tag, QString::fromLatin1(c.run)));
        }
        ASSERT_TRUE(SaveValuesToDB(p.sim));
        {
            const ScopeSwap inScope(p.sim.Tags, scope);
            stored = LookUpVal(p.sim, tag);
        }
        EXPECT_EQ(numberOf(stored).toStdString(), c.run);
        EXPECT_EQ(calls(instance), shown(numberOf(stored)));
        EXPECT_EQ(calls(other), otherBefore);
        p.sim.Ladder = nullptr;

        // Reopened, the call shows the instance's saved value, not the
        // definition's default (65).
        (void)save(p, u"shown.V5X"_s);
        testing::RoundTripProject back;
        open(back, folder.filePath(u"shown.V5X"_s));
        LoadLADS(back.sim);
        QString reopened;
        for (const ProgRow &row : back.sim.ProgData)
            if (row[progfield::RungText].startsWith(u"Valve("_s + instance + u','))
                reopened = row[progfield::RungText];
        EXPECT_EQ(reopened.section(u',', 2, 2).toStdString(), c.run) << reopened.toStdString();
        EXPECT_EQ(back.sim.Routines.LADS.cell(1, 1, instance == u"V1" ? 1 : 2, 1).section(u',', 3, 3).toStdString(),
                  c.run);
    }
}

// Only a member of an instance has a record to keep: an InOut parameter, a
// path no record holds and a tag of no instruction type change none.
TEST_F(AOITagData, OnlyAnInstanceMemberStoresARecord)
{
    testing::RoundTripProject p;
    open(p, aoiFixture(u"valve_radix_struct_project.V5X"_s));
    const auto before = p.sim.AOIProps;
    for (const char *path : {"V1.Level", "V1.Nothing", "V1", "a", "V3.Code", "V1.Cfg"}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(aoi::StoreInstanceRecord(p.sim, QString::fromLatin1(path), false));
    }
    // The program's instance is no controller tag.
    EXPECT_FALSE(aoi::StoreInstanceRecord(p.sim, u"V2.Code"_s, true));
    EXPECT_TRUE(p.sim.AOIProps == before);
    // Case and blanks do not matter; the record takes the stored value.
    ASSERT_TRUE(WriteTagValue(p.sim, u"V1.Code"_s, u"9"_s).stored());
    const aoi::InstanceRecordStore stored = aoi::StoreInstanceRecord(p.sim, u" v1.code "_s, false);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored.value, u"9"_s);
    EXPECT_EQ(p.sim.AOIProps[stored.row][aoi::propfield::Member], u"Code"_s);
}

} // namespace
} // namespace varnholt
