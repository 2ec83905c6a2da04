#include "simulator/process/windows/trendwindow/frmtrend.h"
#include "simulator/process/windows/trendwindow/frmtrpr.h"

#include "platform/gfx/fonts.h"
#include "simulator/process/trends/trendclip.h"
#include "simulator/state/simulator.h"
#include "simulator/process/trends/timeaxis.h"
#include "simulator/process/trends/trendtables.h"
#include "simulator/process/trends/trendtrigger.h"
#include "simulator/tags/values/valueaccess.h"
#include "tests/support/scripteddialogs.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace varnholt;
namespace pf = trendfield::pen;

namespace {

class TrendWindow : public ::testing::Test {
protected:
    Simulator sim;
    testsupport::ScriptedDialogs dialogs;
    platform::FormRegistry forms;

    TrendWindow()
    {
        sim.ProjectName = QStringLiteral("Line1");
        TrendTables t(sim);
        t.appendRecord(QStringLiteral("Tank Level"));
        (*t.record(QStringLiteral("Tank Level")))[trendfield::SamplePeriod] = QStringLiteral("90000");
        for (const char *tag : {"Line1\\Tank_Level", "Line1\\Inflow", "Mixer\\Valve_Open"}) {
            (void)t.AddToList(QString::fromLatin1(tag), QStringLiteral("Tank Level"));
            (void)t.AddPenToTrendData(QString::fromLatin1(tag), QStringLiteral("Tank Level"));
        }
        TrendRow &rec = *t.record(QStringLiteral("Tank Level"));
        rec[trendfield::penTag(0) + pf::EngUnits] = QStringLiteral("litres");
        rec[trendfield::penTag(1) + pf::Style] = QStringLiteral("1");
        rec[trendfield::penTag(1) + pf::Width] = QStringLiteral("2");
        rec[trendfield::penTag(2) + pf::Marker] = QStringLiteral("1");
        rec[trendfield::penTag(2) + pf::Color] = QStringLiteral("not a colour");
        sim.TrendView.timeFormat = QStringLiteral("24-hour");
    }
};

TEST_F(TrendWindow, OpensTheTrendWithLegendTitleSpanAndPeriod)
{
    frmTrend &w = openTrend(forms, sim, nullptr, QStringLiteral("Tank Level"));
    EXPECT_EQ(w.windowTitle(), "Trend - Tank Level");
    EXPECT_EQ(w.txtTag[0]->text(), "Line1\\Tank_Level");
    EXPECT_EQ(w.txtTag[2]->text(), "Mixer\\Valve_Open");
    EXPECT_TRUE(w.txtTag[2]->isVisibleTo(&w));
    EXPECT_FALSE(w.txtTag[3]->isVisibleTo(&w));
    EXPECT_EQ(w.txtEng[0]->text(), QString(11, u' ') + QStringLiteral("litres"));
    // Inner margins: 2 pixels for the caption and units, 1 for the scale, every row.
    for (std::size_t k = 0; k < 8; ++k) {
        EXPECT_EQ(w.txtTag[k]->textMargins(), QMargins(2, 0, 2, 0)) << k;
        EXPECT_EQ(w.txtEng[k]->textMargins(), QMargins(2, 0, 2, 0)) << k;
        EXPECT_EQ(w.txtMax[k]->textMargins(), QMargins(1, 0, 1, 0)) << k;
        EXPECT_EQ(w.txtMin[k]->textMargins(), QMargins(1, 0, 1, 0)) << k;
    }
    EXPECT_EQ(w.lblName->text(), "Tank Level");
    EXPECT_EQ(w.txtPeriodic->text(), "Periodic 90000 ms") << "90 s is no whole number of minutes: shown in ms";
    EXPECT_EQ(w.Timer1->interval(), 60000);
    EXPECT_EQ(w.sampler.MinutesLeft, 1);
    EXPECT_EQ(w.sampler.RestPending, 30000);
    EXPECT_EQ(w.TimeSpanMs, 180000);
    EXPECT_EQ(w.cmdButt[1]->toolTip(), "Backward 180 Second(s)");
    EXPECT_EQ(w.cmdButt[4]->toolTip(), "Forward 90 Second(s)");
    EXPECT_FALSE(w.cmdRun->isEnabled()) << "not scanning";
    EXPECT_FALSE(w.Timer1->isActive());
    // Styling: the second pen dashed and 2 wide, the third's bad colour
    // falls back to its slot colour.
    EXPECT_EQ(w.MSChart1->seriesStyle(2).style, platform::LineStyle::Dashed);
    EXPECT_EQ(w.MSChart1->seriesStyle(2).width, 2);
    EXPECT_EQ(w.MSChart1->seriesStyle(3).color, QColor(255, 0, 0));
    EXPECT_EQ(w.MSChart1->seriesStyle(3).marker, platform::MarkerShape::FilledSquare);
    // The display starts at the moment the trend was loaded.
    EXPECT_EQ(w.lblTimes[0]->text(), FormatTime(sim.TrendView.start, QStringLiteral("24-hour"), false));
    // One row per point (four major lines, five points), each labelled
    // with the time label at its division's right end; before a sample the
    // three visible pens lie on the zero line, the other columns empty.
    // The X scale has one division per point.
    ASSERT_EQ(w.ChartData.rows.size(), 5u);
    for (const auto &row : w.ChartData.rows) {
        ASSERT_EQ(row.size(), 8u);
        EXPECT_EQ(row[0], std::optional<double>(0));
        EXPECT_EQ(row[2], std::optional<double>(0));
        EXPECT_EQ(row[3], std::nullopt);
    }
    EXPECT_EQ(w.MSChart1->data().rows[4][1], std::optional<double>(0)) << "the chart is handed the zeros";
    EXPECT_EQ(w.ChartData.labels[0], w.lblTimes[1]->text());
    EXPECT_EQ(w.ChartData.labels[4], w.lblTimes[5]->text());
    EXPECT_EQ(w.MSChart1->xAxis().max, 5) << "one division per point";
}

// Samples of the three pens, one a second for the last seconds seconds up to
// now, on the trend window's own clock.
void recordSeconds(frmTrend &w, Simulator &sim, int seconds)
{
    const std::int64_t now = SimulatorSampling(sim).ticks();
    const QDateTime wall = QDateTime::currentDateTime();
    for (int i = seconds; i >= 0; --i) {
        TrendSample s{wall.addSecs(-i), {}, now - std::int64_t(i) * 1000};
        s.values[0] = QString::number(50); // a constant set point
        s.values[1] = QString::number(20 + (seconds - i) % 60);
        s.values[2] = QString::number(i % 20 < 10 ? 40 : 60);
        w.sampler.TrendSampleBuffer.append(s);
    }
}

TEST_F(TrendWindow, ScreenshotOfAThreePenTrend)
{
    sim.TrendView.timeFormat = QStringLiteral("12-hour (AM/PM)");
    sim.TrendView.xMinorGrid = QStringLiteral("1");
    frmTrend &w = openTrend(forms, sim, nullptr, QStringLiteral("Tank Level"));
    recordSeconds(w, sim, 240);
    w.FillLiveWindow();
    w.RefreshChart();
    const QImage shot = w.grab().toImage();
    EXPECT_TRUE(shot.save(QDir::current().filePath(QStringLiteral("trend-window.png"))));
    // The legend's colour bar of the first pen is its blue.
    const QRect bar = w.lblLColor[0]->geometry();
    EXPECT_EQ(shot.pixelColor(bar.center()), QColor(0, 0, 255));
}

TEST_F(TrendWindow, QuickTrendOfAProgramTagAndItsClosing)
{
    frmTrend &w = openQuickTrend(forms, sim, nullptr, QStringLiteral("Valve"), QStringLiteral("Mixer"));
    EXPECT_EQ(w.windowTitle(), "Trend - <Valve>");
    EXPECT_EQ(w.txtTag[0]->text(), "Mixer\\Valve");
    EXPECT_TRUE(TrendExists(sim, QStringLiteral("<Valve>")));
    // Escape closes the window; answering No to the save question forgets
    // the quick trend.
    // the quick trend, and the organizer is built again without it.
    std::vector<bool> listedAtRefill;
    w.refillOrganizer = [&] { listedAtRefill.push_back(TrendExists(sim, QStringLiteral("<Valve>"))); };
    dialogs.expectBox(QStringLiteral("Varnholt"), QStringLiteral("Would you like to save the Trend?"),
                      platform::MsgAnswer::No);
    QTest::keyClick(&w, Qt::Key_Escape);
    forms.deleteUnloaded();
    EXPECT_FALSE(forms.isLoaded(QStringLiteral("frmTrend")));
    EXPECT_FALSE(TrendExists(sim, QStringLiteral("<Valve>")));
    EXPECT_EQ(listedAtRefill, std::vector<bool>{false}) << "one refill, after the trend was deleted";
    EXPECT_TRUE(TrendExists(sim, QStringLiteral("Tank Level")));
}

TEST_F(TrendWindow, F1OpensTheWindowsHelpTopic)
{
    frmTrend &w = openTrend(forms, sim, nullptr, QStringLiteral("Tank Level"));
    QTest::keyClick(&w, Qt::Key_F1);
    ASSERT_EQ(dialogs.helpRequests().size(), 1);
    EXPECT_EQ(dialogs.helpRequests()[0].helpFile, "RU5000.chm");
    EXPECT_EQ(dialogs.helpRequests()[0].topic, "/ru5000/Trend_Chart_Window_Overview.htm");
}

TEST_F(TrendWindow, ScanningEnablesRunButtonsAndReloadKeepsDisplaySettings)
{
    sim.ScanningIsOn = true;
    sim.TrendView.background = 0x00FFFF; // yellow, from the dialog
    frmTrend &w = openTrend(forms, sim, nullptr, QStringLiteral("Tank Level"));
    EXPECT_TRUE(w.cmdRun->isEnabled());
    EXPECT_FALSE(w.txtCapture->isEnabled()) << "the capture selector is never offered";
    EXPECT_EQ(w.MSChart1->backdrop(), QColor(255, 255, 0));
    (void)makeQuickTrendRecord(sim, QStringLiteral("<Flow>"), kControllerScope);
    openTrend(forms, sim, nullptr, QStringLiteral("<Flow>"));
    EXPECT_EQ(w.MSChart1->backdrop(), QColor(255, 255, 0)) << "display settings belong to no trend";
    EXPECT_EQ(w.txtTag[0]->text(), "Line1\\Flow");
    EXPECT_FALSE(w.txtTag[1]->isVisibleTo(&w));
}

// The organizer's Open, the wizard's Finish and the quick trends all show
// the one trend window: one the student minimised must come back with it.
// The chart font dresses the chart's own texts; the buttons and the boxes
// of the top strip keep theirs, as a 14-point bold font cut "Errors..." and
// "Logging Started".
TEST_F(TrendWindow, TheChartFontLeavesTheTopStripAlone)
{
    frmTrend &w = openTrend(forms, sim, nullptr, QStringLiteral("Tank Level"));
    const std::vector<QWidget *> strip{w.cmdRun,     w.cmdStop,      w.cmdErrors,  w.cmdLog,  w.txtLogging,
                                       w.txtPeriodic, w.lblCapture, w.txtCapture, w.lblCap2, w.cmdButt[3]};
    std::vector<QFont> before;
    for (QWidget *own : strip)
        before.push_back(own->font());
    const int chartBefore = w.lblName->font().pixelSize();
    sim.TrendView.font.size = 14;
    sim.TrendView.font.bold = true;
    w.LoadTrend();
    const QFont own = platform::pinnedFont(platform::FontSpec{QStringLiteral("Arial"), 8.0, 400, false}, 96);
    for (std::size_t i = 0; i < strip.size(); ++i) {
        EXPECT_EQ(strip[i]->font(), before[i]) << "top strip control " << i;
        EXPECT_EQ(strip[i]->font(), own) << "top strip control " << i;
    }
    EXPECT_GE(w.cmdErrors->width(), QFontMetrics(w.cmdErrors->font()).horizontalAdvance(w.cmdErrors->text()));
    EXPECT_GT(w.lblName->font().pixelSize(), chartBefore);
    for (QWidget *chart : std::initializer_list<QWidget *>{w.lblName, w.lblDate, w.txtTag[0], w.lblYLabel[0],
                                                           w.lblTimes[0], w.lblDates[0]}) {
        EXPECT_EQ(chart->font().pixelSize(), w.lblName->font().pixelSize());
        EXPECT_TRUE(chart->font().bold());
    }
}

// The time and date labels under the chart stand apart at every size the
// font chooser offers; a large font shows fewer of them, the newest at the
// chart's right edge.
TEST_F(TrendWindow, TimeLabelsNeverOverlapAtALargeChartFont)
{
    sim.TrendView.timeFormat = QStringLiteral("12-hour (AM/PM)");
    sim.TrendView.dispDateOnScale = true;
    frmTrend &w = openTrend(forms, sim, nullptr, QStringLiteral("Tank Level"));
    w.resize(880, 520);
    for (const double size : {8.0, 14.0, 20.0, 36.0, 72.0}) {
        sim.TrendView.font.size = size;
        sim.TrendView.font.bold = true;
        w.LoadTrend();
        SCOPED_TRACE(testing::Message() << size << " pt");
        for (const auto *row : {&w.lblTimes, &w.lblDates}) {
            std::vector<QRect> shown;
            for (QLabel *l : *row)
                if (l->isVisibleTo(&w))
                    shown.push_back(QRect(l->pos(), QSize(l->fontMetrics().horizontalAdvance(l->text()), 1)));
            ASSERT_FALSE(row == &w.lblTimes && shown.empty());
            std::sort(shown.begin(), shown.end(), [](const QRect &a, const QRect &b) { return a.left() < b.left(); });
            for (std::size_t j = 0; j + 1 < shown.size(); ++j)
                EXPECT_LT(shown[j].right(), shown[j + 1].left()) << "label " << j << " runs into the next";
        }
        EXPECT_TRUE(w.lblTimes[std::size_t(5)]->isVisibleTo(&w)) << "the newest time stays";
    }
}

// The rows under the chart, times, dates and the navigation buttons, stand
// apart at every font size, each label tall enough for its line, and the
// buttons stay inside the window.
TEST_F(TrendWindow, TheRowsUnderTheChartStandApartAtEveryFontSize)
{
    sim.TrendView.dispDateOnScale = true;
    frmTrend &w = openTrend(forms, sim, nullptr, QStringLiteral("Tank Level"));
    w.resize(880, 520);
    for (const double size : {8.0, 12.0, 14.0, 20.0}) {
        sim.TrendView.font.size = size;
        w.LoadTrend();
        SCOPED_TRACE(testing::Message() << size << " pt");
        const QLabel *time = w.lblTimes[0], *date = w.lblDates[0];
        ASSERT_TRUE(date->isVisibleTo(&w));
        EXPECT_GE(time->height(), time->fontMetrics().height());
        EXPECT_GE(date->height(), date->fontMetrics().height());
        EXPECT_LE(time->geometry().bottom(), date->geometry().top()) << "the times run into the dates";
        for (const QPushButton *b : w.cmdButt) {
            EXPECT_LT(date->geometry().bottom(), b->geometry().top()) << "the dates touch the buttons";
            EXPECT_LE(b->geometry().bottom(), w.height()) << "a button lies below the window";
        }
        EXPECT_LT(w.MSChart1->geometry().bottom(), time->geometry().top());
    }
}

// Trend Properties opened over the window, as its menu opens it, driven by
// drive; Apply and OK reload the window.
void properties(testsupport::ScriptedDialogs &dialogs, platform::FormRegistry &forms, Simulator &sim, frmTrend &w,
                const std::function<void(frmTrPr &)> &drive)
{
    dialogs.expectModal(QStringLiteral("frmTrPr"), [&](QDialog &d) {
        auto &dlg = static_cast<frmTrPr &>(d);
        dlg.reloadChart = [&](const QString &t) {
            w.TrendName = t;
            w.LoadTrend();
        };
        drive(dlg);
        if (dlg.isVisible())
            dlg.reject();
    });
    (void)openTrendProperties(forms, sim, &w, w.TrendName, std::nullopt);
    dialogs.verifyAllShown();
}

void clickTab(frmTrPr &dlg, TrendPage page)
{
    QTest::mouseClick(dlg.TabStrip2, Qt::LeftButton, {}, dlg.TabStrip2->tabRect(int(page)).center());
}

void clickBox(QAbstractButton *box)
{
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

// A number typed over a box's whole text, as the student replaces it.
void typeOver(QLineEdit *box, const QString &text)
{
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, text);
}

// "Custom" limits typed with fractions: the boxes keep what was typed and
// the chart's scale runs between the nearest whole numbers, halves to the
// even one. "Automatic" then gives the fixed 0 to 100 of REAL pens again.
TEST_F(TrendWindow, CustomYLimitsKeepTheirTextAndTheScaleRunsBetweenWholeNumbers)
{
    frmTrend &w = openTrend(forms, sim, nullptr, QStringLiteral("Tank Level"));
    ASSERT_EQ(w.MSChart1->yMax(), 100);
    struct Case {
        const char *min, *max;
        double lo, hi;
    } cases[] = {{"2.5", "10.5", 2, 10}, {"3.5", "7.6", 4, 8}, {"0.2", "0.4", 0, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.min);
        properties(dialogs, forms, sim, w, [&](frmTrPr &dlg) {
            clickTab(dlg, TrendPage::YAxis);
            clickBox(dlg.optCustom); // chosen already after the first round
            ASSERT_TRUE(dlg.optCustom->isChecked());
            typeOver(dlg.txtMinVal, QString::fromLatin1(c.min));
            typeOver(dlg.txtMaxVal, QString::fromLatin1(c.max));
            // 0.2 to 0.4 rounds to 0 to 0, a scale of no height: drawn 0 to 1, told.
            if (c.lo == 0)
                dialogs.expectBox(QStringLiteral("Trends"),
                                  QStringLiteral("The trend's Y range runs from 0 to 0, and a scale needs a maximum "
                                                 "above its minimum: the chart is drawn from 0 to 1."),
                                  platform::MsgButtons::OK, platform::MsgIcon::Exclamation, platform::MsgAnswer::OK);
            QTest::mouseClick(dlg.cmdOK, Qt::LeftButton);
        });
        EXPECT_EQ(dialogs.pending(), 0);
        EXPECT_EQ(w.MSChart1->yMin(), c.lo);
        EXPECT_EQ(w.MSChart1->yMax(), c.hi);
        EXPECT_EQ(w.txtMax[0]->text(), QString::number(c.hi));
        EXPECT_EQ(w.txtMin[0]->text(), QString::number(c.lo));
        properties(dialogs, forms, sim, w, [&](frmTrPr &dlg) {
            EXPECT_EQ(dlg.txtMinVal->text(), c.min) << "the box keeps what was typed";
            EXPECT_EQ(dlg.txtMaxVal->text(), c.max);
        });
    }
    properties(dialogs, forms, sim, w, [&](frmTrPr &dlg) {
        clickTab(dlg, TrendPage::YAxis);
        clickBox(dlg.optAuto);
        QTest::mouseClick(dlg.cmdOK, Qt::LeftButton);
    });
    recordSeconds(w, sim, 240);
    w.FillLiveWindow();
    w.RefreshChart();
    EXPECT_EQ(w.MSChart1->yMin(), 0);
    EXPECT_EQ(w.MSChart1->yMax(), 100) << "values 20 to 79 leave the scale where it is";
}

// Pixels of the window's picture in r that differ from the window's own
// background: the ink of a text drawn there.
int inkIn(const QImage &shot, const QRect &r, const QColor &background)
{
    int ink = 0;
    for (int y = std::max(0, r.top()); y <= std::min(shot.height() - 1, r.bottom()); ++y)
        for (int x = std::max(0, r.left()); x <= std::min(shot.width() - 1, r.right()); ++x)
            ink += shot.pixelColor(x, y) != background ? 1 : 0;
    return ink;
}

// Clearing the Y axis "Display scale" takes the labels' room from the left
// of the chart; the labels stay, each ending 30 twips left of the chart.
TEST_F(TrendWindow, ClearingTheYAxisScaleTakesTheLabelsRoomAndLeavesThemShown)
{
    frmTrend &w = openTrend(forms, sim, nullptr, QStringLiteral("Tank Level"));
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const int n = w.counts.YMajorDivisions;
    ASSERT_GE(n, 1);
    const int leftBefore = w.MSChart1->x();
    int wY = 0;
    for (int j = 0; j <= n; ++j)
        wY = std::max(wY, w.layout().yLabel[std::size_t(j)].width);
    properties(dialogs, forms, sim, w, [](frmTrPr &dlg) {
        clickTab(dlg, TrendPage::YAxis);
        ASSERT_TRUE(dlg.chkDispSca->isChecked());
        clickBox(dlg.chkDispSca);
        EXPECT_FALSE(dlg.chkDispSca->isChecked());
        QTest::mouseClick(dlg.cmdOK, Qt::LeftButton);
    });
    ASSERT_FALSE(sim.TrendView.dispYScale);
    const TrendLayout &l = w.layout();
    EXPECT_EQ(l.chart.left, l.max[0].left + l.max[0].width + 90) << "no room for the labels";
    EXPECT_EQ(w.MSChart1->x(), (l.chart.left + 7) / 15);
    EXPECT_LT(w.MSChart1->x(), leftBefore);
    EXPECT_NEAR(leftBefore - w.MSChart1->x(), (wY + 90) / 15.0, 1.0);
    QCoreApplication::processEvents();
    const QImage shot = w.grab().toImage();
    EXPECT_TRUE(shot.save(QDir::current().filePath(QStringLiteral("trend-window-no-y-scale.png"))));
    const QColor background = w.palette().color(QPalette::Window);
    for (int j = 0; j < int(w.lblYLabel.size()); ++j) {
        QLabel *label = w.lblYLabel[std::size_t(j)];
        EXPECT_EQ(label->isVisibleTo(&w), j <= n) << j;
        if (j > n)
            continue;
        EXPECT_EQ(label->text(), l.yTexts.value(j));
        const TwipRect &r = l.yLabel[std::size_t(j)];
        EXPECT_EQ(r.left, l.chart.left - r.width - 30) << j;
        EXPECT_EQ(label->x(), (r.left + 7) / 15) << j;
        // The label's end, between the legend boxes and the chart, is drawn.
        const QRect end(QPoint((l.max[0].left + l.max[0].width) / 15 + 1, label->y()),
                        QPoint(w.MSChart1->x() - 2, label->y() + label->height() - 1));
        EXPECT_GT(inkIn(shot, end, background), 0) << "label " << j << " is drawn";
    }
}

// With the date on the scale and ten divisions at the program's own chart
// font every time and date shows that has room: only a label whose text
// would print over a neighbour's is left out.
TEST_F(TrendWindow, TenDivisionsWithDatesShowEveryLabelThatHasRoom)
{
    frmTrend &w = openTrend(forms, sim, nullptr, QStringLiteral("Tank Level"));
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    properties(dialogs, forms, sim, w, [](frmTrPr &dlg) {
        clickTab(dlg, TrendPage::XAxis);
        clickBox(dlg.chkDispDOS);
        QLineEdit *major = dlg.txtMajorGL->box;
        major->setFocus();
        QTest::keyClick(major, Qt::Key_End);
        while (!major->text().isEmpty())
            QTest::keyClick(major, Qt::Key_Backspace);
        QTest::keyClicks(major, QStringLiteral("9"));
        QTest::mouseClick(dlg.cmdOK, Qt::LeftButton);
    });
    ASSERT_TRUE(sim.TrendView.dispDateOnScale);
    ASSERT_EQ(w.counts.ChartPoints, 10);
    QCoreApplication::processEvents();
    const QImage shot = w.grab().toImage();
    EXPECT_TRUE(shot.save(QDir::current().filePath(QStringLiteral("trend-window-ten-divisions.png"))));
    const QColor background = w.palette().color(QPalette::Window);
    const TrendLayout &l = w.layout();
    const auto overlap = [](const TwipRect &a, const TwipRect &b) {
        return a.left < b.left + b.width && b.left < a.left + a.width;
    };
    std::vector<int> shown;
    for (int i = 0; i <= 10; ++i) {
        ASSERT_FALSE(w.lblTimes[std::size_t(i)]->text().isEmpty()) << i;
        EXPECT_EQ(w.lblDates[std::size_t(i)]->isVisibleTo(&w), w.lblTimes[std::size_t(i)]->isVisibleTo(&w)) << i;
        if (w.lblTimes[std::size_t(i)]->isVisibleTo(&w))
            shown.push_back(i);
    }
    EXPECT_GE(shown.size(), 9u) << "no more than the labels that run together are left out";
    EXPECT_EQ(shown.back(), 10);
    for (int i = 0; i <= 10; ++i) {
        const std::size_t k = std::size_t(i);
        const bool isShown = std::find(shown.begin(), shown.end(), i) != shown.end();
        bool runsIntoAShownOne = false;
        for (int o : shown)
            if (o != i)
                runsIntoAShownOne = runsIntoAShownOne || overlap(l.times[k], l.times[std::size_t(o)])
                                    || overlap(l.dates[k], l.dates[std::size_t(o)]);
        EXPECT_NE(isShown, runsIntoAShownOne) << "label " << i;
        for (QLabel *label : {w.lblTimes[k], w.lblDates[k]}) {
            const int ink = inkIn(shot, label->geometry(), background);
            if (isShown)
                EXPECT_GT(ink, 0) << label->text().toStdString() << " is drawn";
        }
    }
}

TEST_F(TrendWindow, OpeningATrendRestoresAMinimisedWindow)
{
    frmTrend &w = openTrend(forms, sim, nullptr, QStringLiteral("Tank Level"));
    w.showMinimized();
    ASSERT_TRUE(w.isMinimized());
    (void)makeQuickTrendRecord(sim, QStringLiteral("<Flow>"), kControllerScope);
    frmTrend &again = openTrend(forms, sim, nullptr, QStringLiteral("<Flow>"));
    EXPECT_EQ(&again, &w);
    EXPECT_FALSE(w.isMinimized());
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.windowTitle(), "Trend - <Flow>");
}

