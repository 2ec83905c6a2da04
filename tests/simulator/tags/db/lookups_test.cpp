/*
 * Looks up tag values and scopes by path in a small tag database and checks which row wins when
 * several match. Rows sit in one table per level, and the search goes from level 0 to level 4, so
 * a lower level beats a better scope. Within a level the scope being read comes first, then the
 * controller scope, then any other. LookUpValInDB and LookUpProgNameInDB add the "(C)" suffix and
 * the fallback answers on top of this row search, while findTagRow and tagPathExists take the path
 * as it stands.
 */
#include "simulator/tags/db/lookups.h"
#include "simulator/state/simulator.h"
#include "tests/support/tagdbfixture.h"

using namespace varnholt;
using varnholt::testing::TagDbFixture;

namespace {

const QString kMain = QStringLiteral("MainProgram");
const QString kPumps = QStringLiteral("Pumps");
// No row is stored under this scope, so when a lookup returns it, it can only be the fallback.
const QString kShown = QStringLiteral("ShownScope");

class TagLookups : public TagDbFixture {
protected:
    // The first argument of addRow is the level. The base class is set up first, because the rows
    // go into its database.
    void SetUp() override
    {
        TagDbFixture::SetUp();
        addRow(0, "Tank", {{"ProgName", kControllerScope}, {"Value", "5"}});
        addRow(0, "Tank", {{"ProgName", kMain}, {"Value", "7"}});
        addRow(0, "Flags", {{"ProgName", kControllerScope}});                         // Null value
        addRow(0, "Blank", {{"ProgName", kControllerScope}, {"Value", ""}});          // empty value
        addRow(0, "NoScope", {{"Value", "1"}});                                       // Null scope
        addRow(0, "PumpSpeed", {{"ProgName", kPumps}, {"Value", "11"}});
        addRow(0, "OnlyElsewhere", {{"ProgName", "Other"}, {"Value", "4"}});
        addRow(0, "S:FS", {{"ProgName", kControllerScope}, {"Value", "9"}});
        addRow(0, "O'Brien", {{"ProgName", kControllerScope}, {"Value", "3"}});
        addRow(1, "Arr[1,2]", {{"ProgName", kControllerScope}, {"Value", "42"}});     // a read project's form
        addRow(1, "Arr[3, 4]", {{"ProgName", kControllerScope}, {"Value", "43"}});    // a tag writer's form
        addRow(2, "U.Count.3", {{"ProgName", kMain}, {"Value", "1"}});
        addRow(3, "T[3].PRE.5", {{"ProgName", kMain}, {"Value", "1"}});
        addRow(4, "U[1].T.PRE.5", {{"ProgName", kMain}, {"Value", "1"}});
        addRow(5, "U[1].Timers[2].PRE.5", {{"ProgName", kMain}, {"Value", "1"}});
        // The level 1 row has the scope being read and is stored first, yet it must lose to level
        // 0. Of the two level 0 rows with an equal scope, the one stored earlier wins.
        addRow(1, "Twice", {{"ProgName", kMain}, {"Value", "level 1"}});
        addRow(0, "Twice", {{"ProgName", "Other"}, {"Value", "level 0"}});
        addRow(0, "Twice", {{"ProgName", "Other"}, {"Value", "level 0, stored later"}});
    }

