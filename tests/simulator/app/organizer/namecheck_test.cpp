#include "simulator/app/organizer/namecheck.h"

#include <gtest/gtest.h>

using namespace varnholt;

namespace {

struct NameCase {
    const char *label;
    NameDialog dialog;
    QString name;
    QString title; // empty: the name passes
    QString firstLine;
    QString secondLine;
};

const QString k40 = QString(40, u'A');
const QString k41 = QString(41, u'A');
const QStringList kExisting{QStringLiteral("MainTask"), QStringLiteral("MainProgram"), QStringLiteral("Fill")};

// Every dialog's own name in kExisting, for the properties dialogs.
QString ownName(NameDialog d)
{
    switch (d) {
    case NameDialog::TaskProperties:
        return QStringLiteral("MainTask");
    case NameDialog::ProgramProperties:
        return QStringLiteral("MainProgram");
    case NameDialog::RoutineProperties:
        return QStringLiteral("Fill");
    default:
        return QString();
    }
}

const QString tooLong = QStringLiteral("Name is invalid. 40 characters max.");
const QString trailing = QStringLiteral("Name is invalid. Can't end with an underscore.");
const QString doubled = QStringLiteral("Name is invalid. Can't have 2 consecutive underscores.");
const QString first = QStringLiteral("Name is invalid. Only letters and underscores for first character.");
const QString chars = QStringLiteral("Name is invalid. Only letters, numbers, and underscores.");

std::vector<NameCase> cases()
{
    using D = NameDialog;
    const QString T = QStringLiteral("New Task"), P = QStringLiteral("New Program"), R = QStringLiteral("New Routine");
    auto set = [](const char *action, const QString &name) {
        return QString::fromLatin1(action) + QStringLiteral(" \"") + name + QStringLiteral("\" name.");
    };
    return {
        {"TaskProps40Passes", D::TaskProperties, k40, {}, {}, {}},
        {"TaskProps41", D::TaskProperties, k41, T, set("Failed to set task", k41), tooLong},
        {"NewTask41", D::NewTask, k41 + QStringLiteral("-_"), T, set("Failed to set Task", k41 + QStringLiteral("-_")), tooLong},
        {"NewTaskEmpty", D::NewTask, QString(), T, QStringLiteral("Failed to create a new Task."), QStringLiteral("Task name is empty.")},
        {"TaskPropsEmpty", D::TaskProperties, QString(), T, QStringLiteral("Failed to create a new Task."), QStringLiteral("Task name is empty.")},
        {"NewProgramEmpty", D::NewProgram, QString(), P, QStringLiteral("Failed to create a new Program."), QStringLiteral("Program name is empty.")},
        {"NewRoutineEmpty", D::NewRoutine, QString(), R, QStringLiteral("Failed to create a new routine."), QStringLiteral("Routine name is empty.")},
        {"NewRoutineTrailing", D::NewRoutine, "Fill_", R, set("Failed to set Routine", "Fill_"), trailing},
        {"RoutPropsTrailing", D::RoutineProperties, "Fill_", R, set("Failed to set Routine", "Fill_"), trailing},
        {"RoutProps41", D::RoutineProperties, k41, R, set("Failed to set Routine", k41), tooLong},
        // A name far too long is quoted by its first 40 characters, so the box fits the screen.
        {"NewProgram300", D::NewProgram, QString(300, u'P'), P, set("Failed to set program", QString(40, u'P') + "..."), tooLong},
        {"NewRoutineDouble", D::NewRoutine, "Fill__A", R, set("Failed to set routine", "Fill__A"), doubled},
        {"ProgPropsDouble", D::ProgramProperties, "Fill__A", P, set("Failed to set program", "Fill__A"), doubled},
        {"NewProgramLeadingUnderscorePasses", D::NewProgram, "_Pump_1", {}, {}, {}},
        {"NewRoutineLeadingUnderscorePasses", D::NewRoutine, "_Pump_1", {}, {}, {}},
        {"NewTaskDigitFirst", D::NewTask, "1Pump", T, set("Failed to set Task", "1Pump"), first},
        {"NewRoutineDigitFirst", D::NewRoutine, "1Pump", R, set("Failed to set routine", "1Pump"), first},
        {"ProgPropsHyphen", D::ProgramProperties, "Pump-1", P, set("Failed to set program", "Pump-1"), chars},
        {"TaskPropsBlankInside", D::TaskProperties, "Pump 1", T, set("Failed to set task", "Pump 1"), chars},
        {"NewRoutineAccent", D::NewRoutine, QStringLiteral("Pomp\u00e9"), R, set("Failed to set routine", "Pomp\u00e9"), chars},
        {"NewTaskDuplicateOtherCase", D::NewTask, "maintask", T, set("Failed to set Task", "maintask"), QStringLiteral("Name is invalid. Task already exists.")},
        {"TaskPropsOwnNameOtherCase", D::TaskProperties, "MAINTASK", {}, {}, {}},
        {"TaskPropsOtherTask", D::TaskProperties, "mainprogram", T, set("Failed to set task", "mainprogram"), QStringLiteral("Name is invalid. Task already exists.")},
        {"NewProgramDuplicate", D::NewProgram, "MAINPROGRAM", P, set("Failed to set program", "MAINPROGRAM"), QStringLiteral("Name is invalid. Program already exists.")},
        {"ProgPropsOwnNameOtherCase", D::ProgramProperties, "mainprogram", {}, {}, {}},
        {"NewRoutineDuplicate", D::NewRoutine, "FILL", R, set("Failed to set routine", "FILL"), QStringLiteral("Name is invalid. Routine already exists.")},
        {"RoutPropsOwnNameOtherCase", D::RoutineProperties, "fILL", {}, {}, {}},
        {"RoutPropsDuplicate", D::RoutineProperties, "maintask", R, set("Failed to set routine", "maintask"), QStringLiteral("Name is invalid. Routine already exists.")},
    };
}

class NameCheckTable : public ::testing::TestWithParam<NameCase> {};

TEST_P(NameCheckTable, FirstBrokenRuleAndWording)
{
    const NameCase &c = GetParam();
    // Properties dialogs exclude their own entity; the other names stay in scope.
    QStringList existing = kExisting;
    const auto message = checkOrganizerName(c.dialog, c.name, existing, ownName(c.dialog));
    if (c.title.isEmpty()) {
        EXPECT_FALSE(message) << message->text().toStdString();
        return;
    }
    ASSERT_TRUE(message);
    EXPECT_EQ(message->title, c.title);
    EXPECT_EQ(message->firstLine, c.firstLine);
    EXPECT_EQ(message->secondLine, c.secondLine);
    EXPECT_EQ(message->text(), c.firstLine + QStringLiteral("\r\n") + c.secondLine);
}

INSTANTIATE_TEST_SUITE_P(Dialogs, NameCheckTable, ::testing::ValuesIn(cases()),
                         [](const auto &info) { return std::string(info.param.label); });

// The New dialogs have no own name: the same name in other case is refused.
TEST(NameCheck, NewDialogsRefuseEveryExistingName)
{
    const auto message = checkOrganizerName(NameDialog::NewTask, QStringLiteral("MAINTASK"), kExisting);
    ASSERT_TRUE(message);
    EXPECT_EQ(message->rule, NameRule::Duplicate);
}

} // namespace
