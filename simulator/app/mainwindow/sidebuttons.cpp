// The main window's small buttons that open dialogs of their own: the
// language box and its button on the toolbar, and the path frame's picture.

#include "simulator/app/mainwindow/frmvarnholt.h"

#include "simulator/app/organizer/placeholders.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QToolBar>
#include <QToolButton>

namespace varnholt {

namespace {

// The language button's picture: a globe.
QIcon languagePicture()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 64, 128), 1));
    p.setBrush(QColor(160, 200, 240));
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(5, 1.5, 6, 13));
    p.drawLine(QPointF(1.5, 8), QPointF(14.5, 8));
    p.drawLine(QPointF(8, 1.5), QPointF(8, 14.5));
    return QIcon(pixmap);
}

// The path frame's picture: a computer wired to a controller.
QIcon pathPicture()
{
    QPixmap pixmap(20, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(QColor(64, 64, 64));
    p.setBrush(QColor(170, 210, 240));
    p.drawRect(1, 2, 7, 6); // screen
    p.setBrush(QColor(200, 200, 200));
    p.drawRect(0, 10, 9, 3); // keyboard
    p.drawRect(13, 3, 6, 11); // chassis
    p.setBrush(QColor(0, 128, 0));
    p.drawRect(15, 5, 2, 7);
    p.setPen(QPen(QColor(0, 0, 160), 1, Qt::DotLine));
    p.drawLine(9, 6, 13, 6);
    return QIcon(pixmap);
}

} // namespace

void frmVarnholt::buildSideButtons()
{
    // To the right of the toolbar's buttons and its search box.
    if (auto *bar = findChild<QToolBar *>(QStringLiteral("StandardToolbar"))) {
        m_languageBox = new QComboBox(bar);
        m_languageBox->setObjectName(QStringLiteral("Combo7"));
        m_languageBox->addItem(QStringLiteral("Select a Language..."));
        m_languageBox->setMinimumWidth(150);
        bar->addWidget(m_languageBox);
        m_cmdLang = new QToolButton(bar);
        m_cmdLang->setObjectName(QStringLiteral("cmdLang"));
        m_cmdLang->setIcon(languagePicture());
        bar->addWidget(m_cmdLang);
        connect(m_cmdLang, &QToolButton::clicked, this, &frmVarnholt::cmdLangClick);
    }

    // The path frame sits behind the palette's top edge, as the layout has it.
    m_pathFrame = new QFrame(m_central);
    m_pathFrame->setObjectName(QStringLiteral("Frame4"));
    m_pathFrame->setGeometry(toClient(QRect(280, 24, 676, 40)));
    auto *path = new QLabel(QStringLiteral("Path:"), m_pathFrame);
    path->setObjectName(QStringLiteral("lblPath"));
    path->move(8, 12);
    path->adjustSize();
    m_imgSELPath = new QToolButton(m_pathFrame);
    m_imgSELPath->setObjectName(QStringLiteral("imgSELPath"));
    m_imgSELPath->setAutoRaise(true);
    m_imgSELPath->setIcon(pathPicture());
    m_imgSELPath->setIconSize(QSize(20, 16));
    m_imgSELPath->setGeometry(path->geometry().right() + 6, 8, 26, 22);
    connect(m_imgSELPath, &QToolButton::clicked, this, &frmVarnholt::imgSELPathClick);
    m_pathFrame->lower();
}

void frmVarnholt::cmdLangClick()
{
    showPlaceholder(m_forms, QStringLiteral("frmLang"), this);
}

void frmVarnholt::imgSELPathClick()
{
    showPlaceholder(m_forms, QStringLiteral("frmSelRe"), this);
}

} // namespace varnholt