// A Custom Y range of no height opens with a word about the range the
// chart is drawn over, never widened untold; a sound one says nothing.
TEST_F(TrendWindow, AnEmptyYRangeIsToldAndDrawnOneHigh)
{
    sim.TrendView.yRange = TrendYRange::Custom;
    sim.TrendView.yMin = QStringLiteral("7");
    sim.TrendView.yMax = QStringLiteral("7");
    dialogs.expectBox(QStringLiteral("Trends"),
                      QStringLiteral("The trend's Y range runs from 7 to 7, and a scale needs a maximum above its "
                                     "minimum: the chart is drawn from 7 to 8."),
                      platform::MsgButtons::OK, platform::MsgIcon::Exclamation, platform::MsgAnswer::OK);
    frmTrend &w = openTrend(forms, sim, nullptr, QStringLiteral("Tank Level"));
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(w.MSChart1->yAxis().min, 7);
    EXPECT_EQ(w.MSChart1->yAxis().max, 8);
    sim.TrendView.yMax = QStringLiteral("9");
    w.LoadTrend();
    EXPECT_EQ(dialogs.boxes().size(), 1);
    EXPECT_EQ(w.MSChart1->yAxis().max, 9);
}

TEST_F(TrendWindow, ResizeBelowTheMinimumSpringsBack)
{
    frmTrend &w = openTrend(forms, sim, nullptr, QStringLiteral("Tank Level"));
    w.resize(40, 40);
    QCoreApplication::processEvents();
    EXPECT_GE(w.width() * 15 + 15, w.layout().chart.left + 1306);
    EXPECT_GT(w.MSChart1->height(), 0);
}

