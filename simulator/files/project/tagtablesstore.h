#pragma once
// The value fill's view of the in-memory tag tables (Simulator::Tags), and
// the collaborators the open command hands the project reader.

#include "simulator/tags/aliases/aliasrowssetup.h"
#include "simulator/files/project/projecthooks.h"
#include "simulator/files/project/projectreader.h"
#include "simulator/files/project/typereaders.h"

namespace varnholt {

struct TagTables;

// Registers in the tables under the scope given: the tables' own scope is
// set for each call and put back afterwards.
class TagTablesStore : public TagValueStore {
public:
    explicit TagTablesStore(TagTables &tables) : m_tables(tables) {}

    void AddToArrays(const QString &scope, const QString &name, const QString &dataType, const QString &value) override;
    void DelFromArrays(const QString &scope, const QString &name, const QString &dataType) override;
    void AddToListOfDTs(const QString &scope, const QString &name, const QString &dataType) override;
    void AddToListOfStyles(const QString &scope, const QString &name, const QString &style) override;
    void AddToT4C5R6(const QString &scope, const QString &name, const QString &dataType, const QString &value) override;
    bool isSymbolAlias(const QString &name) const override;
    void DelAliasValues() override;

private:
    template <class Call>
    void inScope(const QString &scope, Call call);

    TagTables &m_tables;
};

// What ReadProjectSections works with when the open command calls it: the
// tag tables of the state, the alias set-up (alias rows, and every alias in
// the symbol table), the readers of the project's components and the load
// steps that rebuild the instruction records.
class ProjectReadServices {
public:
    explicit ProjectReadServices(Simulator &sim);
    ProjectReadServices(const ProjectReadServices &) = delete;
    ProjectReadServices &operator=(const ProjectReadServices &) = delete;

    ProjectReadContext &context() { return m_context; }

private:
    AliasRowsSetup m_aliases;
    TagTablesStore m_values;
    ProjectComponentReaders m_components;
    ProjectLoadSteps m_steps{m_components};
    ProjectReadContext m_context;
};

} // namespace varnholt
