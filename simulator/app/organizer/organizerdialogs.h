#pragma once
// The one instance of each task, program and routine dialog, owned by the
// main window: made on first use, gone when it closes (the next use starts
// from a fresh window), brought to the front when shown again.

#include "simulator/app/organizer/programdialogs.h"
#include "simulator/app/organizer/routinedialogs.h"
#include "simulator/app/organizer/taskdialogs.h"

#include <QPointer>

namespace varnholt {

class OrganizerDialogs {
public:
    OrganizerDialogs(Simulator &sim, QWidget *mainWindow) : m_sim(sim), m_owner(mainWindow) {}

    frmTaskProps &taskProperties(TaskKind kind);
    frmNewT &newTask();
    frmProgPr &programProperties();
    frmNewP &newProgram();
    frmRoutPr &routineProperties();
    frmNewR &newRoutine();

    // The dialog when it is open, else null.
    frmTaskProps *openTaskProperties(TaskKind kind) const { return m_task[int(kind)]; }
    frmProgPr *openProgramProperties() const { return m_program; }
    frmRoutPr *openRoutineProperties() const { return m_routine; }

    // Shows window modeless (or brings it to the front) and activates it.
    static void present(OrganizerDialog &window);

private:
    template <typename W, typename... Args>
    W &make(QPointer<W> &slot, Args &&...args)
    {
        if (!slot)
            slot = new W(std::forward<Args>(args)..., m_sim, m_owner);
        return *slot;
    }

    Simulator &m_sim;
    QWidget *m_owner;
    QPointer<frmTaskProps> m_task[3];
    QPointer<frmNewT> m_newTask;
    QPointer<frmProgPr> m_program;
    QPointer<frmNewP> m_newProgram;
    QPointer<frmRoutPr> m_routine;
    QPointer<frmNewR> m_newRoutine;
};

} // namespace varnholt
