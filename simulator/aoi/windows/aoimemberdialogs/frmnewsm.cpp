/*
 * Asks for the description of a new scan mode routine and has AddScanModeRoutine make it.
 * showNewScanMode runs the dialog modally and reads the outcome from the window afterwards. OK
 * closes the dialog only when the routine was created; a refusal is told in a message box and
 * leaves the dialog open. The result is kept in m_result, so created stays false when the student
 * cancels, also after a refused OK.
 */
#include "simulator/aoi/windows/aoimemberdialogs/frmnewsm.h"
#include "platform/dialogs/helptopics.h"

#include "platform/dialogs/dialogs.h"
#include "platform/forms/textbox.h"
#include "platform/units.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace varnholt::aoi {

using platform::kTwipsPerPixel;

namespace {

// Places in twips, as the dialog is laid out, at 15 twips a pixel.
QRect twips(int left, int top, int width, int height) { return {left / kTwipsPerPixel, top / kTwipsPerPixel, width / kTwipsPerPixel, height / kTwipsPerPixel}; }

const QString kHelpFile = QString(platform::help::kRU5000);
const QString kHelpTopic = platform::help::kNewScanModeRoutine.page;

} // namespace

frmNewSM::frmNewSM(Simulator &sim, const QString &aoi, const QString &mode, QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_sim(sim), m_aoi(aoi)
{
    setObjectName(QStringLiteral("frmNewSM"));
    setWindowTitle(QStringLiteral("New Scan Mode Routine"));
    // At 15 twips a pixel this is 367 by 184. The division drops remainders: a button height of
    // 350 becomes 23.
    setFixedSize(5505 / kTwipsPerPixel, 2760 / kTwipsPerPixel);

    auto label = [this](const QString &text, QRect place) {
        auto *l = new QLabel(text, this);
        l->setGeometry(place);
        return l;
    };
    label(QStringLiteral("Name:"), twips(165, 210, 1000, 270));
    // This label is also where the mode is kept: cmdOK_Click passes its text on, so wording added
    // here would reach AddScanModeRoutine.
    lblMode = label(mode, twips(1215, 210, 1245, 270));
    label(QStringLiteral("Descrip-\ntion:"), twips(165, 600, 1000, 540));
    txtDescr = new platform::TextBox(this);
    txtDescr->setGeometry(twips(1200, 600, 2820, 750));
    txtDescr->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    label(QStringLiteral("Type:"), twips(165, 1440, 1000, 270));
    ImageCombo1 = new QComboBox(this);
    ImageCombo1->setGeometry(twips(1200, 1440, 2850, 375));
    ImageCombo1->addItems(scanModeRoutineTypes());
    // The first entry is the one type cmdOK_Click lets through, so the dialog opens ready for OK.
    ImageCombo1->setCurrentIndex(0);
    label(QStringLiteral("In Instruction:"), twips(165, 1920, 1350, 270));
    lblInstr = label(aoi, twips(1515, 1920, 3045, 270));
    chkRout = new QCheckBox(QStringLiteral("Open Routine"), this);
    // Wider than laid out: the caption must show whole in the desktop font.
    chkRout->setGeometry(twips(165, 2280, 1900, 375));

    auto button = [this](const QString &text, QRect place) {
        auto *b = new QPushButton(text, this);
        b->setGeometry(place);
        b->setAutoDefault(false); // Enter in the type list does nothing
        return b;
    };
    cmdOK = button(QStringLiteral("OK"), twips(4170, 150, 1125, 350));
    cmdCxl = button(QStringLiteral("Cancel"), twips(4170, 600, 1125, 350));
    cmdHelp = button(QStringLiteral("Help"), twips(4170, 1440, 1125, 350));
    // OK goes to its own handler and not to accept, because a refusal must keep the dialog open.
    connect(cmdOK, &QPushButton::clicked, this, &frmNewSM::cmdOK_Click);
    connect(cmdCxl, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdHelp, &QPushButton::clicked, this, &frmNewSM::cmdHelp_Click);
}

bool frmNewSM::openRoutineAsked() const { return chkRout->isChecked(); }

void frmNewSM::cmdOK_Click()
{
    if (ImageCombo1->currentIndex() > 0) {
        // The routine would be a ladder whatever the list said: the student
        // chooses the type the routine will have.
        platform::MessageBoxRequest box;
        // Both texts go in through one arg call, so a "%" sequence inside the first is not taken
        // for a place marker.
        box.text = QStringLiteral("The %1 routine cannot be made as %2: this simulator edits Ladder Diagram routines "
                                  "only. Choose Ladder Diagram.")
                       .arg(lblMode->text(), ImageCombo1->currentText());
        box.icon = platform::MsgIcon::Exclamation;
        box.owner = this;
        (void)platform::dialogs().messageBox(box);
        return;
    }
    // Runs again on each OK, so a second try replaces the refusal of the first.
    m_result = AddScanModeRoutine(m_sim, {m_aoi, lblMode->text(), txtDescr->toPlainText()});
    if (!m_result.created) {
        // The dialog stays, so the student can read why and cancel.
        platform::MessageBoxRequest box;
        box.text = m_result.message;
        box.icon = platform::MsgIcon::Exclamation;
        box.owner = this;
        (void)platform::dialogs().messageBox(box);
        return;
    }
    // Reached only with a created routine.
    accept();
}

void frmNewSM::cmdHelp_Click() { platform::dialogs().showHelp(kHelpFile, kHelpTopic, 0); }

NewScanModeOutcome showNewScanMode(Simulator &sim, const QString &aoi, const QString &mode, QWidget *owner)
{
    // The window lives on the stack until this function returns, so its result and check box can
    // still be read once the modal run has ended.
    frmNewSM window(sim, aoi, mode, owner);
    (void)platform::dialogs().runModal(window);
    // How the dialog was closed is not consulted; created decides. A ticked Open Routine followed
    // by Cancel gives false for both flags, so a caller is not told to open a routine that was not
    // made.
    return {window.result().created, window.result().created && window.openRoutineAsked(), window.result().routine};
}

} // namespace varnholt::aoi
