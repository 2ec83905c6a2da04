// What a run tells when it starts: instructions after a call on its rung,
// programs and tasks that are never scanned.

#include "scanfixture.h"

#include "simulator/ladder/scan/runnotices.h"
#include "simulator/tags/values/tagtables.h"

namespace varnholt::testing {
namespace {

class RunNotices : public ScanFixture {
protected:
    void SetUp() override
    {
        for (const char *t : {"a", "y", "w"})
            tag(t, "BOOL");
    }
    QString callNotice(const std::vector<ScanRoutine> &routines)
    {
        program(routines);
        EXPECT_EQ(start(), "");
        const QString text = callsNotLastNotice(engine.program(), engine.compiled());
        stop();
        return text;
    }
};

TEST_F(RunNotices, InstructionsAfterACallOnItsRungAreTold)
{
    const ScanRoutine sub = routine("Sub", {"OTE(w)"});
    // The coil after the JSR stays off without a word otherwise.
    EXPECT_EQ(callNotice({routine("MainRoutine", {"OTE(w)", "OTE(w)", "OTE(w)", "XIC(a)JSR(Sub,0)OTE(y)"}), sub}),
              "Rung 3 of MainRoutine: the instructions after the JSR do not run; put the JSR last on its rung.");
    EXPECT_EQ(callNotice({routine("MainRoutine", {"XIC(a)JSR(Sub,0)", "[JSR(Sub,0),XIC(a)]OTE(y)",
                                                  "JSR(Sub,0)OTE(y)"}),
                          sub}),
              "Rung 1 of MainRoutine: the instructions after the JSR do not run; put the JSR last on its rung "
              "(one more rung is like it).");
    EXPECT_EQ(callNotice({routine("MainRoutine", {"XIC(a)JSR(Sub,0)"}), sub}), "");
}

// An instruction the controller does not know does nothing: the student
// learns which rung holds it as the run starts, and the run goes on.
TEST_F(RunNotices, InstructionsTheControllerDoesNotKnowAreTold)
{
    const auto told = [this](const QStringList &rungs) {
        mainRungs(rungs);
        EXPECT_EQ(start(), "");
        const QString text = runStartNotice(engine.program(), engine.compiled(), TaskTable{});
        stop();
        return text;
    };
    const QString msg = "Rung 1 of MainRoutine: MSG is no instruction this controller runs, nor an Add-On "
                        "Instruction of the project: it does nothing, and the rung's power passes through it";
    EXPECT_EQ(told({"OTE(y)", "XIC(a)MSG(m)OTE(y)"}), msg + ".");
    EXPECT_EQ(told({"OTE(y)", "XIC(a)MSG(m)OTE(y)", "GSV(a)", "[XIC(a),MSG(m)]OTE(w)"}),
              msg + " (2 more rungs are like it).");
    // NOP is an instruction: it does nothing by its nature, and is not told.
    EXPECT_EQ(told({"XIC(a)NOP()OTE(y)"}), "");
    // The unknown instruction comes first, the call after it.
    EXPECT_EQ(told({"MSG(m)JSR(Sub,0)OTE(y)"}).left(30), "Rung 0 of MainRoutine: MSG is ");
}

TEST_F(RunNotices, TasksOtherThanTheContinuousOneAreTold)
{
    TaskTable tasks(6);
    tasks[0][taskfield::Name] = "MainTask";
    tasks[0][taskfield::Type] = "CONTINUOUS";
    tasks[1][taskfield::ScheduledProgram] = "MainProgram";
    EXPECT_EQ(unscannedTasksNotice(tasks), "");
    tasks[2][taskfield::Name] = "Fast";
    tasks[2][taskfield::Type] = "PERIODIC";
    tasks[3][taskfield::ScheduledProgram] = "PID_Loop";
    EXPECT_EQ(unscannedTasksNotice(tasks), "Only the continuous task is scanned: the periodic task Fast never runs.");
    tasks[4][taskfield::Name] = "OnAlarm";
    tasks[4][taskfield::Type] = "EVENT";
    EXPECT_EQ(unscannedTasksNotice(tasks),
              "Only the continuous task is scanned: the periodic task Fast and the event task OnAlarm never run.");
}

// Only the continuous task's first program is scanned: every other program
// a task schedules is named with its task.
TEST_F(RunNotices, ProgramsBesideTheScannedOneAreTold)
{
    const auto tasksOf = [](std::initializer_list<std::pair<const char *, std::initializer_list<const char *>>> list) {
        TaskTable tasks;
        for (const auto &[task, programs] : list) {
            tasks.emplace_back();
            tasks.back()[taskfield::Name] = QLatin1String(task);
            tasks.back()[taskfield::Type] = QStringLiteral("CONTINUOUS");
            for (const char *p : programs) {
                tasks.emplace_back();
                tasks.back()[taskfield::ScheduledProgram] = QLatin1String(p);
            }
        }
        tasks.emplace_back(); // the spare row
        return tasks;
    };
    const struct {
        TaskTable tasks;
        const char *told;
    } cases[] = {
        {tasksOf({{"MainTask", {"MainProgram"}}}), ""},
        {tasksOf({{"MainTask", {"MainProgram", "Capper"}}}),
         "Only MainProgram is scanned: the program Capper in MainTask never runs."},
        {tasksOf({{"MainTask", {"MainProgram", "Filler", "Capper"}}}),
         "Only MainProgram is scanned: the programs Filler and Capper in MainTask never run."},
        {tasksOf({{"MainTask", {"MainProgram", "Capper"}}, {"Fast", {"PID_Loop"}}}),
         "Only MainProgram is scanned: the program Capper in MainTask and the program PID_Loop in Fast never run."},
    };
    for (const auto &c : cases)
        EXPECT_EQ(unscannedProgramsNotice(c.tasks, "MainProgram"), QLatin1String(c.told)) << c.told;

    // Going Online (and each Single Scan) tells it with the rest.
    mainRungs({"OTE(y)"});
    ASSERT_EQ(start(), "");
    EXPECT_EQ(runStartNotice(engine.program(), engine.compiled(), cases[1].tasks),
              "Only MainProgram is scanned: the program Capper in MainTask never runs.");
    stop();
}

TEST_F(RunNotices, ACopyBetweenTwoElementTypesIsToldWithItsRungAndCopiesByValue)
{
    std::vector<QString> told;
    engine.hooks.runTimeFailure = [&](const QString &text) { told.push_back(text); };
    tag("Dw", "DINT", "5");
    for (const char *type : {"INT", "DINT"}) {
        const QString name = QLatin1String(type) == QLatin1String("INT") ? "IntArr" : "DintArr";
        AddToListOfDTs(sim.Tags, name, QStringLiteral("%1[4]").arg(QLatin1String(type)));
        for (int i = 0; i < 4; ++i)
            ASSERT_TRUE(AddArrayTag(sim.Tags, QStringLiteral("%1[%2]").arg(name).arg(i), "0"));
    }
    mainRungs({"OTE(w)", "COP(Dw,IntArr[0],2)", "COP(Dw,DintArr[0],2)"});
    ASSERT_EQ(start(), "");
    passes(1);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0], "Rung 1 of MainRoutine: the COP from the DINT Dw to the INT IntArr[0] copies values, one "
                       "into each INT element, not the bytes of the DINT; give Source and Dest the same data type.");
    // By value: Dw's value into each of the two elements.
    EXPECT_EQ(read("IntArr[0]"), "5");
    EXPECT_EQ(read("IntArr[1]"), "5");
    EXPECT_EQ(read("IntArr[2]"), "0");
    EXPECT_EQ(read("DintArr[1]"), "5"); // one type on both sides: nothing to tell
}

} // namespace
} // namespace varnholt::testing
