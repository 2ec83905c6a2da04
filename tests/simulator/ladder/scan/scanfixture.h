#pragma once
// A simulator with tags in memory and a small program given as rung texts,
// and the engine that scans it, stepped by hand.

#include "platform/clock/virtualclock.h"
#include "simulator/ladder/executors/instructiontable.h"
#include "simulator/ladder/scan/scanengine.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/values/symbols.h"
#include "simulator/tags/values/tagtables.h"
#include "simulator/tags/values/valueaccess.h"

#include <gtest/gtest.h>

#include <ostream>

inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace varnholt::testing {

// Grid elements of a rung text: "XIC(a)[XIC(b),]OTE(y);" gives "XIC,a",
// "BST,1", "XIC,b", "NXB,1", "BND,1", "OTE,y" (element 0 the comment).
std::vector<QString> elementsOf(const QString &rungText);

// A routine of rung texts; its END rung follows the rungs.
ScanRoutine routine(const QString &name, const QStringList &rungs);

class ScanFixture : public ::testing::Test {
public:
    ScanFixture();

    void tag(const QString &name, const QString &type, const QString &value = QStringLiteral("0"));
    void timer(const QString &name, int pre, int acc = 0);
    void counter(const QString &name, int pre, int acc = 0);
    void alias(const QString &aliasName, QString target) { SetSymbol(sim.Tags.Symbols, target, aliasName); }

    // Memory values, as the scan reads and writes them (also between runs).
    QString read(QString text);
    void set(QString text, QString value);

    // The program "MainProgram" with these routines; the first is the main routine.
    void program(std::vector<ScanRoutine> routines);
    // One routine "MainRoutine" of these rungs.
    void mainRungs(const QStringList &rungs) { program({routine(QStringLiteral("MainRoutine"), rungs)}); }

    // Starts a run (scanning on); the refusal text, empty when started.
    QString start();
    // Runs rungs until the segment ends (or the run finishes).
    ScanEngine::Step segment();
    // Runs whole passes of the main routine: segments until it restarts at rung 0.
    void passes(int n);
    void stop();

    platform::VirtualClock clock{1000};
    Simulator sim;
    InstructionTable table = makeInstructionTable();
    ScanProgram prog;
    ScanEngine engine{sim, table};
};

} // namespace varnholt::testing