TEST_F(TrendWindow, RefreshWhileBusyLeavesTheChart)
{
    frmTrend &w = openTrend(forms, sim, nullptr, QStringLiteral("Tank Level"));
    ASSERT_FALSE(w.ChartData.rows.empty());
    w.ChartData.rows[0][0] = 55.0;
    w.ChartBusy = true;
    w.RefreshChart();
    EXPECT_EQ(w.MSChart1->data().rows[0][0], std::optional<double>(0));
    w.ChartBusy = false;
    w.RefreshChart();
    EXPECT_EQ(w.MSChart1->data().rows[0][0], std::optional<double>(55.0));
}

// The live chart: nothing moves until the buffer holds one sample per
// point, then each point is the newest sample at least its share of the
// span before the newest (36 s steps of a 3-minute span over five points),
// the pen icons stand at the right end's value and "Automatic" keeps its
// fixed 0 to 100 of REAL pens, a value of 16383 drawn above the top.
TEST_F(TrendWindow, TheLiveChartShowsOnePointPerDivisionOnceThereAreEnoughSamples)
{
    frmTrend &w = openTrend(forms, sim, nullptr, QStringLiteral("Tank Level"));
    ASSERT_EQ(sim.TrendView.yRange, TrendYRange::Automatic);
    ASSERT_EQ(w.counts.ChartPoints, 5);
    const std::int64_t now = SimulatorSampling(sim).ticks();
    const QDateTime wall = QDateTime::currentDateTime();
    const auto record = [&](int from, int to) {
        for (int i = from; i >= to; --i) {
            TrendSample s{wall.addSecs(-i), {}, now - std::int64_t(i) * 1000};
            s.values = {QString::number(i), i == 36 ? QStringLiteral("16383") : QStringLiteral("0"),
                        QStringLiteral("50")};
            w.sampler.TrendSampleBuffer.append(s);
        }
    };
    const QString loadedStart = w.lblTimes[0]->text();
    record(203, 200);
    w.FillLiveWindow();
    w.RefreshChart();
    EXPECT_EQ(w.MSChart1->data().rows[4][0], std::optional<double>(0)) << "four samples for five points: no row";
    EXPECT_EQ(w.lblTimes[0]->text(), loadedStart) << "and not even the time axis moves";

    record(199, 0);
    const QString before = FormatTime(QDateTime::currentDateTime().addSecs(-180), QStringLiteral("24-hour"), false);
    w.FillLiveWindow();
    const QString after = FormatTime(QDateTime::currentDateTime().addSecs(-180), QStringLiteral("24-hour"), false);
    w.RefreshChart();
    const platform::ChartGrid &shown = w.MSChart1->data();
    ASSERT_EQ(shown.rows.size(), 5u);
    for (int r = 0; r < 5; ++r)
        EXPECT_EQ(shown.rows[std::size_t(r)][0], std::optional<double>(180 - 36 * r)) << "row " << r;
    EXPECT_EQ(shown.rows[4][1], std::optional<double>(16383));
    EXPECT_EQ(shown.labels[4], QLocale::c().toString(wall.addSecs(-36), QStringLiteral("M/d/yyyy h:mm:ss AP")));
    EXPECT_TRUE(w.lblTimes[0]->text() == before || w.lblTimes[0]->text() == after)
        << "the axis starts a span before now: " << w.lblTimes[0]->text().toStdString();
    EXPECT_EQ(w.MSChart1->yMin(), 0);
    EXPECT_EQ(w.MSChart1->yMax(), 100);
    EXPECT_EQ(w.txtMax[0]->text(), "100");
    // The icons at the right end's values, 90 twips above them.
    const auto iconTop = [&](double v) {
        return int(std::lround(w.MSChart1->y() + (w.MSChart1->yMax() - v) * w.MSChart1->height() /
                                                     (w.MSChart1->yMax() - w.MSChart1->yMin()) - 6.0));
    };
    EXPECT_EQ(w.cmdIcon[0]->y(), iconTop(36));
    EXPECT_EQ(w.cmdIcon[1]->y(), iconTop(16383));
    // Each point in the middle of its fifth of the chart, where the value
    // bar's slices are.
    for (int r = 0; r < 5; ++r)
        EXPECT_NEAR(w.MSChart1->pointOf(r, 50).x(), w.MSChart1->width() * (0.1 + 0.2 * r), 3) << "row " << r;
}

