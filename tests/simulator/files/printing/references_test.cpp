// The reference scanner of the tag listings, the condition instructions and
// the date texts of the page headers.

#include "simulator/files/printing/printframe.h"
#include "simulator/files/printing/references.h"
#include "simulator/files/printing/taglistings.h"

#include <gtest/gtest.h>

using namespace varnholt;
using namespace varnholt::printing;

namespace {

// Checks the reference scanner, the list of condition instructions, the reading of boolean texts
// and the date texts, mostly through tables of input and expected result. For the scanner, scan()
// turns each reference into "operand@mnemonic", so one list states what was found, under which
// instruction and in what order. The ClosingSubscript argument chooses between the two readings of
// a name that is followed by one more character.
struct ScanCase {
    const char *label;
    const char *rung;
    const char *name;
    QStringList found; // "operand@mnemonic" in order
};

// The operand text starts at the name and runs on to the end of the operand: searching "Arr" in
// "MOV(Arr[Idx],D);" gives "Arr[Idx]@MOV".
QStringList scan(const QString &rung, const QString &name, ClosingSubscript subscript = ClosingSubscript::Reference)
{
    QStringList out;
    for (const RungReference &r : findReferences(rung, name, subscript))
        out << r.operand + u'@' + r.mnemonic;
    return out;
}

} // namespace

TEST(ReferenceScanner, FindsWholeNamesInsideInstructionParentheses)
{
    // Gives "ADD(X+X+...+X,0,D);" with fifty X and forty-nine plus signs in one operand.
    const QString fifty = QStringLiteral("ADD(") + QStringList(50, QStringLiteral("X")).join(u'+') + QStringLiteral(",0,D);");
    // In "XIC(Start2)OTE(Start);" the first "Start" is followed by "2" and is passed over, so only
    // the one under OTE counts. In "CPT(Dest,(A+B)*Gain);" the inner parenthesis has no mnemonic
    // before it, so B and Gain both belong to CPT. A name outside parentheses, or one whose
    // operand is never closed, gives nothing.
    const ScanCase cases[] = {
        {"a name inside another is not it", "XIC(Start2)OTE(Start);", "Start", {"Start@OTE"}},
        {"the longer name is its own", "XIC(Start2)OTE(Start);", "Start2", {"Start2@XIC"}},
        {"the mnemonic's letter is no reference", "XIC(X)OTE(Lamp);", "X", {"X@XIC"}},
        {"nested parentheses name the outer instruction", "CPT(Dest,(A+B)*Gain);", "B", {"B@CPT"}},
        {"after a nested group", "CPT(Dest,(A+B)*Gain);", "Gain", {"Gain@CPT"}},
        {"operand cut before an operator", "CPT(Out,In1*2);", "In1", {"In1@CPT"}},
        {"the array with its subscript", "MOV(Arr[Idx],D);", "Arr", {"Arr[Idx]@MOV"}},
        {"a member under its tag", "XIC(Tmr.DN)TON(Tmr,?,?);", "Tmr", {"Tmr.DN@XIC", "Tmr@TON"}},
        {"a module tag with its bit", "XIC(Local:1:I.Data.0)OTE(Y);", "Local:1:I", {"Local:1:I.Data.0@XIC"}},
        {"a name that is the instruction's", "ONS(ON)OTE(Lamp);", "ON", {"ON@ONS"}},
        {"Run is not found in Running", "XIC(Running)OTE(Run);", "Run", {"Run@OTE"}},
        {"a name ending the rung", "XIC(A)OTE(Run", "Run", {}},
        {"a name before any parenthesis", "Run XIC(A);", "Run", {}},
        {"a name followed by another character", "EQU(A>B,1);", "A", {}},
        {"an empty name finds nothing", "XIC(A);", "", {}},
        {"no instruction before the group", "(A);", "A", {}},
    };
    for (const ScanCase &c : cases)
        for (ClosingSubscript subscript : {ClosingSubscript::Reference, ClosingSubscript::NoReference})
            EXPECT_EQ(scan(QString::fromUtf8(c.rung), QString::fromUtf8(c.name), subscript), c.found) << c.label;

    // A one-letter name fifty times: each occurrence examined once, in order.
    const QStringList many = scan(fifty, QStringLiteral("X"));
    // The number of entries matters as much as their text: a scan that skipped ahead or went back
    // after a hit would give more or fewer than fifty.
    EXPECT_EQ(many, QStringList(50, QStringLiteral("X@ADD")));
}

// The project tag listing and an instruction's parameters take a name whose
// operand text closes a subscript ("Idx]") for no reference; an instruction's
// local tag takes any one character after its name as part of a reference.
// Every other case of the table above reads the same both ways.
TEST(ReferenceScanner, ASubscriptClosingAfterTheNameIsNoProjectReference)
{
    // project holds what is expected with NoReference, instruction what is expected with
    // Reference.
    struct SubscriptCase {
        const char *label;
        const char *rung;
        const char *name;
        QStringList project;
        QStringList instruction;
    };
    const SubscriptCase cases[] = {
        {"the subscript alone", "MOV(Arr[Idx],D);", "Idx", {}, {"Idx]@MOV"}},
        {"the last of two subscripts", "MOV(Grid[I,J],D);", "J", {}, {"J]@MOV"}},
        {"the first of two ends at the comma", "MOV(Grid[I,J],D);", "I", {"I@MOV"}, {"I@MOV"}},
        {"a subscript in an expression ends at the operator", "MOV(Arr[Idx+1],D);", "Idx", {"Idx@MOV"}, {"Idx@MOV"}},
        {"the subscript used again as an operand", "MOV(Arr[Idx],Idx);", "Idx", {"Idx@MOV"}, {"Idx]@MOV", "Idx@MOV"}},
        {"any one character after the name", "MOV(Tag ,D);", "Tag", {}, {"Tag @MOV"}},
        {"two characters after the name", "MOV(Tag  ,D);", "Tag", {}, {}},
    };
    for (const SubscriptCase &c : cases) {
        const QString rung = QString::fromUtf8(c.rung), name = QString::fromUtf8(c.name);
        EXPECT_EQ(scan(rung, name, ClosingSubscript::NoReference), c.project) << c.label;
        EXPECT_EQ(scan(rung, name, ClosingSubscript::Reference), c.instruction) << c.label;
    }
}

