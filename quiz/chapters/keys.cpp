#include "quiz/chapters/keys.h"

namespace quiz {

const ChapterKey *chapterKey(int chapter)
{
    switch (chapter) {
    case 11: return &chapter11Key();
    default: return nullptr;
    }
}

} // namespace quiz
