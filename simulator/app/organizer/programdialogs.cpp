/*
 * Shows and stores the properties of one program, and asks for the name of a new one. The
 * properties dialog must first be given a program number by fill, which loads the texts; the next
 * activation then loads the main routine list and clears the pending marks. Storing goes through
 * the name check and then ApplyProgramProperties, after which a signal carries the outcome to the
 * organizer. The new-program dialog runs the same name check but writes nothing to the simulator.
 * The two list helpers read ProgData directly, so their results reflect the table at the moment of
 * the call.
 */
#include "simulator/app/organizer/programdialogs.h"
#include "platform/dialogs/helptopics.h"

#include "platform/forms/formlayout.h"
#include "simulator/ladder/model/routinecommands.h"
#include "simulator/app/organizer/namecheck.h"
#include "simulator/app/organizer/taskdialogs.h"
#include "simulator/state/progfields.h"
#include "simulator/state/simulator.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace varnholt {

using namespace progfield;
using platform::formlayout::twips;

// Table order matters to callers: CreateRoutine and frmNewR::ok take a name's position in this
// list plus one as the program number. Sorting or filtering the list would make them address the
// wrong program.
QStringList programNames(const Simulator &sim)
{
    QStringList names;
    for (const ProgRow &row : sim.ProgData)
        if (!row[ProgName].isEmpty())
            names << row[ProgName];
    return names;
}

// The row at range.first is the program's own row and holds its main routine; its routine rows run
// from there up to, but not including, range.last. With main "Main" and routines "Fill", "Main",
// "Drain" the result is "Main", "Fill", "Drain".
QStringList mainRoutineChoices(const Simulator &sim, int prog)
{
    QStringList choices;
    const RowRange range = programRows(sim, prog);
    // A negative first row means that no program has this number, and indexing with it would run
    // outside ProgData.
    if (range.first < 0)
        return choices;
    const QString main = sim.ProgData[std::size_t(range.first)][MainRoutine];
    if (!main.isEmpty())
        choices << main;
    for (int i = range.first + 1; i < range.last; ++i) {
        const QString &rout = sim.ProgData[std::size_t(i)][RoutName];
        // The main routine already stands at the front, so its own row is skipped here. When no
        // main routine is stored, the first routine found takes the front place instead.
        if (!rout.isEmpty() && (choices.isEmpty() || rout != choices.front()))
            choices << rout;
    }
    return choices;
}

frmProgPr::frmProgPr(Simulator &sim, QWidget *owner)
    : OrganizerDialog(QStringLiteral("frmProgPr"), QStringLiteral("Program Properties"), 6600, 4320, owner), m_sim(sim)
{
    label(QStringLiteral("Name:"), twips(240, 330, 1200, 300));
    txtProgPrName = lineEdit(twips(1440, 300, 4935, 300), QStringLiteral("txtProgPrName"));
    label(QStringLiteral("Description:"), twips(240, 780, 1200, 300));
    txtProgDesc = textEdit(twips(1440, 780, 4935, 1095), QStringLiteral("txtProgDesc"));
    label(QStringLiteral("Main:"), twips(240, 2130, 1200, 300));
    cmbAssnd = platform::formlayout::place(new QComboBox(this), twips(1440, 2100, 3000, 315), QStringLiteral("cmbAssnd"));
    label(QStringLiteral("Fault:"), twips(240, 2610, 1200, 300));
    auto *fault = platform::formlayout::place(new QComboBox(this), twips(1440, 2580, 3000, 315), QStringLiteral("cmbFault"));
    fault->addItem(QStringLiteral("<none>"));
    fault->setEnabled(false);

    cmdProgPrOK = button(QStringLiteral("OK"), twips(1320, 3720, 1095, 350), QStringLiteral("cmdProgPrOK"));
    cmdProgPrCxl = button(QStringLiteral("Cancel"), twips(2535, 3720, 1095, 350), QStringLiteral("cmdProgPrCxl"));
    cmdApply = button(QStringLiteral("Apply"), twips(3750, 3720, 1095, 350), QStringLiteral("cmdApply"));
    cmdHelp = button(QStringLiteral("Help"), twips(5160, 3720, 1095, 350), QStringLiteral("cmdHelp"));
    cmdApply->setEnabled(false);

    // Qt emits activated for a choice made by the user, even when the item already shown is chosen
    // again, so confirming the current main routine also counts as a pick and makes Apply refill
    // the organizer.
    connect(cmbAssnd, &QComboBox::activated, this, [this] {
        if (m_filling)
            return;
        m_mainRoutChanged = true;
        cmdApply->setEnabled(true);
    });
    connect(cmdApply, &QPushButton::clicked, this, [this] { apply(); });
    connect(cmdProgPrOK, &QPushButton::clicked, this, &frmProgPr::ok);
    connect(cmdProgPrCxl, &QPushButton::clicked, this, &QWidget::close);
    connect(cmdHelp, &QPushButton::clicked, this, [this] { openHelp(platform::help::kProgramProperties); });
    // Typing in either text box enables Apply, while setting the texts from fill leaves it as it
    // was. The combo box enables it through its own connection above.
    watchKeys(txtProgPrName, [this] { ok(); }, [this](QWidget *receiver) {
        if (keyIsFor(receiver, txtProgPrName) || keyIsFor(receiver, txtProgDesc))
            cmdApply->setEnabled(true);
    });
}

// Leaves the main routine list to activate, which rebuilds it once because m_freshOpening is set
// here. An unknown program number gives empty boxes and a caption without a name.
void frmProgPr::fill(int prog)
{
    m_prog = prog;
    const RowRange range = programRows(m_sim, prog);
    const ProgRow *row = range.first < 0 ? nullptr : &m_sim.ProgData[std::size_t(range.first)];
    const QString name = row ? (*row)[ProgName] : QString();
    txtProgPrName->setText(name);
    txtProgDesc->setPlainText(row ? (*row)[ProgDesc] : QString());
    setWindowTitle(QStringLiteral("Program Properties - ") + name);
    m_freshOpening = true;
}

