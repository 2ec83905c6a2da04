// What an open takes otherwise than a file spells it, and what it cannot
// keep as typed: every operand of a call whatever the spelling of its
// definition's yes/no attributes, a value no value of its type kept as read
// and told once with its tag, line and column, an instruction tag member of
// another type than its parameter's told at the open, and a save of what
// was just opened the same bytes as the save after it.

#include "simulator/tags/db/schema.h"
#include "tests/simulator/files/project/roundtripfixture.h"
#include "tests/support/sourcefile.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace varnholt {
namespace {

using namespace Qt::StringLiterals;

const QString kValuesTold = u"Some values of this project are not values of their data types; each runs as the value "
                            "shown. Until you enter a value or run the project, a save writes the file's text back.\n"_s;

QByteArray delayOnPlant()
{
    QFile f(testsupport::sourceFile(__FILE__).dir().absoluteFilePath(u"../../../fixtures/aoi/delayon_plant.V5X"_s));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

// A project of one controller tag.
QByteArray oneTag(const QString &tag)
{
    return (u"<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
            "<REZuzer5000Content SchemaRevision=\"1.0\">\r\n<Controller Use=\"Target\" Name=\"P\">\r\n"
            "<DataTypes>\r\n<DataType Name=\"Pair\" Family=\"NoFamily\" Class=\"User\"><Members>\r\n"
            "<Member Name=\"A\" DataType=\"INT\" Dimension=\"0\" Radix=\"Binary\" Hidden=\"false\"/>\r\n"
            "<Member Name=\"B\" DataType=\"DINT\" Dimension=\"0\" Radix=\"Decimal\" Hidden=\"false\"/>\r\n"
            "</Members></DataType>\r\n</DataTypes>\r\n<Tags>\r\n"_s
            + tag + u"\r\n</Tags>\r\n</Controller>\r\n</REZuzer5000Content>\r\n"_s)
        .toUtf8();
}

QString tagElementOf(const QByteArray &file, const QString &name)
{
    const QString text = QString::fromUtf8(file);
    const qsizetype at = text.indexOf(u"<Tag Name=\""_s + name + u'"');
    return at < 0 ? QString() : text.mid(at, text.indexOf(u"</Tag>"_s, at) - at);
}

class OpenedAsRead : public testing::ProjectRoundTrip {
protected:
    OpenedAsRead() : ProjectRoundTrip(u"P"_s, QDateTime(QDate(2026, 12, 18), QTime(8, 0, 0))) {}

    // The save of the file opened, and the save of that save opened again;
    // check looks at the project the first open made.
    std::pair<QByteArray, QByteArray> saveTwice(const QString &path,
                                                const std::function<void(testing::RoundTripProject &)> &check = {})
    {
        testing::RoundTripProject p;
        open(p, path);
        if (check)
            check(p);
        const QByteArray first = save(p, u"first.V5X"_s);
        testing::RoundTripProject again;
        open(again, folder.filePath(u"first.V5X"_s));
        return {first, save(again, u"second.V5X"_s)};
    }
};

// Required "True" or "1" on an input, "false" on an InOut: every call keeps
// every operand through open, save, open and save (they lost one each time).
TEST_F(OpenedAsRead, EveryCallOperandSurvivesEverySpellingOfRequired)
{
    const struct {
        const char *name, *from, *to;
        bool told;
    } cases[] = {
        {"True", R"(Name="Start" TagType="Base" DataType="BOOL" Usage="Input" Radix="Decimal" Required="true")",
         R"(Name="Start" TagType="Base" DataType="BOOL" Usage="Input" Radix="Decimal" Required="True")", false},
        {"1", R"(Name="Start" TagType="Base" DataType="BOOL" Usage="Input" Radix="Decimal" Required="true")",
         R"(Name="Start" TagType="Base" DataType="BOOL" Usage="Input" Radix="Decimal" Required="1")", false},
        {"InOut false", R"(Name="Level" TagType="Base" DataType="REAL" Usage="InOut" Radix="Float" Required="true")",
         R"(Name="Level" TagType="Base" DataType="REAL" Usage="InOut" Radix="Float" Required="false")", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray file = delayOnPlant();
        ASSERT_TRUE(file.contains(c.from));
        file.replace(c.from, c.to);
        if (c.told)
            dialogs.expectBoxContaining(u"Varnholt"_s, u"AddOnInstructionDefinition 'DelayOn', Parameter 'Level' "
                                                       "(line 45, column 1): an InOut parameter is always required; "
                                                       "its Required \"false\" is read as true."_s);
        const auto [first, second] = saveTwice(folder.writeFile(u"spelled.V5X"_s, file));
        for (const QByteArray &saved : {first, second}) {
            EXPECT_TRUE(saved.contains("DelayOn(DelayOn_1,Local:1:I.Data.0,Level1,Parts1);"));
            EXPECT_TRUE(saved.contains("DelayOn(DelayOn_2,Local:1:I.Data.1,Level2,Parts2);"));
        }
        EXPECT_TRUE(first == second);
        dialogs.verifyAllShown();
    }
}

// A value its type cannot hold opens with a word (its tag, line and
// column, what it runs as), runs as that value, keeps the file's text in
// the tag database and in every save, and is told again at the next open;
// it was saved as "?" or as another value, and reopened as 0.
TEST_F(OpenedAsRead, AValueItsTypeCannotHoldIsKeptAsReadAndToldOnce)
{
    const struct {
        const char *type, *text, *told, *runs;
    } cases[] = {
        {"BOOL", "2", "'2' is out of range: a BOOL holds 0 or 1. It runs as 0.", "0"},
        {"SINT", "128", "'128' is out of range: a SINT holds -128 to 127. It runs as -128.", "-128"},
        {"SINT", "16#1FF", "'16#1FF' has 9 bits: a SINT holds 8 bits (16#FF at most). It runs as 0.", "0"},
        {"INT", "40000", "'40000' is out of range: an INT holds -32768 to 32767. It runs as -25536.", "-25536"},
        {"DINT", "4294967296", "'4294967296' is out of range: a DINT holds -2147483648 to 2147483647. It runs as 0.",
         "0"},
        {"DINT", "12.5", "'12.5' has a fraction: a DINT holds whole numbers only. It runs as 12.", "12"},
        {"DINT", "abc", "'abc' is not a number. It runs as 0.", "0"},
        {"REAL", "1e39", "'1e39': Floating point overflow occurred. It runs as 0.", "0"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const QString type = QString::fromLatin1(c.type), text = QString::fromLatin1(c.text);
        const QString path = folder.writeFile(
            u"beyond.V5X"_s, oneTag(QStringLiteral("<Tag Name=\"T\" TagType=\"Base\" DataType=\"%1\" Radix=\"Decimal\">"
                                                   "<Data Format=\"Decorated\"><DataValue DataType=\"%1\" "
                                                   "Radix=\"Decimal\" Value=\"%2\"/></Data></Tag>")
                                       .arg(type, text)));
        // The DataValue stands at column 87 of line 11 (86 after a three-letter type).
        const QString told = kValuesTold + QStringLiteral("Tag 'T' (line 11, column %1): ").arg(83 + type.size())
                             + QLatin1String(c.told);
        dialogs.expectBox(u"Varnholt"_s, told).expectBoxContaining(u"Varnholt"_s, u"Tag 'T' (line "_s);
        const auto [first, second] = saveTwice(path, [&](testing::RoundTripProject &p) {
            EXPECT_EQ(p.values.value(type, kControllerScope, u"T"_s), QLatin1String(c.runs));
            const platform::db::Rows stored = p.sim.conn.query(u"SELECT Value0 FROM Table00 WHERE Tagname = 'T'"_s);
            ASSERT_EQ(stored.size(), 1u);
            EXPECT_EQ(stored.rows[0][u"Value0"], text);
        });
        EXPECT_TRUE(tagElementOf(first, u"T"_s).contains(u"Value=\""_s + text + u"\"/>"_s))
            << tagElementOf(first, u"T"_s).toStdString();
        EXPECT_TRUE(first == second);
        dialogs.verifyAllShown();
    }
}

// A member of an instruction tag of another type than its parameter's
// (BOOL2 for the BOOL Start) is told at the open and read as the
// parameter's type; it was told one save later, as data that could not be
// written. In a local tag's default it grew a member at every save.
TEST_F(OpenedAsRead, AnInstructionMemberOfAnotherTypeIsToldAtTheOpen)
{
    expectNoWriterProblems();
    const QByteArray plant = delayOnPlant();
    const QByteArray start = R"(<DataValueMember Name="Start" DataType="BOOL" Value="0"/>)";
    const struct {
        const char *name;
        qsizetype from; // where the member to change is looked for
        const char *told;
    } cases[] = {
        {"tag", plant.indexOf("<Tag Name=\"DelayOn_1\""),
         "Some members of Add-On Instruction tags are not as their instructions define them:\nTag 'DelayOn_1.Start' "
         "(line 120, column 1): BOOL2 is not the data type of the parameter Start of DelayOn; it is read as BOOL."},
        {"local tag default", plant.indexOf("<LocalTag Name=\"Stage\""),
         "AddOnInstructionDefinition 'Relay', LocalTag 'Stage', member 'Start' (line 98, column 1): BOOL2 is not "
         "the data type of the parameter Start of DelayOn; it is read as BOOL."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray file = plant;
        const qsizetype at = file.indexOf(start, c.from);
        ASSERT_GT(at, 0);
        file.replace(at, start.size(), R"(<DataValueMember Name="Start" DataType="BOOL2" Value="0"/>)");
        dialogs.expectBox(u"Varnholt"_s, QString::fromLatin1(c.told));
        const auto [first, second] = saveTwice(folder.writeFile(u"member.V5X"_s, file));
        EXPECT_FALSE(first.contains("BOOL2"));
        EXPECT_TRUE(first == second);
        dialogs.verifyAllShown();
    }
}

// A value the file leaves out has its type's default, written in the tag's
// style at the first save as at every later one (it was "0" and then
// "2#0000_..."), and an element left out no longer loses its tag.
TEST_F(OpenedAsRead, ASaveOfWhatWasJustOpenedIsTheSaveAfterIt)
{
    expectNoWriterProblems();
    const struct {
        const char *name, *tag, *saved;
    } cases[] = {
        {"no data", R"(<Tag Name="T" TagType="Base" DataType="INT" Radix="Binary"></Tag>)",
         R"(Value="2#0000_0000_0000_0000"/>)"},
        {"no value", R"(<Tag Name="T" TagType="Base" DataType="INT" Radix="Binary"><Data Format="Decorated"><DataValue DataType="INT" Radix="Binary"/></Data></Tag>)",
         R"(Value="2#0000_0000_0000_0000"/>)"},
        {"member left out", R"(<Tag Name="T" TagType="Base" DataType="Pair"><Data Format="Decorated"><Structure DataType="Pair"><DataValueMember Name="B" DataType="DINT" Radix="Decimal" Value="5"/></Structure></Data></Tag>)",
         R"(<DataValueMember Name="A" DataType="INT" Radix="Binary" Value="2#0000_0000_0000_0000"/>)"},
        {"element left out", R"(<Tag Name="T" TagType="Base" DataType="INT" Dimensions="3" Radix="Binary"><Data Format="Decorated"><Array DataType="INT" Dimensions="3" Radix="Binary"><Element Index="[0]" Value="2#0000_0000_0000_0101"/><Element Index="[2]" Value="1"/></Array></Data></Tag>)",
         R"(<Element Index="[1]" Value="2#0000_0000_0000_0000"/>)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto [first, second] = saveTwice(folder.writeFile(u"left.V5X"_s, oneTag(QString::fromLatin1(c.tag))));
        EXPECT_TRUE(tagElementOf(first, u"T"_s).contains(QLatin1String(c.saved))) << tagElementOf(first, u"T"_s).toStdString();
        EXPECT_TRUE(first == second);
    }
}

} // namespace
} // namespace varnholt
