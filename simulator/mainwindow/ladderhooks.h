#pragma once
// The windows the ladder's context menus open from the main window: the Add
// Ladder Element browser, Select Module and the module property windows
// now. New Tag, Go To, the tag property windows, Find All, cross reference, Monitor and Trend
// answer unavailable until their windows are built, so their items show
// disabled.

#include "simulator/editor/laddercommands.h"

class QWidget;

namespace varnholt {

class Simulator;
class LadderView;
namespace modulewindows {
class ModuleWindows;
}

class LadderWindowHooks : public editor::LadderCommandHooks {
public:
    LadderWindowHooks(Simulator &sim, LadderView &view, QWidget &owner, modulewindows::ModuleWindows *modules = nullptr)
        : m_sim(sim), m_view(view), m_owner(owner), m_modules(modules)
    {
    }

    bool available(editor::LadderCommand cmd) const override;
    void run(editor::LadderCommand cmd, const QString &name) override;
    void newTag(const QString &, const QString &) override {}
    void goTo(const editor::GoToRequest &) override {}
    void trend(const QString &) override {}
    void addLadderElement(bool dontShow3) override;
    void showHelp(const editor::HelpChoice &) override {}

private:
    Simulator &m_sim;
    LadderView &m_view;
    QWidget &m_owner;
    modulewindows::ModuleWindows *m_modules;
};

} // namespace varnholt
