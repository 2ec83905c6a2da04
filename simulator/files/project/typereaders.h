#pragma once
// The project reader's data type steps: the DataTypes section read into the
// data type tables, and the sizes of the types once the file is read.

#include "simulator/files/project/projecthooks.h"

namespace varnholt {

// Reads the data types, the instructions and the trends; a save writes them
// from the tables again, so the organizer's edits are kept.
class ProjectComponentReaders : public ComponentReadersStandIn {
public:
    bool DoUDTs(const platform::xml::Node &dataTypes, Simulator &sim) override;
    bool DoTrends(const platform::xml::Node &trends, Simulator &sim) override;
    void beginFileRead() override;
    // What the last read of a DataTypes section found wrong (the check of a
    // file reads it once before the real read does).
    const QStringList &problems() const { return m_problems; }
    // The trends, pens and values the Trends sections of the file read last
    // passed over or renamed (of every section: a later one replaces the
    // trends of the one before it, not what was told of them).
    const QStringList &trendWarnings() const { return m_trendWarnings; }
    // How many of those trends had pens past the eighth.
    int trendsPastEight() const { return m_trendsPastEight; }

private:
    QStringList m_problems;
    QStringList m_trendWarnings;
    int m_trendsPastEight = 0;
};

// The operand lists of instruction calls in the memory form (the student
// told of rungs that could not be read and stay as read), the member
// descriptions of instruction tags, the instruction routines placed in the
// first program, the instance records of instruction tags (the student told
// of InOut bindings that would have hidden a tag), the data type sizes after
// the read and the student told of the types that cannot be sized and of
// instructions that could not be read; the other steps stay as the stand-in
// has them (the instruction sizes are sized before and after the data types).
class ProjectLoadSteps : public LoadStepsStandIn {
public:
    explicit ProjectLoadSteps(const ProjectComponentReaders &readers) : m_readers(readers) {}
    [[nodiscard]] QStringList SetAOIPars(Simulator &sim) override;
    void AddParDescrs(Simulator &sim) override;
    void AddAOIRouts(Simulator &sim) override;
    TextTable<15> AddAOIProps(Simulator &sim) override;
    void CalcSizes(Simulator &sim) override;

private:
    const ProjectComponentReaders &m_readers;
};

} // namespace varnholt