// An XY plot draws every pen against the row's number, 0 to 4 from the
// chart's left edge to its right.
TEST_F(TrendWindow, AnXYPlotDrawsEveryPenAgainstTheRowNumber)
{
    sim.TrendView.xyPlot = true;
    frmTrend &w = openTrend(forms, sim, nullptr, QStringLiteral("Tank Level"));
    ASSERT_TRUE(w.IsXYPlot);
    EXPECT_EQ(w.MSChart1->xAxis().max, 4);
    recordSeconds(w, sim, 200);
    w.FillLiveWindow();
    w.RefreshChart();
    const platform::ChartGrid &shown = w.MSChart1->data();
    ASSERT_EQ(shown.rows.size(), 5u);
    for (int r = 0; r < 5; ++r) {
        SCOPED_TRACE(r);
        for (int pen = 0; pen < 3; ++pen)
            EXPECT_EQ(shown.rows[std::size_t(r)][std::size_t(2 * pen)], std::optional<double>(r));
        EXPECT_EQ(shown.rows[std::size_t(r)][1], std::optional<double>(50)) << "the first pen's value";
        EXPECT_EQ(shown.rows[std::size_t(r)][3], std::optional<double>(20 + (200 - (180 - 36 * r)) % 60));
    }
    EXPECT_NEAR(w.MSChart1->xyPointOf(0, 50).x(), 0, 4);
    EXPECT_NEAR(w.MSChart1->xyPointOf(4, 50).x(), w.MSChart1->width(), 4);
}

} // namespace

#include "simulator/tags/values/tagtables.h"
#include "tests/support/tempfolder.h"

