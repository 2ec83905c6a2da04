// Chapter 4: answers its typed questions must refuse.

#include "tests/quiz/keys/refusedanswers.h"

#include <gtest/gtest.h>

namespace {

TEST(QuizRefusedAnswers, Chapter04)
{
    quiztest::expectRefused(4, {
        {22, "programming"},              // a printer does not program the controller
        {22, "field"},
        {23, "15"},                       // the metres, not the feet
        {23, "500"},
        {24, "downloading"},              // the other way, into the controller
        {24, "saving"},
        {25, "panel"},
        {25, "station"},
        {29, "cross-reference"},          // one part of it
        {29, "listing"},
        {32, "uploading"},
        {32, "forcing"},
        {33, "SCADA"},
        {33, "server"},
        {34, "central"},
        {34, "remote"},
        {35, "parallel"},                 // eight bits at once on eight wires
        {35, "Ethernet"},
        {36, "12000", "", {12000}},       // the bits, not the characters
        {36, "1500", "", {12000}},        // eight bits a character, start and stop forgotten
        {36, "120", "", {12000}},
        {37, "bytes", "second"},
        {37, "bits", "minute"},
        {38, "RS-485"},
        {38, "USB"},
        {39, "LEDs", "LEDs"},
        {39, "LCDs", "CRTs"},
        {40, "ASCII coded"},              // the serial devices' code
        {40, "coded"},
        {41, "selector"},
        {41, "rotary"},
        {44, "CPU", "CPU"},
        {44, "ALU", "I/O"},
        {49, "address"},
        {49, "segment"},
        {50, "FAULT"},                    // a stopped processor, not a force
        {50, "I/O"},
        {51, "trend"},                    // a graph of one value, not a product's settings
        {51, "alarm"},
        {66, "Cross Reference"},          // what it does, not what the menu calls it
        {66, "Search"},
        {71, "Simulator"},
        {71, "REZuzer"},                  // the programming software, not the simulator
        {77, "programming"},
        {77, "field"},
        {79, "1234", "", {1234}},         // the count itself, what the display reads
        {79, "4096", "", {1234}},
        {79, "1000", "", {1234}},
        {83, "100"},
        {83, "1000"},
        {85, "100", "", {2}},             // ten to the power two, the one forgotten
        {85, "10000", "", {4}},
        {85, "20", "", {2}},
        {85, "9", "", {2}},
    });
}

} // namespace
