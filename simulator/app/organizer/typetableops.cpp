#include "simulator/app/organizer/typetableops.h"

#include "simulator/ladder/model/aoirecords.h"
#include "simulator/ladder/model/ladderload.h"
#include "simulator/ladder/model/routinetables.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/typetables/tableops.h"

namespace varnholt {

void ProjectTypeTableOps::CopyProgAttrs(const QString &program, const QString &routine)
{
    varnholt::CopyProgAttrs(m_sim.ProgData, m_sim.Types, program, routine);
}

bool ProjectTypeTableOps::PasteProgAttrs(const QString &program)
{
    if (varnholt::PasteProgAttrs(m_sim.ProgData, m_sim.Types, program).isEmpty())
        return false;
    // The paste keeps the program's routines in name order, so a routine can
    // land before the one on view and every later routine moves up one: the
    // grid is rebuilt with the routine numbers, or the next drawing of the
    // routine on view (a mode change) shows the rungs of another routine.
    LoadLADS(m_sim);
    return true;
}

void ProjectTypeTableOps::CopyUDT(const QString &name) { varnholt::CopyUDT(m_sim.Types, name); }
void ProjectTypeTableOps::DelFromUDTData(const QString &name) { varnholt::DelFromUDTData(m_sim.Types, name); }

bool ProjectTypeTableOps::PasteUDT()
{
    // The refilled tree shows the name the copy took.
    return !varnholt::PasteUDT(m_sim.Types).isEmpty();
}

QString ProjectTypeTableOps::AOIClipName() const { return m_sim.Types.AOIDefnClip[defnfield::Name]; }

void ProjectTypeTableOps::CopyAOI(const QString &name)
{
    TypeTables &t = m_sim.Types;
    CopyAOIDefn(t, name);
    CopyAOIParams(t, name);
    CopyAOITags(t, name);
    CopyAOIRouts(t, name);
}

void ProjectTypeTableOps::DeleteAOI(const QString &name)
{
    TypeTables &t = m_sim.Types;
    // Its routines leave the program (and the view) with it; the records
    // are known by the routine rows removed below.
    (void)RemoveAOIRouts(m_sim, name);
    DelFromAOIDefns(t, name);
    DelFromAOIParams(t, name);
    DelFromAOITags(t, name);
    DelFromAOIRouts(t, name);
}

void ProjectTypeTableOps::PasteAOI(const QString &newName)
{
    TypeTables &t = m_sim.Types;
    PasteAOIDefn(t, newName);
    PasteAOIParams(t, newName);
    PasteAOITags(t, newName);
    PasteAOIRouts(t, newName);
    // Its routines stand in the program as a new instruction's do.
    (void)AddAOIRoutineRecords(m_sim, newName);
}

} // namespace varnholt
