#include "viewer/ui/labpanel.h"

#include "platform/dialogs/dialogs.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

namespace morvend {

namespace {

constexpr QSize kPanelSize(178, 65);

QPixmap drawn(const QColor &fill, const QString &title, const QString &line)
{
    QPixmap picture(kPanelSize);
    picture.fill(fill);
    QPainter painter(&picture);
    painter.setPen(QPen(QColor(40, 40, 60), 2));
    painter.drawRect(QRect(QPoint(1, 1), kPanelSize - QSize(2, 2)));
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(13);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRect(8, 6, kPanelSize.width() - 16, 20), Qt::AlignLeft | Qt::AlignVCenter, title);
    font.setBold(false);
    font.setPixelSize(11);
    painter.setFont(font);
    painter.drawText(QRect(8, 26, kPanelSize.width() - 16, 34), Qt::AlignLeft | Qt::TextWordWrap, line);
    return picture;
}

} // namespace

QPixmap LabPanel::facePicture()
{
    return drawn(QColor(255, 236, 160), QStringLiteral("Lab open"),
                 QStringLiteral("Click: back to the course. Right click: quit."));
}

QPixmap LabPanel::tipPicture()
{
    return drawn(QColor(200, 230, 255), QStringLiteral("Back to the course"),
                 QStringLiteral("Release to return to the course page."));
}

LabPanel::LabPanel(Actions actions, QWidget *parent)
    : QWidget(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool)
    , m_actions(std::move(actions))
    , m_face(new QLabel(this))
    , m_tip(new QLabel(this))
{
    setObjectName(QStringLiteral("withfile"));
    m_tip->setObjectName(QStringLiteral("picTip"));
    setFixedSize(kPanelSize);
    m_face->setPixmap(facePicture());
    m_face->setGeometry(rect());
    m_tip->setPixmap(tipPicture());
    m_tip->setGeometry(rect());
    m_tip->hide();
    // Clicks on either picture are the panel's.
    m_face->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_tip->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LabPanel::showOnScreen()
{
    const int width = screen() ? screen()->geometry().width() : 1024;
    move(width - 322, 0);
    show();
}

void LabPanel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_tip->show();
        return;
    }
    if (event->button() != Qt::RightButton)
        return;
    platform::MessageBoxRequest box;
    box.text = QStringLiteral("Are you sure you want to quit?");
    box.title = QStringLiteral("Morvend");
    box.buttons = platform::MsgButtons::YesNo;
    box.icon = platform::MsgIcon::Question;
    box.foreground = true;
    box.owner = this;
    box.offsetX = -150;
    box.offsetY = 80;
    if (platform::dialogs().messageBox(box) == platform::MsgAnswer::Yes)
        m_actions.quitBoth();
    else
        m_tip->hide();
}

void LabPanel::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_tip->hide();
    hide();
    m_actions.returnToCourse();
}

} // namespace morvend
