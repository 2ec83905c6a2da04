#pragma once
// The generated ladder of the ladder benchmarks: 4 programs of 50 routines of
// 50 rungs (10,000 rung texts with branches, nested and three-leg branches,
// timers, compute expressions and subscripts), written straight into
// ProgData.

#include "simulator/state/progfields.h"
#include "simulator/state/simulator.h"

namespace varnholt::benchladder {

constexpr int kPrograms = 4;
constexpr int kRoutinesPerProgram = 50;
constexpr int kRungsPerRoutine = 50;

inline QString rungText(int n)
{
    const QString i = QString::number(n);
    switch (n % 6) {
    case 0:
        return "XIC(Start_" + i + ")[XIO(Stop_" + i + "),XIC(Jog_" + i + ")]OTE(Motor_" + i + ");";
    case 1:
        return "[XIC(A_" + i + "),XIC(B_" + i + "),XIC(C_" + i + ")]TON(Delay_" + i + ",1000,0);";
    case 2:
        return "XIC(Run) CPT(Level_" + i + ", (Raw_" + i + " - Offset) * 2.5 + Tbl[1, 2]);";
    case 3:
        return "[[XIC(S_" + i + "),XIC(J_" + i + ")],XIC(H_" + i + ")]MOV(Arr[" + i + "],Dest_" + i + ")OTE(Q_" + i + ");";
    case 4:
        return "XIC(Tick)CTU(Count_" + i + ",500,0)EQU(Count_" + i + ".ACC,500)RES(Count_" + i + ");";
    default:
        return "MixTank(Tank_" + i + ",In_" + i + ",Out_" + i + ")JSR(Sub_" + i + ",0);";
    }
}

inline void generateProject(Simulator &sim)
{
    sim.ProgData.clear();
    int n = 0;
    for (int p = 0; p < kPrograms; ++p) {
        ProgRow program;
        program[progfield::ProgName] = "Program" + QString::number(p);
        program[progfield::MainRoutine] = QStringLiteral("Routine0");
        sim.ProgData.push_back(program);
        for (int r = 0; r < kRoutinesPerProgram; ++r) {
            ProgRow routine;
            routine[progfield::RoutName] = "Routine" + QString::number(r);
            routine[progfield::RoutType] = QStringLiteral("RLL");
            sim.ProgData.push_back(routine);
            for (int g = 0; g < kRungsPerRoutine; ++g) {
                ProgRow rung;
                rung[progfield::RungText] = rungText(n++);
                rung[progfield::RungComment] = g % 10 == 0 ? QStringLiteral("Section start") : QString();
                rung[progfield::RungType] = QStringLiteral("N");
                rung[progfield::RungNumber] = QString::number(g);
                sim.ProgData.push_back(rung);
            }
        }
    }
    sim.ProgData.push_back({});
}

} // namespace varnholt::benchladder
