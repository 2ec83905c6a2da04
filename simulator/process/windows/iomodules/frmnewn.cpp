#include "simulator/process/windows/iomodules/frmnewn.h"
#include "platform/dialogs/helptopics.h"

#include "platform/controls/spinarrows.h"
#include "platform/dialogs/dialogs.h"
#include "platform/forms/keycodes.h"
#include "platform/forms/keypreview.h"
#include "platform/forms/textbox.h"
#include "simulator/process/windows/iomodules/newmodule.h"
#include "platform/forms/formlayout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextEdit>

namespace varnholt::iomodules {

namespace {

QLabel *staticText(QWidget *parent, const QString &text, const QRect &place)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(place);
    return label;
}

// The background of the window: every static text, frame and separator the
// controls lie over.
void drawBackground(QWidget *pic)
{
    staticText(pic, QStringLiteral("Type:"), platform::formlayout::twips(60, 225, 1200, 255));
    staticText(pic, QStringLiteral("Vendor:"), platform::formlayout::twips(60, 540, 1200, 255));
    staticText(pic, QStringLiteral("Kestrel-Marsh"), platform::formlayout::twips(1380, 540, 3000, 255));
    staticText(pic, QStringLiteral("Parent:"), platform::formlayout::twips(60, 795, 1200, 255));
    staticText(pic, QStringLiteral("Local"), platform::formlayout::twips(1380, 795, 3000, 255));
    staticText(pic, QStringLiteral("Name:"), platform::formlayout::twips(60, 1095, 1200, 255));
    staticText(pic, QStringLiteral("Slot:"), platform::formlayout::twips(4320, 1095, 500, 255));
    staticText(pic, QStringLiteral("Description:"), platform::formlayout::twips(60, 1530, 1200, 255));
    staticText(pic, QStringLiteral("Comm Format:"), platform::formlayout::twips(60, 2100, 1320, 255));
    staticText(pic, QStringLiteral("Revision:"), platform::formlayout::twips(60, 2565, 1200, 255));
    auto *major = new QLabel(pic);
    major->setGeometry(platform::formlayout::twips(1380, 2520, 330, 330));
    major->setStyleSheet(QStringLiteral("background-color: rgb(192,192,192); border: 1px solid gray;"));
    staticText(pic, QStringLiteral("."), platform::formlayout::twips(1725, 2565, 90, 255));
    staticText(pic, QStringLiteral("Electronic Keying:"), platform::formlayout::twips(3240, 2565, 1785, 255));
    auto *line = new QFrame(pic);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(platform::formlayout::twips(120, 3600, 8175, 30));
    staticText(pic, QStringLiteral("Open Module Properties"), platform::formlayout::twips(420, 3885, 2400, 255));
}

} // namespace

