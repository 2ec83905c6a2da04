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
    {35, "label"},
    {35, "task"},
    {36, "JSR"},                 // calls a routine and comes back
    {36, "MCR"},
    {37, "JMP"},
    {37, "SBR"},
    {38, "JSR"},                         // calls a routine and comes back
    {38, "MCR"},                         // solves the rungs with their outputs off
    {38, "LBL"},
    {39, "JMP"},
    {39, "SBR"},
    {40, "JSR"},
    {40, "MCR"},
    {40, "RES"},                         // clears Count, does not stop it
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
    {48, "MCR"},                          // its rungs run false: the TON is reset
    {48, "RES"},
    {48, "JSR"},
    {49, "JMP"},
    {49, "JSR"},
    {51, "JSR"},
    {51, "LBL"},
    {55, "JSR", "LBL"},
    {57, "JMP"},
    {57, "SBR"},
    {62, "latched"},
    {62, "conditional"},
    {67, "jumped"},
    {67, "inhibited"},
    {67, "latched"},
    {69, "Process"},
    {69, "Master"},
    {74, "cascaded"},
    {75, "terminal", "fault"},
    {75, "bit", "warning"},
};

TEST(QuizRefusedAnswers, Chapter10) { quiztest::expectRefused(10, kRefused); }

} // namespace
