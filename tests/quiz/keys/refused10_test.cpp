// Chapter 10's typed questions against the answers they must refuse: the
// neighbouring program control instruction (a jump for a call, a zone for a
// jump), the opening instruction for the closing one.

#include "tests/quiz/keys/refusedanswers.h"

#include <gtest/gtest.h>

namespace {

const QList<quiztest::Answer> kRefused{
    {21, "JMP"},
    {21, "AFI"},
    {31, "JMPs"},
    {31, "LBLs"},
    {32, "RET"},
    {32, "END"},
    {35, "SBR"},                 // the instruction that begins it, not the routine
    {35, "label"},
    {36, "JSR"},                 // calls a routine and comes back
    {36, "jump to subroutine"},
    {36, "MCR"},
    {37, "JMP"},
    {37, "SBR"},
    {38, "23", "", {30}},                // the label's rung passed over as well
    {38, "30", "", {30}},
    {38, "25", "", {30}},
    {39, "JMP"},
    {39, "SBR"},
    {40, "40", "", {20}},                // the ADD counted while it is passed over
    {40, "21", "", {20}},
    {40, "0", "", {20}},
    {41, "END"},
    {41, "JSR"},
    {42, "labels"},
    {42, "zones"},
    {43, "Download"},
    {43, "Online"},
    {44, "JMPs"},
    {44, "AFIs"},
    {46, "MCR", "END"},
    {46, "JMP", "LBL"},          // the bounds of a jump, not of a zone
    {47, "JSR", "RET"},          // the call stands in the calling routine
    {47, "SBR", "SBR"},
    {48, "5000", "", {2000}},             // timing on while passed over
    {48, "0", "", {2000}},
    {48, "10000", "", {2000}},
    {49, "JMP"},
    {49, "JSR"},
    {51, "JSR"},
    {51, "LBL"},
    {55, "SBR", "Subroutine"},   // one instruction twice
    {55, "JSR", "LBL"},
    {57, "JMP"},
    {57, "SBR"},
    {62, "latched"},
    {62, "conditional"},
    {67, "5", "", {6}},                   // the force left out
    {67, "64", "", {6}},
    {67, "11", "", {6}},
    {69, "Process"},
    {69, "Master"},
    {74, "cascaded"},
    {75, "terminal", "fault"},
    {75, "bit", "warning"},
};

TEST(QuizRefusedAnswers, Chapter10) { quiztest::expectRefused(10, kRefused); }

} // namespace
