#pragma once
// The text order of the tag database, shared by the SQLite collation and by
// code that sorts tag texts itself.
//
// Order: letter case ignored; control characters and the blank first, then
// punctuation and symbols (among themselves in character-code order, so "["
// comes before "]" and "]" before "_"), then digits, then letters. Blanks
// inside square brackets are skipped, so "T[1, 2]" and "T[1,2]" compare
// equal: the two subscript forms name one element.

#include <QStringView>

namespace platform::db {

// <0, 0, >0 on two UTF-8 texts (SQLite's collation callback signature).
int compareTagTextUtf8(const char *a, int lengthA, const char *b, int lengthB);

} // namespace platform::db
