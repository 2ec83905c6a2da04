/*
 * Builds menus as lists of items and checks a presenter's answer before a caller may act on it.
 * showPopup passes the menu to the presenter in force, then looks up the answered menu with find
 * and tests the position with isChoosable, so callers can dispatch on the result directly. The
 * presenter slot and the count of open menus are shared by all callers in the program.
 */
#include "platform/controls/popupmenu.h"

#include "platform/dialogs/serviceslot.h"

#include <QRegularExpression>

namespace platform {

namespace {

// A program without windows has nowhere to show a menu: every menu is
// dismissed, as a click beside it would.
class DismissingPresenter final : public PopupPresenter {
public:
    std::optional<PopupChoice> popup(const PopupMenu &, QPoint, QWidget *) override { return std::nullopt; }
};

ServiceSlot<PopupPresenter> &presenters()
{
    // Built before the slot that receives it, and therefore destroyed after it at program end.
    static DismissingPresenter withoutWindows;
    static ServiceSlot<PopupPresenter> slot(withoutWindows);
    return slot;
}

} // namespace

std::pair<QString, QString> PopupMenu::splitHint(const QString &caption)
{
    // Both sides of the blanks must hold text, so trailing blanks alone split nothing. The first
    // group is greedy, so the last run of two or more blanks divides: "Cu&t Branch     Ctrl+X"
    // gives "Cu&t Branch" and "Ctrl+X", the single blank staying in the caption.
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
    // Read before the pointer is moved from in the next statement. A null submenu leaves an
    // ordinary item with an empty caption.
    item.caption = submenu ? submenu->caption() : QString();
    item.submenu = std::move(submenu);
    m_items.push_back(std::move(item));
    return count() - 1;
}

PopupMenuItem *PopupMenu::item(int index)
{
    // The pointer leads into the vector, so adding another item may invalidate it; fetch it again
    // afterwards.
    return index >= 0 && index < count() ? &m_items[std::size_t(index)] : nullptr;
}

const PopupMenuItem *PopupMenu::item(int index) const
{
    return index >= 0 && index < count() ? &m_items[std::size_t(index)] : nullptr;
}

bool PopupMenu::isChoosable(int index) const
{
    const PopupMenuItem *it = item(index);
    // An item that opens a submenu is no answer itself; only the items inside the submenu are.
    return it && it->visible && it->enabled && !it->isSeparator() && !it->submenu;
}

int PopupMenu::itemWithShortcut(const QString &shortcut) const
{
    if (shortcut.isEmpty())
        return -1;
    // The first match wins, and disabled or hidden items match too, so the position found still
    // needs isChoosable before it is acted on.
    for (int i = 0; i < count(); ++i)
        if (!m_items[std::size_t(i)].isSeparator() && m_items[std::size_t(i)].shortcut == shortcut)
            return i;
    return -1;
}

const PopupMenu *PopupMenu::find(const QString &name) const
{
    if (name == m_name)
        return this;
    for (const PopupMenuItem &it : m_items) {
        // Menus behind a hidden or disabled item cannot be reached, so an answer naming one finds
        // nothing and showPopup treats it as dismissed.
        if (!it.submenu || !it.visible || !it.enabled)
            continue;
        if (const PopupMenu *found = it.submenu->find(name))
            return found;
    }
    return nullptr;
}

PopupPresenter &popupPresenter()
{
    return presenters().current();
}

PopupPresenter *setDefaultPopupPresenter(PopupPresenter *presenter)
{
    return presenters().setDefault(presenter);
}

PopupPresenter *setPopupPresenter(PopupPresenter *presenter)
{
    return presenters().install(presenter);
}

namespace {
// A count rather than a flag: when a second menu opens inside a first, closing it goes from 2 to 1
// and popupOpen stays true.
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
        // Its scope ends before the answer is checked, so popupOpen no longer counts this menu
        // when the caller acts on the choice.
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

ScriptedPopupPresenter::ScriptedPopupPresenter() : m_previous(setPopupPresenter(this))
{
}

ScriptedPopupPresenter::~ScriptedPopupPresenter()
{
    // Puts back what the constructor displaced, so nested scripted presenters must end in the
    // reverse order of their creation.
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
    // Separators and hidden items are recorded as well, which keeps the recorded indexes equal to
    // the menu's positions.
    for (int i = 0; i < menu.count(); ++i) {
        shown.captions << menu.item(i)->shownText();
        shown.enabled.push_back(menu.item(i)->enabled);
        shown.isDefault.push_back(menu.item(i)->isDefault);
    }
    m_shown.push_back(std::move(shown));
    if (m_script.empty())
        return std::nullopt;
    std::optional<PopupChoice> next = m_script.front();
    m_script.pop_front();
    // showPopup looks the menu up by name, so the empty shorthand is replaced by the shown menu's
    // own name.
    if (next && next->menu.isEmpty())
        next->menu = menu.name();
    return next;
}

} // namespace platform
