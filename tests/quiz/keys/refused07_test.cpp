// Chapter 7's typed questions against the answers they must refuse: the
// opposite contact state, the neighbouring instruction or term, the scan
// arithmetic slipped.

#include "tests/quiz/keys/refusedanswers.h"

#include <gtest/gtest.h>

namespace {

const QList<quiztest::Answer> kRefused{
    {31, "ladder", "transfer"},      // the new logic named for the old
    {31, "relay", "download"},       // moving a program, not rewriting logic
    {32, "condition"},               // the rung condition, not the path
    {34, "inputs", "outputs"},       // the field devices, not the rung's elements
    {34, "contacts", "contacts"},    // one kind twice
    {35, "channel"},                 // a module's point, not a place in memory
    {35, "state"},
    {36, "series"},
    {36, "rungs"},
    {37, "closed"},                  // a contact's state, not the name of the state
    {37, "open"},
    {38, "address"},
    {38, "type"},
    {39, "closed"},                  // XIC is drawn like a normally open contact
    {40, "parallel"},
    {41, "series"},
    {43, "closed"},
    {45, "OFF", "address"},          // a true rung turns its output on
    {45, "ON", "tag"},
    {47, "outputs"},
    {48, "inputs"},
    {49, "open"},                    // a wired stop is normally closed
    {52, "seal-in"},                 // the seal-in drops out, the latch stays
    {52, "energized"},
    {59, "50"},                      // the scans, not their milliseconds
    {59, "2"},
    {59, "200"},
    {61, "2"},                       // one press counted, not all five
    {61, "5"},                       // the presses, not their milliseconds
    {61, "2500"},                    // the time the button is held, not the pulse
    {63, "Download"},
    {63, "Online"},
    {68, "slots"},                   // a module's place in the rack
    {68, "rungs"},
    {70, "input", "input"},          // one kind twice
    {70, "output", "output"},
    {74, "upload"},                  // the other way round
    {76, "closed"},
    {77, "200"},                     // every scan of the press
    {77, "2"},
    {79, "relay", "logic"},          // the old diagram, not the language
    {79, "ladder", "diagram"},
    {82, "latch"},
    {82, "retentive"},
    {82, "timer"},
    {83, "rung"},
    {83, "download"},
    {85, "weld"},
    {88, "1", "16"},                 // counted from 1
    {88, "0", "16"},                 // the last point off by one
    {89, "10"},                      // scans a second, not a minute
    {89, "36000"},                   // multiplied
    {90, "360"},                     // the product for the quotient
    {90, "11"},                      // one scan too many
};

TEST(QuizRefusedAnswers, Chapter07) { quiztest::expectRefused(7, kRefused); }

} // namespace
