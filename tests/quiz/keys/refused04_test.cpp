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
        {24, "screen"},                   // the whole display, not the program's framed area on it
        {24, "panel"},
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
        {36, "bits"},                     // what each symbol carries, not the unit of the rate
        {36, "hertz"},
        {37, "bytes", "second"},
        {37, "bits", "minute"},
        {38, "RS-485"},
        {38, "USB"},
        {39, "LEDs", "LEDs"},
        {39, "LCDs", "CRTs"},
        {40, "ASCII"},                    // the serial devices' code
        {40, "binary"},
        {41, "selector"},
        {41, "rotary"},
        {44, "CPU", "CPU"},
        {44, "ALU", "I/O"},
        {49, "address"},
        {49, "segment"},
        {50, "views"},                    // what shows in a window, not the window
        {50, "dialogs"},                  // one kind of window only
        {51, "HMI"},                      // what a panel is, not the terminals' name
        {51, "Varnholt"},                 // the simulator, not its terminals
        {66, "Varnholt"},                 // the simulator itself, not the package it follows
        {66, "Morvend"},
        {71, "Simulator"},
        {71, "REZuzer"},                  // the programming software, not the simulator
        {77, "programming"},
        {77, "field"},
        {79, "ASCII"},
        {79, "binary"},                   // 16#5678 read as plain binary is 22136, not the display
        {83, "100"},
        {83, "1000"},
        {85, "90", "", {2}},              // nine for each dial, added up as tens
        {85, "999", "", {2}},             // a dial too many
        {85, "20", "", {2}},
        {85, "9", "", {2}},
    });
}

} // namespace
