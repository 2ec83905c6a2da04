// The analysis graph windows: one screenshot per family on a fixture log,
// the timer's refresh test against the scan and the record bit, appended
// lines reaching the charts, the layout's lower limit, and Print Graphs on
// one PDF page.

#include "simulator/process/windows/analysiswindow/graphwindow.h"
#include "simulator/process/windows/analysiswindow/graphwindows.h"

#include "simulator/state/simulator.h"

#include "platform/chart/chart.h"
#include "platform/clock/virtualclock.h"
#include "platform/dialogs/dialogs.h"
#include "platform/forms/formregistry.h"

#include "tests/support/scripteddialogs.h"
#include "tests/support/tempfolder.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

namespace {

using namespace varnholt;
using varnholt::analysis::GraphFamily;

// A plausible line of each log at sample t.
QByteArray sampleLine(const QString &window, int t)
{
    const double s = t / 10.0;
    const int wave = int(50 + 40 * std::sin(s / 6));
    QString line;
    if (window == u"frmAir" || window == u"frmAirPD")
        line = QStringLiteral("Time=%1 P=%2 RPM=%3 CFMin=%4 CFMout=%5").arg(t).arg(wave + 40).arg(wave * 20).arg(wave * 3).arg(120);
    else if (window == u"frmBatch" || window == u"frmBatch2")
        line = QStringLiteral("Time=%1 Temp=%2 Heat=%3 Depth=%4 Yellow=%5 Blue=%6")
                   .arg(t).arg(20 + t / 10).arg(t * 4000).arg(std::min(t, 600)).arg(std::min(t, 600) / 3)
                   .arg(std::min(t, 600) * 2 / 3);
    else if (window == u"frmDual")
        line = QStringLiteral("Time=%1 P=%2 RPM1=%3 RPM2=%4 CFMin1=%5 CFMin2=%6 CFMout=%7")
                   .arg(t).arg(wave + 60).arg(wave * 30).arg((100 - wave) * 30).arg(wave).arg(100 - wave).arg(90);
    else if (window == u"frmSilo")
        line = QStringLiteral("Time=%1 BoxWeight=%2 AccWeight=%3 Flow=%4").arg(t).arg(t % 100).arg(t * 2).arg((t / 50) % 2);
    else if (window == u"frmValvG")
        line = QStringLiteral("\"Time=%1 Flow=%2 Vol=%3 Posn=%4\"").arg(t).arg(10 - 10 * std::exp(-t / 200.0)).arg(t * 0.7).arg(10);
    else
        line = QStringLiteral("Time=%1 Pout=%2 RPM=%3 Pitch=%4").arg(t).arg(wave * 4).arg(wave * 3).arg(wave / 5);
    return line.toLatin1() + "\r\n";
}

class GraphWindowFixture : public ::testing::Test {
protected:
    GraphWindowFixture()
    {
        sim.ProjFilePath = folder.filePath(QStringLiteral("Lab1.V5X"));
    }
    QString logOf(const GraphFamily &f) const { return folder.filePath(QStringLiteral("Lab1.") + f.digits); }
    void writeLog(const GraphFamily &f, int from, int to, bool append = false)
    {
        QFile file(logOf(f));
        ASSERT_TRUE(file.open(append ? QIODevice::Append : QIODevice::WriteOnly | QIODevice::Truncate));
        QByteArray bytes;
        for (int t = from; t < to; ++t)
            bytes += sampleLine(f.window, t);
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    void setRecordBit(const GraphFamily &f, bool on)
    {
        const int bit = f.recordBit.section(u'.', -1).toInt();
        std::int32_t &word = sim.IO.OutputWords[2];
        word = on ? word | (1 << bit) : word & ~(1 << bit);
    }

    platform::VirtualClock clock;
    testsupport::TempFolder folder;
    Simulator sim;
    platform::FormRegistry forms;
    QWidget owner;
    GraphWindows graphs{sim, forms, &owner};
};

TEST_F(GraphWindowFixture, EachFamilyDrawsItsLogInThreeCharts)
{
    for (const GraphFamily &f : analysis::graphFamilies()) {
        SCOPED_TRACE(f.window.toStdString());
        writeLog(f, 0, 1200);
        graphs.show(f.window);
        GraphWindow *w = graphs.find(f.window);
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->windowTitle(), f.caption);
        EXPECT_EQ(w->cmdPrint() != nullptr, f.printButton);
        for (int c = 1; c <= 3; ++c) {
            platform::Chart &chart = w->chart(c);
            EXPECT_EQ(chart.data().rows.size(), 1200u);
            EXPECT_EQ(chart.yTitle(), f.yTitles[std::size_t(c - 1)]);
            EXPECT_EQ(chart.xTitle(), QStringLiteral("Time (sec)"));
            EXPECT_EQ(chart.categoryLabelSpacing(), 100);
            EXPECT_EQ(chart.backdrop(), QColor(220, 245, 220));
            EXPECT_FALSE(chart.xAxis().majorGrid.shown);
            EXPECT_TRUE(chart.autoScaleY());
        }
        EXPECT_EQ(w->chart(3).seriesStyle(2).color, QColor(255, 255, 0));
        if (f.liquidVolumes) {
            EXPECT_EQ(w->chart(3).seriesStyle(3).color, QColor(0, 0, 255)) << "the blue liquid in blue";
            EXPECT_NE(w->chart(3).seriesStyle(1).color, QColor(0, 0, 255));
        }
        EXPECT_EQ(w->chart(1).data().labels[15], QStringLiteral(" 1.5"));
        const QImage shot = w->grab().toImage();
        EXPECT_TRUE(shot.save(QDir::current().filePath(QStringLiteral("graph-%1.png").arg(f.window))));
        // Shown again while loaded: the same window, no new read.
        writeLog(f, 1200, 1300, true);
        graphs.show(f.window);
        EXPECT_EQ(graphs.find(f.window), w);
        EXPECT_EQ(w->chart(1).data().rows.size(), 1200u);
    }
    EXPECT_EQ(graphs.frontGraphWindow().isEmpty(), false);
}

// Loading a window shows the hourglass over it and its owners (the main
// window and the organizer) before the first read; every read ends with
// the default pointer, a read of a missing log as well.
TEST_F(GraphWindowFixture, TheHourglassShowsWhileTheFirstReadRuns)
{
    struct Seen {
        bool hourglass;
        Qt::CursorShape window; // the graph window's own pointer then
        std::size_t rows;       // what its charts held then
    };
    std::vector<Seen> seen;
    QString loading;
    graphs.ownerPointer = [&](bool hourglass) {
        for (QWidget *top : QApplication::topLevelWidgets())
            if (auto *w = qobject_cast<GraphWindow *>(top); w && w->objectName() == loading)
                seen.push_back({hourglass, w->cursor().shape(), w->chart(1).data().rows.size()});
    };
    struct Case {
        const char *window;
        bool log;
        std::size_t rows;
    } cases[] = {{"frmValvG", true, 300}, {"frmWind", true, 300}, {"frmDual", false, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.window);
        seen.clear();
        loading = QString::fromLatin1(c.window);
        const GraphFamily &f = *analysis::graphFamily(loading);
        if (c.log)
            writeLog(f, 0, 300);
        GraphWindow *w = graphs.load(f.window);
        ASSERT_NE(w, nullptr);
        ASSERT_EQ(seen.size(), 2u);
        EXPECT_TRUE(seen[0].hourglass);
        EXPECT_EQ(seen[0].window, Qt::WaitCursor) << "the window's own hourglass too";
        EXPECT_EQ(seen[0].rows, 0u) << "before the read";
        EXPECT_FALSE(seen[1].hourglass);
        EXPECT_EQ(seen[1].rows, c.rows) << "after the read";
        EXPECT_EQ(w->cursor().shape(), Qt::ArrowCursor) << "the window's own pointer is the default again";
        // A timer read shows no hourglass and ends with the default pointer.
        seen.clear();
        w->ReadDataLog();
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_FALSE(seen[0].hourglass);
    }
}

TEST_F(GraphWindowFixture, TheTimerReadsAppendedLinesOnlyWhileScanningWithTheRecordBitOn)
{
    const GraphFamily &f = *analysis::graphFamily(QStringLiteral("frmBatch2"));
    writeLog(f, 0, 10);
    GraphWindow *w = graphs.load(f.window);
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->isVisible()) << "loaded for a print, not shown";
    ASSERT_EQ(w->chart(3).data().rows.size(), 10u);

