#include "simulator/process/windows/analysiswindow/valvepanel.h"

#include "simulator/process/windows/analysiswindow/valvescene.h"
#include "simulator/state/simulator.h"

#include "platform/gfx/fonts.h"

#include "shared/worlddata.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>

namespace varnholt {

namespace {

// Thumbwheels and digit boxes from the thousands (index 3) to the units.
constexpr int kDigitX[4] = {758, 733, 708, 683}; // by index 0 to 3
constexpr int kWheelX[4] = {774, 749, 724, 699};
constexpr int kWheelY = 242;

// The upper arrow counts up: the bar's top end is 9.
int digitOf(int barValue) { return 9 - barValue; }

// The picture box: the scene of the model's frame with the meter over it.
class ValvePicture : public QWidget {
public:
    ValvePicture(analysis::ValveModel &model, QWidget *parent) : QWidget(parent), m_model(model)
    {
        setObjectName(QStringLiteral("picValve"));
        setAttribute(Qt::WA_OpaquePaintEvent);
        for (auto frame : {analysis::ValveFrame::Still, analysis::ValveFrame::A, analysis::ValveFrame::B,
                           analysis::ValveFrame::C})
            m_scenes[std::size_t(frame)] = valveScene(frame);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::black);
        p.drawImage(QPoint(0, 0), m_scenes[std::size_t(m_model.frame())]);
        if (!m_model.meter().isEmpty())
            paintMeter(p, m_model.meter());
    }

private:
    analysis::ValveModel &m_model;
    std::array<QImage, 4> m_scenes;
};

} // namespace

ValvePanelWindow::ValvePanelWindow(analysis::ValveModel &model, QWidget *owner)
    // The panel's size is fixed: a close box and a minimise button, no maximise.
    : QWidget(owner, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint)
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
    m_on->setGeometry(612, 154, 98, 36);
    m_on->setIcon(pushButtonFace(true));
    m_on->setIconSize({94, 32});
    connect(m_on, &QPushButton::clicked, this, [this] { m_model.cmdOn_Click(); });
    m_off = new QPushButton(this);
    m_off->setObjectName(QStringLiteral("cmdOff"));
    m_off->setGeometry(716, 152, 98, 36);
    m_off->setIcon(pushButtonFace(false));
    m_off->setIconSize({94, 32});
    connect(m_off, &QPushButton::clicked, this, [this] { m_model.cmdOff_Click(); });
    makeThumbwheels();
    showModel();
    // The window may go with its owner before the model: it is asked for
    // only while it lives.
    m_model.changed = [self = QPointer<ValvePanelWindow>(this)] {
        if (self)
            self->showModel();
    };
}

ValvePanelWindow::~ValvePanelWindow() = default;

void ValvePanelWindow::makeThumbwheels()
{
    platform::pinFonts();
    const QFont digitFont = platform::pinnedFont({QStringLiteral("MS Sans Serif"), 13.5, 700}, 96);
    for (int i = 0; i < 4; ++i) {
        auto *box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("txtDigit%1").arg(i));
        box->setReadOnly(true);
        box->setFont(digitFont);
        box->setAlignment(Qt::AlignCenter);
        box->setTextMargins(0, 0, 0, 0);
        box->setFrame(false);
        box->setGeometry(kDigitX[i], kWheelY, 18, 32);
        box->setText(QStringLiteral("0"));
        m_digits[std::size_t(i)] = box;

        auto *wheel = new QScrollBar(Qt::Vertical, this);
        wheel->setObjectName(QStringLiteral("VScroll1_%1").arg(i));
        wheel->setRange(0, 9);
        wheel->setSingleStep(1);
        wheel->setPageStep(1);
        wheel->setValue(9);
        wheel->setGeometry(kWheelX[i], kWheelY, 11, 30);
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
    m_picture->update();
}

void ValvePanelWindow::closeEvent(QCloseEvent *event)
{
    event->ignore();
    if (onCloseBox)
        onCloseBox();
}

void ValvePanelWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_model.setActive(true);
}

void ValvePanelWindow::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // Minimised, the world goes on; hidden by the program, it lets go.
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
        unload();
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
        m_window->onCloseBox = [this] { unload(); };

    }
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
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