frmNewN::frmNewN(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmNewN"));
    setWindowTitle(QStringLiteral("New Module"));
    setFont(platform::formlayout::formFont());
    setFixedSize(platform::formlayout::twips(0, 0, 8415, 4455).size());

    picNewM = new QWidget(this);
    picNewM->setGeometry(rect());
    drawBackground(picNewM);

    lblType = new QLabel(picNewM);
    lblType->setTextFormat(Qt::PlainText); // favourite texts come from a file
    lblType->setAutoFillBackground(true);
    QPalette grey = lblType->palette();
    grey.setColor(QPalette::Window, QColor(192, 192, 192));
    lblType->setPalette(grey);
    lblType->setGeometry(platform::formlayout::twips(1380, 225, 6855, 255));

    txtName = new QLineEdit(picNewM);
    txtName->setMaxLength(kModuleNameMaxLength);
    txtName->setGeometry(platform::formlayout::twips(1380, 1050, 2805, 330));
    txtETaskDesc = new platform::RichTextBox(picNewM);
    txtETaskDesc->setAcceptRichText(false);
    txtETaskDesc->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtETaskDesc->setGeometry(platform::formlayout::twips(1380, 1485, 2820, 495));

    txtSlot = new QLineEdit(picNewM);
    txtSlot->setGeometry(platform::formlayout::twips(4830, 1050, 750, 330));
    slotSpin = new platform::SpinArrows(picNewM);
    slotSpin->setGeometry(platform::formlayout::twips(5280, 1080, 255, 255));

    cmbComm = new QComboBox(picNewM);
    cmbComm->setEditable(true);
    cmbComm->addItems({QStringLiteral("CST Timestamped Input Data"), QStringLiteral("Input Data"),
                       QStringLiteral("Listen Only - CST Timestamped Input Data"),
                       QStringLiteral("Listen Only - Input Data")});
    cmbComm->setCurrentIndex(1);
    cmbComm->setGeometry(platform::formlayout::twips(1380, 2070, 5820, 315));

    txtRev = new QLineEdit(picNewM);
    txtRev->setGeometry(platform::formlayout::twips(1815, 2520, 645, 330));
    revisionSpin = new platform::SpinArrows(picNewM);
    revisionSpin->setGeometry(platform::formlayout::twips(2160, 2550, 255, 255));

    cmbElect = new QComboBox(picNewM);
    cmbElect->setEditable(true);
    cmbElect->addItems(
        {QStringLiteral("Compatible Keying"), QStringLiteral("Disable Keying"), QStringLiteral("Exact match")});
    cmbElect->setCurrentIndex(0);
    cmbElect->setGeometry(platform::formlayout::twips(5025, 2535, 2175, 315));

    openProperties = new QCheckBox(picNewM);
    openProperties->setChecked(true);
    openProperties->setGeometry(platform::formlayout::twips(120, 3840, 255, 255));

    cmdOK = platform::formlayout::placedButton(picNewM, QStringLiteral("OK"), platform::formlayout::twips(4425, 3885, 1125, 350));
    cmdCancel = platform::formlayout::placedButton(picNewM, QStringLiteral("Cancel"), platform::formlayout::twips(5670, 3885, 1125, 350));
    cmdHelp = platform::formlayout::placedButton(picNewM, QStringLiteral("Help"), platform::formlayout::twips(6930, 3885, 1125, 350));
    connect(cmdOK, &QPushButton::clicked, this, &frmNewN::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdHelp, &QPushButton::clicked, this, [] {
        platform::dialogs().showHelp(QString(platform::help::kRU5000),
                                     platform::help::kNewModule.page, 0);
    });

    pairSpin(slotSpin, txtSlot);
    pairSpin(revisionSpin, txtRev);
    slotSpin->setSpinValue(4);
    revisionSpin->setSpinValue(1);

    platform::setKeyPreview(*this, [this](platform::KeyMessage &key) {
        if (key.kind != platform::KeyMessage::Kind::Down)
            return;
        if (key.keyCode == platform::keys::Escape) {
            key.keyCode = 0;
            reject();
            return;
        }
        // The arrow keys step the spin of the box and still reach the box.
        if (key.receiver == txtSlot)
            slotSpin->setSpinValue(spinAfterKey(key.keyCode, slotSpin->spinValue()));
        else if (key.receiver == txtRev)
            revisionSpin->setSpinValue(spinAfterKey(key.keyCode, revisionSpin->spinValue()));
    });
}

void frmNewN::pairSpin(platform::SpinArrows *spin, QLineEdit *box)
{
    spin->setSpinRange(kSpinMin, kSpinMax);
    spin->setSingleStep(1);
    spin->setPageStep(1);
    spin->onSpin([this, box](int value) {
        box->setText(QString::number(value));
        if (isVisible())
            box->setFocus();
    });
    connect(box, &QLineEdit::textChanged, this,
            [spin](const QString &text) { spin->setSpinValue(spinFromText(text, spin->spinValue())); });
}

void frmNewN::cmdOK_Click()
{
    txtName->setText(txtName->text().trimmed());
    if (const std::optional<ModuleNameProblem> problem = checkModuleName(txtName->text())) {
        platform::MessageBoxRequest box;
        box.text = problem->message();
        box.icon = platform::MsgIcon::Exclamation;
        box.owner = this;
        platform::dialogs().messageBox(box);
        return;
    }
    // The name passed, and still no module is added: the student is told so
    // rather than left to look for it in the organizer.
    platform::MessageBoxRequest told;
    told.text = moduleNotAddedText(txtName->text());
    told.icon = platform::MsgIcon::Information;
    told.owner = this;
    platform::dialogs().messageBox(told);
    accept();
}

void showNewModule(const ModuleHandOver &handOver, QWidget *owner)
{
    frmNewN window(owner);
    window.lblType->setText(handOver.typeText);
    if (handOver.revision)
        window.txtRev->setText(*handOver.revision);
    platform::dialogs().runModal(window);
}

} // namespace varnholt::iomodules
