// Chapter 14's typed questions against the answers they must refuse: the
// neighbouring word of the loop, the error's sign turned round, the gain
// taken for the band, a ratio divided the wrong way.

#include "tests/quiz/keys/refusedanswers.h"

#include <gtest/gtest.h>

namespace {

const QList<quiztest::Answer> kRefused{
    {26, "product"},
    {26, "batch"},
    {36, "manipulated"},              // the quantity changed, not the one held
    {36, "control"},
    {36, "setpoint"},
    {36, "controlled"},               // not the course's name for it
    {61, "transmitter"},              // sends a standard signal on
    {61, "sensor"},
    {63, "open"},
    {63, "feedback"},
    {63, "sequence"},
    {64, "error"},
    {64, "setpoint"},
    {67, "setpoint"},
    {67, "output"},
    {69, "gain"},
    {69, "response"},
    {70, "gain"},
    {70, "sensitivity"},
    {71, "sensitivity"},              // a sensor's gain, not a controller's
    {71, "offset"},
    {72, "10"},                       // the output, not the factor
    {72, "ratio"},
    {72, "amplifier"},
    {73, "transient"},
    {73, "transfer"},
    {74, "transient", "transient"},
    {74, "overshoot", "settling"},
    {75, "feedback"},
    {75, "error"},
    {76, "error"},
    {76, "process variable"},
    {77, "6"},                        // the size of it, not its name
    {77, "offset"},
    {77, "disturbance"},
    {78, "0.17", "", {10, 60}},       // volts not turned into millivolts
    {78, "600", "", {10, 60}},        // multiplied
    {86, "negative", "negative"},
    {86, "direct", "reverse"},
    {88, "positive"},
    {95, "1.8", "", {5, 9}},          // metres not turned into centimetres
    {95, "45", "", {5, 9}},           // multiplied
    {100, "60", "", {200, 800, 50, 40}}, // the gap in degrees, not percent
    {100, "11", "", {200, 800, 50, 40}}, // the range taken as 800
    {107, "2000", "", {2000, 20}},    // the whole range
    {107, "100", "", {2000, 20}},     // divided by the band
    {108, "4", "", {4}},              // the band, not the gain
    {108, "400", "", {4}},
    {109, "2"},                       // the gain, not the band
    {109, "200"},
    {110, "setpoint"},
    {110, "rate"},
    {118, "integral"},                // acts on the error summed over time
    {118, "reset"},
    {118, "proportional"},
};

TEST(QuizRefusedAnswers, Chapter14) { quiztest::expectRefused(14, kRefused); }

} // namespace
