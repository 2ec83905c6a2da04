/*
 * Converts a PopupMenu into a QMenu and the triggered action back into a menu name and position.
 * fill writes both into the data of each action that can be an answer, and choiceOf parses them
 * once exec has returned. Submenus are filled recursively under their own names, so a nested
 * choice names the submenu.
 */
#include "platform/controls/qtpopupmenu.h"

#include <QAction>
#include <QFont>
#include <QMenu>

namespace platform {

namespace {

void fill(QMenu *qmenu, const PopupMenu &menu)
{
    for (int i = 0; i < menu.count(); ++i) {
        const PopupMenuItem &item = *menu.item(i);
        // Skipped without renumbering: if item 1 is hidden, the next action still carries position
        // 2.
        if (!item.visible)
            continue;
        if (item.isSeparator()) {
            qmenu->addSeparator();
            continue;
        }
        QAction *action = nullptr;
        if (item.submenu) {
            QMenu *sub = qmenu->addMenu(item.caption.isEmpty() ? item.submenu->caption() : item.caption);
            fill(sub, *item.submenu);
            // This action gets no data, so choiceOf would find no newline in it and return
            // nothing.
            action = sub->menuAction();
        } else {
            action = qmenu->addAction(item.shownText());
            action->setData(menu.name() + QLatin1Char('\n') + QString::number(i));
            action->setCheckable(item.checked);
            action->setChecked(item.checked);
            if (item.isDefault) {
                qmenu->setDefaultAction(action);
                // The menu is sized by the action's font: a bold item
                // measured in the plain one would be cut short.
                QFont bold = qmenu->font();
                bold.setBold(true);
                action->setFont(bold);
            }
        }
        action->setEnabled(item.enabled);
    }
}

} // namespace

std::optional<PopupChoice> QtPopupPresenter::popup(const PopupMenu &menu, QPoint globalPos, QWidget *owner)
{
    std::unique_ptr<QMenu> qmenu = buildMenu(menu, owner);
    // The menu owns the action, so the choice is read while qmenu is still alive.
    return choiceOf(qmenu->exec(globalPos));
}

std::unique_ptr<QMenu> buildMenu(const PopupMenu &menu, QWidget *parent)
{
    auto qmenu = std::make_unique<QMenu>(menu.caption(), parent);
    fill(qmenu.get(), menu);
    return qmenu;
}

std::optional<PopupChoice> choiceOf(const QAction *action)
{
    if (!action)
        return std::nullopt;
    const QString data = action->data().toString();
    // The position follows the last newline, so a name that contains newlines itself is still
    // recovered whole.
    const qsizetype cut = data.lastIndexOf(QLatin1Char('\n'));
    if (cut < 0)
        return std::nullopt;
    bool ok = false;
    const int index = data.mid(cut + 1).toInt(&ok);
    if (!ok)
        return std::nullopt;
    return PopupChoice{data.left(cut), index};
}

} // namespace platform
