#pragma once
// The Search Item Browser without its window: the scope list, the query of
// each scope entry, which catalogue nodes can be picked and what they hand
// on, and the type-ahead of the item box over tag paths or node words.

#include "simulator/ladder/search/elementtree.h"
#include "simulator/ladder/tagpicker/pickertree.h"

#include <QStringList>

#include <optional>

namespace varnholt::tagpicker {

// The item types of the browser, in list order.
inline const QStringList kSearchItemTypes{QStringLiteral("Edit Zones"), QStringLiteral("Language Elements"),
                                          QStringLiteral("Tags")};
inline const QStringList kLanguageList{QStringLiteral("Function Block Diagram"), QStringLiteral("Ladder Diagram")};

// The scope list: the project name with " (controller)", then every named
// program in table order.
QStringList searchScopeEntries(const QString &projectName, const QStringList &programs);
// The tags an entry lists: the controller's for the first, the program tags
// of every program for any other.
PickerQuery searchScopeQuery(int index, const QStringList &entries);

// The catalogue as the browser shows it: by groups (with the project's
// Add-On Instructions) or alphabetically; the three structural nodes grey.
ElementNodes searchItemNodes(const TypeTables &tables, bool byGroups);
// What picking node index (0-based in nodes) hands on: its text trimmed, up
// to its first blank ("Program" of the group "Program Control"). The three
// structural nodes hand on nothing.
std::optional<QString> nodePick(const ElementNodes &nodes, int index);
// The word the type-ahead compares a node with (every node takes part).
QString nodeWord(const ElementNode &node);

// Whether a typed character takes part in the type-ahead.
bool completesWith(QChar typed);
// The prefix the type-ahead extends: empty when the box holds only blanks,
// else the text without its selected tail.
QString completionPrefix(const QString &text, int selectionLength);
// The first candidate (trimmed, case ignored) beginning with prefix + typed;
// nothing when none does.
std::optional<int> completeIn(const QStringList &candidates, const QString &prefix, QChar typed);

} // namespace varnholt::tagpicker
