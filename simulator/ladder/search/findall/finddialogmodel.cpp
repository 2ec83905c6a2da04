/*
 * Works out a dialog's opening text, Find What list and button states from the values passed in,
 * keeping no state between calls. prefillText and buttonsFor both take the dialog's differences
 * from its traitsOf row.
 */
#include "simulator/ladder/search/findall/finddialogmodel.h"

namespace varnholt {

const FindDialogTraits &traitsOf(FindDialogKind kind)
{
    // Rows must stay in the order of FindDialogKind, because the enum value is the index.
    static const FindDialogTraits table[] = {
        {"frmFRout", "Find in Routines", 4050, 6825, false, false, true, LadderPrefill::OperandThenBox},
        {"frmRRout", "Replace in Routines", 4515, 7290, true, false, false, LadderPrefill::OperandUntrimmed},
        {"frmFTag", "Find in Tags", 4050, 6825, false, true, true, LadderPrefill::OperandTrimmed},
        {"frmRTag", "Replace in Tags", 4515, 7290, true, true, true, LadderPrefill::OperandTrimmed},
    };
    return table[int(kind)];
}

namespace {

QString fromLadder(LadderPrefill rule, const PrefillSources &s)
{
    switch (rule) {
    case LadderPrefill::OperandUntrimmed: return s.selectedOperand;
    case LadderPrefill::OperandTrimmed: return s.selectedOperand.trimmed();
    case LadderPrefill::OperandThenBox: break;
    }
    // A blank box counts as empty: operand " A " gives "A" with box "  ", but "B" with box " B ".
    return s.searchBox.trimmed().isEmpty() ? s.selectedOperand.trimmed() : s.searchBox.trimmed();
}

} // namespace

QString prefillText(FindDialogKind kind, const PrefillSources &s)
{
    const FindDialogTraits &t = traitsOf(kind);
    const auto grid = [&t](const QString &name) { return t.trimGridPrefill ? name.trimmed() : name; };
    QString text;
    // Presence decides, not content: an empty Name cell still keeps the ladder from being asked.
    if (s.etName)
        text = grid(*s.etName);
    else if (s.fvName)
        text = grid(*s.fvName);
    else if (s.ladderShown)
        text = fromLadder(t.ladder, s);
    // Runs last, so it overrides any text chosen above, even with an empty name.
    if (s.aoiName)
        text = s.aoiName->trimmed();
    return text;
}

QStringList findListAtLoad(const QStringList &history, const QString &firstText)
{
    QStringList list = history;
    if (!firstText.isEmpty())
        list << firstText;
    return list;
}

DialogButtons buttonsFor(FindDialogKind kind, const QString &findText)
{
    const bool text = !findText.isEmpty();
    const bool replace = traitsOf(kind).replace;
    DialogButtons b;
    b.findNext = b.findAll = text;
    // With empty text FindTag still gets true here, while ReplaceTag has all five buttons off.
    b.replace = replace ? text : true;
    b.replaceAll = replace && text;
    b.replaceBrowse = replace && text;
    return b;
}

} // namespace varnholt
