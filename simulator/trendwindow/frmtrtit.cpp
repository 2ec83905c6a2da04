/*
 * Modal-style prompt for one line of text: the buttons only set the dialog result, so callers
 * check for acceptance before using the title.
 */
#include "simulator/trendwindow/frmtrtit.h"

#include <QLineEdit>
#include <QPushButton>

namespace varnholt {

frmTrTit::frmTrTit(QWidget *owner) : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmTrTit"));
    setWindowTitle(QStringLiteral("Graph Title"));
    // Integer division gives 343 by 62 pixels; Cancel ends at y 59, so little height is spare.
    setFixedSize(5145 / 15, 1050 / 15 - 8);
    titleText = new QLineEdit(this);
    titleText->setGeometry(240 / 15, 240 / 15, 3495 / 15, 375 / 15);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setGeometry(3960 / 15, 120 / 15, 1125 / 15, 345 / 15);
    cmdOK->setDefault(true);
    cmdCxl = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCxl->setGeometry(3960 / 15, 540 / 15, 1125 / 15, 345 / 15);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdCxl, &QPushButton::clicked, this, &QDialog::reject);
}

QString frmTrTit::title() const
{
    // Blank or whitespace-only input yields an empty string.
    return titleText->text().trimmed();
}

} // namespace varnholt
