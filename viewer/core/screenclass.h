#pragma once
// The screen-size class (1 to 7) that picks the variant letter "a" to "g"
// of every sized course page, and the contents page of each class.

#include <QChar>
#include <QString>

namespace morvend {

int GetScreenSize(int width, int height);
// "a" for class 1 ... "g" for class 7; an empty letter outside 1 to 7.
QString variantLetter(int screenClass);
// "plcb.mv2" to "plcg.mv2" for the classes 2 to 7, "plca.mv2" for any other.
QString contentsPage(int screenClass);

} // namespace morvend