namespace {

class TrendSampling : public TrendWindow {
protected:
    testsupport::TempFolder folder;
    TrendSampling()
    {
        sim.FilePathAlone = folder.path();
        ResetTagTables(sim.Tags);
        const ScopeSwap registering(sim.Tags, kControllerScope);
        for (const char *tag : {"Tank_Level", "Inflow"}) {
            AddToListOfDTs(sim.Tags, QString::fromLatin1(tag), QStringLiteral("DINT"));
            EXPECT_TRUE(AddArrayTag(sim.Tags, QString::fromLatin1(tag), QStringLiteral("42")));
        }
        sim.ScanningIsOn = true;
    }
};

// Errors... and Log answer at once with what the window knows.
TEST_F(TrendSampling, ErrorsAndLogSayWhatTheyKnow)
{
    frmTrend &w = openTrend(forms, sim, nullptr, QStringLiteral("Tank Level"));
    const QString log = QDir::toNativeSeparators(QDir(folder.path()).filePath(QStringLiteral("Tank Level_1.txt")));
    struct Case {
        QPushButton *button;
        QString failure;
        QString text;
    } cases[] = {
        {w.cmdErrors, QString(), QStringLiteral("No errors occurred while this trend was sampled.")},
        {w.cmdErrors, QStringLiteral("the disk is full"),
         QStringLiteral("The sample log could not be written: the disk is full")},
        {w.cmdLog, QString(), QStringLiteral("The samples of this trend are written to ") + log + u'.'},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(c.button->isEnabled());
        w.sampler.logFailure = c.failure;
        dialogs.expectBox(QStringLiteral("Trends"), c.text, platform::MsgButtons::OK, platform::MsgIcon::Information,
                          platform::MsgAnswer::OK);
        QTest::mouseClick(c.button, Qt::LeftButton);
        EXPECT_EQ(dialogs.pending(), 0) << c.text.toStdString();
    }
}

// Run on a trend whose pens are all hidden says why nothing is logged.
TEST_F(TrendSampling, RunWithNoPenShownSaysWhyNothingIsLogged)
{
    frmTrend &w = openTrend(forms, sim, nullptr, QStringLiteral("Tank Level"));
    for (TrendPenSettings &p : sim.TrendView.pens)
        p.visible = QStringLiteral("false");
    dialogs.expectBox(QStringLiteral("Trends"), kNoPenShownText, platform::MsgButtons::OK,
                      platform::MsgIcon::Exclamation, platform::MsgAnswer::OK);
    QTest::mouseClick(w.cmdRun, Qt::LeftButton);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(w.txtLogging->text(), "Logging Stopped");
    EXPECT_FALSE(w.sampler.LoggingOn);
}

TEST_F(TrendSampling, RunSamplesIntoLabelsLogAndBufferStopEndsIt)
{
    frmTrend &w = openTrend(forms, sim, nullptr, QStringLiteral("Tank Level"));
    QTest::mouseClick(w.cmdRun, Qt::LeftButton);
    EXPECT_EQ(w.txtLogging->text(), "Logging Started");
    EXPECT_TRUE(w.Timer1->isActive());
    EXPECT_TRUE(w.TimerTr1->isActive());
    // The 90 s period: a minute tick, then the rest, then the sample.
    w.SampleTick();
    EXPECT_EQ(w.Timer1->interval(), 30000);
    w.SampleTick();
    EXPECT_EQ(w.Timer1->interval(), 60000);
    EXPECT_EQ(w.WLabel[0]->text(), " 42");
    EXPECT_EQ(w.sampler.TrendSampleBuffer.size(), 1u);
    EXPECT_TRUE(QFileInfo::exists(folder.filePath(QStringLiteral("Tank Level_1.txt"))));
    QTest::mouseClick(w.cmdStop, Qt::LeftButton);
    EXPECT_EQ(w.txtLogging->text(), "Logging Stopped");
    EXPECT_FALSE(w.Timer1->isActive());
    EXPECT_FALSE(w.sampler.LoggingOn);
}

// Run starts both logs of the project folder again, the quick trend's and
// the trend's own, whichever trend runs; other files stay.
TEST_F(TrendSampling, RunEmptiesTheQuickTrendsLogAndTheTrendsOwn)
{
    (void)makeQuickTrendRecord(sim, QStringLiteral("<Inflow>"), kControllerScope);
    const auto write = [&](const char *name) {
        QFile f(folder.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("\"old\"\r\n");
    };
    for (const QString trend : {QStringLiteral("Tank Level"), QStringLiteral("<Inflow>")}) {
        SCOPED_TRACE(trend.toStdString());
        for (const char *name : {"Trend001.txt", "Tank Level_1.txt", "<Inflow>_1.txt", "Trend001.txt.bak"})
            write(name);
        frmTrend &w = openTrend(forms, sim, nullptr, trend);
        QTest::mouseClick(w.cmdRun, Qt::LeftButton);
        ASSERT_TRUE(w.sampler.LoggingOn);
        EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("Trend001.txt"))));
        EXPECT_FALSE(QFileInfo::exists(folder.filePath(trend + QStringLiteral("_1.txt"))));
        EXPECT_TRUE(QFileInfo::exists(folder.filePath(QStringLiteral("Trend001.txt.bak"))));
        const QString other = trend.startsWith(u'<') ? QStringLiteral("Tank Level_1.txt") : QStringLiteral("<Inflow>_1.txt");
        EXPECT_TRUE(QFileInfo::exists(folder.filePath(other))) << "another trend's own log stays";
        QTest::mouseClick(w.cmdStop, Qt::LeftButton);
    }
}

TEST_F(TrendSampling, AnotherTrendEndsTheLoggingAndTakesNoSamplesOfTheFirst)
{
    frmTrend &w = openTrend(forms, sim, nullptr, QStringLiteral("Tank Level"));
    QTest::mouseClick(w.cmdRun, Qt::LeftButton);
    w.SampleTick();
    w.SampleTick();
    ASSERT_EQ(w.sampler.TrendSampleBuffer.size(), 1u);
    // The same trend again keeps its samples while it logs.
    openTrend(forms, sim, nullptr, QStringLiteral("Tank Level"));
    EXPECT_EQ(w.sampler.TrendSampleBuffer.size(), 1u);
    EXPECT_TRUE(w.sampler.LoggingOn);
    (void)makeQuickTrendRecord(sim, QStringLiteral("<Inflow>"), kControllerScope);
    openTrend(forms, sim, nullptr, QStringLiteral("<Inflow>"));
    EXPECT_TRUE(w.sampler.TrendSampleBuffer.empty());
    EXPECT_FALSE(w.sampler.LoggingOn);
    EXPECT_EQ(w.txtLogging->text(), "Logging Stopped");
    EXPECT_FALSE(w.Timer1->isActive());
}

// Apply and OK of Chart Properties reload the trend (as the main window
// wires them): what was recorded stays, in the chart and in the log.
TEST_F(TrendSampling, ApplyAndOKKeepTheLogAndTheHistory)
{
    {
        const ScopeSwap controller(sim.Tags, kControllerScope);
        QString tag = QStringLiteral("Inflow"), value = QStringLiteral("7");
        ASSERT_TRUE(SetTheVal(sim, tag, value));
    }
    frmTrend &w = openTrend(forms, sim, nullptr, QStringLiteral("Tank Level"));
    QTest::mouseClick(w.cmdRun, Qt::LeftButton);
    w.SampleTick();
    w.SampleTick();
    ASSERT_EQ(w.sampler.TrendSampleBuffer.size(), 1u);
    const QString log = folder.filePath(QStringLiteral("Tank Level_1.txt"));
    const auto lines = [&] {
        QFile f(log);
        return f.open(QIODevice::ReadOnly) ? f.readAll().count('\n') : -1;
    };
    ASSERT_EQ(lines(), 1);
    const auto properties = [&](auto press) {
        dialogs.expectModal(QStringLiteral("frmTrPr"), [&](QDialog &d) {
            auto &dlg = static_cast<frmTrPr &>(d);
            dlg.reloadChart = [&](const QString &t) {
                w.TrendName = t;
                w.LoadTrend();
            };
            press(dlg);
            if (dlg.isVisible())
                dlg.reject();
        });
        (void)openTrendProperties(forms, sim, &w, QStringLiteral("Tank Level"), std::nullopt);
    };
    properties([](frmTrPr &dlg) { QTest::mouseClick(dlg.cmdApply, Qt::LeftButton); });
    EXPECT_EQ(lines(), 1) << "Apply while logging keeps the log";
    EXPECT_TRUE(w.sampler.LoggingOn);
    EXPECT_EQ(w.sampler.TrendSampleBuffer.size(), 1u);
    w.SampleTick();
    w.SampleTick();
    EXPECT_EQ(lines(), 2) << "logging goes on into the same log";
    QTest::mouseClick(w.cmdStop, Qt::LeftButton);
    properties([](frmTrPr &dlg) { QTest::mouseClick(dlg.cmdOK, Qt::LeftButton); });
    EXPECT_EQ(w.sampler.TrendSampleBuffer.size(), 2u) << "OK after Stop keeps the history";
    EXPECT_EQ(lines(), 2);
    EXPECT_EQ(w.MSChart1->data().rows.size(), 5u) << "one row per point; two samples are too few to show";
    // The first pen hidden: the others keep their own values in their new slots.
    sim.TrendView.pens[0].visible = QStringLiteral("false");
    w.LoadTrend();
    ASSERT_EQ(w.sampler.TrendSampleBuffer.size(), 2u);
    EXPECT_EQ(w.sampler.TrendSampleBuffer.samples()[0].values[0], "7") << "Inflow's values";
}

