#pragma once
// The search texts the windows keep while the program runs: the history and
// the tag search's settings (SearchInputs, which the searches take), the
// replacement texts the replace dialogs list, and the texts and settings the
// find dialogs and the toolbar hold between searches. Nothing here is saved.

#include "simulator/state/searchstate.h"

#include <QString>

namespace varnholt {

struct SearchState : SearchInputs {
    ReplaceHistory Replacements;
    // The text of the last Find All: the toolbar's Find All with an empty
    // search box searches it again.
    QString FindAllText;
    // The find text the Find in Tags dialog holds.
    QString FindTagText;
    // The Find in Routines dialog's find text and settings, kept while it is loaded.
    QString FindRoutText;
    bool RoutMatchWholeWord = false;
    bool RoutWrap = false;
    // The Search Item Browser's last pick: what its OK hands over, kept
    // from one opening to the next.
    QString ItemPicked;
};

} // namespace varnholt
