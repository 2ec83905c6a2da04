#pragma once
// Every chapter's answer key, by chapter number.

#include "quiz/core/key.h"

namespace quiz {

const ChapterKey &chapter01Key();
const ChapterKey &chapter02Key();
const ChapterKey &chapter03Key();
const ChapterKey &chapter04Key();
const ChapterKey &chapter05Key();
const ChapterKey &chapter06Key();
const ChapterKey &chapter07Key();
const ChapterKey &chapter08Key();
const ChapterKey &chapter09Key();
const ChapterKey &chapter10Key();
const ChapterKey &chapter11Key();
const ChapterKey &chapter12Key();
const ChapterKey &chapter13Key();
const ChapterKey &chapter14Key();
const ChapterKey &chapter15Key();
const ChapterKey &chapter16Key();
const ChapterKey &chapter17Key();
const ChapterKey &chapter18Key();
const ChapterKey &chapter19Key();

// The key of a chapter (1 to 19); nullptr for any other number.
const ChapterKey *chapterKey(int chapter);

} // namespace quiz
