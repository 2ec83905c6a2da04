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
    {29, "High", "", {15, 14}},           // 14 is below the preset 15
    {29, "Low", "", {12, 12}},            // reaching the preset is done
    {29, "Low", "", {10, 19}},            // counting past the preset keeps it done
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
    {38, "7", "", {7, 4}},                // the down counts forgotten
    {38, "11", "", {7, 4}},               // the down counts added
    {39, "Yes", "", {8, 4}},              // 4 cars inside, below the preset 5
    {40, "-2"},                           // the start of 4 forgotten
    {40, "2"},                            // the last two down counts forgotten
    {40, "4"},                            // the counts undone, the start kept
    {40, "16"},                           // every pulse counted up
    {42, "13", "", {6, 7}},               // the sum for the product
    {42, "7", "", {6, 7}},
    {43, "46", "", {6, 40}},
    {44, "30", "", {30, 50}},             // stopped at the preset
    {44, "20", "", {30, 50}},             // the count past the preset alone
    {44, "0", "", {30, 50}},              // taken as reset at its preset
    {55, "32767", "", {5}},               // the count never stood still
    {55, "32769", "", {5}},               // counted up both times
    {56, "No", "", {20000, 14000}},       // 34000 is past 32767
    {56, "Yes", "", {18000, 12000}},      // 30000 fits
    {56, "No", "", {24000, 24000}},
    {60, "reciprocating"},
    {60, "nested"},
    {61, "reciprocating"},
    {62, "1800"},                         // seconds, not milliseconds
    {62, "30000"},
    {62, "180000"},                       // a digit dropped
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
