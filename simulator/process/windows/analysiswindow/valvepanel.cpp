#include "simulator/process/windows/analysiswindow/valvepanel.h"

#include "platform/ipc/startplace.h"

#include "simulator/process/windows/analysiswindow/valvescene.h"
#include "simulator/state/simulator.h"

#include "platform/gfx/fonts.h"
#include "platform/ipc/ownedwindow.h"

#include "shared/worlddata.h"

#include <QTimer>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QLineEdit>
#include <QPainter>
#include <QResizeEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>

#include <algorithm>

namespace varnholt {

namespace {

// Thumbwheels and digit boxes from the thousands (index 3) to the units.
constexpr int kDigitX[4] = {758, 733, 708, 683}; // by index 0 to 3
constexpr int kWheelX[4] = {774, 749, 724, 699};
constexpr int kWheelY = 242;

// The upper arrow counts up: the bar's top end is 9.
int digitOf(int barValue) { return 9 - barValue; }

// The picture box: the scene at the window's scale, the water in the
// model's frame while the pump runs (a new frame at each 100 ms update, three
// to a cycle), and the meter over it.
class ValvePicture : public QWidget {
public:
    ValvePicture(analysis::ValveModel &model, QWidget *parent) : QWidget(parent), m_model(model)
    {
        setObjectName(QStringLiteral("picValve"));
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    // The model changed: its frame is the one to show.
    void modelChanged()
    {
        const analysis::ValveFrame frame = m_model.frame();
        const bool wasRunning = m_frame != analysis::ValveFrame::Still;
        m_frame = frame;
        const bool running = frame != analysis::ValveFrame::Still && isVisible();
        // A step of running water changes the pipe and the meter only; the
        // pump going on or off changes the whole scene.
        if (running && wasRunning) {
            update(waterRect());
            update(meterRect());
        } else {
            update();
        }
    }

    // Frames drawn since the picture was made, for the benchmark of its pace.
    int framesDrawn() const { return m_drawn; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const bool running = m_model.frame() != analysis::ValveFrame::Still;
        const QRect scene = sceneRect();
        if (m_background.isNull() || m_background.size() != scene.size() || m_backgroundRunning != running) {
            m_background = valveBackground(running, scene.size());
            m_backgroundRunning = running;
        }
        QPainter p(this);
        // Black round the scene where the window's shape is not the scene's.
        const QRegion margins = QRegion(rect()) - QRegion(scene);
        for (const QRect &margin : margins)
            p.fillRect(margin, Qt::black);
        p.drawImage(scene.topLeft(), m_background);
        p.translate(scene.topLeft());
        p.scale(double(scene.width()) / kValveSceneSize.width(), double(scene.height()) / kValveSceneSize.height());
        if (running)
            drawValveBubbles(p, waterOffset());
        if (!m_model.meter().isEmpty())
            paintMeter(p, m_model.meter());
        ++m_drawn;
    }
    void showEvent(QShowEvent *) override { modelChanged(); }

private:
    // Where the scene stands in the picture: as large as the picture lets
    // it, its shape kept, in the middle.
    QRect sceneRect() const
    {
        const QSize scaled = kValveSceneSize.scaled(size(), Qt::KeepAspectRatio);
        return QRect(QPoint((width() - scaled.width()) / 2, (height() - scaled.height()) / 2), scaled);
    }
    // A rectangle of the scene where the window shows it, a little larger.
    QRect shown(const QRect &inScene) const
    {
        const QRect scene = sceneRect();
        const double sx = double(scene.width()) / kValveSceneSize.width();
        const double sy = double(scene.height()) / kValveSceneSize.height();
        return QRect(scene.left() + int(inScene.left() * sx) - 4, scene.top() + int(inScene.top() * sy) - 4,
                     int(inScene.width() * sx) + 8, int(inScene.height() * sy) + 8);
    }
    QRect waterRect() const { return shown(valveBubbleArea().boundingRect()); }
    QRect meterRect() const
    {
        return shown(QRect(kMeterDigitX[0], kMeterDigitY, kMeterDigitX[3] - kMeterDigitX[0] + kLcdDigitSize.width(),
                           kLcdDigitSize.height()));
    }
    // The frame's own place: 12 scene pixels a frame along the pipe.
    double waterOffset() const
    {
        const int step = m_frame == analysis::ValveFrame::A ? 0 : m_frame == analysis::ValveFrame::B ? 1 : 2;
        return 12.0 * step;
    }

    analysis::ValveModel &m_model;
    analysis::ValveFrame m_frame = analysis::ValveFrame::Still;
    QImage m_background;
    bool m_backgroundRunning = false;
    int m_drawn = 0;
};

} // namespace

ValvePanelWindow::ValvePanelWindow(analysis::ValveModel &model, QWidget *owner)
    // A fixed border with a close box only. No minimise: the desktop
    // minimises an owned window with its owner (comeBack).
    : QWidget(owner, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
    , m_model(model)
{
    setObjectName(QStringLiteral("frmValve"));
    setWindowTitle(QStringLiteral("Zoroz500"));
    setFixedSize(kClientSize);
    setAttribute(Qt::WA_DeleteOnClose, false);
    m_picture = new ValvePicture(model, this);
    m_picture->setGeometry(0, 0, kClientSize.width(), kClientSize.height());

    m_on = new QPushButton(this);
    m_on->setObjectName(QStringLiteral("cmdOn"));
    m_on->setIcon(pushButtonFace(true));
    place(m_on, QRect(612, 154, 98, 36));
    connect(m_on, &QPushButton::clicked, this, [this] { m_model.cmdOn_Click(); });
    m_off = new QPushButton(this);
    m_off->setObjectName(QStringLiteral("cmdOff"));
    m_off->setIcon(pushButtonFace(false));
    place(m_off, QRect(716, 152, 98, 36));
    connect(m_off, &QPushButton::clicked, this, [this] { m_model.cmdOff_Click(); });
    makeThumbwheels();
    layOut();
    showModel();
    // The window may go with its owner before the model: it is asked for
    // only while it lives.
    m_model.changed = [self = QPointer<ValvePanelWindow>(this)] {
        if (self)
            self->showModel();
    };
}

QSize ValvePanelWindow::startSize(QSize screen)
{
    // The scene's own size wherever the screen holds it with the desktop's
    // frame; a screen too small for it gets the largest panel it holds, the
    // scene's shape kept (a fixed border lets nobody shrink it later, and
    // the part below the screen's edge could not be reached).
    const QSize room = screen.shrunkBy(kFrame);
    if (room.width() >= kClientSize.width() && room.height() >= kClientSize.height())
        return kClientSize;
    return kClientSize.scaled(room, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

void ValvePanelWindow::setPanelSize(QSize size)
{
    setFixedSize(size);
    layOut();
}

void ValvePanelWindow::place(QWidget *control, const QRect &atSceneSize)
{
    m_places.push_back({control, atSceneSize});
}

double ValvePanelWindow::scale() const
{
    const QSize scaled = kClientSize.scaled(size(), Qt::KeepAspectRatio);
    return double(scaled.width()) / kClientSize.width();
}

void ValvePanelWindow::layOut()
{
    const double s = scale();
    const QSize scaled(qRound(kClientSize.width() * s), qRound(kClientSize.height() * s));
    const QPoint origin((width() - scaled.width()) / 2, (height() - scaled.height()) / 2);
    m_picture->setGeometry(rect());
    for (const Place &p : m_places) {
        const QRect r = p.atSceneSize;
        p.control->setGeometry(QRect(origin + QPoint(qRound(r.left() * s), qRound(r.top() * s)),
                                     QSize(qRound(r.width() * s), qRound(r.height() * s))));
    }
    m_on->setIconSize(QSize(qRound(94 * s), qRound(32 * s)));
    m_off->setIconSize(QSize(qRound(94 * s), qRound(32 * s)));
    QFont digits = m_digitFont;
    if (m_digitFont.pixelSize() > 0)
        digits.setPixelSize(std::max(1, qRound(m_digitFont.pixelSize() * s)));
    else
        digits.setPointSizeF(std::max(1.0, m_digitFont.pointSizeF() * s));
    for (QLineEdit *box : m_digits)
        box->setFont(digits);
}

void ValvePanelWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layOut();
}

int ValvePanelWindow::framesDrawn() const
{
    return static_cast<const ValvePicture *>(m_picture)->framesDrawn();
}

ValvePanelWindow::~ValvePanelWindow() = default;

void ValvePanelWindow::makeThumbwheels()
{
    platform::pinFonts();
    m_digitFont = platform::pinnedFont({QStringLiteral("MS Sans Serif"), 13.5, 700}, 96);
    for (int i = 0; i < 4; ++i) {
        auto *box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("txtDigit%1").arg(i));
        box->setReadOnly(true);
        box->setFont(m_digitFont);
        box->setAlignment(Qt::AlignCenter);
        box->setTextMargins(0, 0, 0, 0);
        box->setFrame(false);
        place(box, QRect(kDigitX[i], kWheelY, 18, 32));
        box->setText(QStringLiteral("0"));
        m_digits[std::size_t(i)] = box;

        auto *wheel = new QScrollBar(Qt::Vertical, this);
        wheel->setObjectName(QStringLiteral("VScroll1_%1").arg(i));
        wheel->setRange(0, 9);
        wheel->setSingleStep(1);
        wheel->setPageStep(1);
        wheel->setValue(9);
        place(wheel, QRect(kWheelX[i], kWheelY, 11, 30));
        m_wheels[std::size_t(i)] = wheel;
        connect(wheel, &QScrollBar::valueChanged, this, [this, i](int value) {
            m_model.VScroll1_Change(i, digitOf(value));
            m_digits[std::size_t(i)]->setText(QString::number(m_model.digit(i)));
            if (isVisible())
                m_digits[std::size_t(i)]->setFocus();
        });
    }
}

void ValvePanelWindow::showModel()
{
    for (int i = 0; i < 4; ++i) {
        const QSignalBlocker quiet(m_wheels[std::size_t(i)]);
        m_wheels[std::size_t(i)]->setValue(9 - m_model.digit(i));
        m_digits[std::size_t(i)]->setText(QString::number(m_model.digit(i)));
    }
    static_cast<ValvePicture *>(m_picture)->modelChanged();
}

void ValvePanelWindow::closeEvent(QCloseEvent *event)
{
    event->ignore();
    if (onCloseBox)
        onCloseBox();
}

void ValvePanelWindow::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && isMinimized())
        QTimer::singleShot(0, this, &ValvePanelWindow::comeBack);
}

void ValvePanelWindow::comeBack()
{
    if (!isMinimized())
        return;
    if (QWidget *owner = parentWidget() ? parentWidget()->window() : nullptr; owner && owner->isMinimized()) {
        owner->setWindowState(owner->windowState() & ~Qt::WindowMinimized);
        owner->show();
    }
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
    if (onMinimiseRefused)
        onMinimiseRefused(QStringLiteral("The valve world is not minimised: the desktop would minimise the simulator "
                                         "with it, and nothing would bring it back. Drag its title to move it."));
}

void ValvePanelWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_model.setActive(true);
}

