/*
 * Holds the browser's rules as functions free of window state: scope entries become tag queries,
 * catalogue nodes become pickable words, and a typed character is matched against a candidate
 * list. For the type-ahead, completesWith filters the character, completionPrefix reads what the
 * box already holds, and completeIn joins the two for the search.
 */
#include "simulator/ladder/tagpicker/searchitem.h"

#include "simulator/state/simulator.h"

namespace varnholt::tagpicker {

QStringList searchScopeEntries(const QString &projectName, const QStringList &programs)
{
    // Programs without a name are skipped, so an entry's index need not match the program's place
    // in the list passed in.
    QStringList entries{projectName + QStringLiteral(" (controller)")};
    for (const QString &p : programs)
        if (!p.isEmpty())
            entries << p;
    return entries;
}

PickerQuery searchScopeQuery(int index, const QStringList &entries)
{
    // An index outside the list, such as -1 for no choice, falls back to the controller's tags.
    if (index <= 0 || index >= entries.size())
        return {ScopeRule::ControllerOnly, {}, {}};
    // Every program entry lists the program tags of all programs alike.
    return {ScopeRule::AnyProgram, {}, {}};
}

ElementNodes searchItemNodes(const TypeTables &tables, bool byGroups)
{
    return byGroups ? FillTreeByGroups(tables, StructuralGrey::All) : FillTreeAlphabetical(StructuralGrey::All);
}

QString nodeWord(const ElementNode &node) { return node.text.trimmed().section(u' ', 0, 0); }

std::optional<QString> nodePick(const ElementNodes &nodes, int index)
{
    if (index < 0 || index >= int(nodes.size()))
        return std::nullopt;
    const ElementNode &node = nodes[std::size_t(index)];
    if (node.kind == ElementNodeKind::Structural)
        return std::nullopt;
    return nodeWord(node);
}

bool completesWith(QChar typed)
{
    static const QString set = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_:.");
    return set.contains(typed);
}

QString completionPrefix(const QString &text, int selectionLength)
{
    if (text.trimmed().isEmpty())
        return {};
    // The selection is taken to be the tail of the text: "Motor" with 4 characters selected gives
    // "M".
    return text.left(std::max<qsizetype>(0, text.size() - selectionLength));
}

std::optional<int> completeIn(const QStringList &candidates, const QString &prefix, QChar typed)
{
    // Both sides are upper-cased, so "m" and "o" find "Motor". The result is a position in
    // candidates, which the caller maps back to its own rows or nodes.
    const QString wanted = (prefix + typed).toUpper();
    for (int i = 0; i < candidates.size(); ++i)
        if (candidates[i].trimmed().toUpper().startsWith(wanted))
            return i;
    return std::nullopt;
}

} // namespace varnholt::tagpicker
