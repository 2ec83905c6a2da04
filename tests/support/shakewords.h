#pragma once
// Another program of the user at its worst, for tests of the programs that
// hold the shared words: their files made smaller under the programs.

#include <string>

namespace testsupport {

// For ms milliseconds, every word's file under prefix (the suite's
// eighteen and the viewer's sound word) is truncated to nothing, left so a
// moment, and given back its size and the bytes it held in one write, over
// and over. Words without a file are left alone. Returns how many times a
// word was truncated.
int shakeWords(const std::string &prefix, int ms);

} // namespace testsupport