    struct Step {
        bool scanning;
        bool bit;
        std::size_t rows;
    };
    // A read takes in every line appended since the last one, also those
    // written while the refresh waited.
    const Step steps[] = {{false, true, 10}, {true, false, 10}, {true, true, 40}, {false, false, 40}, {true, true, 60}};
    int next = 10;
    for (const Step &s : steps) {
        writeLog(f, next, next + 10, true);
        next += 10;
        sim.ScanningIsOn = s.scanning;
        setRecordBit(f, s.bit);
        clock.advance(1000);
        EXPECT_EQ(w->chart(3).data().rows.size(), s.rows) << "scanning " << s.scanning << " bit " << s.bit;
    }
    // The appended rows follow the earlier ones in order.
    EXPECT_EQ(w->chart(1).data().labels.back(), QStringLiteral(" 5.9"));
    EXPECT_EQ(w->chart(1).data().labels[35], QStringLiteral(" 3.5"));
    // A deleted log leaves the charts as they are.
    ASSERT_TRUE(QFile::remove(logOf(f)));
    clock.advance(1000);
    EXPECT_EQ(w->chart(3).data().rows.size(), 60u);
}

// A wind log that gets a line the window cannot read is not drawn at the
// next tick: the graphs stay as they were and the caption says why, until
// the world writes its log afresh.
TEST_F(GraphWindowFixture, AWindLogWithABadLineKeepsTheGraphsAndTheCaptionSaysWhy)
{
    const GraphFamily &f = *analysis::graphFamily(QStringLiteral("frmWind"));
    writeLog(f, 0, 20);
    graphs.show(f.window);
    GraphWindow *w = graphs.find(f.window);
    ASSERT_NE(w, nullptr);
    sim.ScanningIsOn = true;
    setRecordBit(f, true);
    {
        QFile file(logOf(f));
        ASSERT_TRUE(file.open(QIODevice::Append));
        ASSERT_GT(file.write("Time=20 Pout=1 RPM=40000 Pitch=1\r\n"), 0);
    }
    writeLog(f, 21, 30, true);
    clock.advance(1000);
    EXPECT_EQ(w->windowTitle().toStdString(),
              "Wind World Analysis - not read: line 21 has \"RPM=40000\", no whole number "
              "from -32768 to 32767.");
    for (int c = 1; c <= 3; ++c)
        EXPECT_EQ(w->chart(c).data().rows.size(), 20u) << "chart " << c;
    EXPECT_EQ(w->chart(1).xAxis().max, 20);
    clock.advance(1000);
    EXPECT_EQ(w->chart(1).data().rows.size(), 20u);
    // Written afresh by the world: drawn whole, the caption plain again.
    writeLog(f, 0, 25);
    clock.advance(1000);
    EXPECT_EQ(w->windowTitle(), f.caption);
    EXPECT_EQ(w->chart(2).data().rows.size(), 25u);
    EXPECT_EQ(w->chart(2).data().labels.back(), QStringLiteral(" 2.4"));
}

