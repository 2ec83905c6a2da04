// Chapter 3: answers its typed questions must refuse.

#include "tests/quiz/keys/refusedanswers.h"

#include <gtest/gtest.h>

namespace {

TEST(QuizRefusedAnswers, Chapter03)
{
    quiztest::expectRefused(3, {
        {31, "remote"},
        {31, "analog"},
        {32, "slots"},                    // where the modules plug in
        {32, "racks"},
        {33, "remote"},                   // where I/O stands, not how it is chosen
        {33, "discrete"},
        {34, "slot"},                     // one part of the address only
        {34, "tag"},
        {36, "fixed"},
        {36, "remote"},
        {37, "analog"},
        {37, "binary"},
        {38, "true", "true"},             // one state twice
        {38, "high", "low"},              // voltage levels, not the states read
        {40, "bytes"},
        {40, "words"},
        {43, "current", "time"},
        {43, "voltage", "voltage"},
        {44, "filter"},                   // smooths the signal, decides nothing
        {44, "isolation"},
        {45, "filtering"},
        {45, "insulation"},
        {46, "yes", "", {50}},            // above the 25 V rating
        {46, "no", "", {25}},             // at the rating, which it may take
        {47, "rectifier"},
        {47, "transistor"},
        {48, "24"},                       // the usual DC input voltage, not TTL
        {48, "12"},
        {49, "twisted"},
        {49, "armoured"},
        {50, "input", "input"},
        {50, "analog", "output"},
        {53, "diode", "MOV"},             // the DC coil's part
        {53, "snubber", "fuse"},
        {54, "relay", "transistor"},
        {54, "power", "triac"},           // the AC output's device
        {55, "AC"},                       // a voltage that reverses
        {55, "TTL"},
        {57, "latches"},
        {57, "images"},
        {58, "binary"},                   // plain binary would give 1100 for 12
        {58, "ASCII"},
        {59, "scanning"},
        {59, "BCD"},
        {60, "decimal"},
        {60, "BCD"},
        {62, "8"},                        // one point a digit
        {62, "4"},                        // one switch's digits
        {62, "32"},
        {64, "RMS"},                      // the meter's 230 V
        {64, "average"},
        {66, "1", "", {}},                // the peak itself
        {66, "1.414", "", {}},            // the 2 V from -1 V to +1 V taken as the peak
        {66, "0.5", "", {}},              // half the peak
        {67, "transformer"},
        {67, "transmitter"},
        {69, "temperature", "resistance"}, // an RTD's quantity
        {69, "voltage", "current"},
        {70, "analog"},
        {70, "proportional"},
        {72, "temperature", "voltage"},   // a thermocouple's
        {72, "resistance", "resistance"},
        {73, "force", "force"},
        {73, "weight", "volume"},
        {74, "force"},                    // what acts, not what it gives over an area
        {74, "stress"},
        {75, "filter"},
        {75, "transducer"},
        {76, "decrease"},                 // squeezed, not stretched
        {76, "same"},
        {77, "increase"},
        {77, "rise"},
        {78, "digital"},
        {78, "displacement"},
        {79, "strain gauge"},             // the gauge alone, not the block
        {79, "LVDT"},
        {80, "pitot"},
        {80, "orifice"},
        {81, "P2"},                       // the throat's pressure falls
        {81, "same"},
        {83, "voltage", "heat"},
        {83, "current", "heat"},
        {84, "commutator"},               // switches the current, carries no winding
        {84, "brush"},
        {85, "power"},
        {85, "speed"},
        {87, "voltage"},                  // a stepper's speed follows its pulses
        {87, "steps"},
        {88, "AC", "AC"},
        {88, "DC", "DC"},
        {89, "ADC"},                      // the input's converter
        {89, "ASCII"},
        {90, "accuracy"},
        {90, "range"},                    // the 16 mA span is the same
        {91, "positive", "positive"},
        {91, "up", "down"},
        {92, "0000101", "", {5}},         // the digit in binary, without the 011 in front
        {92, "0110110", "", {5}},
        {92, "53", "", {5}},              // the code in decimal
        {93, "BCD"},
        {93, "EBCDIC"},
        {95, "process"},                  // keeps flows and levels steady
        {95, "servo"},
        {96, "hardware"},
        {96, "high"},
        {97, "tachometer"},               // tells the speed, not the position
        {97, "resolver"},
        {98, "incremental", "incremental"},
        {98, "absolute", "gray"},
        {99, "encoder"},                  // gives pulses, not a voltage
        {99, "resolver"},
        {100, "phase"},
        {100, "parallel"},
        {101, "position"},
        {101, "homing"},
        {102, "incremental"},             // needs a homing move
        {102, "gray"},
        {105, "8"},                       // the 1 taken for the 8s bit
        {105, "2"},                       // the code read backwards, 0010
        {105, "0100"},                    // the code, not the digit
        {108, "20", "400"},               // the turns of the motor for 20 of the screw
        {108, "1", "1"},
        {108, "20", "20"},
    });
}

} // namespace
