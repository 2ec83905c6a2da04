/*
 * Shows one trend: a chart with its labels, scale boxes and buttons, placed by layoutTrendWindow
 * in twips. The settings come from the simulator's TrendView; LoadTrend turns them into counts,
 * fonts, axes and timer intervals. While the trend runs, Timer1 has the sampler record the pens
 * and copies sample rows into ChartData, and TimerTr1 hands ChartData to the chart. The history
 * buttons fill ChartData from an older instant instead. The functions at the end reuse one
 * registered window, and set its name and scope before loading it.
 */
#include "simulator/process/windows/trendwindow/frmtrend.h"

#include "platform/controls/popupmenu.h"
#include "platform/dialogs/dialogs.h"
#include "platform/forms/busycursor.h"
#include "platform/gfx/fonts.h"
#include "platform/print/printform.h"
#include "platform/units.h"
#include "simulator/process/trends/trendclip.h"
#include "simulator/state/simulator.h"
#include "simulator/state/workingfolder.h"
#include "simulator/process/trends/timeaxis.h"
#include "simulator/process/trends/trendstyle.h"
#include "simulator/process/trends/trendtables.h"
#include "simulator/process/trends/viewsettings.h"
#include "simulator/process/windows/trendwindow/frmtrtit.h"
#include "simulator/process/windows/trendwindow/newtrendpages.h"
#include "simulator/tags/values/tagtables.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QKeyEvent>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include <cmath>
#include <vector>

