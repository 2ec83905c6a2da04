#pragma once
// The Task Properties dialogs (one per task type) and the New Task dialog.

#include "simulator/state/windows/windowkit/organizerdialog.h"
#include "simulator/app/organizer/renames.h"
#include "simulator/state/projecttables.h"

#include <QPointer>

#include <cstddef>

class QCheckBox;
class QComboBox;

namespace varnholt {

class Simulator;

enum class TaskKind { Continuous, Periodic, Event };

// frmCTaskProps, frmPTaskProps or frmETaskProps: name and description of one
// task; everything else the face shows is disabled.
class frmTaskProps : public OrganizerDialog {
    Q_OBJECT
public:
    frmTaskProps(TaskKind kind, Simulator &sim, QWidget *owner);

    // Binds the dialog to the task of row taskRow of TaskData and shows its
    // name and description; a refill while open binds the new task. OK writes
    // only the bound task, whatever the student typed or activated meanwhile.
    void fill(std::size_t taskRow);
    std::size_t boundRow() const { return m_row; }

    void activate() override;
    void ok();

    TaskKind kind() const { return m_kind; }
    QLineEdit *txtName = nullptr;
    QPlainTextEdit *txtDesc = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCxl = nullptr;
    QPushButton *cmdHelp = nullptr;
    // The task's settings, shown and greyed: null where the type has none.
    QLineEdit *txtPeriod = nullptr;
    QLineEdit *txtTrigger = nullptr;
    QLineEdit *txtTag = nullptr;
    QLineEdit *txtPriority = nullptr;
    QLineEdit *txtWatchdog = nullptr;

signals:
    void renamed(const varnholt::RenameOutcome &outcome);

private:
    Simulator &m_sim;
    TaskKind m_kind;
    std::size_t m_row = 0;
    QString m_boundName; // the task's name when bound; empty: bound to no task
};

// What the New Task dialog says under its type: only the continuous task
// is scanned, so a periodic or an event task never runs; empty for the
// continuous one.
QString unscannedTaskNote(TaskKind kind);

// frmNewT: checks the name, then says that new tasks are not made; under the
// type it says that a task of that type never runs (unscannedTaskNote).
class frmNewT : public OrganizerDialog {
    Q_OBJECT
public:
    frmNewT(Simulator &sim, QWidget *owner);

    void activate() override;
    void ok();

    QLineEdit *txtTaskName = nullptr;
    QPlainTextEdit *txtTaskDesc = nullptr;
    QComboBox *cmbType = nullptr;
    QLabel *lblPeriod = nullptr;
    QLineEdit *txtPeriod = nullptr;
    QLabel *lblPerms = nullptr;
    QLabel *lblTrigger = nullptr;
    QComboBox *cmbTrigger = nullptr;
    QLabel *lblTag = nullptr;
    QLineEdit *txtTag = nullptr;
    QPushButton *picTag = nullptr;
    // The tag picker while it is open over the dialog.
    QWidget *tagPicker() const { return m_tagPicker; }
    QCheckBox *chkExec = nullptr;
    QLabel *lblExec = nullptr;
    QLineEdit *txtms = nullptr;
    QLabel *lblms = nullptr;
    QLabel *lblScanned = nullptr;
    QPushButton *cmdTaskOK = nullptr;
    QPushButton *cmdTaskCxl = nullptr;
    QPushButton *cmdHelp = nullptr;

private:
    void typeChosen(int index);
    void triggerChosen(int index);
    void picTag_Click();

    Simulator &m_sim;
    QPointer<QWidget> m_tagPicker;
};

// The names of every task of the table (rows with a name).
QStringList taskNames(const Simulator &sim);

} // namespace varnholt
