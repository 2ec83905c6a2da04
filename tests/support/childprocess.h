#pragma once
// A second process for tests of what crosses between programs: a forked
// child runs a function and hands its result back through a pipe.
//
// The child must only touch shared memory, files and pipes (no Qt, no
// windows, no test assertions): it runs the function, writes the text it
// returns and leaves with _exit, so no destructor or atexit handler of the
// test process runs twice.

#include <functional>
#include <optional>
#include <string>

namespace testsupport {

// The child's text, or nothing when the child could not be started, crashed
// or did not answer within timeoutMs (it is then killed).
std::optional<std::string> runInChild(const std::function<std::string()> &body, int timeoutMs = 10000);

} // namespace testsupport
