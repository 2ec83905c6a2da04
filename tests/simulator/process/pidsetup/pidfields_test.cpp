// The field table as the window shows and stores it: block words to texts,
// typed entries to stored words or refusals, flag entries, the spin steps
// at each field's own limits, and the control block operands taken.

#include "simulator/process/pidsetup/pidfields.h"
#include "simulator/process/pidsetup/pidtags.h"
#include "tests/simulator/process/pidsetup/maptags.h"

#include <gtest/gtest.h>

namespace varnholt::pidsetup {
namespace {

PIDControlBlock blockWith(std::initializer_list<std::pair<int, int>> words)
{
    PIDControlBlock b{};
    for (auto [k, v] : words)
        b[std::size_t(k)] = std::int16_t(v);
    return b;
}

constexpr int kRG = 16;

TEST(PidFieldText, BlockWordsBecomeFieldTexts)
{
    struct Case {
        const char *what;
        PIDControlBlock block;
        const char *field;
        const char *text;
    } cases[] = {
        {"Kc in hundredths with RG set", blockWith({{0, kRG}, {3, 150}}), "txtKc", "1.50"},
        {"Kc in tenths with RG clear", blockWith({{3, 150}}), "txtKc", "15.00"},
        {"Ti zero", blockWith({{0, kRG}}), "txtTi", "0.00"},
        {"Ti with RG clear", blockWith({{4, 7}}), "txtTi", "0.70"},
        {"negative Kc", blockWith({{0, kRG}, {3, -5}}), "txtKc", "-0.05"},
        {"Td always hundredths", blockWith({{5, 250}}), "txtTd", "2.50"},
        {"Loop one second", blockWith({{13, 100}}), "txtLoop", "1.00"},
        {"Feed negative", blockWith({{6, -300}}), "txtFeed", "-300"},
        {"no error", blockWith({{1, 0}}), "txtError", ""},
        {"error 11H", blockWith({{1, 4352}}), "txtError", "11H"},
        {"error 23H", blockWith({{1, 8960}}), "txtError", "23H"},
        {"error 53H", blockWith({{1, 21248}}), "txtError", "53H"},
        {"EN is bit 14", blockWith({{0, 16384}}), "txtEN", "1"},
        {"DN clear with EN set", blockWith({{0, 16384}}), "txtDN", "0"},
        {"bit 15 alone: no flag", blockWith({{0, -32768}}), "txtEN", "0"},
        {"bit 15 alone: STI", blockWith({{0, -32768}}), "txtTimeMode", "STI"},
        {"bit 15 alone: AUTO", blockWith({{0, -32768}}), "txtPIDCont", "AUTO"},
        {"bit 15 alone: E=SP-PV", blockWith({{0, -32768}}), "txtContMode", "E=SP-PV"},
        {"bit 15 alone: NO", blockWith({{0, -32768}}), "txtLimit", "NO"},
        {"bit 15 alone: Kc in tenths", blockWith({{0, -32768}, {3, 150}}), "txtKc", "15.00"},
        {"TIMED", blockWith({{0, 1}}), "txtTimeMode", "TIMED"},
        {"MANUAL", blockWith({{0, 2}}), "txtPIDCont", "MANUAL"},
        {"PV bit", blockWith({{0, 4096}}), "txtPVbit", "1"},
        {"PV word", blockWith({{14, 812}}), "txtPV", "812"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(fieldText(fieldIndex(QLatin1String(c.field)), c.block), QLatin1String(c.text)) << c.what;
}

TEST(PidFieldCommit, TypedEntriesStoreWordsOrAreRefused)
{
    struct Case {
        const char *field;
        bool rg;
        const char *typed;
        std::optional<int> word; // nullopt: refused
        const char *after;       // the field's text after the commit
        const char *message = nullptr; // a refusal's text; else the field's range message
    } cases[] = {
        {"txtKc", true, "1234", 1234, "12.34"},
        {"txtKc", true, "327.68", std::nullopt, ""},
        {"txtKc", true, "32767", 32767, "327.67"},
        {"txtKc", false, "1234", 12340, "1234.00"},
        {"txtKc", false, "12345", 12345, "1234.50"},
        {"txtKc", false, "40000", std::nullopt, ""},
        {"txtKc", false, "2.34", std::nullopt, "", "With RG = 0 this field keeps one decimal place, so 2.34 cannot be stored as typed."},
        {"txtKc", false, "2.30", 23, "2.30"},
        {"txtTd", true, "1.005", std::nullopt, "", "This field keeps two decimal places, so 1.005 cannot be stored as typed."},
        {"txtKc", true, "-1", std::nullopt, ""},
        {"txtTi", true, " 2.5 ", 250, "2.50"},
        {"txtLoop", true, "500", 500, "5.00"},
        {"txtLoop", true, "0", std::nullopt, ""},
        {"txtLoop", true, "0.00", std::nullopt, ""},
        {"txtLoop", true, "10.24", 1024, "10.24"},
        {"txtDead", true, "12.5", std::nullopt, "", "This field takes whole numbers only, so 12.5 cannot be stored as typed."},
        {"txtDead", true, "12.0", 12, "12"},
        {"txtCV", true, "1.5", std::nullopt, "", "This field takes whole numbers only, so 1.5 cannot be stored as typed."},
        {"txtCV", true, "100.5", std::nullopt, "", "This field takes whole numbers only, so 100.5 cannot be stored as typed."},
        {"txtCV", true, "101", std::nullopt, ""},
        {"txtFeed", true, "-16383", -16383, "-16383"},
        {"txtFeed", true, "-16384", std::nullopt, ""},
        {"txtSPMin", true, "-32768", -32768, "-32768"},
        {"txtSPMax", true, "32768", std::nullopt, ""},
        {"txtSPS", true, "", std::nullopt, ""},
        {"txtSPS", true, "-", std::nullopt, ""},
        {"txtSPS", true, "abc", std::nullopt, ""},
        {"txtSPS", true, "1e3", std::nullopt, ""},
        {"txtSPS", true, "1,5", std::nullopt, ""},
        {"txtTd", true, "1.2.3", std::nullopt, ""},
        {"txtSPS", true, "99999999999999999999", std::nullopt, ""},
    };
    for (const Case &c : cases) {
        PIDControlBlock b = blockWith({{0, c.rg ? kRG : 0}});
        const int f = fieldIndex(QLatin1String(c.field));
        const Entry e = entryWord(f, b, QLatin1String(c.typed));
        SCOPED_TRACE(std::string(c.field) + " \"" + c.typed + "\"");
        if (!c.word) {
            ASSERT_TRUE(std::holds_alternative<QString>(e));
            EXPECT_EQ(std::get<QString>(e), QLatin1String(c.message ? c.message : field(f).message));
            continue;
        }
        ASSERT_TRUE(std::holds_alternative<std::int16_t>(e)) << std::get<QString>(e).toStdString();
        EXPECT_EQ(std::get<std::int16_t>(e), *c.word);
        b[std::size_t(field(f).word)] = std::get<std::int16_t>(e);
        EXPECT_EQ(fieldText(f, b), QLatin1String(c.after));
    }
}

TEST(PidFieldCommit, FlagsTakeZeroOrOneOnly)
{
    const struct {
        const char *typed;
        std::optional<bool> on;
    } cases[] = {{"1", true}, {"0", false}, {"01", true}, {" 1 ", true}, {"000", false}, {"00001", true},
                 {"", std::nullopt}, {"5", std::nullopt}, {"-1", std::nullopt}, {"1.0", std::nullopt},
                 {"10", std::nullopt}, {"0-", std::nullopt}};
    for (const auto &c : cases)
        EXPECT_EQ(flagEntry(QLatin1String(c.typed)), c.on) << '"' << c.typed << '"';
}

TEST(PidFieldSpin, UpStopsAtTheSpinControlsTopAndDownAtZero)
{
    const struct {
        const char *field;
        std::int64_t from;
        int direction;
        std::optional<std::int64_t> to;
    } cases[] = {
        {"txtKc", 0, +1, 1},          {"txtKc", 0, -1, std::nullopt},      {"txtKc", 32767, +1, std::nullopt},
        {"txtTd", 32766, +1, 32767},  {"txtLoop", 1024, +1, std::nullopt}, {"txtLoop", 0, +1, 1},
        {"txtLoop", 1, -1, 0},        {"txtLoop", 0, -1, std::nullopt},    {"txtCV", 100, +1, std::nullopt},
        {"txtOutMin", 1, -1, 0},      {"txtFeed", 0, -1, std::nullopt},    {"txtFeed", 16383, +1, std::nullopt},
        {"txtFeed", -5, +1, -4},      {"txtFeed", -5, -1, std::nullopt},   {"txtSPMax", 16383, +1, std::nullopt},
        {"txtSPMax", 20000, -1, 19999}, {"txtSPS", 16383, +1, std::nullopt}, {"txtDead", 16382, +1, 16383},
        {"txtSPMin", 32767, +1, std::nullopt}, {"txtSPMin", 0, -1, std::nullopt}, {"txtSPMin", 32766, +1, 32767},
    };
    for (const auto &c : cases)
        EXPECT_EQ(spinStep(fieldIndex(QLatin1String(c.field)), c.from, c.direction), c.to)
            << c.field << " from " << c.from << " by " << c.direction;
    EXPECT_EQ(spinText(fieldIndex(u"txtKc"), 1), "0.01");
    EXPECT_EQ(spinText(fieldIndex(u"txtSPMin"), -32768), "-32768");
}

TEST(PidBlockOperand, OnlyANameWithOneWholeSubscriptIsTaken)
{
    const struct {
        const char *text;
        std::optional<std::pair<const char *, int>> tag;
    } cases[] = {
        {"PD", std::pair{"PD", 0}},       {"PD[4]", std::pair{"PD", 4}}, {" Loop_1[0] ", std::pair{"Loop_1", 0}},
        {"PD[-1]", std::nullopt},         {"PD[1][2]", std::nullopt},    {"PD[x]", std::nullopt},
        {"PD.Member", std::nullopt},      {"1PD", std::nullopt},         {"?", std::nullopt},
        {"PD[", std::nullopt},            {"PD[]", std::nullopt},        {"PD[99999999]", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto &c : cases) {
        const auto t = parseControlBlockAddr(QLatin1String(c.text));
        ASSERT_EQ(t.has_value(), c.tag.has_value()) << c.text;
        if (t) {
            EXPECT_EQ(t->base, QLatin1String(c.tag->first)) << c.text;
            EXPECT_EQ(t->start, c.tag->second) << c.text;
        }
    }
}

TEST(PidBlockOperand, TheBlockMustBeAnIntArrayHoldingTheWords)
{
    testing::MapTags tags;
    tags.size = 27;
    EXPECT_TRUE(checkBlockTag(tags, QStringLiteral("PD[4]")).tag) << "4 + 23 = 27 elements";
    const CheckedBlock beyond = checkBlockTag(tags, QStringLiteral("PD[5]"));
    EXPECT_FALSE(beyond.tag);
    EXPECT_EQ(beyond.message, "The control block \"PD[5]\" needs an INT array tag of at least 28 elements, so "
                              "nothing was stored.");
    tags.type = QStringLiteral("DINT[40]");
    EXPECT_FALSE(checkBlockTag(tags, QStringLiteral("PD")).tag);
    tags.type = QStringLiteral("INT");
    tags.size = 0;
    EXPECT_FALSE(checkBlockTag(tags, QStringLiteral("PD")).tag);
    EXPECT_FALSE(checkBlockTag(tags, QStringLiteral("PD[2]+1")).tag);
}

} // namespace
} // namespace varnholt::pidsetup
