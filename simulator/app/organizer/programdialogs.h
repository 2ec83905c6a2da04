#pragma once
// The Program Properties and New Program dialogs.

#include "simulator/state/windows/windowkit/organizerdialog.h"
#include "simulator/app/organizer/renames.h"

class QComboBox;

namespace varnholt {

class Simulator;

// frmProgPr: name, description and main routine of one program.
class frmProgPr : public OrganizerDialog {
    Q_OBJECT
public:
    frmProgPr(Simulator &sim, QWidget *owner);

    // Binds the dialog to program prog (from 1) and shows its name and
    // description; the caption names it.
    void fill(int prog);
    int boundProgram() const { return m_prog; }
    // HOOK: the trend pens' store, once the trend area exists (not owned).
    void setTrendPens(TrendPenStore *pens) { m_pens = pens; }

    void activate() override;
    // Validates and stores; false when the name was refused.
    bool apply();
    void ok();

    QLineEdit *txtProgPrName = nullptr;
    QPlainTextEdit *txtProgDesc = nullptr;
    QComboBox *cmbAssnd = nullptr;
    QPushButton *cmdProgPrOK = nullptr;
    QPushButton *cmdProgPrCxl = nullptr;
    QPushButton *cmdApply = nullptr;
    QPushButton *cmdHelp = nullptr;

    bool mainRoutChanged() const { return m_mainRoutChanged; }

signals:
    void renamed(const varnholt::RenameOutcome &outcome);

private:
    Simulator &m_sim;
    TrendPenStore *m_pens = nullptr;
    int m_prog = 0;
    bool m_mainRoutChanged = false;
    bool m_filling = false; // list filled by the dialog itself: not a pick
    // Set by each fill: the next activation starts the opening afresh. The
    // window is also activated again when one of its own message boxes
    // closes, and that must not drop a pick or an edit still to be applied.
    bool m_freshOpening = true;
};

// frmNewP: checks the name, then says that new programs are not made.
class frmNewP : public OrganizerDialog {
    Q_OBJECT
public:
    frmNewP(Simulator &sim, QWidget *owner);

    // The text of the organizer node clicked last (a task's name selects it).
    void setClickedNode(const QString &text) { m_clickedNode = text; }

    void activate() override;
    void ok();

    QLineEdit *txtProgName = nullptr;
    QPlainTextEdit *txtProgDesc = nullptr;
    QComboBox *cmbSched = nullptr;
    QPushButton *cmdProgOK = nullptr;
    QPushButton *cmdProgCxl = nullptr;
    QPushButton *cmdHelp = nullptr;

private:
    Simulator &m_sim;
    QString m_clickedNode;
};

// The names of every program (rows with a program name), in table order.
QStringList programNames(const Simulator &sim);
// The main routine of program prog first (when set), then its other routines.
QStringList mainRoutineChoices(const Simulator &sim, int prog);

} // namespace varnholt
