#pragma once
// A program table for the collision windows' tests, written row by row as
// the project reader leaves it, then loaded into the element grid.

#include "simulator/ladder/model/ladderload.h"
#include "simulator/state/progfields.h"
#include "simulator/state/simulator.h"

#include <QString>

namespace collisiontest {

using namespace varnholt;

// ProgData row by row as the project reader leaves it, then the grid.
class ProgBuilder {
public:
    explicit ProgBuilder(Simulator &sim) : m_sim(sim) { m_sim.ProgData.clear(); }
    ProgBuilder &program(const QString &name)
    {
        ProgRow row{};
        row[progfield::ProgName] = name;
        row[progfield::MainRoutine] = QStringLiteral("MainRoutine");
        m_sim.ProgData.push_back(row);
        return *this;
    }
    ProgBuilder &routine(const QString &name)
    {
        ProgRow row{};
        row[progfield::RoutName] = name;
        row[progfield::RoutType] = QStringLiteral("RLL");
        m_sim.ProgData.push_back(row);
        m_rung = 0;
        return *this;
    }
    ProgBuilder &rung(const QString &text)
    {
        ProgRow row{};
        row[progfield::RungText] = text;
        row[progfield::RungType] = QStringLiteral("N");
        row[progfield::RungNumber] = QString::number(m_rung++);
        m_sim.ProgData.push_back(row);
        return *this;
    }
    void load()
    {
        m_sim.ProgData.push_back({});
        LoadLADS(m_sim);
    }

private:
    Simulator &m_sim;
    int m_rung = 0;
};

} // namespace collisiontest
