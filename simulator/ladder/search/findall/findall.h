#pragma once
// Find All: every place where a text occurs among the names of the
// project's tags, or among the operands of its stored rungs, as the lines of
// the Results window. Both read the in-memory project tables and change
// nothing. The lines' wording is what the student reads and what Next and
// Previous Result look for ("Found:  Rung  3,  OTE"), so it is fixed here.

#include "simulator/state/projecttables.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace varnholt {

class StagingRecords;

// The Results list of a search over tags: an opening line, one header per
// container (a program, the controller scope named controllerName, the
// project's name, or an Add-On Instruction) before its first hit, one
// "Found:" line per tag path (each path once per container) and the closing
// count. Names are compared letter case counted. nullopt when text is
// blank: no search runs and the window closes.
[[nodiscard]] std::optional<QStringList> DoSearch(const StagingRecords &tags, const TypeTables &types,
                                                  const QString &TagName, const QString &controllerName);

// The Results list of a search over every rung operand of every program and
// Add-On Instruction routine, letter case ignored: parts of operands, or
// whole operands with matchWholeWord. A rung whose parentheses do not pair
// is named in the list and skipped. An empty text lists every operand that
// is not empty, or with matchWholeWord every empty one.
[[nodiscard]] QStringList FindRoutTags(const ProgTable &progData, const QString &TagName, bool matchWholeWord);

// Rows of AOITags that a local tag or member of row's data type takes,
// itself included: the parameter count of an Add-On Instruction type (1
// without parameters), 1 + the member rows of a user type, else 1.
[[nodiscard]] int TypeRowCount(const TypeTables &types, std::size_t row);
// 6 for TIMER, 8 for COUNTER, 11 for CONTROL (the row and its members), else 0.
[[nodiscard]] int PredefRowCount(const QString &dataType);

// The routine count of the closing line of a Replace All.
[[nodiscard]] QString replaceAllClosingLine(int founds, int routines);
[[nodiscard]] QString replaceAllOpeningLine(const QString &findText, const QString &replaceText);

} // namespace varnholt
