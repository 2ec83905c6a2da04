#pragma once
// A simulator scanning, with tags, arrays and CONTROL records registered.

#include "simulator/ladder/executors/controlinstr.h"
#include "simulator/ladder/executors/elementtext.h"
#include "simulator/ladder/scan/rungcompiler.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/values/symbols.h"
#include "simulator/tags/values/tagtables.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>

inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace varnholt::testing {

class ExecutorsFixture : public ::testing::Test {
protected:
    ExecutorsFixture()
    {
        ResetTagTables(sim.Tags);
        sim.ScanningIsOn = true;
    }

    void tag(const QString &name, const QString &type, const QString &value = QStringLiteral("0"))
    {
        AddToListOfDTs(sim.Tags, name, type);
        ASSERT_TRUE(AddArrayTag(sim.Tags, name, value)) << name.toStdString();
    }

    // A one-dimensional array holding values from element 0 on, the rest 0.
    void array(const QString &name, const QString &type, int size, std::initializer_list<const char *> values = {})
    {
        AddToListOfDTs(sim.Tags, name, QStringLiteral("%1[%2]").arg(type).arg(size));
        auto it = values.begin();
        for (int i = 0; i < size; ++i) {
            const QString v = it != values.end() ? QString::fromLatin1(*it++) : QStringLiteral("0");
            ASSERT_TRUE(AddArrayTag(sim.Tags, elementText(name, i), v));
        }
    }

    void control(const QString &name, int len, int pos)
    {
        AddToListOfDTs(sim.Tags, name, QStringLiteral("CONTROL"));
        ASSERT_TRUE(AddToT4C5R6(sim.Tags, name, QStringLiteral("CONTROL"), QString()));
        ASSERT_TRUE(AddToT4C5R6(sim.Tags, name + ".LEN", QStringLiteral("DINT"), QString::number(len)));
        ASSERT_TRUE(AddToT4C5R6(sim.Tags, name + ".POS", QStringLiteral("DINT"), QString::number(pos)));
    }
    ControlRecord &rec(const QString &name) { return *controlRecord(sim, name); }

    void alias(const QString &aliasName, QString target) { SetSymbol(sim.Tags.Symbols, target, aliasName); }

    QString read(const QString &text) { return readTag(sim, text); }
    QString bits(const QString &name) const
    {
        const ControlRecord &r = *controlRecord(const_cast<Simulator &>(sim), name);
        QString text;
        for (const QString *b : {&r.EN, &r.EU, &r.DN, &r.EM, &r.ER})
            text += *b == QLatin1String("1") ? u'1' : u'0';
        return text;
    }

    Simulator sim;
};

// One instruction executed with its operand texts (slot 0 the mnemonic) on
// a frame of its own outside a run, its operands bound at their first
// access as the scan binds them; it stands at instruction 3 of rung 2 of
// routine R of program P.
struct InstrRun {
    ScanProgram program;
    ScanRegisters regs;
    CompiledInstr instr;
    ExecFrame frame;
    InstrRun(Simulator &sim, QStringList param, bool rungIn)
        : program(placeProgram()), regs(placeRegisters()), frame{sim, regs, program, instr, std::move(param), rungIn, {}}
    {
    }
    InstrRun(const InstrRun &) = delete;
    InstrRun &operator=(const InstrRun &) = delete;

    static ScanProgram placeProgram()
    {
        ScanProgram p;
        p.name = QStringLiteral("P");
        p.routines.push_back(ScanRoutine{QStringLiteral("R"), {}, 3});
        return p;
    }
    static ScanRegisters placeRegisters()
    {
        ScanRegisters r;
        r.ScanRout = 1;
        r.ScanRung = 2;
        r.ScanElem = 3;
        return r;
    }
};

} // namespace varnholt::testing
