#pragma once
// Pop-up menus built from item lists. A menu is an array of items with fixed
// positions counted from 0, as the windows' menu handlers dispatch on them: a
// separator (caption "-") takes a position and can never be chosen, "&" marks
// an access key, a disabled or hidden item cannot be chosen either, and a
// shortcut hint is shown after a tab, right-aligned, without binding a key.
// An item may open a submenu.
//
// Showing a menu goes through one replaceable presenter: the Qt presenter at
// run time (platform_widgets, qtpopupmenu.h, made the default by
// platform::useQtDialogs()), a scripted one in tests (ScriptedPopupPresenter),
// so no test waits on a real menu; the menus themselves are plain values any
// logic may build. The answer is the chosen item, or nothing when the
// menu was dismissed; an answer naming an item that cannot be chosen counts
// as dismissed.
//
//   PopupMenu menu = PopupMenu::fromCaptions("mnuRHSBranch", {"Cu&t Branch     Ctrl+X", "-", "&Delete Branch"});
//   menu.item(0)->enabled = canCut;
//   if (const auto choice = showPopup(menu, QCursor::pos(), this))
//       mnuRBranch_Click(choice->index);

#include <QPoint>
#include <QString>
#include <QStringList>

#include <deque>
#include <memory>
#include <optional>
#include <vector>

class QWidget;

namespace platform {

class PopupMenu;

struct PopupMenuItem {
    QString caption;  // "-" for a separator
    QString shortcut; // hint text shown after a tab, e.g. "Ctrl+X"
    bool enabled = true;
    bool visible = true;
    bool checked = false;
    // The menu's default item, drawn bold: what the click that opened the
    // menu would do.
    bool isDefault = false;
    std::shared_ptr<PopupMenu> submenu;

    bool isSeparator() const { return caption == QLatin1String("-"); }
    // The text as the menu shows it: the caption, and a tab and the hint
    // when there is one.
    QString shownText() const { return shortcut.isEmpty() ? caption : caption + QLatin1Char('\t') + shortcut; }
};

class PopupMenu {
public:
    explicit PopupMenu(QString name = {}, QString caption = {}) : m_name(std::move(name)), m_caption(std::move(caption))
    {
    }

    // A menu from a list of captions, "-" for a separator; hints padded with
    // blanks are split off as add() does.
    static PopupMenu fromCaptions(const QString &name, const QStringList &captions);

    const QString &name() const { return m_name; }
    const QString &caption() const { return m_caption; }

    // Each returns the new item's position. A caption padded with a run of
    // blanks before its hint ("Cut" + blanks + "Ctrl+X") is split into the
    // caption and the hint.
    int add(const QString &caption, bool enabled = true);
    int add(const QString &caption, const QString &shortcut, bool enabled = true);
    int addSeparator();
    int addSubmenu(std::shared_ptr<PopupMenu> submenu);

    int count() const { return int(m_items.size()); }
    // Null for a position outside the menu.
    PopupMenuItem *item(int index);
    const PopupMenuItem *item(int index) const;
    // Whether the student can choose the item at that position.
    bool isChoosable(int index) const;
    // The position of the item that shows the key hint ("Ctrl+X", "Del",
    // "Alt+Ins"); -1 when none does or the hint is empty. The submenus are
    // not searched.
    [[nodiscard]] int itemWithShortcut(const QString &shortcut) const;
    // The menu (this one or a submenu, depth first) with that name.
    const PopupMenu *find(const QString &name) const;

    // Splits "Cut<blanks>Ctrl+X" into {"Cut", "Ctrl+X"}; a caption without
    // a run of two or more blanks has no hint.
    static std::pair<QString, QString> splitHint(const QString &caption);

private:
    QString m_name;
    QString m_caption;
    std::vector<PopupMenuItem> m_items;
};

struct PopupChoice {
    QString menu; // name of the menu whose item was chosen (a submenu's own name)
    int index = -1;
    bool operator==(const PopupChoice &other) const = default;
};

class PopupPresenter {
public:
    virtual ~PopupPresenter() = default;
    // Shows the menu at a screen position and waits until it closes.
    virtual std::optional<PopupChoice> popup(const PopupMenu &menu, QPoint globalPos, QWidget *owner) = 0;
};

// The presenter in force; never null: the installed one, else the default
// (the Qt presenter in a program with windows), else one that dismisses
// every menu, for a program without windows. Installing returns the
// previous one (nullptr restores the default); the caller keeps ownership.
PopupPresenter &popupPresenter();
PopupPresenter *setPopupPresenter(PopupPresenter *presenter);
// Sets the presenter used when none is installed; returns the previous one.
PopupPresenter *setDefaultPopupPresenter(PopupPresenter *presenter);

// Shows a menu through the presenter in force and returns the choice, or
// nothing when the menu was dismissed or the answer names an item that cannot
// be chosen.
std::optional<PopupChoice> showPopup(const PopupMenu &menu, QPoint globalPos, QWidget *owner = nullptr);
// A menu shown through showPopup is open: it is modal to the student, so
// whatever holds while a modal window is open (a running scan) holds too.
bool popupOpen();

// Answers pop-ups from a script, in order, and records what was shown; it
// installs itself for its lifetime. An empty script dismisses every menu.
class ScriptedPopupPresenter : public PopupPresenter {
public:
    ScriptedPopupPresenter();
    ~ScriptedPopupPresenter() override;
    ScriptedPopupPresenter(const ScriptedPopupPresenter &) = delete;
    ScriptedPopupPresenter &operator=(const ScriptedPopupPresenter &) = delete;

    // Chooses item `index` of the menu (or submenu) named `menu`; an empty
    // name means the menu shown.
    void choose(int index, const QString &menu = {});
    void dismiss();

    std::optional<PopupChoice> popup(const PopupMenu &menu, QPoint globalPos, QWidget *owner) override;

    struct Shown {
        QString menu;
        QPoint globalPos;
        QStringList captions; // as shown: caption, and "\t" + hint when there is one
        std::vector<bool> enabled;
        std::vector<bool> isDefault;
    };
    const std::vector<Shown> &shown() const { return m_shown; }

private:
    std::deque<std::optional<PopupChoice>> m_script;
    std::vector<Shown> m_shown;
    PopupPresenter *m_previous = nullptr;
};

} // namespace platform
