#pragma once
// The ladder language elements the student can add to a rung: the three
// structural elements, the instructions in their groups, and (in the grouped
// view) the Add-On Instructions of the open project.
//
// The fixed part is constant data built into the program. Mnemonics are the
// keys the ladder model, the palette and stored rung text use, so each
// instruction has exactly one spelling here ("SWPB", "SIZE", "DTOS").

#include <QString>
#include <QStringList>

#include <span>
#include <vector>

namespace varnholt {

struct LanguageElement {
    QString group;
    QString mnemonic;
    QString description;
};

// The 172 instructions, by group in the order of the grouped view and, in a
// group, in their order there.
std::span<const LanguageElement> LanguageElementCatalog();
// The 27 group names in the order of the grouped view.
const QStringList &LanguageElementGroups();
// The same instructions in the flat view's order (see flatLess).
const std::vector<const LanguageElement *> &flatLanguageElements();

// The group that lists the project's Add-On Instructions, after the 27.
inline const QString kAddOnGroup = QStringLiteral("Add-On");

// The structural elements, always the first three nodes of either view.
inline const QString kRung = QStringLiteral("Rung");
inline const QString kBranch = QStringLiteral("Branch");
inline const QString kBranchLevel = QStringLiteral("Branch Level");
const QStringList &structuralElements();

// Texts of the nodes. The blank runs set the descriptions in a column under
// the browser's "Description" heading, so their lengths are fixed per view.
QString structuralText(const QString &name, bool byGroups);
QString groupedElementText(const LanguageElement &element);
QString flatElementText(const LanguageElement &element);
// An Add-On Instruction's text: its name, 43 blanks and its description.
QString addOnText(const QString &name, const QString &description);

// The flat order: ascending by character, except that a mnemonic others
// begin with comes after all of them ("MAHD", "MAH"; "MASD", "MASR", "MAS").
bool flatLess(const QString &a, const QString &b);

// The instruction spelled as mnemonic (exactly, or ignoring case); nullptr
// when the catalogue has none.
const LanguageElement *findLanguageElement(const QString &mnemonic,
                                           Qt::CaseSensitivity cs = Qt::CaseSensitive);

} // namespace varnholt
