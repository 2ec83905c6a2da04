#include "simulator/app/organizer/organizerdialogs.h"

namespace varnholt {

frmTaskProps &OrganizerDialogs::taskProperties(TaskKind kind)
{
    return make(m_task[int(kind)], kind);
}

frmNewT &OrganizerDialogs::newTask()
{
    return make(m_newTask);
}

frmProgPr &OrganizerDialogs::programProperties()
{
    return make(m_program);
}

frmNewP &OrganizerDialogs::newProgram()
{
    return make(m_newProgram);
}

frmRoutPr &OrganizerDialogs::routineProperties()
{
    return make(m_routine);
}

frmNewR &OrganizerDialogs::newRoutine()
{
    return make(m_newRoutine);
}

void OrganizerDialogs::present(OrganizerDialog &window)
{
    window.show();
    window.raise();
    window.activateWindow();
    window.activate();
}

} // namespace varnholt
