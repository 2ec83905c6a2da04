#include "platform/controls/popupmenu.h"

#include <QAction>
#include <QFont>
#include <QMenu>
#include <QRegularExpression>

namespace platform {

namespace {



QString shownText(const PopupMenuItem &item)
{
    return item.shortcut.isEmpty() ? item.caption : item.caption + QLatin1Char('\t') + item.shortcut;
}

class QtPopupPresenter : public PopupPresenter {
public:
    std::optional<PopupChoice> popup(const PopupMenu &menu, QPoint globalPos, QWidget *owner) override
    {
        std::unique_ptr<QMenu> qmenu = buildMenu(menu, owner);
        return choiceOf(qmenu->exec(globalPos));
    }
};

QtPopupPresenter &qtPresenter()
{
    static QtPopupPresenter presenter;
    return presenter;
}

PopupPresenter *g_presenter = nullptr; // installed presenter, not owned

void fill(QMenu *qmenu, const PopupMenu &menu)
{
    for (int i = 0; i < menu.count(); ++i) {
        const PopupMenuItem &item = *menu.item(i);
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
            action = sub->menuAction();
        } else {
            action = qmenu->addAction(shownText(item));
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

std::pair<QString, QString> PopupMenu::splitHint(const QString &caption)
{
    static const QRegularExpression padded(QStringLiteral("^(.*\\S) {2,}(\\S.*)$"));
    const QRegularExpressionMatch m = padded.match(caption);
    if (!m.hasMatch())
        return {caption, {}};
    return {m.captured(1), m.captured(2)};
}

PopupMenu PopupMenu::fromCaptions(const QString &name, const QStringList &captions)
{
    PopupMenu menu(name);
    for (const QString &caption : captions) {
        if (caption == QLatin1String("-"))
            menu.addSeparator();
        else
            menu.add(caption);
    }
    return menu;
}

int PopupMenu::add(const QString &caption, bool enabled)
{
    const auto [text, hint] = splitHint(caption);
    return add(text, hint, enabled);
}

int PopupMenu::add(const QString &caption, const QString &shortcut, bool enabled)
{
    PopupMenuItem item;
    item.caption = caption;
    item.shortcut = shortcut;
    item.enabled = enabled;
    m_items.push_back(std::move(item));
    return count() - 1;
}

int PopupMenu::addSeparator()
{
    PopupMenuItem item;
    item.caption = QStringLiteral("-");
    m_items.push_back(std::move(item));
    return count() - 1;
}

int PopupMenu::addSubmenu(std::shared_ptr<PopupMenu> submenu)
{
    PopupMenuItem item;
    item.caption = submenu ? submenu->caption() : QString();
    item.submenu = std::move(submenu);
    m_items.push_back(std::move(item));
    return count() - 1;
}

PopupMenuItem *PopupMenu::item(int index)
{
    return index >= 0 && index < count() ? &m_items[std::size_t(index)] : nullptr;
}

const PopupMenuItem *PopupMenu::item(int index) const
{
    return index >= 0 && index < count() ? &m_items[std::size_t(index)] : nullptr;
}

bool PopupMenu::isChoosable(int index) const
{
    const PopupMenuItem *it = item(index);
    return it && it->visible && it->enabled && !it->isSeparator() && !it->submenu;
}

const PopupMenu *PopupMenu::find(const QString &name) const
{
    if (name == m_name)
        return this;
    for (const PopupMenuItem &it : m_items) {
        if (!it.submenu || !it.visible || !it.enabled)
            continue;
        if (const PopupMenu *found = it.submenu->find(name))
            return found;
    }
    return nullptr;
}

PopupPresenter &popupPresenter()
{
    return g_presenter ? *g_presenter : qtPresenter();
}

PopupPresenter *setPopupPresenter(PopupPresenter *presenter)
{
    PopupPresenter *previous = g_presenter;
    g_presenter = presenter;
    return previous;
}

namespace {
int g_openPopups = 0;

struct OpenPopup {
    OpenPopup() { ++g_openPopups; }
    ~OpenPopup() { --g_openPopups; }
    OpenPopup(const OpenPopup &) = delete;
    OpenPopup &operator=(const OpenPopup &) = delete;
};
} // namespace

bool popupOpen()
{
    return g_openPopups > 0;
}

std::optional<PopupChoice> showPopup(const PopupMenu &menu, QPoint globalPos, QWidget *owner)
{
    std::optional<PopupChoice> choice;
    {
        const OpenPopup open;
        choice = popupPresenter().popup(menu, globalPos, owner);
    }
    if (!choice)
        return std::nullopt;
    const PopupMenu *target = menu.find(choice->menu);
    if (!target || !target->isChoosable(choice->index))
        return std::nullopt;
    return choice;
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
    const qsizetype cut = data.lastIndexOf(QLatin1Char('\n'));
    if (cut < 0)
        return std::nullopt;
    bool ok = false;
    const int index = data.mid(cut + 1).toInt(&ok);
    if (!ok)
        return std::nullopt;
    return PopupChoice{data.left(cut), index};
}

ScriptedPopupPresenter::ScriptedPopupPresenter() : m_previous(setPopupPresenter(this))
{
}

ScriptedPopupPresenter::~ScriptedPopupPresenter()
{
    setPopupPresenter(m_previous);
}

void ScriptedPopupPresenter::choose(int index, const QString &menu)
{
    m_script.push_back(PopupChoice{menu, index});
}

void ScriptedPopupPresenter::dismiss()
{
    m_script.push_back(std::nullopt);
}

std::optional<PopupChoice> ScriptedPopupPresenter::popup(const PopupMenu &menu, QPoint globalPos, QWidget *)
{
    Shown shown{menu.name(), globalPos, {}, {}, {}};
    for (int i = 0; i < menu.count(); ++i) {
        shown.captions << shownText(*menu.item(i));
        shown.enabled.push_back(menu.item(i)->enabled);
        shown.isDefault.push_back(menu.item(i)->isDefault);
    }
    m_shown.push_back(std::move(shown));
    if (m_script.empty())
        return std::nullopt;
    std::optional<PopupChoice> next = m_script.front();
    m_script.pop_front();
    if (next && next->menu.isEmpty())
        next->menu = menu.name();
    return next;
}

} // namespace platform
