#pragma once
// One definition, Valve, with local tags and parameters of every kind the
// operand values meet, laid out as the definition reader stores them, and
// three instances of it (I, I[2] and J) laid out as the instance records
// are: the tables each test starts from.

#include "simulator/state/projecttables.h"
#include "simulator/state/simulator.h"

#include <QString>
#include <QStringList>

#include <ostream>

inline void PrintTo(const QString &text, std::ostream *os) { *os << '"' << text.toStdString() << '"'; }

namespace aoivaluesfixture {

using namespace varnholt;

inline void par(TypeTables &t, const QString &aoi, const QString &name, const QString &type, const QString &usage,
                const QString &value, const QString &radix = QStringLiteral("Decimal"))
{
    AOIParRow r;
    r[parfield::Owner] = aoi;
    r[parfield::Name] = name;
    r[parfield::DataType] = type;
    r[parfield::Radix] = radix;
    r[parfield::Usage] = usage;
    r[parfield::Value] = value;
    t.AOIPars.push_back(r);
}

// A local tag's own row.
inline void local(TypeTables &t, const QString &aoi, const QString &name, const QString &type, const QString &value,
                  const QString &dims = QStringLiteral("0"), const QString &radix = QStringLiteral("Decimal"))
{
    AOITagRow r;
    r[aoitagfield::Owner] = aoi;
    r[aoitagfield::Name] = name;
    r[aoitagfield::DataType] = type;
    r[aoitagfield::Dimensions] = dims;
    r[aoitagfield::Radix] = radix;
    r[aoitagfield::Value] = value;
    t.AOITags.push_back(r);
}

inline void member(TypeTables &t, const QString &name, const QString &type, const QString &value,
                   const QString &radix = QStringLiteral("Decimal"))
{
    AOITagRow r;
    r[aoitagfield::Name] = name;
    r[aoitagfield::DataType] = type;
    r[aoitagfield::Radix] = radix;
    r[aoitagfield::Value] = value;
    t.AOITags.push_back(r);
}

inline void element(TypeTables &t, const QString &index, const QString &value = QString())
{
    AOITagRow r;
    r[aoitagfield::Value] = value;
    r[aoitagfield::Index] = index;
    t.AOITags.push_back(r);
}

// The member rows of a TIMER, COUNTER or CONTROL in the order of a file:
// the two DINTs, then the status bits (all 0).
inline void structure(TypeTables &t, const QStringList &bits, const QString &first, const QString &second,
                      const QString &firstName = QStringLiteral("PRE"), const QString &secondName = QStringLiteral("ACC"))
{
    member(t, firstName, QStringLiteral("DINT"), first);
    member(t, secondName, QStringLiteral("DINT"), second, QStringLiteral("Hex"));
    for (const QString &b : bits)
        member(t, b, QStringLiteral("BOOL"), QStringLiteral("0"));
}

inline const QStringList kTimerBits{QStringLiteral("EN"), QStringLiteral("TT"), QStringLiteral("DN")};
inline const QStringList kCounterBits{QStringLiteral("CU"), QStringLiteral("CD"), QStringLiteral("DN"),
                                      QStringLiteral("OV"), QStringLiteral("UN")};
inline const QStringList kControlBits{QStringLiteral("EN"), QStringLiteral("EU"), QStringLiteral("DN"),
                                      QStringLiteral("EM"), QStringLiteral("ER"), QStringLiteral("UL"),
                                      QStringLiteral("IN"), QStringLiteral("FD")};

// Valve, with these defaults (and Pump after it, whose Count must never
// answer for Valve's):
//   parameters  Par DINT 7 (Hex), D DINT 12, S SINT 5, B BOOL 0, R REAL 1.5,
//               E DINT (no default), TP TIMER InOut, Ref DINT InOut,
//               Both DINT 1, Hx SINT 16#FF
//   local tags  Cnt COUNTER (PRE 10, ACC 3, CU 1), Cnt2 COUNTER in the local
//               tag dialog's order (CU, CD, DN, OV, UN, PRE 20, ACC 4),
//               Count DINT 8, Table DINT[5] (0, 10, 20, 30, 40),
//               Delay TIMER (PRE 5000), Delays TIMER[3] (PRE 100, 200, 700),
//               U Recipe (M 4, F 2.5), X DINT 77, Us Recipe[4] (M 0, 10, 20, 30),
//               Both DINT 2, SI SINT -1, In INT 5, Speed REAL 1.5,
//               Hex DINT 16#FF, Flag BOOL 0, Ctl CONTROL (LEN 10, POS 2)
inline TypeTables valveTables()
{
    TypeTables t;
    AOIDefnRow valve;
    valve[defnfield::Name] = QStringLiteral("Valve");
    t.AOIDefns.push_back(valve);
    AOIDefnRow pump;
    pump[defnfield::Name] = QStringLiteral("Pump");
    t.AOIDefns.push_back(pump);
    t.AOIDefns.push_back({});

    UDTRow recipe;
    recipe[udtfield::Name] = QStringLiteral("Recipe");
    t.UDTData.push_back(recipe);
    for (const auto &[name, type] : {std::pair{"M", "DINT"}, {"F", "REAL"}}) {
        UDTRow m;
        m[udtfield::MemberName] = QString::fromLatin1(name);
        m[udtfield::DataType] = QString::fromLatin1(type);
        t.UDTData.push_back(m);
    }

    const QString V = QStringLiteral("Valve");
    par(t, V, "EnableIn", "BOOL", "Input", "1");
    par(t, V, "Par", "DINT", "Input", "7", "Hex");
    par(t, V, "D", "DINT", "Input", "12");
    par(t, V, "S", "SINT", "Input", "5");
    par(t, V, "B", "BOOL", "Input", "0");
    par(t, V, "R", "REAL", "Input", "1.5", "Float");
    par(t, V, "E", "DINT", "Input", "");
    par(t, V, "TP", "TIMER", "InOut", "");
    par(t, V, "Ref", "DINT", "InOut", "");
    par(t, V, "Both", "DINT", "Input", "1");
    par(t, V, "Hx", "SINT", "Input", "16#FF");
    par(t, "Pump", "Count", "DINT", "Input", "999");
    t.AOIPars.push_back({});

    local(t, V, "Cnt", "COUNTER", "");
    structure(t, kCounterBits, "10", "3");
    t.AOITags[t.AOITags.size() - 5][aoitagfield::Value] = QStringLiteral("1"); // CU
    local(t, V, "Cnt2", "COUNTER", "");
    for (const QString &b : kCounterBits)
        member(t, b, "BOOL", "0");
    member(t, "PRE", "DINT", "20");
    member(t, "ACC", "DINT", "4");
    local(t, V, "Count", "DINT", "8");
    local(t, V, "Table", "DINT", "", "5");
    for (int k = 0; k < 5; ++k)
        element(t, QStringLiteral("[%1]").arg(k), QString::number(10 * k));
    local(t, V, "Delay", "TIMER", "");
    structure(t, kTimerBits, "5000", "0");
    local(t, V, "Delays", "TIMER", "", "3");
    for (int k = 0; k < 3; ++k) {
        element(t, QStringLiteral("[%1]").arg(k));
        structure(t, kTimerBits, k == 2 ? QStringLiteral("700") : QString::number(100 * (k + 1)), "0");
    }
    local(t, V, "U", "Recipe", "");
    member(t, "M", "DINT", "4");
    member(t, "F", "REAL", "2.5");
    local(t, V, "X", "DINT", "77");
    local(t, V, "Us", "Recipe", "", "4");
    for (int k = 0; k < 4; ++k) {
        element(t, QStringLiteral("[%1]").arg(k));
        member(t, "M", "DINT", QString::number(10 * k));
        member(t, "F", "REAL", "0.0");
    }
    local(t, V, "Both", "DINT", "2");
    local(t, V, "SI", "SINT", "-1");
    local(t, V, "In", "INT", "5");
    local(t, V, "Speed", "REAL", "1.5", "0", "Float");
    local(t, V, "Hex", "DINT", "16#FF", "0", "Hex");
    local(t, V, "Flag", "BOOL", "0");
    local(t, V, "Ctl", "CONTROL", "");
    structure(t, kControlBits, "10", "2", "LEN", "POS");
    local(t, "Pump", "Count", "DINT", "999");
    t.AOITags.push_back({});
    return t;
}

inline void prop(Simulator &sim, const QString &member, const QString &type, const QString &usage,
                 const QString &value, const QString &instance, const QString &calling = QString())
{
    TextRow<23> r;
    r[propfield::Aoi] = QStringLiteral("Valve");
    r[propfield::Member] = member;
    r[propfield::DataType] = type;
    r[propfield::Usage] = usage;
    r[propfield::CallingAOI] = calling;
    r[propfield::Value] = value;
    r[propfield::Instance] = instance;
    sim.AOIProps.push_back(r);
}

// An instance row: the local tag's own row names the instruction and the
// instance; the member and element rows after it carry only their path.
inline void inst(Simulator &sim, const QString &instance, const QString &path, const QString &type,
                 const QString &value, bool own = false)
{
    TextRow<15> r;
    if (own) {
        r[instfield::Aoi] = QStringLiteral("Valve");
        r[instfield::Instance] = instance;
    }
    r[instfield::Path] = path;
    r[instfield::DataType] = type;
    r[instfield::Value] = value;
    sim.AOIInstanceTags.push_back(r);
}

// Instances I, I[2] (an element of an array instance) and J:
//   I     parameters D DINT 12, S SINT 5, B BOOL 0, R REAL 1.5, Ref InOut T1,
//         RefIn InOut T1 called inside Outer, Empty DINT (no value);
//         local tags L DINT 4, T TIMER (PRE 500), Arr DINT[3] (1, 2, 3), Sm SINT 5
//   I[2]  parameter P DINT 33, local tag L DINT 6
//   J     parameter D DINT 99, local tag L DINT 9
inline void valveInstances(Simulator &sim)
{
    const QString I = QStringLiteral("I"), J = QStringLiteral("J"), I2 = QStringLiteral("I[2]");
    prop(sim, "", "Valve", "", "", I);
    prop(sim, "D", "DINT", "Input", "12", I);
    prop(sim, "S", "SINT", "Input", "5", I);
    prop(sim, "B", "BOOL", "Input", "0", I);
    prop(sim, "R", "REAL", "Input", "1.5", I);
    prop(sim, "Ref", "DINT", "InOut", "T1", I);
    prop(sim, "RefIn", "DINT", "InOut", "T1", I, "Outer");
    prop(sim, "Empty", "DINT", "Input", "", I);
    prop(sim, "P", "DINT", "Input", "33", I2);
    prop(sim, "D", "DINT", "Input", "99", J);

    inst(sim, I, "I.L", "DINT", "4", true);
    inst(sim, I, "I.T", "TIMER", "", true);
    inst(sim, I, "I.T.PRE", "DINT", "500");
    inst(sim, I, "I.T.ACC", "DINT", "0");
    inst(sim, I, "I.T.EN", "BOOL", "0");
    inst(sim, I, "I.T.TT", "BOOL", "0");
    inst(sim, I, "I.T.DN", "BOOL", "0");
    inst(sim, I, "I.Arr", "DINT", "", true);
    inst(sim, I, "I.Arr[0]", "DINT", "1");
    inst(sim, I, "I.Arr[1]", "DINT", "2");
    inst(sim, I, "I.Arr[2]", "DINT", "3");
    inst(sim, I, "I.Sm", "SINT", "5", true);
    inst(sim, I2, "I[2].L", "DINT", "6", true);
    inst(sim, J, "J.L", "DINT", "9", true);
    sim.AOIInstanceTags.push_back({});
}

} // namespace aoivaluesfixture
