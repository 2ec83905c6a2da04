#pragma once
// The Routine Properties and New Routine dialogs.

#include "simulator/state/windows/windowkit/organizerdialog.h"
#include "simulator/app/organizer/renames.h"

class QCheckBox;
class QComboBox;

namespace varnholt {

class Simulator;

// frmRoutPr: name and description of one routine of a program (program
// mode), or the description of an Add-On Instruction routine (instruction
// mode: its name cannot change here).
class frmRoutPr : public OrganizerDialog {
    Q_OBJECT
public:
    frmRoutPr(Simulator &sim, QWidget *owner);

    // Program mode: routine rout of program prog (from 1).
    void fillProgramRoutine(int prog, const QString &rout);
    // Instruction mode: routine shortName ("Logic", "Prescan" ...) of the
    // Add-On Instruction instruction.
    void fillInstructionRoutine(const QString &instruction, const QString &shortName);
    bool instructionMode() const { return m_instruction; }

    void activate() override;
    // Validates and stores; false when the name was refused.
    bool apply();
    void ok();

    QLineEdit *txtRoutPRName = nullptr;
    QLabel *lblName = nullptr;
    QPlainTextEdit *txtRoutDesc = nullptr;
    QLabel *lblProgorInstr = nullptr;
    QLabel *lblInProg = nullptr;
    QLabel *lblNoOfRungs = nullptr;
    QPushButton *cmdRoutPrOK = nullptr;
    QPushButton *cmdRoutPrCxl = nullptr;
    QPushButton *cmdApply = nullptr;
    QPushButton *cmdHelp = nullptr;

signals:
    void renamed(const varnholt::RenameOutcome &outcome);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void showRoutineRow(const QString &fullName);

    Simulator &m_sim;
    bool m_instruction = false;
    int m_prog = 0;
    QString m_routine; // program mode: the bound routine's name now
    QString m_fullName; // instruction mode: "AOI_<instruction>_<routine>"
};

// frmNewR: creates a routine in a program.
class frmNewR : public OrganizerDialog {
    Q_OBJECT
public:
    frmNewR(Simulator &sim, QWidget *owner);

    void activate() override;
    void ok();

    QLineEdit *txtRoutName = nullptr;
    QPlainTextEdit *txtRoutDesc = nullptr;
    QComboBox *cmbInProg = nullptr;
    QCheckBox *chkOpen = nullptr;
    QPushButton *cmdRoutOK = nullptr;
    QPushButton *cmdRoutCxl = nullptr;
    QPushButton *cmdHelp = nullptr;

signals:
    // The new routine is to be opened in the ladder editor; the organizer's
    // current program and routine already point at it.
    void openRoutine(int prog, int rout);

private:
    Simulator &m_sim;
};

// The routine names of program prog, or of every program when prog is 0.
QStringList routineNames(const Simulator &sim, int prog = 0);

// Creates routine name in program progName (one empty rung, alphabetical
// place) and sets FileChgd; with open, points the organizer's current program
// and routine at it. Returns {program, routine} numbers ({0, 0}: no program).
struct NewRoutine {
    int prog = 0;
    int rout = 0;
};
NewRoutine CreateRoutine(Simulator &sim, const QString &progName, const QString &name, const QString &description,
                         bool open);

} // namespace varnholt
