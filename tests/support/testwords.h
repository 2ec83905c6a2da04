#pragma once
// Shared words of one test: a prefix no other test and no running program
// uses, and the removal of every word under it when the test ends.
//
//   TestWordPrefix words;
//   SharedWords sim(words.prefix());

#include <string>

namespace testsupport {

class TestWordPrefix {
public:
    TestWordPrefix();
    ~TestWordPrefix();
    TestWordPrefix(const TestWordPrefix &) = delete;
    TestWordPrefix &operator=(const TestWordPrefix &) = delete;

    const std::string &prefix() const { return m_prefix; }

private:
    std::string m_prefix;
};

} // namespace testsupport
