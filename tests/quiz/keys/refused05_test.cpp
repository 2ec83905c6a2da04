// Chapter 5: answers its typed questions must refuse.

#include "tests/quiz/keys/refusedanswers.h"

#include <gtest/gtest.h>

namespace {

TEST(QuizRefusedAnswers, Chapter05)
{
    quiztest::expectRefused(5, {
        {35, "seal"},                     // holds the motor on: the opposite of jogging
        {35, "start"},
        {36, "reset"},
        {36, "start"},
        {37, "fault-tolerant"},           // keeps working; fail-safe stops
        {37, "redundant"},
        {38, "double"},
        {38, "backup"},
        {41, "wiring"},                   // the wiring drawing shows the wires, not the places
        {41, "schematic"},
        {48, "MCB"},
        {48, "CPU"},
        {49, "duct"},
        {49, "bus"},
        {62, "logical"},
        {62, "real"},
        {67, "output"},
        {67, "external"},
        {70, "1.5", "", {80, 20, 30}},    // volts over milliamps, the thousand forgotten
        {70, "2500", "", {80, 20, 30}},   // the upper resistor
        {70, "4000", "", {80, 20, 30}},   // both together
        {71, "1500", "", {80, 20, 30}},   // the lower resistor
        {71, "4000", "", {80, 20, 30}},
        {72, "600", "", {600, 300}},      // the supply's volts across one resistor
        {72, "1200", "", {600, 300}},     // the whole supply across one
        {72, "150", "", {600, 300}},
        {73, "800", "", {70, 30, 24}},    // 24 V over 30 mA, the load's current
        {73, "343", "", {70, 30, 24}},    // over the source's 70 mA
        {74, "bleeder"},                  // the cure, not the current
        {74, "inrush"},                   // a load's start, not an off switch
        {75, "pull-up"},
        {75, "shunt diode"},
        {76, "diode"},                    // the DC coil's suppressor
        {76, "inductor"},
        {82, "Override"},
        {82, "Toggle"},
        {86, "ALU", "CPU"},
        {86, "MCR", "CPU"},               // drops out the I/O, finds no CPU failure
        {92, "fail-safe"},                // stops when it must, does not keep working
        {92, "redundant"},
    });
}

} // namespace
