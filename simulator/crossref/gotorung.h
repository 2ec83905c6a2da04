#pragma once
// What the Go To dialog reads from the student's text: the rung to place
// the caret on, and the row a typed name selects in a grid of names.

#include <QString>
#include <QStringList>

#include <optional>

namespace varnholt::crossref {

struct RungEntry {
    std::optional<int> rung; // the rung to go to
    QString message;         // why the text names no rung
};

// A whole number from 0 to lastRung, or "-1" or "End" (any case, blanks
// around) for the last rung.
RungEntry goToRung(const QString &text, int lastRung);

// The row a name selects: the row that is the name (case ignored, blanks
// around the row text ignored), else the first that begins with it; row 0
// for an empty name; -1 for none.
int prefixMatch(const QStringList &rows, const QString &name);

} // namespace varnholt::crossref