namespace varnholt {

namespace {

using platform::kTwipsPerPixel;

// Rounds to the nearest pixel by adding half a pixel before the integer division: at 15 twips per
// pixel, 580 gives (580 + 7) / 15 = 39.
int px(int twips)
{
    return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel;
}

// A width or height that rounds to zero becomes one pixel, so an empty rectangle does not hide a
// control; only r.visible does.
void place(QWidget *w, const TwipRect &r)
{
    w->setGeometry(px(r.left), px(r.top), std::max(1, px(r.width)), std::max(1, px(r.height)));
    w->setVisible(r.visible);
}

// Three palette roles are set because labels paint with Window, buttons with Button and line edits
// with Base. Without the auto-fill flag a plain label would not paint its background at all.
void setBack(QWidget *w, const QColor &c)
{
    w->setAutoFillBackground(true);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, c);
    pal.setColor(QPalette::Button, c);
    pal.setColor(QPalette::Base, c);
    w->setPalette(pal);
}

// Makes a frameless, read-only line edit that neither a click nor the Tab key can focus. The
// margin is the number of pixels kept free on the left and right of the text.
QLineEdit *legendBox(QWidget *parent, int margin = 1)
{
    auto *box = new QLineEdit(parent);
    box->setReadOnly(true);
    box->setFrame(false);
    box->setFocusPolicy(Qt::NoFocus); // the boxes behave as labels
    box->setTextMargins(margin, 0, margin, 0);
    return box;
}

// The Tab key reaches the button, but a mouse click leaves the keyboard focus where it was.
QPushButton *button(QWidget *parent, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

// The small picture of history button k: bars and triangles pointing the
// way the button moves the view.
QPixmap historyPicture(int k)
{
    QPixmap pm(24, 9);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    // In left() the tip is at x + 1 and the flat side at x + 5; in right() the flat side is at x
    // and the tip at x + 4. Both tips sit in row 4 of the 9 rows, the vertical middle.
    auto left = [&](int x) { p.drawPolygon(QPolygon{{x + 5, 0}, {x + 5, 8}, {x + 1, 4}}); };
    auto right = [&](int x) { p.drawPolygon(QPolygon{{x, 0}, {x, 8}, {x + 4, 4}}); };
    // k counts from 1, as in HistoryClick: 1 to 3 point left, 4 is the pair of pause bars, and the
    // rest point right. A bar beside the triangles marks the two ends of the history.
    switch (k) {
    case 1: p.drawRect(5, 0, 2, 9); left(7); left(12); break;
    case 2: left(6); left(11); break;
    case 3: left(9); break;
    case 4: p.drawRect(9, 0, 2, 9); p.drawRect(13, 0, 2, 9); break;
    case 5: right(10); break;
    case 6: right(8); right(13); break;
    default: right(7); right(12); p.drawRect(17, 0, 2, 9); break;
    }
    return pm;
}

// The chart's pop-up menu: its items keep their positions, as the handler
// dispatches on them.
platform::PopupMenu trendMenu(const TrendViewSettings &s)
{
    // The submenu and the separator take up positions too: 0 Scroll, 1 Active Value Bar, 2 Show
    // Value Bar, 3 Undo Zoom/Pan, 4 Print Trend, 5 Create Snapshot, 6 the separator, 7 Chart
    // Properties. An item added in between shifts the cases of mnuTrends_Click.
    platform::PopupMenu menu(QStringLiteral("mnuTrends"), QStringLiteral("Trends"));
    menu.add(QStringLiteral("Scroll"));
    menu.item(0)->checked = s.allowScrolling;
    auto bar = std::make_shared<platform::PopupMenu>(QStringLiteral("mnuAVB"), QStringLiteral("Active Value Bar"));
    bar->add(QStringLiteral("Value"));
    bar->item(0)->checked = true;
    bar->add(QStringLiteral("Delta"));
    menu.addSubmenu(bar);
    menu.add(QStringLiteral("Show Value Bar"));
    menu.item(2)->checked = s.dispValueBar;
    menu.add(QStringLiteral("Undo Zoom/Pan"), false);
    menu.item(3)->checked = true;
    menu.add(QStringLiteral("Print Trend"));
    menu.add(QStringLiteral("Create Snapshot..."));
    menu.addSeparator();
    menu.add(QStringLiteral("Chart Properties"));
    return menu;
}

} // namespace

// A dialog window, so that the window system keeps it above the main window
// that owns it (a plain window gets no owner on the desktop and opened behind
// the main window); it keeps the buttons of a window the student sizes.
frmTrend::frmTrend(Simulator &sim, QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint),
      m_sim(sim)
{
    // Each control is created once here, for all pen slots. The top strip gets its final place at
    // once; what surrounds the chart is placed by Layout() and gets its texts from LoadTrend.
    setObjectName(QStringLiteral("frmTrend"));
    // The window's own font, which the top strip keeps whatever the chart's.
    setFont(platform::pinnedFont(platform::FontSpec{QStringLiteral("Arial"), 8.0, 400, false}, 96));
    cmdRun = button(this, QStringLiteral("Run"));
    cmdStop = button(this, QStringLiteral("Stop"));
    cmdErrors = button(this, QStringLiteral("Errors..."));
    cmdLog = button(this, QStringLiteral("Log"));
    // The buttons are 855 twips wide and start 885 apart, at 120, 1005, 1890 and 2775. The last
    // one ends at 3630, short of the logging box at 4080.
    int left = 120;
    for (QPushButton *b : {cmdRun, cmdStop, cmdErrors, cmdLog}) {
        b->setGeometry(px(left), px(120), px(855), px(375));
        left += 885;
    }
    txtLogging = legendBox(this);
    txtLogging->setFrame(true);
    txtLogging->setText(QStringLiteral("Logging Stopped"));
    txtLogging->setGeometry(px(4080), px(240), px(1680), px(285));
    txtPeriodic = legendBox(this);
    txtPeriodic->setFrame(true);
    txtPeriodic->setGeometry(px(5880), px(240), px(1440), px(285));
    lblCapture = new QLabel(QStringLiteral("Capture:"), this);
    lblCapture->setGeometry(px(8640), px(240), px(700), px(285));
    txtCapture = legendBox(this);
    txtCapture->setFrame(true);
    txtCapture->setText(QStringLiteral("0"));
    txtCapture->setGeometry(px(9360), px(240), px(840), px(285));
    captureSpin = new QScrollBar(Qt::Vertical, this);
    captureSpin->setGeometry(px(10200), px(240), px(255), px(285));
    // Choosing a capture is not offered: the selector stays a greyed display.
    txtCapture->setEnabled(false);
    captureSpin->setEnabled(false);
    lblCap2 = new QLabel(QStringLiteral("of 0"), this);
    lblCap2->setGeometry(px(10560), px(240), px(700), px(285));
    Line1 = new QFrame(this);
    Line1->setFrameShape(QFrame::HLine);

    lblName = new QLabel(this);
    lblDate = new QLabel(this);
    lblRange = new QLabel(this);
    lblValue = new QLabel(this);
    MSChart1 = new platform::Chart(this);
    MSChart1->setObjectName(QStringLiteral("MSChart1"));
    // The dashed minor grid and the value bar are not part of the chart's data, so paintOverChart
    // has to draw them again after each paint of the chart.
    connect(MSChart1, &platform::Chart::painted, this, &frmTrend::paintOverChart);
    connect(MSChart1, &platform::Chart::mousePressed, this, [this](Qt::MouseButton b, QPoint at) {
        // Every button but the right one sets the bar's position. It is kept in twips relative to
        // the chart, and it is stored even while the bar is switched off.
        if (b != Qt::RightButton) {
            ValueBarX = at.x() * kTwipsPerPixel;
            ValueBarY = at.y() * kTwipsPerPixel;
            if (m_sim.TrendView.dispValueBar)
                DrawValueBar();
            return;
        }
        // An index means something only together with its menu: 1 in mnuAVB is Delta, while 1 in
        // mnuTrends is the submenu itself. So the menu's name is tested first.
        if (const auto choice = platform::showPopup(trendMenu(m_sim.TrendView), MSChart1->mapToGlobal(at), this)) {
            if (choice->menu == QLatin1String("mnuTrends"))
                mnuTrends_Click(choice->index);
            else if (choice->menu == QLatin1String("mnuAVB"))
                mnuAVB_Click(choice->index);
        }
    });
    // The release does not read its own position, so after a drag the bar stays where the press
    // put it. The readout is hidden last because DrawValueBar shows it.
    connect(MSChart1, &platform::Chart::mouseReleased, this, [this](Qt::MouseButton b, QPoint) {
        if (b == Qt::LeftButton && m_sim.TrendView.dispValueBar)
            DrawValueBar();
        // The time readout shows only while a button is held on the chart;
        // the bar and its pen values stay drawn.
        lblValue->hide();
    });
    // The scan may have started since the trend was opened.
    connect(MSChart1, &platform::Chart::mouseMoved, this, [this] {
        // The chart receives the moves over its own area, so mouseMoveEvent does not see the
        // pointer leave an edit area in this direction. The outline is therefore taken away here.
        EnableRunButtons();
        if (m_hover.area != EditArea::None) {
            m_hover = {};
            update();
        }
    });
    // Without tracking, Qt sends moves only while a button is held, and the outline of the edit
    // areas would not follow the pointer.
    setMouseTracking(true);
    lblName->installEventFilter(this);
    lblDate->installEventFilter(this);
    lblValue->hide();

    for (int k = 0; k < kPenSlots; ++k) {
        BLabel[k] = new QLabel(this);
        lblLColor[k] = new QLabel(this);
        // The caption and units boxes keep 2 pixels inside, the scale boxes 1.
        txtTag[k] = legendBox(this, 2);
        txtMax[k] = legendBox(this);
        txtEng[k] = legendBox(this, 2);
        txtMin[k] = legendBox(this);
        txtMax[k]->setAlignment(Qt::AlignRight);
        txtMin[k]->setAlignment(Qt::AlignRight);
        cmdIcon[k] = new QPushButton(this);
        cmdIcon[k]->setFlat(true);
        cmdIcon[k]->setFocusPolicy(Qt::NoFocus);
        WLabel[k] = new QLabel(this);
        WLabel[k]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        lblRColor[k] = new QLabel(this);
        setBack(lblLColor[k], toQColor(slotColor(k)));
        setBack(lblRColor[k], toQColor(slotColor(k)));
        setBack(cmdIcon[k], toQColor(slotColor(k)));
        setBack(BLabel[k], Qt::black);
        lblLColor[k]->raise();
    }
    for (auto &l : lblYLabel) {
        l = new QLabel(this);
        l->installEventFilter(this);
    }
    for (std::size_t i = 0; i < lblTimes.size(); ++i) {
        lblTimes[i] = new QLabel(this);
        lblDates[i] = new QLabel(this);
        lblTimes[i]->installEventFilter(this);
    }
    // A double click on a line edit would select a word, even in a read-only one. The filter gets
    // the event first and opens the matching editor instead.
    for (int k = 0; k < kPenSlots; ++k)
        for (QWidget *w : {static_cast<QWidget *>(txtTag[k]), static_cast<QWidget *>(txtEng[k]),
                           static_cast<QWidget *>(txtMin[k]), static_cast<QWidget *>(txtMax[k]),
                           static_cast<QWidget *>(lblLColor[k]), static_cast<QWidget *>(BLabel[k])})
            w->installEventFilter(this);
    // The array counts from 0, but HistoryClick and historyPicture count from 1, hence the + 1:
    // cmdButt[3] is button 4, Pause.
    for (std::size_t k = 0; k < cmdButt.size(); ++k) {
        cmdButt[k] = button(this, QString());
        cmdButt[k]->setIcon(QIcon(historyPicture(int(k) + 1)));
        cmdButt[k]->setIconSize(QSize(24, 9));
        connect(cmdButt[k], &QPushButton::clicked, this, [this, k] { HistoryClick(int(k) + 1); });
    }
    cmdButt[0]->setToolTip(QStringLiteral("Oldest Data"));
    cmdButt[3]->setToolTip(QStringLiteral("Pause"));
    cmdButt[6]->setToolTip(QStringLiteral("Most Current Data"));
    // Neither timer starts here; RunClick does that. Timer1 drives the sampling and gets its real
    // interval from the sample period in LoadTrend, while TimerTr1 repaints and stays at one
    // second.
    Timer1 = new QTimer(this);
    TimerTr1 = new QTimer(this);
    Timer1->setInterval(1000);
    TimerTr1->setInterval(1000);
    connect(cmdRun, &QPushButton::clicked, this, &frmTrend::RunClick);
    connect(cmdStop, &QPushButton::clicked, this, &frmTrend::StopClick);
    connect(cmdErrors, &QPushButton::clicked, this, &frmTrend::ErrorsClick);
    connect(cmdLog, &QPushButton::clicked, this, &frmTrend::LogClick);
    connect(Timer1, &QTimer::timeout, this, &frmTrend::SampleTick);
    connect(TimerTr1, &QTimer::timeout, this, &frmTrend::RefreshChart);
    // Qt holds back the resize event of a window that is not yet shown, so this does not run
    // Layout() before a trend is loaded.
    resize(px(13110), px(7800));
}

// Measures in the font of lblName, so ApplyChartFont has to run before a layout is computed;
// otherwise the widths belong to the previous font.
int frmTrend::textTwips(const QString &text) const
{
    return QFontMetrics(lblName->font()).horizontalAdvance(text) * kTwipsPerPixel;
}

// Loads the trend named in TrendName, which the caller sets beforehand together with
// QuickTrendScope. The order matters: the old name and pens are compared before they are replaced,
// the font and the counts are set before ApplyChartProperties uses them, and the samples are put
// back only after that call has built an empty grid.
void frmTrend::LoadTrend()
{
    const platform::BusyCursor busy;
    for (int k = 0; k < kPenSlots; ++k) {
        txtMax[k]->clear();
        txtMin[k]->clear();
        txtEng[k]->clear();
        WLabel[k]->clear();
    }
    for (std::size_t i = 0; i < lblTimes.size(); ++i) {
        lblTimes[i]->clear();
        lblDates[i]->clear();
    }
    // ApplyChartProperties can show a message box before it hands over the new grid. With the
    // chart emptied here, the previous trend's curves do not stand behind that box.
    ChartData = platform::ChartGrid{};
    MSChart1->setData(ChartData);

    // A trend whose record is gone was renamed by Apply (a deleted one
    // closes its window): the samples are still its own.
    const bool renamed = !m_sampledTrend.isEmpty() && !TrendTables(m_sim).record(m_sampledTrend);
    (void)makeQuickTrendRecord(m_sim, TrendName, QuickTrendScope);
    setWindowTitle(QStringLiteral("Trend - ") + TrendName);
    TrendViewSettings &s = m_sim.TrendView;
    // The settings are read only when TrendView holds another trend, so loading the same trend
    // again keeps changes made to TrendView in the meantime. formUnload clears the name for a
    // quick trend to force a fresh read.
    if (s.TrendName != TrendName)
        LoadProps(m_sim, s, TrendName, QDateTime::currentDateTime());
    // Reloading the trend being sampled (Apply, OK) keeps what was recorded
    // and logging goes on into the same log; another trend ends the
    // previous one's logging and starts an empty history.
    const QStringList pens = shownPenTags(s);
    const bool sameTrend = TrendName == m_sampledTrend || renamed;
    // Copied now because ApplyChartProperties overwrites m_viewStart with the configured start,
    // and the place reached in the history would be lost.
    const std::optional<QDateTime> shownFrom = m_viewStart;
    if (sameTrend) {
        // A sample holds its values by pen position. When pens were added, removed or moved, the
        // old and the new tag lists are needed to bring each value to its new position.
        sampler.TrendSampleBuffer.remapPens(m_sampledPens, pens);
    } else {
        // Ends the old logging the way the Stop button does, so both timers and the status text
        // follow, and does it before the buffer is emptied.
        if (sampler.LoggingOn)
            StopClick();
        sampler.TrendSampleBuffer.clear();
    }
    m_sampledTrend = TrendName;
    m_sampledPens = pens;
    ApplyChartFont();
    counts = chartCounts(s);
    EnableRunButtons();

    const TrendTables tables(m_sim);
    // k counts shown pens only: when the first and third pens are shown, they take slots 0 and 1.
    // Shown pens beyond kPenSlots get no caption.
    int k = 0;
    for (const TrendPenSettings &pen : s.pens) {
        if (!pen.shown() || k >= kPenSlots)
            continue;
        txtTag[k++]->setText(
            penCaption(s.penCaption, pen.tag, tables.PenDescription(TrendName, pen.tag), s.maxCaptionLength));
    }
    lblName->setText(chartTitleText(s, TrendName));
    lblDate->setText(QLocale::c().toString(QDate::currentDate(), QStringLiteral("dddd, MMM d yyyy")));
    // When the settings give no usable span, the previous TimeSpanMs stays in force.
    if (const auto span = timeSpanMs(s.timeSpan, s.timeSpanUnit))
        TimeSpanMs = *span;
    ApplyChartProperties();

    // These four tips depend on the time span, so they are set after TimeSpanMs. They belong to
    // the step buttons on either side of Pause; the tips of the two ends and of Pause are fixed in
    // the constructor.
    const auto tips = navigationToolTips(TimeSpanMs);
    cmdButt[1]->setToolTip(tips[0]);
    cmdButt[2]->setToolTip(tips[1]);
    cmdButt[4]->setToolTip(tips[2]);
    cmdButt[5]->setToolTip(tips[3]);
    txtPeriodic->setText(periodicText(s.samplePeriod, s.samplePeriodUnit));
    // Cleared first, so that a period without a plan does not keep the minutes and the rest of the
    // previous trend. The interval is not cleared and stays as it was.
    samplePlan.PeriodMinutes = samplePlan.PeriodRestMs = 0;
    if (const auto plan = sampleTimerPlan(s.samplePeriod, s.samplePeriodUnit))
        samplePlan = *plan;
    Timer1->setInterval(samplePlan.intervalMs);
    sampler.setPlan(samplePlan);
    // The log of the trend sampled is appended to, never removed here.
    if (sampler.LoggingOn && !sampler.StartLogging(s, {}))
        Timer1->stop();
    // The samples kept are shown again: live, or from where the view stood.
    const auto &kept = sampler.TrendSampleBuffer.samples();
    if (sameTrend && !kept.empty()) {
        // The old view start is held within the samples kept: with samples from 10:00 to 10:30, a
        // view that stood at 9:50 now starts at 10:00. Without an old start the oldest sample is
        // used. front() and back() need the test for a non-empty buffer above.
        const QDateTime from = std::clamp(shownFrom.value_or(kept.front().time), kept.front().time, kept.back().time);
        showWindow(sampler.ChartRunning
                       ? liveWindow()
                       : FillWindowAt(sampler.TrendSampleBuffer, counts.ChartPoints, TimeSpanMs, from));
    }
    // showWindow only changes ChartData; this call hands the rows to the chart.
    RefreshChart();
}

// An empty result stands for a trend that has no log file, which is what LogClick tests for.
QString frmTrend::logPath() const
{
    return trendLogPath(m_sim.FilePathAlone, TrendName).value_or(QString());
}

// Accepts "scope\path" or a bare path. With a project named Plant, both "Level" and "Plant\Level"
// are looked up in the controller scope and read from m_sampling as "Plant\Level". "Main\Level" is
// looked up in Main and read under its full name. An empty result means unresolved.
QString frmTrend::triggerValue(const QString &penTag)
{
    // Only a tag registered in its own scope has a value; anything else is
    // unresolved (never read as 0).
    const qsizetype slash = penTag.indexOf(u'\\');
    const QString scopeText = slash < 0 ? QString() : penTag.left(slash);
    const QString path = slash < 0 ? penTag : penTag.mid(slash + 1);
    const QString scope = scopeText.isEmpty() || scopeText == m_sim.ProjectName ? kControllerScope : scopeText;
    if (m_sim.Tags.ListOfDTs.find(scope, path) < 0)
        return QString();
    return m_sampling.value(scopeText.isEmpty() ? m_sim.ProjectName + QLatin1Char('\\') + path : penTag);
}

void frmTrend::RunClick()
{
    // A trigger that cannot fire would hold the capture back without a word.
    if (const auto note = m_triggers.triggersThatCannotFire())
        platform::MsgBox(*note, platform::MsgButtons::OK, platform::MsgIcon::Exclamation, kNoTrendDataTitle);
    const TrendViewSettings &s = m_sim.TrendView;
    // Passes the logs that this start clears. LoadTrend passes an empty list when it resumes
    // logging, so a reload of the trend goes on in the same file.
    if (sampler.Run(s, logsClearedByRun(m_sim.FilePathAlone, TrendName))) {
        txtLogging->setText(QStringLiteral("Logging Started"));
        Timer1->start();
    } else if (m_sim.ScanningIsOn) {
        // The chart still runs; with no pen on it nothing is logged.
        platform::MsgBox(kNoPenShownText, platform::MsgButtons::OK, platform::MsgIcon::Exclamation, kNoTrendDataTitle);
    }
    // Started in each case, so the chart is repainted even when the sampler did not begin to log.
    TimerTr1->start();
}

// LoadTrend and formUnload call this as well, the latter also when nothing is running; stopping an
// idle QTimer does nothing. ChartData is left alone, so the last curves stay in view.
void frmTrend::StopClick()
{
    sampler.Stop();
    txtLogging->setText(QStringLiteral("Logging Stopped"));
    Timer1->stop();
    TimerTr1->stop();
}

void frmTrend::ErrorsClick()
{
    const QString text = sampler.logFailure.isEmpty()
                             ? QStringLiteral("No errors occurred while this trend was sampled.")
                             : QStringLiteral("The sample log could not be written: ") + sampler.logFailure;
    platform::MsgBox(text, platform::MsgButtons::OK, platform::MsgIcon::Information, kNoTrendDataTitle);
}

void frmTrend::LogClick()
{
    const QString path = logPath();
    const QString text = path.isEmpty()
                             ? QStringLiteral("The samples of this trend are not written to a log.")
                             : QStringLiteral("The samples of this trend are written to ") +
                                   QDir::toNativeSeparators(path) + QLatin1Char('.');
    platform::MsgBox(text, platform::MsgButtons::OK, platform::MsgIcon::Information, kNoTrendDataTitle);
}

// One step of Timer1. The sampler decides what is due, and the window only carries out the
// outcome: value labels after a sample, a new timer interval, a failure notice, a refill of the
// live view.
void frmTrend::SampleTick()
{
    const TickOutcome out = sampler.Timer1(m_sim.TrendView, logPath());
    if (out.sampled)
        for (int k = 0; k < kPenSlots; ++k)
            WLabel[k]->setText(sampler.labels[std::size_t(k)]);
    // The plan can split a period into whole minutes and a rest in milliseconds, so the interval
    // may have to change from one tick to the next.
    if (out.timerInterval)
        Timer1->setInterval(*out.timerInterval);
    if (!sampler.logFailure.isEmpty() && !sampler.logFailureShown) {
        // Once per logging: the samples go on in the chart.
        sampler.logFailureShown = true;
        txtLogging->setText(QStringLiteral("Log not written"));
        txtLogging->setToolTip(QStringLiteral("The sample log could not be written: ") + sampler.logFailure);
    }
    if (out.refreshLive)
        FillLiveWindow();
}

WindowFill frmTrend::liveWindow() const
{
    const TrendViewSettings &s = m_sim.TrendView;
    // The namespace is written out because, inside the class, the plain name finds the member
    // FillLiveWindow(), which takes no arguments.
    return varnholt::FillLiveWindow(sampler.TrendSampleBuffer, counts.ChartPoints, TimeSpanMs,
                                    liveAxisStart(QDateTime::currentDateTime(), s.timeSpan, s.timeSpanUnit));
}

void frmTrend::FillLiveWindow()
{
    // Without a visible pen there is no curve to fill, and m_viewStart keeps its value.
    if (counts.VisiblePenCount > 0)
        showWindow(liveWindow());
}

// The common end of the live view, a history step and a reload. It copies sample rows into
// ChartData, moves the pen icons, relabels the time axis and remembers the new start. It does not
// repaint; that is left to RefreshChart, called by TimerTr1 or by the caller.
void frmTrend::showWindow(const WindowFill &fill)
{
    if (!fill.changed())
        return;
    // The rows a fill reaches are overwritten; the others keep their samples.
    copyWindowRows(ChartData, sampler.TrendSampleBuffer, fill, IsXYPlot, counts.VisiblePenCount);
    if (fill.iconSample)
        PlacePenIcons(*fill.iconSample);
    // A fill without an axis start changes rows only, so the labels and the remembered view start
    // stay as they are.
    if (!fill.axisStart)
        return;
    DrawTimeAxis(*fill.axisStart);
    m_viewStart = fill.axisStart;
}

// k is the button number from 1 to 7. Pause switches the view between running and standing still;
// the other buttons work out a target instant and fill the window from there.
void frmTrend::HistoryClick(int k)
{
    const auto button = HistoryButton(k);
    if (button == HistoryButton::Pause) {
        // Only the repaint timer and the sampler's live flag change. Timer1 is not touched, so a
        // pause does not stop the recording.
        const PauseState next = pauseClick(TimerTr1->isActive());
        next.refreshTimer ? TimerTr1->start() : TimerTr1->stop();
        sampler.ChartRunning = next.liveView;
        return;
    }
    // The steps go from the instant the left-edge labels show.
    const HistoryStep step = historyStep(button, sampler.ChartRunning,
                                         leftEdgeInstant(lblTimes[0]->text(), lblDates[0]->text()), TimeSpanMs,
                                         sampler.TrendSampleBuffer);
    if (step.warnNoData) {
        platform::MsgBox(kNoTrendDataText, platform::MsgButtons::OK, platform::MsgIcon::Exclamation,
                         kNoTrendDataTitle);
        return;
    }
    if (!step.target)
        return;
    // A target the samples do not reach leaves the view where it is; the
    // chart is handed its data either way.
    const WindowFill fill = FillWindowAt(sampler.TrendSampleBuffer, counts.ChartPoints, TimeSpanMs, *step.target);
    if (counts.VisiblePenCount > 0)
        showWindow(fill);
    // Needed here because TimerTr1 may be stopped, and the new view would then not appear.
    RefreshChart();
}

void frmTrend::PlacePenIcons(std::size_t sample)
{
    const double top = MSChart1->y();
    const double height = MSChart1->height();
    const double span = MSChart1->yMax() - MSChart1->yMin();
    const TrendSample &s = sampler.TrendSampleBuffer.samples()[sample];
    for (int k = 0; k < counts.VisiblePenCount && k < kPenSlots; ++k) {
        bool ok = false;
        const double v = s.values[std::size_t(k)].toDouble(&ok);
        // A value that is not a number leaves its icon where it was. So does an empty Y range,
        // which would otherwise divide by zero.
        if (!ok || span <= 0)
            continue;
        // yMax lies at the top edge. With top 100, height 300, a range of 0 to 100 and a value of
        // 75, this gives 100 + 25 * 300 / 100 = 175; at 15 twips per pixel the 90 twips take off 6
        // more, so the icon's top is at 169.
        const double y = top + (MSChart1->yMax() - v) * height / span - 90.0 / kTwipsPerPixel;
        cmdIcon[k]->move(cmdIcon[k]->x(), int(std::lround(y)));
    }
}

void frmTrend::ShowHelp()
{
    platform::dialogs().showHelp(kTrendHelpFile, kTrendHelpTopic, 0);
}

// ScanningIsOn is polled, at loading and on mouse moves, so the buttons take up a change at the
// next move over the window or the chart. The capture selector is only ever switched off here.
void frmTrend::EnableRunButtons()
{
    const bool on = m_sim.ScanningIsOn;
    for (QPushButton *b : {cmdRun, cmdStop, cmdErrors, cmdLog})
        b->setEnabled(on);
    if (!on) {
        txtCapture->setEnabled(false);
        captureSpin->setEnabled(false);
    }
}

void frmTrend::ApplyChartFont()
{
    const TrendFontSettings &f = m_sim.TrendView.font;
    QFont font = platform::pinnedFont(platform::FontSpec{f.name, f.size, f.bold ? 700 : 400, f.italic}, 96);
    // Strikeout and underline are set on the finished font because the font spec is given only the
    // name, size, weight and slant.
    font.setStrikeOut(f.strikeout);
    font.setUnderline(f.underline);
    // The chart's own texts only: the window's font would reach the buttons
    // and boxes of the top strip, which a large font cut short.
    std::vector<QWidget *> texts{lblName, lblDate, lblValue, lblRange};
    for (std::size_t k = 0; k < kPenSlots; ++k)
        texts.insert(texts.end(), {txtTag[k], txtEng[k], txtMax[k], txtMin[k], WLabel[k]});
    texts.insert(texts.end(), lblYLabel.begin(), lblYLabel.end());
    texts.insert(texts.end(), lblTimes.begin(), lblTimes.end());
    texts.insert(texts.end(), lblDates.begin(), lblDates.end());
    for (QWidget *w : texts)
        w->setFont(font);
}

void frmTrend::setTextColor(const QColor &color)
{
    // Both roles are needed: labels draw their text with WindowText, line edits with Text.
    auto fore = [&](QWidget *w) {
        QPalette pal = w->palette();
        pal.setColor(QPalette::WindowText, color);
        pal.setColor(QPalette::Text, color);
        w->setPalette(pal);
    };
    for (int k = 0; k < kPenSlots; ++k)
        for (QWidget *w : {static_cast<QWidget *>(txtTag[k]), static_cast<QWidget *>(txtEng[k]),
                           static_cast<QWidget *>(txtMax[k]), static_cast<QWidget *>(txtMin[k]),
                           static_cast<QWidget *>(WLabel[k])})
            fore(w);
    for (QLabel *l : lblYLabel)
        fore(l);
    for (std::size_t i = 0; i < lblTimes.size(); ++i) {
        fore(lblTimes[i]);
        fore(lblDates[i]);
    }
    for (QLabel *l : {lblName, lblDate, lblValue, lblRange})
        fore(l);
}

// Brings the chart in line with TrendView. counts has to be up to date, since it sizes the grid
// and the axes. ChartData is replaced by an empty grid, so a caller that wants to keep the
// recorded curves in view must fill it again, as LoadTrend does.
void frmTrend::ApplyChartProperties()
{
    const TrendViewSettings &s = m_sim.TrendView;
    int k = 0;
    for (const TrendPenSettings &pen : s.pens) {
        if (!pen.shown() || k >= kPenSlots)
            continue;
        txtEng[k]->setText(QString(11, u' ') + pen.engUnits);
        ++k;
    }
    // Set before the grid is built, because the flag decides how the columns are arranged.
    // copyWindowRows, penValueTexts and seriesNumber are handed the same flag and must agree with
    // the grid.
    IsXYPlot = s.xyPlot && counts.VisiblePenCount > 0;
    MSChart1->setChartType(IsXYPlot ? platform::ChartType::XY2D : platform::ChartType::Line2D);
    MSChart1->setAxesHidden(true);

    // One row per chart point, the visible pens at 0 until a fill reaches
    // their rows.
    ChartData = emptyWindowGrid(counts.ChartPoints, IsXYPlot, counts.VisiblePenCount, {});

    MSChart1->setBackdrop(toQColor(s.background));
    for (QLabel *b : BLabel)
        setBack(b, toQColor(s.background));
    setTextColor(toQColor(s.text));
    m_viewStart = s.start.isValid() ? s.start : QDateTime::currentDateTime();
    // Has to come before the loop below, which reads the label texts back. Row r takes label r +
    // 1, since label 0 stands at the left edge: row 0 gets lblTimes[1].
    DrawTimeAxis(*m_viewStart);
    // Each row's label is the time label above its point, to the second.
    for (std::size_t r = 0; r < ChartData.labels.size() && r + 1 < lblTimes.size(); ++r)
        ChartData.labels[r] = captionWithoutFraction(lblTimes[r + 1]->text());

    // A line chart's points stand in the middle of the X divisions; an XY
    // plot's X is the row's number, 0 to ChartPoints - 1 across the chart.
    platform::AxisScale &x = MSChart1->xAxis();
    x.min = 0;
    // With 10 chart points a line chart runs from 0 to 10 and an XY plot from 0 to 9. The lower
    // limit of 1 keeps the axis from having no length when there are one or no points.
    x.max = IsXYPlot ? double(std::max(1, counts.ChartPoints - 1)) : double(std::max(1, counts.ChartPoints));
    x.majorDivisions = counts.ChartPoints;
    x.minorDivisions = counts.XMinorDivisions;
    const platform::GridPen xMajor{s.dispXGrid, toQColor(s.xGridColor), false, 1};
    x.majorGrid = xMajor;
    // The minor X lines are the dashed overlay drawn after each paint.
    x.minorGrid = platform::GridPen{};

    const auto typeOf = [&](const QString &tag) { return LookupType(m_sim.Tags, tag); };
    const DrawnYRange drawn = drawnYRange(yRange(s, typeOf));
    const YRange &range = drawn.range;
    if (drawn.note)
        platform::MsgBox(*drawn.note, platform::MsgButtons::OK, platform::MsgIcon::Exclamation, kNoTrendDataTitle);
    platform::AxisScale &y = MSChart1->yAxis();
    y.min = range.min;
    y.max = range.max;
    y.majorDivisions = counts.YMajorDivisions;
    y.minorDivisions = counts.YMinorDivisions;
    y.majorGrid = platform::GridPen{s.dispYGrid, toQColor(s.yGridColor), false, 1};
    y.minorGrid = platform::GridPen{s.dispYGrid, toQColor(s.yGridColor), true, 1};
    MSChart1->setData(ChartData);
    ApplyPenStyles();
    // Comes last because Layout() reads the Y limits back from the chart and writes them into the
    // scale boxes.
    Layout();
}

void frmTrend::ApplyPenStyles()
{
    if (counts.PenRows < 1)
        return;
    const TrendViewSettings &s = m_sim.TrendView;
    int k = 0;
    for (const TrendPenSettings &pen : s.pens) {
        if (pen.color.trimmed().isEmpty() || !pen.shown() || k >= kPenSlots)
            continue;
        const platform::SeriesStyle st = seriesStyle(pen, k, s.dataPointConnection);
        MSChart1->setSeriesStyle(seriesNumber(k, IsXYPlot), st);
        // A pen's colour is repeated in both side markers and in its icon, so they change together
        // with the curve. paintOverChart also takes the text colour of the value boxes from
        // lblLColor.
        setBack(lblLColor[k], st.color);
        setBack(lblRColor[k], st.color);
        setBack(cmdIcon[k], st.color);
        ++k;
    }
}

// Puts the rows filled since the last call on the screen. While TimerTr1 runs, this happens every
// second, so a value bar then stays for about a second at most.
void frmTrend::RefreshChart()
{
    // A call that arrives while the data is being handed over returns at once.
    if (ChartBusy)
        return;
    ChartBusy = true;
    // The value bar and its time readout are shown until the next data repaint.
    m_valueBarShown = false;
    lblValue->hide();
    MSChart1->setData(ChartData);
    ChartBusy = false;
}

// The label texts are also data: HistoryClick reads label 0 back as the instant its steps start
// from, and ApplyChartProperties copies the times into the row labels. A change of their format
// reaches both. When no labels can be made, the old ones stay.
void frmTrend::DrawTimeAxis(const QDateTime &start)
{
    const auto labels = SetTimeLabels(start, counts.ChartPoints, m_sim.TrendView, systemUses12Hour());
    if (!labels)
        return;
    for (std::size_t i = 0; i < labels->size() && i < lblTimes.size(); ++i) {
        lblTimes[i]->setText((*labels)[i].time);
        lblDates[i]->setText((*labels)[i].date);
    }
}

// Collects the window size, the texts and the font measures, has layoutTrendWindow compute the
// rectangles, and then places the controls. m_laying turns away calls that arrive while this is
// going on.
void frmTrend::Layout()
{
    if (m_laying)
        return;
    m_laying = true;
    const TrendViewSettings &s = m_sim.TrendView;
    TrendLayoutInput in;
    in.width = width() * kTwipsPerPixel;
    in.height = height() * kTwipsPerPixel;
    in.counts = counts;
    in.yMin = MSChart1->yMin();
    in.yMax = MSChart1->yMax();
    for (int k = 0; k < counts.VisiblePenCount && k < kPenSlots; ++k) {
        in.captions << txtTag[k]->text();
        in.engUnits << txtEng[k]->text();
    }
    for (std::size_t i = 0; i < lblTimes.size(); ++i) {
        in.times << lblTimes[i]->text();
        in.dates << lblDates[i]->text();
    }
    in.title = lblName->text();
    in.dateLine = lblDate->text();
    in.textWidth = [this](const QString &t) { return textTwips(t); };
    in.lineHeight = QFontMetrics(lblName->font()).height() * kTwipsPerPixel;
    m_layout = layoutTrendWindow(s, in);
    const TrendLayout &L = m_layout;

    place(MSChart1, L.chart);
    Line1->setGeometry(0, px(580), px(L.line1Right), 2);
    place(lblName, L.name);
    place(lblDate, L.date);
    place(lblValue, L.value);
    place(lblRange, L.range);
    // All visible pens show the same two limits, as they share one Y axis.
    const QString maxText = QString::number(in.yMax), minText = QString::number(in.yMin);
    for (std::size_t k = 0; k < kPenSlots; ++k) {
        place(BLabel[k], L.bLabel[k]);
        place(lblLColor[k], L.lColor[k]);
        place(txtTag[k], L.tag[k]);
        place(txtEng[k], L.eng[k]);
        place(txtMax[k], L.max[k]);
        place(txtMin[k], L.min[k]);
        place(cmdIcon[k], L.icon[k]);
        place(WLabel[k], L.wLabel[k]);
        place(lblRColor[k], L.rColor[k]);
        if (int(k) < counts.VisiblePenCount) {
            txtMax[k]->setText(maxText);
            txtMin[k]->setText(minText);
        }
        // raise() puts a control above its siblings, so the caption ends up over the colour marker
        // wherever the two overlap.
        lblLColor[k]->raise();
        txtTag[k]->raise();
    }
    for (std::size_t j = 0; j < lblYLabel.size(); ++j) {
        // Labels beyond the number of texts are emptied, so no text of an earlier layout is left
        // in them.
        lblYLabel[j]->setText(j < std::size_t(L.yTexts.size()) ? L.yTexts[qsizetype(j)] : QString());
        place(lblYLabel[j], L.yLabel[j]);
    }
    for (std::size_t i = 0; i < lblTimes.size(); ++i) {
        place(lblTimes[i], L.times[i]);
        place(lblDates[i], L.dates[i]);
    }
    for (std::size_t k = 0; k < cmdButt.size(); ++k)
        place(cmdButt[k], L.buttons[k]);
    // Released before resize(), because the resize event of a shown window calls Layout() again,
    // and the flag would turn that call away.
    m_laying = false;
    if (L.width > in.width || L.height > in.height) {
        // Whole pixels at or above the minimum; a shown window lays itself
        // out again from the resize event.
        const bool shown = isVisible();
        // Rounded up, because a window one pixel short would be too small again at the next
        // layout. At 15 twips per pixel, 100 twips become 114 / 15 = 7 pixels or 105 twips;
        // rounding down would give 6 pixels or 90 twips.
        resize((L.width + kTwipsPerPixel - 1) / kTwipsPerPixel, (L.height + kTwipsPerPixel - 1) / kTwipsPerPixel);
        if (!shown)
            Layout();
    }
}

void frmTrend::paintOverChart(QPainter *painter)
{
    const TrendViewSettings &s = m_sim.TrendView;
    if (s.dispXGrid) {
        const auto columns = minorGridColumns(MSChart1->width(), counts.ChartPoints, counts.XMinorDivisions);
        DrawMinorGridLines(*painter, columns, MSChart1->height(), toQColor(s.xGridColor));
    }
    if (!m_valueBarShown || !s.dispValueBar)
        return;
    // The bar: one pixel wide over the chart's whole height.
    const int x = roundHalfEven(double(ValueBarX) / kTwipsPerPixel);
    // The painter is the chart's own; save() and restore() keep the pen and font set below from
    // leaking into its later drawing.
    painter->save();
    painter->setPen(QPen(toQColor(complementColor(s.background)), 0));
    painter->drawLine(x, 0, x, MSChart1->height());
    // The boxes: each pen's value in its colour, right-aligned, etched edges.
    const QStringList texts =
        penValueTexts(ChartData, barRow(), std::min(counts.VisiblePenCount, kPenSlots), IsXYPlot);
    // In the chart's font, as the window's own font size was.
    const QFontMetrics fm(lblValue->font());
    // The boxes share one width, that of the longest text, so the values line up in a column.
    int widest = 0;
    for (const QString &t : texts)
        widest = std::max(widest, fm.horizontalAdvance(t));
    const std::vector<QRect> boxes = valueBoxes(x, int(texts.size()), widest, fm.height());
    painter->setFont(lblValue->font());
    const QColor back = toQColor(s.background);
    for (std::size_t k = 0; k < boxes.size(); ++k) {
        const QRect &r = boxes[k];
        painter->fillRect(r, back);
        painter->setPen(lblLColor[k]->palette().color(QPalette::Window));
        painter->drawText(r, Qt::AlignRight | Qt::AlignVCenter, texts[qsizetype(k)] + QLatin1Char(' '));
        const QColor dark = back.lightness() > 128 ? QColor(128, 128, 128) : QColor(160, 160, 160);
        painter->setPen(dark);
        painter->drawLine(r.topLeft(), r.bottomLeft());
        painter->drawLine(r.topRight(), r.bottomRight());
        // The sides are drawn for each box, but the top only for the first and the bottom only for
        // the last, so the stacked boxes read as one frame.
        if (k == 0)
            painter->drawLine(r.topLeft(), r.topRight());
        if (k + 1 == boxes.size())
            painter->drawLine(r.bottomLeft(), r.bottomRight());
    }
    painter->restore();
}

// Sets the flag and asks for a paint; the bar itself is drawn in paintOverChart. Going through
// RefreshChart instead would clear the flag again.
void frmTrend::DrawValueBar()
{
    m_valueBarShown = true;
    DrawPenValues();
    MSChart1->update();
}

// The time readout and the value boxes both use this, so they speak of the same row. On a chart
// 600 pixels wide with 10 rows a slice is 60 pixels, and a bar at pixel 250 falls into row 4,
// counted from 0.
std::optional<int> frmTrend::barRow() const
{
    // The chart's width cut into one equal slice per row.
    return valueBarRow(ValueBarX, MSChart1->width() * kTwipsPerPixel, int(ChartData.rows.size()));
}

// Shows the time of the row under the bar. The pens' values are not written here but drawn by
// paintOverChart.
void frmTrend::DrawPenValues()
{
    if (counts.VisiblePenCount < 1)
        return;
    const auto row = barRow();
    if (!row)
        return; // right of the last slice: the time shown stays as it was
    const QString time = std::size_t(*row) < ChartData.labels.size() ? ChartData.labels[std::size_t(*row)] : QString();
    lblValue->setText(time);
    // Resized to the new text first, since the next line centres the label by its width. ValueBarX
    // is relative to the chart, so the chart's own x is added there.
    lblValue->adjustSize();
    lblValue->move(MSChart1->x() + px(ValueBarX) - lblValue->width() / 2, lblValue->y());
    lblValue->show();
    lblValue->raise();
}

EditAreaBounds frmTrend::editAreaBounds() const
{
    EditAreaBounds b;
    b.chartLeft = m_layout.chart.left;
    b.chartTop = m_layout.chart.top;
    b.chartWidth = m_layout.chart.width;
    b.chartHeight = m_layout.chart.height;
    // The same height at which Layout() draws Line1; the two have to change together.
    b.separatorY = 580;
    b.maxRight = m_layout.max[0].left + m_layout.max[0].width;
    b.valueTop = m_layout.value.top;
    b.buttonsTop = m_layout.buttons[0].top;
    return b;
}

// Outlines the edit area that mouseMoveEvent last found under the pointer. Child widgets paint
// over their parent, so the outline shows only where no child covers it.
void frmTrend::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    if (m_hover.area == EditArea::None)
        return;
    QPainter p(this);
    p.setPen(QPen(QColor(0, 192, 192), 1));
    p.drawRect(QRect(QPoint(px(m_hover.left), px(m_hover.top)), QPoint(px(m_hover.right), px(m_hover.bottom))));
}

