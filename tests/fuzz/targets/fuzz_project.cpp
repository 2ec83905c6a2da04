// libFuzzer's input as a project file (.V5X, .L5X): a property that does not hold
// (fuzzchecks.h) is a crash, with what broke on standard error.

#include "tests/fuzz/fuzzchecks.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString broke =
        varnholt::fuzz::checkProjectFile(QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)));
    if (!broke.isEmpty()) {
        std::fprintf(stderr, "%s\n", broke.toUtf8().constData());
        std::abort();
    }
    return 0;
}