// A start trigger on a tag the project no longer has would hold the capture
// back for ever: Run says so, and no sample is taken.
TEST_F(TrendSampling, RunSaysWhenAStartTriggerCanNeverFire)
{
    TriggerSettings t;
    t.noTrigger = false;
    TriggerSide &c = t.side;
    c.tag = QStringLiteral("Line1\\Gone");
    c.operation = 3;
    c.targetValue = QStringLiteral("5");
    frmTrend &w = openTrend(forms, sim, nullptr, QStringLiteral("Tank Level"));
    // The start trigger tab as it stands.
    setViewTriggers(sim.TrendView, t, TriggerSettings{});
    dialogs.expectBox(QStringLiteral("Trends"),
                      QStringLiteral("The start trigger's tag \"Line1\\Gone\" has no value in this project, so the "
                                     "capture never starts."),
                      platform::MsgButtons::OK, platform::MsgIcon::Exclamation, platform::MsgAnswer::OK);
    QTest::mouseClick(w.cmdRun, Qt::LeftButton);
    dialogs.verifyAllShown();
    w.SampleTick();
    w.SampleTick();
    EXPECT_EQ(w.sampler.TrendSampleBuffer.size(), 0u) << "the start never fires";

    // On a tag with a value Run says nothing and the trigger fires (42 < 50).
    QTest::mouseClick(w.cmdStop, Qt::LeftButton);
    c.tag = QStringLiteral("Line1\\Tank_Level");
    c.targetValue = QStringLiteral("50");
    setViewTriggers(sim.TrendView, t, TriggerSettings{});
    QTest::mouseClick(w.cmdRun, Qt::LeftButton);
    EXPECT_EQ(dialogs.boxes().size(), 1u);
    w.SampleTick();
    w.SampleTick();
    EXPECT_GE(w.sampler.TrendSampleBuffer.size(), 1u);
}

// A stop trigger with "No Trigger" for the start: the firing tick ends the
// logging and the chart's run, and the sampling timer goes on.
TEST_F(TrendSampling, AStopTriggerWithoutAStartTriggerLeavesTheTimerRunning)
{
    TriggerSettings stop;
    stop.noTrigger = false;
    stop.side.tag = QStringLiteral("Line1\\Tank_Level");
    stop.side.operation = 3;
    stop.side.targetValue = QStringLiteral("50"); // 42 < 50: fires at once
    frmTrend &w = openTrend(forms, sim, nullptr, QStringLiteral("Tank Level"));
    setViewTriggers(sim.TrendView, TriggerSettings{}, stop);
    ASSERT_TRUE(sim.TrendView.noStartTrigger);
    QTest::mouseClick(w.cmdRun, Qt::LeftButton);
    ASSERT_TRUE(w.Timer1->isActive());
    w.SampleTick();
    EXPECT_TRUE(w.sampler.StopTriggered);
    EXPECT_FALSE(w.sampler.LoggingOn);
    EXPECT_FALSE(w.sampler.ChartRunning);
    EXPECT_TRUE(w.Timer1->isActive()) << "the timer keeps running after a stop";
    QTest::mouseClick(w.cmdStop, Qt::LeftButton);
    EXPECT_FALSE(w.Timer1->isActive());
}

TEST_F(TrendSampling, AnUnwritableLogIsReportedOnceAndSamplingGoesOn)
{
    sim.FilePathAlone = folder.filePath(QStringLiteral("missing"));
    sim.TrendView.samplePeriod = QStringLiteral("500");
    frmTrend &w = openTrend(forms, sim, nullptr, QStringLiteral("Tank Level"));
    // The period comes from the record (90 s); a short one for this test.
    (*TrendTables(sim).record(QStringLiteral("Tank Level")))[trendfield::SamplePeriod] = QStringLiteral("500");
    sim.TrendView.TrendName.clear();
    w.LoadTrend();
    QTest::mouseClick(w.cmdRun, Qt::LeftButton);
    w.SampleTick();
    EXPECT_EQ(w.txtLogging->text(), "Log not written");
    EXPECT_TRUE(w.txtLogging->toolTip().contains(QStringLiteral("No such file or directory")));
    w.txtLogging->setText(QStringLiteral("Logging Started"));
    w.SampleTick();
    EXPECT_EQ(w.txtLogging->text(), "Logging Started") << "reported once";
    EXPECT_EQ(w.sampler.TrendSampleBuffer.size(), 2u);
}

} // namespace

namespace {

TEST_F(TrendSampling, HistoryButtonsBrowseOnlyWhilePausedAndWarnWithoutData)
{
    frmTrend &w = openTrend(forms, sim, nullptr, QStringLiteral("Tank Level"));
    const QString noData = QStringLiteral("Unable to set the trend's position based on data range\r\n"
                                          "because there is no data in the trend.");
    const QString shownStart = w.lblTimes[0]->text();
    // Both jumps warn on an empty trend and on one with fewer than three
    // samples, and leave the view where it was.
    for (int button : {0, 6}) {
        dialogs.expectBox(QStringLiteral("Trends"), noData, platform::MsgButtons::OK, platform::MsgIcon::Exclamation,
                          platform::MsgAnswer::OK);
        QTest::mouseClick(w.cmdButt[button], Qt::LeftButton);
        EXPECT_EQ(dialogs.pending(), 0) << button;
    }
    // Whole seconds, as the labels show them.
    const QDateTime t0 = QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch() - 600);
    for (int i = 0; i < 2; ++i)
        w.sampler.TrendSampleBuffer.append(TrendSample{t0.addSecs(i), {}, qint64(i) * 1000});
    dialogs.expectBox(QStringLiteral("Trends"), noData, platform::MsgButtons::OK, platform::MsgIcon::Exclamation,
                      platform::MsgAnswer::OK);
    QTest::mouseClick(w.cmdButt[6], Qt::LeftButton);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(w.lblTimes[0]->text(), shownStart);
    w.sampler.TrendSampleBuffer.clear();
    // Samples one a second over ten minutes, two spans of 3 minutes and more.
    for (int i = 0; i < 600; ++i) {
        TrendSample s{t0.addSecs(i), {}, qint64(i) * 1000};
        s.values[0] = QString::number(i % 100);
        w.sampler.TrendSampleBuffer.append(s);
    }
    // While the chart follows the newest samples a step or a jump does
    // nothing: no box, the view stays.
    w.sampler.ChartRunning = true;
    for (int button : {1, 2, 4, 5, 0, 6}) {
        QTest::mouseClick(w.cmdButt[button], Qt::LeftButton);
        EXPECT_EQ(w.lblTimes[0]->text(), shownStart) << button;
    }
    w.sampler.ChartRunning = false;
    const auto leftEdge = [&](int seconds) { return FormatTime(t0.addSecs(seconds), QStringLiteral("24-hour"), false); };
    QTest::mouseClick(w.cmdButt[0], Qt::LeftButton); // oldest
    EXPECT_EQ(w.lblTimes[0]->text(), leftEdge(0));
    // Before the first sample the view cannot go: it stays, without a box.
    QTest::mouseClick(w.cmdButt[2], Qt::LeftButton); // half a span back
    QTest::mouseClick(w.cmdButt[1], Qt::LeftButton); // a span back
    EXPECT_EQ(w.lblTimes[0]->text(), leftEdge(0));
    QTest::mouseClick(w.cmdButt[5], Qt::LeftButton); // a span forward
    EXPECT_EQ(w.lblTimes[0]->text(), leftEdge(180));
    QTest::mouseClick(w.cmdButt[2], Qt::LeftButton); // half a span back
    EXPECT_EQ(w.lblTimes[0]->text(), leftEdge(90));
    // Five points from the sample at the start on, each the last sample
    // less than its fifth of the span after it (36, 72 ... 180 s).
    ASSERT_EQ(w.MSChart1->data().rows.size(), 5u);
    for (int r = 0; r < 5; ++r)
        EXPECT_EQ(w.MSChart1->data().rows[std::size_t(r)][0], std::optional<double>((90 + 36 * (r + 1) - 1) % 100))
            << "row " << r;
    // Pause with the refresh stopped (after Stop) starts it and follows the
    // newest samples again, sampling or not: the buttons then do nothing
    // until Pause is pressed once more.
    ASSERT_FALSE(w.TimerTr1->isActive());
    QTest::mouseClick(w.cmdButt[3], Qt::LeftButton);
    EXPECT_TRUE(w.TimerTr1->isActive());
    EXPECT_TRUE(w.sampler.ChartRunning);
    QTest::mouseClick(w.cmdButt[6], Qt::LeftButton);
    EXPECT_EQ(w.lblTimes[0]->text(), leftEdge(90));
    QTest::mouseClick(w.cmdButt[3], Qt::LeftButton);
    EXPECT_FALSE(w.TimerTr1->isActive());
    EXPECT_FALSE(w.sampler.ChartRunning);
    QTest::mouseClick(w.cmdButt[6], Qt::LeftButton); // newest: the last full span, labelled from its first sample
    EXPECT_EQ(w.lblTimes[0]->text(), leftEdge(599 - 180));
    EXPECT_EQ(w.MSChart1->data().rows[4][0], std::optional<double>((599 - 1) % 100)) << "up to the newest but one";
    EXPECT_EQ(w.cmdButt[3]->toolTip(), "Pause");
}