// Handles double clicks that land on the window itself; those on labels and boxes arrive through
// eventFilter. Both use the same tab numbers: 4 for the time labels and 5 for the value axis.
void frmTrend::editAt(QPoint at)
{
    const EditAreaHit hit = editAreaAt(editAreaBounds(), at.x() * kTwipsPerPixel, at.y() * kTwipsPerPixel);
    switch (hit.area) {
    case EditArea::ValueAxis:
        if (propertiesPage)
            propertiesPage(*this, 5);
        break;
    case EditArea::Title: EditTitle(); break;
    case EditArea::TimeLabels:
        if (propertiesPage)
            propertiesPage(*this, 4);
        break;
    case EditArea::None: break;
    }
}

// k is a pen slot, not an index into the settings. A slot beyond the shown pens changes no pen,
// though the chosen colour is still remembered.
void frmTrend::RecolourPen(int k)
{
    // The dialog opens with the colour chosen last in this window, which need not be the pen's
    // present one.
    const auto chosen = platform::dialogs().chooseColor(toQColor(m_lastPenColor), this);
    if (!chosen)
        return;
    m_lastPenColor = fromQColor(*chosen);
    TrendViewSettings &s = m_sim.TrendView;
    int visible = 0;
    for (TrendPenSettings &pen : s.pens) {
        if (!pen.shown())
            continue;
        // Counts shown pens until slot k is reached: with only pens 0 and 2 of the settings shown,
        // k = 1 stops at pen 2.
        if (visible++ != k)
            continue;
        pen.color = QString::number(m_lastPenColor);
        // The trend keeps the colour as well, so the next loading shows it.
        if (TrendRow *rec = TrendTables(m_sim).record(TrendName))
            for (int slot = 0; slot < trendfield::Pens; ++slot)
                if ((*rec)[trendfield::penTag(slot)] == pen.tag) {
                    (*rec)[trendfield::penTag(slot) + trendfield::pen::Color] = pen.color;
                    // Marks the project as changed only when the record holds this pen's tag;
                    // otherwise the colour lives in TrendView alone.
                    m_sim.FileChgd = true;
                    break;
                }
        ApplyPenStyles();
        txtTag[k]->deselect();
        return;
    }
}

