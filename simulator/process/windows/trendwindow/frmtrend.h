#pragma once
// The trend window: one trend at a time, its legend on the left, the chart
// with its own Y labels and time labels, pen icons and values on the right,
// and the history buttons under it. It reads only the live settings
// (Simulator::TrendView); the logic is in simulator/process/trends, the window places
// and paints what that computes.

#include "platform/chart/chart.h"
#include "platform/dialogs/helptopics.h"
#include "platform/forms/formregistry.h"
#include "simulator/process/trends/chartfill.h"
#include "simulator/process/trends/viewtriggers.h"
#include "simulator/process/trends/navigation.h"
#include "simulator/process/trends/sampler.h"
#include "simulator/process/trends/simulatorsampling.h"
#include "simulator/process/trends/trendlayout.h"
#include "simulator/process/trends/trendload.h"
#include "simulator/process/trends/valuebar.h"

#include <QDateTime>
#include <QWidget>

#include <array>
#include <functional>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QTimer;

namespace varnholt {

class Simulator;

inline const QString kTrendHelpFile = QString(platform::help::kRU5000);
inline const QString kTrendHelpTopic = platform::help::kTrendChart.page;

class frmTrend : public QWidget, public platform::FormEvents {
    Q_OBJECT
public:
    explicit frmTrend(Simulator &sim, QWidget *parent = nullptr);

    // The trend shown; set by the caller before LoadTrend.
    QString TrendName;
    // The scope of a quick trend's tag (a program's name, or the controller
    // scope), read when its record is made.
    QString QuickTrendScope;

    void LoadTrend();
    void ShowHelp();
    void EnableRunButtons();
    void ApplyChartFont();
    void ApplyChartProperties();
    void ApplyPenStyles();
    void RefreshChart();
    void DrawTimeAxis(const QDateTime &start);

    // Run and Stop, the sample timer's tick and the live window.
    void RunClick();
    void StopClick();
    // Errors... and Log: what went wrong in the log, and where it is written.
    void ErrorsClick();
    void LogClick();
    void SampleTick();
    void FillLiveWindow();
    // The live window as it stands now.
    WindowFill liveWindow() const;
    // A click on history button k (1 to 7).
    void HistoryClick(int k);
    // The "Trends" pop-up menu of the chart and its commands.
    void mnuTrends_Click(int index);
    // The "Active Value Bar" submenu: "Value", or "Delta", which says it is
    // not offered.
    void mnuAVB_Click(int index);
    // The Graph Title dialog over the chart title.
    void EditTitle();
    // Where "Chart Properties" goes: the main window's Trend Properties
    // (unset: it does nothing).
    std::function<void(frmTrend &)> chartProperties;
    // Where the double-clicks that edit a tab of Trend Properties go (page 3
    // Pens, 4 X-Axis, 5 Y-Axis; unset: they do nothing).
    std::function<void(frmTrend &, int page)> propertiesPage;
    void PlacePenIcons(std::size_t sample);

    // The value bar: where the last press on the chart put it (twips from
    // the chart's left and top), drawn over the chart until its next data
    // repaint, with the pens' values in boxes and the sample time above.
    int ValueBarX = 0;
    int ValueBarY = 0;
    void DrawValueBar();
    void DrawPenValues();
    bool valueBarShown() const { return m_valueBarShown; }
    // The edit area under the pointer, outlined while the pointer rests there.
    const EditAreaHit &hoverOutline() const { return m_hover; }
    EditAreaBounds editAreaBounds() const;
    // A double-click at a window point (pixels), and on legend row k's colour.
    void editAt(QPoint at);
    void RecolourPen(int k);

    // The values the opening sets.
    ChartCounts counts;
    std::int64_t TimeSpanMs = 0;
    SampleTimerPlan samplePlan;
    bool IsXYPlot = false;
    bool ChartBusy = false;
    platform::ChartGrid ChartData;
    // The layout last applied, for tests and overlays.
    const TrendLayout &layout() const { return m_layout; }

    QPushButton *cmdRun, *cmdStop, *cmdErrors, *cmdLog;
    QLineEdit *txtLogging, *txtPeriodic;
    QLabel *lblCapture, *lblCap2;
    QLineEdit *txtCapture;
    QScrollBar *captureSpin;
    QFrame *Line1;
    QLabel *lblName, *lblDate, *lblRange, *lblValue;
    platform::Chart *MSChart1;
    std::array<QLabel *, kPenSlots> BLabel, lblLColor, WLabel, lblRColor;
    std::array<QLineEdit *, kPenSlots> txtTag, txtMax, txtEng, txtMin;
    std::array<QPushButton *, kPenSlots> cmdIcon;
    std::array<QLabel *, kYLabels> lblYLabel;
    std::array<QLabel *, kTimeLabels> lblTimes, lblDates;
    std::array<QPushButton *, 7> cmdButt;
    QTimer *Timer1, *TimerTr1;

    // Closing a quick trend asks whether to save it: Yes names it on the
    // New Trend General page, No forgets it, Cancel keeps the window open.
    bool formQueryUnload(platform::UnloadReason reason) override;
    void formUnload() override;
    // Where a renamed quick trend is shown in the organizer (unset: nowhere).
    std::function<void()> refillOrganizer;
    // The trend was deleted: the window closes without asking.
    void trendDeleted() { m_deleted = true; }
    // Every secondary window is being closed at once: a quick trend not
    // saved is let go without the question.
    void forgetUnsaved() { m_forgetUnsaved = true; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Layout();
    int textTwips(const QString &text) const;
    void setTextColor(const QColor &color);
    void paintOverChart(QPainter *painter);
    // A window of samples into the chart's grid, the icons and the time axis.
    void showWindow(const WindowFill &fill);
    // The row under the value bar.
    std::optional<int> barRow() const;

    Simulator &m_sim;
    SimulatorSampling m_sampling{m_sim};
    // The triggers as the Trend Properties trigger tabs stand.
    ViewTriggers m_triggers{m_sim, [this](const QString &tag) { return triggerValue(tag); }};
    QString triggerValue(const QString &penTag);
    // The trend whose samples the buffer holds, and the start of the view shown.
    QString m_sampledTrend;
    QStringList m_sampledPens; // the visible pens' tags, slot by slot
    std::optional<QDateTime> m_viewStart;

public:
    TrendSampler sampler{m_sampling, m_triggers};

private:
    QString logPath() const;
    TrendLayout m_layout;
    bool m_laying = false;
    bool m_deleted = false;
    bool m_forgetUnsaved = false;
    bool m_valueBarShown = false;
    EditAreaHit m_hover;
    ColorNumber m_lastPenColor = 0;
};

// Opens a trend of the project, or a quick trend of one tag ("<tag>", its
// record made at the first opening) in the scope given, in the one trend
// window of the registry, and brings it to the front.
frmTrend &openTrend(platform::FormRegistry &forms, Simulator &sim, QWidget *owner, const QString &name);
frmTrend &openQuickTrend(platform::FormRegistry &forms, Simulator &sim, QWidget *owner, const QString &tag,
                         const QString &scope);
// A trend was deleted from the tables: its open window stops and closes.
void closeDeletedTrend(platform::FormRegistry &forms, const QString &name);
// The main window closes every secondary window (a project opened or made,
// Escape over the ladder): the trend window's quick trend not saved closes
// with the others without asking. When a project is opened, its trends are
// already gone when the windows close, so a save could keep nothing.
void forgetUnsavedTrend(platform::FormRegistry &forms);

} // namespace varnholt
