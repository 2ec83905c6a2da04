#pragma once
// The four find and replace dialogs as one model: what differs between the
// twins (Find and Replace, in routines and in tags) is a row of a table, and
// the rules for the text a dialog opens with and for its buttons are
// functions of it. The windows only show what these say.
#include "platform/dialogs/helptopics.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace varnholt {

enum class FindDialogKind { FindRout, ReplaceRout, FindTag, ReplaceTag };

// How a dialog takes its first text from the ladder view.
enum class LadderPrefill {
    OperandThenBox,   // the selected operand, then the search box, both trimmed; the box wins
    OperandUntrimmed, // the selected operand as it stands
    OperandTrimmed,
};

struct FindDialogTraits {
    const char *objectName;
    const char *caption;
    int collapsedHeight; // twips of the client area
    int expandedHeight;
    bool replace;        // Replace With, its browse button and Replace All
    bool tags;
    bool trimGridPrefill;
    LadderPrefill ladder;
};
const FindDialogTraits &traitsOf(FindDialogKind kind);

// What is in front when a dialog loads.
struct PrefillSources {
    std::optional<QString> etName;  // Edit Tags shown: the current row's Name cell
    std::optional<QString> fvName;  // Monitor Tags shown
    std::optional<QString> aoiName; // an Add-On Instruction view shown: its current row's Name
    bool ladderShown = false;
    QString selectedOperand; // empty when none is selected
    QString searchBox;
};
QString prefillText(FindDialogKind kind, const PrefillSources &sources);

// The Find What list at load: the history, then the first text once more
// when it is not empty.
QStringList findListAtLoad(const QStringList &history, const QString &firstText);

struct DialogButtons {
    bool findNext = false;
    bool findAll = false;
    bool replace = false;
    bool replaceAll = false;
    bool replaceBrowse = false;
    bool operator==(const DialogButtons &) const = default;
};
// Buttons that act on the Find What text are enabled exactly when it is not
// empty (a text of blanks keeps them enabled); the Find dialogs' Replace only
// switches dialogs and stays enabled.
DialogButtons buttonsFor(FindDialogKind kind, const QString &findText);

inline const QString kFindHelpFile = QString(platform::help::kRU5000);
inline const QString kFindHelpTopic = platform::help::kFind.page;

} // namespace varnholt
