// Operand values inside Add-On Instructions: the operand reader, defaults,
// instance values, operand types, bit writes, the refusal box and the
// definition editor's default writer.

#include "simulator/aoi/aoivalues.h"

#include "simulator/state/simulator.h"
#include "simulator/tags/values/arrays.h"
#include "simulator/tags/values/tagtables.h"
#include "tests/simulator/aoi/aoivaluesfixture.h"
#include "tests/support/scripteddialogs.h"

#include <gtest/gtest.h>

using namespace varnholt;
using namespace varnholt::aoi;
using namespace aoivaluesfixture;

namespace {

// Definition name handed to nearly every call below. The tables also hold a Pump definition with
// its own Count, so a lookup that ignored this name could return 999 instead of Valve's 8.
const QString kValve = QStringLiteral("Valve");
// Whole text of the box for a value outside its type's range. The tables of cases build the same
// first line themselves and append their own second line, because the reason varies there.
const QString kBox = QStringLiteral("Failed to modify the tag value.\r\nValue overflow.");
// The two topics differ by a single "the_" and tell which family of rows refused the value: local
// tags use this one, parameters the next. Comparing the topic therefore also proves that the
// operand was resolved to the right table.
const QString kLocalTopic = QStringLiteral("ru5000/Failed_to_modify_tag_value.htm");
const QString kParTopic = QStringLiteral("ru5000/Failed_to_modify_the_tag_value.htm");

// Checks the reader on text alone, without any tables. Blanks in front and everything from an
// opening parenthesis on are dropped, a blank inside a subscript is removed, and a last numeric
// part becomes the bit. "Arr[1, 2].M[3].5" thus gives the name Arr, the index "[1,2]", the member
// "M[3]", which keeps its own subscript, and bit 5.
TEST(AOIOperandText, ParsesTheGrammarAndRefusesTheRest)
{
    // One text and what it must be split into. For refused text the fields after the problem are
    // mere fillers, since the loop stops before comparing them.
    struct Case {
        const char *text;
        OperandProblem problem;
        const char *name, *index;
        QStringList members;
        std::optional<int> bit;
    };
    // The reader's bit limit is 255 whatever the tag's type, so D.255 passes here and D.256 does
    // not. Whether a type really has such a bit is settled later against the tables: Count.40 gets
    // through the reader's limit and is refused there because a DINT ends at bit 31.
    const Case cases[] = {
        {"Par(C)", OperandProblem::None, "Par", "", {}, std::nullopt},
        {" Tmr.PRE (C) junk", OperandProblem::None, "Tmr", "", {"PRE"}, std::nullopt},
        {"Cnt.PRE.0", OperandProblem::None, "Cnt", "", {"PRE"}, 0},
        {"Arr[1, 2].M[3].5", OperandProblem::None, "Arr", "[1,2]", {"M[3]"}, 5},
        {"I[2].P", OperandProblem::None, "I", "[2]", {"P"}, std::nullopt},
        {"D.255", OperandProblem::None, "D", "", {}, 255},
        {"D.256", OperandProblem::BitRange, "", "", {}, std::nullopt},
        {"5", OperandProblem::Literal, "", "", {}, std::nullopt},
        {"1.5", OperandProblem::Literal, "", "", {}, std::nullopt},
        {"", OperandProblem::Empty, "", "", {}, std::nullopt},
        {"(C)", OperandProblem::Empty, "", "", {}, std::nullopt},
        {"D.3.4", OperandProblem::Malformed, "", "", {}, std::nullopt},
        {"A..B", OperandProblem::Malformed, "", "", {}, std::nullopt},
        {"A[1", OperandProblem::Malformed, "", "", {}, std::nullopt},
        {"A[[1]]", OperandProblem::Malformed, "", "", {}, std::nullopt},
        {"0)OTE(X", OperandProblem::Malformed, "", "", {}, std::nullopt},
        {"16#FF", OperandProblem::Malformed, "", "", {}, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const ParsedOperand p = parseAOIOperand(QString::fromLatin1(c.text));
        EXPECT_EQ(p.problem, c.problem);
        // A refused text promises nothing about the contents of its operand, so only the problem
        // is compared.
        if (c.problem != OperandProblem::None)
            continue;
        EXPECT_EQ(p.operand.name, QString::fromLatin1(c.name));
        EXPECT_EQ(p.operand.index, QString::fromLatin1(c.index));
        EXPECT_EQ(p.operand.members, c.members);
        EXPECT_EQ(p.operand.bit, c.bit);
    }
}

// ---- the definition ----------------------------------------------------------

class AOIDefaults : public ::testing::Test {
protected:
    // Built anew for each test, and assigned again inside the tests that write, so that no stored
    // default leaks into the next expectation.
    TypeTables t = valveTables();
    testsupport::ScriptedDialogs dialogs;
};

// Runs the same operand through the value, type and style lookups, because the three must agree on
// what an operand refers to. They may still differ in what they return: Cnt.XY has no value yet is
// typed as a BOOL, and the whole array Table has a type but no single value.
TEST_F(AOIDefaults, OneOperandTableForTheDefaultTheTypeAndTheStyle)
{
    // An empty string in a column means that this lookup finds nothing. These lookups return plain
    // text, so the reason for a miss is not visible here and is tested separately through
    // defaultValue.
    struct Case {
        const char *operand;
        const char *value; // LookUpValInAOITags
        const char *type;  // LookUpAOIDT
        const char *style; // LookupAOIStyle
    };
    // Bit rows follow from the value of the whole tag. Count is 8, binary 1000, so bit 3 reads 1;
    // Table[3] is 30, binary 11110, so bit 4 reads 1 and bit 5 reads 0; Delay.PRE is 5000, which
    // contains the 8 of bit 3. The width comes from the type: In has a bit 15 but no bit 16, and
    // SI has a bit 7 but no bit 8.
    const Case cases[] = {
        {"Par(C)", "7", "DINT", "Hex"},
        {"5", "", "", ""},
        {"1.5", "", "", ""},
        {"Cnt.PRE", "10", "DINT", "Decimal"},
        {"Cnt.ACC", "3", "DINT", "Hex"},
        {"Cnt.CU", "1", "BOOL", "Decimal"},
        {"Cnt.PRE.0", "0", "BOOL", "Decimal"},
        {"Cnt.PRE.1", "1", "BOOL", "Decimal"},
        {"Cnt.CU.0", "", "BOOL", "Decimal"}, // no bits to read; typed as a BOOL
        {"Cnt.XY", "", "BOOL", "Decimal"},
        {"Cnt2.PRE", "20", "DINT", "Decimal"}, // members by name, in any order
        {"Cnt2.ACC", "4", "DINT", "Decimal"},
        {"Count", "8", "DINT", "Decimal"},
        {"Count.3", "1", "BOOL", "Decimal"},
        {"Count.40", "", "", ""},
        {"Count.31", "0", "BOOL", "Decimal"},
        {"D.3", "1", "BOOL", "Decimal"},
        {"D", "12", "DINT", "Decimal"},
        {"D.300", "", "", ""},
        {"I.D.3", "", "", ""},               // no instance at the definition
        {"U.M", "4", "DINT", "Decimal"},
        {"U.M.2", "1", "BOOL", "Decimal"},
        {"U[3].M", "", "", ""},              // U is no array
        {"Us[3].M", "30", "DINT", "Decimal"},
        {"Us[9].M", "", "", ""},
        {"U.X", "", "", ""},                 // X is the next local tag, not U's member
        {"Table[3]", "30", "DINT", "Decimal"},
        {"Table[3].4", "1", "BOOL", "Decimal"},
        {"Table[3].5", "0", "BOOL", "Decimal"},
        {"Table[ 3 ]", "", "", ""},          // the index text must be the stored one
        {"Us[ 3 ].M", "", "", ""},
        {"Table[7]", "", "", ""},
        {"Table", "", "DINT", "Decimal"},    // the whole array holds no one value
        {"Count[1]", "", "", ""},
        {"Delay.PRE", "5000", "DINT", "Decimal"},
        {"Delay.PRE.3", "1", "BOOL", "Decimal"},
        {"Delay", "", "BOOL", "Decimal"},   // the timer itself is typed as a BOOL
        {"Ctl", "", "BOOL", "Decimal"},
        {"Delays[2].PRE", "700", "DINT", "Decimal"},
        {"Delays.PRE", "", "", ""},
        {"Ctl.LEN", "10", "DINT", "Decimal"},
        {"Ctl.POS", "2", "DINT", "Hex"},
        {"Ctl.UL", "0", "BOOL", "Decimal"},
        {"Both", "2", "DINT", "Decimal"},    // a local tag wins over a parameter
        {"E", "??", "DINT", "Decimal"},
        {"TP", "??", "TIMER", "Decimal"},
        {"TP.PRE", "??", "TIMER", "Decimal"}, // below a parameter: the parameter's type
        {"TP.XY", "", "TIMER", "Decimal"},
        {"R", "1.5", "REAL", "Float"},
        {"R.3", "", "", ""},                 // a REAL has no bits
        {"Speed.3", "", "", ""},
        {"Hx.7", "1", "BOOL", "Decimal"},    // a radix default read in its type
        {"Hex.7", "1", "BOOL", "Decimal"},
        {"Hex.8", "0", "BOOL", "Decimal"},
        {"SI.7", "1", "BOOL", "Decimal"},
        {"In.15", "0", "BOOL", "Decimal"},
        {"In.16", "", "", ""},
        {"SI.8", "", "", ""},
        {"Missing", "", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.operand);
        const QString op = QString::fromLatin1(c.operand);
        EXPECT_EQ(LookUpValInAOITags(t, kValve, op), QString::fromLatin1(c.value));
        EXPECT_EQ(LookUpAOIDT(t, kValve, op), QString::fromLatin1(c.type));
        EXPECT_EQ(LookupAOIStyle(t, kValve, op), QString::fromLatin1(c.style));
    }
    // What the monitor grid lists keeps the structure's own type.
    EXPECT_EQ(operandType(t, kValve, QStringLiteral("Delay")).dataType, QStringLiteral("TIMER"));
    // operandType is stricter than LookUpAOIDT: the text lookup answers BOOL for both Delay and
    // the absent member XY, while this one gives TIMER for the first and no result for the second.
    EXPECT_FALSE(operandType(t, kValve, QStringLiteral("Cnt.XY")));
    // The same tag name lives in two definitions, so the definition name has to take part in the
    // match. A blank name and Tank must come back empty rather than fall through to the Count of
    // Valve or Pump.
    EXPECT_EQ(LookUpValInAOITags(t, QStringLiteral("Pump"), QStringLiteral("Count")), QStringLiteral("999"));
    EXPECT_EQ(LookUpValInAOITags(t, QString(), QStringLiteral("Count")), QString());
    EXPECT_EQ(LookUpValInAOITags(t, QStringLiteral("Tank"), QStringLiteral("Count")), QString());
}

// The text lookups turn every one of these failures into an empty string. defaultValue keeps them
// apart by a refusal code and a sentence, and the sentence names the part of the operand that
// failed, such as the member X of U.
TEST_F(AOIDefaults, RefusalsSayWhy)
{
    const AOIValue past = defaultValue(t, kValve, QStringLiteral("U.X"));
    EXPECT_EQ(past.refusal, Refusal::NoSuchMember);
    EXPECT_EQ(past.reason, QStringLiteral("U has no member X."));
    EXPECT_EQ(defaultValue(t, kValve, QStringLiteral("Count.40")).reason, QStringLiteral("A DINT has bits 0 to 31 only."));
    EXPECT_EQ(defaultValue(t, kValve, QStringLiteral("Table[7]")).refusal, Refusal::NoSuchElement);
    EXPECT_EQ(defaultValue(t, kValve, QStringLiteral("5")).reason, QStringLiteral("\"5\" is a number, not a tag."));
    EXPECT_EQ(defaultValue(t, kValve, QStringLiteral("Missing")).reason,
              QStringLiteral("Missing is neither a local tag nor a parameter of Valve."));
}

// Sets through the refusal box: what is stored, and the box with its topic
// and the reason the value is refused.
TEST_F(AOIDefaults, SetsAreCheckedInTheTypeOfTheRowTheyGoTo)
{
    // Describes one set and the read that follows it. A refused set must read back the old
    // default, or an empty string where the operand has no value to read. In this table a box
    // belongs to a value that does not fit its row; an operand that leads to no writable row is
    // refused silently, with a null topic.
    struct Case {
        const char *operand, *value;
        bool stored;
        const char *after; // the default read back (operand as given)
        const char *topic; // a refusal box and its topic; nullptr: no box
        const char *why = ""; // the box's second line
    };
    const char *over = "Value overflow.", *noNumber = "The value is not a number.",
               *notWhole = "The value is not a whole number.";
    // Values are judged in the type of the row but stored as the text handed in. SI takes -128 and
    // 16#80, which is kept in its radix form, and refuses 200 and 16#FFFF, which do not fit eight
    // bits. 1E39 overflows Speed because a single precision REAL ends near 3.4E38. Flag takes 1
    // but neither 2 nor -1, and 0.5 fails as not whole rather than as an overflow.
    const Case cases[] = {
        {"SI", "200", false, "-1", "local", over},
        {"SI", "16#FFFF", false, "-1", "local", over},
        {"SI", "abc", false, "-1", "local", noNumber},
        {"SI", "12abc", false, "-1", "local", noNumber},
        {"SI", "1.5", false, "-1", "local", notWhole},
        {"SI", "", false, "-1", "local", "No value is given."},
        {"SI", "-128", true, "-128", nullptr},
        {"SI", "16#80", true, "16#80", nullptr},
        {"Flag", "2", false, "0", "local", over},
        {"Flag", "-1", false, "0", "local", over},
        {"Flag", "0.5", false, "0", "local", notWhole},
        {"Flag", "1", true, "1", nullptr},
        {"Speed", "1E39", false, "1.5", "local", over},
        {"Speed", "2.5", true, "2.5", nullptr},
        {"S", "200", false, "5", "parameter", over},
        {"S", "-5", true, "-5", nullptr},
        {"R", "x", false, "1.5", "parameter", noNumber},
        {"Count", " 16#FF ", true, " 16#FF ", nullptr}, // kept as handed in
        {"S", " 7", true, " 7", nullptr},
        {"Cnt.PRE", "500", true, "500", nullptr},
        {"Cnt2.ACC", "9", true, "9", nullptr},
        {"Delays[2].PRE", "800", true, "800", nullptr},
        {"Table[2]", "5", true, "5", nullptr},
        {"Us[1].M", "3", true, "3", nullptr},
        {"Cnt.CU.0", "1", false, "", nullptr},
        {"Table[7]", "1", false, "", nullptr},
        {"Table[ 2 ]", "1", false, "", nullptr},
        {"Delay", "5", false, "", nullptr},
        {"Count.40", "1", false, "", nullptr},
        {"U.X", "1", false, "", nullptr},
        {"Missing", "1", false, "", nullptr},
        {"5", "1", false, "", nullptr},
        {"TP", "1", false, "??", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.operand) + " := " + c.value);
        // Fresh tables for each case, since several cases write the same tag: SI must read -1
        // after a refusal even though other cases store -128 and 16#80 in it.
        t = valveTables();
        // The box has to be announced before the set, because it opens while the set is running.
        // Cases without a topic announce nothing.
        if (c.topic)
            dialogs.expectBox(QStringLiteral("Varnholt"),
                              QStringLiteral("Failed to modify the tag value.\r\n") + QString::fromLatin1(c.why));
        const QString op = QString::fromLatin1(c.operand);
        EXPECT_EQ(SetTheValInAOITags(t, kValve, op, QString::fromLatin1(c.value)), c.stored);
        EXPECT_EQ(LookUpValInAOITags(t, kValve, op), QString::fromLatin1(c.after));
        if (c.topic) {
            ASSERT_FALSE(dialogs.boxes().isEmpty());
            // The fixture's dialogs object serves all cases and is not replaced between them, so
            // the box of this case is the last one in the list.
            const platform::MessageBoxRequest &box = dialogs.boxes().back();
            EXPECT_EQ(box.icon, platform::MsgIcon::Information);
            EXPECT_EQ(box.helpFile, QStringLiteral("RU5000.chm"));
            EXPECT_EQ(box.helpTopic, std::string(c.topic) == "local" ? kLocalTopic : kParTopic);
        }
        dialogs.verifyAllShown();
    }
    // A default kept with its blanks still reads as its value's bits.
    t = valveTables();
    // The stored text keeps its blanks, so a bit read has to cope with them. 16#FF is 255, which
    // fills bits 0 to 7: bit 7 reads 1 and bit 8 reads 0.
    ASSERT_TRUE(SetTheValInAOITags(t, kValve, QStringLiteral("Count"), QStringLiteral(" 16#FF ")));
    EXPECT_EQ(LookUpValInAOITags(t, kValve, QStringLiteral("Count.7")), QStringLiteral("1"));
    EXPECT_EQ(LookUpValInAOITags(t, kValve, QStringLiteral("Count.8")), QStringLiteral("0"));
    // The element set wrote the element's own row, not the next one.
    t = valveTables();
    // Elements sit in neighbouring rows of one table, so a row position that is off by one would
    // still report success. Reading Table[3] and the preset of Delays[1] shows that the rows
    // nearby kept their 30 and 200.
    ASSERT_TRUE(SetTheValInAOITags(t, kValve, QStringLiteral("Table[2]"), QStringLiteral("5")));
    EXPECT_EQ(LookUpValInAOITags(t, kValve, QStringLiteral("Table[3]")), QStringLiteral("30"));
    EXPECT_EQ(LookUpValInAOITags(t, kValve, QStringLiteral("Delays[1].PRE")), QStringLiteral("200"));
}

// The focus moves to the ladder after a refusal box has been shown, not after every refusal. The
// 200 for SI raises a box and counts one; the unknown tag Missing is refused without a box and
// must leave the count at one.
TEST_F(AOIDefaults, TheLadderTakesTheFocusAfterTheBox)
{
    // Overrides just the focus call and counts it, so a second, unwanted call would show up as
    // well.
    struct Views : AOIValueViews {
        void focusLadder() override { ++focused; }
        int focused = 0;
    } views;
    dialogs.expectBox(QStringLiteral("Varnholt"), kBox);
    EXPECT_FALSE(SetTheValInAOITags(t, kValve, QStringLiteral("SI"), QStringLiteral("200"), &views));
    EXPECT_EQ(views.focused, 1);
    EXPECT_FALSE(SetTheValInAOITags(t, kValve, QStringLiteral("Missing"), QStringLiteral("1"), &views));
    EXPECT_EQ(views.focused, 1) << "no box, no focus";
}

// An InOut parameter refers to a tag of the caller and so holds no default of its own. The write
// must be refused and its row left empty even though 5 is a fitting value.
TEST_F(AOIDefaults, AnInOutParameterTakesNoDefault)
{
    const AOIWrite w = storeDefault(t, kValve, QStringLiteral("Ref"), QStringLiteral("5"));
    EXPECT_EQ(w.refusal, Refusal::InOut);
    // The row number is fixed to the order in which the fixture adds parameters. The next two
    // checks on name and definition guard it: if the fixture gains a parameter before Ref, they
    // fail instead of letting an unrelated empty row pass.
    EXPECT_TRUE(t.AOIPars[9][parfield::Value].isEmpty());
    EXPECT_EQ(t.AOIPars[9][parfield::Name], QStringLiteral("Ref"));
    EXPECT_EQ(t.AOIPars[9][parfield::CallingAOI], kValve);
    // The range check comes before the InOut check. 99999999999 does not fit 32 bits, so the user
    // gets the overflow box, although a fitting value would be refused for this parameter too.
    dialogs.expectBox(QStringLiteral("Varnholt"), kBox);
    EXPECT_FALSE(SetTheValInAOITags(t, kValve, QStringLiteral("Ref"), QStringLiteral("99999999999")))
        << "a value out of range is told first";
}

// Width x value x bit x set or clear, through the set of both families.
// A bit of an array element of a local tag is written into that element's
// own row, and the element reads the new value back.
TEST_F(AOIDefaults, ABitOfALocalArrayElementIsStoredInTheElement)
{
    // A small table of its own, so that rows can be addressed by number: Counts is row 1, its
    // elements are rows 2 to 4, and a blank row closes the table.
    TypeTables tables;
    local(tables, kValve, "Counts", "DINT", "", "3");
    element(tables, "[0]", "1");
    element(tables, "[1]", "2");
    element(tables, "[2]", "3");
    tables.AOITags.push_back({});
    // Counts[0] holds 1, binary 01; setting bit 1 gives binary 11, so 3 is stored. The write
    // reports the new value of the whole element and not the bit. The last check reads row 3, the
    // next element, which must still hold 2.
    const AOIWrite w = storeDefault(tables, kValve, QStringLiteral("Counts[0].1"), QStringLiteral("1"));
    ASSERT_TRUE(w) << w.reason.toStdString();
    EXPECT_EQ(w.stored, u"3");
    EXPECT_EQ(tables.AOITags[2][aoitagfield::Value], u"3");
    EXPECT_EQ(LookUpValInAOITags(tables, kValve, QStringLiteral("Counts[0]")), u"3");
    EXPECT_EQ(LookUpValInAOITags(tables, kValve, QStringLiteral("Counts[0].1")), u"1");
    EXPECT_EQ(tables.AOITags[3][aoitagfield::Value], u"2");
}

// A local array whose definition keeps no element rows (a default of
// zeros) has every element of its dimensions from the type: each reads its
// zero in the array's type and style, a subscript past the dimensions is
// refused, and a default set on one element gives the array its rows, the
// others keeping their zeros.
TEST_F(AOIDefaults, AnArrayWithoutElementRowsHasItsElementsFromTheType)
{
    // Neither Zeros nor Levels has element rows. After follows them as a witness: rows added for
    // Zeros must push it down and not overwrite it.
    TypeTables tables;
    local(tables, kValve, "Zeros", "DINT", "", "2,2", "Hex");
    local(tables, kValve, "Levels", "REAL", "", "2", "Float");
    local(tables, kValve, "After", "DINT", "4");
    tables.AOITags.push_back({});
    struct Case {
        const char *operand, *value, *type, *style;
    };
    // The zero takes the form of its type, "0" for a DINT and "0.0" for a REAL, and a bit of it
    // reads 0. With dimensions 2,2 the subscripts run from 0 to 1, so [2,0] is outside, and [1]
    // has too few subscripts. "[1, 1]" fails even without rows to compare with, because the index
    // text must match exactly, blanks included.
    for (const Case &c : {Case{"Zeros[1,0]", "0", "DINT", "Hex"}, Case{"Zeros[1,1]", "0", "DINT", "Hex"}, Case{"Zeros[1, 1]", "", "", ""},
                          Case{"Zeros[1,0].3", "0", "BOOL", "Decimal"}, Case{"Levels[1]", "0.0", "REAL", "Float"},
                          Case{"Zeros[2,0]", "", "", ""}, Case{"Zeros[1]", "", "", ""}, Case{"Levels[1].X", "", "", ""}}) {
        SCOPED_TRACE(c.operand);
        const QString op = QString::fromLatin1(c.operand);
        EXPECT_EQ(LookUpValInAOITags(tables, kValve, op), QString::fromLatin1(c.value));
        EXPECT_EQ(LookUpAOIDT(tables, kValve, op), QString::fromLatin1(c.type));
        EXPECT_EQ(LookupAOIStyle(tables, kValve, op), QString::fromLatin1(c.style));
    }
    EXPECT_EQ(defaultValue(tables, kValve, QStringLiteral("Zeros[2,0]")).refusal, Refusal::NoSuchElement);

    // Setting one element creates rows for the whole array, because a lone row for [1,0] would
    // leave the other three elements without a place.
    const AOIWrite w = storeDefault(tables, kValve, QStringLiteral("Zeros[1,0]"), QStringLiteral("7"));
    ASSERT_TRUE(w) << w.reason.toStdString();
    QStringList rows;
    // Lists the table in order, skipping row 0. The expected text shows the four new rows directly
    // below Zeros with the last subscript running fastest, Levels still without rows, After
    // intact, and a final lone "=" from the closing blank row.
    for (std::size_t i = 1; i < tables.AOITags.size(); ++i)
        rows << tables.AOITags[i][aoitagfield::Name] + tables.AOITags[i][aoitagfield::Index] + u'='
                    + tables.AOITags[i][aoitagfield::Value];
    EXPECT_EQ(rows.join(u' '), QStringLiteral("Zeros= [0,0]=0 [0,1]=0 [1,0]=7 [1,1]=0 Levels= After=4 ="));
    EXPECT_EQ(LookUpValInAOITags(tables, kValve, QStringLiteral("Zeros[1,0]")), u"7");
    EXPECT_EQ(LookUpValInAOITags(tables, kValve, QStringLiteral("Zeros[0,1]")), u"0");
    EXPECT_EQ(LookUpValInAOITags(tables, kValve, QStringLiteral("After")), u"4");
}

// A bit write reads the stored number, changes one bit of its two's complement pattern and stores
// the result as a signed decimal of the same type. Nothing but the addressed bit may change, and
// the top bit is the sign, which is where a wrong width would show.
TEST_F(AOIDefaults, BitWritesKeepEveryOtherBit)
{
    struct Case {
        const char *type, *value;
        int bit;
        const char *write, *after;
    };
    // SINT 5 with bit 7 set is 16#85, or 133 unsigned, and is stored as -123; INT 5 with bit 15
    // set is 16#8005, stored as -32763. A radix default becomes decimal: 16#FF in a SINT with bit
    // 0 cleared is 16#FE, stored as -2. The text "1" sets the bit, whereas "true" and "yes" clear
    // it, so 8 with bit 3 turns into 0. Writing the value a bit already has leaves the number as
    // it was.
    const Case cases[] = {
        {"SINT", "5", 7, "1", "-123"},   {"SINT", "-1", 7, "0", "127"},    {"SINT", "-1", 0, "0", "-2"},
        {"SINT", "-128", 7, "0", "0"},  {"SINT", "-5", 1, "1", "-5"},     {"SINT", "16#FF", 0, "0", "-2"},
        {"INT", "5", 15, "1", "-32763"}, {"INT", "-1", 15, "0", "32767"}, {"INT", "12", 2, "1", "12"},
        {"DINT", "5", 31, "1", "-2147483643"}, {"DINT", "-2147483643", 31, "1", "-2147483643"},
        {"DINT", "-2147483643", 31, "0", "5"}, {"DINT", "-1", 31, "0", "2147483647"},
        {"DINT", "5", 31, "0", "5"},   {"DINT", "8", 3, "true", "0"},    {"DINT", "8", 3, "yes", "0"},
        {"DINT", "8", 3, "1", "8"},    {"DINT", "16#FF", 8, "1", "511"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.value + " bit " + std::to_string(c.bit) + " := " + c.write);
        TypeTables tables;
        local(tables, kValve, "N", QString::fromLatin1(c.type), QString::fromLatin1(c.value));
        tables.AOITags.push_back({});
        const QString op = QStringLiteral("N.%1").arg(c.bit);
        EXPECT_TRUE(SetTheValInAOITags(tables, kValve, op, QString::fromLatin1(c.write)));
        EXPECT_EQ(tables.AOITags[1][aoitagfield::Value], QString::fromLatin1(c.after));
    }
    // A stored value that is no number of its type has no bits to change.
    for (const char *stored : {"", "?", "abc", "16#1FF", "1.5"}) {
        // There is no sound pattern to merge the bit into here: 16#1FF needs nine bits and a SINT
        // has eight, and an empty text is not taken as zero. The write must be refused with the
        // stored text untouched, and reading the bit gives an empty string instead of 0.
        SCOPED_TRACE(stored);
        TypeTables tables;
        local(tables, kValve, "N", QStringLiteral("SINT"), QString::fromLatin1(stored));
        tables.AOITags.push_back({});
        const AOIWrite w = storeDefault(tables, kValve, QStringLiteral("N.1"), QStringLiteral("1"));
        EXPECT_EQ(w.refusal, Refusal::StoredUnreadable);
        EXPECT_EQ(tables.AOITags[1][aoitagfield::Value], QString::fromLatin1(stored));
        EXPECT_EQ(LookUpValInAOITags(tables, kValve, QStringLiteral("N.1")), QString());
    }
}

// Reading uses the pattern at the type's own width, so -1 has every bit set, and -123 in a SINT is
// 16#85 with bit 7 set.
TEST_F(AOIDefaults, TheBitReadersReadTheTwosComplementPattern)
{
    struct Case {
        const char *type, *value;
        int bit;
        const char *read;
    };
    // Radix and decimal texts have different limits. 16#80000000 fills 32 bits and is read as a
    // pattern with just bit 31 set, and 16#FF is a full SINT; decimal 200 is beyond a SINT's 127
    // and gives no bits. 4294967296 is two to the power of 32, one more than 32 bits can hold.
    const Case cases[] = {
        {"DINT", "-1", 31, "1"}, {"DINT", "-1", 0, "1"},  {"DINT", "5", 2, "1"},   {"DINT", "5", 1, "0"},
        {"DINT", "16#80000000", 31, "1"}, {"DINT", "16#80000000", 30, "0"},
        {"DINT", "16#FF", 7, "1"}, {"DINT", "16#FF", 8, "0"}, {"DINT", "?", 0, ""},
        {"DINT", "4294967296", 0, ""}, {"INT", "-1", 15, "1"}, {"SINT", "-123", 7, "1"},
        {"SINT", "16#FF", 7, "1"}, {"SINT", "200", 0, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.value + " bit " + std::to_string(c.bit));
        TypeTables tables;
        local(tables, kValve, "N", QString::fromLatin1(c.type), QString::fromLatin1(c.value));
        tables.AOITags.push_back({});
        EXPECT_EQ(LookUpValInAOITags(tables, kValve, QStringLiteral("N.%1").arg(c.bit)), QString::fromLatin1(c.read));
    }
}

// ---- one instance --------------------------------------------------------------

class AOIInstanceValues : public ::testing::Test {
protected:
    // Runs before each test and is also called by hand between the cases of the set test. It must
    // therefore rebuild everything a set can change and not rely on the simulator being new.
    void SetUp() override
    {
        sim.Types = valveTables();
        // Cuts both tables back to one blank row, so that rows left from an earlier call are gone
        // before valveInstances fills them again.
        sim.AOIProps.assign(1, {});
        sim.AOIInstanceTags.assign(1, {});
        valveInstances(sim);
        ResetTagTables(sim.Tags);
        sim.ScanningIsOn = true; // the InOut arguments are read from memory
        // Two tags with the same last name and different values. Ref must read 6 and RefIn 10, so
        // mixing up T1 and Outer.T1 would be noticed.
        AddToListOfDTs(sim.Tags, QStringLiteral("T1"), QStringLiteral("DINT"));
        ASSERT_TRUE(AddArrayTag(sim.Tags, QStringLiteral("T1"), QStringLiteral("6")));
        AddToListOfDTs(sim.Tags, QStringLiteral("Outer.T1"), QStringLiteral("DINT"));
        ASSERT_TRUE(AddArrayTag(sim.Tags, QStringLiteral("Outer.T1"), QStringLiteral("10")));
    }
    // Reads an operand of a Valve instance, with the last argument of the lookup left empty. The
    // set test uses it too, to see what was really stored.
    QString look(const QString &instance, const char *operand)
    {
        return LookUpValInAOIInstanceTags(sim, kValve, instance, QString::fromLatin1(operand), QString());
    }
    Simulator sim;
    testsupport::ScriptedDialogs dialogs;
};

// An operand may be written bare, as D, or with its instance in front, as I.D, and both lead to
// the same row when read from that instance. From another instance the families differ: J.L is
// readable from I, while I.D read from J gives nothing.
TEST_F(AOIInstanceValues, OneOperandTableForTheLookup)
{
    struct Case {
        const char *instance, *operand, *value;
    };
    const Case cases[] = {
        {"I", "I.D.3", "1"},  {"I", "I.D", "12"},   {"I", "D", "12"},     {"I", "D.3", "1"},
        {"I", "D(C)", "12"},  {"I", "5", ""},       {"I", "1.5", ""},     {"I", "I.D.300", ""},
        {"I", "I.D.40", ""},  {"I", "I.L", "4"},    {"I", "L", "4"},      {"I", "I.L.2", "1"},
        {"I", "J.L", "9"},    {"J", "J.L", "9"},    {"J", "D", "99"},     {"J", "I.D", ""},
        {"I[2]", "I[2].P", "33"}, {"I", "I[2].P", ""}, {"I[2]", "L", "6"}, {"I", "P", ""},
        {"I", "I.T.PRE", "500"}, {"I", "T.PRE", "500"}, {"I", "I.T", ""},   {"I", "I.T.PRE.2", "1"},
        {"I", "I.T.DN.0", ""}, {"I", "I.Arr[0]", "1"}, {"I", "I.Arr[1]", "2"}, {"I", "Arr[2]", "3"},
        {"I", "I.Arr[3]", ""}, {"I", "I.S.7", "0"},  {"I", "I.B", "0"},    {"I", "R", "1.5"},
        {"I", "R.1", ""},     {"I", "Empty", ""},   {"I", "Ref", "6"},    {"I", "Ref.1", "1"},
        {"I", "RefIn", "10"}, {"I", "Missing", ""}, {"I", "I.Sm", "5"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.instance) + ": " + c.operand);
        EXPECT_EQ(look(QString::fromLatin1(c.instance), c.operand), QString::fromLatin1(c.value));
    }
    // Another instance's path reaches its row; the instance's own rows
    // come first for an operand that is also another instance's path.
    inst(sim, QStringLiteral("T"), QStringLiteral("T.PRE"), QStringLiteral("DINT"), QStringLiteral("77"), true);
    sim.AOIInstanceTags.push_back({});
    EXPECT_EQ(look(QStringLiteral("I"), "T.PRE"), QStringLiteral("500"));
    EXPECT_EQ(look(QStringLiteral("J"), "T.PRE"), QStringLiteral("77"));
    EXPECT_EQ(LookUpValInAOIInstanceTags(sim, kValve, QString(), QStringLiteral("D"), QString()), QString());
    EXPECT_EQ(LookUpValInAOIInstanceTags(sim, QStringLiteral("Pump"), QStringLiteral("I"), QStringLiteral("D"), QString()),
              QString());
}

