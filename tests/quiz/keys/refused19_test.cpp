// Chapter 19's typed questions against the answers they must refuse: the
// other kind of loop or coordinates, the neighbouring wrist motion or
// sensor, a rate or a force worked out the wrong way round.

#include "tests/quiz/keys/refusedanswers.h"

#include <gtest/gtest.h>

namespace {

const QList<quiztest::Answer> kRefused{
    {4, "position"},
    {4, "sequence"},
    {5, "open"},
    {6, "closed"},
    {8, "feedback"},                  // what gives it, not what it gives
    {8, "error"},
    {8, "open"},
    {11, "3"},                        // the axes that place the tool, not turn it
    {11, "4"},
    {12, "vertical"},
    {14, "pitch"},
    {14, "yaw"},
    {16, "cylindrical"},
    {16, "Cartesian"},
    {19, "point-to-point"},
    {19, "continuous"},
    {21, "speed"},
    {21, "power"},
    {30, "count"},
    {30, "pulse"},
    {34, "stress", "stress"},
    {34, "slip", "force"},
    {35, "strain"},                   // what the gauge reads, not force over area
    {35, "pressure"},
    {35, "torque"},
    {37, "50"},                       // the speed itself
    {37, "25"},                       // the speed halved, not doubled
    {38, "touch"},
    {38, "proximity"},
    {39, "visual"},
    {39, "proximity"},
    {43, "reach"},                    // the words of the question
    {44, "tool"},
    {44, "joint"},
    {46, "program", "program"},
    {46, "routine", "speed"},
    {49, "interlock"},
    {49, "proof"},
    {52, "run"},
    {52, "automatic"},
    {55, "length"},
    {55, "voltage"},
    {56, "stress"},
    {56, "stretch"},
    {57, "proximity"},
    {57, "strain"},
    {66, "thresholds"},
    {66, "pixels"},
    {71, "45"},                       // the count, not its share
    {71, "5"},                        // the parts outside it
    {71, "10"},
    {76, "testing"},                  // checks that the part works
    {76, "sorting"},
    {77, "inspection"},               // looks at the part, does not try it
    {77, "assembly"},
    {79, "oil"},
    {79, "gas"},
    {81, "current"},
    {81, "spark"},
    {82, "accuracy", "accuracy"},
    {82, "resolution", "payload"},
    {85, "image"},
    {85, "shape"},
    {87, "node"},                     // a state, not a choice between states
    {87, "leaf"},
    {88, "algorithm"},
    {88, "rule"},
    {89, "rules"},
    {89, "facts"},
    {90, "predicate", "predicate"},
    {90, "fuzzy", "predicate"},
    {91, "predicate"},
    {91, "object"},
    {93, "safety"},
    {93, "weight"},
};

TEST(QuizRefusedAnswers, Chapter19) { quiztest::expectRefused(19, kRefused); }

} // namespace
