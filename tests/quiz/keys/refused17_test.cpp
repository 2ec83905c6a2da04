// Chapter 17's typed questions against the answers they must refuse: the
// other half of a pair (data and information, client and server, hot and
// cold), a word the course does not teach, a count off by one.

#include "tests/quiz/keys/refusedanswers.h"

#include <gtest/gtest.h>

namespace {

const QList<quiztest::Answer> kRefused{
    {2, "knowledge"},
    {2, "tags"},                      // where they are kept, not what
    {2, "meaning"},
    {3, "analog"},
    {3, "discrete"},                  // not the course's word for it
    {6, "RTU", "HMI"},
    {6, "RTU", "RTU"},
    {8, "cold"},
    {9, "cold", "hot"},
    {12, "event"},
    {13, "15"},                       // off by one
    {13, "17"},
    {13, "4096"},                     // multiplied
    {13, "160"},
    {15, "suppression"},              // done by logic, not by the operator
    {15, "filtering"},
    {16, "shelving"},
    {16, "filtering"},
    {17, "6"},                        // the poll time
    {17, "360"},
    {17, "1"},
    {24, "tree"},
    {24, "flow"},
    {25, "solution", "effect"},
    {25, "effect", "effect"},
    {26, "Improve"},
    {26, "Define"},
    {27, "Measure"},
    {27, "Control"},
    {29, "Office"},
    {29, "Information"},
    {30, "wall"},
    {30, "lock"},
    {34, "lower"},
    {40, "router"},
    {40, "gateway"},
    {41, "2"},
    {41, "1"},
    {42, "authorisation"},            // what a known user may do
    {42, "encryption"},
    {48, "login"},
    {48, "account"},
    {50, "7"},                        // added
    {50, "2.5"},
    {52, "2"},
    {52, "4"},
    {53, "SCADA"},
    {53, "RTU"},
    {62, "slave"},
    {62, "client"},
    {63, "server"},
    {63, "master"},
    {71, "tag"},
    {71, "bit"},
    {72, "address"},
    {72, "port"},
    {74, "TCP"},
    {74, "DHCP"},
    {75, "alarm"},
    {79, "dynamic"},
    {79, "DHCP"},
    {81, "trend"},
    {81, "stamp"},
    {86, "client"},
    {86, "master"},
    {89, "bad"},
    {89, "uncertain"},
    {90, "list"},
    {90, "summary"},
    {91, "gap"},
    {91, "port"},
    {92, "repair"},
    {92, "cure"},
    {93, "priority"},
    {93, "tag"},
    {94, "server"},
    {94, "log"},
    {97, "limit"},
    {97, "delay"},
    {98, "shelving"},
    {98, "suppression"},
    {99, "flooding"},
    {99, "standing"},
};

TEST(QuizRefusedAnswers, Chapter17) { quiztest::expectRefused(17, kRefused); }

} // namespace