TEST_F(AOIInstanceValues, SetsReachOnlyTheGivenInstanceAndTheRowTheyName)
{
    // Unlike in the table for defaults, the tag read back is named separately. A bit write can so
    // be checked on its whole tag, and a set with a useless operand is checked on D, which must
    // still be 12.
    struct Case {
        const char *operand, *value;
        bool stored;
        const char *readBack, *after;
        const char *topic;
        const char *why = "Value overflow."; // the box's second line
    };
    // D starts at 12, binary 1100. Writing 1 to D.3 changes nothing; writing 0, an empty text or
    // "yes" clears the bit and leaves 4. An empty text is thus accepted for a bit, while for the
    // whole tag L it is refused with a box. S is 5, and setting its bit 7 gives -123. The 200 for
    // I.S raises no box although it is out of range, because the path to a parameter is refused as
    // an operand.
    const Case cases[] = {
        {"L", "7", true, "I.L", "7", nullptr},
        {"I.L", "8", true, "I.L", "8", nullptr},
        {"I.L.0", "1", true, "I.L", "5", nullptr},
        {"J.L", "1", true, "J.L", "1", nullptr},
        {"I.L", "abc", false, "I.L", "4", "local", "The value is not a number."},
        {"L", "", false, "I.L", "4", "local", "No value is given."},
        {"D", "2.5", false, "D", "12", "parameter", "The value is not a whole number."},
        {"I.T", "5", false, "I.T", "", nullptr},
        {"I.T.PRE", "600", true, "I.T.PRE", "600", nullptr},
        {"I.Arr[1]", "9", true, "I.Arr[1]", "9", nullptr},
        {"D.3", "1", true, "D", "12", nullptr},
        {"D.3", "0", true, "D", "4", nullptr},
        {"D.3", "", true, "D", "4", nullptr},
        {"D.3", "yes", true, "D", "4", nullptr},
        {"I.D.3", "1", false, "D", "12", nullptr},
        {"I.D", "5", false, "D", "12", nullptr},
        {"I.S", "200", false, "S", "5", nullptr},
        {"D", "16#FFFFFFFF", true, "D", "16#FFFFFFFF", nullptr},
        {"I.D.40", "1", false, "D", "12", nullptr},
        {"S", "200", false, "S", "5", "parameter"},
        {"S.7", "1", true, "S", "-123", nullptr},
        {"Sm", "200", false, "I.Sm", "5", "local"},
        {"B", "2", false, "B", "0", "parameter"},
        {"R", "1E39", false, "R", "1.5", "parameter"},
        {"Ref", "5", false, "Ref", "6", nullptr},
        {"Ref", "99999999999", false, "Ref", "6", "parameter"},
        {"P", "1", false, "D", "12", nullptr},
        {"Missing", "1", false, "D", "12", nullptr},
        {"5", "1", false, "D", "12", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.operand) + " := " + c.value);
        // Restores the starting values, as later cases expect L to be 4 and D to be 12 whatever
        // earlier ones stored.
        SetUp();
        if (c.topic)
            dialogs.expectBox(QStringLiteral("Varnholt"),
                              QStringLiteral("Failed to modify the tag value.\r\n") + QString::fromLatin1(c.why));
        EXPECT_EQ(SetTheValInAOIInstanceTags(sim, kValve, QStringLiteral("I"), QString(),
                                             QString::fromLatin1(c.operand), QString::fromLatin1(c.value)),
                  c.stored);
        // The instance for the read comes from the first letter of the operand to read back, so
        // J.L is checked from J's side and everything else from I's.
        EXPECT_EQ(look(std::string(c.readBack).starts_with("J") ? QStringLiteral("J") : QStringLiteral("I"), c.readBack),
                  QString::fromLatin1(c.after));
        if (c.topic) {
            ASSERT_FALSE(dialogs.boxes().isEmpty());
            EXPECT_EQ(dialogs.boxes().back().helpTopic, std::string(c.topic) == "local" ? kLocalTopic : kParTopic);
        }
        dialogs.verifyAllShown();
    }
    SetUp();
    ASSERT_TRUE(SetTheValInAOIInstanceTags(sim, kValve, QStringLiteral("I"), QString(), QStringLiteral("I.Arr[1]"),
                                           QStringLiteral("9")));
    EXPECT_EQ(look(QStringLiteral("I"), "I.Arr[2]"), QStringLiteral("3")) << "the next element keeps its value";
    EXPECT_EQ(look(QStringLiteral("J"), "D"), QStringLiteral("99"));
}

