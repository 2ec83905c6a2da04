/*
 * Feeds small DataTypes texts to two readers and compares the rows, problems and byte sizes that
 * come out. DoUDTs fills UDTData as for an opened project; DoUDTImport fills UDTImpData and gives
 * back the imported type's name through its third argument. Both take the root node of a parsed
 * Fragment and a TypeTables, and the sizing calls work on that same TypeTables, so they follow a
 * read. The tests pin where the readers part: row order, BIT against BOOL, and which names they
 * refuse.
 */
#include "simulator/tags/typetables/udtreader.h"

#include "simulator/tags/typetables/typesizes.h"
#include "tests/simulator/tags/typetables/typefixture.h"

#include <gtest/gtest.h>

using namespace varnholt;
using namespace typetest;

namespace {

// A DataTypes element from its inner XML.
struct Fragment {
    // Wraps the inner text in one root element, so several types, or none at all, still make a
    // well-formed document. A parse failure is only recorded in status; a test has to check it
    // itself.
    explicit Fragment(const char *inner)
    {
        const QByteArray xml = QByteArray("<DataTypes>") + inner + "</DataTypes>";
        status = doc.loadBytes(xml);
    }
    platform::xml::Node node() const { return doc.documentElement(); }
    platform::xml::Document doc;
    platform::xml::Status status;
};

// Motor: nine BOOLs kept as bits of two hidden SINT hosts, then a DINT.
const char *kMotor = R"(<DataType Name="Motor" Family="NoFamily" Class="User" Use="Target">
<Description><![CDATA[Drive motor]]></Description>
<Members>
<Member Name="ZZZZZZZZZZMotor0" DataType="SINT" Dimension="0" Radix="Decimal" Hidden="true"/>
<Member Name="Run" DataType="BIT" Dimension="0" Radix="Decimal" Hidden="false" Target="ZZZZZZZZZZMotor0" BitNumber="0"><Description><![CDATA[Runs]]></Description></Member>
<Member Name="B1" DataType="BIT" Dimension="0" Radix="Decimal" Hidden="false" Target="ZZZZZZZZZZMotor0" BitNumber="1"/>
<Member Name="B2" DataType="BIT" Dimension="0" Radix="Decimal" Hidden="false" Target="ZZZZZZZZZZMotor0" BitNumber="2"/>
<Member Name="B3" DataType="BIT" Dimension="0" Radix="Decimal" Hidden="false" Target="ZZZZZZZZZZMotor0" BitNumber="3"/>
<Member Name="B4" DataType="BIT" Dimension="0" Radix="Decimal" Hidden="false" Target="ZZZZZZZZZZMotor0" BitNumber="4"/>
<Member Name="B5" DataType="BIT" Dimension="0" Radix="Decimal" Hidden="false" Target="ZZZZZZZZZZMotor0" BitNumber="5"/>
<Member Name="B6" DataType="BIT" Dimension="0" Radix="Decimal" Hidden="false" Target="ZZZZZZZZZZMotor0" BitNumber="6"/>
<Member Name="B7" DataType="BIT" Dimension="0" Radix="Decimal" Hidden="false" Target="ZZZZZZZZZZMotor0" BitNumber="7"/>
<Member Name="ZZZZZZZZZZMotor8" DataType="SINT" Dimension="0" Radix="Decimal" Hidden="true"/>
<Member Name="B8" DataType="BIT" Dimension="0" Radix="Decimal" Hidden="false" Target="ZZZZZZZZZZMotor8" BitNumber="0"/>
<Member Name="Speed" DataType="DINT" Dimension="0" Radix="Decimal" Hidden="false"/>
</Members>
</DataType>
<datatype name="Axis" family="NoFamily" class="User"><description/><members>
<member name="Pos" datatype="REAL" dimension="0" radix="Float" hidden="false"/>
<member name="Drive" datatype="Motor" dimension="2" radix="NullType" hidden="false"/>
</members></datatype>)";

// Collects one field from the rows after row 0, which holds no type or member. Comparing the whole
// list at once also catches a missing, extra or misplaced row.
QStringList column(const UDTTable &t, std::size_t field)
{
    QStringList out;
    for (std::size_t i = 1; i < t.size(); ++i)
        out.append(t[i][field]);
    return out;
}

} // namespace

