/*
 * Edits the properties of an existing routine and creates new ones. The properties dialog works in
 * one of two modes, chosen by which fill method was called last: a program's routine can be
 * renamed and described, an Add-On Instruction's routine only described. Its edits reach the
 * project through RenameRoutine or DescribeRoutine, and closing with an unsaved description asks
 * first. The new-routine dialog checks the name, creates the routine through CreateRoutine and, on
 * request, signals that it should be opened. Program numbers count from 1 throughout, with 0
 * standing for no single program.
 */
#include "simulator/app/organizer/routinedialogs.h"
#include "platform/dialogs/helptopics.h"

#include "platform/dialogs/dialogs.h"
#include "platform/forms/formlayout.h"
#include "simulator/ladder/model/routinecommands.h"
#include "simulator/ladder/model/routinetables.h"
#include "simulator/app/organizer/namecheck.h"
#include "simulator/app/organizer/programdialogs.h"
#include "simulator/state/progfields.h"
#include "simulator/state/simulator.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace varnholt {

using namespace progfield;
using platform::formlayout::twips;

// Program 0 gathers the routine rows of the whole table, so a name used in several programs
// appears several times. Any other number is limited to that program's rows, and an unknown number
// gives an empty list.
QStringList routineNames(const Simulator &sim, int prog)
{
    QStringList names;
    if (prog == 0) {
        for (const ProgRow &row : sim.ProgData)
            if (!row[RoutName].isEmpty())
                names << row[RoutName];
        return names;
    }
    const RowRange range = programRows(sim, prog);
    // The test of range.first sits in the loop condition because a negative start would otherwise
    // let the index begin at or below row 0 without belonging to a program.
    for (int i = range.first + 1; range.first >= 0 && i < range.last; ++i)
        if (!sim.ProgData[std::size_t(i)][RoutName].isEmpty())
            names << sim.ProgData[std::size_t(i)][RoutName];
    return names;
}

NewRoutine CreateRoutine(Simulator &sim, const QString &progName, const QString &name, const QString &description,
                         bool open)
{
    NewRoutine made;
    // indexOf gives -1 for an unknown name, which becomes 0 and ends the call before anything is
    // changed; the third program has index 2 and becomes number 3.
    const int prog = int(programNames(sim).indexOf(progName)) + 1;
    if (prog == 0)
        return made;
    RoutNew(sim, progName, name, storedDescription(description));
    made.prog = prog;
    // The routine's number can be looked up only once RoutNew has entered it.
    made.rout = RoutNo4Name(sim, prog, name);
    // The organizer's pick moves to the new routine only when it is to be opened; otherwise the
    // routine clicked last stays the current pick. All four fields change together so that names
    // and numbers agree.
    if (open) {
        OrganizerPick &pick = sim.Routines.Organizer;
        pick.LatestProg = progName;
        pick.CurrentProg = prog;
        pick.LatestRout = name;
        pick.CurrentRout = made.rout;
    }
    sim.FileChgd = true;
    return made;
}

