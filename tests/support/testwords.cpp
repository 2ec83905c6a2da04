#include "tests/support/testwords.h"

#include "tests/support/shakewords.h"

#include "platform/ipc/sharedword.h"
#include "platform/ipc/wordowner.h"
#include "shared/words.h"

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include <fcntl.h>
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
    platform::ipc::removeWord(m_prefix, platform::ipc::kWordOwnerMark);
}

int shakeWords(const std::string &prefix, int ms)
{
    std::vector<std::pair<std::string, std::size_t>> files;
    for (const shared::WordInfo &info : shared::kWords)
        files.emplace_back(platform::ipc::wordPath(prefix, info.name), info.size);
    files.emplace_back(platform::ipc::wordPath(prefix, shared::kMv2WavWord.name), shared::kMv2WavWord.size);
    int truncations = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
        for (const auto &[path, size] : files) {
            const int fd = ::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
            if (fd < 0)
                continue;
            std::vector<char> held(size);
            const ssize_t got = ::pread(fd, held.data(), size, 0);
            if (::ftruncate(fd, 0) == 0)
                ++truncations;
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
            // One write gives the file its size and its bytes back together:
            // a reader never sees the word grown but still zero.
            if (got != ssize_t(size) || ::pwrite(fd, held.data(), size, 0) != ssize_t(size))
                (void)::ftruncate(fd, off_t(size));
            ::close(fd);
        }
    }
    return truncations;
}

} // namespace testsupport
