#pragma once
// The pop-up menus of a program with windows: a platform::PopupMenu as a Qt
// menu, shown where the student clicked. platform::useQtDialogs() makes
// this presenter the default of showPopup().

#include "platform/controls/popupmenu.h"

#include <memory>

class QAction;
class QMenu;

namespace platform {

class QtPopupPresenter : public PopupPresenter {
public:
    std::optional<PopupChoice> popup(const PopupMenu &menu, QPoint globalPos, QWidget *owner) override;
};

// The Qt menu for a pop-up: each action carries its menu's name and its
// position (see choiceOf); hidden items are left out.
std::unique_ptr<QMenu> buildMenu(const PopupMenu &menu, QWidget *parent = nullptr);
std::optional<PopupChoice> choiceOf(const QAction *action);

} // namespace platform