frmRoutPr::frmRoutPr(Simulator &sim, QWidget *owner)
    : OrganizerDialog(QStringLiteral("frmRoutPr"), QStringLiteral("Routine Properties"), 6600, 4320, owner), m_sim(sim)
{
    label(QStringLiteral("Name:"), twips(240, 330, 1500, 300));
    txtRoutPRName = lineEdit(twips(1800, 300, 4575, 300), QStringLiteral("txtRoutPRName"));
    // This label occupies the same place as the name box. The fill methods show one and hide the
    // other, depending on whether the name can be edited.
    lblName = label(QString(), twips(1800, 330, 4575, 300), QStringLiteral("lblName"));
    lblName->hide();
    label(QStringLiteral("Description:"), twips(240, 780, 1500, 300));
    txtRoutDesc = textEdit(twips(1800, 780, 4575, 1095), QStringLiteral("txtRoutDesc"));
    label(QStringLiteral("Type:"), twips(240, 2100, 1500, 300));
    auto *type = new QLineEdit(QStringLiteral("Ladder Diagram"), this);
    type->setGeometry(twips(1800, 2070, 3000, 300));
    type->setEnabled(false);
    lblProgorInstr = label(QStringLiteral("In Program:"), twips(240, 2550, 1500, 300), QStringLiteral("lblProgorInstr"));
    lblInProg = label(QString(), twips(1800, 2550, 4575, 300), QStringLiteral("lblInProg"));
    label(QStringLiteral("Number of Rungs:"), twips(240, 3000, 1500, 300));
    lblNoOfRungs = label(QString(), twips(1800, 3000, 1500, 300), QStringLiteral("lblNoOfRungs"));

    cmdRoutPrOK = button(QStringLiteral("OK"), twips(1320, 3720, 1095, 350), QStringLiteral("cmdRoutPrOK"));
    cmdRoutPrCxl = button(QStringLiteral("Cancel"), twips(2535, 3720, 1095, 350), QStringLiteral("cmdRoutPrCxl"));
    cmdApply = button(QStringLiteral("Apply"), twips(3750, 3720, 1095, 350), QStringLiteral("cmdApply"));
    cmdHelp = button(QStringLiteral("Help"), twips(5160, 3720, 1095, 350), QStringLiteral("cmdHelp"));
    cmdApply->setEnabled(false);

    connect(cmdApply, &QPushButton::clicked, this, [this] { apply(); });
    connect(cmdRoutPrOK, &QPushButton::clicked, this, &frmRoutPr::ok);
    connect(cmdRoutPrCxl, &QPushButton::clicked, this, &QWidget::close);
    connect(cmdHelp, &QPushButton::clicked, this, [this] { openHelp(platform::help::kRoutineProperties); });
    // Only typing in the description enables Apply; a name change is stored
    // by OK or Enter.
    watchKeys(txtRoutPRName, [this] { ok(); }, [this](QWidget *receiver) {
        if (keyIsFor(receiver, txtRoutDesc))
            cmdApply->setEnabled(true);
    });
}

// Searches every row without regard to letter case and stops at the first match, the same rule
// DescribeRoutine uses, so the description shown comes from the row that Apply will write.
// Clearing first keeps the texts of an earlier routine from remaining when nothing matches.
void frmRoutPr::showRoutineRow(const QString &fullName)
{
    txtRoutDesc->clear();
    lblNoOfRungs->clear();
    for (const ProgRow &row : m_sim.ProgData)
        if (!row[RoutName].isEmpty() && row[RoutName].compare(fullName, Qt::CaseInsensitive) == 0) {
            txtRoutDesc->setPlainText(row[RoutDesc]);
            lblNoOfRungs->setText(row[RungCount]);
            return;
        }
}

// Looks only within the given program's rows, because another program may have a routine of the
// same name with its own rung count. Here the name must match exactly, letter case included.
void frmRoutPr::fillProgramRoutine(int prog, const QString &rout)
{
    m_instruction = false;
    m_prog = prog;
    // Kept apart from the text box as the name to rename from; the box may already hold a new one
    // when Apply runs.
    m_routine = rout;
    txtRoutPRName->setText(rout);
    txtRoutPRName->show();
    lblName->hide();
    lblProgorInstr->setText(QStringLiteral("In Program:"));
    lblInProg->setText(ProgName4No(m_sim, prog));
    const RowRange range = programRows(m_sim, prog);
    txtRoutDesc->clear();
    lblNoOfRungs->clear();
    for (int i = range.first + 1; range.first >= 0 && i < range.last; ++i) {
        const ProgRow &row = m_sim.ProgData[std::size_t(i)];
        if (row[RoutName] == rout) {
            txtRoutDesc->setPlainText(row[RoutDesc]);
            lblNoOfRungs->setText(row[RungCount]);
            break;
        }
    }
    setWindowTitle(QStringLiteral("Routine Properties - ") + rout);
    cmdApply->setEnabled(false);
}