TEST_F(GraphWindowFixture, ALongLogWaitsLongerButTheCappedWindowsAtMost32Seconds)
{
    const GraphFamily &air = *analysis::graphFamily(QStringLiteral("frmAir"));
    const GraphFamily &airPD = *analysis::graphFamily(QStringLiteral("frmAirPD"));
    for (const GraphFamily *f : {&air, &airPD}) {
        QFile file(logOf(*f));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const QByteArray line = sampleLine(f->window, 1);
        QByteArray bytes;
        while (bytes.size() + line.size() <= 3150001)
            bytes += line;
        bytes += QByteArray(3150001 - bytes.size() - 2, ' ') + "\r\n"; // one last padded line
        ASSERT_EQ(file.write(bytes), 3150001);
    }
    EXPECT_EQ(graphs.load(air.window)->Timer1().interval(), 33000);
    EXPECT_EQ(graphs.load(airPD.window)->Timer1().interval(), 32000);
    EXPECT_GT(graphs.find(airPD.window)->chart(1).data().rows.size(), 50000u) << "a long log is drawn, not refused";
}

TEST_F(GraphWindowFixture, ResizingKeepsTheChartsStackedAndHasALowerLimit)
{
    const GraphFamily &f = *analysis::graphFamily(QStringLiteral("frmWind"));
    writeLog(f, 0, 50);
    graphs.show(f.window);
    GraphWindow &w = *graphs.find(f.window);
    w.resize(1000, 900);
    EXPECT_EQ(w.chart(1).width(), int(0.955 * 1000));
    EXPECT_EQ(w.chart(1).height(), int(0.3 * 900));
    EXPECT_EQ(w.chart(2).y(), w.chart(1).y() + w.chart(1).height() + 10);
    EXPECT_EQ(w.chart(3).y(), w.chart(2).y() + w.chart(2).height() + 10);
    // The print button under the third chart, inside the window.
    EXPECT_EQ(w.cmdPrint()->y(), w.chart(3).geometry().bottom() + 1 + 10);
    w.resize(10, 10);
    EXPECT_GE(w.width(), GraphWindow::kMinimumSize.width());
    EXPECT_GT(w.chart(1).height(), 0);
    EXPECT_LE(w.cmdPrint()->geometry().bottom(), w.height() - 1);
    EXPECT_GT(w.cmdPrint()->y(), w.chart(3).geometry().bottom());
}

