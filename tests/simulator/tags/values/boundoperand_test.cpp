// An operand bound once for the scan answers every read and write exactly as
// LookUpVal and SetTheVal answer its text, also after the tag tables change
// shape or the scope changes between two accesses.

#include "valuesfixture.h"

#include "platform/text/numberformat.h"
#include "platform/text/numbertext.h"
#include "simulator/tags/values/boundoperand.h"
#include "simulator/tags/values/valuetexts.h"
#include "simulator/tags/values/valueaccess.h"

#include <limits>
#include <optional>
#include <vector>

namespace varnholt::testing {
namespace {

// The texts an instruction's operands hold: literals, each kind of tag, bits,
// record members, aliases, I/O words, scopes and the texts that fail.
const char *const kTexts[] = {
    "?", "", "2.50", "16#00FF", "2#0101", "-7",
    "D", "D.0", "D.31", "D.32", "I", "I.15", "S", "S.7", "R", "Tenth", "B", "Arr[2]",
    "T1.PRE", "T1.ACC", "T1.DN", "T1.EN", "T1.TT", "T1.ACC.3", "T1.ACC.40", "T1.Nope", "C1.CU", "C1.ACC", "R1.POS", "AD", "AT.ACC", "Local:1:I.Data", "Local:1:I.Data.0", "Local:1:I.Data.31", "Local:1:I.Data.32", "Local:2:O.Data.4",
    "Lamp", "Shadow", "Shadow(C)", "Missing", "S:FS",
};

class BoundOperandTest : public ValuesFixture {
protected:
    void SetUp() override { build(sim); }

    static void build(Simulator &s)
    {
        ResetTagTables(s.Tags);
        s.ScanningIsOn = true;
        s.STATUSSCOLONFS = QStringLiteral("1");
        const auto add = [&s](const char *name, const char *type, const char *value) {
            AddToListOfDTs(s.Tags, name, type);
            ASSERT_TRUE(AddArrayTag(s.Tags, name, value)) << name;
        };
        add("D", "DINT", "-2147483647");
        add("I", "INT", "1");
        add("S", "SINT", "-1");
        add("R", "REAL", "1");
        add("Tenth", "REAL", "0.1");
        add("B", "BOOL", "1");
        AddToListOfDTs(s.Tags, "Arr", "DINT[4]");
        for (int i = 0; i < 4; ++i)
            add(qPrintable(QStringLiteral("Arr[%1]").arg(i)), "DINT", qPrintable(QString::number(i)));
        AddToListOfDTs(s.Tags, "T1", "TIMER");
        ASSERT_TRUE(AddToT4C5R6(s.Tags, "T1", "TIMER", QString()));
        ASSERT_TRUE(AddToT4C5R6(s.Tags, "T1.PRE", "DINT", "1"));
        ASSERT_TRUE(AddToT4C5R6(s.Tags, "T1.ACC", "DINT", "250"));
        ASSERT_TRUE(AddToT4C5R6(s.Tags, "T1.DN", "BOOL", "1"));
        AddToListOfDTs(s.Tags, "C1", "COUNTER");
        ASSERT_TRUE(AddToT4C5R6(s.Tags, "C1", "COUNTER", QString()));
        ASSERT_TRUE(AddToT4C5R6(s.Tags, "C1.ACC", "DINT", "-1"));
        AddToListOfDTs(s.Tags, "R1", "CONTROL");
        ASSERT_TRUE(AddToT4C5R6(s.Tags, "R1", "CONTROL", QString()));
        ASSERT_TRUE(AddToT4C5R6(s.Tags, "R1.POS", "DINT", "1"));
        add("Shadow", "DINT", "3");
        s.Tags.Scope = QStringLiteral("MainProgram");
        add("Shadow", "DINT", "1");
        QString d = QStringLiteral("D"), t1 = QStringLiteral("T1"), out = QStringLiteral("Local:2:O.Data.4");
        SetSymbol(s.Tags.Symbols, d, QStringLiteral("AD"));
        SetSymbol(s.Tags.Symbols, t1, QStringLiteral("AT"));
        SetSymbol(s.Tags.Symbols, out, QStringLiteral("Lamp"));
        s.IO.InputWords[1] = 1;
    }

