/*
 * Shows a task's properties with its name and description editable and its other settings greyed,
 * and checks the name typed for a new task. The properties dialog lays itself out from a small
 * table chosen by task type, is bound to a row of TaskData by fill, and writes back through
 * RenameTask when OK passes the name check. The binding is a row number together with the name
 * found there, and both must still match before anything is renamed. The new-task dialog swaps its
 * fields with the chosen type and ends in a notice, leaving TaskData as it was. Both dialogs take
 * the names already in use from taskNames.
 */
#include "simulator/app/organizer/taskdialogs.h"
#include "platform/dialogs/helptopics.h"

#include "platform/forms/formlayout.h"
#include "simulator/app/organizer/namecheck.h"
#include "simulator/state/simulator.h"
#include "simulator/ladder/windows/tagpickerwindow/adlg.h"
#include "simulator/state/tablefields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace varnholt {

using platform::formlayout::twips;

namespace {

// What differs between the three property dialogs, so that one constructor can build them all. The
// height and buttonTop values are in twips, and each row puts the buttons 480 above the bottom
// edge, for example 5955 - 5475 = 480.
struct TaskFace {
    const char *form;
    // Inserted into the control names: with P, the pattern "txt%1TaskPRName" gives
    // "txtPTaskPRName".
    const char *prefix; // C, P or E in the control names
    const char *type;
    int height;
    int buttonTop;
};

// The enum value is used directly as the array index, so the rows must stay in the order
// Continuous, Periodic, Event. A new kind needs a row at its own position, or the read goes past
// the end. The table is static, so the returned reference stays valid after the call.
const TaskFace &face(TaskKind kind)
{
    static const TaskFace faces[] = {
        {"frmCTaskProps", "C", "Continuous", 5280, 4800},
        {"frmPTaskProps", "P", "Periodic", 5955, 5475},
        {"frmETaskProps", "E", "Event", 6960, 6480},
    };
    return faces[int(kind)];
}

// A disabled box showing a setting the simulator does not change.
QLineEdit *fixedSetting(QWidget *parent, const QString &text, const QRect &rect)
{
    // The parent widget owns the box and deletes it, so callers may keep or ignore the returned
    // pointer.
    auto *box = new QLineEdit(text, parent);
    box->setGeometry(rect);
    box->setEnabled(false);
    return box;
}

} // namespace

// Names come in table order and duplicates are kept. Rows without a name are skipped, so a
// position in this list is not a TaskData row number.
QStringList taskNames(const Simulator &sim)
{
    QStringList names;
    for (const TaskRow &row : sim.TaskData)
        if (!row[taskfield::Name].isEmpty())
            names << row[taskfield::Name];
    return names;
}

