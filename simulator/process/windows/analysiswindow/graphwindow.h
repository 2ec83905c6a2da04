#pragma once
// One analysis graph window: three stacked line charts of a world's data
// log against time, re-read on its timer while the controller scans with
// the world's record bit on. What it reads and shows is the window's row of
// the family table; the reading itself is GraphModel's. The window sets up
// the charts, hands them the rows each read took in, lays them out and
// prints itself.

#include "simulator/process/analysis/graphmodel.h"

#include "platform/clock/ticktimer.h"
#include "platform/forms/formregistry.h"
#include "platform/print/printform.h"

#include <QMargins>
#include <QWidget>

#include <array>
#include <functional>

class QPushButton;

namespace platform {
class Chart;
}

namespace varnholt {

class Simulator;

class GraphWindow : public QWidget, public platform::FormEvents {
    Q_OBJECT
public:
    // Place and size at load, in twips (15 to a pixel).
    static constexpr int kWidthTwips = 12615;
    static constexpr int kHeightTwips = 11865;
    // Below this the charts have no room for their axes.
    static constexpr QSize kMinimumSize{420, 360};
    // The frame (title bar and borders) while no framed window tells it.
    static constexpr QMargins kAssumedFrame{4, 28, 4, 4};

    GraphWindow(Simulator &sim, const analysis::GraphFamily &family, QWidget *owner = nullptr);

    // The main window's and the organizer's pointer: the hourglass (true)
    // from the load until its read ends, the default one (false) at the end
    // of every read.
    std::function<void(bool hourglass)> ownerPointer;

    // Load: the charts' set-up and the first read.
    void formLoad() override;
    void ReadDataLog();
    void Timer1_Timer();
    // "Print Graphs": the window's image on one page (a PDF file when no
    // printer is installed); "Save as PDF": the image as a PDF file. A file
    // written is told with its place.
    platform::PrintOutcome cmdPrint_Click();
    platform::PrintOutcome cmdSavePdf_Click();
    // A print request from elsewhere (File > Print's graph item, the
    // toolbar's Print): the window's image as cmdPrint_Click prints it,
    // shown or not. Printed unseen, lines the read skipped are told with
    // the print's message, as the caption would tell them on the screen.
    platform::PrintOutcome printRequested();

    const analysis::GraphFamily &family() const { return m_model.family(); }
    analysis::GraphModel &model() { return m_model; }
    platform::Chart &chart(int number) const { return *m_charts[std::size_t(number - 1)]; }
    QPushButton *cmdPrint() const { return m_print; }
    QPushButton *cmdSavePdf() const { return m_savePdf; }
    platform::TickTimer &Timer1() { return m_timer; }

    // The window, frame included, within a screen's free area (the one it is
    // shown on, at every show). Before the window manager has framed the
    // window its frame is taken from another framed window, so the title bar
    // is not pushed above the screen's top.
    void fitInto(const QRect &free);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void setUpChart(int number);
    void takeRead(const analysis::LogRead &read);
    void layOut();
    platform::PrintOutcome toldWhereSaved(platform::PrintOutcome outcome, const QString &note = {});

    Simulator &m_sim;
    analysis::GraphModel m_model;
    std::array<platform::Chart *, 3> m_charts{};
    QPushButton *m_print = nullptr;
    QPushButton *m_savePdf = nullptr;
    platform::TickTimer m_timer;
};

} // namespace varnholt
