// Chapter 8's typed questions against the answers they must refuse: the
// neighbouring timer bit or value, the wrong unit, the time base slipped.

#include "tests/quiz/keys/refusedanswers.h"

#include <gtest/gtest.h>

namespace {

const QList<quiztest::Answer> kRefused{
    {21, "timers", "sequencers"},
    {21, "counters", "counters"},     // one kind twice
    {22, "counter"},                  // counts events, does not wait
    {23, "analog", "analog"},
    {23, "binary", "analog"},
    {25, "accumulated"},              // the value that rises, not the one reached
    {25, "ACC"},
    {26, "preset"},
    {26, "done"},
    {27, "0"},
    {28, "OTU"},                      // unlatches a bit, does not clear a timer
    {28, "MOV"},
    {32, "300", "", {200, 300}},      // the second preset alone
    {32, "100", "", {200, 300}},      // the difference
    {33, "400", "", {200, 600, 300}}, // the time the rung stays false left out
    {33, "900", "", {200, 600, 300}}, // the time already timed not taken off
    {34, "250", "", {2, 4, 1000}},    // divided by the off time only
    {34, "1000", "", {2, 4, 1000}},
    {56, "TT"},
    {56, "DN"},
    {57, "TT"},
    {57, "EN"},
    {59, "reciprocating"},            // timers that start each other in turn
    {60, "ACC"},
    {60, "accumulated"},
    {61, "cascaded"},                 // one after the other, not in turn
    {64, "36000", "", {600}},         // multiplied by 60
    {64, "6", "", {600}},
    {65, "1500000", "", {1500}},      // what it has timed, not what is left
    {65, "2100", "", {1500}},         // seconds, not milliseconds
    {66, "7000", "", {7}},            // minutes read as seconds
    {66, "420", "", {7}},
    {67, "45000", "", {450}},
    {67, "450", "", {450}},
    {70, "3000", "", {3}},            // minutes read as seconds
    {70, "180", "", {3}},
};

TEST(QuizRefusedAnswers, Chapter08) { quiztest::expectRefused(8, kRefused); }

} // namespace
