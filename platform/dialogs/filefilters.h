#pragma once
// Translation of the file-type filters the windows pass to the Open and Save
// dialogs, written as "Desc (*.a)|*.a|All (*.*)|*.*" (one string per dialog), into
// Qt name filters ("Desc (*.a)", "All (*)").

#include <QStringList>

namespace platform {

// Every entry may be a filter string as the callers write it (pairs of
// description and patterns joined by "|", patterns separated by ";") or one
// Qt name filter; the result holds one Qt name filter per pair, in order, so
// that the 1-based filter index the windows store is the index in the result + 1.
// "*.*" becomes "*": on Linux a file without a dot is a file too.
QStringList qtNameFilters(const QStringList &filters);

// The extension a default-extension text names: "V5X" for "V5X", ".V5X"
// and "*.V5X"; empty for "*" and "*.*".
QString extensionOf(const QString &defaultExtension);
// The extension a typed name without one gets under a Qt name filter: that
// of its first pattern when it names one ("Ladder (*.V5X *.L5X)": "V5X").
QString filterExtension(const QString &qtFilter);

} // namespace platform
