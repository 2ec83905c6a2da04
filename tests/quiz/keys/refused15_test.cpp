// Chapter 15's typed questions against the answers they must refuse: the
// neighbouring device or layout, the other kind of network, a frame's data
// field taken for the whole frame, a byte counted for a bit.

#include "tests/quiz/keys/refusedanswers.h"

#include <gtest/gtest.h>

namespace {

const QList<quiztest::Answer> kRefused{
    {16, "routine"},
    {16, "program"},
    {18, "RS-485"},
    {18, "ribbon"},
    {21, "WAN"},
    {21, "VLAN"},
    {22, "WAN"},
    {22, "star"},
    {25, "bus"},
    {25, "star"},
    {27, "topology"},
    {27, "checksum"},
    {30, "bandwidth"},
    {30, "latency"},
    {33, "repeater"},
    {33, "gateway"},
    {34, "poll"},
    {34, "frame"},
    {37, "40", "", {20, 20}},         // added, not multiplied
    {37, "1", "", {20, 20}},
    {39, "switch"},                   // sends only to the destination's port
    {39, "router"},
    {40, "switch"},
    {40, "router"},
    {41, "hub"},
    {41, "router"},
    {47, "backbone"},
    {47, "ring"},
    {51, "1000"},                     // multiplied by the speed
    {51, "100"},
    {58, "4"},
    {58, "8"},
    {66, "1"},                        // counted from the top
    {66, "6"},
    {83, "switches"},
    {83, "routers"},
    {84, "2"},
    {84, "0"},
    {85, "peer", "master"},
    {85, "infrastructure", "infrastructure"},
    {91, "4"},                        // one more, as if the switch had a cable of its own
    {91, "6"},                        // a full mesh's links
    {92, "46"},                       // the smallest data field
    {92, "1500"},
    {96, "1518"},
    {96, "46"},
    {96, "64"},
    {98, "OSI"},
    {98, "SCADA"},
    {101, "polled", "polled"},
    {101, "master", "slave"},
};

TEST(QuizRefusedAnswers, Chapter15) { quiztest::expectRefused(15, kRefused); }

} // namespace
