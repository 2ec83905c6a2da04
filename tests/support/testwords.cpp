#include "tests/support/testwords.h"

#include "platform/ipc/sharedword.h"
#include "shared/words.h"

#include <atomic>
#include <unistd.h>

namespace testsupport {

TestWordPrefix::TestWordPrefix()
{
    static std::atomic<unsigned> counter{0};
    m_prefix = "vhtest." + std::to_string(::getpid()) + "." + std::to_string(counter++) + ".";
}

TestWordPrefix::~TestWordPrefix()
{
    for (const shared::WordInfo &info : shared::kWords)
        platform::ipc::removeWord(m_prefix, info.name);
    platform::ipc::removeWord(m_prefix, shared::kMv2WavWord.name);
}

} // namespace testsupport