// index is the position built by trendMenu. Positions without a case here do nothing.
void frmTrend::mnuTrends_Click(int index)
{
    TrendViewSettings &s = m_sim.TrendView;
    switch (index) {
    case 0: s.allowScrolling = !s.allowScrolling; break;
    case 2:
        s.dispValueBar = !s.dispValueBar;
        Layout();
        break;
    case 4: {
        const platform::PrintOutcome printed = platform::printFormOrPdf(*this, TrendName + QStringLiteral(".pdf"), workingFolder(m_sim));
        (void)printed; // failures were shown to the student
        break;
    }
    case 5:
        platform::MsgBox(QStringLiteral("Snapshots of a trend are not made here: Print Trend prints the chart, and "
                                        "Log names the file its samples are written to."),
                         platform::MsgButtons::OK, platform::MsgIcon::Information, kNoTrendDataTitle);
        break;
    case 7:
        // Removed before the properties open, so the outline does not stay on the window behind
        // them.
        m_hover = {};
        update();
        if (chartProperties)
            chartProperties(*this);
        break;
    default: break;
    }
}

void frmTrend::mnuAVB_Click(int index)
{
    // "Value" is the one way the bar works; choosing it again needs nothing.
    if (index == 1)
        platform::MsgBox(QStringLiteral("The value bar shows the pens' values at the time under it; the difference "
                                        "between two times is not offered."),
                         platform::MsgButtons::OK, platform::MsgIcon::Information, kNoTrendDataTitle);
}

