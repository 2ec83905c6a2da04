// Whether a file's value text is a value of its type as it stands, with the
// reason when it is not; the one reading of yes/no fields.

#include "simulator/tags/valuetext/flagtext.h"
#include "simulator/tags/valuetext/valuefit.h"

#include <gtest/gtest.h>

using namespace varnholt;

namespace {

TEST(ValueFit, EachTypesEdgesAndTheTextsBeyondThem)
{
    // Plain decimals must lie in the type's signed range, so 128 is beyond a SINT. Prefixed texts
    // are judged by their bits: 16#FF fits the 8 bits of a SINT, 16#00FF too since leading zeros
    // do not count, but 16#1FF needs nine. A BOOL is the exception and names 0 or 1 even for 16#2.
    // 1e3 is a whole number and fits a DINT.
    const struct {
        const char *type, *text;
        const char *reason; // nothing: the text is a value of the type
    } cases[] = {
        {"BOOL", "0", nullptr},
        {"BOOL", "1", nullptr},
        {"BOOL", "2#1", nullptr},
        {"BOOL", "2", "2 is not a BOOL value: a BOOL holds 0 or 1"},
        {"BOOL", "-1", "-1 is not a BOOL value: a BOOL holds 0 or 1"},
        {"BOOL", "16#2", "16#2 is not a BOOL value: a BOOL holds 0 or 1"},
        {"SINT", "-128", nullptr},
        {"SINT", "127", nullptr},
        {"SINT", "16#FF", nullptr},
        {"SINT", "8#377", nullptr},
        {"SINT", "2#1000_0000", nullptr},
        {"SINT", "128", "128 is beyond a SINT: a SINT holds -128 to 127"},
        {"SINT", "-129", "-129 is beyond a SINT: a SINT holds -128 to 127"},
        {"SINT", "16#1FF", "16#1FF has more bits than the 8 of a SINT"},
        {"SINT", "16#00FF", nullptr},
        {"SINT", "12.5", "12.5 is not a whole number, and a SINT holds whole numbers only"},
        {"INT", "-32768", nullptr},
        {"INT", "32767", nullptr},
        {"INT", "16#9C40", nullptr},
        {"INT", "40000", "40000 is beyond an INT: an INT holds -32768 to 32767"},
        {"INT", "2#1_0000_0000_0000_0000", "2#1_0000_0000_0000_0000 has more bits than the 16 of an INT"},
        {"DINT", "-2147483648", nullptr},
        {"DINT", "2147483647", nullptr},
        {"DINT", "16#FFFF_FFFF", nullptr},
        {"DINT", "1e3", nullptr},
        {"DINT", "4294967296", "4294967296 is beyond a DINT: a DINT holds -2147483648 to 2147483647"},
        {"DINT", "2147483648", "2147483648 is beyond a DINT: a DINT holds -2147483648 to 2147483647"},
        {"DINT", "16#1_0000_0000", "16#1_0000_0000 has more bits than the 32 of a DINT"},
        {"DINT", "16#12G4", "'16#12G4' is not a number"},
        {"DINT", "abc", "'abc' is not a number"},
        {"DINT", "", "'' is not a number"},
        {"REAL", "0", nullptr},
        {"REAL", "-0.0", nullptr},
        {"REAL", "3.402823E+38", nullptr},
        {"REAL", "1.401298E-45", nullptr},
        {"REAL", "1e39", "1e39 is beyond what a REAL can hold: a REAL holds 0 and magnitudes from 1.401298E-45 to "
                         "3.402823E+38"},
        {"REAL", "1e-50", "1e-50 is nearer 0 than a REAL can hold: a REAL holds 0 and magnitudes from 1.401298E-45 to "
                          "3.402823E+38"},
        {"REAL", "1.#QNAN", "'1.#QNAN' is not a number"},
        {"TIMER", "anything", nullptr},
    };
    for (const auto &c : cases) {
        const ValueFit fit = fitValueText(QString::fromLatin1(c.text), QString::fromLatin1(c.type));
        EXPECT_EQ(bool(fit), c.reason == nullptr) << c.type << " " << c.text;
        // The whole sentence is compared, so the reason must be empty on success and its wording,
        // down to a or an, is part of the contract.
        EXPECT_EQ(fit.reason.toStdString(), c.reason ? c.reason : "") << c.type << " " << c.text;
    }
}

TEST(ValueFit, WhatTheProgramHoldsForAText)
{
    // These are the wrapped values behind the refusals above: 128 becomes 128 - 256 = -128 and
    // 40000 becomes 40000 - 65536 = -25536. An unreadable text counts as 0 in a DINT, while 2 in a
    // BOOL and 1e39 in a REAL give an empty text, not a number.
    const struct {
        const char *type, *text, *held;
    } cases[] = {
        {"SINT", "16#FF", "-1"},   {"SINT", "128", "-128"}, {"INT", "40000", "-25536"}, {"DINT", "4294967296", "0"},
        {"DINT", "abc", "0"},      {"BOOL", "2", ""},       {"REAL", "1e39", ""},       {"REAL", "1.5", "1.5"},
        {"REAL", "1.401298E-45", "1e-45"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(valueInType(QString::fromLatin1(c.text), QString::fromLatin1(c.type)).toStdString(), c.held)
            << c.type << " " << c.text;
}

TEST(FlagText, EverySpellingReadsOneWay)
{
    // Blanks around the word and the listed changes of case do not matter, and numbers count too,
    // with -1 true and 0.0 false. yes, T and the empty text are unknown and not false.
    const struct {
        const char *text;
        std::optional<bool> flag;
    } cases[] = {
        {"true", true},   {"True", true}, {"TRUE", true},   {"1", true},    {"-1", true},      {" true ", true},
        {"false", false}, {"False", false}, {"0", false},   {"0.0", false}, {"yes", std::nullopt}, {"", std::nullopt},
        {"T", std::nullopt},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(readFlagText(QString::fromLatin1(c.text)), c.flag) << '"' << c.text << '"';
        // isFlagSet has no third answer, so an unknown text falls to false; a caller that must
        // tell the two apart needs readFlagText.
        EXPECT_EQ(isFlagSet(QString::fromLatin1(c.text)), c.flag.value_or(false)) << '"' << c.text << '"';
    }
    // Known spellings are rewritten to true or false; yes is not understood and passes through
    // unchanged.
    EXPECT_EQ(flagInTableForm(u"TRUE"_qs), u"true"_qs);
    EXPECT_EQ(flagInTableForm(u"0"_qs), u"false"_qs);
    EXPECT_EQ(flagInTableForm(u"yes"_qs), u"yes"_qs);
}

} // namespace
