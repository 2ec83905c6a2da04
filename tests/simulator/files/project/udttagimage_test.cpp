// Tags of a data type in the project file: their plain Data carries the raw
// data image of their current values, in controller and program scope, and
// open, save, open, save gives the same bytes.

#include "tests/simulator/files/project/roundtripfixture.h"
#include "tests/support/projectfixture.h"

#include <QFile>

#include <gtest/gtest.h>

namespace varnholt::testing {
namespace {

using namespace Qt::StringLiterals;

class UDTTagImageRoundTrip : public ProjectRoundTrip {
protected:
    UDTTagImageRoundTrip() : ProjectRoundTrip(u"Typed"_s, QDateTime(QDate(2026, 12, 19), QTime(10, 30, 0))) {}
};

const char *const kTypes = R"(<DataTypes>
<DataType Name="Pos" Family="NoFamily" Class="User"><Members>
<Member Name="X" DataType="DINT" Dimension="0" Radix="Decimal" Hidden="false"/>
<Member Name="Y" DataType="REAL" Dimension="0" Radix="Float" Hidden="false"/>
</Members></DataType>
<DataType Name="Station" Family="NoFamily" Class="User"><Members>
<Member Name="On" DataType="BOOL" Dimension="0" Radix="Decimal" Hidden="false"/>
<Member Name="Tm" DataType="TIMER" Dimension="0" Radix="NullType" Hidden="false"/>
<Member Name="Vals" DataType="INT" Dimension="3" Radix="Decimal" Hidden="false"/>
<Member Name="At" DataType="Pos" Dimension="0" Radix="NullType" Hidden="false"/>
</Members></DataType>
</DataTypes>)";

// The same name in both scopes with different values: each file tag gets
// its own scope's image.
const char *const kControllerTags = R"(
<Tag Name="S1" TagType="Base" DataType="Station"><Data Format="Decorated"><Structure DataType="Station">
<DataValueMember Name="On" DataType="BOOL" Value="1"/>
<StructureMember Name="Tm" DataType="TIMER">
<DataValueMember Name="PRE" DataType="DINT" Radix="Decimal" Value="1000"/>
<DataValueMember Name="ACC" DataType="DINT" Radix="Decimal" Value="250"/>
<DataValueMember Name="EN" DataType="BOOL" Value="1"/>
<DataValueMember Name="TT" DataType="BOOL" Value="0"/>
<DataValueMember Name="DN" DataType="BOOL" Value="0"/>
</StructureMember>
<ArrayMember Name="Vals" DataType="INT" Dimensions="3" Radix="Decimal">
<Element Index="[0]" Value="1"/>
<Element Index="[1]" Value="-2"/>
<Element Index="[2]" Value="3"/>
</ArrayMember>
<StructureMember Name="At" DataType="Pos">
<DataValueMember Name="X" DataType="DINT" Radix="Decimal" Value="12"/>
<DataValueMember Name="Y" DataType="REAL" Radix="Float" Value="2.5"/>
</StructureMember>
</Structure></Data></Tag>
)";

const char *const kProgramTags = R"(<Tags>
<Tag Name="S1" TagType="Base" DataType="Pos"><Data Format="Decorated"><Structure DataType="Pos">
<DataValueMember Name="X" DataType="DINT" Radix="Decimal" Value="-1"/>
<DataValueMember Name="Y" DataType="REAL" Radix="Float" Value="1.0"/>
</Structure></Data></Tag>
</Tags>)";

TEST_F(UDTTagImageRoundTrip, DataTypeTagsCarryTheirImageAndSaveToAFixedPoint)
{
    expectNoWriterProblems();
    QFile in(projectFixture(u"minimal.V5X"_s));
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    QByteArray bytes = in.readAll();
    bytes.replace("<Tags>\n", QByteArray(kTypes) + "\n<Tags>" + kControllerTags + "\n");
    bytes.replace("<Tags/>", kProgramTags);
    RoundTripProject fromFile;
    open(fromFile, folder.writeFile(u"Typed.V5X"_s, bytes));
    const QByteArray first = save(fromFile, u"first.V5X"_s);
    // The plain data is written 16 bytes a line.
    const auto flat = [](QByteArray text) { return text.replace("\r\n", " "); };
    // On (the BOOL byte of the first word), the TIMER (EN, PRE 1000, ACC
    // 250), INT[3] padded to whole words, then Pos (12, 2.5).
    EXPECT_TRUE(flat(first).contains("<Data>01 00 00 00 00 00 00 80 E8 03 00 00 FA 00 00 00 01 00 FE FF 03 00 00 00 "
                               "0C 00 00 00 00 00 20 40</Data>"))
        << first.toStdString();
    EXPECT_TRUE(flat(first).contains("<Data>FF FF FF FF 00 00 80 3F</Data>")) << "the program's tag of the same name";

    // A value the student changes is in the next save's image.
    ASSERT_TRUE(fromFile.sim.conn.exec(u"UPDATE Table02 SET Value2 = '77' WHERE Col2 = 'S1.At.X'"_s).ok);
    ASSERT_EQ(fromFile.sim.conn.changes(), 1);
    const QByteArray changed = save(fromFile, u"changed.V5X"_s);
    EXPECT_TRUE(flat(changed).contains("4D 00 00 00 00 00 20 40</Data>")) << changed.toStdString();

    // The records the last image was built from stay in the state after the
    // save, one row each with its depth in field 0, then one empty row.
    std::string kept;
    for (const TextRow<14> &row : fromFile.sim.Imaged.UDTTagData) {
        for (std::size_t f : {0, 1, 2, 3, 4, 5, 6, 12, 13})
            kept += row[f].toStdString() + "|";
        kept += "\n";
    }
    EXPECT_EQ(kept, "0|S1||Pos||||MainProgram|UDTMember2|\n"
                    "1|X||DINT|Decimal||-1||UDTMember2|\n"
                    "1|Y||REAL|Float||1.0||UDTMember2|\n"
                    "|||||||||\n");

    RoundTripProject reopened;
    open(reopened, folder.filePath(u"changed.V5X"_s));
    const QByteArray second = save(reopened, u"second.V5X"_s);
    EXPECT_TRUE(changed == second) << second.toStdString();
}

} // namespace
} // namespace varnholt::testing
