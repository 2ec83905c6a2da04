#pragma once
// Every chapter's answer key, by chapter number.

#include "quiz/core/key.h"

namespace quiz {

const ChapterKey &chapter11Key();

// The key of a chapter (1 to 19); nullptr when the chapter has none yet.
const ChapterKey *chapterKey(int chapter);

} // namespace quiz
