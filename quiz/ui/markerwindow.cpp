#include "quiz/ui/markerwindow.h"

#include "platform/dialogs/dialogs.h"
#include "platform/forms/keycodes.h"
#include "platform/forms/keypreview.h"
#include "platform/gfx/fonts.h"
#include "platform/gfx/surface.h"
#include "platform/gfx/surfaceview.h"
#include "platform/units.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

#include <vector>

namespace quiz {

namespace {

const QColor kBackColour(128, 255, 255); // &H00FFFF80
int px(double twips) { return int(platform::twipsToPixels(twips) + 0.5); }
// The report's fixed-pitch face; its lines are printed 13 pixels apart
// whatever the face's own spacing, so each stands beside its boxes.
const platform::FontSpec kReportFont{QStringLiteral("Courier New"), 10, 400, false};
constexpr int kReportTop = 818 - 4 * 195; // twips: four lines above the first report line

} // namespace

MarkerWindow::MarkerWindow(Report report, QString winTitle, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_report(std::move(report)), m_winTitle(std::move(winTitle))
{
    setObjectName(QStringLiteral("frmMark"));
    setWindowTitle(kMarkerTitle);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, kBackColour);
    setPalette(p);

    // As wide as the boxes reach: the heads of the boxes' columns are printed over them.
    // Tall enough for a correct answer of every line wrapped onto a second row.
    m_surface = platform::Surface::createImage({px(9205 + 200 + 300), px(kReportTop + 195 * (4 + 2 * kReportBoxes))});
    m_surface->setBackColor(kBackColour);
    m_view = new platform::SurfaceView(this);
    m_view->setObjectName(QStringLiteral("report"));
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setGeometry(0, px(kReportTop), m_surface->width(), m_surface->height());
    m_view->setSurface(m_surface.get());
    connect(m_view, &platform::SurfaceView::mousePressed, this, &MarkerWindow::showResults);

    m_exit = new QPushButton(QStringLiteral("&Exit"), this);
    m_exit->setObjectName(QStringLiteral("cmdContinue"));
    m_exit->setGeometry(px(120), px(120), px(855), px(855));
    m_exit->setToolTip(QStringLiteral("  Exit from the Practice Exam Marker  "));
    connect(m_exit, &QPushButton::clicked, this, [this] {
        if (askExit())
            emit exitConfirmed();
    });

    for (int i = 0; i < kReportBoxes; ++i) {
        auto box = [this, i](const QString &name, double left) {
            auto *l = new QLabel(this);
            l->setObjectName(QStringLiteral("%1%2").arg(name).arg(i));
            l->setGeometry(px(left), px(818 + 195 * i), px(200), px(125));
            l->setAutoFillBackground(true);
            l->setPalette(QPalette(Qt::white));
            return l;
        };
        m_wrong[std::size_t(i)] = box(QStringLiteral("picWg"), 8820);
        m_right[std::size_t(i)] = box(QStringLiteral("picRt"), 9205);
    }
    platform::setKeyPreview(*this, [this](platform::KeyMessage &m) {
        if (m.kind != platform::KeyMessage::Kind::Down)
            return;
        if (m.keyCode == platform::keys::Escape) {
            m.keyCode = 0;
            m_exit->click();
        } else if (m.keyCode == platform::keys::Down || m.keyCode == platform::keys::Up || m.keyCode == platform::keys::Return) {
            // The Exit button is the one control that takes the focus.
            m.keyCode = 0;
            m_exit->setFocus();
        }
    });
    showResults();
}

MarkerWindow::~MarkerWindow() = default;

void MarkerWindow::showResults()
{
    m_surface->Cls();
    m_surface->setFont(kReportFont);
    m_printed = m_report.header;
    // The row each report line starts on: a wrapped correct answer pushes
    // the lines after it down, and their boxes go with them.
    std::vector<int> rowOf;
    for (const ReportLine &line : std::as_const(m_report.lines)) {
        rowOf.push_back(int(m_printed.size()));
        m_printed << line.text << line.more;
    }
    for (int k = 0; k < m_printed.size(); ++k) {
        m_surface->setCurrentX(0);
        m_surface->setCurrentY(k * kReportLinePixels);
        m_surface->print(m_printed[k], platform::LineEnd::No);
    }
    const QPixmap cross(QStringLiteral(":/assets/%1.png").arg(picture::kCross));
    const QPixmap blank(QStringLiteral(":/assets/%1.png").arg(picture::kReportBlank));
    for (int i = 0; i < kReportBoxes; ++i) {
        const bool used = i < m_report.lines.size();
        const bool right = used && m_report.lines[i].right;
        const int row = used ? rowOf[std::size_t(i)] - int(m_report.header.size()) : i;
        m_wrong[std::size_t(i)]->move(px(8820), px(818 + 195 * row));
        m_right[std::size_t(i)]->move(px(9205), px(818 + 195 * row));
        m_wrong[std::size_t(i)]->setPixmap(used ? (right ? blank : cross) : QPixmap());
        m_right[std::size_t(i)]->setPixmap(used ? (right ? cross : blank) : QPixmap());
    }
}

bool MarkerWindow::askExit()
{
    platform::MessageBoxRequest request;
    request.text = kExitMarkerQuestion;
    request.title = m_winTitle;
    request.buttons = platform::MsgButtons::YesNo;
    request.icon = platform::MsgIcon::Question;
    request.owner = this;
    // Asked also when another chapter's quiz closes this one: in front of it.
    request.foreground = true;
    m_confirmed = platform::dialogs().messageBox(request) == platform::MsgAnswer::Yes;
    return m_confirmed;
}

void MarkerWindow::closeEvent(QCloseEvent *event)
{
    if (m_confirmed) {
        event->accept();
        return;
    }
    if (askExit()) {
        event->accept();
        emit exitConfirmed();
        return;
    }
    event->ignore();
}

} // namespace quiz