void frmRoutPr::fillInstructionRoutine(const QString &instruction, const QString &shortName)
{
    m_instruction = true;
    m_prog = 0;
    // The table stores these routines under a combined name: instruction "Mixer" with routine
    // "Logic" is looked up as "AOI_Mixer_Logic". The dialog shows only the short part, so the full
    // name is kept for Apply.
    m_fullName = QStringLiteral("AOI_") + instruction + u'_' + shortName;
    txtRoutPRName->hide();
    lblName->setText(shortName);
    lblName->show();
    lblProgorInstr->setText(QStringLiteral("In Instruction:"));
    lblInProg->setText(instruction);
    showRoutineRow(m_fullName);
    setWindowTitle(QStringLiteral("Routine Properties - ") + shortName);
    cmdApply->setEnabled(false);
}

// Moves the cursor and loads nothing. The window is activated again after a message box closes,
// and reloading here would discard what was typed.
void frmRoutPr::activate()
{
    txtRoutPRName->setCursorPosition(int(txtRoutPRName->text().size()));
}

// Returns false only when the name was refused, in which case nothing has been stored. The
// instruction branch returns without emitting renamed, since no name changes there.
bool frmRoutPr::apply()
{
    if (m_instruction) {
        // The name of an Add-On Instruction routine is fixed; only its
        // description is stored, whatever the length of the instruction's name.
        DescribeRoutine(m_sim, m_fullName, txtRoutDesc->toPlainText());
        cmdApply->setEnabled(false);
        return true;
    }
    const QString name = trimmedName(*txtRoutPRName);
    if (const auto refusal = checkOrganizerName(NameDialog::RoutineProperties, name, routineNames(m_sim), m_routine)) {
        showNameMessage(*refusal, this);
        return false;
    }
    const RenameOutcome outcome = RenameRoutine(m_sim, m_prog, m_routine, name, txtRoutDesc->toPlainText());
    // The dialog can stay open after Apply, so the next one must start from the name just stored;
    // with the old name RenameRoutine would find no row to change.
    m_routine = name;
    cmdApply->setEnabled(false);
    emit renamed(outcome);
    return true;
}

void frmRoutPr::ok()
{
    // Runs even while Apply is disabled, because typing in the name box does not enable it. If the
    // name is refused after the description was edited, Apply is still enabled and the close below
    // asks its question.
    apply();
    close();
}

// The enabled Apply button marks a description not yet stored. OK normally clears it through
// apply, so the question comes up mainly on Cancel or when the window itself is closed.
void frmRoutPr::closeEvent(QCloseEvent *event)
{
    if (cmdApply->isEnabled()) {
        platform::MessageBoxRequest question;
        question.text = QStringLiteral("Apply the routine property changes?");
        question.buttons = platform::MsgButtons::YesNoCancel;
        question.icon = platform::MsgIcon::Question;
        question.owner = this;
        question.offsetX = 100;
        question.offsetY = 80;
        const platform::MsgAnswer answer = platform::dialogs().messageBox(question);
        if (answer == platform::MsgAnswer::Cancel) {
            // Ignoring the event keeps the window open with its texts and the enabled Apply button
            // intact.
            event->ignore();
            return;
        }
        if (answer == platform::MsgAnswer::Yes)
            apply();
        // Yes and No both end here, and clearing the mark prevents a later close from asking about
        // the same edit again.
        cmdApply->setEnabled(false);
    }
    OrganizerDialog::closeEvent(event);
}

