// Going Online with a contact, coil or box whose operand names no tag or is
// not entered yet: the driver's start tells the first such rung and name in
// the status line's text, and the program runs all the same.

#include "tests/simulator/ladder/scan/scanfixture.h"

#include "simulator/ladder/scan/scandriver.h"
#include "simulator/ladder/scan/undeclaredtags.h"
#include "simulator/tags/db/schema.h"

namespace varnholt::testing {
namespace {

// Puts four BOOL tags in the tag database alone, not in the memory tables, so the first test's
// notices depend on these rows. Stop and Tank belong to MainProgram, the name the fixture gives
// its program, while Other belongs to a different program and must count as missing.
class UndeclaredTags : public ScanFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sim.conn.open(QStringLiteral(":memory:")));
        ASSERT_TRUE(createTagSchema(sim.conn));
        // Only the first entry spells out std::pair; the list's element type is deduced from it
        // and the other entries convert to it.
        for (const auto &[name, scope] : {std::pair{"Stop", "MainProgram"}, {"Motor", "CONTRFLAGX45BZ"},
                                          {"Tank", "MainProgram"}, {"Other", "OtherProgram"}})
            ASSERT_TRUE(sim.conn.exec(QStringLiteral("INSERT INTO Table00 (Tagname, ProgName0, DataType0, Style0, "
                                                     "Value0) VALUES (?1, ?2, 'BOOL', 'Decimal', '0')"),
                                      {QString::fromLatin1(name), QString::fromLatin1(scope)}));
    }
};

// Checks the notice straight from the program's rungs, without starting the engine. Rungs are
// numbered from 0 in the text, and the earliest rung with a problem wins whichever kind it is:
// with OTE(?) in rung 0 and XIC(Start) in rung 1, the ? is told.
TEST_F(UndeclaredTags, TheFirstContactOrCoilNamingNoTagIsTold)
{
    struct Case {
        const char *name;
        QStringList rungs;
        const char *told; // the start of the text, empty for none
    };
    // A member, bit or element is judged by its base name: Tank.3 passes because Tank is a tag,
    // while Lamp.Red is told as 'Lamp' and Count[2] as 'Count'. Level is told as the source of a
    // MOV but not inside a CPT's expression.
    const Case cases[] = {
        {"every name a tag", {"XIC(Stop)XIO(Tank.3)OTE(Motor)"}, ""},
        {"a controller tag named so", {"XIC(Motor(C))OTE(Motor)"}, ""},
        {"a contact's name", {"XIC(Stop)OTE(Motor)", "XIC(Start)OTE(Motor)"},
         "Rung 1 of MainRoutine: 'Start' is not a tag, so XIC(Start) reads it as 0. Go Offline, right-click it and "
         "choose New \"Start\"."},
        {"a coil's member", {"XIC(Stop)OTE(Lamp.Red)"},
         "Rung 0 of MainRoutine: 'Lamp' is not a tag, so OTE(Lamp.Red) writes nowhere."},
        {"a tag of another program", {"XIC(Other)OTE(Motor)"}, "Rung 0 of MainRoutine: 'Other' is not a tag"},
        {"labels name no tags", {"JMP(Skip)XIC(Stop)OTE(Motor)", "LBL(Skip)"}, ""},
        {"a contact not entered yet", {"XIC(Stop)OTE(Motor)", "XIC(?)OTE(Motor)"},
         "Rung 1 of MainRoutine: an operand is not entered yet (?), so XIC(?) is false. Go Offline and double-click "
         "the ? to enter it."},
        {"a coil not entered yet, before a later name", {"XIC(Stop)OTE(?)", "XIC(Start)OTE(Motor)"},
         "Rung 0 of MainRoutine: an operand is not entered yet (?), so OTE(?) writes nowhere."},
        {"a box's line not entered yet", {"TON(?,1000,0)"},
         "Rung 0 of MainRoutine: an operand is not entered yet (?), so the TON does nothing."},
        {"a box's source", {"XIC(Stop)OTE(Motor)", "MOV(Level,Tank)"},
         "Rung 1 of MainRoutine: 'Level' is not a tag, so the MOV cannot use it. Go Offline, right-click it and "
         "choose New \"Level\"."},
        {"a box's destination element", {"ADD(Tank,1,Count[2])"}, "Rung 0 of MainRoutine: 'Count' is not a tag"},
        {"numbers, a CPT's expression and subroutine names are no tags",
         {"MOV(16#FF,Tank)", "CPT(Tank,Stop*2.5+Level)", "JSR(Fill,0)", "EQU(Tank,-3)MOV(1.5E3,Tank)",
          "SWPB(Tank,REVERSE,Tank)"},
         ""},
        {"a CPT's destination", {"CPT(Result,Tank*2)"}, "Rung 0 of MainRoutine: 'Result' is not a tag"},
        {"the first-scan flag is the controller's, no tag", {"XIC(S:FS)MOV(0,Tank)", "XIO(S:FS)OTE(Motor)"}, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        mainRungs(c.rungs);
        const std::optional<QString> notice = undeclaredOperandNotice(sim, prog);
        // Cases without a notice end here, since the checks below dereference it.
        if (QLatin1String(c.told).isEmpty()) {
            EXPECT_FALSE(notice) << notice.value_or(QString()).toStdString();
            continue;
        }
        ASSERT_TRUE(notice);
        EXPECT_TRUE(notice->startsWith(QLatin1String(c.told))) << notice->toStdString();
        // Several expected texts stop short of the advice, so this checks for each notice that it
        // also says what to do: create the tag, or enter the operand.
        EXPECT_TRUE(notice->contains(QLatin1String("choose New \"")) || notice->contains(QLatin1String("enter it")))
            << notice->toStdString();
    }
}

TEST_F(UndeclaredTags, TheDriverTellsItAtTheStartAndRunsTheProgram)
{
    // The run works on values in memory, so Motor is entered there too; Start is in neither place.
    tag("Motor", "BOOL");
    mainRungs({"XIO(Start)OTE(Motor)"});
    ScanDriver driver{sim, table};
    QStringList shown;
    // Set before the start, because the notice is passed on during that call.
    driver.onRunTimeFailure = [&shown](const QString &text) { shown.push_back(text); };
    ASSERT_TRUE(driver.start(prog, 1));
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_TRUE(shown.front().startsWith(QLatin1String("Rung 0 of MainRoutine: 'Start' is not a tag")))
        << shown.front().toStdString();
    clock.advance(100);
    EXPECT_TRUE(driver.running());
    // Start reads as 0, which makes XIO(Start) true, so the coil writes 1 to Motor.
    EXPECT_EQ(read("Motor"), "1") << "the program runs: the missing bit reads 0";
    // Clearing the flag and moving the clock on lets the run end while shown still exists: the
    // callback refers to it, and it is destroyed before the driver.
    sim.ScanningIsOn = false;
    clock.advance(100);
}

} // namespace
} // namespace varnholt::testing
