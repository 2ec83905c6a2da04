#pragma once
// The sections of the open project's file that no reader loads yet (data
// types, Add-On Instructions, trends, and any section this program does not
// know), kept as they were read so the next save writes them back unchanged
// in their place instead of dropping them.

#include <QByteArray>
#include <QString>

#include <vector>

namespace varnholt {

struct KeptSection {
    QString name;  // the element's name as the file spells it
    // For a section the writer does not write itself: the nearest section
    // before it in the file that the writer writes (upper-cased); empty: none.
    QString after;
    QByteArray xml; // the element with everything below it
};

using KeptSections = std::vector<KeptSection>;

} // namespace varnholt