frmNewR::frmNewR(Simulator &sim, QWidget *owner)
    : OrganizerDialog(QStringLiteral("frmNewR"), QStringLiteral("New Routine"), 8400, 3840, owner), m_sim(sim)
{
    label(QStringLiteral("Name:"), twips(240, 330, 1800, 300));
    txtRoutName = lineEdit(twips(2040, 300, 4095, 300), QStringLiteral("txtRoutName"));
    label(QStringLiteral("Description:"), twips(240, 780, 1800, 300));
    txtRoutDesc = textEdit(twips(2040, 780, 4095, 1095), QStringLiteral("txtRoutDesc"));
    // Affects only how the text is displayed; the description is read with toPlainText, which
    // carries no alignment.
    txtRoutDesc->document()->setDefaultTextOption(QTextOption(Qt::AlignHCenter));
    label(QStringLiteral("Type:"), twips(240, 2130, 1800, 300));
    auto *type = new QLineEdit(QStringLiteral("Ladder Diagram"), this);
    type->setGeometry(twips(2040, 2100, 4095, 300));
    type->setEnabled(false);
    label(QStringLiteral("In Program:"), twips(240, 2610, 1800, 300));
    cmbInProg = platform::formlayout::place(new QComboBox(this), twips(2040, 2580, 4095, 315), QStringLiteral("cmbInProg"));
    chkOpen = platform::formlayout::place(new QCheckBox(QStringLiteral("Open Routine"), this), twips(2040, 3120, 4095, 300),
                                          QStringLiteral("chkOpen"));
    cmdRoutOK = button(QStringLiteral("OK"), twips(6480, 300, 1650, 400), QStringLiteral("cmdRoutOK"));
    cmdRoutCxl = button(QStringLiteral("Cancel"), twips(6480, 810, 1650, 400), QStringLiteral("cmdRoutCxl"));
    cmdHelp = button(QStringLiteral("Help"), twips(6480, 1320, 1650, 400), QStringLiteral("cmdHelp"));
    connect(cmdRoutOK, &QPushButton::clicked, this, &frmNewR::ok);
    connect(cmdRoutCxl, &QPushButton::clicked, this, &QWidget::close);
    connect(cmdHelp, &QPushButton::clicked, this, [this] { openHelp(platform::help::kNewRoutine); });
    watchKeys(txtRoutName, [this] { ok(); });
}

void frmNewR::activate()
{
    // The window is activated again when its own refusal box closes: the
    // program chosen before stays chosen, so a corrected name goes where the
    // student meant it to.
    const QString chosen = cmbInProg->currentText();
    cmbInProg->clear();
    cmbInProg->addItems(programNames(m_sim));
    // The choice is found again by name, not by index, since the list may have changed in between.
    // If the name is gone, or nothing was chosen yet, the first program is taken, and an empty
    // list leaves no selection.
    const int again = chosen.isEmpty() ? -1 : cmbInProg->findText(chosen);
    cmbInProg->setCurrentIndex(again >= 0 ? again : (cmbInProg->count() > 0 ? 0 : -1));
    if (isVisible())
        txtRoutName->setFocus();
}

void frmNewR::ok()
{
    const QString name = trimmedName(*txtRoutName);
    const QString prog = cmbInProg->currentText();
    const int progNo = int(programNames(m_sim).indexOf(prog)) + 1;
    // The check receives the names of the chosen program only, so a routine of the same name in
    // another program is not among them. A refusal leaves the dialog open with its texts for
    // correction.
    if (const auto refusal = checkOrganizerName(NameDialog::NewRoutine, name, routineNames(m_sim, progNo))) {
        showNameMessage(*refusal, this);
        return;
    }
    const bool open = chkOpen->isChecked();
    const NewRoutine made = CreateRoutine(m_sim, prog, name, txtRoutDesc->toPlainText(), open);
    // The number is 0 when CreateRoutine found no such program, and then there is no routine to
    // open.
    if (open && made.prog > 0)
        emit openRoutine(made.prog, made.rout);
    // activate refreshes the program list but not these two boxes, so they are emptied here to
    // start the next routine blank.
    txtRoutName->clear();
    txtRoutDesc->clear();
    close();
}

} // namespace varnholt
