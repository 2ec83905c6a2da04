#pragma once
// The ladder view's side of drag and drop: the held press that becomes a
// drag, the picture that follows the pointer over the ladder, the drop
// spots drawn on the picture, and the drop (simulator/editing/editor/ladderdrop.h
// decides all of it; this part only routes the mouse and draws).
//
// A drag of the ladder's own runs on the mouse grab the press gave the
// picture: moves and the release come to the picture wherever the pointer
// is. A palette drag arrives through LadderDropTarget and reports its
// pointer with overGlobal and dropGlobal.

#include "platform/clock/ticktimer.h"
#include "simulator/editing/editor/ladderdrop.h"
#include "simulator/editing/editor/palettedrag.h"

#include <QObject>
#include <QPoint>

class QLabel;

namespace varnholt {

class Simulator;
class LadderView;

class LadderDragDrop : public QObject, public editor::LadderDropTarget {
    Q_OBJECT
public:
    LadderDragDrop(Simulator &sim, LadderView &view);
    ~LadderDragDrop() override;

    // Mouse of the ladder picture, in picture pixels.
    void pressed(const QPoint &point, bool armDrag);
    void moved(const QPoint &point);
    void released(const QPoint &point, bool ctrl);
    void doubleClicked() { m_hold.stop(); }

    // LadderDropTarget (the palette's drags).
    void ShowRungDropSpots() override;
    void ShowInstrDropSpots() override;
    void hideDropSpots() override;
    void beginDrag(const editor::PaletteDrag &drag) override;
    // The palette's pointer, in screen pixels.
    void overGlobal(const QPoint &globalPos);
    // True when the release over the ladder dropped something.
    bool dropGlobal(const QPoint &globalPos, bool ctrl);

    bool dragging() const { return m_dragging; }
    const editor::SpotChoice &choice() const { return m_choice; }
    QLabel &picDragnDrop() { return *m_picture; }
    platform::TickTimer &holdTimer() { return m_hold; }

private:
    void startDrag();
    void over(const QPoint &point);
    editor::DropOutcome drop(bool ctrl);
    void end();
    void buildPicture();
    void LabelDropSpotsShown();
    bool insideView(const QPoint &point) const;

    Simulator &m_sim;
    LadderView &m_view;
    platform::TickTimer m_hold;
    QLabel *m_picture = nullptr;
    QPoint m_down;
    bool m_dragging = false;
    editor::LadderDrag m_drag;
    editor::SpotChoice m_choice;
    std::vector<editor::DropSpot> m_instrSpots;
    std::vector<editor::DropSpot> m_rungSpots;
    std::vector<editor::DropSpot> m_labelSpots;
};

} // namespace varnholt
