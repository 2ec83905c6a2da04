// Chapter 18's typed questions against the answers they must refuse: the
// neighbouring term (the chart of steps for the diagram of blocks, the
// compiler for the assembler), a word of the question that is not the
// answer, a result worked out left to right.

#include "tests/quiz/keys/refusedanswers.h"

#include <gtest/gtest.h>

namespace {

const QList<quiztest::Answer> kRefused{
    {2, "LD"},                        // the graphical languages
    {2, "ladder"},
    {2, "SFC"},
    {2, "FBD"},
    {3, "common", "common"},
    {3, "data", "programming"},
    {9, "last"},                      // the words of the question
    {9, "final"},
    {9, "reset"},
    {10, "TRUE"},
    {10, "on"},
    {10, "1"},
    {15, "FILL"},
    {15, "DRAIN"},
    {17, "transition"},
    {17, "action"},
    {35, "head", "head"},
    {35, "name", "variables"},
    {37, "SFC"},                      // the chart of steps
    {37, "LD"},
    {37, "ladder"},
    {39, "cyclic"},
    {39, "periodic"},
    {40, "variable"},
    {40, "derived"},
    {43, "output", "input"},
    {43, "input", "input"},
    {45, "input", "input"},
    {46, "stored"},
    {46, "qualified"},
    {47, "implicit"},
    {48, "explicit"},
    {52, "SFC", "structured text"},
    {52, "IL", "FBD"},
    {52, "ST", "ST"},
    {54, "periods"},
    {54, "commas"},
    {57, "digit"},
    {57, "number"},
    {61, "operator"},
    {61, "label"},
    {62, "single", "single"},
    {62, "short", "long"},
    {66, "operator"},                 // ADD, not what it works on
    {66, "result"},
    {73, "TRUE", "TRUE"},             // 10 - 2 * 3 taken left to right, 24
    {73, "FALSE", "FALSE"},
    {75, "loop"},
    {75, "CASE"},
    {81, "TRUE", "TRUE"},
    {81, "1", "on"},
    {84, "expression"},
    {84, "line"},
    {85, "compiler"},                 // translates a whole high-level source
    {85, "linker"},
    {87, "operand"},
    {87, "machine"},
    {98, "literals"},
    {98, "identifiers"},
    {101, "transition"},
    {101, "qualifier"},
    {102, "flag"},
    {102, "step"},
    {103, "instance"},
    {103, "jump"},
    {104, "logic"},
    {104, "code"},
    {105, "variable"},
    {105, "identifier"},
    {106, "hyphen"},
    {106, "dot"},
    {106, "blank"},
    {107, "action"},                  // what a step does, not what moves it on
    {107, "timer"},
    {107, "token"},
    {111, "assembler"},
    {111, "linker"},
};

TEST(QuizRefusedAnswers, Chapter18) { quiztest::expectRefused(18, kRefused); }

} // namespace
