// Instructions of the stored rungs that lack operands their instruction
// takes, as the open tells them; surplus operands are kept and not told.

#include "simulator/ladder/model/operandcounts.h"

#include "ladderfixture.h"

#include <gtest/gtest.h>

using namespace varnholt;
using laddertest::ProgBuilder;

namespace {

TEST(OperandCounts, EachInstructionShortOfOperandsIsFoundWithItsPlace)
{
    const struct {
        const char *rung;
        const char *found; // "MNEMONIC has/takes" joined by " "; empty: none
    } cases[] = {
        {"XIC(a)TON(Dly1,1000,0);", ""},
        {"XIC(a)TON(Dly1);", "TON 1/3"},
        {"PID(P1,a,b,0,0,0,0);", ""},
        {"[MOV(1,a,b),ADD(a,b)]OTE(c);", "ADD 2/3"},
        {"XIC(a,b)OTE();", "OTE 0/1"},
        {"NOP()AFI()MCR();", ""},
        {"CPT(Dest,MAX(a,b)+Arr[1,2]);", ""},
        // Lists that grow with their parameters, and calls of an
        // instruction the project defines, are laid out by their own rules.
        {"JSR(Sub,2,a,b,c)SBR(a,b)RET(x);", ""},
        {"Scale(S1,Raw,Eng,Gain,5);", ""},
        {"Unknown(a,b,c);", ""},
        {";", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.rung);
        Simulator sim;
        AOIDefnRow scale;
        scale[defnfield::Name] = QStringLiteral("Scale");
        sim.Types.AOIDefns.push_back(scale);
        ProgBuilder(sim).program("MainProgram").routine("MainRoutine").rung(";").rung(QString::fromLatin1(c.rung)).load();
        QStringList found;
        for (const OperandCountFault &f : operandCountFaults(sim)) {
            EXPECT_EQ(f.program, "MainProgram");
            EXPECT_EQ(f.routine, "MainRoutine");
            EXPECT_EQ(f.rung, 1);
            found << QStringLiteral("%1 %2/%3").arg(f.mnemonic).arg(f.has).arg(f.takes);
        }
        EXPECT_EQ(found.join(u' ').toStdString(), c.found);
    }
}

TEST(OperandCounts, TheLineNamesTheRungRoutineAndProgram)
{
    Simulator sim;
    ProgBuilder(sim)
        .program("MainProgram")
        .routine("MainRoutine")
        .rung("XIC(a)OTE(b);")
        .program("Fill")
        .routine("Valves")
        .rung(";")
        .rung(";")
        .rung("TON(T);")
        .load();
    const std::vector<OperandCountFault> faults = operandCountFaults(sim);
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(operandCountLine(faults[0]),
              "Rung 2 of the routine 'Valves' in the program 'Fill': TON holds 1 operand, and TON takes 3.");
    OperandCountFault none = faults[0];
    none.has = 0;
    EXPECT_EQ(operandCountLine(none),
              "Rung 2 of the routine 'Valves' in the program 'Fill': TON holds 0 operands, and TON takes 3.");
}

} // namespace