TEST(DataTypeReader, ProjectTypesInNameOrderWithTheirBits)
{
    // Motor stands before Axis in this text, and Axis is written with lower-case element and
    // attribute names, so the expected rows also need sorting and a reader that ignores the case
    // of those names.
    Fragment f(kMotor);
    ASSERT_TRUE(f.status) << f.status.error.toStdString();
    TypeTables t;
    addUDT(t.UDTData, "Left", "DINT"); // from an earlier project: emptied
    const UDTReadReport report = DoUDTs(f.node(), t);
    EXPECT_TRUE(report.ok()) << report.problems.join(u'\n').toStdString();
    // A type's own row carries its name and is followed by its member rows, whose name field is
    // empty: Axis at 1, Pos and Drive at 2 and 3, Motor at 4, its ten visible members at 5 to 14.
    EXPECT_EQ(column(t.UDTData, 0), (QStringList{"Axis", "", "", "Motor", "", "", "", "", "", "", "", "", "", ""}));
    EXPECT_EQ(column(t.UDTData, 4), (QStringList{"", "Pos", "Drive", "", "Run", "B1", "B2", "B3", "B4", "B5", "B6",
                                                 "B7", "B8", "Speed"}));
    EXPECT_EQ(t.UDTData[5][udtfield::DataType], QStringLiteral("BIT"));
    // The two hidden hosts get no rows of their own, yet a bit still names its host here.
    EXPECT_EQ(t.UDTData[5][udtfield::Target], QStringLiteral("ZZZZZZZZZZMotor0"));
    EXPECT_EQ(t.UDTData[5][udtfield::MemberDescription], QStringLiteral("Runs"));
    EXPECT_EQ(t.UDTData[6][udtfield::MemberDescription], QString());
    EXPECT_EQ(t.UDTData[1][udtfield::Description], QString()); // a Description without a text
    EXPECT_EQ(t.UDTData[4][udtfield::Description], QStringLiteral("Drive motor"));
    EXPECT_EQ(t.UDTData[4][udtfield::Use], QStringLiteral("Target"));
    EXPECT_EQ(t.UDTData[2][udtfield::Radix], QStringLiteral("Float"));
    EXPECT_EQ(shapeFaults(t), QString());
    // Nine BOOLs and a DINT; the axis holds two motors.
    EXPECT_EQ(CalcThisUDT(t, "Motor"), QStringLiteral("8"));
    // For Motor, nine bits take two bytes and the DINT starts at the next multiple of four, so 4 +
    // 4 = 8. For Axis, a REAL of 4 plus two motors of 8 gives 20.
    EXPECT_EQ(CalcThisUDT(t, "Axis"), QStringLiteral("20"));
}

TEST(DataTypeReader, ImportGivesBoolsAndSizes)
{
    Fragment f(kMotor);
    TypeTables t;
    addUDT(t.UDTImpData, "Earlier", "DINT");
    QString imported;
    const UDTReadReport report = DoUDTImport(f.node(), t, imported);
    EXPECT_TRUE(report.ok()) << report.problems.join(u'\n').toStdString();
    EXPECT_EQ(imported, QStringLiteral("Motor")); // no target named: the first type
    EXPECT_EQ(t.UDTImpData[1][udtfield::Name], QStringLiteral("Motor")); // file order
    // Row 2 is Run, a BIT in the text: the import turns it into BOOL, where the project table
    // keeps BIT.
    EXPECT_EQ(t.UDTImpData[2][udtfield::DataType], QStringLiteral("BOOL"));
    EXPECT_FALSE(t.UDTImpData.rowsOf("Earlier").size());
    for (std::size_t i = 1; i < t.UDTImpData.size(); ++i)
        EXPECT_FALSE(t.UDTImpData[i][udtfield::MemberName].startsWith(QStringLiteral("ZZZZZZZZZZ"))) << i;
    EXPECT_EQ(t.UDTImpData[1][udtfield::ByteSize], QStringLiteral("8"));
    EXPECT_EQ(UDTBytesByName(t, "Axis"), QStringLiteral("20"));

    // A name passed in selects the type and comes back unchanged; the empty text above was
    // replaced by the first type's name.
    QString named = QStringLiteral("Axis");
    ASSERT_TRUE(DoUDTImport(f.node(), t, named).ok());
    EXPECT_EQ(named, QStringLiteral("Axis"));

    // An empty DataTypes leaves no rows of the earlier import.
    Fragment empty("");
    QString none;
    ASSERT_TRUE(DoUDTImport(empty.node(), t, none).ok());
    EXPECT_EQ(t.UDTImpData.size(), 1u);
}

