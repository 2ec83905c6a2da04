#include "simulator/aoi/windows/aoimemberdialogs/memberdialogs.h"
#include "simulator/aoi/checkrefusal.h"
#include "platform/dialogs/helptopics.h"

#include "platform/dialogs/dialogs.h"
#include "platform/forms/textbox.h"
#include "platform/units.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/datatypes/datatypecatalog.h"
#include "simulator/tags/windows/typedialog/ddlg.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

namespace varnholt::aoi {

using platform::kTwipsPerPixel;

namespace {


QString typeDefault(const QString &dataType)
{
    if (dataType == u"REAL")
        return QStringLiteral("0.0");
    if (dataType == u"SINT" || dataType == u"INT" || dataType == u"DINT" || dataType == u"BOOL")
        return QStringLiteral("0");
    return {};
}

QString baseOf(const QString &dataType)
{
    const qsizetype open = dataType.indexOf(u'[');
    return open < 0 ? dataType : dataType.left(open);
}

} // namespace

MemberEntryDialog::MemberEntryDialog(Simulator &sim, EntryDialog kind, QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_sim(sim), m_kind(kind), m_styles(initialStyles(kind))
{
    setFixedSize(470, 300);
    auto label = [this](const QString &text, int y) {
        auto *l = new QLabel(text, this);
        l->setGeometry(12, y, 90, 22);
    };
    label(QStringLiteral("Name:"), 14);
    txtName = new QLineEdit(this);
    txtName->setGeometry(104, 12, 240, 24);
    txtName->installEventFilter(this);
    label(QStringLiteral("Description:"), 44);
    txtDesc = new platform::TextBox(this);
    txtDesc->setGeometry(104, 44, 240, 60);
    txtDesc->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    label(QStringLiteral("Usage:"), 114);
    cmbUsage = new QComboBox(this);
    cmbUsage->setGeometry(104, 112, 240, 24);
    cmbUsage->addItems(usageEntries());
    cmbUsage->setCurrentIndex(1);
    label(QStringLiteral("Data Type:"), 146);
    txtDataType = new QLineEdit(QStringLiteral("DINT"), this);
    txtDataType->setGeometry(104, 144, 210, 24);
    txtDataType->installEventFilter(this);
    picDataType = new QPushButton(QStringLiteral("..."), this);
    picDataType->setGeometry(318, 144, 26, 24);
    picDataType->setAutoDefault(false);
    // The picture beside the box opens the picker without taking the focus:
    // the box is not left, so its check waits until the student leaves it.
    picDataType->setFocusPolicy(Qt::NoFocus);
    label(QStringLiteral("Style:"), 178);
    cmbStyle = new QComboBox(this);
    cmbStyle->setGeometry(104, 176, 240, 24);
    showStyles(m_styles);
    chkReqd = new QCheckBox(QStringLiteral("Required"), this);
    chkReqd->setGeometry(104, 208, 110, 22);
    chkVisible = new QCheckBox(QStringLiteral("Visible"), this);
    chkVisible->setGeometry(220, 208, 110, 22);
    label(QStringLiteral("Instruction:"), 240);
    txtInstr = new QLineEdit(this);
    txtInstr->setGeometry(104, 238, 240, 24);
    txtInstr->setReadOnly(true);
    txtInstr->setFrame(false);
    txtInstr->setStyleSheet(QStringLiteral("background: palette(button);"));

    auto button = [this](const QString &text, int y) {
        auto *b = new QPushButton(text, this);
        b->setGeometry(362, y, 96, 28);
        b->setAutoDefault(false);
        return b;
    };
    cmdOK = button(QStringLiteral("OK"), 12);
    cmdCxl = button(QStringLiteral("Cancel"), 46);
    cmdHelp = button(QStringLiteral("Help"), 114);
    connect(cmdCxl, &QPushButton::clicked, this, &QWidget::close);
    connect(cmbUsage, &QComboBox::activated, this, &MemberEntryDialog::usageClicked);
    connect(chkReqd, &QCheckBox::clicked, this, &MemberEntryDialog::requiredClicked);
    connect(chkVisible, &QCheckBox::clicked, this, [this] { edited(); });
    connect(cmbStyle, &QComboBox::activated, this, [this] {
        if (m_ignoreClick) {
            m_ignoreClick = false;
            return;
        }
        edited();
    });
    connect(txtDesc, &QPlainTextEdit::textChanged, this, [this] { edited(); });
    connect(txtName, &QLineEdit::textChanged, this, [this] { edited(); });
    connect(txtDataType, &QLineEdit::textChanged, this, &MemberEntryDialog::dataTypeChanged);
    connect(picDataType, &QPushButton::clicked, this, &MemberEntryDialog::pickType);
}

void MemberEntryDialog::setHooks(MemberDialogHooks hooks)
{
    m_hooks = std::move(hooks);
}

bool MemberEntryDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtDataType && event->type() == QEvent::FocusOut) {
        // Going to another window (the picker, a message) is no leaving of
        // the box: the student comes back to it there.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && isVisible())
            checkDataTypeBox();
        return QDialog::eventFilter(watched, event);
    }
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    if (watched == txtDataType && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
        if (m_kind == EntryDialog::New)
            return QDialog::eventFilter(watched, event); // the form's Enter runs OK
        pickType();
        return true;
    }
    if (watched != txtName || key->text().isEmpty())
        return QDialog::eventFilter(watched, event);
    const QChar typed = key->text().at(0);
    if (typed == u'\r' && m_kind == EntryDialog::New)
        return QDialog::eventFilter(watched, event);
    // A shortcut (Ctrl+A, Ctrl+C, Ctrl+V, Ctrl+X, Ctrl+Z) or another key
    // that types no printable character does its usual edit; only a typed
    // character no name holds becomes "_".
    if (typed != u'\r' && (!typed.isPrint() || (key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))))
        return QDialog::eventFilter(watched, event);
    const std::optional<QChar> kept = filterNameKey(m_kind, typed);
    if (!kept)
        return true;
    if (*kept != typed) {
        txtName->insert(QString(*kept));
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

MemberRequest MemberEntryDialog::request() const
{
    MemberRequest r;
    r.aoi = m_aoi;
    r.name = txtName->text().trimmed();
    r.dataType = txtDataType->text().trimmed();
    r.usage = cmbUsage->currentText();
    r.style = cmbStyle->isEnabled() ? cmbStyle->currentText() : QString();
    r.description = txtDesc->toPlainText();
    r.required = chkReqd->isChecked();
    r.visible = chkVisible->isChecked();
    return r;
}

bool MemberEntryDialog::store(MemberRequest rq)
{
    const MemberResult result = AoiMemberStore(m_sim).rewrite(std::move(rq));
    if (!result.accepted) {
        platform::MessageBoxRequest box;
        box.text = result.message;
        box.title = result.title;
        box.icon = platform::MsgIcon::Exclamation;
        box.owner = this;
        (void)platform::dialogs().messageBox(box);
        return false;
    }
    if (!result.changed)
        return true;
    // A new or edited member is part of the project: opening another one or
    // quitting now asks to save it first.
    m_sim.FileChgd = true;
    if (m_hooks.viewsChanged)
        m_hooks.viewsChanged(m_aoi);
    return true;
}

bool MemberEntryDialog::refuseTakenName(const QString &name, const QString &originalName,
                                        Qt::CaseSensitivity letterCase)
{
    if (!otherMemberNamed(m_sim.Types, m_aoi, name, originalName, letterCase))
        return false;
    platform::MessageBoxRequest box;
    box.text = QStringLiteral("Error in member. The member name was used on more than one member.");
    box.icon = platform::MsgIcon::Exclamation;
    box.owner = this;
    (void)platform::dialogs().messageBox(box);
    return true;
}

void MemberEntryDialog::selectUsage(int index, bool applyRules)
{
    cmbUsage->setCurrentIndex(index);
    if (applyRules)
        usageClicked(index);
}

void MemberEntryDialog::showStyles(const StyleBox &box)
{
    m_ignoreClick = true;
    cmbStyle->clear();
    cmbStyle->addItems(box.entries);
    cmbStyle->setCurrentIndex(box.current);
    cmbStyle->setEnabled(box.enabled);
    m_ignoreClick = false;
}

FlagBoxes MemberEntryDialog::flags() const
{
    return {chkReqd->isChecked(), chkReqd->isEnabled(), chkVisible->isChecked(), chkVisible->isEnabled()};
}

void MemberEntryDialog::syncFlags(const FlagBoxes &b)
{
    chkReqd->setChecked(b.required);
    chkReqd->setEnabled(b.requiredEnabled);
    chkVisible->setChecked(b.visible);
    chkVisible->setEnabled(b.visibleEnabled);
}

void MemberEntryDialog::usageClicked(int index)
{
    FlagBoxes b = flags();
    applyUsage(index, b);
    syncFlags(b);
    usagePicked(index);
    edited();
}

void MemberEntryDialog::requiredClicked()
{
    FlagBoxes b = flags();
    applyRequired(cmbUsage->currentIndex(), b);
    syncFlags(b);
    edited();
}

void MemberEntryDialog::dataTypeChanged(const QString &text)
{
    applyDataType(m_kind, text, m_styles);
    showStyles(m_styles);
    edited();
}

void MemberEntryDialog::pickType()
{
    // An Input or Output parameter holds one value: the picker opens with
    // the Dim 0 spin closed, from either dialog. The dimension fields ask
    // New Parameter or Local Tag for its usage while it is on screen
    // (registered there), which closes the Dim 0 box as well.
    SelectDataTypeRequest request;
    const int usage = cmbUsage->currentIndex();
    request.dim0SpinClosed = usage == 1 || usage == 2;
    request.typeText = txtDataType->text();
    request.receiver = this;
    request.owner = this;
    request.position = mapToGlobal(QPoint(0, 430 / kTwipsPerPixel));
    (void)showSelectDataType(m_sim.Types, request);
    edited();
}

void MemberEntryDialog::checkDataTypeBox()
{
    // A type the project does not know is told as the box is left; the text
    // stays, and the focus goes where the student took it.
    if (m_checkingType || dataTypeListed(DataTypeCatalog(m_sim.Types), txtDataType->text().trimmed()))
        return;
    m_checkingType = true;
    platform::MessageBoxRequest box;
    box.text = dataTypeNotFoundText();
    box.title = QStringLiteral("New Tag");
    box.icon = platform::MsgIcon::Exclamation;
    box.owner = this;
    (void)platform::dialogs().messageBox(box);
    m_checkingType = false;
}

bool MemberEntryDialog::tellRefusal(const CheckResult &checked)
{
    if (checked.accepted)
        return false;
    showCheckRefusal(checked, this);
    return true;
}

bool MemberEntryDialog::receiveDataType(const QString &typeText)
{
    // The chosen type is judged for the member the dialog is about, as a
    // local tag's or a parameter's by its usage; a refused one keeps the
    // picker open with it, and the box keeps what it held.
    const CheckResult checked = checkChosenType(m_sim.Types, m_aoi, txtName->text(), cmbUsage->currentIndex(), typeText);
    if (tellRefusal(checked))
        return false;
    txtDataType->setText(checked.text.isEmpty() ? typeText : checked.text);
    return true;
}

void MemberEntryDialog::showHelp(const platform::help::Topic &topic)
{
    platform::dialogs().showHelp(topic.file, topic.page, 0);
}

frmEdtPL::frmEdtPL(Simulator &sim, QWidget *owner) : MemberEntryDialog(sim, EntryDialog::Properties, owner)
{
    setObjectName(QStringLiteral("frmEdtPL"));
    cmdApply = new QPushButton(QStringLiteral("Apply"), this);
    cmdApply->setGeometry(362, 80, 96, 28);
    cmdApply->setAutoDefault(false);
    cmdApply->setEnabled(false);
    connect(cmdApply, &QPushButton::clicked, this, [this] { (void)cmdApply_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, &frmEdtPL::cmdOK_Click);
    connect(cmdHelp, &QPushButton::clicked, this,
            [this] { showHelp(platform::help::kMemberProperties); });
}

void frmEdtPL::edited() { cmdApply->setEnabled(true); }

void frmEdtPL::open(const QString &aoi, const QString &name)
{
    m_aoi = aoi;
    m_nameComingIn = name;
    m_recorded = FillFromTables(m_sim.Types, aoi, name);
    txtName->setText(name);
    txtName->selectAll();
    txtDesc->setPlainText(m_recorded.description);
    const QString &u = m_recorded.usage;
    const int usage = u.contains(u"Input")    ? 1
                      : u.contains(u"Output") ? 2
                      : u.contains(u"InOut")  ? 3
                      : u.contains(u"Local")  ? 0
                                              : -1;
    if (usage >= 0)
        selectUsage(usage, false);
    txtDataType->setText(m_recorded.dataType);
    txtInstr->setText(aoi);
    const int style = cmbStyle->findText(m_recorded.style);
    if (style >= 0 && !m_recorded.style.isEmpty()) {
        m_ignoreClick = true;
        cmbStyle->setCurrentIndex(style);
        m_ignoreClick = false;
    }
    // The boxes show the stored flags. A local tag has none and an InOut is
    // always both, so there they are greyed: a tick the rewrite would drop
    // or undo is not offered. An Input or Output opens with both boxes
    // enabled, also when Required is ticked: the Required rule ties Visible
    // to Required only once the student clicks Required (the usage and
    // Required rules act on clicks, the fill is none).
    FlagBoxes b{m_recorded.required, true, m_recorded.visible, true};
    applyUsage(usage, b);
    if (usage == 1 || usage == 2)
        b.visibleEnabled = true;
    chkReqd->setChecked(b.required);
    chkReqd->setEnabled(b.requiredEnabled);
    chkVisible->setChecked(b.visible);
    chkVisible->setEnabled(b.visibleEnabled);
    setWindowTitle(QStringLiteral("Parameter/Local Tag Properties - ") + name);
    cmdApply->setEnabled(false);
}

void frmEdtPL::refreshStored()
{
    if (cmdApply->isEnabled()) {
        m_recorded = FillFromTables(m_sim.Types, m_aoi, m_nameComingIn);
        return;
    }
    open(m_aoi, m_nameComingIn);
}

bool frmEdtPL::cmdApply_Click()
{
    txtName->setText(txtName->text().trimmed());
    txtDataType->setText(txtDataType->text().trimmed());
    MemberRequest rq = request();
    rq.originalName = m_nameComingIn;
    // The recorded default holds while the type stays; another type starts
    // from its own default.
    rq.value = baseOf(m_recorded.dataType) == baseOf(rq.dataType) && !m_recorded.value.isEmpty()
                   ? m_recorded.value
                   : typeDefault(rq.dataType);
    if (rq.value == u"{...}")
        rq.value.clear();
    // The style box's text goes as it reads, greyed or not: the rewrite
    // keeps a style for the types that have one only.
    rq.style = cmbStyle->currentText();
    const QString newName = rq.name;
    // Letter for letter here; a name another entry has in another letter
    // case is the rewrite's to refuse, with that entry's name.
    if (newName != m_nameComingIn && refuseTakenName(newName, m_nameComingIn, Qt::CaseSensitive))
        return false;
    // A local tag made a parameter, or a parameter made a local tag: Apply
    // stays enabled. The open views show the entry again all the same: a row
    // they kept of the entry's old kind would take edits for a member that
    // is no longer there and store them nowhere.
    const bool kindChanges = m_recorded.local != (rq.usage == usageEntries().at(0));
    if (!store(rq))
        return false;
    if (newName != m_nameComingIn)
        renameInRungs(m_sim, m_aoi, m_nameComingIn, newName);
    // The dialog now shows the stored entry under its new name, so a second
    // Apply finds it; the caption keeps the name the dialog was opened on.
    const QString caption = windowTitle();
    open(m_aoi, newName);
    setWindowTitle(caption);
    if (kindChanges)
        cmdApply->setEnabled(true);
    return true;
}

void frmEdtPL::cmdOK_Click()
{
    // OK applies and closes, also when Apply was refused: the refusal has
    // been told, and the tables keep the entry as it was. An OK without
    // edits stores nothing: the request repeats the entry.
    (void)cmdApply_Click();
    // The ladder the dialog was opened over takes the keys back.
    if (m_hooks.focusLadder)
        m_hooks.focusLadder();
    close();
}

void frmEdtPL::keyPressEvent(QKeyEvent *event)
{
    // Escape does not close the dialog: OK and Cancel do.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    MemberEntryDialog::keyPressEvent(event);
}

frmNewPL::frmNewPL(Simulator &sim, QWidget *owner) : MemberEntryDialog(sim, EntryDialog::New, owner)
{
    setObjectName(QStringLiteral("frmNewPL"));
    setWindowTitle(QStringLiteral("New Add-On Instruction Parameter or Local Tag"));
    chkOpen = new QCheckBox(QStringLiteral("Open Configuration"), this);
    chkOpen->setObjectName(QStringLiteral("chkOpen"));
    chkOpen->setGeometry(104, 268, 200, 22);
    connect(cmdOK, &QPushButton::clicked, this, &frmNewPL::cmdOK_Click);
    connect(cmdHelp, &QPushButton::clicked, this,
            [this] { showHelp(platform::help::kNewMember); });
    // Select Data Type, whoever opens it, closes dimensions by the usage
    // chosen here while this dialog is on screen; gone or hidden, it closes
    // none.
    setNewMemberDialogUsage([dialog = QPointer<frmNewPL>(this)] {
        if (!dialog || !dialog->isVisible())
            return TypeUsage::Other;
        static constexpr TypeUsage kUsages[] = {TypeUsage::LocalTag, TypeUsage::InputParameter,
                                                TypeUsage::OutputParameter, TypeUsage::InOutParameter};
        const int usage = dialog->cmbUsage->currentIndex();
        return usage >= 0 && usage < 4 ? kUsages[usage] : TypeUsage::Other;
    });
}

void frmNewPL::open(const QString &aoi, int usage)
{
    m_aoi = aoi;
    txtInstr->setText(aoi);
    selectUsage(usage, true);
}

void frmNewPL::usagePicked(int index)
{
    OpenConfigurationBox box{chkOpen->isChecked(), chkOpen->isEnabled()};
    applyUsage(index, box);
    chkOpen->setChecked(box.checked);
    chkOpen->setEnabled(box.enabled);
}

void frmNewPL::cmdOK_Click()
{
    MemberRequest rq = request();
    rq.value = typeDefault(rq.dataType);
    // The name and the type are checked here, and a refusal keeps the
    // dialog with what the student typed. What the rewrite refuses after
    // them it says in its own box, and the dialog closes all the same.
    if (tellRefusal(checkNewMemberName(rq.name)) || refuseTakenName(rq.name, QString())
        || tellRefusal(checkChosenType(m_sim.Types, m_aoi, rq.name, cmbUsage->currentIndex(), rq.dataType)))
        return;
    (void)store(rq);
    // The dialog may be gone once closed; the reload runs after it.
    const auto created = m_hooks.memberCreated;
    const QString aoi = m_aoi;
    close();
    if (created)
        created(aoi);
}

void frmNewPL::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        cmdOK_Click();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace varnholt::aoi
