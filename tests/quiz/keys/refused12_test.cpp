// Chapter 12's typed questions against the answers they must refuse: a
// move named the other way round, the other stack's order, the off-by-one
// of an index or of a largest value, plain binary for BCD.

#include "tests/quiz/keys/refusedanswers.h"

#include <gtest/gtest.h>

namespace {

const QList<quiztest::Answer> kRefused{
    {21, "word"},
    {21, "bit"},
    {22, "least"},
    {23, "8"},                        // the register's length
    {23, "2"},
    {24, "32"},                       // a DINT
    {24, "15"},                       // the highest bit number
    {25, "65536"},                    // one past the largest
    {25, "32767"},                    // a sign bit kept
    {26, "least"},
    {27, "32768"},
    {27, "65535"},                    // the unsigned range
    {28, "65535"},                    // sixteen bits read as binary
    {28, "10000"},
    {29, "0"},
    {30, "1"},
    {31, "degree"},
    {33, "MVM"},
    {33, "COP"},
    {34, "MOV"},
    {34, "mask"},
    {35, "9"},                        // the last index, not the count
    {35, "11"},
    {36, "25", "7"},                  // a LIFO's order
    {36, "63", "27"},
    {36, "63", "18"},                 // the unload before the loads forgotten
    {37, "COP"},                      // a copy of a block, not words out of it
    {37, "FLL"},
    {38, "MOV"},
    {38, "BTD"},
    {39, "24", "21"},                 // a FIFO's order
    {39, "30", "8"},
    {39, "30", "21"},                 // the unload before the load forgotten
    {40, "MOV"},
    {40, "MVM"},
    {41, "register"},
    {41, "structure"},
    {42, "FIFO", "FIFO"},
    {42, "BSL", "BSR"},
    {43, "word"},
    {43, "bit"},
    {45, "up", "down"},
    {45, "left", "left"},
    {46, "BSL", "BSL"},
    {46, "FFL", "FFU"},
    {47, "BSR"},
    {52, "most"},
    {53, "Position"},
    {54, "stack"},
    {58, "binary"},                   // plain binary is the other code
    {58, "octal"},
    {58, "hexadecimal"},
    {59, "0", "", {42}},
    {59, "47", "", {42}},             // the ADD taken as solved after the MOV
    {60, "41", "", {2}},              // counted from the top, as a LIFO
    {60, "18", "", {2}},
    {60, "56", "", {1}},
    {65, "BSR"},
    {65, "Right"},
    {66, "words"},
    {66, "bytes"},
    {72, "LFL", "LFU"},               // the LIFO pair
    {72, "FFL", "FFL"},               // one instruction twice
};

TEST(QuizRefusedAnswers, Chapter12) { quiztest::expectRefused(12, kRefused); }

} // namespace
