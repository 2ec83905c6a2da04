/*
 * Row requests go to the wrapped set-up and its status comes back unchanged, while symbols go into
 * the simulator's own table; both objects are held by reference and must outlive the recorder.
 */
#include "simulator/tags/values/symbolrecorder.h"

#include "simulator/state/simulator.h"

namespace varnholt {

SymbolRecorder::SymbolRecorder(Simulator &sim, AliasSetup &rows, BaseTagFinder findBaseTagC)
    : m_sim(sim), m_rows(rows), m_find(std::move(findBaseTagC))
{
}

platform::db::Status SymbolRecorder::SetAliasC(const QString &theAlias, const QString &aliasTagname)
{
    return m_rows.SetAliasC(theAlias, aliasTagname);
}

void SymbolRecorder::SetSymbol(QString &aliasFor, const QString &aliasName)
{
    varnholt::SetSymbol(m_sim.Tags.Symbols, aliasFor, aliasName, m_find);
}

} // namespace varnholt
