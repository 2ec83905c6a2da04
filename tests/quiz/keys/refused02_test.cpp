// Chapter 2: answers its typed questions must refuse.

#include "tests/quiz/keys/refusedanswers.h"

#include <gtest/gtest.h>

namespace {

TEST(QuizRefusedAnswers, Chapter02)
{
    quiztest::expectRefused(2, {
        {31, "processor module"},         // its slot holds it, but the short name is asked
        {31, "PSU"},                      // the power supply is sound
        {32, "input"},                    // an input module only copies its terminals
        {32, "output"},                   // the output module only switches the load
        {33, "ALU"},
        {33, "RUN"},
        {35, "ALU"},                      // a part inside the chip
        {35, "memory"},
        {36, "firmware"},                 // how a new version is loaded, not its name
        {36, "ladder"},
        {37, "main routine"},
        {37, "firmware"},
        {38, "chief"},
        {38, "director"},
        {41, "ALU"},
        {41, "memory chip"},
        {42, "accumulator"},              // holds the result, does not work it out
        {42, "control unit"},
        {43, "accumulator"},
        {43, "address"},
        {44, "accumulator"},
        {44, "instruction register"},
        {45, "bits", "bits"},             // one unit twice
        {45, "addresses", "bits"},
        {46, "registers"},
        {46, "latches"},
        {47, "register"},
        {47, "port"},
        {48, "data", "control"},          // the control bus times, it carries neither
        {48, "address", "address"},
        {49, "data"},                     // the value, not the location
        {49, "control"},
        {50, "data"},
        {50, "control"},
        {51, "address"},                  // the location, not the value
        {51, "control"},
        {52, "ports"},
        {52, "registers"},
        {53, "control", "data"},          // the control bus says read or write
        {54, "data"},                     // a stuck data bus gives one value, not one location
        {54, "control"},
        {56, "addresses"},                // the address bus chooses, the port passes data
        {56, "power"},
        {58, "watchdog"},
        {58, "user program"},
        {59, "program counter"},
        {59, "main routine"},
        {60, "firmware"},
        {60, "BIOS"},
        {62, "fatal", "minor"},           // a minor fault lets the scan go on
        {62, "major", "fatal"},
        {63, "multiple"},
        {63, "poly"},
        {64, "arithmetic", "logic"},
        {64, "control", "accumulator"},
        {66, "ladder"},
        {66, "main routine"},
        {67, "nibble"},                   // four bits
        {67, "word"},
        {68, "100", "", {100}},           // the bytes, unchanged
        {68, "12.5", "", {100}},          // divided instead of multiplied
        {69, "128", "", {16}},            // multiplied instead of divided
        {69, "4", "", {16}},              // nibbles
        {76, "static", "static"},
        {76, "flash", "dynamic"},
        {77, "dynamic"},                  // needs the refresh
        {77, "flash"},
        {78, "static"},
        {78, "flash"},
        {79, "static"},
        {79, "EEPROM"},
        {80, "static"},                   // fast but dearer per bit
        {80, "EPROM"},
        {81, "EEPROM"},                   // erased electrically, no window
        {81, "PROM"},
        {82, "EEPROM"},
        {82, "ROM"},
        {83, "keyboard"},
        {83, "mode"},
        {84, "4"},                        // one bit a digit
        {84, "8"},                        // a byte, two digits
        {84, "32"},
        {85, "bit"},
        {85, "register"},
        {86, "0"},                        // the output taken as the input's opposite
        {87, "1"},                        // read as if the stop bit were 0
        {87, "one"},
        {88, "input"},
        {88, "output"},
        {89, "accumulators"},
        {89, "latches"},
        {94, "housekeeping"},
        {94, "cycle time"},
        {96, "200"},                      // the scans in one second
        {96, "0.2"},                      // minutes counted as seconds
        {96, "12"},
        {98, "byte"},
        {98, "nibble"},
        {99, "2"},                        // one bit a digit
        {99, "16"},                       // a word
        {102, "continuous"},              // reads the input once a scan
        {102, "periodic"},
        {107, "temperature", "battery"},  // the battery has its own lamp, no checksum
        {107, "voltage", "memory"},
    });
}

} // namespace
