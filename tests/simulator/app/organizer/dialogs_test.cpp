#include "simulator/app/organizer/organizerdialogs.h"

#include "simulator/ladder/model/ladderviews.h"
#include "simulator/ladder/model/routinetables.h"
#include "simulator/state/progfields.h"
#include "simulator/state/simulator.h"
#include "tests/simulator/ladder/model/ladderfixture.h"
#include "tests/support/pictures.h"
#include "tests/support/scripteddialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "organizerfixture.h"

#include "simulator/ladder/windows/tagpickerwindow/adlg.h"
#include "simulator/tags/db/schema.h"

#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using namespace varnholt;
using laddertest::ProgBuilder;
using namespace progfield;
using organizertest::RecordingViews;
using platform::MsgAnswer;
using platform::MsgButtons;
using platform::MsgIcon;
using testsupport::ScriptedDialogs;

namespace {

TaskRow taskRow(const QString &name, const QString &desc = QString(), const QString &scheduled = QString())
{
    TaskRow row;
    row[taskfield::Name] = name;
    row[taskfield::Description] = desc;
    row[taskfield::ScheduledProgram] = scheduled;
    return row;
}

class OrganizerFlows : public ::testing::Test {
protected:
    void SetUp() override
    {
        sim.Routines.Views = &views;
        ProgBuilder(sim)
            .program("MainProgram", "MainRoutine")
            .routine("MainRoutine")
            .rung("JSR(Valve,0);")
            .routine("Valve")
            .rung(";")
            .program("Mixer", "Stir")
            .routine("Stir")
            .rung(";")
            .load();
        sim.ProgData[3][RoutDesc] = "opens\nthe valve";
        NumberRouts(sim);
        sim.TaskData = {taskRow("MainTask", "runs\nalways", ""), taskRow("", "", "MainProgram"), taskRow("Slow"),
                        taskRow("", "", "Mixer"), TaskRow{}};
        owner.resize(1024, 768);
    }

    // Saves a picture of window under the build tree.
    // The dialog as shown (kept for a reviewer as file): its size and every
    // caption drawn where its control stands.
    static void shoot(QWidget &window, const QString &file)
    {
        window.show();
        const QImage shot = window.grab().toImage();
        EXPECT_GT(testsupport::expectCaptionsDrawn(shot, window, file.toUtf8().constData()), 2) << file.toStdString();
        ASSERT_TRUE(shot.save(QDir::current().filePath(file)));
    }

