// Chapter 18's typed questions against the answers they must refuse: the
// neighbouring term (the function block for the diagram of blocks, the
// compiler for the assembler), a word of a name that is not the name, a
// result worked out left to right.

#include "tests/quiz/keys/refusedanswers.h"

#include <gtest/gtest.h>

namespace {

const QList<quiztest::Answer> kRefused{
    {2, "text"},                      // the kind of language, not its name
    {2, "ladder"},
    {2, "ladder list"},
    {2, "FBD"},
    {3, "common", "common"},
    {3, "data", "programming"},
    {9, "last scan"},                 // the words of the question
    {9, "scan"},
    {9, "pre-scan"},
    {10, "TRUE"},
    {10, "on"},
    {10, "1"},
    {15, "FILL"},
    {15, "DRAIN"},
    {17, "transition"},
    {17, "action"},
    {35, "head", "head"},
    {35, "name", "variables"},
    {37, "function block"},           // the unit, not the language of boxes
    {37, "block"},
    {37, "SFC"},
    {39, "cyclic"},
    {39, "periodic"},
    {40, "variable"},
    {40, "derived"},
    {43, "output", "input"},
    {43, "input", "input"},
    {45, "left", "right"},            // the sides, not the kinds
    {45, "input", "input"},
    {46, "stored"},
    {46, "qualified"},
    {47, "implicit"},
    {48, "explicit"},
    {52, "function block", "structured text"},
    {52, "IL", "FBD"},
    {52, "ST", "ST"},
    {54, "colons"},
    {54, "commas"},
    {57, "digit"},
    {57, "number"},
    {61, "operator"},
    {61, "label"},
    {62, "single-line", "single-line"},
    {62, "short", "long"},
    {66, "23", "", {5, 3}},           // ADD and MUL taken the other way round
    {66, "8", "", {5, 3}},            // the MUL left out
    {73, "TRUE", "FALSE"},
    {73, "2.75", "24"},               // a division, and left to right
    {75, "7", "", {7}},               // counted as if it stepped by 1
    {75, "3", "", {7}},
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
    {106, "score"},
    {107, "30", "", {30}},            // seconds, not milliseconds
    {107, "60000", "", {30}},         // the preset before the step has lasted it
    {107, "90000", "", {90}},         // the ACC taken past its preset
    {111, "assembler"},
    {111, "linker"},
};

TEST(QuizRefusedAnswers, Chapter18) { quiztest::expectRefused(18, kRefused); }

} // namespace
