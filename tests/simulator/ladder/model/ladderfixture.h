#pragma once
// A small program table for the ladder tests, written row by row, and
// readable failure output for texts.

#include "simulator/ladder/model/ladderload.h"
#include "simulator/state/progfields.h"
#include "simulator/state/simulator.h"

#include <QString>
#include <QStringList>

#include <ostream>

inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace laddertest {

// Builds ProgData the way the project reader leaves it: a program row, then
// for each routine a routine row and its rung records, and one spare empty
// row at the end.
class ProgBuilder {
public:
    explicit ProgBuilder(varnholt::Simulator &sim) : m_sim(sim) { m_sim.ProgData.clear(); }

    ProgBuilder &program(const QString &name, const QString &mainRoutine = QStringLiteral("MainRoutine"))
    {
        varnholt::ProgRow row;
        row[varnholt::progfield::ProgName] = name;
        row[varnholt::progfield::MainRoutine] = mainRoutine;
        m_sim.ProgData.push_back(row);
        m_rung = 0;
        return *this;
    }
    ProgBuilder &routine(const QString &name)
    {
        varnholt::ProgRow row;
        row[varnholt::progfield::RoutName] = name;
        row[varnholt::progfield::RoutType] = QStringLiteral("RLL");
        m_sim.ProgData.push_back(row);
        m_rung = 0;
        return *this;
    }
    ProgBuilder &rung(const QString &text, const QString &comment = QString())
    {
        varnholt::ProgRow row;
        row[varnholt::progfield::RungText] = text;
        row[varnholt::progfield::RungComment] = comment;
        row[varnholt::progfield::RungType] = QStringLiteral("N");
        row[varnholt::progfield::RungNumber] = QString::number(m_rung++);
        m_sim.ProgData.push_back(row);
        return *this;
    }
    // Ends the table with the spare row and loads the grid.
    void load()
    {
        m_sim.ProgData.push_back({});
        varnholt::LoadLADS(m_sim);
    }

private:
    varnholt::Simulator &m_sim;
    int m_rung = 0;
};

// The elements of one rung from element 1, joined by " | ".
inline QString rungElements(const varnholt::Simulator &sim, int prog, int rout, int rung)
{
    const varnholt::LadderRung *r = sim.Routines.LADS.rung(prog, rout, rung);
    if (!r || r->cells.empty())
        return QString();
    return QStringList(r->cells.begin() + 1, r->cells.end()).join(QStringLiteral(" | "));
}

} // namespace laddertest
