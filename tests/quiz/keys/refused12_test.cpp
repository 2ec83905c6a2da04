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
    {25, "256", "", {8}},             // one past the largest
    {25, "127", "", {8}},             // a sign bit kept
    {26, "least"},
    {27, "32768"},
    {27, "65535"},                    // the unsigned range
    {28, "4095", "", {3}},            // twelve bits read as binary
    {28, "1000", "", {3}},
    {29, "0"},
    {30, "1"},
    {31, "degree"},
    {33, "MVM"},
    {33, "COP"},
    {34, "MOV"},
    {34, "mask"},
    {35, "9", "", {10}},              // the last index, not the count
    {35, "11", "", {10}},
    {36, "7", "48"},                  // a LIFO's order
    {36, "63", "48"},
    {36, "63", "12"},                 // the unload before the loads forgotten
    {37, "Word-to-Array"},            // the name turned round
    {37, "word"},
    {37, "Array-to-Array"},
    {38, "Array-to-Word"},
    {38, "Word-to-Word"},
    {39, "8", "33"},                  // a FIFO's order
    {39, "50", "8"},
    {39, "50", "21"},                 // the unload before the load forgotten
    {40, "Word-to-Word"},
    {40, "array"},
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
    {54, "word"},
    {54, "stack"},
    {58, "binary"},                   // plain binary is the other code
    {58, "Gray code"},
    {58, "hexadecimal"},
    {59, "0", "", {42}},
    {59, "42", "", {42}},             // the MOV alone, the ADD below it missed
    {60, "41", "", {2}},              // counted from the top, as a LIFO
    {60, "14", "", {2}},
    {65, "BSR"},
    {65, "Right"},
    {66, "words"},
    {66, "bytes"},
    {72, "LFL", "LFU"},               // the LIFO pair
    {72, "FFL", "Load"},              // one instruction twice
};

TEST(QuizRefusedAnswers, Chapter12) { quiztest::expectRefused(12, kRefused); }

} // namespace