    Simulator sim;
    RecordingViews views;
    QWidget owner;
    OrganizerDialogs dialogs{sim, &owner};
};

TEST_F(OrganizerFlows, RoutinePropertiesAsksBeforeClosingWithPendingChanges)
{
    ScriptedDialogs script;
    frmRoutPr &dlg = dialogs.routineProperties();
    dlg.fillProgramRoutine(1, "Valve");
    OrganizerDialogs::present(dlg);
    EXPECT_EQ(dlg.txtRoutDesc->toPlainText(), "opens\nthe valve");
    EXPECT_EQ(dlg.lblNoOfRungs->text(), "");
    QTest::keyClicks(dlg.txtRoutDesc, " now");
    ASSERT_TRUE(dlg.cmdApply->isEnabled());

    const QString question = "Apply the routine property changes?";
    script.expectBox("Varnholt", question, MsgButtons::YesNoCancel, MsgIcon::Question, MsgAnswer::Cancel);
    dlg.cmdRoutPrCxl->click();
    ASSERT_EQ(script.boxes().size(), 1);
    EXPECT_EQ(script.boxes()[0].offsetX, 100);
    EXPECT_EQ(script.boxes()[0].offsetY, 80);
    EXPECT_TRUE(dlg.isVisible());

    script.expectBox("Varnholt", question, MsgButtons::YesNoCancel, MsgIcon::Question, MsgAnswer::No);
    QTest::keyClick(dlg.txtRoutDesc, Qt::Key_Escape);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(sim.ProgData[3][RoutDesc], "opens\nthe valve");
    EXPECT_FALSE(sim.FileChgd);
}

TEST_F(OrganizerFlows, RoutinePropertiesYesStoresTheChanges)
{
    ScriptedDialogs script;
    frmRoutPr &dlg = dialogs.routineProperties();
    dlg.fillProgramRoutine(1, "Valve");
    OrganizerDialogs::present(dlg);
    dlg.txtRoutPRName->setText("Gate");
    QTest::keyClicks(dlg.txtRoutDesc, "x");
    script.expectBox("Varnholt", "Apply the routine property changes?", MsgAnswer::Yes);
    dlg.close();
    EXPECT_EQ(sim.ProgData[3][RoutName], "Gate");
    EXPECT_EQ(sim.ProgData[2][RungText], "JSR(Gate,0);");
    EXPECT_EQ(views.calls, QStringList{"RenameRoutineNode 1 Valve Gate"});
}

TEST_F(OrganizerFlows, RoutinePropertiesNameOnlyByOkWithoutQuestion)
{
    ScriptedDialogs script;
    frmRoutPr &dlg = dialogs.routineProperties();
    dlg.fillProgramRoutine(1, "MainRoutine");
    OrganizerDialogs::present(dlg);
    QTest::keyClicks(dlg.txtRoutPRName, "2");
    EXPECT_FALSE(dlg.cmdApply->isEnabled());
    QTest::keyClick(dlg.txtRoutPRName, Qt::Key_Return);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(sim.ProgData[0][MainRoutine], "MainRoutine2");
    EXPECT_EQ(sim.ProgData[1][RoutName], "MainRoutine2");
    EXPECT_EQ(sim.ProgData[5][MainRoutine], "Stir");
    EXPECT_TRUE(sim.FileChgd);
}

TEST_F(OrganizerFlows, OkAfterARefusedNameCloses)
{
    ScriptedDialogs script;
    frmRoutPr &rout = dialogs.routineProperties();
    rout.fillProgramRoutine(1, "Valve");
    OrganizerDialogs::present(rout);
    rout.txtRoutPRName->setText("   ");
    script.expectBox("New Routine", "Failed to create a new routine.\r\nRoutine name is empty.");
    rout.cmdRoutPrOK->click();
    EXPECT_FALSE(rout.isVisible());
    EXPECT_EQ(sim.ProgData[3][RoutName], "Valve");

    frmProgPr &prog = dialogs.programProperties();
    prog.fill(1);
    OrganizerDialogs::present(prog);
    prog.txtProgPrName->clear();
    QTest::keyClicks(prog.txtProgPrName, " mixer ");
    script.expectBox("New Program", "Failed to set program \"mixer\" name.\r\nName is invalid. Program already exists.");
    prog.cmdProgPrOK->click();
    EXPECT_FALSE(prog.isVisible());
    EXPECT_EQ(sim.ProgData[0][ProgName], "MainProgram");
    EXPECT_FALSE(sim.FileChgd);
}

TEST_F(OrganizerFlows, InstructionModeStoresTheDescriptionOfALongInstruction)
{
    ProgRow row;
    row[RoutName] = "AOI_A_Very_Long_Instruction_Name_EnableInFalse";
    sim.ProgData.insert(sim.ProgData.end() - 1, row);
    ScriptedDialogs script;
    frmRoutPr &dlg = dialogs.routineProperties();
    dlg.fillInstructionRoutine("A_Very_Long_Instruction_Name", "EnableInFalse");
    OrganizerDialogs::present(dlg);
    EXPECT_TRUE(dlg.lblName->isVisible());
    EXPECT_EQ(dlg.lblProgorInstr->text(), "In Instruction:");
    QTest::keyClicks(dlg.txtRoutDesc, "why");
    dlg.cmdRoutPrOK->click();
    EXPECT_EQ(sim.ProgData[sim.ProgData.size() - 2][RoutDesc], "why");
    EXPECT_FALSE(dlg.isVisible());
}

TEST_F(OrganizerFlows, NewRoutineCreatesAndOpens)
{
    ScriptedDialogs script;
    frmNewR &dlg = dialogs.newRoutine();
    OrganizerDialogs::present(dlg);
    dlg.activate(); // a second activation must not double the list
    EXPECT_EQ(dlg.cmbInProg->count(), 2);
    EXPECT_EQ(dlg.cmbInProg->currentText(), "MainProgram");
    QSignalSpy opened(&dlg, &frmNewR::openRoutine);

    // Stir is a routine of Mixer only: refused there, accepted in MainProgram.
    dlg.cmbInProg->setCurrentIndex(1);
    dlg.txtRoutName->setText("stir");
    script.expectBox("New Routine", "Failed to set routine \"stir\" name.\r\nName is invalid. Routine already exists.");
    dlg.cmdRoutOK->click();
    EXPECT_TRUE(dlg.isVisible());
    dlg.activate(); // the refusal box closed
    EXPECT_EQ(dlg.cmbInProg->currentText(), "Mixer");

    dlg.cmbInProg->setCurrentIndex(0);
    dlg.txtRoutName->setText(" Fill ");
    dlg.chkOpen->setChecked(true);
    QTest::keyClick(dlg.txtRoutName, Qt::Key_Return);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(RoutName4No(sim, 1, 1), "Fill");
    EXPECT_EQ(RoutName4No(sim, 1, 2), "MainRoutine");
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0][0].toInt(), 1);
    EXPECT_EQ(opened[0][1].toInt(), 1);
    EXPECT_EQ(sim.Routines.Organizer.LatestRout, "Fill");
    EXPECT_EQ(sim.Routines.Organizer.CurrentProg, 1);
    EXPECT_EQ(sim.Routines.LADS.rungCount(1, 1), 2); // one empty rung and the end rung
    EXPECT_TRUE(sim.FileChgd);
    EXPECT_EQ(views.calls, QStringList{"RefillOrganizer"});
}

