#pragma once
// The instruction palette above the ladder as data: its 29 element groups
// and the buttons each shows. The keys are the element names an insertion
// receives, spelled as the instruction tables of the whole program spell
// them ("SWPB", "SIZE", "DTOS"), so a key inserted, measured, drawn and
// executed is the same word everywhere.
//
// Every tab opens with the same head, "Rung", "Branch", "Branch Level" and
// a separator (the Add-On tab without the separator), so the third button
// is always "Branch Level"; the press on the palette relies on that.

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace varnholt {
class Simulator;
struct TypeTables;
} // namespace varnholt

namespace varnholt::editor {

struct PaletteTab {
    QString caption; // also the tab's key
    QStringList keys;
};

inline const QString kAddOnTab = QStringLiteral("Add-On");
inline const QString kBranchLevelKey = QStringLiteral("Branch Level");

// The 29 tabs in the order they are shown.
const std::vector<PaletteTab> &paletteTabs();
// "Element Group: " and the caption.
QString paletteTabToolTip(const QString &caption);

struct PaletteButton {
    QString key; // empty for the separator
    QString imageKey;
    QString toolTip;
    bool separator = false;
    bool enabled = true;
    bool operator==(const PaletteButton &) const = default;
};

// A button's tool tip: its key, but "Breakpoint" and "TracePoint" for the
// debug pair.
QString paletteToolTip(const QString &key);

// The buttons of the tab captioned caption (exact, case-sensitive); nullopt
// when no tab has that caption. aoiNames: the Add-On tab's instructions;
// branchSelected: the ladder selection is on a branch mark, which is what
// makes "Branch Level" usable.
std::optional<std::vector<PaletteButton>> paletteButtons(const QString &caption, const QStringList &aoiNames,
                                                         bool branchSelected);

// The Add-On Instructions the Add-On tab shows: the names of the table's
// records from 1 on, those with an empty name left out.
QStringList addOnNames(const TypeTables &types);

// Whether the ladder selection is on the mark of a branch (BST, NXB, BND).
bool branchSelected(const Simulator &sim);

// The image keys of the palette's pictures: the head and every mnemonic
// of the tabs, each once.
QStringList paletteImageKeys();

} // namespace varnholt::editor