    // Every bound answer of every text against the entry points' answers.
    void expectReadsAgree(std::vector<BoundOperand> &bound, const char *when)
    {
        for (std::size_t i = 0; i < std::size(kTexts); ++i) {
            const QString text = QString::fromLatin1(kTexts[i]);
            const QString expected = LookUpVal(sim, text);
            EXPECT_EQ(bound[i].value(sim, text), expected) << kTexts[i] << ' ' << when;
            // The number the text stands for: a REAL's as its 32-bit value.
            EXPECT_EQ(bound[i].number(sim, text), values::operandNumber(expected)) << kTexts[i] << ' ' << when;
            EXPECT_EQ(bound[i].isOne(sim, text), expected == QLatin1String("1")) << kTexts[i] << ' ' << when;
            // A number handed out in place of the text is the text's own.
            if (const std::optional<double> whole = bound[i].wholeNumber(sim, text)) {
                EXPECT_EQ(platform::text::doubleText(*whole), expected) << kTexts[i] << ' ' << when;
            }
        }
    }
};

TEST_F(BoundOperandTest, ReadsAgreeWithLookUpValAcrossChangesOfShapeAndScope)
{
    std::vector<BoundOperand> bound(std::size(kTexts));
    for (std::size_t i = 0; i < bound.size(); ++i)
        bound[i].prepare(sim, QString::fromLatin1(kTexts[i]));
    expectReadsAgree(bound, "as bound");
    // Whole integer reads come as numbers; every other read keeps its text.
    for (const char *text : {"D", "I", "S", "B", "Arr[2]", "AD", "Shadow"})
        EXPECT_TRUE(BoundOperand().wholeNumber(sim, QString::fromLatin1(text)).has_value()) << text;
    for (const char *text : {"D.0", "R", "Tenth", "T1.ACC", "Local:1:I.Data", "Missing", "2.50", "16#00FF", "?"})
        EXPECT_FALSE(BoundOperand().wholeNumber(sim, QString::fromLatin1(text)).has_value()) << text;
    sim.ScanningIsOn = false;
    EXPECT_FALSE(BoundOperand().wholeNumber(sim, QStringLiteral("D")).has_value()) << "offline";
    sim.ScanningIsOn = true;

    // Values change in place: the bound targets read the new ones.
    ASSERT_TRUE(SetTheVal(sim, QStringLiteral("Tenth"), QStringLiteral("0.2")));
    ASSERT_TRUE(SetTheVal(sim, QStringLiteral("D"), QStringLiteral("1")));
    ASSERT_TRUE(SetTheVal(sim, QStringLiteral("B"), QStringLiteral("0")));
    // Status members hold texts: any text reads as the whole part of its number.
    ASSERT_TRUE(SetTheVal(sim, QStringLiteral("T1.TT"), QStringLiteral("1.7")));
    ASSERT_TRUE(SetTheVal(sim, QStringLiteral("T1.EN"), QStringLiteral("-3")));
    ASSERT_TRUE(SetTheVal(sim, QStringLiteral("C1.CU"), QStringLiteral("1")));
    ASSERT_TRUE(SetTheVal(sim, QStringLiteral("T1.ACC"), QStringLiteral("9")));
    sim.IO.InputWords[1] = std::numeric_limits<std::int32_t>::min() + 1; // bits 0 and 31
    expectReadsAgree(bound, "after value changes");

    // A removed tag moves its neighbours; an alias points elsewhere.
    DelArrayTag(sim.Tags, QStringLiteral("I"));
    DelFromListOfDTs(sim.Tags, QStringLiteral("I"));
    DelSymb(sim.Tags, QStringLiteral("AD"));
    alias("AD", "S");
    expectReadsAgree(bound, "after the tables changed");

    // The controller's scope sees its own Shadow.
    sim.Tags.Scope = QString();
    expectReadsAgree(bound, "in the controller's scope");
    sim.STATUSSCOLONFS = QStringLiteral("0");
    expectReadsAgree(bound, "after the first scan");
}

TEST_F(BoundOperandTest, AnotherTextInTheSlotIsReadAsThatText)
{
    BoundOperand b;
    b.prepare(sim, QStringLiteral("D"));
    EXPECT_EQ(b.value(sim, QStringLiteral("Arr[3]")), "3");
    EXPECT_EQ(b.number(sim, QStringLiteral("16#00FF")), 255.0);
    EXPECT_TRUE(b.isLiteral(QStringLiteral("2.5")));
    EXPECT_FALSE(b.isLiteral(QStringLiteral("B")));
    EXPECT_TRUE(b.isOne(sim, QStringLiteral("B")));
}

TEST_F(BoundOperandTest, WritesLandWhereSetTheValPutsThem)
{
    const struct {
        const char *text;
        const char *value;
    } writes[] = {
        {"D", "16#FF"}, {"D.31", "1"}, {"I", "65535"}, {"S.3", "0"}, {"R", "2.5"}, {"B", "0"},
        {"Arr[1]", "9"}, {"T1.ACC", "7"}, {"T1.DN", "0"}, {"AD", "12"}, {"Lamp", "1"},
        {"Shadow", "8"}, {"Shadow(C)", "4"}, {"Missing", "1"}, {"D.32", "1"}, {"5", "1"}, {"?", "1"},
    };
    Simulator plain;
    build(plain);
    for (const auto &w : writes) {
        BoundOperand b;
        b.prepare(sim, QString::fromLatin1(w.text));
        EXPECT_EQ(b.write(sim, QString::fromLatin1(w.text), QString::fromLatin1(w.value)),
                  SetTheVal(plain, QString::fromLatin1(w.text), QString::fromLatin1(w.value)))
            << w.text;
        for (const char *text : kTexts)
            EXPECT_EQ(LookUpVal(sim, QString::fromLatin1(text)), LookUpVal(plain, QString::fromLatin1(text)))
                << text << " after writing " << w.text;
        EXPECT_EQ(sim.IO.OutputWords[2], plain.IO.OutputWords[2]) << w.text;
    }
}

// A computed number written without its text lands as its text would: folds
// and refusals of each type, bits, records, aliases, I/O words, numbers with
// fractions or beyond 10^15, and a negative zero.
TEST_F(BoundOperandTest, NumbersLandWhereTheirTextsWould)
{
    const char *const targets[] = {"D", "D.31", "I", "S", "S.3", "R", "Tenth", "B", "Arr[1]", "T1.ACC",
                                   "T1.DN", "AD", "Lamp", "Shadow", "Shadow(C)", "Missing", "5", "?"};
    const double numbers[] = {0.0, -0.0, 1.0, -1.0, 7.0, 127.0, 128.0, -129.0, 255.0, 40000.0, 65535.0, 65536.0,
                              -32769.0, 2147483648.0, 4294967295.0, 4294967297.0, -2147483649.0, 2.5, -3.5,
                              0.1, 1e15, 1e16, 123456789012345.0};
    for (const char *target : targets) {
        for (const double number : numbers) {
            Simulator plain;
            build(plain);
            Simulator numeric;
            build(numeric);
            const QString text = QString::fromLatin1(target);
            BoundOperand b;
            b.prepare(numeric, text);
            EXPECT_EQ(b.writeNumber(numeric, text, number, true),
                      SetTheVal(plain, text, platform::text::doubleText(number)))
                << target << " = " << number;
            for (const char *read : kTexts)
                EXPECT_EQ(LookUpVal(numeric, QString::fromLatin1(read)), LookUpVal(plain, QString::fromLatin1(read)))
                    << read << " after writing " << number << " to " << target;
            EXPECT_EQ(numeric.IO.OutputWords[2], plain.IO.OutputWords[2]) << target << " = " << number;
        }
    }
}

// A bit written without its text (the coils, latches and one-shots) lands as
// "1" or "0" would: BOOLs, bits of each integer, whole values, bits beyond
// the width, records, aliases, I/O words and a REAL.
TEST_F(BoundOperandTest, BitsLandWhereTheirTextsWould)
{
    const char *const targets[] = {"B", "D", "D.0", "D.31", "D.32", "I.15", "S.7", "S", "R", "Tenth", "Arr[1]",
                                   "T1.DN", "T1.ACC", "AD", "Lamp", "Local:2:O.Data.4", "Local:2:O.Data", "Local:2:O.Data.40",
                                   "Local:1:I.Data.0", "Local:1:I.Data", "Shadow", "Shadow(C)",
                                   "Missing", "5", "?"};
    for (const char *target : targets) {
        for (const bool on : {true, false}) {
            Simulator plain;
            build(plain);
            Simulator bit;
            build(bit);
            // Every target first holds the other value, so that the write shows.
            const QString text = QString::fromLatin1(target);
            const QString before = on ? QStringLiteral("0") : QStringLiteral("1");
            EXPECT_EQ(SetTheVal(plain, text, before), SetTheVal(bit, text, before)) << target;
            BoundOperand b;
            b.prepare(bit, text);
            EXPECT_EQ(b.writeBit(bit, text, on, true), SetTheVal(plain, text, on ? QStringLiteral("1") : QStringLiteral("0")))
                << target << " = " << on;
            for (const char *read : kTexts)
                EXPECT_EQ(LookUpVal(bit, QString::fromLatin1(read)), LookUpVal(plain, QString::fromLatin1(read)))
                    << read << " after writing " << on << " to " << target;
            EXPECT_EQ(bit.IO.OutputWords[2], plain.IO.OutputWords[2]) << target << " = " << on;
        }
    }
}

// A copied or moved operand answers as the one it came from, and the one
// moved from binds again at its next access.
TEST_F(BoundOperandTest, CopiesAndMovesAnswerAsTheOperandTheyCameFrom)
{
    BoundOperand source;
    source.prepare(sim, QStringLiteral("D.0"));
    BoundOperand copy = source;
    EXPECT_EQ(copy.isOne(sim, QStringLiteral("D.0"), true), LookUpVal(sim, QStringLiteral("D.0")) == "1");
    BoundOperand moved = std::move(source);
    EXPECT_TRUE(moved.writeBit(sim, QStringLiteral("D.0"), false, true));
    EXPECT_FALSE(copy.isOne(sim, QStringLiteral("D.0"), true));
    EXPECT_EQ(source.value(sim, QStringLiteral("I"), true), LookUpVal(sim, QStringLiteral("I")));
    std::vector<BoundOperand> grown(1, copy);
    for (int i = 0; i < 40; ++i)
        grown.push_back(grown.back());
    EXPECT_EQ(grown.front().value(sim, QStringLiteral("D.0"), true), "0");
}

} // namespace
} // namespace varnholt::testing
