#include "worlds/common/core/freedmemory.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <cstdlib>
#include <cstring>

namespace worlds {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kCheckingAllocator = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kCheckingAllocator = true;
#else
constexpr bool kCheckingAllocator = false;
#endif
#else
constexpr bool kCheckingAllocator = false;
#endif

// A block of a frame's size freed at the heap's top stays the program's,
// and a block of several megabytes comes from the heap, not a map of its own.
TEST(FreedMemory, AFramesBlocksStayWithTheProgramOnceFreed)
{
    if (kCheckingAllocator)
        GTEST_SKIP() << "the checking build's allocator takes no C library settings";
    ASSERT_TRUE(keepFreedMemory());
    const std::size_t mapsBefore = mallinfo2().hblks;
    constexpr std::size_t kBlock = std::size_t(8) << 20;
    auto *block = static_cast<char *>(std::malloc(kBlock));
    ASSERT_NE(block, nullptr);
    std::memset(block, 1, kBlock);
    EXPECT_EQ(mallinfo2().hblks, mapsBefore) << "an 8 MB block was mapped on its own";
    const std::size_t heapWithBlock = mallinfo2().arena;
    std::free(block);
    EXPECT_EQ(mallinfo2().arena, heapWithBlock) << "the freed block went back to the system";
}

} // namespace
} // namespace worlds
