#pragma once
// The valve world's panel "Zoroz500": the scene with its pipe line, the
// pump's On and Off push buttons, the four-digit setpoint thumbwheel and
// the flow meter, over ValveModel, which does the simulating. The window
// draws what the model holds and hands it the student's presses.
//
// ValvePanelHost makes the panel when the valve world first starts, hides it
// (loaded, with its state) when the world is switched off or another world
// starts, and shows that same panel again when the valve world comes back
// (WorldsMenu::showValvePanel); it unloads it when the worlds close
// (WorldsMenu::unloadValvePanel) and when the student's close box closes it.

#include "simulator/process/analysis/valvemodel.h"

#include <QPointer>
#include <QFont>
#include <QMargins>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class QLineEdit;
class QPushButton;
class QScrollBar;

namespace varnholt {

class Simulator;

class ValvePanelWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr QSize kClientSize{833, 629};
    // The desktop's frame round the panel, as openbox draws it (it is not
    // known before the window is shown).
    static constexpr QMargins kFrame{2, 28, 2, 2};

    ValvePanelWindow(analysis::ValveModel &model, QWidget *owner);
    ~ValvePanelWindow() override;

    // The size the panel opens at on a screen of that size: the scene's
    // own, or smaller on a screen that cannot hold it.
    static QSize startSize(QSize screen);
    // The panel's fixed size, the scene and its controls scaled to it.
    void setPanelSize(QSize size);
    // The scene's scale in the window now (1 at kClientSize).
    double scale() const;
    // Pictures drawn so far (the benchmark of the panel's drawing counts
    // them).
    int framesDrawn() const;

    QWidget *picValve() const { return m_picture; }
    QPushButton *cmdOn() const { return m_on; }
    QPushButton *cmdOff() const { return m_off; }
    QLineEdit *txtDigit(int i) const { return m_digits[std::size_t(i & 3)]; }
    QScrollBar *VScroll1(int i) const { return m_wheels[std::size_t(i & 3)]; }

    // The close box.
    std::function<void()> onCloseBox;
    // Runs when the desktop minimised the panel and the panel came back,
    // with the words that say why.
    std::function<void(const QString &)> onMinimiseRefused;

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    // A minimised panel takes the simulator that owns it with it on the
    // desktop, and nothing on the screen brings them back: both are shown
    // again, and the student told why.
    void comeBack();
    void makeThumbwheels();
    void showModel();
    // A control's place at the scene's own size; layOut() scales them all.
    void place(QWidget *control, const QRect &atSceneSize);
    void layOut();

    struct Place {
        QWidget *control;
        QRect atSceneSize;
    };
    std::vector<Place> m_places;
    QFont m_digitFont;
    analysis::ValveModel &m_model;
    QWidget *m_picture = nullptr;
    QPushButton *m_on = nullptr;
    QPushButton *m_off = nullptr;
    std::array<QLineEdit *, 4> m_digits{};
    std::array<QScrollBar *, 4> m_wheels{};
};

class ValvePanelHost {
public:
    ValvePanelHost(Simulator &sim, QWidget *owner);
    ~ValvePanelHost();
    ValvePanelHost(const ValvePanelHost &) = delete;
    ValvePanelHost &operator=(const ValvePanelHost &) = delete;

    // What the I/O Worlds menu asks: show (to the front; loaded first when it
    // is not), or hide, the panel staying loaded with its state. A panel
    // that is not loaded stays unloaded.
    void showValvePanel(bool on);
    // The worlds close: the panel and its state go.
    void unloadValvePanel() { unload(); }
    bool loaded() const { return m_model != nullptr; }
    ValvePanelWindow *window() const { return m_window; }
    analysis::ValveModel *model() const { return m_model.get(); }

    // Where a log problem is told to the student (the main status bar).
    std::function<void(const QString &)> statusMessage;
    // The places of the screen the window leaves free where it opens (the
    // ladder's scroll bars); none when unset.
    std::function<QList<QRect>()> keepClear;

private:
    void unload();
    void placeInCorner();

    Simulator &m_sim;
    QWidget *m_owner;
    analysis::SimulatorValveWords m_words;
    std::unique_ptr<analysis::ValveModel> m_model;
    QPointer<ValvePanelWindow> m_window;
};

} // namespace varnholt