// Changes the heading above the chart, not the trend's identity: TrendName, by which the record
// and the log are found, is not touched. The layout is run again because the title's width is one
// of its inputs.
void frmTrend::EditTitle()
{
    frmTrTit dialog(this);
    dialog.titleText->setText(TrendName);
    dialog.titleText->selectAll();
    if (platform::dialogs().runModal(dialog) != QDialog::Accepted)
        return;
    lblName->setText(dialog.title());
    m_sim.TrendView.chartTitle = dialog.title();
    Layout();
}

// Takes over double clicks only and leaves other events to the base class. Returning true keeps
// the click from the watched control.
bool frmTrend::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::MouseButtonDblClick)
        return QWidget::eventFilter(watched, event);
    if (watched == lblName || watched == lblDate) {
        EditTitle();
        return true;
    }
    // Tab 3 is for the pens, 4 for the time labels, 5 for the scale. The click counts as handled
    // even when no propertiesPage is set.
    auto page = [&](int tab) {
        if (propertiesPage)
            propertiesPage(*this, tab);
        return true;
    };
    for (int k = 0; k < kPenSlots; ++k) {
        if (watched == txtTag[k] || watched == txtEng[k])
            return page(3);
        if (watched == txtMin[k] || watched == txtMax[k])
            return page(5);
        if (watched == lblLColor[k] || watched == BLabel[k]) {
            RecolourPen(k);
            return true;
        }
    }
    for (QLabel *l : lblYLabel)
        if (watched == l)
            return page(5);
    for (QLabel *l : lblTimes)
        if (watched == l)
            return page(4);
    return QWidget::eventFilter(watched, event);
}