// With milliseconds shown, a step goes from the left label's whole second
// by the whole seconds its tool tip names: 5 s and 2 s for a 5-second span.
TEST_F(TrendSampling, StepsGoFromTheLeftLabelsWholeSecondByTheToolTipsSeconds)
{
    sim.TrendView.timeSpan = QStringLiteral("5");
    sim.TrendView.timeSpanUnit = QStringLiteral("Second(s)");
    sim.TrendView.dispMilliseconds = true;
    frmTrend &w = openTrend(forms, sim, nullptr, QStringLiteral("Tank Level"));
    ASSERT_EQ(w.TimeSpanMs, 5000);
    EXPECT_EQ(w.cmdButt[2]->toolTip(), "Backward 2 Second(s)");
    EXPECT_EQ(w.cmdButt[5]->toolTip(), "Forward 5 Second(s)");
    // Samples every 500 ms from a quarter of a second past a whole second.
    const QDateTime t0 = QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch() - 600);
    for (int i = 0; i < 200; ++i) {
        TrendSample s{t0.addMSecs(250 + 500 * i), {}, 250 + 500 * qint64(i)};
        s.values[0] = QString::number(i);
        w.sampler.TrendSampleBuffer.append(s);
    }
    const auto label = [&](int seconds, const char *ms) {
        return FormatTime(t0.addSecs(seconds), QStringLiteral("24-hour"), false) + QLatin1Char('.') +
               QLatin1String(ms);
    };
    QTest::mouseClick(w.cmdButt[0], Qt::LeftButton); // oldest: the first sample's time
    EXPECT_EQ(w.lblTimes[0]->text(), label(0, "250"));
    struct Step {
        int button;
        const char *name;
        int leftSeconds; // the label's whole second after the click
    } steps[] = {
        {5, "a span forward of 0.250: 5 s after the whole second", 5},
        {2, "half a span back: 2 s", 3},
        {2, "half a span back again", 1},
        {1, "a span back would start before the first sample: no change", 1},
        {4, "half a span forward", 3},
    };
    for (const Step &st : steps) {
        QTest::mouseClick(w.cmdButt[st.button], Qt::LeftButton);
        EXPECT_EQ(w.lblTimes[0]->text(), label(st.leftSeconds, "000")) << st.name;
    }
    // The points of a window from 3 s: the first sample at or after it is
    // number 6 (3.250 s); a fifth of the span later (1 s) is number 7.
    EXPECT_EQ(w.MSChart1->data().rows[0][0], std::optional<double>(7));
}

} // namespace

#include "platform/controls/popupmenu.h"
#include "simulator/process/windows/trendwindow/frmtrtit.h"

#include <QPrinterInfo>

