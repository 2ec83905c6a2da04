// Chapter 9's typed questions against the answers they must refuse: the
// neighbouring counter bit or instruction, a count that stops at 0 or at
// its preset, the sum taken for the product.

#include "tests/quiz/keys/refusedanswers.h"

#include <gtest/gtest.h>

namespace {

const QList<quiztest::Answer> kRefused{
    {21, "up", "up"},                     // one kind twice
    {21, "CTU", "TON"},
    {22, "underflow"},                    // the other end of the range
    {22, "UN"},
    {22, "DN"},
    {23, "overflow"},
    {23, "OV"},
    {24, "OTU"},
    {24, "CTD"},
    {25, "leading", "leading"},
    {25, "first", "last"},
    {25, "on", "off"},
    {27, "CTD"},
    {27, "TON"},
    {28, "CD"},                           // the down counter's bit
    {28, ".CD"},
    {28, "DN"},
    {29, "High", "", {15, 8, 3}},         // 11 is below the preset 15
    {29, "Low", "", {12, 8, 4}},          // reaching the preset is done
    {29, "High", "", {15, 12, 2}},        // the accumulated value alone read against the preset
    {30, "1"},
    {30, "preset"},                       // a reset does not load the preset
    {31, "ACC"},
    {33, "CTU"},
    {34, "CU"},
    {34, ".CU"},
    {35, "20", "", {15, 12, 5}},          // counted up, not down
    {35, "7", "", {15, 12, 5}},           // taken from the preset
    {36, "Yes", "", {15, 12, 5}},         // 10 is below the preset 12
    {38, "8", "", {7, 4}},                // the reset forgotten
    {38, "4", "", {7, 4}},                // the down counts forgotten
    {39, "Yes", "", {8, 4}},              // 4 cars inside, below the preset 5
    {40, "-2", "", {3, 5}},               // the later counts forgotten
    {40, "2", "", {3, 7}},                // the sign lost: 3 - 7 + 2 is -2
    {40, "10", "", {9, 3}},               // the last two down counts forgotten
    {42, "13", "", {6, 7}},               // the sum for the product
    {42, "7", "", {6, 7}},
    {43, "46", "", {6, 40}},
    {44, "30", "", {30, 50}},             // the preset, where the reset cleared it
    {44, "50", "", {30, 50}},             // the reset rung forgotten
    {44, "0", "", {30, 50}},              // cleared, and the count after it lost
    {55, "32767", "", {5}},               // the count never stood still
    {55, "32769", "", {5}},               // counted up both times
    {56, "No", "", {20767, 14000}},       // 34767 is past 32767
    {56, "Yes", "", {18767, 12000}},      // 30767 fits
    {56, "Yes", "", {8767, 24000}},       // reaching 32767 is still inside the range
    {60, "reciprocating"},
    {60, "nested"},
    {61, "reciprocating"},
    {62, "600", "", {10}},                // seconds, not milliseconds
    {62, "10000", "", {10}},
    {63, "7", "", {7}},                   // minutes, not seconds
    {63, "4200", "", {7}},
    {64, "60", "", {40, 60}},             // the count now, not the preset
    {64, "41", "", {40, 60}},             // one count past the preset
    {66, "accumulated"},
    {67, "preset"},
    {68, "OTU"},
    {74, "32768"},                        // one past the end
    {74, "65535"},                        // the unsigned range
    {75, "354", "", {200, 150, 4}},       // the sum for the product
    {75, "30000", "", {200, 150, 4}},     // the third counter left out
};

TEST(QuizRefusedAnswers, Chapter09) { quiztest::expectRefused(9, kRefused); }

} // namespace
