// Chapter 16's typed questions against the answers they must refuse: the
// other level, system or measure, a digit dropped from a time, the alarm
// handled by a person taken for the one hidden by logic.

#include "tests/quiz/keys/refusedanswers.h"

#include <gtest/gtest.h>

namespace {

const QList<quiztest::Answer> kRefused{
    {3, "SCADA", "SCADA"},
    {3, "RTU", "HMI"},
    {11, "100", "100"},               // one scan each
    {11, "100", "250"},               // a scan short, half a fill
    {11, "20", "50"},                 // a digit dropped
    {11, "2000", "5000"},
    {11, "200", "200"},
    {18, "cycle"},
    {18, "task"},
    {20, "machine", "machine"},
    {20, "sequential", "continuous"},
    {23, "loop"},
    {23, "station"},
    {32, "30"},                       // a digit dropped
    {32, "35"},                       // added
    {32, "3000"},
    {33, "event", "event"},
    {33, "alarm", "event"},
    {43, "uptime"},
    {43, "scan"},
    {44, "latency", "latency"},
    {44, "downtime", "delay"},
    {44, "availability", "latency"},  // how uptime is given, not the measure's name
    {46, "routine"},
    {46, "program"},
    {47, "cycle"},
    {47, "poll"},
    {48, "analog"},
    {48, "binary"},
    {48, "continuous"},
    {49, "digital"},
    {49, "discrete"},
    {50, "overflow"},
    {50, "flood"},
    {51, "hierarchy"},
    {51, "colour"},
    {51, "style guide"},
    {52, "continuous"},
    {52, "discrete"},
    {56, "proprietary"},
    {56, "closed"},
    {59, "information"},
    {59, "overload"},
    {64, "hard"},
    {64, "function"},
    {65, "soft"},
    {65, "function"},
    {66, "trend"},
    {66, "backup"},
    {66, "alarm summary"},
    {68, "transmitter"},
    {68, "telemetry"},
    {72, "event"},
    {72, "alarm"},
    {73, "2", "2"},                   // both controlling at once
    {73, "1", "1"},
    {73, "3", "1"},
    {83, "hierarchy"},
    {83, "overview"},
    {88, "flooding"},                 // many alarms at once, not a chain
    {88, "first-out"},
    {89, "cascading"},
    {89, "nuisance"},
    {90, "shelved"},                  // set aside by a person, not by logic
    {90, "acknowledged"},
};

TEST(QuizRefusedAnswers, Chapter16) { quiztest::expectRefused(16, kRefused); }

} // namespace