namespace {

TEST_F(TrendWindow, GraphTitleTrimsOnOkAndCancelKeepsTheTitle)
{
    frmTrend &w = openTrend(forms, sim, nullptr, QStringLiteral("Tank Level"));
    dialogs.expectModal(QStringLiteral("frmTrTit"), [](QDialog &d) {
        auto &t = static_cast<frmTrTit &>(d);
        EXPECT_EQ(t.windowTitle(), "Graph Title");
        EXPECT_EQ(t.titleText->selectedText(), "Tank Level");
        t.titleText->setText(QStringLiteral("  Level of tank 3  "));
        QTest::mouseClick(t.cmdOK, Qt::LeftButton);
    });
    QTest::mouseDClick(w.lblName, Qt::LeftButton);
    EXPECT_EQ(w.lblName->text(), "Level of tank 3");
    EXPECT_EQ(sim.TrendView.chartTitle, "Level of tank 3");
    dialogs.expectModal(QStringLiteral("frmTrTit"), [](QDialog &d) {
        static_cast<frmTrTit &>(d).titleText->setText(QStringLiteral("other"));
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    QTest::mouseDClick(w.lblDate, Qt::LeftButton);
    EXPECT_EQ(w.lblName->text(), "Level of tank 3");
}

TEST_F(TrendWindow, ChartMenuShowValueBarAndPrint)
{
    frmTrend &w = openTrend(forms, sim, nullptr, QStringLiteral("Tank Level"));
    platform::ScriptedPopupPresenter menus;
    menus.choose(2); // Show Value Bar
    const int chartTop = w.MSChart1->y();
    QTest::mouseClick(w.MSChart1, Qt::RightButton, {}, QPoint(40, 40));
    EXPECT_FALSE(sim.TrendView.dispValueBar);
    EXPECT_LT(w.MSChart1->y(), chartTop) << "the value bar's band is gone";
    if (QPrinterInfo::defaultPrinter().isNull()) {
        menus.choose(4); // Print Trend, no printer here: the save dialog, cancelled
        dialogs.expectSaveFile(std::nullopt);
        QTest::mouseClick(w.MSChart1, Qt::RightButton, {}, QPoint(40, 40));
        EXPECT_EQ(dialogs.pending(), 0);
    }
    // What the menu does not do, it says.
    dialogs.expectBox(QStringLiteral("Trends"),
                      QStringLiteral("Snapshots of a trend are not made here: Print Trend prints the chart, and Log "
                                     "names the file its samples are written to."),
                      platform::MsgButtons::OK, platform::MsgIcon::Information, platform::MsgAnswer::OK);
    menus.choose(5); // Create Snapshot...
    QTest::mouseClick(w.MSChart1, Qt::RightButton, {}, QPoint(40, 40));
    dialogs.expectBox(QStringLiteral("Trends"),
                      QStringLiteral("The value bar shows the pens' values at the time under it; the difference "
                                     "between two times is not offered."),
                      platform::MsgButtons::OK, platform::MsgIcon::Information, platform::MsgAnswer::OK);
    menus.choose(1, QStringLiteral("mnuAVB")); // Active Value Bar > Delta
    QTest::mouseClick(w.MSChart1, Qt::RightButton, {}, QPoint(40, 40));
    menus.choose(0, QStringLiteral("mnuAVB")); // Value: the bar already works so
    QTest::mouseClick(w.MSChart1, Qt::RightButton, {}, QPoint(40, 40));
    EXPECT_EQ(dialogs.pending(), 0);
    bool opened = false;
    w.chartProperties = [&](frmTrend &) { opened = true; };
    menus.choose(7);
    QTest::mouseClick(w.MSChart1, Qt::RightButton, {}, QPoint(40, 40));
    EXPECT_TRUE(opened);
}

} // namespace

namespace {

TEST_F(TrendWindow, GoingOnlineEnablesRunAtTheNextMouseMove)
{
    frmTrend &w = openTrend(forms, sim, nullptr, QStringLiteral("Tank Level"));
    ASSERT_FALSE(w.cmdRun->isEnabled());
    sim.ScanningIsOn = true;
    QTest::mouseMove(w.MSChart1, QPoint(30, 30));
    QMouseEvent move(QEvent::MouseMove, QPointF(30, 30), QPointF(30, 30), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w.MSChart1, &move);
    EXPECT_TRUE(w.cmdRun->isEnabled());
    EXPECT_TRUE(w.cmdStop->isEnabled());
}

} // namespace

namespace {

// Six samples 36 s apart over the 3-minute span, so the five points are the
// first five of them; the first pen 20, 30 ...
void fillValues(frmTrend &w, Simulator &sim)
{
    const std::int64_t now = SimulatorSampling(sim).ticks();
    const QDateTime at(QDate(2023, 12, 16), QTime(4, 24, 50));
    for (int r = 0; r < 6; ++r) {
        TrendSample s{at.addSecs(36 * r), {}, now - (5 - r) * 36000};
        s.values = {QString::number(20 + 10 * r), QString::number(80 - 12 * r), r % 2 ? QStringLiteral("60.5") : QStringLiteral("40")};
        w.sampler.TrendSampleBuffer.append(s);
    }
    w.FillLiveWindow();
    w.RefreshChart();
}

TEST_F(TrendSampling, ValueBarShowsThePensValuesAndTheTimeUntilTheNextDataRepaint)
{
    frmTrend &w = openTrend(forms, sim, nullptr, QStringLiteral("Tank Level"));
    w.show();
    QTest::mouseClick(w.cmdRun, Qt::LeftButton);
    fillValues(w, sim);
    // A press in the second of five equal slices of the chart's width.
    const int x = w.MSChart1->width() * 3 / 10;
    QTest::mousePress(w.MSChart1, Qt::LeftButton, {}, QPoint(x, 40));
    EXPECT_EQ(w.ValueBarX, x * 15);
    EXPECT_TRUE(w.valueBarShown());
    EXPECT_TRUE(w.lblValue->isVisible());
    EXPECT_EQ(w.lblValue->text(), "12/16/2023 4:25:26 AM");
    const QImage shot = w.grab().toImage();
    EXPECT_TRUE(shot.save(QDir::current().filePath(QStringLiteral("trend-value-bar.png"))));
    // A white bar on the black chart, and the first box in the first pen's blue.
    const QPoint bar = w.MSChart1->mapTo(&w, QPoint(x, w.MSChart1->height() - 5));
    EXPECT_EQ(shot.pixelColor(bar), QColor(255, 255, 255));
    bool blueText = false;
    for (int dx = 2; dx < 80 && !blueText; ++dx)
        for (int dy = 4; dy < 22 && !blueText; ++dy)
        {
            // Text is smoothed: a strongly blue pixel will do.
            const QColor c = shot.pixelColor(w.MSChart1->mapTo(&w, QPoint(x + dx, dy)));
            blueText = c.blue() > 150 && c.red() < 80 && c.green() < 80;
        }
    EXPECT_TRUE(blueText) << "the first box holds the first pen's value in its colour";

    // The time shows while the button is held; the bar and its values stay.
    QTest::mouseRelease(w.MSChart1, Qt::LeftButton, {}, QPoint(x, 40));
    EXPECT_FALSE(w.lblValue->isVisible()) << "the release hides the time";
    EXPECT_TRUE(w.valueBarShown());
    EXPECT_EQ(w.grab().toImage().pixelColor(bar), QColor(255, 255, 255)) << "the bar is drawn again";
    // A right button let go over the chart hides it too, whatever is held.
    QTest::mousePress(w.MSChart1, Qt::LeftButton, {}, QPoint(x, 40));
    ASSERT_TRUE(w.lblValue->isVisible());
    QTest::mouseRelease(w.MSChart1, Qt::RightButton, {}, QPoint(x, 40));
    EXPECT_FALSE(w.lblValue->isVisible());
    EXPECT_TRUE(w.valueBarShown());
    QTest::mouseRelease(w.MSChart1, Qt::LeftButton, {}, QPoint(x, 40));
    w.RefreshChart();
    EXPECT_FALSE(w.valueBarShown()) << "gone at the next data repaint";
    EXPECT_FALSE(w.lblValue->isVisible()) << "and its time with it";
    // The slices, not the nearest point: the left edge's slice is the first
    // row, the right edge's the last.
    struct Press {
        int x;
        const char *time;
    } presses[] = {{2, "12/16/2023 4:24:50 AM"}, {w.MSChart1->width() / 5 - 1, "12/16/2023 4:24:50 AM"},
                   {w.MSChart1->width() / 5 + 1, "12/16/2023 4:25:26 AM"},
                   {w.MSChart1->width() - 1, "12/16/2023 4:27:14 AM"}};
    for (const Press &p : presses) {
        QTest::mouseClick(w.MSChart1, Qt::LeftButton, {}, QPoint(p.x, 40));
        EXPECT_EQ(w.lblValue->text(), p.time) << p.x;
    }
    // A bar left right of every slice (the chart since narrowed) leaves the
    // time where and as it was.
    QTest::mousePress(w.MSChart1, Qt::LeftButton, {}, QPoint(w.MSChart1->width() - 1, 40));
    const QPoint shownAt = w.lblValue->pos();
    w.ValueBarX = w.MSChart1->width() * 15;
    w.DrawValueBar();
    EXPECT_TRUE(w.lblValue->isVisible());
    EXPECT_EQ(w.lblValue->text(), "12/16/2023 4:27:14 AM");
    EXPECT_EQ(w.lblValue->pos(), shownAt);
    QTest::mouseRelease(w.MSChart1, Qt::LeftButton, {}, QPoint(w.MSChart1->width() - 1, 40));
    w.RefreshChart();

    sim.TrendView.dispValueBar = false;
    QTest::mousePress(w.MSChart1, Qt::LeftButton, {}, QPoint(x + 10, 40));
    EXPECT_EQ(w.ValueBarX, (x + 10) * 15) << "the place is kept";
    EXPECT_FALSE(w.valueBarShown());
    QTest::mouseRelease(w.MSChart1, Qt::LeftButton, {}, QPoint(x + 10, 40));
    w.StopClick();
}

TEST_F(TrendWindow, DoubleClicksOpenTheirEditorsAndTheLegendRecolours)
{
    frmTrend &w = openTrend(forms, sim, nullptr, QStringLiteral("Tank Level"));
    w.show();
    QList<int> pages;
    w.propertiesPage = [&](frmTrend &, int page) { pages << page; };
    QTest::mouseDClick(w.txtTag[1], Qt::LeftButton);
    QTest::mouseDClick(w.txtMax[0], Qt::LeftButton);
    QTest::mouseDClick(w.lblYLabel[0], Qt::LeftButton);
    QTest::mouseDClick(w.lblTimes[1], Qt::LeftButton);
    EXPECT_EQ(pages, (QList<int>{3, 5, 5, 4}));

    // The free surface over the chart is the title area: hover outlines it,
    // a double-click retitles.
    const EditAreaBounds b = w.editAreaBounds();
    ASSERT_GT(b.valueTop, b.separatorY + 90);
    const QPoint title((b.chartLeft + b.chartWidth / 2) / 15, (b.separatorY + 90 + b.valueTop) / 30);
    QTest::mouseMove(&w, title);
    EXPECT_EQ(w.hoverOutline().area, EditArea::Title);
    dialogs.expectModal(QStringLiteral("frmTrTit"), [](QDialog &d) { d.reject(); });
    w.editAt(title);
    QTest::mouseMove(w.MSChart1, QPoint(5, 5));
    EXPECT_EQ(w.hoverOutline().area, EditArea::None) << "moving onto the chart hides the outline";
    w.editAt(QPoint(2, w.height() - 2));
    EXPECT_EQ(pages.size(), 4) << "outside the areas nothing opens";

    // Recolour the second visible pen: the live pens and the trend both keep it.
    sim.TrendView.pens[0].visible = QStringLiteral("false");
    w.LoadTrend();
    dialogs.expectColor(std::nullopt);
    QTest::mouseDClick(w.lblLColor[0], Qt::LeftButton);
    EXPECT_EQ(sim.TrendView.pens[1].color, QString::number(slotColor(1))) << "Cancel changes nothing";
    dialogs.expectColor(QColor(255, 255, 255));
    QTest::mouseDClick(w.BLabel[1], Qt::LeftButton);
    EXPECT_EQ(sim.TrendView.pens[2].color, "16777215");
    EXPECT_EQ((*TrendTables(sim).record(QStringLiteral("Tank Level")))[trendfield::penTag(2) + pf::Color], "16777215");
    EXPECT_TRUE(sim.FileChgd);
    EXPECT_EQ(w.lblRColor[1]->palette().color(QPalette::Window), QColor(255, 255, 255));
}

} // namespace
