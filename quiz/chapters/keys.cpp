/*
 * Looks a chapter's key up in a table of functions and calls only the one asked for.
 */
#include "quiz/chapters/keys.h"

namespace quiz {

const ChapterKey *chapterKey(int chapter)
{
    using KeyOf = const ChapterKey &(*)();
    static constexpr KeyOf keys[] = {chapter01Key, chapter02Key, chapter03Key, chapter04Key, chapter05Key,
                                     chapter06Key, chapter07Key, chapter08Key, chapter09Key, chapter10Key,
                                     chapter11Key, chapter12Key, chapter13Key, chapter14Key, chapter15Key,
                                     chapter16Key, chapter17Key, chapter18Key, chapter19Key};
    if (chapter < 1 || chapter > int(std::size(keys)))
        return nullptr;
    // The list's order is the numbering: chapter 14 calls keys[13], so entries must stay in
    // chapter order.
    return &keys[chapter - 1]();
}

} // namespace quiz