// The windows are taller than a 768-pixel screen holds: fitted to that
// screen, each lies in its free area with its frame, Print Graphs in view.
TEST_F(GraphWindowFixture, AShownWindowFitsTheScreenWithItsPrintButton)
{
    for (const char *name : {"frmBatch2", "frmAirPD", "frmDual"}) {
        const GraphFamily &f = *analysis::graphFamily(QString::fromLatin1(name));
        writeLog(f, 0, 50);
        graphs.show(f.window);
        GraphWindow &w = *graphs.find(f.window);
        QCoreApplication::processEvents();
        const QRect free(0, 0, 1366, 768);
        w.fitInto(free);
        EXPECT_TRUE(free.contains(w.frameGeometry())) << name << ": frame " << w.frameGeometry().height();
        EXPECT_LE(w.chart(3).geometry().bottom(), w.height() - 1) << name;
        if (w.cmdPrint()) {
            EXPECT_TRUE(w.cmdPrint()->isVisible());
            EXPECT_LE(w.cmdPrint()->geometry().bottom(), w.height() - 1) << name;
        }
    }
}

// Shown, the window is fitted before the window manager has framed it: its
// frame is then taken from the framed main window, so the title bar does
// not land above the screen's top.
TEST_F(GraphWindowFixture, FittedBeforeItIsFramedTheTitleBarStaysOnTheScreen)
{
    owner.setGeometry(100, 100, 600, 400);
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    const QRect outer = owner.frameGeometry();
    const QRect inner = owner.geometry();
    QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                   outer.bottom() - inner.bottom());
    if (frame.top() == 0)
        frame = GraphWindow::kAssumedFrame;
    GraphWindow w(sim, *analysis::graphFamily(QStringLiteral("frmBatch2")), &owner);
    ASSERT_EQ(w.frameGeometry(), w.geometry()) << "not framed yet";
    const QRect free(0, 0, 1366, 768);
    w.fitInto(free);
    EXPECT_GE(w.geometry().top(), free.top() + frame.top()) << "room for the title bar";
    EXPECT_LE(w.geometry().bottom() + frame.bottom(), free.bottom());
    EXPECT_GE(w.geometry().left(), free.left() + frame.left());
}

TEST_F(GraphWindowFixture, PrintGraphsGivesOnePageAndChangesNothing)
{
    const GraphFamily &f = *analysis::graphFamily(QStringLiteral("frmValvG"));
    writeLog(f, 0, 400);
    GraphWindow *w = graphs.load(f.window);
    ASSERT_NE(w, nullptr);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString pdf = folder.filePath(QStringLiteral("graphs.pdf"));
    printer.setOutputFileName(pdf);
    ASSERT_TRUE(platform::printFormOn(*w, printer).ok);
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "), 1)
        << "pages: " << bytes.count("/Type /Page");
    EXPECT_EQ(w->chart(1).data().rows.size(), 400u);
    EXPECT_EQ(w->Timer1().interval(), 1000);
}

TEST_F(GraphWindowFixture, PrintWithoutAPrinterOffersAPdfFileOfOnePage)
{
    const GraphFamily &f = *analysis::graphFamily(QStringLiteral("frmSilo"));
    writeLog(f, 0, 100);
    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "a printer is installed on this machine";
    const QString pdf = folder.filePath(QStringLiteral("silo.pdf"));
    testsupport::ScriptedDialogs dialogs;
    // Straight to the save dialog, as every other print without a printer,
    // and the file written is told with its place.
    dialogs.expectSaveFile(pdf);
    dialogs.expectBox(f.caption, QStringLiteral("The graphs were saved in %1.").arg(pdf));
    const platform::PrintOutcome printed = graphs.print(f.window);
    ASSERT_TRUE(printed.ok) << printed.error.toStdString();
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().count("/Type /Page"), 2) << "one /Type /Pages and one /Type /Page";
    EXPECT_FALSE(graphs.find(f.window)->isVisible()) << "printing loads the window without showing it";
}

TEST_F(GraphWindowFixture, TheFrontWindowIsTheFirstShownInTheToolbarsOrder)
{
    EXPECT_TRUE(graphs.frontGraphWindow().isEmpty());
    for (const char *name : {"frmWind", "frmSilo", "frmBatch"}) {
        writeLog(*analysis::graphFamily(QString::fromLatin1(name)), 0, 5);
        graphs.show(QString::fromLatin1(name));
    }
    graphs.find(QStringLiteral("frmWind"))->activateWindow();
    const QString front = graphs.frontGraphWindow();
    // Offscreen there may be no active window: then the order decides.
    EXPECT_TRUE(front == u"frmWind" || front == u"frmBatch") << front.toStdString();
    ASSERT_TRUE(forms.unload(QStringLiteral("frmWind")));
    ASSERT_TRUE(forms.unload(QStringLiteral("frmBatch")));
    forms.deleteUnloaded();
    EXPECT_EQ(graphs.frontGraphWindow(), QStringLiteral("frmSilo"));
    EXPECT_EQ(graphs.load(QStringLiteral("frmNothing")), nullptr);
}

} // namespace
