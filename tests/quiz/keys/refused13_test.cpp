// Chapter 13's typed questions against the answers they must refuse: the
// neighbouring instruction or status bit, the sources taken the other way
// round, the formula turned back to front, the sign-magnitude reading.

#include "tests/quiz/keys/refusedanswers.h"

#include <gtest/gtest.h>

namespace {

const QList<quiztest::Answer> kRefused{
    {27, "SUB"},
    {27, "CPT"},
    {28, "14", "", {9}},               // one short
    {28, "54", "", {9}},               // multiplied
    {30, "100", "", {300, 200}},       // the difference
    {30, "60000", "", {300, 200}},
    {31, "1100", "", {300}},           // added to the tank
    {31, "300", "", {300}},
    {32, "1200", "", {900, 300}},
    {32, "300", "", {900, 300}},       // the rejects, not the good parts
    {33, "35", "", {15}},              // added
    {33, "15", "", {15}},
    {37, "35", "", {25}},
    {37, "2.5", "", {25}},             // divided
    {39, "15"},                        // the bits below the sign bit
    {39, "16"},
    {39, "0"},
    {40, "0"},                         // cleared, as if the DIV had run
    {40, "840"},                       // Parts copied
    {41, "1800", "", {3}},             // multiplied
    {41, "603", "", {3}},
    {42, "10000", "", {20}},           // halved, not the square root
    {42, "400", "", {20}},             // squared
    {43, "NEG"},
    {43, "MUL"},
    {44, "932", "", {500}},            // Celsius into Fahrenheit instead
    {44, "278", "", {500}},            // 32 not taken off
    {45, "6400", "", {800}},           // multiplied by 8
    {45, "50", "", {800}},
    {46, "ADD", "SUB"},                // math, not compare
    {46, "EQU", "EQU"},                // one instruction twice
    {46, "MOV", "GRT"},
    {49, "0", "", {437}},
    {49, "43700", "", {437}},          // the product, before the DIV
    {50, "input", "output"},
    {50, "source", "source"},
    {54, "yes", "", {5}},              // 5 is not greater than 5
    {54, "no", "", {6}},
    {56, "1"},                         // once, as if behind a one-shot
    {56, "99"},                        // off by one
    {57, "MUL"},
    {57, "SUB"},
    {59, "GEQ"},
    {59, "EQU"},
    {60, "carry"},
    {60, "sign"},
    {61, "negative"},                  // what sets it, not its name
    {61, "zero"},
    {61, "overflow"},
    {61, "carry"},
    {62, "positive"},
    {63, "2"},                         // the limit left out
    {63, "4"},
    {63, "90"},
    {64, "266.7", "", {3, 8}},         // divided the other way round
    {64, "0.4", "", {3, 8}},           // a fraction, not a percentage
    {65, "71"},                        // Fahrenheit into Celsius instead
    {65, "288"},                       // 32 not added
    {67, "DIV"},
    {67, "ADD"},
    {69, "most", "most"},
    {69, "high", "low"},
    {70, "degrees"},
    {70, "gradians"},
    {72, "byte"},
    {72, "order"},
};

TEST(QuizRefusedAnswers, Chapter13) { quiztest::expectRefused(13, kRefused); }

} // namespace