void ValvePanelWindow::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // Hidden by the desktop, the world goes on; hidden by the program, it lets go.
    if (!event->spontaneous())
        m_model.setActive(false);
}

ValvePanelHost::ValvePanelHost(Simulator &sim, QWidget *owner)
    : m_sim(sim)
    , m_owner(owner)
    , m_words(sim)
{
}

ValvePanelHost::~ValvePanelHost()
{
    unload();
}

void ValvePanelHost::showValvePanel(bool on)
{
    if (!on) {
        // Hidden, the model lets go of the words another world may use now
        // (ValvePanelWindow::hideEvent) and keeps its state for the next show.
        if (m_window)
            m_window->hide();
        return;
    }
    if (!m_model) {
        // The log is the project file's own name with the world's number;
        // without a project there is none.
        m_model = std::make_unique<analysis::ValveModel>(
            m_words, [this] { return shared::worldDataFile(m_sim.ProjFilePath, QStringLiteral("014")); });
        m_model->logProblem = [this](const QString &text) {
            if (statusMessage)
                statusMessage(text);
        };
        m_model->load();
        m_window = new ValvePanelWindow(*m_model, m_owner);
        // Closed by the student: the panel unloads and nothing else
        // changes, the valve world stays the one selected in I/O Worlds.
        m_window->onCloseBox = [this] { unload(); };
        m_window->onMinimiseRefused = [this](const QString &why) {
            if (statusMessage)
                statusMessage(why);
        };
        placeInCorner();
    }
    m_window->show();
    // Above the simulator, as the 3-D worlds are: a click into the ladder
    // never loses it behind the main window.
    if (m_owner)
        (void)platform::ipc::keepAboveWindowOf(*m_window, m_owner->window()->winId());
    m_window->raise();
    m_window->activateWindow();
}

void ValvePanelHost::placeInCorner()
{
    // The screen's bottom-right corner, as the worlds open: clear of the
    // simulator's menus, toolbar and mode selector at the top.
    const QScreen *screen = m_owner ? m_owner->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    const QSize size = ValvePanelWindow::startSize(available.size());
    m_window->setPanelSize(size);
    const QMargins frame = ValvePanelWindow::kFrame;
    const QPoint corner(std::max(available.left(), available.right() + 1 - size.width() - frame.left() - frame.right()),
                        std::max(available.top(), available.bottom() + 1 - size.height() - frame.top() - frame.bottom()));
    m_window->move(platform::ipc::placeClearOf(available, size.grownBy(frame), corner,
                                               keepClear ? keepClear() : QList<QRect>{}));
}

void ValvePanelHost::unload()
{
    if (m_model)
        m_model->changed = nullptr;
    if (m_window) {
        // Possibly from inside its own close box: deleted once back in the event loop.
        m_window->onCloseBox = nullptr;
        m_window->hide();
        m_window->deleteLater();
        m_window = nullptr;
    }
    if (m_model)
        m_model->unload();
    m_model.reset();
}

} // namespace varnholt
