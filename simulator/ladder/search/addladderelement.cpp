#include "simulator/ladder/search/addladderelement.h"

#include "platform/dialogs/dialogs.h"
#include "simulator/ladder/search/languageelementcatalog.h"

namespace varnholt {

AddLadderElement::AddLadderElement(const TypeTables &tables, bool DontShow3, LadderElementInserter &inserter,
                                   std::function<void()> ClearParam)
    : m_tables(tables), m_dontShow3(DontShow3), m_inserter(inserter), m_clearParam(std::move(ClearParam))
{
    fill();
    m_selected = 0;
    m_text = m_nodes.front().name;
}

void AddLadderElement::fill()
{
    const StructuralGrey grey = m_dontShow3 ? StructuralGrey::BranchLevel : StructuralGrey::None;
    m_nodes = m_byGroups ? FillTreeByGroups(m_tables, grey) : FillTreeAlphabetical(grey);
}

bool AddLadderElement::selectable(int index) const
{
    const ElementNode &node = m_nodes[std::size_t(index)];
    return !(node.kind == ElementNodeKind::Structural && node.grey);
}

void AddLadderElement::nodeClick(int index, int step)
{
    if (index < 0 || index >= int(m_nodes.size()))
        return;
    // A greyed "Branch Level" takes no selection: a click leaves the tree,
    // the box and OK as they were, and a key walking the list steps over it.
    while (!selectable(index)) {
        index += step;
        if (step == 0 || index < 0 || index >= int(m_nodes.size())) {
            m_clickRefused = true;
            return;
        }
    }
    m_clickRefused = false;
    m_selected = index;
    m_okEnabled = false;
    const ElementNode &node = m_nodes[std::size_t(index)];
    if (node.isGroup())
        return;
    m_text = node.name;
    m_okEnabled = true;
}

void AddLadderElement::setTxtInstr(const QString &text)
{
    m_text = text;
}

void AddLadderElement::dblClick()
{
    // The double-click on a node that took no selection must not insert the
    // element chosen before it.
    m_dblClicked = !m_clickRefused;
}

bool AddLadderElement::mouseUp(QWidget *owner)
{
    if (!m_dblClicked)
        return false;
    m_dblClicked = false;
    return m_okEnabled && ok(owner);
}

std::optional<QString> AddLadderElement::chosenElement(const QString &text, Qt::CaseSensitivity cs) const
{
    QStringList names = structuralElements();
    if (m_dontShow3)
        names.removeAll(kBranchLevel);
    for (const LanguageElement &element : LanguageElementCatalog())
        names.append(element.mnemonic);
    for (std::size_t i = 1; i < m_tables.AOIDefns.size(); ++i)
        if (!m_tables.AOIDefns[i][defnfield::Name].isEmpty())
            names.append(m_tables.AOIDefns[i][defnfield::Name]);
    for (const QString &name : std::as_const(names))
        if (QString::compare(name, text, cs) == 0)
            return name;
    return std::nullopt;
}

bool AddLadderElement::ok(QWidget *owner)
{
    if (!m_okEnabled)
        return false;
    if (!chosenElement(m_text, Qt::CaseSensitive)) {
        // The box is handed on as the student typed it, so a text the ladder
        // would store as an unknown element is refused, with its spelling
        // when only the letter case or blanks differ.
        const std::optional<QString> spelled = chosenElement(m_text.trimmed(), Qt::CaseInsensitive);
        platform::MessageBoxRequest box;
        if (m_dontShow3 && QString::compare(m_text.trimmed(), kBranchLevel, Qt::CaseInsensitive) == 0)
            box.text = QStringLiteral("A branch level can only be added to a branch.");
        else if (spelled)
            box.text = QStringLiteral("\"%1\" is not a ladder element as typed. Type it as listed: \"%2\".")
                           .arg(m_text, *spelled);
        else
            box.text = QStringLiteral("\"%1\" is not a ladder element. Choose an element from the list.").arg(m_text);
        box.icon = platform::MsgIcon::Exclamation;
        box.owner = owner;
        platform::dialogs().messageBox(box);
        return false;
    }
    QString element = m_text;
    m_inserter.AddNewInstr(element);
    return true;
}

void AddLadderElement::setByGroups(bool byGroups)
{
    m_byGroups = byGroups;
    fill();
    m_selected = -1;
}

void AddLadderElement::setExpanded(int index, bool expanded)
{
    setGroupExpanded(m_nodes, index, expanded);
}

void AddLadderElement::help() const
{
    platform::dialogs().showHelp(kAddLadderElementHelpFile, kAddLadderElementHelpTopic, 0);
}

void AddLadderElement::close()
{
    if (m_closed)
        return;
    m_closed = true;
    if (m_clearParam)
        m_clearParam();
}

} // namespace varnholt
