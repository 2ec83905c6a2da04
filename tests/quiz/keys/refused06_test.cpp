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
        {21, "tag"},
        {32, "100", "", {100}},           // the dimension, not the last index
        {32, "101", "", {100}},
        {34, "32"},                       // bits, not bytes
        {34, "8"},
        {36, "100", "", {100}},           // the last number, not the count
        {36, "99", "", {100}},
        {38, "10", "", {10}},             // one byte an element
        {38, "320", "", {10}},            // bits, not bytes
        {38, "36", "", {10}},             // the last index times four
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
        {73, "45", "", {45}},             // the number itself
        {73, "10110100", "", {45}},       // the bits written backwards
        {73, "2D", "", {45}},             // in hexadecimal
        {75, "200", "", {200}},           // the pattern read without its sign
        {75, "-72", "", {200}},           // sign and size, as if the top bit only made it negative
        {75, "-55", "", {200}},           // the bits turned over, the one not added
        {76, "69", "", {69}},             // the number left in decimal
        {76, "54", "", {69}},             // the digits swapped
        {76, "1000101", "", {69}},        // in binary
        {77, "16", "", {16}},             // the count of points, not the last bit
        {77, "17", "", {16}},
        {81, "scope"},
        {81, "domain"},
        {85, "consumed"},                 // the reading controller's side
        {85, "aliased"},
        {86, "0", "", {0, 1}},            // the bit as it stood
        {86, "1", "", {1, 3}},
        {86, "1", "", {0, 2}},            // turned over once, not once a scan
        {86, "0", "", {1, 4}},
        {87, "more"},                     // a produced tag is sent once for all
        {87, "same"},
        {88, "scheduled"},                // produced data has its reserved slot
        {88, "cyclic"},
        {93, "5", "", {1}},               // the periodic task's share
        {93, "19", "", {1}},              // the milliseconds left, not the percentage
        {93, "90", "", {1}},
        {96, "2", "", {2}},               // the index, not the place
        {96, "1", "", {2}},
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