// The base class needs the form name and height before the body runs, so the table row is looked
// up in the initialiser list and again below.
frmTaskProps::frmTaskProps(TaskKind kind, Simulator &sim, QWidget *owner)
    : OrganizerDialog(QString::fromLatin1(face(kind).form), QStringLiteral("Task Properties"), 6600, face(kind).height,
                      owner),
      m_sim(sim), m_kind(kind)
{
    const TaskFace &f = face(kind);
    const QString p = QString::fromLatin1(f.prefix);
    label(QStringLiteral("Name:"), twips(240, 750, 1000, 300));
    txtName = lineEdit(twips(1320, 720, 4335, 300), QStringLiteral("txt%1TaskPRName").arg(p));
    label(QStringLiteral("Description:"), twips(240, 1305, 1000, 300));
    txtDesc = textEdit(twips(1320, 1305, 4095, 1095), QStringLiteral("txt%1TaskDesc").arg(p));

    label(QStringLiteral("Type:"), twips(240, 2640, 1000, 300));
    fixedSetting(this, QString::fromLatin1(f.type), twips(1320, 2610, 2500, 300));
    // Top of the next setting row. Each optional row moves it down by 480, so Watchdog lands at
    // 3090 for a continuous task, at 4050 for a periodic one (after Period and Priority) and at
    // 4530 for an event one (after Trigger, Tag and Priority). Another row also needs a larger
    // height and buttonTop in the table.
    int top = 3090;
    if (kind == TaskKind::Periodic) {
        label(QStringLiteral("Period:"), twips(240, top + 30, 1000, 300));
        txtPeriod = fixedSetting(this, QStringLiteral("10.000"), twips(1320, top, 1500, 300));
        label(QStringLiteral("ms"), twips(2900, top + 30, 400, 300));
        top += 480;
    } else if (kind == TaskKind::Event) {
        label(QStringLiteral("Trigger:"), twips(240, top + 30, 1000, 300));
        txtTrigger = fixedSetting(this, QStringLiteral("EVENT Instruction Only"), twips(1320, top, 3500, 300));
        top += 480;
        label(QStringLiteral("Tag:"), twips(240, top + 30, 1000, 300));
        txtTag = fixedSetting(this, QStringLiteral("<none>"), twips(1320, top, 3500, 300));
        top += 480;
    }
    // A continuous task gets no priority box, so txtPriority stays null and fill has to allow for
    // that.
    if (kind != TaskKind::Continuous) {
        label(QStringLiteral("Priority:"), twips(240, top + 30, 1000, 300));
        txtPriority = fixedSetting(this, QStringLiteral("10"), twips(1320, top, 800, 300));
        top += 480;
    }
    label(QStringLiteral("Watchdog:"), twips(240, top + 30, 1000, 300));
    txtWatchdog = fixedSetting(this, QStringLiteral("500.000"), twips(1320, top, 1500, 300));
    label(QStringLiteral("ms"), twips(2900, top + 30, 400, 300));

    cmdOK = button(QStringLiteral("OK"), twips(1710, f.buttonTop, 1095, 350), QStringLiteral("cmd%1TaskPrOK").arg(p));
    cmdCxl = button(QStringLiteral("Cancel"), twips(2925, f.buttonTop, 1095, 350), QStringLiteral("cmd%1TaskPrCxl").arg(p));
    cmdHelp = button(QStringLiteral("Help"), twips(5340, f.buttonTop, 1125, 350), QStringLiteral("cmdHelp"));
    connect(cmdOK, &QPushButton::clicked, this, &frmTaskProps::ok);
    connect(cmdCxl, &QPushButton::clicked, this, &QWidget::close);
    connect(cmdHelp, &QPushButton::clicked, this, [this] { openHelp(platform::help::kTaskProperties); });
    watchKeys(txtName, {});
}

// Can be called again while the dialog is open; row, name and texts are then replaced together, so
// OK acts on the task shown last.
void frmTaskProps::fill(std::size_t taskRow)
{
    m_row = taskRow;
    // Cleared first so that a row past the end of the table leaves the dialog blank and bound to
    // no task, which ok detects by the empty name.
    m_boundName.clear();
    QString desc;
    if (taskRow < m_sim.TaskData.size()) {
        m_boundName = m_sim.TaskData[taskRow][taskfield::Name];
        desc = m_sim.TaskData[taskRow][taskfield::Description];
    }
    txtName->setText(m_boundName);
    txtDesc->setPlainText(storedDescription(desc));
    // The settings the student cannot change still read as the task's own
    // (Fast at priority 7 shows 7); a field the file left empty keeps the
    // reader's default the box starts with.
    if (taskRow < m_sim.TaskData.size()) {
        const TaskRow &task = m_sim.TaskData[taskRow];
        // A box this task type does not have is null and is passed over, so the calls below can be
        // the same for all types. With milliseconds set, a numeric field gets three decimals, so
        // "10" shows as "10.000"; text that does not parse as a number is shown as stored.
        const auto show = [&task](QLineEdit *box, std::size_t field, bool milliseconds) {
            if (!box || task[field].isEmpty())
                return;
            bool number = false;
            const double value = task[field].toDouble(&number);
            box->setText(milliseconds && number ? QString::number(value, 'f', 3) : task[field]);
        };
        show(txtPeriod, taskfield::Rate, true);
        // Priority is a plain number rather than a time, so it is shown without added decimals.
        show(txtPriority, taskfield::Priority, false);
        show(txtWatchdog, taskfield::Watchdog, true);
        show(txtTrigger, taskfield::EventTrigger, false);
        show(txtTag, taskfield::EventTag, false);
    }
    if (m_kind == TaskKind::Continuous)
        setWindowTitle(QStringLiteral("Task Properties - ") + m_boundName);
}

void frmTaskProps::activate()
{
    // Puts the caret after the last character, so typing extends the name instead of replacing it.
    txtName->setCursorPosition(int(txtName->text().size()));
}