TEST(ReferenceScanner, ConditionInstructionsAreExactlyTheFourteen)
{
    for (const char *m : {"XIO", "XIC", "ONS", "SBR", "AFI", "EQU", "NEQ", "LBL", "LES", "LEQ", "GRT", "GEQ", "MEQ", "LIM"})
        EXPECT_TRUE(IsInputInstr(QString::fromLatin1(m))) << m;
    // The comparison is exact: lower case, a trailing blank and the empty text are all refused.
    for (const char *m : {"OTE", "OTL", "TON", "CPT", "JSR", "xic", "XIC ", ""})
        EXPECT_FALSE(IsInputInstr(QString::fromLatin1(m))) << '"' << m << '"';
}

TEST(ReferenceScanner, BooleanTextsReadOneWay)
{
    // In the first five checks the fallback is the opposite of the expected value, so the text
    // itself must decide. The null string has nothing to read and gives the fallback back.
    EXPECT_TRUE(readBoolText(QStringLiteral("true"), false));
    EXPECT_TRUE(readBoolText(QStringLiteral("TRUE"), false));
    EXPECT_TRUE(readBoolText(QStringLiteral("1"), false));
    EXPECT_FALSE(readBoolText(QStringLiteral("False"), true));
    EXPECT_FALSE(readBoolText(QStringLiteral("0"), true));
    EXPECT_TRUE(readBoolText(QString(), true));
    EXPECT_FALSE(readBoolText(QStringLiteral("maybe"), false));
}

TEST(HeaderDates, CreatedDateTextOfAnInstruction)
{
    TypeTables types;
    // Sets only the name and the date; the other fields of the row stay empty.
    auto add = [&](const QString &name, const QString &created) {
        AOIDefnRow row{};
        row[defnfield::Name] = name;
        row[defnfield::CreatedDate] = created;
        types.AOIDefns.push_back(row);
    };
    add(QStringLiteral("Valve"), QStringLiteral("2010-05-12T14:32:10.123Z"));
    add(QStringLiteral("Plain"), QStringLiteral("2010-05-12 14:32:10"));
    add(QStringLiteral("Empty"), QString());
    add(QStringLiteral("Odd"), QStringLiteral("sometime"));

    // Without the print form the T, the milliseconds and the Z are dropped and the clock time
    // stays as stored, with no shift to a time zone. With it, 14:32:10 becomes 2:32:10 PM, and
    // month and day lose their leading zeros.
    EXPECT_EQ(CreatedDateText(types, QStringLiteral("Valve"), false), QStringLiteral("2010-05-12 14:32:10"));
    EXPECT_EQ(CreatedDateText(types, QStringLiteral("Valve"), true), QStringLiteral("5/12/2010 2:32:10 PM"));
    EXPECT_EQ(CreatedDateText(types, QStringLiteral("Plain"), false), QStringLiteral("2010-05-12 14:32:10"));
    EXPECT_EQ(CreatedDateText(types, QStringLiteral("Plain"), true), QStringLiteral("5/12/2010 2:32:10 PM"));
    EXPECT_EQ(CreatedDateText(types, QStringLiteral("Empty"), true), QString());
    // A text that is no date is passed through unchanged, so the header shows what the definition
    // holds.
    EXPECT_EQ(CreatedDateText(types, QStringLiteral("Odd"), true), QStringLiteral("sometime"));
    // An unknown instruction gives an empty text. QString compares null and empty as equal, so
    // this check does not tell them apart.
    EXPECT_EQ(CreatedDateText(types, QStringLiteral("Missing"), false), QString());
}

TEST(HeaderDates, ProjectFileDatesForThePropertiesListing)
{
    // A text that does not fit the pattern gives no value instead of a partly read date. Names of
    // days and months must match exactly: "wed" fails by its case, "Okt" by its spelling. In "Jan
    // 04 00:05:09" the day loses its zero and hour 0 is written as 12 AM.
    const std::pair<const char *, std::optional<QString>> cases[] = {
        {"Wed Oct 29 14:32:10 2008", QStringLiteral("10/29/2008 2:32:10 PM")},
        {"Sun Jan 04 00:05:09 2009", QStringLiteral("1/4/2009 12:05:09 AM")},
        {"wed Oct 29 14:32:10 2008", std::nullopt},
        {"Wed 2008", std::nullopt},
        {"", std::nullopt},
        {"Wed Okt 29 14:32:10 2008", std::nullopt},
    };
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(ProjDate4Print(QString::fromLatin1(text)), expected) << text;
    // The second after midnight checks hour 0 in the 12-hour form, with minutes and seconds still
    // padded.
    EXPECT_EQ(printDateText(QDateTime(QDate(2026, 12, 18), QTime(0, 0, 1))), QStringLiteral("12/18/2026 12:00:01 AM"));
}