TEST_F(OrganizerFlows, TaskDialogRefilledWhileOpenEditsTheNewTask)
{
    ScriptedDialogs script;
    frmTaskProps &dlg = dialogs.taskProperties(TaskKind::Continuous);
    dlg.fill(0);
    OrganizerDialogs::present(dlg);
    EXPECT_EQ(dlg.windowTitle(), "Task Properties - MainTask");
    EXPECT_EQ(dlg.txtDesc->toPlainText(), "runs\nalways");
    dlg.txtName->setText("Typed");
    dlg.activate(); // the student switched away and back
    dlg.fill(2);    // the organizer selected another task
    dlg.txtName->setText("  Fast ");
    QSignalSpy renamed(&dlg, &frmTaskProps::renamed);
    dlg.cmdOK->click();
    EXPECT_EQ(sim.TaskData[2][taskfield::Name], "Fast");
    EXPECT_EQ(sim.TaskData[0][taskfield::Name], "MainTask");
    EXPECT_EQ(renamed.size(), 1);
    EXPECT_FALSE(dlg.isVisible());
}

TEST_F(OrganizerFlows, TaskDialogKeepsItsTaskAcrossActivations)
{
    ScriptedDialogs script;
    frmTaskProps &dlg = dialogs.taskProperties(TaskKind::Periodic);
    dlg.fill(0);
    OrganizerDialogs::present(dlg);
    dlg.txtName->setText("Slow");
    script.expectBox("New Task", "Failed to set task \"Slow\" name.\r\nName is invalid. Task already exists.");
    dlg.cmdOK->click();
    EXPECT_TRUE(dlg.isVisible());
    dlg.txtName->setText("Renamed");
    dlg.activate();
    dlg.txtDesc->setPlainText("one\r\ntwo");
    dlg.cmdOK->click();
    EXPECT_EQ(sim.TaskData[0][taskfield::Name], "Renamed");
    EXPECT_EQ(sim.TaskData[0][taskfield::Description], "one\ntwo");
}

TEST_F(OrganizerFlows, MainRoutineOnlyChangeRebuildsTheTreeOnce)
{
    ScriptedDialogs script;
    frmProgPr &dlg = dialogs.programProperties();
    dlg.fill(1);
    OrganizerDialogs::present(dlg);
    ASSERT_EQ(dlg.cmbAssnd->count(), 2);
    EXPECT_EQ(dlg.cmbAssnd->currentText(), "MainRoutine");
    EXPECT_FALSE(dlg.cmdApply->isEnabled());
    dlg.cmbAssnd->setCurrentIndex(1);
    emit dlg.cmbAssnd->activated(1);
    EXPECT_TRUE(dlg.cmdApply->isEnabled());
    dlg.activate(); // back from another window: the pick is kept for Apply
    EXPECT_TRUE(dlg.mainRoutChanged());
    dlg.cmdApply->click();
    EXPECT_EQ(sim.ProgData[0][MainRoutine], "Valve");
    EXPECT_EQ(views.calls, QStringList{"RefillOrganizer"});

    // A pick left unapplied does not survive the next fill of the dialog.
    emit dlg.cmbAssnd->activated(1);
    dlg.fill(1);
    dlg.activate();
    EXPECT_FALSE(dlg.mainRoutChanged());

    // A later Apply in a later opening stores the description only.
    dlg.close();
    frmProgPr &again = dialogs.programProperties();
    again.fill(1);
    OrganizerDialogs::present(again);
    EXPECT_EQ(again.cmbAssnd->currentText(), "Valve");
    QTest::keyClicks(again.txtProgDesc, "d");
    again.cmdApply->click();
    EXPECT_EQ(views.calls, QStringList{"RefillOrganizer"});
    EXPECT_EQ(sim.ProgData[0][ProgDesc], "d");
}