// A refused name leaves the dialog open with the typed text intact; otherwise the dialog closes,
// whether or not a task was written.
void frmTaskProps::ok()
{
    const QString name = trimmedName(*txtName);
    // The list of names includes the bound task itself while it is in the table, so its own name
    // is passed along with it.
    if (const auto refusal = checkOrganizerName(NameDialog::TaskProperties, name, taskNames(m_sim), m_boundName)) {
        showNameMessage(*refusal, this);
        return;
    }
    // The table may have changed since the fill (another project opened):
    // write the bound task only while it is still that task.
    const bool stillBound = !m_boundName.isEmpty() && m_row < m_sim.TaskData.size()
                            && m_sim.TaskData[m_row][taskfield::Name] == m_boundName;
    // If the dialog was bound to row 2 as "Fast" and row 2 now holds "Slow", the comparison above
    // fails and that row is not renamed. When it holds, RenameTask receives the description as
    // well as the name, so this path also serves an edit to the description alone.
    if (stillBound)
        emit renamed(RenameTask(m_sim, m_row, name, txtDesc->toPlainText()));
    else
        m_sim.FileChgd = true;
    close();
}

// The article is part of the inserted text because it differs: "a periodic" but "an event".
QString unscannedTaskNote(TaskKind kind)
{
    if (kind == TaskKind::Continuous)
        return QString();
    return QStringLiteral("Only the continuous task is scanned: %1 task never runs in Varnholt. Schedule its "
                          "program in the continuous task to run it.")
        .arg(kind == TaskKind::Periodic ? QStringLiteral("a periodic") : QStringLiteral("an event"));
}

frmNewT::frmNewT(Simulator &sim, QWidget *owner)
    : OrganizerDialog(QStringLiteral("frmNewT"), QStringLiteral("New Task"), 9960, 7785, owner), m_sim(sim)
{
    label(QStringLiteral("Name:"), twips(240, 360, 1500, 375));
    txtTaskName = lineEdit(twips(2400, 300, 5010, 495), QStringLiteral("txtTaskName"));
    label(QStringLiteral("Description:"), twips(240, 960, 1500, 375));
    txtTaskDesc = textEdit(twips(2400, 930, 5010, 1095), QStringLiteral("txtTaskDesc"));
    label(QStringLiteral("Type:"), twips(240, 2250, 1500, 375));
    cmbType = platform::formlayout::place(new QComboBox(this), twips(2400, 2205, 5010, 420), QStringLiteral("cmbType"));
    // typeChosen takes index 0 as Periodic, so the order of these items matters.
    cmbType->addItems({QStringLiteral("Periodic"), QStringLiteral("Event")});
    lblPeriod = label(QStringLiteral("Period:"), twips(240, 2880, 1095, 375), QStringLiteral("lblPeriod"));
    txtPeriod = lineEdit(twips(2400, 2850, 1680, 450), QStringLiteral("txtPeriod"));
    txtPeriod->setText(QStringLiteral("10.000"));
    lblPerms = label(QStringLiteral("ms"), twips(4170, 2925, 375, 375), QStringLiteral("lblPerms"));
    lblTrigger = label(QStringLiteral("Trigger:"), twips(240, 3480, 1095, 375), QStringLiteral("lblTrigger"));
    cmbTrigger = platform::formlayout::place(new QComboBox(this), twips(2400, 3480, 5010, 420), QStringLiteral("cmbTrigger"));
    cmbTrigger->addItems({QStringLiteral("Axis Watch"), QStringLiteral("Axis Registration 1"),
                          QStringLiteral("Axis Registration 2"), QStringLiteral("Motion Group Execution"),
                          QStringLiteral("EVENT Instruction Only"), QStringLiteral("Module Input Data State Change"),
                          QStringLiteral("Consumed Tag")});
    // Item 4 is "EVENT Instruction Only", the entry triggerChosen tests for by number; inserting
    // an item before it means changing both places.
    cmbTrigger->setCurrentIndex(4);
    lblTag = label(QStringLiteral("Tag:"), twips(240, 4080, 615, 375), QStringLiteral("lblTag"));
    txtTag = lineEdit(twips(2400, 4080, 4725, 375), QStringLiteral("txtTag"));
    txtTag->setText(QStringLiteral("<none>"));
    picTag = button(QStringLiteral("..."), twips(7125, 4080, 315, 375), QStringLiteral("picTag"));
    chkExec = platform::formlayout::place(new QCheckBox(this), twips(480, 4770, 255, 375), QStringLiteral("chkExec"));
    lblExec = label(QStringLiteral("Execute Task If No Event Occurs Within"), twips(840, 4800, 4935, 375),
                    QStringLiteral("lblExec"));
    txtms = lineEdit(twips(6120, 4680, 1680, 450), QStringLiteral("txtms"));
    txtms->setText(QStringLiteral("10.000"));
    lblms = label(QStringLiteral("ms"), twips(7920, 4800, 375, 375), QStringLiteral("lblms"));
    lblScanned = label(QString(), twips(240, 5400, 7440, 975), QStringLiteral("lblScanned"));
    // The note is longer than one line of the label, so it has to wrap inside the label's fixed
    // rectangle.
    lblScanned->setWordWrap(true);
    cmdTaskOK = button(QStringLiteral("OK"), twips(7725, 300, 1875, 525), QStringLiteral("cmdTaskOK"));
    cmdTaskCxl = button(QStringLiteral("Cancel"), twips(7725, 1050, 1875, 525), QStringLiteral("cmdTaskCxl"));
    cmdHelp = button(QStringLiteral("Help"), twips(7725, 1800, 1875, 525), QStringLiteral("cmdHelp"));

    // The activated signal connected below comes from a user's choice, not from filling the box,
    // so the first layout is set by hand. This has to come before the tag controls are shown
    // again, since it hides them for a periodic task.
    typeChosen(0);
    // The tag box shows at opening although its label does not.
    txtTag->setVisible(true);
    picTag->setVisible(true);

    connect(cmbType, &QComboBox::activated, this, &frmNewT::typeChosen);
    connect(cmbTrigger, &QComboBox::activated, this, &frmNewT::triggerChosen);
    connect(chkExec, &QCheckBox::clicked, this, [this](bool ticked) {
        if (ticked)
            txtms->setEnabled(true);
    });
    connect(picTag, &QPushButton::clicked, this, &frmNewT::picTag_Click);
    connect(cmdTaskOK, &QPushButton::clicked, this, &frmNewT::ok);
    connect(cmdTaskCxl, &QPushButton::clicked, this, &QWidget::close);
    connect(cmdHelp, &QPushButton::clicked, this, [this] { openHelp(platform::help::kNewTask); });
    watchKeys(txtTaskName, [this] { ok(); });
}

