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
        {48, "10", "", {10}},             // one bit a value
        {48, "40", "", {10}},             // bytes for bits
        {48, "160", "", {10}},            // sixteen bits a value, an INT's
        {49, "UDF"},
        {49, "AOI"},
        {53, "30", "", {10}},             // every member, the REAL too
        {53, "10", "", {10}},             // one a tag
        {57, "warning"},                  // a minor fault is only reported
        {57, "alarm"},
        {58, "yes", "", {500, 420}},      // a scan shorter than the watchdog
        {58, "no", "", {100, 140}},       // a scan longer than the watchdog
        {60, "tolerable"},
        {60, "residual"},                 // what is left after the measures
        {61, "inherent"},
        {61, "zero"},
        {62, "level"},
        {62, "inherent"},
        {65, "3"},
        {65, "5"},
        {65, "three"},
        {69, "1", "", {10}},              // the chance that is left, not the fall
        {69, "99", "", {100}},            // the page's own example, not the values drawn
        {69, "10", "", {100}},
        {71, "virus"},
        {71, "WannaCry"},
        {73, "firewall"},
        {73, "spam"},
        {82, "600", "", {10}},            // a second counted as 100 ms
        {82, "100", "", {10}},            // the starts in one second
        {82, "10", "", {10}},
        {83, "continuous"},               // its scans come at uneven times
        {83, "event"},
        {88, "process", "process"},
        {88, "machine", "motion"},
        {90, "Browse"},
        {90, "Who Active"},
        {91, "break"},                    // halts the program
        {91, "watch"},
        {92, "1", "", {0, 2}},            // one pass, whatever the presses
        {92, "10", "", {10, 9}},          // the count before the presses
        {92, "18", "", {10, 9}},          // two a press
    });
}

} // namespace
