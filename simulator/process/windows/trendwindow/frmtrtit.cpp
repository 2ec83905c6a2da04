/*
 * Lays out a text box beside OK and Cancel, whose clicks only end the dialog; the caller then
 * reads the text through title().
 */
#include "simulator/process/windows/trendwindow/frmtrtit.h"

#include "platform/units.h"

#include <QLineEdit>
#include <QPushButton>

namespace varnholt {

using platform::kTwipsPerPixel;

frmTrTit::frmTrTit(QWidget *owner) : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmTrTit"));
    setWindowTitle(QStringLiteral("Graph Title"));
    // The 8 comes off after the division, so it is pixels, not twips.
    setFixedSize(5145 / kTwipsPerPixel, 1050 / kTwipsPerPixel - 8);
    titleText = new QLineEdit(this);
    titleText->setGeometry(240 / kTwipsPerPixel, 240 / kTwipsPerPixel, 3495 / kTwipsPerPixel, 375 / kTwipsPerPixel);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setGeometry(3960 / kTwipsPerPixel, 120 / kTwipsPerPixel, 1125 / kTwipsPerPixel, 345 / kTwipsPerPixel);
    // Return in the text box presses OK.
    cmdOK->setDefault(true);
    cmdCxl = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCxl->setGeometry(3960 / kTwipsPerPixel, 540 / kTwipsPerPixel, 1125 / kTwipsPerPixel, 345 / kTwipsPerPixel);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdCxl, &QPushButton::clicked, this, &QDialog::reject);
}

// Reads the box whatever the result, so check for Accepted first; text of only blanks gives an
// empty string.
QString frmTrTit::title() const
{
    return titleText->text().trimmed();
}

} // namespace varnholt
