#pragma once
// What the renderer reads of the rest of the simulator: the rungs of the
// open routine and the tag values. Both are read-only views: drawing never
// changes the model.
//
// GridRoutine reads the open routine from the ladder model's grid (LADS);
// SimulatorValues (simulatorvalues.h) reads the tag value engine of the open
// project. VectorRoutine and MapValues serve tests and benchmarks.

#include "simulator/state/ladderstate.h"

#include <QHash>
#include <QString>

#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace varnholt::ladder {

// The cells of the open routine: rung r, element e (element 0 the comment).
class RoutineSource {
public:
    virtual ~RoutineSource() = default;
    // The upper rung bound of the grid for this routine (rungs 0..bound-1 held).
    virtual int rungBound() const = 0;
    // The upper element bound of the grid (MaxElemNo).
    virtual int maxElemNo() const = 0;
    // A cell; the empty text outside what is held.
    virtual const QString &cell(int rung, int elem) const = 0;
    // All cells of a rung (cells[0] the comment); empty when not held.
    virtual const std::vector<QString> &rungCells(int rung) const = 0;
};

// A routine held as plain vectors of cells.
class VectorRoutine : public RoutineSource {
public:
    std::vector<std::vector<QString>> rungs;
    int elementBound = 0; // 0: the longest rung's last index

    int rungBound() const override { return int(rungs.size()); }
    int maxElemNo() const override;
    const QString &cell(int rung, int elem) const override;
    const std::vector<QString> &rungCells(int rung) const override;
};

// One routine of the ladder model's grid.
class GridRoutine : public RoutineSource {
public:
    GridRoutine(const LadderGrid &grid, int prog, int rout);

    int rungBound() const override;
    int maxElemNo() const override { return m_maxElem; }
    const QString &cell(int rung, int elem) const override { return m_grid.cell(m_prog, m_rout, rung, elem); }
    const std::vector<QString> &rungCells(int rung) const override;

private:
    const LadderGrid &m_grid;
    int m_prog;
    int m_rout;
    int m_maxElem = 0;
};

// Tag values, styles, types, forces and aliases as the renderer needs them.
class RenderValues {
public:
    virtual ~RenderValues() = default;
    virtual QString LookUpStyle(const QString &tag) const = 0;
    virtual QString LookupType(const QString &tag) const = 0;
    virtual QString LookUpVal(const QString &tag) const = 0;
    virtual bool TagExists(const QString &tag) const = 0;
    // LookUpVal of a tag TagExists finds; nullopt for one it does not. A
    // source that answers both from one read overrides it.
    virtual std::optional<QString> ExistingValue(const QString &tag) const
    {
        if (!TagExists(tag))
            return std::nullopt;
        return LookUpVal(tag);
    }
    virtual QString LookUpForce(const QString &tag) const = 0;
    // The base tag of an alias name followed to its end through the alias
    // table, or the empty text when tag is no alias. Must end on a cyclic
    // table.
    virtual QString AliasBase(const QString &tag) const = 0;
    // The alias table in order: (alias name, base tag).
    virtual const std::vector<std::pair<QString, QString>> &Symbols() const = 0;
    virtual QString STATUSSCOLONFS() const = 0;
    virtual bool ForcesEnabled() const = 0;
};

// The text of a parameter line of an Add-On Instruction call while the scan
// runs: the value of the instance's member (instance.parameter), a number in
// any radix, as the member's type holds it and in the member's own style. A
// SINT holding -1 shows "16#FF" in Hex and "-1" in Decimal. Offline the line
// shows the number as the rung holds it.
[[nodiscard]] QString callValueText(const RenderValues &values, const QString &member, const QString &value);

// One drawing's memory of what it read. A rung is split for its measure and
// again for its drawing, and an operand often stands in several boxes; the
// source (the tag database, Offline) is asked once per text. Nothing changes
// a value while one drawing runs: the scan and the student's edits run
// between drawings, on the same thread. Outside a Pass every read goes to
// the source.
class RememberedValues : public RenderValues {
public:
    explicit RememberedValues(const RenderValues &source) : m_source(source) {}

    // Reads are remembered while a Pass lives; when the outermost one ends
    // they are forgotten, so the next drawing reads the source afresh.
    class Pass {
    public:
        explicit Pass(RememberedValues &values) : m_values(values) { ++m_values.m_depth; }
        ~Pass();
        Pass(const Pass &) = delete;
        Pass &operator=(const Pass &) = delete;

    private:
        RememberedValues &m_values;
    };

    QString LookUpStyle(const QString &tag) const override;
    QString LookupType(const QString &tag) const override;
    QString LookUpVal(const QString &tag) const override;
    bool TagExists(const QString &tag) const override;
    std::optional<QString> ExistingValue(const QString &tag) const override;
    QString LookUpForce(const QString &tag) const override { return m_source.LookUpForce(tag); }
    QString AliasBase(const QString &tag) const override;
    const std::vector<std::pair<QString, QString>> &Symbols() const override { return m_source.Symbols(); }
    QString STATUSSCOLONFS() const override { return m_source.STATUSSCOLONFS(); }
    bool ForcesEnabled() const override { return m_source.ForcesEnabled(); }

private:
    const RenderValues &m_source;
    int m_depth = 0;
    mutable QHash<QString, QString> m_styles;
    mutable QHash<QString, QString> m_types;
    mutable QHash<QString, QString> m_values;
    mutable QHash<QString, QString> m_aliases;
    mutable QHash<QString, bool> m_exists;
};

// Values held in maps, for tests and benchmarks.
class MapValues : public RenderValues {
public:
    std::map<QString, QString> values; // tag -> value text
    std::map<QString, QString> types;  // tag -> data type
    std::map<QString, QString> styles; // tag or member name -> style
    std::map<QString, QString> forces; // tag -> force value text
    std::vector<std::pair<QString, QString>> symbols;
    QString firstScan = QStringLiteral("0");
    bool forcesEnabled = false;

    QString LookUpStyle(const QString &tag) const override;
    QString LookupType(const QString &tag) const override;
    QString LookUpVal(const QString &tag) const override;
    bool TagExists(const QString &tag) const override;
    QString LookUpForce(const QString &tag) const override;
    QString AliasBase(const QString &tag) const override;
    const std::vector<std::pair<QString, QString>> &Symbols() const override { return symbols; }
    QString STATUSSCOLONFS() const override { return firstScan; }
    bool ForcesEnabled() const override { return forcesEnabled; }
};

} // namespace varnholt::ladder
