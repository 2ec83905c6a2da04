/*
 * Builds the tag dialog, keeps it in step with its TagDialogModel and runs it modally for a new or
 * an existing tag. Most input takes one path: readFields copies the text boxes into the model, a
 * rule changes the model, and refresh writes the model back to the controls. A rule run without
 * reading first would let refresh overwrite what the student has typed. OK passes the model to
 * CommitTag, and the window closes only when the commit was not refused. The model and the
 * instance records are held by reference, so the caller must keep both alive as long as the
 * window.
 */
#include "simulator/editing/windows/newtagdialog/ndlg.h"
#include "platform/dialogs/helptopics.h"

#include "platform/dialogs/dialogs.h"
#include "platform/forms/formlayout.h"
#include "platform/forms/textbox.h"
#include "simulator/aoi/aoiprops.h"
#include "simulator/state/simulator.h"
#include "simulator/ladder/tagpicker/aliastarget.h"
#include "simulator/ladder/windows/tagpickerwindow/adlg.h"
#include "simulator/tags/values/tagtables.h"
#include "simulator/tags/windows/typedialog/ddlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QTextOption>

namespace varnholt {

using platform::formlayout::place;
using platform::formlayout::placedButton;
using platform::formlayout::twips;

namespace {

void label(QWidget *parent, const QString &text, int top)
{
    place(new QLabel(text, parent), twips(240, top, 1000, 255), QString());
}

} // namespace

// The order matters: the controls are made, filled by refresh and only then connected, so the
// first fill sets off none of the handlers below.
ndlg::ndlg(Simulator &sim, TagDialogModel &model, TagCommitMode mode, AOIPropsRebuild &props, TagGridViews *views,
           QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                              | Qt::WindowCloseButtonHint), // no minimise or maximise button
      m_sim(sim), m_model(model), m_mode(mode), m_props(props), m_views(views)
{
    setObjectName(QStringLiteral("ndlg"));
    platform::formlayout::useFormFont(*this);
    setFixedSize(twips(0, 0, 6510, 5895).size());

    label(this, QStringLiteral("Name:"), 160);
    txtName = place(new QLineEdit(this), twips(1320, 120, 3375, 340), QStringLiteral("txtName"));
    label(this, QStringLiteral("Description:"), 760);
    txtDesc = place(new platform::TextBox(this), twips(1320, 720, 3375, 1335), QStringLiteral("txtDesc"));
    txtDesc->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Set on the document's default option, the alignment also holds for text that refresh puts in
    // later.
    QTextOption centred = txtDesc->document()->defaultTextOption();
    centred.setAlignment(Qt::AlignHCenter);
    txtDesc->document()->setDefaultTextOption(centred);
    label(this, QStringLiteral("Usage:"), 2300);
    cmbUsage = place(new QComboBox(this), twips(1320, 2280, 3375, 315), QStringLiteral("cmbUsage"));
    // Must come before setEditText, which has no effect on a box that is not editable.
    cmbUsage->setEditable(true);
    cmbUsage->setEditText(QStringLiteral("<normal>"));
    cmbUsage->setEnabled(false);
    label(this, QStringLiteral("Type:"), 2780);
    cmbType = place(new QComboBox(this), twips(1320, 2760, 1575, 315), QStringLiteral("cmbType"));
    cmdConnection = placedButton(this, QStringLiteral("Connection..."), twips(3240, 2760, 1455, 375));
    cmdConnection->setObjectName(QStringLiteral("cmdConnection"));
    label(this, QStringLiteral("Alias For:"), 3260);
    txtAlias = place(new QLineEdit(this), twips(1320, 3240, 3375, 315), QStringLiteral("txtAlias"));
    // The button is a child of the text box, so its place is relative to the box: 3100 + 245 =
    // 3345 twips, just inside the box's 3375. It is also disabled whenever the box is.
    picAlias = placedButton(txtAlias, QStringLiteral("..."), twips(3100, 37, 245, 245));
    picAlias->setObjectName(QStringLiteral("picAlias"));
    label(this, QStringLiteral("Data Type:"), 3740);
    txtDataType = place(new QLineEdit(this), twips(1320, 3720, 3375, 315), QStringLiteral("txtDataType"));
    picDataType = placedButton(txtDataType, QStringLiteral("..."), twips(3070, 37, 250, 250));
    picDataType->setObjectName(QStringLiteral("picDataType"));
    label(this, QStringLiteral("Scope:"), 4340);
    cmbScope = place(new QComboBox(this), twips(1320, 4320, 3375, 315), QStringLiteral("cmbScope"));
    label(this, QStringLiteral("Style:"), 4820);
    cmbStyle = place(new QComboBox(this), twips(1320, 4800, 3375, 315), QStringLiteral("cmbStyle"));
    openConfiguration = place(new QCheckBox(QStringLiteral("Open Configuration"), this), twips(240, 5520, 1935, 255),
                   QStringLiteral("Check1"));
    openConfiguration->setEnabled(false);
    OKButton = placedButton(this, QStringLiteral("OK"), twips(5160, 120, 1215, 375));
    OKButton->setObjectName(QStringLiteral("OKButton"));
    CancelButton = placedButton(this, QStringLiteral("Cancel"), twips(5160, 720, 1215, 375));
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    cmdHelp = placedButton(this, QStringLiteral("Help"), twips(5160, 1320, 1215, 375));
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));

    txtName->installEventFilter(this);
    txtDataType->installEventFilter(this);
    txtAlias->installEventFilter(this);
    refresh();
    // The loaded alias counts as taken, so OK on an untouched alias does not look its target up
    // again and replace the type and style.
    m_aliasTaken = m_model.txtAlias;

    connect(cmbType, &QComboBox::currentIndexChanged, this, [this](int index) {
        // This signal also comes when code changes the box: clear() in refresh reports index -1,
        // which would otherwise be stored as the student's choice.
        if (m_refreshing)
            return;
        readFields();
        m_model.cmbTypeIndex = index;
        m_model.applyTypeChoice();
        refresh();
    });
    // The rule runs on every change of the text, typed or set by code.
    connect(txtDataType, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (m_refreshing)
            return;
        readFields();
        m_model.txtDataType = text;
        m_model.applyDataTypeRule();
        // If the rule leaves the text as typed, refresh does not set it again and the cursor stays
        // where the student is typing.
        refresh();
    });
    // activated comes only from the student's own choice, so unlike the two handlers above this
    // one and the style's need no m_refreshing test.
    connect(cmbScope, &QComboBox::activated, this, [this](int index) {
        m_model.chooseScope(index, m_sim.ProjectName);
    });
    connect(cmbStyle, &QComboBox::activated, this, [this](int index) { m_model.cmbStyleIndex = index; });
    connect(cmdConnection, &QPushButton::clicked, this, [] {
        platform::MessageBoxRequest box;
        box.title = QStringLiteral("New Tag");
        box.text = QStringLiteral("No connections are available for produced or consumed tags.");
        box.icon = platform::MsgIcon::Exclamation;
        platform::dialogs().messageBox(box);
    });
    connect(picDataType, &QPushButton::clicked, this, [this] { openDataTypePicker(); });
    connect(picAlias, &QPushButton::clicked, this, [this] { openAliasPicker(); });
    connect(OKButton, &QPushButton::clicked, this, [this] { onOK(); });
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdHelp, &QPushButton::clicked, this, [this] {
        platform::dialogs().showHelp(QString(platform::help::kRU5000), m_model.helpTopic(), 0);
    });
}