// Index 0 shows the period row and hides the event controls; any other index does the reverse. The
// note is replaced in both cases, so it matches the type on view.
void frmNewT::typeChosen(int index)
{
    const bool periodic = index == 0;
    lblScanned->setText(unscannedTaskNote(periodic ? TaskKind::Periodic : TaskKind::Event));
    // The casts give the braced list a single element type, which the loop needs because labels
    // and edits are different classes.
    for (QWidget *w : {static_cast<QWidget *>(lblPeriod), static_cast<QWidget *>(txtPeriod),
                       static_cast<QWidget *>(lblPerms)})
        w->setVisible(periodic);
    for (QWidget *w : {static_cast<QWidget *>(lblTrigger), static_cast<QWidget *>(cmbTrigger),
                       static_cast<QWidget *>(lblTag), static_cast<QWidget *>(txtTag), static_cast<QWidget *>(picTag),
                       static_cast<QWidget *>(chkExec), static_cast<QWidget *>(lblExec), static_cast<QWidget *>(txtms),
                       static_cast<QWidget *>(lblms)})
        w->setVisible(!periodic);
}

void frmNewT::triggerChosen(int index)
{
    // A combo box uses -1 for no selection, which leaves the controls as they are.
    if (index < 0)
        return;
    // A task triggered by the EVENT instruction alone takes no tag, so both the box and its picker
    // button are disabled for item 4.
    txtTag->setEnabled(index != 4);
    picTag->setEnabled(index != 4);
    txtms->setEnabled(false);
}

// Opens the tag picker with its top left corner at the tag box's lower left corner, in screen
// coordinates. The chosen path comes back through the receiver, which puts it in the box.
void frmNewT::picTag_Click()
{
    PickerOpen open;
    open.topLeft = txtTag->mapToGlobal(QPoint(0, txtTag->height()));
    open.receiverGuard = txtTag;
    open.receiver = [this](const QString &path) { txtTag->setText(path); };
    // Held in a QPointer, which turns null when the picker is destroyed, so tagPicker() does not
    // return a dangling pointer.
    m_tagPicker = openAdlg(m_sim.conn, std::move(open), this);
}

void frmNewT::activate()
{
    if (isVisible())
        txtTaskName->setFocus();
}

// The name is checked before the notice appears, so a refused name keeps the dialog open for
// correction. An accepted one leads to the notice and closes the dialog, with no row added and the
// other fields not read.
void frmNewT::ok()
{
    const QString name = trimmedName(*txtTaskName);
    if (const auto refusal = checkOrganizerName(NameDialog::NewTask, name, taskNames(m_sim))) {
        showNameMessage(*refusal, this);
        return;
    }
    showWarning(QStringLiteral("New Task"), QStringLiteral("Varnholt currently does not make new tasks."), this);
    close();
}

} // namespace varnholt
