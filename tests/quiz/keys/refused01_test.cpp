// Chapter 1: answers its typed questions must refuse.

#include "tests/quiz/keys/refusedanswers.h"

#include <gtest/gtest.h>

namespace {

TEST(QuizRefusedAnswers, Chapter01)
{
    quiztest::expectRefused(1, {
        {2, "relay", "relay"},            // one word for both blanks
        {2, "ladder", "control"},         // the language that came later
        {4, "axis"},                      // one line of travel, not the lines
        {4, "coordinates"},
        {7, "information"},               // what people make of the data
        {7, "signals"},
        {10, "server"},                   // the controller's side, not the viewer's
        {12, "flash", "LED"},             // the lamp, not the liquid-crystal display
        {12, "RAM", "LCD"},               // loses the program without power
        {15, "XML"},                      // the exchange format, not the store
        {15, "external"},
        {16, "HTML"},
        {16, "SQL"},
        {25, "LAN"},
        {25, "RS232"},
        {27, "cycle time"},
        {27, "loop"},
        {28, "I/O"},
        {28, "output"},
        {29, "HMI"},                      // the operator panel, not the screens of a program
        {32, "tags"},
        {32, "rungs"},
        {35, "tag", "image"},             // the input image is the copy of the inputs
        {35, "alias", "map"},
        {37, "aliases"},
        {37, "addresses"},                // what tags stand in for
        {43, "range"},
        {43, "program"},
        {48, "addresses"},                // what the names stand in for
        {48, "aliases"},
        {49, "UDF"},
        {49, "AOI"},
        {53, "address"},                  // a numbered address is what a tag stands in for
        {53, "alias"},                    // the second name itself, not the one it refers to
        {57, "warning"},                  // a minor fault is only reported
        {57, "alarm"},
        {58, "scan"},                     // the time measured, not the timer that trips
        {58, "period"},                   // a periodic task's interval
        {60, "tolerable"},
        {60, "residual"},                 // what is left after the measures
        {61, "inherent"},
        {61, "zero"},
        {62, "level"},
        {62, "inherent"},
        {65, "3"},
        {65, "5"},
        {65, "three"},
        {69, "1"},                        // the chance that is left, one hundredth, not the fall
        {69, "100"},                      // the chance taken away wholly
        {69, "90"},                       // one tenth left
        {71, "virus"},
        {71, "WannaCry"},
        {73, "firewall"},
        {73, "spam"},
        {82, "continuous"},               // its scans come at uneven times
        {82, "event"},                    // runs on an input change, not by the clock
        {83, "continuous"},               // its scans come at uneven times
        {83, "event"},
        {88, "process", "process"},
        {88, "machine", "motion"},
        {90, "Browse"},
        {90, "Who Active"},
        {91, "break"},                    // halts the program
        {91, "watch"},
        {92, "trace"},                    // records values but never halts
        {92, "watch"},
    });
}

} // namespace
