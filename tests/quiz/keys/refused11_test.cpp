// Chapter 11's typed questions against the answers they must refuse: the
// neighbouring sequencer instruction or parameter, a bit value twice, the
// OR of a word and a mask for their AND.

#include "tests/quiz/keys/refusedanswers.h"

#include <gtest/gtest.h>

namespace {

const quiz::Values kNoBits{0, 0, 0, 0, 0};

const QList<quiztest::Answer> kRefused{
    {21, "SQC"},
    {21, "drum"},                        // what the instruction takes the place of
    {22, "cam"},
    {22, "ratchet"},
    {23, "time", "time"},
    {23, "timer", "sensor"},
    {24, "drum"},                        // one kind of sequencer, not the name
    {24, "matrix"},
    {25, "file"},
    {25, "mask"},
    {26, "1", "1"},
    {28, "20"},                          // the sum for the product
    {28, "16"},
    {29, "file"},
    {29, "control"},
    {30, "11111111", "", kNoBits},       // OR, not AND
    {30, "11011011", "", kNoBits},       // the input unmasked
    {31, "10111111", "", kNoBits},       // OR, not AND
    {31, "10101010", "", kNoBits},       // the mask alone
    {33, "SQO"},
    {33, "SQC"},
    {35, "SQL"},
    {35, "SQC"},
    {36, "program"},
    {37, "SQO"},
    {37, "SQC"},
    {38, "function", "mask"},
    {38, "instruction", "file"},
    {39, "Dest"},
    {39, "File"},
    {40, "11111111"},                    // OR, not AND
    {40, "11101011"},                    // the step unmasked
    {40, "10111111"},                    // the mask alone
    {41, "0", "0"},
    {44, "Source"},                       // the steps, not what passes them
    {44, "Destination"},
    {44, "15"},                           // the mask's value, not the operand
    {46, "Position"},
    {47, "Length"},
    {49, "load"},
    {49, "copy"},
    {51, "length"},
    {55, "SQO"},
    {55, "SQC"},
    {57, "20"},                          // the sum for the product
    {59, "TON", "SQC"},
    {59, "RTO", "SQO"},
    {63, "SQL"},
    {63, "SQC"},
    {64, "11"},                          // the sum for the product
    {64, "35"},                          // the start step counted as a step
    {65, "DN"},
    {65, "ER"},
    {67, "timer"},                        // times the steps, does not send them
    {67, "counter"},
    {67, "mask"},
    {69, "SQO", "mask"},
    {69, "SQC", "control"},
    {71, "Position"},
    {71, "Mask"},
    {72, "Position"},
    {73, "Mask"},
    {73, "Dest"},
    {74, "Dest"},
    {75, "Length"},
    {76, "SQL"},
    {76, "SQC"},
    {78, "Dest"},
    {78, "Length"},
    {79, "SQO"},                          // sends a file out, does not store into it
    {79, "SQC"},
    {79, "COP"},
    {80, "SQL"},
    {80, "SQC"},
};

TEST(QuizRefusedAnswers, Chapter11) { quiztest::expectRefused(11, kRefused); }

} // namespace
