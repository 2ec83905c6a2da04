// Chapter 6: answers its typed questions must refuse.

#include "tests/quiz/keys/refusedanswers.h"

#include <gtest/gtest.h>

namespace {

TEST(QuizRefusedAnswers, Chapter06)
{
    quiztest::expectRefused(6, {
        {1, "address"},                   // what the name stands in for
        {1, "file"},
        {13, "program"},                  // known to its own program only
        {13, "global"},
        {16, "domain"},
        {16, "namespace"},                // the set of names, not their range
        {21, "element"},                  // a list's part, picked by number
        {21, "bit"},
        {32, "501"},                      // the dimension, not the last index
        {32, "499"},
        {32, "50"},                       // a digit dropped
        {34, "32"},                       // bits, not bytes
        {34, "8"},
        {36, "31"},                       // the last number, not the count
        {36, "30"},
        {36, "3"},
        {38, "25"},                       // one byte an element
        {38, "800"},                      // bits, not bytes
        {38, "96"},                       // the last index times four
        {38, "1000"},
        {44, "name"},
        {44, "type"},
        {49, "slots"},
        {49, "members"},
        {51, "member"},
        {51, "slot"},
        {63, "alias"},                    // the second name, not the owner of the memory
        {63, "parent"},
        {64, "base"},
        {64, "copy"},
        {65, "copy"},                     // a copy has memory of its own
        {65, "base"},
        {66, "structure"},                // named members of mixed types
        {66, "string"},
        {69, "WHILE"},
        {69, "LOOP"},
        {73, "10000"},                    // the number itself
        {73, "1"},                        // the bits written backwards, 00001
        {73, "10"},                       // read as hexadecimal
        {75, "16"},                       // the bits read from the wrong end, 0001 0000
        {75, "1000"},
        {75, "128"},                      // the top bit taken for the one set
        {76, "20"},                       // the number left as it was
        {76, "2"},                        // the digits swapped, 02
        {76, "200"},
        {77, "31"},                       // the last bit, not the count of points
        {77, "30"},
        {81, "scope"},
        {81, "domain"},
        {85, "consumed"},                 // the reading controller's side
        {85, "aliased"},
        {86, "toggle"},                   // what the rung does, not what the bit is
        {86, "flag"},
        {86, "watchdog"},
        {87, "more"},                     // a produced tag is sent once for all
        {87, "same"},
        {88, "scheduled"},                // produced data has its reserved slot
        {88, "cyclic"},
        {93, "90"},                       // the periodic task's share
        {93, "2"},                        // the milliseconds left, not the percentage
        {93, "1"},
        {96, "second"},                   // the index, not the place
        {96, "2"},
        {96, "first"},
        {97, "alias"},
        {97, "own"},
        {99, "task"},                     // runs the program, owns no tags
        {99, "controller"},
        {100, "scoped"},
        {100, "parallel"},
        {101, "consumer"},
        {101, "destination"},
    });
}

} // namespace
