#pragma once
// The palette's mouse: a click inserts the button's element at the ladder
// selection; a press held half a second prepares the element's picture and
// the drop spots, and a move then drags it to the ladder, whose drop code
// inserts it. Window-free: the press, click, move and release arrive from
// the palette widget, the half-second from a tick timer on the platform
// clock, and everything the controller reads or does goes through
// PaletteHost.

#include "platform/clock/ticktimer.h"

#include <QRectF>
#include <QString>

#include <cstdint>
#include <vector>

namespace varnholt::editor {

// One button of the palette as the press finds it: its key (empty for the
// separator), its rectangle in twips and its enabled flag.
struct PaletteHit {
    QString key;
    QRectF rectTwips;
    bool enabled = true;
};

class PaletteHost {
public:
    virtual ~PaletteHost() = default;
    virtual bool ScanningIsOn() const = 0;
    virtual bool ProjIsOpen() const = 0;
    // The Edit Tags or Monitor Tags view is shown in place of the ladder.
    virtual bool tagViewShown() const = 0;
    // The controller-mode selector shows "Offline".
    virtual bool offline() const = 0;
    virtual int RungSel() const = 0;
    virtual int InstrSel() const = 0;
    virtual std::vector<PaletteHit> buttons() const = 0;

    virtual void ClearParam() = 0;
    // Accepts what is typed in the operand entry box, then hides it and the
    // I/O map picture.
    virtual void closeEntryAndMap() = 0;
    virtual void AddNewInstr(const QString &key) = 0;
    // Builds the drop spots and the picture of key pressed at pressTwips (the
    // picture is placed after the press); false when nothing could be prepared.
    virtual bool prepareDrag(const QString &key, QPointF pressTwips) = 0;
    // Starts dragging the prepared picture (again on each qualifying move).
    virtual void startDrag() = 0;
    // Takes the prepared picture and the drop spots away and redraws the ladder.
    virtual void dropPrepared() = 0;
    // The button was let go while dragging: the drop code takes the drag.
    virtual void dragReleased() = 0;
    // A press or click refused because the program runs or the mode is not
    // Offline: the student is told to go Offline.
    virtual void refusedWhileRunning() = 0;
    // A click refused because a tag view is shown in place of the ladder:
    // the student is told to open a routine (kOpenRoutineToAdd).
    virtual void refusedOverTagView() = 0;
};

// What a click over a tag view tells the student.
inline const QString kOpenRoutineToAdd = QStringLiteral("Open a routine to add an element to its ladder");

class PaletteController {
public:
    static constexpr std::uint32_t kPrepareMs = 500;
    static constexpr std::uint32_t kClickMs = 4900;
    static constexpr int kLeft = 1;

    explicit PaletteController(PaletteHost &host);

    // A press on the toolbar; x, y in twips.
    void MouseDown(int button, double x, double y);
    void ButtonClick(const QString &key);
    // buttons: the buttons held (1 the left).
    void MouseMove(int buttons);
    // The button is let go: a prepared picture that no drag took goes; a
    // drag goes to the drop code.
    void MouseUp();
    // The half-second after a press.
    void TimerDrag();

    std::uint32_t PressTick() const { return m_pressTick; }
    const QString &DragKind() const { return m_dragKind; }
    const QString &DragElement() const { return m_dragElement; }
    bool prepared() const { return m_prepared; }
    bool dragging() const { return m_dragging; }
    // The drop code has taken or ended the drag.
    void dragEnded();

private:
    bool prepare();
    QString keyAt(double x, double y) const;

    PaletteHost &m_host;
    platform::TickTimer m_timer;
    std::uint32_t m_pressTick = 0;
    double m_pressX = 0;
    double m_pressY = 0;
    QString m_dragKind;
    QString m_dragElement;
    bool m_prepared = false;
    bool m_dragging = false;
};

} // namespace varnholt::editor