    // The context holds a pointer to the fixture's db, so closing db in a test affects contexts
    // made afterwards as well.
    TagLookupContext context(const QString &reading, const QString &firstScan = QStringLiteral("1"))
    {
        return TagLookupContext{&db, reading, kShown, firstScan};
    }
};

// pathAfter is there because the lookup changes the path it is given. firstScan has a default, so
// only the rows about the first scan bit need to fill it.
struct ValueCase {
    const char *name;
    const char *reading;
    const char *path;
    const char *value;
    const char *pathAfter;
    const char *firstScan = "1";
};

TEST_F(TagLookups, ValueByPath)
{
    // "Tank(C)" loses its suffix and then goes straight to the controller scope, giving 5 although
    // MainProgram, the scope being read, has 7. Subscripts match with or without the blank after
    // the comma, whichever form is stored. "S:FS" is answered from the context and not from its
    // stored 9; this one name is compared with regard to case, so "s:fs" is an ordinary path and
    // does find the 9. A row without a value and a missing row both read "0".
    const ValueCase cases[] = {
        {"ControllerTag", "CONTRFLAGX45BZ", "Tank", "5", "Tank"},
        {"ScopeBeingReadWins", "MainProgram", "Tank", "7", "Tank"},
        {"ControllerScopeNext", "Pumps", "Tank", "5", "Tank"},
        {"SuffixCutAndControllerWins", "MainProgram", "Tank(C)", "5", "Tank"},
        {"SmallSuffixIsNoSuffix", "CONTRFLAGX45BZ", "Tank(c)", "0", "Tank(c)"},
        {"CaseIgnored", "CONTRFLAGX45BZ", "tANK", "5", "tANK"},
        {"StoredWithoutBlankAskedWithBlank", "CONTRFLAGX45BZ", "Arr[1, 2]", "42", "Arr[1, 2]"},
        {"StoredWithoutBlankAskedWithout", "CONTRFLAGX45BZ", "Arr[1,2]", "42", "Arr[1,2]"},
        {"StoredWithBlankAskedWithout", "CONTRFLAGX45BZ", "arr[3,4]", "43", "arr[3,4]"},
        {"StoredWithBlankAskedWith", "CONTRFLAGX45BZ", "Arr[3, 4]", "43", "Arr[3, 4]"},
        {"HitOnlyAtLevel2", "MainProgram", "U.Count.3", "1", "U.Count.3"},
        {"HitAtLevel3", "MainProgram", "T[3].PRE.5", "1", "T[3].PRE.5"},
        {"HitAtLevel4", "MainProgram", "U[1].T.PRE.5", "1", "U[1].T.PRE.5"},
        {"Level5IsNotAsked", "MainProgram", "U[1].Timers[2].PRE.5", "0", "U[1].Timers[2].PRE.5"},
        {"NullValueReadsZero", "CONTRFLAGX45BZ", "Flags", "0", "Flags"},
        {"EmptyValueReadsZero", "CONTRFLAGX45BZ", "Blank", "0", "Blank"},
        {"NotFound", "CONTRFLAGX45BZ", "Nowhere", "0", "Nowhere"},
        {"LeadingBlankIsPartOfPath", "CONTRFLAGX45BZ", " Tank", "0", " Tank"},
        {"OnlyAnotherScopeHasIt", "CONTRFLAGX45BZ", "OnlyElsewhere", "4", "OnlyElsewhere"},
        {"FirstScanBit", "CONTRFLAGX45BZ", "S:FS", "1", "S:FS", "1"},
        {"FirstScanBitAfterFirstPass", "CONTRFLAGX45BZ", "S:FS", "0", "S:FS", "0"},
        {"FirstScanBitEmptyReadsZero", "CONTRFLAGX45BZ", "S:FS", "0", "S:FS", ""},
        {"FirstScanBitSmallLettersIsAPath", "CONTRFLAGX45BZ", "s:fs", "9", "s:fs", "1"},
        {"Apostrophe", "CONTRFLAGX45BZ", "O'Brien", "3", "O'Brien"},
        {"LowerLevelBeforeBetterScope", "MainProgram", "Twice", "level 0", "Twice"},
        {"SqlTextStaysData", "CONTRFLAGX45BZ", "'; DROP TABLE Table00; --", "0", "'; DROP TABLE Table00; --"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Needs to be a variable, since the lookup takes it by reference and cuts the suffix off
        // it.
        QString path = QString::fromUtf8(c.path);
        EXPECT_EQ(LookUpValInDB(context(QString::fromUtf8(c.reading), QString::fromUtf8(c.firstScan)), path),
                  QString::fromUtf8(c.value));
        EXPECT_EQ(path, QString::fromUtf8(c.pathAfter));
    }
    // SetUp stores 11 rows at level 0, so this number has to change along with them. It shows that
    // the table is still there and complete after the path with SQL text in it was looked up.
    EXPECT_EQ(db.query(QStringLiteral("SELECT COUNT(*) AS n FROM Table00")).rows.at(0)[u"n"], "11");
}

TEST_F(TagLookups, ScopeByPath)
{
    // A row without a scope is treated like a missing one: both give the scope shown on screen.
    const struct {
        const char *name;
        const char *reading;
        const char *path;
        const char *scope;
    } cases[] = {
        {"ProgramTag", "CONTRFLAGX45BZ", "PumpSpeed", "Pumps"},
        {"ScopeBeingReadWins", "MainProgram", "Tank", "MainProgram"},
        {"ControllerScopeNext", "Pumps", "Tank", "CONTRFLAGX45BZ"},
        {"SuffixMeansController", "MainProgram", "Tank(C)", "CONTRFLAGX45BZ"},
        {"ElementInOtherForm", "MainProgram", "Arr[1, 2]", "CONTRFLAGX45BZ"},
        {"NotFoundGivesShownScope", "MainProgram", "Nowhere", "ShownScope"},
        {"NullScopeGivesShownScope", "MainProgram", "NoScope", "ShownScope"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QString path = QString::fromUtf8(c.path);
        EXPECT_EQ(LookUpProgNameInDB(context(QString::fromUtf8(c.reading)), path), QString::fromUtf8(c.scope));
    }
}

TEST_F(TagLookups, FindTagRowReportsLevel)
{
    // The path is asked in small letters but the row returns its stored spelling. Status tells
    // whether the query worked and found whether a row matched; a missing tag is no failure.
    const TagRowHit hit = findTagRow(db, QStringLiteral("u.count.3"), kMain);
    ASSERT_TRUE(hit.status);
    ASSERT_TRUE(hit.found);
    EXPECT_EQ(hit.level, 2);
    EXPECT_EQ(hit.row[u"Path"], "U.Count.3");
    EXPECT_FALSE(findTagRow(db, QStringLiteral("Nowhere"), kMain).found);
}

// The ladder asks only whether an operand names a row; the answer must be the
// full lookup's, on every level, subscript form, letter case and scope.
TEST_F(TagLookups, PathPresenceAgreesWithTheFullLookup)
{
    // "Tank(C)" is absent here although "Tank" exists, because neither function cuts the suffix; a
    // caller has to do that first.
    const struct {
        const char *path;
        bool found;
    } cases[] = {
        {"Tank", true},          {"tank", true},           {"NoScope", true},
        {"OnlyElsewhere", true}, {"Arr[1, 2]", true},      {"arr[3,4]", true},
        {"U.Count.3", true},     {"T[3].PRE.5", true},     {"U[1].T.PRE.5", true},
        {"Nowhere", false},      {"Tank(C)", false},       {"U[1].Timers[2].PRE.5", false}, // level 5 is never asked
    };
    for (const auto &c : cases) {
        const QString path = QString::fromLatin1(c.path);
        const TagPathPresence presence = tagPathExists(db, path);
        ASSERT_TRUE(presence.status) << c.path;
        EXPECT_EQ(presence.found, c.found) << c.path;
        EXPECT_EQ(presence.found, findTagRow(db, path, kMain).found) << c.path;
    }
    // A closed database must show up in status; found alone would look like a tag that doesn't
    // exist.
    db.close();
    EXPECT_FALSE(tagPathExists(db, QStringLiteral("Tank")).status);
}

// A failed query gives an empty value, unlike the "0" of a tag that isn't found, so callers can
// tell the two apart. The scope lookup has no such sign and falls back to the shown scope in both
// cases.
TEST_F(TagLookups, DatabaseFailureGivesEmptyValueAndShownScope)
{
    db.close();
    // The suffix is cut even though the database can't answer, so the path is already "Tank" for
    // the calls that follow.
    QString path = QStringLiteral("Tank(C)");
    EXPECT_EQ(LookUpValInDB(context(kMain), path), "");
    EXPECT_EQ(path, "Tank");
    EXPECT_EQ(LookUpProgNameInDB(context(kMain), path), kShown);
    EXPECT_FALSE(findTagRow(db, path, kMain).status);

    // A context without a connection behaves like a failed query and is not dereferenced.
    TagLookupContext none{nullptr, kMain, kShown, QStringLiteral("1")};
    EXPECT_EQ(LookUpValInDB(none, path), "");
}

// Each field gets a different value so that a mix-up between them would show. conn points into the
// Simulator, which must therefore outlive the context.
TEST(TagLookupContext, ReadsTheSimulatorState)
{
    Simulator sim;
    sim.HoldPTV = QStringLiteral("P1");
    sim.ProgTagsVisible = QStringLiteral("P2");
    sim.STATUSSCOLONFS = QStringLiteral("1");
    const TagLookupContext ctx = tagLookupContext(sim);
    EXPECT_EQ(ctx.conn, &sim.conn);
    EXPECT_EQ(ctx.readingScope, "P1");
    EXPECT_EQ(ctx.visibleScope, "P2");
    EXPECT_EQ(ctx.firstScanValue, "1");
}

} // namespace
