#pragma once
// What the project reader needs of areas that own their own tables: the
// readers of data types, Add-On Instructions and trends, the value arrays of
// the tag bookkeeping, and the load steps of the organizer, the ladder model
// and the Add-On Instruction instances.
//
// Each interface has a stand-in below that keeps the reader whole and
// testable; each says whether the program uses it and what it leaves out.

#include "platform/xml/xmldocument.h"
#include "simulator/aoi/aoireader.h"
#include "simulator/aoi/aoivalues.h"
#include "simulator/state/projecttables.h"

#include <QString>
#include <QStringList>

#include <list>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

namespace varnholt {

class Simulator;

// Readers of the DataTypes, AddOnInstructionDefinitions and Trends sections.
// Each returns false when it did not load the section, so that the student
// is told and the project remembers what it lacks.
class ComponentReaders {
public:
    virtual ~ComponentReaders() = default;
    virtual bool DoUDTs(const platform::xml::Node &dataTypes, Simulator &sim) = 0;
    virtual bool DoAOIs(const platform::xml::Node &definitions, Simulator &sim) = 0;
    // The trend tables were emptied before; appends the section's trends.
    virtual bool DoTrends(const platform::xml::Node &trends, Simulator &sim) = 0;
    // A read of a whole file begins: what the readers gathered from the
    // sections of an earlier read is forgotten.
    virtual void beginFileRead() {}
    // Why the last AddOnInstructionDefinitions section read could not be
    // read; empty when it was, or there was none.
    [[nodiscard]] virtual QString unreadInstructions() const { return {}; }

    // The document the sections come from while the project reader reads
    // them (null otherwise), so that what a reader tells names the line and
    // column it concerns.
    void readingFrom(const platform::xml::Document *document) { m_source = document; }

protected:
    const platform::xml::Document *source() const { return m_source; }

private:
    const platform::xml::Document *m_source = nullptr;
};

// Reads the Add-On Instructions (aoireader.h; a section that cannot be read
// leaves the tables as they were and is kept as read, the report in
// lastAOIRead()). Reads no data types and no trends (the project's own
// readers derive from it and add them; tests of the reader alone use it as
// it is) and says so, so a file holding such sections keeps them instead of
// losing them silently.
class ComponentReadersStandIn : public ComponentReaders {
public:
    bool DoUDTs(const platform::xml::Node &, Simulator &) override { return false; }
    bool DoAOIs(const platform::xml::Node &definitions, Simulator &sim) override;
    bool DoTrends(const platform::xml::Node &, Simulator &) override { return false; }
    const AOIReadReport &lastAOIRead() const { return m_aoiRead; }
    [[nodiscard]] QString unreadInstructions() const override { return m_aoiRead.message(); }
    // The report of the last read, forgotten once told, so that the next
    // project, with or without instructions, starts with none.
    AOIReadReport takeAOIRead() const { return std::exchange(m_aoiRead, AOIReadReport{}); }

private:
    // The instructions' rungs show the defaults of their timers and counters.
    aoi::AOIRungsAsRead m_fill;
    mutable AOIReadReport m_aoiRead;
};

// The in-memory value bookkeeping that the scan and the tag views read: the
// typed value arrays, the data type and style lists and the TIMER, COUNTER
// and CONTROL records. Values are kept by scope and full tag path.
class TagValueStore {
public:
    virtual ~TagValueStore() = default;
    // Appends the value (a decimal text already within the type) of name to
    // the array of dataType ("BOOL", "SINT", "INT", "DINT", "REAL").
    virtual void AddToArrays(const QString &scope, const QString &name, const QString &dataType,
                             const QString &value) = 0;
    // Removes the first entry of name from the array of dataType.
    virtual void DelFromArrays(const QString &scope, const QString &name, const QString &dataType) = 0;
    virtual void AddToListOfDTs(const QString &scope, const QString &name, const QString &dataType) = 0;
    virtual void AddToListOfStyles(const QString &scope, const QString &name, const QString &style) = 0;
    // A TIMER, COUNTER or CONTROL tag, element or member opens its record;
    // a member row (name ending in ".PRE", ".DN" ...) fills the record of its
    // parent path. value is a decimal text (or empty).
    virtual void AddToT4C5R6(const QString &scope, const QString &name, const QString &dataType,
                             const QString &value) = 0;
    // True when name is the alias name of an entry of the symbol table.
    virtual bool isSymbolAlias(const QString &name) const = 0;
    // Removes the value entries of every alias tag.
    virtual void DelAliasValues() = 0;
};

// For tests (the program uses TagTablesStore over the tag tables): keeps
// what it is given in plain maps (the later value of a name winning, as the
// fill asks), so the fill can be tested on its own.
class TagValueStoreStandIn : public TagValueStore {
public:
    using Key = std::pair<QString, QString>; // scope, name

