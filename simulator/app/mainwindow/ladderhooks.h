#pragma once
// The windows the ladder's context menus open from the main window: the Add
// Ladder Element browser, Select Module, the module property windows, New
// Tag (the tag it makes becomes the operand the menu was opened over) and
// Tag Properties, Find All, and the quick trend of an operand. Go To, cross
// reference and Monitor answer
// unavailable until their windows are built, so their items show disabled.

#include "simulator/editing/editor/laddercommands.h"

#include <functional>

class QWidget;

namespace varnholt {

class Simulator;
class LadderView;
class FeatureRegistry;

class LadderWindowHooks : public editor::LadderCommandHooks {
public:
    // features: what opens the module windows (null: their item shows
    // disabled).
    LadderWindowHooks(Simulator &sim, LadderView &view, QWidget &owner, FeatureRegistry *features = nullptr)
        : m_sim(sim), m_view(view), m_owner(owner), m_features(features)
    {
    }

    // Where the operand menus' Monitor goes (with the operand).
    void setMonitor(std::function<void(const QString &)> monitor) { m_monitor = std::move(monitor); }

    bool available(editor::LadderCommand cmd) const override;
    void run(editor::LadderCommand cmd, const QString &name) override;
    void newTag(const QString &name, const QString &dataType) override;
    void goTo(const editor::GoToRequest &request) override
    {
        if (goToDialog)
            goToDialog(request);
    }
    void trend(const QString &trendName) override;
    void addLadderElement(bool dontShow3) override;
    void showHelp(const editor::HelpChoice &) override {}
    // In the status line.
    void tell(const QString &why) override;
    // Opens the rung comment panel of the ladder view.
    std::function<void()> editRungComment;
    // Opens the quick trend of a tag in its scope.
    std::function<void(const QString &tag, const QString &scope)> openQuickTrend;
    // Edit Tag Properties on an operand that names a parameter or local tag
    // of the instruction whose routine is on view: true when it opened that
    // member's properties (else the tag's own Tag Properties open).
    std::function<bool(const QString &operand)> editMemberProperties;
    // Find All in routines for the operand right-clicked, as it stands.
    std::function<void(const QString &)> findAll;
    // The Cross Reference pane (type 0 an operand, 2 a routine, 7 a module)
    // and the Go To dialog.
    std::function<void(int type, const QString &name)> crossRef;
    std::function<void(const editor::GoToRequest &)> goToDialog;
    // The New Add-On Instruction dialog, modal over the Add Ladder Element
    // browser (over) whose button asked for it.
    std::function<void(QWidget *over)> newAOI;
    // The menu over a JSR's routine operand: Edit "<routine>" opens that
    // routine of the program on view; Edit "<routine>" Properties opens its
    // Routine Properties window.
    std::function<void(const QString &routine)> editRoutine;
    std::function<void(const QString &routine)> editRoutineProperties;

private:
    Simulator &m_sim;
    LadderView &m_view;
    QWidget &m_owner;
    FeatureRegistry *m_features;
    std::function<void(const QString &)> m_monitor;
};

} // namespace varnholt