void frmTrend::mouseMoveEvent(QMouseEvent *event)
{
    EnableRunButtons();
    const QPoint at = event->position().toPoint();
    const EditAreaHit hit = editAreaAt(editAreaBounds(), at.x() * kTwipsPerPixel, at.y() * kTwipsPerPixel);
    // Repaints only when the pointer enters another area, not on each move. The left edge is
    // compared too, to tell apart areas of the same kind.
    if (hit.area != m_hover.area || hit.left != m_hover.left) {
        m_hover = hit;
        update();
    }
    QWidget::mouseMoveEvent(event);
}

void frmTrend::mouseDoubleClickEvent(QMouseEvent *event)
{
    editAt(event->position().toPoint());
}

void frmTrend::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Layout();
}

void frmTrend::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    if (event->key() == Qt::Key_F1) {
        ShowHelp();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Returning true lets the window close, false keeps it open. Only a quick trend, whose name starts
// with '<', brings up the question; m_deleted and m_forgetUnsaved suppress it.
bool frmTrend::formQueryUnload(platform::UnloadReason)
{
    if (m_deleted || m_forgetUnsaved || !TrendName.startsWith(u'<'))
        return true;
    platform::MessageBoxRequest box;
    box.text = QStringLiteral("Would you like to save the Trend?");
    box.buttons = platform::MsgButtons::YesNoCancel;
    box.icon = platform::MsgIcon::Question;
    box.owner = this;
    box.offsetX = 100;
    box.offsetY = 80;
    switch (platform::dialogs().messageBox(box)) {
    case platform::MsgAnswer::Yes:
        // After Yes the window closes whatever comes back. The organizer is filled again only when
        // the trend was given a name.
        if (TrendTables(m_sim).record(TrendName)) {
            const QString named = saveQuickTrendAs(m_sim, parentWidget(), TrendName);
            if (!named.isEmpty() && refillOrganizer)
                refillOrganizer();
        }
        return true;
    case platform::MsgAnswer::No:
        DelTrend(m_sim, TrendName);
        // The organizer lists the trend until its tree is built again.
        if (refillOrganizer)
            refillOrganizer();
        return true;
    default:
        return false;
    }
}

void frmTrend::formUnload()
{
    // Ends logging and both timers, so a closed window does not go on sampling.
    StopClick();
    // A quick trend's settings are loaded again at its next opening.
    if (TrendName.startsWith(u'<') && m_sim.TrendView.TrendName == TrendName)
        m_sim.TrendView.TrendName.clear();
}

namespace {

// One window serves all trends: the lambda creates it when the registry has none, and later calls
// load another trend into it. Name and scope must be set before LoadTrend, which reads both. The
// cast relies on the key "frmTrend" standing for this class only.
frmTrend &showTrend(platform::FormRegistry &forms, Simulator &sim, QWidget *owner, const QString &name,
                    const QString &scope)
{
    auto &w = static_cast<frmTrend &>(
        forms.form(QStringLiteral("frmTrend"), [&] { return std::make_unique<frmTrend>(sim); }));
    w.TrendName = name;
    w.QuickTrendScope = scope;
    w.LoadTrend();
    forms.showModeless(w, owner);
    w.raise();
    w.activateWindow();
    return w;
}

} // namespace

frmTrend &openTrend(platform::FormRegistry &forms, Simulator &sim, QWidget *owner, const QString &name)
{
    return showTrend(forms, sim, owner, name, kControllerScope);
}

frmTrend &openQuickTrend(platform::FormRegistry &forms, Simulator &sim, QWidget *owner, const QString &tag,
                         const QString &scope)
{
    // The angle brackets mark the trend as a quick one: the tag Level gives "<Level>".
    // formQueryUnload and formUnload recognise it by the leading '<'.
    return showTrend(forms, sim, owner, QLatin1Char('<') + tag + QLatin1Char('>'), scope);
}

// Does nothing when the window is not there or shows another trend.
void closeDeletedTrend(platform::FormRegistry &forms, const QString &name)
{
    auto *w = static_cast<frmTrend *>(forms.find(QStringLiteral("frmTrend")));
    if (!w || w->TrendName != name)
        return;
    // Has to come before unload(), so that formQueryUnload lets a deleted quick trend go without
    // offering to save it.
    w->trendDeleted();
    (void)forms.unload(*w);
}

// Only marks the window and leaves it open; when it is closed later, the question about saving is
// left out.
void forgetUnsavedTrend(platform::FormRegistry &forms)
{
    if (auto *w = static_cast<frmTrend *>(forms.find(QStringLiteral("frmTrend"))))
        w->forgetUnsaved();
}

} // namespace varnholt
