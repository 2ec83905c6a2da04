// The project reader's data type steps: the types read, sized after the
// read, and the student told once of the types that cannot be sized.

#include "simulator/files/project/typereaders.h"

#include "simulator/state/simulator.h"
#include "tests/support/scripteddialogs.h"

#include <gtest/gtest.h>

using namespace varnholt;

TEST(ProjectTypeSteps, TypesAreSizedAfterTheReadAndBadDimensionsTold)
{
    platform::xml::Document doc;
    ASSERT_TRUE(doc.loadBytes(R"(<DataTypes>
<DataType Name="Wide"><Members><Member Name="A" DataType="DINT" Dimension="70000"/></Members></DataType>
<DataType Name="Cell"><Members><Member Name="V" DataType="REAL" Dimension="0"/><Member Name="On" DataType="BOOL" Dimension="0"/></Members></DataType>
</DataTypes>)"));
    Simulator sim;
    ProjectComponentReaders readers;
    ProjectLoadSteps steps(readers);
    // Read, so the save writes the types from the tables, not the section as read.
    EXPECT_TRUE(readers.DoUDTs(doc.documentElement(), sim));
    EXPECT_EQ(sim.Types.UDTData[1][udtfield::Name], u"Cell");
    EXPECT_TRUE(sim.Types.UDTData[1][udtfield::ByteSize].isEmpty());

    testsupport::ScriptedDialogs dialogs;
    dialogs.expectBox("Varnholt",
                      "Some data types of the project cannot be sized:\nThe member A of the data type Wide has the "
                      "dimension \"70000\"; a dimension is a whole number from 0 to 32767.",
                      platform::MsgButtons::OK, platform::MsgIcon::Exclamation, platform::MsgAnswer::OK);
    steps.CalcSizes(sim);
    dialogs.verifyAllShown();
    EXPECT_EQ(sim.Types.UDTData[1][udtfield::ByteSize], u"8");
    EXPECT_EQ(sim.Types.UDTData[4][udtfield::ByteSize], u"??");
    EXPECT_EQ(sim.Types.UDTData[5][udtfield::Dimensions], u"70000");
}
