#include "shared/words.h"

namespace shared {

static_assert(kWords.size() == 18);
static_assert(wordInfo(WordId::Name).size == kNameWordSize);
// The table is indexed by WordId; keep the two in step.
static_assert([] {
    for (std::size_t i = 0; i < kWords.size(); ++i)
        if (static_cast<std::size_t>(kWords[i].id) != i)
            return false;
    return true;
}());

} // namespace shared
