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
        {33, "flexible"},                 // the rack controller's I/O, the opposite
        {33, "adaptable"},
        {33, "remote"},
        {34, "slot"},                     // one part of the address only
        {34, "tag"},
        {36, "fixed"},
        {36, "remote"},
        {37, "analog"},
        {37, "binary"},
        {38, "on", "off"},                // the signal's states, not the program's words
        {38, "true", "true"},
        {38, "1", "0"},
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
        {55, "snubber"},                  // across an AC load
        {55, "fuse"},
        {55, "MOV"},
        {57, "latches"},
        {57, "images"},
        {58, "550", "", {550}},           // what FRD makes of it
        {58, "1000", "", {550}},
        {58, "1360", "", {305}},          // the course's example, not the setting drawn
        {59, "scanning"},
        {59, "BCD"},
        {60, "decimal"},
        {60, "BCD"},
        {62, "8", "", {2, 4}},            // one point a digit
        {62, "16", "", {2, 4}},           // one switch's points
        {62, "6", "", {2, 4}},            // switches and digits added
        {64, "12", "", {16, 12}},         // the current, not the level
        {64, "9.6", "", {16, 12}},        // 12/20 of the depth: the 4 mA offset forgotten
        {64, "10", "", {16, 12}},
        {66, "10", "", {10}},             // the peak itself
        {66, "14.14", "", {10}},          // the peak times the root of two
        {66, "5", "", {10}},              // half the peak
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
        {74, "5", "", {500}},             // multiplied by the area
        {74, "500", "", {500}},
        {74, "5000", "", {500}},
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
        {84, "1"},                        // the interlock forgotten
        {84, "one"},
        {85, "power"},
        {85, "speed"},
        {87, "200", "", {20}},            // one turn of the motor
        {87, "10", "", {20}},             // the motor turns for 200 steps divided
        {87, "220", "", {20}},
        {88, "AC", "AC"},
        {88, "DC", "DC"},
        {89, "ADC"},                      // the input's converter
        {89, "ASCII"},
        {90, "12", "", {12}},             // the bits, not the steps
        {90, "4096", "", {12}},           // the whole range's steps
        {90, "8", "", {12}},              // the milliamps, not the steps
        {90, "2047", "", {12}},           // half the largest number
        {91, "positive", "positive"},
        {91, "up", "down"},
        {92, "0000101", "", {5}},         // the digit in binary, without the 011 in front
        {92, "0110110", "", {5}},
        {92, "53", "", {5}},              // the code in decimal
        {93, "BCD"},
        {93, "EBCDIC"},
        {95, "process control"},          // keeps flows and levels steady
        {95, "servo"},
        {96, "hardware"},
        {96, "high"},
        {97, "tachometer"},               // tells the speed, not the position
        {97, "resolver"},
        {98, "incremental", "incremental"},
        {98, "absolute", "gray"},
        {99, "7", "", {7, 3000}},         // the voltage of 1,000 rpm
        {99, "21000", "", {7, 3000}},
        {99, "2.3", "", {7, 3000}},
        {100, "phase"},
        {100, "parallel"},
        {101, "position"},
        {101, "homing"},
        {102, "incremental"},             // needs a homing move
        {102, "gray"},
        {105, "5", "", {5}},              // the digit, not its bits
        {105, "1010", "", {5}},           // the bits read backwards
        {105, "0110", "", {5}},
        {108, "20", "400"},               // the turns of the motor for 20 of the screw
        {108, "1", "1"},
        {108, "20", "20"},
    });
}

} // namespace