void frmProgPr::activate()
{
    txtProgPrName->setCursorPosition(int(txtProgPrName->text().size()));
    if (!m_freshOpening)
        return;
    m_freshOpening = false;
    // A pick from an earlier opening must not rewrite the main routine on a
    // later Apply.
    m_mainRoutChanged = false;
    m_filling = true;
    cmbAssnd->clear();
    cmbAssnd->addItems(mainRoutineChoices(m_sim, m_prog));
    // Entry 0 is the stored main routine when there is one; with an empty list, -1 leaves the box
    // without a selection.
    cmbAssnd->setCurrentIndex(cmbAssnd->count() > 0 ? 0 : -1);
    m_filling = false;
    cmdApply->setEnabled(false);
}

bool frmProgPr::apply()
{
    const QString name = trimmedName(*txtProgPrName);
    const RowRange range = programRows(m_sim, m_prog);
    // The list of names passed to the check includes this program's own, so its current name goes
    // along as well. It is read from the table rather than from the caption or the box, which may
    // hold an edit.
    const QString own = range.first < 0 ? QString() : m_sim.ProgData[std::size_t(range.first)][ProgName];
    if (const auto refusal = checkOrganizerName(NameDialog::ProgramProperties, name, programNames(m_sim), own)) {
        showNameMessage(*refusal, this);
        return false;
    }
    ProgramEdit edit;
    edit.name = name;
    edit.description = txtProgDesc->toPlainText();
    // The text of the box is always passed on, but ApplyProgramProperties looks at it only when
    // this flag is set. Without the flag, a mere description edit would also rewrite the main
    // routine and refill the tree.
    edit.mainRoutinePicked = m_mainRoutChanged;
    edit.mainRoutine = cmbAssnd->currentText();
    const RenameOutcome outcome = ApplyProgramProperties(m_sim, m_prog, edit, m_pens);
    // After a failure the pick mark and the Apply button keep their state, so pressing Apply again
    // sends the same pick once more.
    if (!outcome.ok()) {
        showWarning(QStringLiteral("New Program"), QStringLiteral("Failed to rename the program's tags.\r\n") + outcome.db.error, this);
        return false;
    }
    m_mainRoutChanged = false;
    cmdApply->setEnabled(false);
    setWindowTitle(QStringLiteral("Program Properties - ") + name);
    emit renamed(outcome);
    return true;
}

void frmProgPr::ok()
{
    // The enabled state of Apply doubles as the mark for unsaved edits. OK on an untouched dialog
    // therefore stores nothing and does not set FileChgd.
    if (cmdApply->isEnabled())
        apply();
    close();
}

frmNewP::frmNewP(Simulator &sim, QWidget *owner)
    : OrganizerDialog(QStringLiteral("frmNewP"), QStringLiteral("New Program"), 8400, 3600, owner), m_sim(sim)
{
    label(QStringLiteral("Name:"), twips(240, 330, 1800, 300));
    txtProgName = lineEdit(twips(2040, 300, 4095, 300), QStringLiteral("txtProgName"));
    label(QStringLiteral("Description:"), twips(240, 780, 1800, 300));
    txtProgDesc = textEdit(twips(2040, 780, 4095, 1095), QStringLiteral("txtProgDesc"));
    label(QStringLiteral("Schedule in:"), twips(240, 2130, 1800, 300));
    cmbSched = platform::formlayout::place(new QComboBox(this), twips(2040, 2100, 4095, 315), QStringLiteral("cmbSched"));
    cmbSched->addItem(QStringLiteral("<none>"));
    cmdProgOK = button(QStringLiteral("OK"), twips(6480, 300, 1650, 400), QStringLiteral("cmdProgOK"));
    cmdProgCxl = button(QStringLiteral("Cancel"), twips(6480, 810, 1650, 400), QStringLiteral("cmdProgCxl"));
    cmdHelp = button(QStringLiteral("Help"), twips(6480, 1320, 1650, 400), QStringLiteral("cmdHelp"));
    connect(cmdProgOK, &QPushButton::clicked, this, &frmNewP::ok);
    connect(cmdProgCxl, &QPushButton::clicked, this, &QWidget::close);
    connect(cmdHelp, &QPushButton::clicked, this, [this] { openHelp(platform::help::kNewProgram); });
    watchKeys(txtProgName, [this] { ok(); });
}

// Rebuilds the schedule list on each activation, so tasks renamed or added since the last one
// appear under their present names.
void frmNewP::activate()
{
    cmbSched->clear();
    cmbSched->addItem(QStringLiteral("<none>"));
    const QStringList tasks = taskNames(m_sim);
    cmbSched->addItems(tasks);
    cmbSched->addItems({QStringLiteral("Controller Fault Handler"), QStringLiteral("Power-Up Handler")});
    const int picked = m_clickedNode.isEmpty() ? -1 : int(tasks.indexOf(m_clickedNode));
    cmbSched->setCurrentIndex(picked < 0 ? 0 : picked + 1);
    if (isVisible())
        txtProgName->setFocus();
}

void frmNewP::ok()
{
    const QString name = trimmedName(*txtProgName);
    if (const auto refusal = checkOrganizerName(NameDialog::NewProgram, name, programNames(m_sim))) {
        showNameMessage(*refusal, this);
        return;
    }
    showWarning(QStringLiteral("New Program"), QStringLiteral("Varnholt currently does not make new programs."), this);
    close();
}

} // namespace varnholt
