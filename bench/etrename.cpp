// The student's rename of a DINT[10000] beside 10,000 DINTs in the Edit
// Tags view: from the Return that ends the typed name to the grid showing
// the new name, through the view's own path (the key through the window's
// key handling, the name check, the rename of every row, alias, list and
// rung, and the grid's rebuild), on the tag database of bench_tagmove with
// the view and a status line shown. Each iteration renames the tag back and forth.
// Run with --benchmark_repetitions for a median.

#include "bench/processmeasure.h"
#include "bench/tagmovedb.h"
#include "bench/widgetmain.h"
#include "platform/controls/flexgrid.h"
#include "platform/controls/statusbar.h"
#include "simulator/editing/windows/edittags/etwindow.h"
#include "simulator/tags/views/etfill.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

using namespace varnholt;

int rowOf(EditTagsWindow &view, const QString &name)
{
    platform::FlexGrid &g = *view.tagGrid;
    for (int r = 1; r < g.Rows(); ++r)
        if (g.TextMatrix(r, etcol::Name).trimmed() == name)
            return r;
    return -1;
}

// The name cell of from opened by a click, the new name typed into its editor.
bool typeName(EditTagsWindow &view, const QString &from, const QString &to)
{
    const int row = rowOf(view, from);
    if (row < 0)
        return false;
    view.tagGrid->setRow(row);
    view.tagGrid->setCol(etcol::Name);
    view.PicClicked = false;
    view.MSFlexGrid1_Click();
    if (view.txtName->isHidden())
        return false;
    view.txtName->setText(to);
    return true;
}

void BM_EditTagsRenameDint10000(benchmark::State &state)
{
    bench::TagMoveDb b;
    if (!b.ok || !b.bigTag(QStringLiteral("Big"))) {
        state.SkipWithError("cannot build the tag database");
        return;
    }
    EditTagsWindow view(b.sim);
    // The status line the rename paints its progress into, as in the main window.
    platform::StatusBar status;
    view.setStatusBar(&status);
    view.resize(1200, 800);
    view.show();
    status.show();
    view.refresh();
    QApplication::processEvents();
    bool forth = true;
    for (auto _ : state) {
        const QString from = forth ? QStringLiteral("Big") : QStringLiteral("Moved");
        const QString to = forth ? QStringLiteral("Moved") : QStringLiteral("Big");
        state.PauseTiming();
        if (!typeName(view, from, to)) {
            state.SkipWithError("the name cell did not open");
            return;
        }
        QApplication::processEvents();
        state.ResumeTiming();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(view.txtName, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(view.txtName, &release);
        // Done when the grid shows the new name and the view has drawn it.
        QElapsedTimer waited;
        waited.start();
        while (rowOf(view, to) < 0 || !view.txtName->isHidden()) {
            if (waited.elapsed() > 60000) {
                state.SkipWithError("the grid did not show the new name within a minute");
                return;
            }
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        }
        QApplication::processEvents();
        if (rowOf(view, from) >= 0) {
            state.SkipWithError("the grid still shows the old name");
            return;
        }
        forth = !forth;
    }
    state.counters["rows"] = double(view.tagGrid->Rows() - 1);
}

BENCHMARK(BM_EditTagsRenameDint10000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    std::printf("Times the Edit Tags rename of a DINT[10000] beside 10,000 DINTs: from the Return that ends the "
                "typed name to the grid showing the new name (key handling, name check, rename, grid rebuild). "
                "Load at the start: %s\n",
                qPrintable(benchprocess::loadAverage()));
    std::fflush(stdout);
    return varnholt::bench::runWidgetBenchmarks(argc, argv);
}
