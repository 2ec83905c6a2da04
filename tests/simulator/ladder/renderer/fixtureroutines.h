#pragma once
// Small routines for the renderer tests, one rung a list of cells (cell 0
// the comment), and the values they show.

#include "simulator/ladder/renderer/sources.h"

#include <QStringList>

#include <ostream>

inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace renderertest {

inline std::vector<QString> rung(const QString &comment, const QStringList &elements)
{
    std::vector<QString> cells{comment};
    for (const QString &e : elements)
        cells.push_back(e);
    return cells;
}

// A routine of the given rungs followed by its END rung.
inline varnholt::ladder::VectorRoutine routine(std::vector<std::vector<QString>> rungs)
{
    varnholt::ladder::VectorRoutine r;
    r.rungs = std::move(rungs);
    r.rungs.push_back(rung(QString(), {QStringLiteral("END")}));
    return r;
}

// The demonstration routine of the screenshots: comments, contacts, coils,
// branches, boxes with live values, a forced input and an alias.
inline varnholt::ladder::VectorRoutine demoRoutine()
{
    return routine({
        rung(QStringLiteral("Start and stop the conveyor"),
             {"BST,1", "XIC,Start", "NXB,1", "XIC,Running", "BND,1", "XIO,Stop", "OTE,Running"}),
        rung(QString(), {"XIC,Running", "TON,DelayTimer,5000,1200"}),
        rung(QString(), {"XIC,DelayTimer.DN", "MOV,Count,Display", "ADD,Count,1,Count"}),
        rung(QStringLiteral("Level alarm\nchecked every scan"),
             {"GRT,Level,80", "BST,1", "OTE,HighAlarm", "NXB,1", "OTL,Horn", "NXB,1", "BND,1"}),
        rung(QString(), {"XIC,Motor.Run", "CTU,Counter1,100,7"}),
        rung(QString(), {"ZQH"}),
    });
}

inline varnholt::ladder::MapValues demoValues()
{
    varnholt::ladder::MapValues v;
    for (const char *t : {"Start", "Stop", "Running", "HighAlarm", "Horn"}) {
        v.values[t] = "0";
        v.types[t] = "BOOL";
    }
    v.values["Running"] = "1";
    v.values["DelayTimer"] = "0";
    v.types["DelayTimer"] = "TIMER";
    v.values["Count"] = "42";
    v.types["Count"] = "DINT";
    v.values["Display"] = "42";
    v.types["Display"] = "DINT";
    v.values["Level"] = "87";
    v.types["Level"] = "DINT";
    v.values["Counter1"] = "0";
    v.types["Counter1"] = "COUNTER";
    v.forces["Start"] = "1";
    v.symbols = {{"Motor", "Local:2:O.Data"}};
    return v;
}

} // namespace renderertest