// A data type's name of any length is read, by the import as by the open;
// a member's name is held to 40 characters.
TEST(DataTypeReader, TypeNamesOfAnyLengthMemberNamesOfForty)
{
    const QString longName = u"Conveyor_Section_Drive_Parameters_For_Line_Two"_qs;
    const struct {
        const char *what;
        QString type;
        QString member;
        QString problem; // the import's refusal; empty: read
    } cases[] = {
        {"type of 46 characters", longName, u"A"_qs, QString()},
        {"type of 200 characters", QString(200, u'T'), u"A"_qs, QString()},
        {"member of 40 characters", u"T"_qs, QString(40, u'm'), QString()},
        {"member of 41 characters", u"T"_qs, QString(41, u'm'),
         u"The member name \"%1\" of the data type T cannot be used: Name is invalid. 40 characters max."_qs.arg(
             QString(41, u'm'))},
        {"long type, bad characters", longName + u"-2"_qs, u"A"_qs,
         u"The data type name \"%1-2\" cannot be used: Name is invalid. Only letters, numbers, and underscores."_qs.arg(
             longName)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Both names go in with one arg call, so inserted text is not searched for markers again.
        // The temporary behind c_str() lives until the constructor returns, and by then Fragment
        // has copied the bytes.
        Fragment f(u"<DataType Name=\"%1\"><Members><Member Name=\"%2\" DataType=\"DINT\" Dimension=\"0\"/></Members></DataType>"_qs
                       .arg(c.type, c.member)
                       .toStdString()
                       .c_str());
        ASSERT_TRUE(f.status);
        TypeTables t;
        QString imported;
        const UDTReadReport read = DoUDTImport(f.node(), t, imported);
        // The joined list is empty for an accepted name and otherwise equals the one expected
        // sentence, so a second problem would fail too.
        EXPECT_EQ(read.problems.join(u'\n'), c.problem);
        if (c.problem.isEmpty()) {
            EXPECT_EQ(imported, c.type);
            EXPECT_EQ(t.UDTImpData[1][udtfield::Name], c.type);
        }
        // Opening a project accepts all five cases, even the two the import has just refused, and
        // stores the type's name unaltered.
        EXPECT_TRUE(DoUDTs(f.node(), t).ok());
        EXPECT_EQ(t.UDTData[1][udtfield::Name], c.type);
    }
}

// Dimensions drive the sizes and the rows of every tag of the type: one
// that is not a whole number from 0 to 32,767 is named; an opened project
// keeps it (its type cannot be sized), an import is refused.
TEST(DataTypeReader, BadDimensionsAndNames)
{
    const struct {
        const char *what;
        const char *xml;
        const char *problem;
        // True means that opening reports the problem but still stores the row. False, in the two
        // name cases, means that opening reports nothing, although the import refuses them.
        bool projectKeeps;
    } cases[] = {
        {"not a number", R"(<DataType Name="T"><Members><Member Name="A" DataType="DINT" Dimension="4x"/></Members></DataType>)",
         "The member A of the data type T has the dimension \"4x\"; a dimension is a whole number from 0 to 32767.",
         true},
        {"too large", R"(<DataType Name="T"><Members><Member Name="A" DataType="DINT" Dimension="70000"/></Members></DataType>)",
         "The member A of the data type T has the dimension \"70000\"; a dimension is a whole number from 0 to 32767.",
         true},
        {"type name", R"(<DataType Name="Bad Name"><Members><Member Name="A" DataType="DINT" Dimension="0"/></Members></DataType>)",
         "The data type name \"Bad Name\" cannot be used: ", false},
        {"member name", R"(<DataType Name="T"><Members><Member Name="a__b" DataType="DINT" Dimension="0"/></Members></DataType>)",
         "The member name \"a__b\" of the data type T cannot be used: ", false},
    };
    for (const auto &c : cases) {
        Fragment f(c.xml);
        ASSERT_TRUE(f.status) << c.what;
        TypeTables t;
        QString imported;
        const UDTReadReport refused = DoUDTImport(f.node(), t, imported);
        // This has to stop the test on failure, because front() below needs at least one problem
        // in the list.
        ASSERT_FALSE(refused.ok()) << c.what;
        // Only the start is compared, since the two name cases leave out the reason that follows
        // the colon.
        EXPECT_TRUE(refused.problems.front().startsWith(QString::fromUtf8(c.problem)))
            << c.what << ": " << refused.problems.front().toStdString();
        EXPECT_EQ(t.UDTImpData.size(), 1u) << c.what;
        const UDTReadReport opened = DoUDTs(f.node(), t);
        EXPECT_EQ(opened.ok(), !c.projectKeeps) << c.what;
        if (c.projectKeeps) {
            // Cut at the quotes, the text has T as piece 1, A as 3, DINT as 5 and the dimension as
            // 7, so the stored value must be the raw 4x or 70000. Another attribute before
            // Dimension would shift that count.
            EXPECT_EQ(t.UDTData[2][udtfield::Dimensions], QString::fromLatin1(c.xml).section(u'"', 7, 7)) << c.what;
            EXPECT_EQ(CalcThisUDT(t, "T"), QStringLiteral("??")) << c.what;
        }
    }
}
