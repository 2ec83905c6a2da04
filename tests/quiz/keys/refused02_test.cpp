// Chapter 2: answers its typed questions must refuse.

#include "tests/quiz/keys/refusedanswers.h"

#include <gtest/gtest.h>

namespace {

TEST(QuizRefusedAnswers, Chapter02)
{
    quiztest::expectRefused(2, {
        {31, "10", "", {10}},                // one scan, not the wait for the next
        {31, "30", "", {10}},
        {31, "5", "", {10}},
        {32, "1", "", {1, 0, 0}},         // a pressed stop gives 0 and opens the XIC
        {32, "1", "", {1, 0, 1}},         // the seal-in does not go round the stop
        {32, "1", "", {0, 1, 0}},
        {32, "0", "", {1, 1, 0}},         // the stop examined as if normally open
        {32, "0", "", {0, 1, 1}},         // the seal-in holds it with Start let go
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
        {42, "0", "", {120, 75}},
        {42, "120", "", {120, 75}},       // the first operand, unchanged
        {42, "45", "", {120, 75}},        // the difference
        {43, "accumulator"},
        {43, "address"},
        {44, "13", "", {20}},                // the rung with LBL skipped as well
        {44, "20", "", {20}},
        {44, "12", "", {20}},
        {45, "bits", "bits"},             // one unit twice
        {45, "addresses", "bits"},
        {46, "registers"},
        {46, "latches"},
        {47, "register"},
        {47, "port"},
        {48, "data", "control"},          // the control bus times, it carries neither
        {48, "address", "address"},
        {49, "10", "", {10}},                // a transfer for each byte
        {49, "20", "", {10}},
        {49, "80", "", {10}},
        {50, "32", "", {16}},             // twice the lines
        {50, "65535", "", {16}},          // the number of the last one
        {50, "256", "", {10}},
        {51, "1", "", {24}},                 // the part-filled transfer dropped
        {51, "1.33", "", {24}},
        {51, "3", "", {8}},
        {52, "ports"},
        {52, "registers"},
        {53, "control", "data"},          // the control bus says read or write
        {54, "65536", "", {16}},          // the count, not the last number
        {54, "16", "", {16}},
        {54, "31", "", {4}},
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
        {77, "20", "", {10}},                // the DINT left out
        {77, "14", "", {10}},
        {77, "192", "", {10}},
        {78, "static"},
        {78, "flash"},
        {79, "static"},
        {79, "EEPROM"},
        {80, "160", "", {10}},               // 16-bit words
        {80, "40", "", {10}},
        {80, "32", "", {10}},
        {81, "EEPROM"},                   // erased electrically, no window
        {81, "PROM"},
        {82, "EEPROM"},
        {82, "ROM"},
        {83, "keyboard"},
        {83, "mode"},
        {84, "8", "", {2}},               // one word of four bytes a timer
        {84, "4", "", {2}},
        {84, "128", "", {2}},             // bits, not bytes
        {85, "bit"},
        {85, "register"},
        {86, "16", "", {4}},              // one module's inputs
        {86, "8", "", {4}},               // bytes, not bits
        {86, "4", "", {4}},
        {87, "1"},                        // read as if the stop bit were 0
        {87, "one"},
        {88, "input"},
        {88, "output"},
        {89, "accumulators"},
        {89, "latches"},
        {94, "housekeeping"},
        {94, "cycle time"},
        {96, "6", "", {10}},              // scans a second counted as a thousand ms
        {96, "100", "", {10}},            // the scans in one second
        {96, "600", "", {10}},
        {98, "byte"},
        {98, "nibble"},
        {99, "4", "", {4}},               // one nibble a byte
        {99, "32", "", {4}},              // the bits
        {102, "53", "", {3}},               // slot 1 taken as word 1
        {102, "36", "", {3}},
        {102, "5", "", {3}},
        {107, "temperature", "battery"},  // the battery has its own lamp, no checksum
        {107, "voltage", "memory"},
    });
}

} // namespace
