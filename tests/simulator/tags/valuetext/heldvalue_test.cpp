// The value the program holds for a file's value text, also one its type
// cannot hold as it stands; the one reading of yes/no fields.

#include "simulator/tags/valuetext/flagtext.h"
#include "simulator/tags/valuetext/heldvalue.h"

#include <gtest/gtest.h>

using namespace varnholt;

namespace {

TEST(HeldValue, WhatTheProgramHoldsForAText)
{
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
        EXPECT_EQ(isFlagSet(QString::fromLatin1(c.text)), c.flag.value_or(false)) << '"' << c.text << '"';
    }
    EXPECT_EQ(flagInTableForm(u"TRUE"_qs), u"true"_qs);
    EXPECT_EQ(flagInTableForm(u"0"_qs), u"false"_qs);
    EXPECT_EQ(flagInTableForm(u"yes"_qs), u"yes"_qs);
}

} // namespace
