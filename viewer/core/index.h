#pragma once
// The word index's filter: the words of the word list, in file order, that
// begin with the typed text (trimmed, letter case ignored; a word's own
// leading spaces count, so such a word is listed only for an empty text).

#include <QString>
#include <QStringList>
#include <QVector>

namespace morvend {

struct IndexFilter {
    QStringList lines; // " " + word
    QString found;     // "Found:  N words"
};

IndexFilter filterWords(const QString &text, const QVector<QString> &words);

} // namespace morvend