TEST_F(OrganizerFlows, NewTaskTagPickerFillsTheTagBox)
{
    ASSERT_TRUE(sim.conn.open(QStringLiteral(":memory:")).ok);
    ASSERT_TRUE(createTagSchema(sim.conn).ok);
    ASSERT_TRUE(sim.conn.exec(QStringLiteral("INSERT INTO Table00 (Tagname, Name0, ProgName0, DataType0) "
                                             "VALUES ('Trigger', 'Trigger', 'CONTRFLAGX45BZ', 'BOOL')")).ok);
    frmNewT &dlg = dialogs.newTask();
    OrganizerDialogs::present(dlg);
    emit dlg.cmbType->activated(1);
    emit dlg.cmbTrigger->activated(6);
    dlg.picTag->click();
    auto *picker = qobject_cast<adlg *>(dlg.tagPicker());
    ASSERT_NE(picker, nullptr);
    ASSERT_EQ(picker->tree().rows().size(), 1u);
    picker->MSFlexGrid1->setCurrentIndex(picker->MSFlexGrid1->model()->index(0, 1));
    QTest::keyClick(picker->MSFlexGrid1, Qt::Key_Return);
    EXPECT_EQ(dlg.txtTag->text(), "Trigger");
}

TEST_F(OrganizerFlows, NewTaskChecksAndCreatesNothing)
{
    ScriptedDialogs script;
    frmNewT &dlg = dialogs.newTask();
    OrganizerDialogs::present(dlg);
    EXPECT_TRUE(dlg.txtPeriod->isVisible());
    EXPECT_FALSE(dlg.cmbTrigger->isVisible());
    // Either type is told that it is never scanned.
    EXPECT_TRUE(dlg.lblScanned->isVisible());
    EXPECT_EQ(dlg.lblScanned->text(), "Only the continuous task is scanned: a periodic task never runs in Varnholt. "
                                      "Schedule its program in the continuous task to run it.");
    dlg.cmbType->setCurrentIndex(1);
    emit dlg.cmbType->activated(1);
    EXPECT_FALSE(dlg.txtPeriod->isVisible());
    EXPECT_TRUE(dlg.cmbTrigger->isVisible());
    EXPECT_TRUE(dlg.lblScanned->text().startsWith("Only the continuous task is scanned: an event task never runs"));
    emit dlg.cmbTrigger->activated(0);
    EXPECT_TRUE(dlg.txtTag->isEnabled());
    EXPECT_TRUE(dlg.picTag->isEnabled());
    emit dlg.cmbTrigger->activated(4);
    EXPECT_FALSE(dlg.txtTag->isEnabled());
    EXPECT_FALSE(dlg.picTag->isEnabled());
    dlg.chkExec->click();
    EXPECT_TRUE(dlg.txtms->isEnabled());
    dlg.chkExec->click();
    EXPECT_TRUE(dlg.txtms->isEnabled());

    dlg.txtTaskName->setText("maintask");
    script.expectBox("New Task", "Failed to set Task \"maintask\" name.\r\nName is invalid. Task already exists.");
    QTest::keyClick(dlg.txtTaskName, Qt::Key_Return);
    EXPECT_TRUE(dlg.isVisible());
    dlg.txtTaskName->setText("Conveyor");
    script.expectBox("New Task", "Varnholt currently does not make new tasks.", MsgButtons::OK, MsgIcon::Exclamation,
                     MsgAnswer::OK);
    dlg.cmdTaskOK->click();
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(sim.TaskData.size(), 5u);
    EXPECT_FALSE(sim.FileChgd);
}

