/*
 * Collects the name, texts and revision of a new Add-On Instruction and hands them to CreateNewAOI
 * when OK is pressed. Typing in the name and revision boxes is filtered after each edit, and
 * revisionBox ties each revision box to its spin arrows in both directions. A refused creation
 * shows its message and leaves the dialog open with the entries intact; a successful one closes
 * it. showNewAOI returns while the dialog is still open, so creation happens later, from ok().
 */
#include "simulator/aoi/windows/aoidialogs/newaoidialog.h"
#include "platform/dialogs/helptopics.h"

#include "platform/controls/spinarrows.h"
#include "platform/dialogs/dialogs.h"
#include "platform/forms/formlayout.h"
#include "platform/forms/keycodes.h"
#include "platform/forms/keypreview.h"
#include "platform/images/images.h"
#include "simulator/state/simulator.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>

namespace varnholt {

namespace {

using platform::formlayout::twips;

// The text of a box after typing, each character through filter (std::nullopt
// drops it), the caret kept after the characters before it.
template <class Filter>
void filterBox(QLineEdit *box, Filter filter)
{
    // The whole text is filtered again, so pasted characters are checked as well as typed ones. If
    // the filter drops the a of "1a2" with the caret at 2, the text becomes "12" and the caret 1,
    // still just after the 1.
    const QString text = box->text();
    const int caret = box->cursorPosition();
    QString kept;
    int keptCaret = 0;
    for (int i = 0; i < text.size(); ++i) {
        const std::optional<QChar> c = filter(text[i]);
        if (!c)
            continue;
        kept += *c;
        if (i < caret)
            ++keptCaret;
    }
    // Nothing was dropped or replaced, so the box is left alone: setText would clear its undo
    // history and move the caret.
    if (kept == text)
        return;
    // The correction is silent, so listeners to the box's change signals do not hear of it as a
    // second change.
    const QSignalBlocker block(box);
    box->setText(kept);
    box->setCursorPosition(keptCaret);
}

} // namespace

frmNewAOI::frmNewAOI(Simulator &sim, NewAOIHooks hooks, QWidget *owner)
    : OrganizerDialog(QStringLiteral("frmNewAOI"), QStringLiteral("New Add-On Instruction"), 6960, 5160, owner),
      m_sim(sim), m_hooks(std::move(hooks))
{
    label(QStringLiteral("Name:"), twips(120, 180, 1200, 255));
    txtName = lineEdit(twips(1380, 120, 3960, 315), QStringLiteral("txtName"));
    label(QStringLiteral("Description:"), twips(120, 600, 1200, 255));
    txtDesc = textEdit(twips(1380, 540, 3960, 900), QStringLiteral("txtDesc"));
    txtDesc->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    label(QStringLiteral("Type:"), twips(120, 1620, 1200, 255));
    ImageCombo1 = platform::formlayout::place(new QComboBox(this), twips(1380, 1560, 3960, 315),
                                              QStringLiteral("ImageCombo1"));
    const QStringList types{QStringLiteral("Ladder Diagram"), QStringLiteral("Function Block Diagram"),
                            QStringLiteral("Structured Text")};
    // Matched to types by position: picture 9 goes with the first entry, 14 with the second and 15
    // with the third.
    const int pictures[] = {9, 14, 15};
    for (int i = 0; i < types.size(); ++i)
        ImageCombo1->addItem(QIcon(QPixmap::fromImage(platform::images::organizerImage(pictures[i]))), types[i]);
    ImageCombo1->setCurrentIndex(0);

    label(QStringLiteral("Revision:"), twips(120, 2040, 1200, 255));
    txtMajor = lineEdit(twips(1380, 1980, 660, 315), QStringLiteral("txtMajor"));
    VScroll2 = platform::formlayout::place(new platform::SpinArrows(this), twips(2040, 1980, 240, 315),
                                           QStringLiteral("VScroll2"));
    label(QStringLiteral("."), twips(2340, 2040, 120, 255));
    txtMinor = lineEdit(twips(2460, 1980, 660, 315), QStringLiteral("txtMinor"));
    VScroll1 = platform::formlayout::place(new platform::SpinArrows(this), twips(3120, 1980, 240, 315),
                                           QStringLiteral("VScroll1"));
    label(QStringLiteral("Extended Text:"), twips(3480, 2040, 1200, 255));
    txtExt = lineEdit(twips(4620, 1980, 720, 315), QStringLiteral("txtExt"));
    // The arrows get their range here, before their first values are set below.
    revisionBox(txtMajor, VScroll2);
    revisionBox(txtMinor, VScroll1);
    txtMajor->setText(QStringLiteral("1"));
    txtMinor->setText(QStringLiteral("0"));
    {
        // The arrows start at the same 1 and 0 as the boxes, so the first spin continues from what
        // is shown. Signals are blocked because the spin handler rewrites its box and takes the
        // focus.
        const QSignalBlocker b2(VScroll2), b1(VScroll1);
        VScroll2->setSpinValue(1);
        VScroll1->setSpinValue(0);
    }

    label(QStringLiteral("Revision Note:"), twips(120, 2460, 1200, 255));
    txtRevNote = textEdit(twips(1380, 2400, 3960, 900), QStringLiteral("txtRevNote"));
    txtRevNote->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    label(QStringLiteral("Vendor:"), twips(120, 3480, 1200, 255));
    txtVendor = lineEdit(twips(1380, 3420, 3960, 315), QStringLiteral("txtVendor"));
    chkRout = platform::formlayout::place(new QCheckBox(QStringLiteral("Open Logic Routine"), this),
                                          twips(1380, 3960, 3000, 300), QStringLiteral("chkRout"));
    chkDefn = platform::formlayout::place(new QCheckBox(QStringLiteral("Open Definition"), this),
                                          twips(1380, 4320, 3000, 300), QStringLiteral("chkDefn"));
    chkRout->setChecked(true);
    chkDefn->setChecked(true);

    cmdOK = button(QStringLiteral("OK"), twips(5580, 120, 1215, 375), QStringLiteral("cmdOK"));
    cmdCxl = button(QStringLiteral("Cancel"), twips(5580, 600, 1215, 375), QStringLiteral("cmdCxl"));
    cmdHelp = button(QStringLiteral("Help"), twips(5580, 1080, 1215, 375), QStringLiteral("cmdHelp"));
    connect(cmdOK, &QPushButton::clicked, this, &frmNewAOI::ok);
    connect(cmdCxl, &QPushButton::clicked, this, &QDialog::close);
    connect(cmdHelp, &QPushButton::clicked, this,
            [this] { openHelp(platform::help::kNewAddOnInstruction); });

    // textEdited fires for the user's edits and not for setText, so a name set from code does not
    // pass through this filter.
    connect(txtName, &QLineEdit::textEdited, this, [this] { filterBox(txtName, newAOINameKey); });
    // Enter never presses OK; Escape closes; Up and Down step a revision box.
    platform::setKeyPreview(*this, [this](platform::KeyMessage &key) {
        if (key.kind != platform::KeyMessage::Kind::Down)
            return;
        if (key.keyCode == platform::keys::Escape) {
            key.keyCode = 0;
            close();
            return;
        }
        // Return is stopped for the name box alone; in the description and revision note boxes it
        // passes on, so a new line can be typed there.
        if (key.keyCode == platform::keys::Return && key.receiver == txtName) {
            key.keyCode = 0;
            return;
        }
        for (QLineEdit *box : {txtMajor, txtMinor}) {
            if (key.receiver != box || (key.keyCode != platform::keys::Up && key.keyCode != platform::keys::Down))
                continue;
            // The direction is read from the key code, so the code may be zeroed only after this
            // step. setText does not fire textEdited, so the typing filter does not run over the
            // stepped value.
            box->setText(revisionStepped(box->text(), key.keyCode == platform::keys::Up ? 1 : -1));
            key.keyCode = 0;
        }
    });
}

// Keeps one revision box and its arrows in step: a spin writes the box at once, while typed text
// reaches the arrows when editing finishes. Both pointers are captured by the handlers, so box and
// bar must live as long as each other.
void frmNewAOI::revisionBox(QLineEdit *box, platform::SpinArrows *bar)
{
    bar->setSpinRange(0, kMaxAOIRevision);
    bar->setSingleStep(1);
    connect(box, &QLineEdit::textEdited, this, [box] {
        filterBox(box, [](QChar c) { return revisionKeyPasses(c) ? std::optional<QChar>(c) : std::nullopt; });
    });
    // Focus moves to the box after a spin, so the Up and Down keys then step the same number.
    bar->onSpin([box](int value) {
        box->setText(QString::number(value));
        box->setCursorPosition(int(box->text().size()));
        box->setFocus();
    });
    connect(box, &QLineEdit::editingFinished, this, [box, bar] {
        // Without the block, setting the arrows could run the spin handler, whose setFocus would
        // pull the focus back to the box the user is just leaving.
        const QSignalBlocker block(bar);
        bar->setSpinValue(revisionNumber(box->text()));
        box->deselect();
    });
}

// Takes the boxes as they stand, with the revision parts still text. Nothing is checked here;
// CreateNewAOI decides whether the entries are accepted.
NewAOIForm frmNewAOI::form() const
{
    NewAOIForm f;
    f.name = txtName->text();
    f.description = txtDesc->toPlainText();
    f.major = txtMajor->text();
    f.minor = txtMinor->text();
    f.extension = txtExt->text();
    f.revisionNote = txtRevNote->toPlainText();
    f.vendor = txtVendor->text();
    f.openRoutine = chkRout->isChecked();
    f.openDefinition = chkDefn->isChecked();
    return f;
}

void frmNewAOI::ok()
{
    // This works on the box itself and must come before form(), which reads the name from there.
    trimmedName(*txtName);
    // The date stamp is taken in UTC when OK is pressed, not when the dialog was opened.
    const NewAOIOutcome outcome =
        CreateNewAOI(m_sim, form(), AOIStampDate(QDateTime::currentDateTimeUtc()), AOIStampAuthor(), m_hooks);
    // Returning without close() lets the user correct the entry and press OK again.
    if (!outcome.created) {
        platform::MsgBox(outcome.message, platform::MsgButtons::OK, platform::MsgIcon::Exclamation);
        return;
    }
    close();
}

frmNewAOI &showNewAOI(Simulator &sim, NewAOIHooks hooks, QWidget *owner, bool modalToOwner)
{
    auto *dialog = new frmNewAOI(sim, std::move(hooks), owner);
    // Modality has to be set before show(), since Qt does not apply a change to a window already
    // visible. Window modality blocks the owner's windows and not the whole application.
    if (modalToOwner)
        dialog->setWindowModality(Qt::WindowModal);
    // show() does not wait for an answer, so the reference returned below is to a dialog still
    // being filled in.
    dialog->show();
    dialog->txtName->setFocus();
    return *dialog;
}

} // namespace varnholt