// ---- the definition editor's default writer -------------------------------------

struct RecordingViews : AOIValueViews {
    // Stands in for the two windows. The flags are what the writer is told about their visibility,
    // and each refresh is kept as a pair of row and value in order of arrival, so missing, extra
    // and swapped refreshes all fail the comparison.
    bool grid = false, monitor = false;
    std::vector<std::pair<QString, QString>> gridCells, monitorCells;
    bool localTagsGridVisible() const override { return grid; }
    void showLocalTagDefault(const QString &row, const QString &value) override { gridCells.emplace_back(row, value); }
    bool monitorVisible() const override { return monitor; }
    void showMonitorValue(const QString &row, const QString &value) override { monitorCells.emplace_back(row, value); }
};

using Cells = std::vector<std::pair<QString, QString>>;

// SetTheVal stores a default and then refreshes just the views that report themselves visible. It
// also takes the operand by reference: after a bit write with the local tags grid showing, the
// operand is shortened to the whole tag whose cell was refreshed. With the grid hidden it stays as
// it was, even if the monitor is showing.
TEST(AOISetTheVal, WritesLocalTagDefaultsAndRefreshesTheGridsThatShow)
{
    struct Case {
        const char *operand, *value;
        bool grid, monitor;
        bool stored;
        const char *operandAfter;
        Cells gridCells, monitorCells;
    };
    // Setting bit 5 of Count adds 32 to 8, so the grid gets Count as 40. The monitor gets two
    // cells, first the bit and then the whole tag. Clearing bit 3 of Delay.PRE takes 8 from 5000
    // and gives 4992. Refused writes leave the operand and both views alone; Par is among them
    // because it is a parameter and this writer deals with local tags.
    const Case cases[] = {
        {"Count.5", "1", true, true, true, "Count", {{"Count", "40"}}, {{"Count.5", "1"}, {"Count", "40"}}},
        {"Count.5", "1", false, false, true, "Count.5", {}, {}},
        {"Count.5", "1", false, true, true, "Count.5", {}, {{"Count.5", "1"}, {"Count", "40"}}},
        {"Count", "9", true, true, true, "Count", {{"Count", "9"}}, {{"Count", "9"}}},
        {"Count", " 9 ", true, true, true, "Count", {{"Count", " 9 "}}, {{"Count", " 9 "}}},
        {"Delay.PRE", "16#1F4", true, false, true, "Delay.PRE", {{"Delay.PRE", "16#1F4"}}, {}},
        {"Delay.PRE", "500", true, false, true, "Delay.PRE", {{"Delay.PRE", "500"}}, {}},
        {"Delay.PRE.3", "0", true, true, true, "Delay.PRE", {{"Delay.PRE", "4992"}},
         {{"Delay.PRE.3", "0"}, {"Delay.PRE", "4992"}}},
        {"Delays[2].PRE", "1", true, false, true, "Delays[2].PRE", {{"Delays[2].PRE", "1"}}, {}},
        {"Table[2]", "5", true, false, true, "Table[2]", {{"Table[2]", "5"}}, {}},
        {"Table[7]", "5", true, true, false, "Table[7]", {}, {}},
        {"Count.40", "1", true, true, false, "Count.40", {}, {}},
        {"Speed.3", "1", true, true, false, "Speed.3", {}, {}},
        {"Par", "1", true, true, false, "Par", {}, {}},
        {"SI", "200", true, true, false, "SI", {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.operand) + " := " + c.value);
        TypeTables t = valveTables();
        RecordingViews views;
        views.grid = c.grid;
        views.monitor = c.monitor;
        // A named variable is needed here because the call may rewrite it; the text after the call
        // is part of what is checked.
        QString operand = QString::fromLatin1(c.operand);
        const AOIWrite w = SetTheVal(t, 1, operand, QString::fromLatin1(c.value), &views);
        EXPECT_EQ(bool(w), c.stored) << w.reason.toStdString();
        EXPECT_EQ(operand, QString::fromLatin1(c.operandAfter));
        EXPECT_EQ(views.gridCells, c.gridCells);
        EXPECT_EQ(views.monitorCells, c.monitorCells);
    }
    TypeTables t = valveTables();
    QString operand = QStringLiteral("Count");
    // The definition is chosen by its row number, not by name. Rows 0 and 9 are refused, row 1 is
    // Valve and row 2 is Pump, so the 1000 must land in Pump and leave Valve's Count at 8.
    EXPECT_FALSE(bool(SetTheVal(t, 0, operand, QStringLiteral("1"))));
    EXPECT_FALSE(bool(SetTheVal(t, 9, operand, QStringLiteral("1"))));
    EXPECT_TRUE(bool(SetTheVal(t, 2, operand, QStringLiteral("1000"))));
    EXPECT_EQ(LookUpValInAOITags(t, QStringLiteral("Pump"), QStringLiteral("Count")), QStringLiteral("1000"))
        << "row 2 is Pump";
    EXPECT_EQ(LookUpValInAOITags(t, kValve, QStringLiteral("Count")), QStringLiteral("8"));
    // The default keeps the text as typed; its value and bits still read.
    operand = QStringLiteral("Count");
    // The blanks stay in the stored default but do not disturb the bits: 12 is binary 1100, so bit
    // 2 reads 1 and bit 0 reads 0.
    ASSERT_TRUE(bool(SetTheVal(t, 1, operand, QStringLiteral(" 12 "))));
    EXPECT_EQ(LookUpValInAOITags(t, kValve, QStringLiteral("Count")), QStringLiteral(" 12 "));
    EXPECT_EQ(LookUpValInAOITags(t, kValve, QStringLiteral("Count.2")), QStringLiteral("1"));
    EXPECT_EQ(LookUpValInAOITags(t, kValve, QStringLiteral("Count.0")), QStringLiteral("0"));
}

} // namespace
