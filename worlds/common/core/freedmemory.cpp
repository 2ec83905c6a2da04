#include "worlds/common/core/freedmemory.h"

#include <malloc.h>

namespace worlds {

bool keepFreedMemory()
{
    // Fixed values also end the library's own raising of both limits as
    // large blocks come and go.
    const bool trim = mallopt(M_TRIM_THRESHOLD, int(kKeptFreeBytes)) == 1;
    const bool map = mallopt(M_MMAP_THRESHOLD, int(kHeapBlockBytes)) == 1;
    return trim && map;
}

} // namespace worlds