// Copies the model to the controls, never back. m_refreshing stays up for the whole fill, because
// clear, addItems and setText send signals whose handlers would read half-filled controls into the
// model.
void ndlg::refresh()
{
    m_refreshing = true;
    setWindowTitle(m_model.caption.isEmpty() ? QStringLiteral("New Tag") : m_model.caption);
    if (txtName->text() != m_model.txtName)
        txtName->setText(m_model.txtName);
    txtName->setEnabled(!m_model.txtNameLocked); // a module's tag keeps its name
    if (txtDesc->toPlainText() != m_model.txtDesc)
        txtDesc->setPlainText(m_model.txtDesc);
    cmbType->clear();
    cmbType->addItems(m_model.cmbTypeItems);
    // The index goes in after the items, since clear() dropped the old selection and an index
    // needs its item to exist.
    cmbType->setCurrentIndex(m_model.cmbTypeIndex);
    cmbType->setEnabled(!m_model.cmbTypeLocked);
    cmdConnection->setEnabled(m_model.cmdConnectionEnabled);
    txtAlias->setText(m_model.txtAlias);
    txtAlias->setEnabled(!m_model.txtAliasLocked);
    picAlias->setEnabled(!m_model.picAliasLocked);
    if (txtDataType->text() != m_model.txtDataType)
        txtDataType->setText(m_model.txtDataType);
    txtDataType->setEnabled(!m_model.txtDataTypeLocked);
    picDataType->setEnabled(!m_model.picDataTypeLocked);
    cmbScope->clear();
    cmbScope->addItems(m_model.cmbScopeItems);
    // A scope text that is not among the items gives -1, which leaves the box with nothing
    // selected.
    cmbScope->setCurrentIndex(int(m_model.cmbScopeItems.indexOf(m_model.cmbScopeText)));
    cmbScope->setEnabled(!m_model.cmbScopeLocked);
    cmbStyle->clear();
    cmbStyle->addItems(m_model.cmbStyleItems);
    cmbStyle->setCurrentIndex(m_model.cmbStyleIndex);
    cmbStyle->setEnabled(!m_model.cmbStyleLocked);
    m_refreshing = false;
}