    struct Record {
        QString type;
        std::map<QString, QString> members; // "PRE" -> "10"
    };

    void AddToArrays(const QString &scope, const QString &name, const QString &dataType, const QString &value) override;
    void DelFromArrays(const QString &scope, const QString &name, const QString &dataType) override;
    void AddToListOfDTs(const QString &scope, const QString &name, const QString &dataType) override
    {
        ListOfDTs[{scope, name}] = dataType;
    }
    void AddToListOfStyles(const QString &scope, const QString &name, const QString &style) override
    {
        ListOfStyles[{scope, name}] = style;
    }
    void AddToT4C5R6(const QString &scope, const QString &name, const QString &dataType, const QString &value) override;
    bool isSymbolAlias(const QString &name) const override;
    void DelAliasValues() override;

    // Entries of one array in the order added: (scope, name, value).
    struct Entry {
        QString scope, name, value;
    };
    std::map<QString, std::list<Entry>> Values; // by data type
    std::map<Key, QString> ListOfDTs;
    std::map<Key, QString> ListOfStyles;
    std::map<Key, Record> Records; // TimerT4, CounterC5, ControlR6
    std::vector<std::pair<QString, QString>> Symbols; // alias name, base

    // The value of name in the array of dataType; "<none>" when absent.
    QString value(const QString &dataType, const QString &scope, const QString &name) const;

private:
    // The entries of (data type, scope, name) in the order added, so that a
    // project of ten thousand tags is filled without a search per tag.
    std::multimap<std::tuple<QString, QString, QString>, std::list<Entry>::iterator> m_index;
};

// The steps of the load that belong to the organizer, the ladder model and
// the Add-On Instruction instances, in the order the load runs them.
class LoadSteps {
public:
    virtual ~LoadSteps() = default;
    // Right after a Programs section: the operand lists of Add-On Instruction
    // calls in the rung text put into the internal operand order, and the
    // instance members registered as symbols. Returns the lines the open
    // tells of calls it could not take as the file has them.
    [[nodiscard]] virtual QStringList SetAOIPars(Simulator &sim) = 0;
    // The parameter descriptions of Add-On Instruction instance tags.
    virtual void AddParDescrs(Simulator &sim) = 0;
    // The organizer tree from the project tables and the element grid from
    // the rung text.
    virtual void FillTreeView(Simulator &sim) = 0;
    // The undo snapshot of the freshly read project.
    virtual void SaveUndo(Simulator &sim) = 0;
    // The Add-On Instruction routines as routine rows of ProgData.
    virtual void AddAOIRouts(Simulator &sim) = 0;
    // The instance records of Add-On Instruction tags; returns the local tag
    // rows of every instance (15 texts a row) for their value arrays.
    virtual TextTable<15> AddAOIProps(Simulator &sim) = 0;
    // Deselects the organizer's selected node.
    virtual void DeselectNode(Simulator &sim) = 0;
    // The byte sizes of the data types and Add-On Instructions.
    virtual void CalcSizes(Simulator &sim) = 0;
};

// Every step but the sizes does nothing and the instance table is empty, for
// tests of the reader alone. The program uses ProjectLoadSteps, built on it:
// the lifecycle builds the element grid and fills the organizer itself once
// the file is read; the operand lists of instruction calls, the instruction
// routines, the instance records and the data type sizes are ProjectLoadSteps'
// own. The sizes here are the instructions'.
class LoadStepsStandIn : public LoadSteps {
public:
    [[nodiscard]] QStringList SetAOIPars(Simulator &) override { return {}; }
    void AddParDescrs(Simulator &) override {}
    void FillTreeView(Simulator &) override {}
    void SaveUndo(Simulator &) override {}
    void AddAOIRouts(Simulator &) override {}
    TextTable<15> AddAOIProps(Simulator &) override { return TextTable<15>(1); }
    void DeselectNode(Simulator &) override {}
    void CalcSizes(Simulator &sim) override;
};

} // namespace varnholt
