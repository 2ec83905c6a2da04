// Tags of an instruction type through save and open: their decorated
// members come from the instance's staged parameter rows, in the order of
// its records (the file's, for a tag read from one) with a structure
// parameter's members below it, a value written in a radix saved as its
// number with the radix kept as the style. Files saved before that (members in name order, radix texts) open
// with the same values, and open, save, open, save is a fixed point.

#include "simulator/aoi/aoiprops.h"
#include "simulator/aoi/aoivalues.h"
#include "simulator/values/memorywrite.h"
#include "simulator/values/valueaccess.h"
#include "tests/simulator/project/roundtripfixture.h"
#include "tests/support/sourcefile.h"

#include <gtest/gtest.h>

#include <map>

namespace varnholt {
namespace {

using namespace Qt::StringLiterals;

QString aoiFixture(const QString &name)
{
    return testsupport::sourceFile(__FILE__).dir().absoluteFilePath(u"../../fixtures/aoi/"_s + name);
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

} // namespace
} // namespace varnholt