// Reads the text boxes only. The type, scope and style choices reach the model through their own
// handlers, at the moment they are made.
void ndlg::readFields()
{
    m_model.txtName = txtName->text();
    // The box ends its lines with a bare "\n" and the model holds "\r\n", so "a\nb" is stored as
    // "a\r\nb".
    m_model.txtDesc = txtDesc->toPlainText().replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    m_model.txtAlias = txtAlias->text();
    m_model.txtDataType = txtDataType->text();
}

// Handles key presses in the name, data type and alias boxes. Returning true ends the press here,
// so that Enter reaches neither the box nor the dialog's default button.
bool ndlg::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (watched == txtAlias && (enter || key->key() == Qt::Key_Down)) {
        // Down opens the picker, as the box's "..." button does.
        if (!enter)
            openAliasPicker();
        return true; // Enter in the Alias For box is discarded
    }
    if (watched == txtDataType && enter) {
        openDataTypePicker();
        return true;
    }
    if (watched != txtName)
        return QDialog::eventFilter(watched, event);
    if (enter) {
        // Enter held down repeats its press: the name is judged once a
        // press, or its refusal would come back for as long as the key is
        // down.
        if (!key->isAutoRepeat())
            onOK();
        return true;
    }
    // Only a single printable character is filtered. Shortcuts such as Ctrl+V carry a control
    // character or no text and go on to the box unchanged.
    const QString text = key->text();
    if (text.size() == 1 && text.at(0).isPrint()) {
        const QChar shown = TagDialogModel::filterNameKey(text.at(0));
        if (shown != text.at(0)) {
            // insert replaces a selection just as typing would, so the substitute character also
            // types over a fully selected name.
            txtName->insert(QString(shown));
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool ndlg::event(QEvent *event)
{
    // Each time the dialog becomes the active window again (on opening, and
    // when a picker over it closes) the whole name is selected, ready to be
    // typed over.
    if (event->type() == QEvent::WindowActivate)
        txtName->selectAll();
    return QDialog::event(event);
}

// Needs no readFields of its own: openDataTypePicker read the boxes before it hid the dialog. The
// rule is called here because refresh holds back the textChanged handler that would otherwise run
// it.
bool ndlg::receiveDataType(const QString &typeText)
{
    m_model.txtDataType = typeText;
    m_model.applyDataTypeRule();
    refresh();
    return true;
}

void ndlg::openAliasPicker()
{
    readFields();
    const QString name = m_model.txtName.trimmed();
    // The name is what the picker's query excludes, so without one no picker opens. The button's
    // state covers both alias locks, as a disabled text box disables the button inside it.
    if (name.isEmpty() || !picAlias->isEnabled())
        return;
    PickerOpen open;
    open.query.exclusion = name;
    // The lower left corner of the Alias For box, so the picker opens directly beneath it.
    open.topLeft = txtAlias->mapToGlobal(QPoint(0, txtAlias->height()));
    open.receiverGuard = this;
    // The receiver holds a bare pointer to the dialog and must not run once the dialog is gone;
    // receiverGuard names the object it depends on.
    open.receiver = [this](const QString &path) { SetAliasB(path); };
    m_picker = openAdlg(m_sim.conn, std::move(open), this);
}

// Reads the boxes first, or the refresh at the end would undo a name or description typed since
// the last read.
void ndlg::SetAliasB(const QString &alias)
{
    readFields();
    const tagpicker::AliasTarget target = tagpicker::lookUpAliasTarget(m_sim.conn, alias);
    tagpicker::SetAliasB(m_model, alias, target);
    // While the box still holds exactly this text, onOK skips its own look-up.
    m_aliasTaken = alias;
    refresh();
}

void ndlg::openDataTypePicker()
{
    // The request needs the current type text, and receiveDataType refreshes from the model while
    // the dialog is hidden, so all typed text must be in it by now.
    readFields();
    SelectDataTypeRequest request;
    request.typeText = m_model.txtDataType;
    request.receiver = this;
    request.owner = this;
    request.position = mapToGlobal(QPoint(0, int(twips(0, 430, 0, 0).top())));
    // The dialog steps aside while the type is chosen and comes back with
    // it, where it stood: shown again without its place given, the window
    // manager would place it anew (a frame lower each time).
    const QPoint stood = frameGeometry().topLeft();
    // Must be set before hide(), because setVisible tests it; set later, the hide would count as a
    // Cancel.
    m_ndlgIsOpen = true;
    hide();
    showSelectDataType(m_sim.Types, request);
    if (m_ndlgIsOpen) {
        m_ndlgIsOpen = false;
        move(stood);
        show();
        activateWindow();
    }
    // Back from the picker the name is selected in a box that has the
    // focus, so the student sees it and can type over it.
    txtName->setFocus(Qt::OtherFocusReason);
    txtName->selectAll();
}

void ndlg::setVisible(bool visible)
{
    // Hidden for the type picker, the dialog stays in its own modal wait:
    // a dialog's ordinary hide would end that wait as a Cancel.
    if (!visible && m_ndlgIsOpen) {
        QWidget::setVisible(false);
        return;
    }
    QDialog::setVisible(visible);
}

// Reached from the OK button and from Enter in the name box. A refusal leaves the window open with
// the model as the commit returned it, so the student can correct it and press OK again.
void ndlg::onOK()
{
    readFields();
    // A target typed into Alias For gives the alias the same data type and
    // style as the same target picked from the list would; otherwise the
    // alias would keep the Data Type box's BOOL and lose its bit rows.
    if (m_model.cmbTypeIndex == 1 && !m_model.txtAlias.trimmed().isEmpty() && m_model.txtAlias != m_aliasTaken) {
        // Copied because SetAliasB is handed the model to change and the typed text is still
        // needed afterwards. For example, "Tag.1" picked and then edited to "Tag.2" no longer
        // matches m_aliasTaken, so the new target is looked up.
        const QString typed = m_model.txtAlias;
        tagpicker::SetAliasB(m_model, typed, tagpicker::lookUpAliasTarget(m_sim.conn, typed));
        // Recorded so that another OK after a refusal does not repeat the look-up and overwrite a
        // style the student has chosen in between.
        m_aliasTaken = typed;
        refresh();
    }
    m_result = CommitTag(m_sim, requestFrom(m_model, m_mode), m_props, m_views, m_operand, m_sim.ExpressionEditor);
    m_model.txtName = m_result.name;
    // A result without a type keeps the typed one, trimmed: " DINT " becomes "DINT".
    m_model.txtDataType = m_result.dataType.isEmpty() ? m_model.txtDataType.trimmed() : m_result.dataType;
    if (m_result.FailedToSet) {
        refresh();
        return;
    }
    accept();
}

// TagPTV goes in before load, and the name, type and caption after it, so nothing load writes can
// replace the caller's values.
QString showNewTag(Simulator &sim, const NewTagOpen &open)
{
    TagDialogModel model;
    model.TagPTV = open.scope.isEmpty() ? kControllerScope : open.scope;
    QStringList programs;
    for (const ProgRow &row : sim.ProgData)
        if (!row[progfield::ProgName].isEmpty())
            programs << row[progfield::ProgName];
    model.load(sim.ProjectName, programs);
    model.caption = QStringLiteral("New Tag");
    model.SettingNewTag = true;
    model.txtName = open.name;
    model.txtDataType = open.dataType;
    model.applyDataTypeRule();
    if (open.forOperand)
        model.applyNewOperandStyleRule();
    // Must equal one of the scope items, or refresh selects none: controller scope is shown under
    // the project's name, a program under its own.
    model.cmbScopeText = model.TagPTV == kControllerScope ? sim.ProjectName : model.TagPTV;
    // Declared before the window, which keeps a reference to it, so it is destroyed after the
    // window.
    aoi::AOIRecords recorded(sim);
    ndlg window(sim, model, TagCommitMode::NewTag, open.props ? *open.props : recorded, open.views, open.owner);
    window.setOperand(open.operand);
    window.txtName->selectAll();
    if (platform::dialogs().runModal(window) != QDialog::Accepted)
        return {};
    // The name comes from the commit's result, not from the text box.
    return window.lastResult().NewTagName;
}

bool showTagProperties(Simulator &sim, QString path, QWidget *owner, TagGridViews *views, AOIPropsRebuild *props)
{
    TagDialogModel model;
    TagPropsEnv env;
    env.lookup = tagLookupContext(sim);
    env.projectName = sim.ProjectName;
    for (const ProgRow &row : sim.ProgData)
        if (!row[progfield::ProgName].isEmpty())
            env.programNames << row[progfield::ProgName];
    env.lookupType = [&sim](const QString &tag) { return LookupType(sim.Tags, tag); };
    const TagPropsResult found = ShowTagProps(env, path, model);
    // Stored before the test below, so ClickedOnTag changes even when no tag is found and no
    // window opens.
    sim.ClickedOnTag = found.clickedOnTag;
    if (!found.status || !found.found)
        return false;
    aoi::AOIRecords recorded(sim);
    ndlg window(sim, model, TagCommitMode::Properties, props ? *props : recorded, views, owner);
    window.txtName->selectAll();
    // accept() is reached only after a commit that was not refused, so Accepted stands for a
    // completed commit.
    return platform::dialogs().runModal(window) == QDialog::Accepted;
}

} // namespace varnholt