TEST_F(OrganizerFlows, BlanksAroundANameAreTrimmedBeforeTheRules)
{
    ScriptedDialogs script;
    frmNewT &dlg = dialogs.newTask();
    OrganizerDialogs::present(dlg);
    const QString forty(40, u'A');
    dlg.txtTaskName->setText("  " + forty + "A  ");
    script.expectBox("New Task", "Failed to set Task \"" + forty + "A\" name.\r\nName is invalid. 40 characters max.");
    dlg.cmdTaskOK->click();
    EXPECT_EQ(dlg.txtTaskName->text(), forty + "A");
    dlg.txtTaskName->setText("  " + forty + "  ");
    script.expectBox("New Task", "Varnholt currently does not make new tasks.");
    dlg.cmdTaskOK->click();
    EXPECT_FALSE(dlg.isVisible());
}

TEST_F(OrganizerFlows, NewProgramListsTasksAndCreatesNothing)
{
    ScriptedDialogs script;
    frmNewP &dlg = dialogs.newProgram();
    dlg.setClickedNode("Slow");
    OrganizerDialogs::present(dlg);
    dlg.activate();
    QStringList items;
    for (int i = 0; i < dlg.cmbSched->count(); ++i)
        items << dlg.cmbSched->itemText(i);
    EXPECT_EQ(items, (QStringList{"<none>", "MainTask", "Slow", "Controller Fault Handler", "Power-Up Handler"}));
    EXPECT_EQ(dlg.cmbSched->currentText(), "Slow");
    dlg.txtProgName->setText("Conveyor");
    script.expectBox("New Program", "Varnholt currently does not make new programs.");
    dlg.cmdProgOK->click();
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(programNames(sim), (QStringList{"MainProgram", "Mixer"}));
    EXPECT_FALSE(sim.FileChgd);
}

TEST_F(OrganizerFlows, HelpTopics)
{
    ScriptedDialogs script;
    dialogs.taskProperties(TaskKind::Event).cmdHelp->click();
    dialogs.newTask().cmdHelp->click();
    dialogs.programProperties().cmdHelp->click();
    dialogs.routineProperties().cmdHelp->click();
    dialogs.newProgram().cmdHelp->click();
    dialogs.newRoutine().cmdHelp->click();
    QStringList topics;
    for (const auto &h : script.helpRequests())
        topics << h.helpFile + u':' + h.topic;
    EXPECT_EQ(topics, (QStringList{"RU5000.chm:ru5000/Edit_Task_Properties.htm", "RU5000.chm:ru5000/About_Tasks.htm",
                                   "RU5000.chm:ru5000/Edit_Program_Properties.htm",
                                   "RU5000.chm:ru5000/Editing_Routine_Properties.htm",
                                   "RU5000.chm:ru5000/Create_a_Program.htm", "RU5000.chm:ru5000/Create_a_Routine.htm"}));
}

TEST_F(OrganizerFlows, OneInstancePerDialogAndAFreshOneAfterClosing)
{
    ScriptedDialogs script;
    QPointer<frmNewT> first = &dialogs.newTask();
    EXPECT_EQ(first.data(), &dialogs.newTask());
    first->txtTaskName->setText("x");
    first->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(dialogs.newTask().txtTaskName->text(), "");
}

TEST_F(OrganizerFlows, Screenshots)
{
    ScriptedDialogs script;
    frmTaskProps &c = dialogs.taskProperties(TaskKind::Continuous);
    c.fill(0);
    shoot(c, "organizer-task-properties-continuous.png");
    frmTaskProps &p = dialogs.taskProperties(TaskKind::Periodic);
    p.fill(2);
    shoot(p, "organizer-task-properties-periodic.png");
    frmTaskProps &e = dialogs.taskProperties(TaskKind::Event);
    e.fill(2);
    shoot(e, "organizer-task-properties-event.png");
    shoot(dialogs.newTask(), "organizer-new-task.png");
    frmNewT &eventTask = dialogs.newTask();
    eventTask.cmbType->setCurrentIndex(1);
    emit eventTask.cmbType->activated(1);
    shoot(eventTask, "organizer-new-task-event.png");
    frmProgPr &prog = dialogs.programProperties();
    prog.fill(1);
    OrganizerDialogs::present(prog);
    shoot(prog, "organizer-program-properties.png");
    frmRoutPr &rout = dialogs.routineProperties();
    rout.fillProgramRoutine(1, "Valve");
    shoot(rout, "organizer-routine-properties.png");
    frmNewP &newProg = dialogs.newProgram();
    OrganizerDialogs::present(newProg);
    shoot(newProg, "organizer-new-program.png");
    frmNewR &newRout = dialogs.newRoutine();
    OrganizerDialogs::present(newRout);
    shoot(newRout, "organizer-new-routine.png");
}

} // namespace
