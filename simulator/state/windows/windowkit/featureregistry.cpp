#include "simulator/state/windows/windowkit/featureregistry.h"

#include <algorithm>

namespace varnholt {

void FeatureTable::declareMenu(const QString &menu, const QStringList &itemIds)
{
    // A menu built again (the File menu's submenus) keeps the items taken for it.
    QStringList ids = itemIds;
    for (const FeatureMenuItem &item : m_items)
        if (item.menu == menu)
            ids.insert(item.after.isEmpty() ? ids.size() : ids.indexOf(item.after) + 1, item.command);
    m_menuIds[menu] = ids;
}

void FeatureTable::addCommand(FeatureCommand command)
{
    if (command.id.isEmpty() || !command.run) {
        m_refusals.append(QStringLiteral("A command without an id or an action was refused (\"%1\").").arg(command.id));
        return;
    }
    if (m_commands.count(command.id)) {
        m_refusals.append(QStringLiteral("The command \"%1\" is registered already.").arg(command.id));
        return;
    }
    const QString id = command.id;
    m_commands.emplace(id, std::move(command));
}

void FeatureTable::addMenuItem(FeatureMenuItem item)
{
    const auto ids = m_menuIds.find(item.menu);
    if (ids == m_menuIds.end()) {
        m_refusals.append(QStringLiteral("The item \"%1\" names no menu of the window (\"%2\").").arg(item.command, item.menu));
        return;
    }
    if (!m_commands.count(item.command)) {
        m_refusals.append(QStringLiteral("The item \"%1\" runs no registered command.").arg(item.command));
        return;
    }
    if (ids->second.contains(item.command)) {
        m_refusals.append(QStringLiteral("The item \"%1\" is in the menu \"%2\" already.").arg(item.command, item.menu));
        return;
    }
    if (!item.after.isEmpty() && !ids->second.contains(item.after)) {
        m_refusals.append(
            QStringLiteral("The item \"%1\" follows \"%2\", which the menu \"%3\" does not have.")
                .arg(item.command, item.after, item.menu));
        return;
    }
    // Later items may follow this one.
    const qsizetype at = item.after.isEmpty() ? ids->second.size() : ids->second.indexOf(item.after) + 1;
    ids->second.insert(at, item.command);
    m_items.push_back(item);
    if (itemTaken)
        itemTaken(m_items.back());
}

void FeatureTable::addOpener(const QString &kind, FeatureOpener open)
{
    if (kind.isEmpty() || !open) {
        m_refusals.append(QStringLiteral("An opener without a kind or an action was refused (\"%1\").").arg(kind));
        return;
    }
    if (m_openers.count(kind)) {
        m_refusals.append(QStringLiteral("Something opens the kind \"%1\" already.").arg(kind));
        return;
    }
    m_openers.emplace(kind, std::move(open));
}

void FeatureTable::addClosing(const QString &kind, std::function<void()> close)
{
    const bool taken = std::any_of(m_closings.cbegin(), m_closings.cend(),
                                   [&kind](const auto &closing) { return closing.first == kind; });
    if (kind.isEmpty() || !close || taken) {
        m_refusals.append(QStringLiteral("Something closes the kind \"%1\" already.").arg(kind));
        return;
    }
    m_closings.emplace_back(kind, std::move(close));
}

bool FeatureTable::canOpen(const QString &kind) const
{
    return m_openers.count(kind) != 0;
}

QString FeatureTable::nothingOpens(const QString &kind)
{
    return QStringLiteral("No window of this program opens a %1.").arg(kind);
}

bool FeatureTable::open(const OpenRequest &request)
{
    const auto found = m_openers.find(request.kind);
    if (found == m_openers.end()) {
        if (tell)
            tell(nothingOpens(request.kind));
        return false;
    }
    // A copy: an opener may register or close while it runs.
    const FeatureOpener open = found->second;
    open(request);
    return true;
}

void FeatureTable::closeWindows(const QString &kind) const
{
    for (const auto &[closes, close] : m_closings)
        if (closes == kind)
            close();
}

void FeatureTable::closeAllWindows() const
{
    for (const auto &closing : m_closings)
        closing.second();
}

void FeatureTable::addScanFollower(std::function<void()> follow)
{
    m_scanFollowers.push_back(std::move(follow));
}

void FeatureTable::scanStateChanged() const
{
    for (const auto &follow : m_scanFollowers)
        follow();
}

const FeatureCommand *FeatureTable::command(const QString &id) const
{
    const auto found = m_commands.find(id);
    return found == m_commands.end() ? nullptr : &found->second;
}

QStringList FeatureTable::menuIds(const QString &menu) const
{
    const auto found = m_menuIds.find(menu);
    return found == m_menuIds.end() ? QStringList() : found->second;
}

std::vector<FeatureMenuItem> FeatureTable::menuItems(const QString &menu) const
{
    std::vector<FeatureMenuItem> items;
    std::copy_if(m_items.cbegin(), m_items.cend(), std::back_inserter(items),
                 [&menu](const FeatureMenuItem &item) { return item.menu == menu; });
    return items;
}

} // namespace varnholt
