#include "simulator/editing/windows/crossrefwindow/frmgoto.h"
#include "platform/dialogs/helptopics.h"

#include "platform/dialogs/dialogs.h"
#include "simulator/state/simulator.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace varnholt {

using namespace crossref;

frmGoTo::frmGoTo(Simulator &sim, GoToHost &host, QWidget *owner) : QDialog(owner), m_sim(sim), m_host(host)
{
    setObjectName(QStringLiteral("frmGoTo"));
    setWindowTitle(QStringLiteral("Go To"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    // Pixels: the captions of this toolkit's font need more room than the
    // dialog's twips layout gives them.
    setFixedSize(400, 122);
    auto place = [this](QWidget *w, int left, int top, int width, int height) {
        w->setParent(this);
        w->setGeometry(left, top, width, height);
    };
    m_list = new QListWidget;
    m_list->setObjectName(QStringLiteral("List1"));
    m_list->addItems({"Cross Reference", "Edit", "Monitor", "Tag"});
    place(m_list, 10, 26, 116, 86);
    m_lblSet = new QLabel(QStringLiteral("Set row selection on tag:"));
    m_lblSet->setObjectName(QStringLiteral("lblSet"));
    place(m_lblSet, 134, 8, 170, 16);
    m_txtSet = new QLineEdit(QStringLiteral("txtSet"));
    m_txtSet->setObjectName(QStringLiteral("txtSet"));
    place(m_txtSet, 134, 26, 160, 22);
    m_chkAuto = new QCheckBox(QStringLiteral("Auto Navigate"));
    m_chkAuto->setObjectName(QStringLiteral("chkAuto"));
    m_chkAuto->setChecked(true);
    place(m_chkAuto, 134, 54, 160, 20);
    m_lblEnter = new QLabel(QStringLiteral("Enter a Rung Number or the word 'End'."));
    m_lblEnter->setObjectName(QStringLiteral("lblEnter"));
    m_lblEnter->setWordWrap(true);
    place(m_lblEnter, 134, 76, 160, 36);
    m_cmdGoTo = new QPushButton(QStringLiteral("Go To"));
    m_cmdGoTo->setObjectName(QStringLiteral("cmdGoTo"));
    m_cmdGoTo->setDefault(true);
    place(m_cmdGoTo, 306, 8, 84, 26);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"));
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    place(cancel, 306, 40, 84, 26);
    auto *help = new QPushButton(QStringLiteral("Help"));
    help->setObjectName(QStringLiteral("cmdHelp"));
    place(help, 306, 72, 84, 26);

    connect(m_list, &QListWidget::currentRowChanged, this, [this] { List1_Click(); });
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { cmdGoto_Click(); });
    connect(m_cmdGoTo, &QPushButton::clicked, this, [this] { cmdGoto_Click(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, [this] { cmdHelp_Click(); });
    // The dialog sees every key before its controls: Alt with G, W or A
    // moves the focus wherever it is.
    for (QWidget *w : std::initializer_list<QWidget *>{m_txtSet, m_list, m_chkAuto, m_cmdGoTo})
        w->installEventFilter(this);
    connect(m_txtSet, &QLineEdit::textEdited, this, [this](const QString &text) { typed(text); });
}

void frmGoTo::open(const editor::GoToRequest &request, const QString &aoiToUse)
{
    PasstxtSet = request.PasstxtSet;
    AOIToUse = aoiToUse;
    m_txtSet->setText(request.txtSet);
    m_txtSet->selectAll();
    m_list->blockSignals(true);
    m_list->clear();
    m_list->addItems(request.list);
    m_list->blockSignals(false);
    m_list->setCurrentRow(request.selected); // its set-up runs, as a choice would
    if (m_list->currentRow() == request.selected)
        List1_Click();
}

std::optional<QString> frmGoTo::instructionScope() const
{
    if (AOIToUse.isEmpty())
        return std::nullopt;
    return AOIToUse;
}

QStringList frmGoTo::items() const
{
    QStringList out;
    for (int i = 0; i < m_list->count(); ++i)
        out << m_list->item(i)->text();
    return out;
}

GoToContext frmGoTo::context() const
{
    GoToContext c;
    c.PasstxtSet = PasstxtSet;
    c.latestRout = m_sim.Routines.Organizer.LatestRout;
    c.rungSel = m_sim.Routines.RungSel;
    c.tagViewVisible = m_host.etVisible() || m_host.fvVisible();
    c.ladderVisible = m_host.ladderVisible();
    c.aoiViewOpen = m_host.aoiViewOpen();
    return c;
}

void frmGoTo::List1_Click()
{
    m_lblEnter->hide();
    m_chkAuto->hide();
    const GoToItemSetup s = goToItemSetup(items(), m_list->currentRow(), context());
    if (!s.caption.isEmpty())
        m_lblSet->setText(s.caption);
    if (s.text) {
        m_txtSet->setText(*s.text);
        m_txtSet->selectAll();
    }
    m_txtSet->setEnabled(s.editable);
    if (s.editable)
        m_txtSet->setFocus(); // typing replaces the selected text
    m_chkAuto->setVisible(s.showAuto);
    m_lblEnter->setVisible(s.showEnter);
}

void frmGoTo::cmdGoto_Click()
{
    const QString name = PasstxtSet;
    GoToHost &host = m_host;
    switch (goToDestination(items(), m_list->currentRow())) {
    case GoToDestination::None: // the dialog stays open for another choice
        platform::MsgBox(noDestinationMessage(items(), m_list->currentRow()), platform::MsgButtons::OK,
                         platform::MsgIcon::Exclamation);
        return;
    case GoToDestination::TagCrossRef:
        accept();
        host.closeDefinitionWindow();
        // A parameter or local tag is searched in its instruction.
        host.showCrossRef(0, name, instructionScope());
        return;
    case GoToDestination::ContextCrossRef: {
        accept();
        host.closeDefinitionWindow();
        // A tag over a tag view; over the ladder the routine on view; over
        // an instruction's edit or monitor view its member; with none of
        // them the pane comes back with the type it showed last.
        if (host.etVisible() || host.fvVisible()) {
            host.showCrossRef(0, name, std::nullopt);
            return;
        }
        if (!host.ladderVisible()) {
            if (host.aoiViewOpen())
                host.showCrossRef(0, name, instructionScope());
            else
                host.showLastTypeCrossRef(name);
            return;
        }
        // From the ladder: the routine on view, in its instruction's scope
        // when it is one of an Add-On Instruction's routines.
        const QString rout = m_sim.Routines.Organizer.LatestRout;
        const QString aoi = instructionNameRule(rout);
        host.showCrossRef(2, routineNameRule(rout), aoi.isEmpty() ? std::optional<QString>(m_sim.Routines.Organizer.LatestProg)
                                                                    : std::optional<QString>(aoi));
        return;
    }
    // A tag view shown already needs nothing more; from the ladder the
    // operand's own view opens on its row; from an instruction's window the
    // instruction's own view.
    case GoToDestination::EditTag:
        accept();
        if (host.etVisible())
            return;
        if (!host.fvVisible() && !AOIToUse.isEmpty()) {
            host.closeDefinitionWindow();
            host.openAOIView(true, AOIToUse, name);
        } else {
            host.editTags(name);
        }
        return;
    case GoToDestination::EditTagOrRoutine:
        accept(); // the routine is in the editor already
        if (host.fvVisible())
            host.editTags(name);
        else if (!host.etVisible() && !host.ladderVisible() && host.aoiEditOpen() && !AOIToUse.isEmpty())
            host.openAOIView(true, AOIToUse, name);
        return;
    case GoToDestination::MonitorTag:
        accept();
        if (host.fvVisible())
            return;
        if (!host.etVisible() && !AOIToUse.isEmpty()) {
            host.closeDefinitionWindow();
            host.openAOIView(false, AOIToUse, name);
        } else {
            host.monitorTags(name);
        }
        return;
    case GoToDestination::TagProperties:
        accept();
        // A parameter or local tag: its instruction's entry by name, never
        // the row some other open view happens to show.
        if (!host.etVisible() && !host.fvVisible() && !AOIToUse.isEmpty()) {
            host.closeDefinitionWindow();
            host.memberProperties(AOIToUse, name);
            return;
        }
        // An operand of an instruction's own logic is one of its members:
        // no controller tag of that name would be found.
        if (!host.etVisible() && !host.fvVisible() && host.ladderVisible()) {
            if (const auto member = routineMember(m_sim, m_sim.Routines.Organizer.LatestRout, name)) {
                if (!member->message.isEmpty())
                    platform::MsgBox(member->message, platform::MsgButtons::OK, platform::MsgIcon::Exclamation);
                else
                    host.memberProperties(member->aoi, member->member);
                return;
            }
        }
        host.tagProperties(name);
        return;
    case GoToDestination::RoutineProperties:
        accept();
        host.routineProperties();
        return;
    case GoToDestination::SelectRow: {
        const QStringList rows = host.rowNames();
        const int row = prefixMatch(rows, name);
        if (row >= 0)
            host.selectRow(row);
        else
            platform::MsgBox(noRowMessage(rows, name), platform::MsgButtons::OK, platform::MsgIcon::Exclamation);
        return; // the dialog stays open
    }
    case GoToDestination::Rung: {
        if (!host.ladderVisible()) {
            accept();
            return;
        }
        const RungEntry entry = goToRung(m_txtSet->text(), host.lastRung());
        if (!entry.rung) {
            platform::MsgBox(entry.message, platform::MsgButtons::OK, platform::MsgIcon::Exclamation);
            m_txtSet->setFocus();
            m_txtSet->selectAll();
            return; // kept open for another try
        }
        accept();
        host.MouseUpTheSel(*entry.rung, 0);
        return;
    }
    }
}

void frmGoTo::cmdHelp_Click()
{
    platform::dialogs().showHelp(QString(platform::help::kRU5000), platform::help::kGoTo.page, 0);
}

void frmGoTo::typed(const QString &text)
{
    // Backspace and Delete take the completion away; they never complete.
    const bool deleting = m_deleting;
    m_deleting = false;
    if (deleting || goToDestination(items(), m_list->currentRow()) != GoToDestination::SelectRow)
        return;
    const QStringList names = m_host.rowNames();
    const int row = prefixMatch(names, text);
    if (row < 0 || text.isEmpty())
        return;
    if (m_chkAuto->isChecked())
        m_host.selectRow(row);
    const QString full = names[row].trimmed();
    const int typedLength = int(text.size());
    m_txtSet->setText(full);
    m_txtSet->setSelection(typedLength, int(full.size()) - typedLength);
}

bool frmGoTo::altFocusKey(const QKeyEvent &key)
{
    if (!(key.modifiers() & Qt::AltModifier))
        return false;
    QWidget *to = key.key() == Qt::Key_G   ? static_cast<QWidget *>(m_cmdGoTo)
                  : key.key() == Qt::Key_W ? static_cast<QWidget *>(m_list)
                  : key.key() == Qt::Key_A ? static_cast<QWidget *>(m_chkAuto)
                                           : nullptr;
    if (!to)
        return false;
    to->setFocus();
    return true;
}

bool frmGoTo::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && altFocusKey(*static_cast<QKeyEvent *>(event)))
        return true;
    if (watched == m_txtSet && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        m_deleting = key == Qt::Key_Backspace || key == Qt::Key_Delete;
    }
    return QDialog::eventFilter(watched, event);
}

void frmGoTo::keyPressEvent(QKeyEvent *event)
{
    // Alt with G, W or A moves the focus to the Go To button, the list and
    // Auto Navigate; they press nothing (Enter is the key that goes).
    if (altFocusKey(*event))
        return;
    switch (event->key()) {
    case Qt::Key_Escape: reject(); return;
    case Qt::Key_F1: m_host.instrHelp(); return;
    case Qt::Key_Return:
    case Qt::Key_Enter: cmdGoto_Click(); return;
    default: break;
    }
    QDialog::keyPressEvent(event);
}

} // namespace varnholt
