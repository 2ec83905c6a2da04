#include "simulator/app/organizer/frmfilen.h"
#include "platform/dialogs/helptopics.h"

#include "platform/dialogs/dialogs.h"
#include "platform/forms/formlayout.h"
#include "platform/forms/formregistry.h"
#include "simulator/state/simulator.h"

#include <QDir>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

namespace varnholt {

using platform::formlayout::twips;

frmFileN::frmFileN(Simulator &sim, NewControllerSteps &steps, QWidget *owner)
    : OrganizerDialog(QStringLiteral("frmFileN"), QStringLiteral("New Controller"), 6330, 3540, owner)
    , m_sim(sim)
    , m_steps(steps)
{
    // The form registry owns the window and deletes it when it unloads.
    setAttribute(Qt::WA_DeleteOnClose, false);
    label(QStringLiteral("Vendor:"), twips(240, 240, 1200, 255));
    label(QStringLiteral("Kestrel-Marsh"), twips(1560, 240, 3000, 255));
    label(QStringLiteral("Type:"), twips(240, 540, 1200, 255));
    label(QStringLiteral("5120-L63 ControlNexus5563 Controller"), twips(1560, 540, 4500, 255));
    label(QStringLiteral("Name:"), twips(240, 900, 1200, 255));
    txtName = lineEdit(twips(1560, 870, 3210, 315), QStringLiteral("txtName"));
    label(QStringLiteral("Description:"), twips(240, 1305, 1200, 255));
    txtContrDesc = textEdit(twips(1560, 1275, 3210, 870), QStringLiteral("txtContrDesc"));
    label(QStringLiteral("Create In:"), twips(240, 2340, 1200, 255));
    txtBrowse = lineEdit(twips(1560, 2310, 3210, 315), QStringLiteral("txtBrowse"));
    cmdBrowse = button(QStringLiteral("Browse"), twips(4890, 2295, 1200, 345), QStringLiteral("cmdBrowse"));
    cmdContrOK = button(QStringLiteral("OK"), twips(4890, 840, 1200, 345), QStringLiteral("cmdContrOK"));
    cmdContrCxl = button(QStringLiteral("Cancel"), twips(4890, 1260, 1200, 345), QStringLiteral("cmdContrCxl"));
    cmdHelp = button(QStringLiteral("Help"), twips(4890, 1680, 1200, 345), QStringLiteral("cmdHelp"));

    txtBrowse->setText(m_sim.FilePathAlone);
    // Typed and pasted text pass the same filter: the name becomes a file name.
    connect(txtName, &QLineEdit::textEdited, this, [this](const QString &text) {
        const QString filtered = filterNameText(text);
        if (filtered == text)
            return;
        const int cursor = txtName->cursorPosition();
        txtName->setText(filtered);
        txtName->setCursorPosition(cursor);
    });
    connect(cmdBrowse, &QPushButton::clicked, this, &frmFileN::cmdBrowse_Click);
    connect(cmdContrOK, &QPushButton::clicked, this, &frmFileN::cmdContrOK_Click);
    connect(cmdContrCxl, &QPushButton::clicked, this, &QWidget::close);
    connect(cmdHelp, &QPushButton::clicked, this, [] {
        platform::dialogs().showHelp(QString(platform::help::kProjectFile), platform::help::kNewController.page, 0);
    });
    watchKeys(txtName, [this] { cmdContrOK_Click(); });
}

void frmFileN::cmdBrowse_Click()
{
    const auto chosen = platform::dialogs().chooseFolder(QStringLiteral("Select a folder in which to create the project"),
                                                         StartFolder(txtBrowse->text(), QDir::currentPath()), this);
    txtBrowse->setText(browsedFolder(txtBrowse->text(), chosen));
}

void frmFileN::cmdContrOK_Click()
{
    NewControllerInput in;
    in.name = txtName->text();
    in.description = txtContrDesc->toPlainText();
    in.folder = txtBrowse->text();
    if (!NewControllerChecks(in, m_steps))
        return;
    // While the controller runs, the chain waits for the scan to stop; a
    // dialog closed meanwhile makes nothing.
    const QPointer<frmFileN> self(this);
    const ChainStart start = m_steps.whenIdle([self, in] {
        if (self && self->isVisible())
            self->build(in);
    });
    if (start == ChainStart::Refused)
        platform::MsgBox(kNewControllerBusy, platform::MsgButtons::OK, platform::MsgIcon::Exclamation);
}

void frmFileN::build(const NewControllerInput &in)
{
    if (!NewControllerBuild(m_sim, in, m_steps)) {
        // The replace question belongs to the main window, which takes the
        // keys when it closes: the student came back to type another name.
        raise();
        activateWindow();
        txtName->setFocus(Qt::OtherFocusReason);
        txtName->selectAll();
        return;
    }
    txtName->clear();
    txtContrDesc->clear();
    txtBrowse->clear();
    close();
}

frmFileN &showNewController(platform::FormRegistry &forms, Simulator &sim, NewControllerSteps &steps, QWidget *owner)
{
    QWidget &window = forms.form(QStringLiteral("frmFileN"),
                                 [&sim, &steps] { return std::make_unique<frmFileN>(sim, steps); });
    forms.showModeless(window, owner);
    return static_cast<frmFileN &>(window);
}

} // namespace varnholt
