/*
 * Adapts table functions that work in the tables' current scope to callers that name a scope with
 * each call. The registering methods go through inScope, which swaps m_tables.Scope for the length
 * of one call; the alias methods leave it alone. ProjectReadServices builds such a store over the
 * simulator's tags and bundles it with the other collaborators into one read context.
 */
#include "simulator/files/project/tagtablesstore.h"

#include "simulator/state/simulator.h"
#include "simulator/tags/values/arrays.h"
#include "simulator/tags/values/tagtables.h"

namespace varnholt {

// Copies the old scope before overwriting it, so nested calls restore their scopes in reverse
// order. Whatever the call returns is dropped.
template <class Call>
void TagTablesStore::inScope(const QString &scope, Call call)
{
    const QString saved = m_tables.Scope;
    m_tables.Scope = scope;
    call();
    m_tables.Scope = saved;
}

void TagTablesStore::AddToArrays(const QString &scope, const QString &name, const QString &dataType,
                                 const QString &value)
{
    // The namespace must be spelled out here and in the methods below: inside the class the bare
    // name finds the member, which hides the free function.
    inScope(scope, [&] { varnholt::AddToArrays(m_tables, name, dataType, value); });
}

void TagTablesStore::DelFromArrays(const QString &scope, const QString &name, const QString &dataType)
{
    inScope(scope, [&] { varnholt::DelFromArrays(m_tables, name, dataType); });
}

void TagTablesStore::AddToListOfDTs(const QString &scope, const QString &name, const QString &dataType)
{
    inScope(scope, [&] { varnholt::AddToListOfDTs(m_tables, name, dataType); });
}

void TagTablesStore::AddToListOfStyles(const QString &scope, const QString &name, const QString &style)
{
    inScope(scope, [&] { varnholt::AddToListOfStyles(m_tables, name, style); });
}

void TagTablesStore::AddToT4C5R6(const QString &scope, const QString &name, const QString &dataType,
                                 const QString &value)
{
    inScope(scope, [&] { varnholt::AddToT4C5R6(m_tables, name, dataType, value); });
}

bool TagTablesStore::isSymbolAlias(const QString &name) const { return !m_tables.Symbols.byAlias(name).empty(); }

void TagTablesStore::DelAliasValues() { varnholt::DelAliasValues(m_tables); }

// Members are built in the order of their declaration, not of this list. m_context must stay
// declared last, since it is built from the others.
ProjectReadServices::ProjectReadServices(Simulator &sim)
    : m_aliases(sim),
      m_values(sim.Tags),
      m_context{sim, m_aliases, m_values, m_components, m_steps}
{
}

} // namespace varnholt
