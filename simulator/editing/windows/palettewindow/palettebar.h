#pragma once
// The instruction palette above the ladder: the tab strip TabStrip2 with the
// 29 element groups and, in Frame1, the toolbar Toolbar2 with a button per
// element. It draws and routes input: the buttons come from the palette data
// and the mouse goes to the palette controller (simulator/editing/editor), whose
// questions and requests this window answers from the simulator and the
// ladder view.

#include "platform/controls/imagelist.h"
#include "simulator/editing/editor/palettedrag.h"
#include "simulator/editing/editor/palettepress.h"

#include <QWidget>

#include <functional>
#include <memory>

class QFrame;
class QLabel;

namespace platform {
class TabStrip;
class Toolbar;
} // namespace platform

namespace varnholt {

class Simulator;
class LadderView;

class PaletteBar : public QWidget, private editor::PaletteHost {
    Q_OBJECT
public:
    PaletteBar(Simulator &sim, LadderView &ladder, QWidget *parent = nullptr);
    ~PaletteBar() override;

    // What only the main window knows: the mode selector shows "Offline",
    // a tag view is shown in place of the ladder.
    std::function<bool()> isOffline;
    std::function<bool()> isTagViewShown;
    // The main window's width in pixels (the picture of a rung follows it).
    std::function<int()> formWidthPx;
    // Hides the world's I/O map picture over the main window.
    std::function<void()> hideIOMap;

    platform::TabStrip &instructionTabs() { return *m_tabs; }
    platform::Toolbar &instructionButtons() { return *m_toolbar; }
    editor::PaletteController &controller() { return m_controller; }
    // Where a palette drag goes: the ladder's drop spots and drop.
    editor::LadderDropTarget &dropTarget();
    // The prepared picture over the ladder pane (hidden at rest).
    QLabel &picDragnDrop() { return *m_picture; }

    // The picture of an instruction's button, keyed by its name (exact). An
    // instruction without one gets the two lines of its name at the Add-On
    // tab's showing: its first five characters and the rest; an import adds
    // its own lines first (addAOIPicture), and a picture once made stays.
    [[nodiscard]] bool hasAOIPicture(const QString &name) const;
    void addAOIPicture(const QString &name, const QString &first, const QString &second);

    // Rebuilds the toolbar for the selected tab (the tab strip's Click).
    void TabStrip2_Click();
    // Start-up and each project reset: Favorites selected and shown.
    void showFavorites();
    // After each drawing of the ladder and each press on it: the toolbar's
    // enabled state, "Branch Level" from the selection, and the Add-On tab
    // again when the Add-On Instructions changed while it is shown.
    void followLadder();
    // The project's Add-On Instructions changed (an import, a new, renamed
    // or deleted instruction): the Add-On tab, when shown, shows them now.
    void followInstructions();

private:
    // PaletteHost
    bool ScanningIsOn() const override;
    bool ProjIsOpen() const override;
    bool tagViewShown() const override;
    bool offline() const override;
    int RungSel() const override;
    int InstrSel() const override;
    std::vector<editor::PaletteHit> buttons() const override;
    void ClearParam() override;
    void closeEntryAndMap() override;
    void AddNewInstr(const QString &key) override;
    bool prepareDrag(const QString &key, QPointF pressTwips) override;
    void startDrag() override;
    void dropPrepared() override;
    void dragReleased() override;
    void refusedWhileRunning() override;
    void refusedOverTagView() override;

    void rebuild(const QString &caption);
    void addOnImages(const QStringList &names);

    Simulator &m_sim;
    LadderView &m_ladder;
    platform::TabStrip *m_tabs = nullptr;
    QFrame *m_frame = nullptr;
    platform::Toolbar *m_toolbar = nullptr;
    QLabel *m_picture = nullptr;
    platform::ImageList m_images;
    platform::ImageList m_disabledImages;
    QStringList m_addOnShown; // the Add-On tab's instructions at its last build
    editor::PaletteController m_controller{*this};
    editor::PaletteDrag m_drag;
};

} // namespace varnholt
