/*
 * Builds the answer key for the twelve questions of the fixture bank, shared unchanged through
 * fixtureKey or made anew with some entries replaced for tests that need a broken key.
 */
#pragma once
// Our answer key for the fixture bank (tests/quiz/fixtures/bank07).

#include "quiz/core/key.h"

namespace quiztest {

inline quiz::ChapterKey makeFixtureKey(QMap<int, quiz::KeyEntry> changes = {})
{
    using quiz::Values;
    QMap<int, quiz::KeyEntry> entries{
        {1, quiz::letter("(a)")}, {2, quiz::letterSet("(a)(c)(e)")}, {3, quiz::exact("30").withUnits("seconds")},
        {4, quiz::text("on|off").twoBlanks()},
        {5, quiz::inKey([](const Values &v) { return quiz::numberPattern(v[0] / 2.0, 0); }).over({{100, 490, 10}}).withUnits("V")},
        {6, quiz::inKey([](const Values &v) { return quiz::valueText(v[0]); }).on(quiz::QuestionType::Typed).over({{8, 32, 8}}).withUnits("bits")},
        {7, quiz::letter("(a)")},
        {8, quiz::inKey([](const Values &v) { return quiz::numberPattern(double(v[0]) * v[1], 1); }).over({{0.5, 2.5, 0.5}, {10, 20, 5}})},
        {9, quiz::letter("(a)")}, {10, quiz::letterSet("(a)(b)(d)")}, {11, quiz::text("100")}, {12, quiz::letter("(a)")}};
    // A change replaces the whole entry of its question, including units, ranges and blanks, so a
    // test that means to break one rule has to repeat the others.
    for (auto it = changes.cbegin(); it != changes.cend(); ++it)
        entries[it.key()] = it.value();
    quiz::KeyProfile profile;
    profile.unitsOnlyWhereKeyed = true;
    return quiz::ChapterKey(7, 12, entries, {}, profile);
}

inline const quiz::ChapterKey &fixtureKey()
{
    // Built at the first call and kept for the whole run.
    static const quiz::ChapterKey key = makeFixtureKey();
    return key;
}

} // namespace quiztest
