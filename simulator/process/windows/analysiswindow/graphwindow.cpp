#include "simulator/process/windows/analysiswindow/graphwindow.h"

#include "platform/units.h"
#include "simulator/state/simulator.h"
#include "simulator/state/workingfolder.h"
#include "simulator/tags/values/valueaccess.h"

#include "platform/chart/chart.h"
#include "platform/dialogs/dialogs.h"

#include <QApplication>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>

#include <algorithm>

namespace varnholt {

namespace {

using platform::kTwipsPerPixel;
constexpr int px(int twips) { return twips / kTwipsPerPixel; }

const QColor kBackdrop(220, 245, 220);
const QColor kYellow(255, 255, 0);
// The control's own colours of the other series.
const QColor kSeriesColours[] = {QColor(0, 0, 192), QColor(0, 128, 0), QColor(192, 0, 0)};
// A tank's volumes: the total, the yellow liquid, the blue liquid.
const QColor kVolumeColours[] = {QColor(0, 128, 0), kYellow, QColor(0, 0, 255)};

QMargins frameOf(const QWidget &w)
{
    const QRect outer = w.frameGeometry();
    const QRect inner = w.geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

// A window's frame: its own once framed; until then that of its owner's
// window, framed as a window of its kind is, or of another shown window; else
// a usual one.
QMargins frameAround(const QWidget &window, const QMargins &assumed)
{
    if (const QMargins own = frameOf(window); !own.isNull())
        return own;
    QWidgetList others = QApplication::topLevelWidgets();
    if (const QWidget *owner = window.parentWidget())
        others.prepend(owner->window());
    for (const QWidget *top : std::as_const(others))
        if (top != &window && top->isVisible())
            if (const QMargins other = frameOf(*top); other.top() > 0)
                return other;
    return assumed;
}

} // namespace

GraphWindow::GraphWindow(Simulator &sim, const analysis::GraphFamily &family, QWidget *owner)
    : QWidget(owner, Qt::Window)
    , m_sim(sim)
    , m_model(family)
{
    setObjectName(family.window);
    setWindowTitle(family.caption);
    setAttribute(Qt::WA_DeleteOnClose, false);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setMinimumSize(kMinimumSize);
    move(px(2565), px(3165));
    resize(px(kWidthTwips), px(kHeightTwips));
    for (int i = 0; i < 3; ++i) {
        m_charts[std::size_t(i)] = new platform::Chart(this);
        m_charts[std::size_t(i)]->setObjectName(QStringLiteral("MSChart%1").arg(i + 1));
    }
    m_charts[0]->setGeometry(px(240), px(240), px(12135), px(3615));
    m_charts[1]->setGeometry(px(240), px(4080), px(12135), px(3615));
    m_charts[2]->setGeometry(px(240), px(7920), px(12135), px(3615));
    if (family.printButton) {
        m_print = new QPushButton(QStringLiteral("Print Graphs"), this);
        m_print->setObjectName(QStringLiteral("cmdPrint"));
        m_print->setGeometry(px(120), px(11400), px(1215), px(375));
        connect(m_print, &QPushButton::clicked, this, [this] { static_cast<void>(cmdPrint_Click()); });
        // Beside it, the graphs kept as a PDF file whatever printer there is.
        m_savePdf = new QPushButton(QStringLiteral("Save as PDF"), this);
        m_savePdf->setObjectName(QStringLiteral("cmdSavePdf"));
        m_savePdf->setGeometry(px(120) + px(1215) + px(120), px(11400), px(1215), px(375));
        connect(m_savePdf, &QPushButton::clicked, this, [this] { static_cast<void>(cmdSavePdf_Click()); });
    }
    m_model.readDone = [this](const analysis::LogRead &read) { takeRead(read); };
    m_timer.setInterval(1000);
    connect(&m_timer, &platform::TickTimer::timeout, this, [this] { Timer1_Timer(); });
}

void GraphWindow::setUpChart(int number)
{
    platform::Chart &c = chart(number);
    c.setChartType(platform::ChartType::Line2D);
    c.setBackdrop(kBackdrop);
    c.setAxisTitles(analysis::kTimeAxisTitle, family().yTitles[std::size_t(number - 1)]);
    c.xAxis().min = 0;
    c.xAxis().majorGrid.shown = false;
    c.xAxis().minorGrid.shown = false;
    c.setCategoryLabelSpacing(m_model.labelSpacing());
    c.setAutoScaleY(true);
    for (int s = 1; s <= 3; ++s) {
        platform::SeriesStyle style;
        style.color = kSeriesColours[s - 1];
        if (number == 3 && s == 2)
            style.color = kYellow;
        if (number == 3 && family().liquidVolumes)
            style.color = kVolumeColours[s - 1];
        c.setSeriesStyle(s, style);
    }
}

void GraphWindow::formLoad()
{
    // The first read of a long log takes a while: the hourglass over this
    // window, the main window and the organizer says so until it ends.
    setCursor(Qt::WaitCursor);
    if (ownerPointer)
        ownerPointer(true);
    for (int i = 1; i <= 3; ++i)
        setUpChart(i);
    ReadDataLog();
    m_timer.start();
}

void GraphWindow::ReadDataLog()
{
    static_cast<void>(m_model.ReadDataLog(m_sim.ProjFilePath));
    if (m_timer.interval() != m_model.intervalMs())
        m_timer.setInterval(m_model.intervalMs());
    setWindowTitle(m_model.caption());
    // Every read ends with the default pointer, whatever it read or failed to.
    unsetCursor();
    if (ownerPointer)
        ownerPointer(false);
}

void GraphWindow::takeRead(const analysis::LogRead &read)
{
    const analysis::DataLogReader &reader = m_model.reader();
    const std::size_t rows = reader.rows().size();
    for (int i = 1; i <= 3; ++i) {
        platform::Chart &c = chart(i);
        c.xAxis().max = double(rows);
        c.setCategoryLabelSpacing(m_model.labelSpacing());
        if (read.kind == analysis::LogRead::Kind::Replaced)
            c.setData(reader.chartTable(i));
        else
            c.appendData(reader.chartTable(i, read.firstNewRow, rows));
    }
}

void GraphWindow::Timer1_Timer()
{
    // While the controller is stopped the record bit is not even looked up
    // (offline that would be a database query every tick).
    if (m_sim.ScanningIsOn && analysis::GraphModel::refreshWanted(LookUpVal(m_sim, family().recordBit), true))
        ReadDataLog();
}

platform::PrintOutcome GraphWindow::cmdPrint_Click()
{
    return toldWhereSaved(platform::printFormOrPdf(*this, family().caption + QStringLiteral(".pdf"), workingFolder(m_sim)));
}

platform::PrintOutcome GraphWindow::cmdSavePdf_Click()
{
    return toldWhereSaved(platform::saveFormAsPdf(*this, family().caption + QStringLiteral(".pdf"), workingFolder(m_sim)));
}

platform::PrintOutcome GraphWindow::printRequested()
{
    const QString note = isVisible() ? QString() : m_model.printNote();
    return toldWhereSaved(platform::printFormOrPdf(*this, family().caption + QStringLiteral(".pdf"), workingFolder(m_sim)),
                          note);
}

platform::PrintOutcome GraphWindow::toldWhereSaved(platform::PrintOutcome outcome, const QString &note)
{
    // A file written says where it went: nothing on the screen changes.
    QString text;
    if (outcome && !outcome.path.isEmpty())
        text = QStringLiteral("The graphs were saved in %1.").arg(outcome.path);
    if (outcome && !note.isEmpty())
        text += (text.isEmpty() ? QString() : QStringLiteral("\n")) + note;
    if (!text.isEmpty())
        (void)platform::MsgBox(text, platform::MsgButtons::OK, platform::MsgIcon::Information, family().caption);
    return outcome;
}

void GraphWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layOut();
}

void GraphWindow::layOut()
{
    if (isMinimized() || !m_charts[0])
        return;
    const QSize size = this->size().expandedTo(kMinimumSize);
    const int w = int(0.955 * size.width());
    const int gap = px(150);
    QRect first = m_charts[0]->geometry();
    // Three charts and, below them, the print button always fit the window.
    const int below = m_print ? gap + m_print->height() + gap : gap;
    const int h = std::min(int(0.3 * size.height()), (size.height() - first.top() - 2 * gap - below) / 3);
    first.setSize({w, h});
    m_charts[0]->setGeometry(first);
    m_charts[1]->setGeometry(first.left(), first.top() + h + gap, w, h);
    m_charts[2]->setGeometry(first.left(), first.top() + 2 * (h + gap), w, h);
    if (m_print)
        m_print->move(m_print->x(), m_charts[2]->geometry().bottom() + 1 + gap);
    if (m_savePdf)
        m_savePdf->move(m_savePdf->x(), m_charts[2]->geometry().bottom() + 1 + gap);
}

void GraphWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (const QScreen *shown = screen())
        fitInto(shown->availableGeometry());
}

void GraphWindow::fitInto(const QRect &free)
{
    // A window of 791 pixels does not fit a screen of 768: it is made as
    // high as the screen's free area, its frame included, and moved into it.
    const QMargins frame = frameAround(*this, kAssumedFrame);
    const QSize fitted = size().boundedTo(free.size().shrunkBy(frame)).expandedTo(kMinimumSize);
    QRect outer(geometry().topLeft() - QPoint(frame.left(), frame.top()), fitted.grownBy(frame));
    outer.moveLeft(std::clamp(outer.left(), free.left(), std::max(free.left(), free.right() + 1 - outer.width())));
    outer.moveTop(std::clamp(outer.top(), free.top(), std::max(free.top(), free.bottom() + 1 - outer.height())));
    // The client area's place: right whether or not the frame is known yet.
    const QRect client(outer.topLeft() + QPoint(frame.left(), frame.top()), fitted);
    if (client != geometry())
        setGeometry(client);
}

} // namespace varnholt
