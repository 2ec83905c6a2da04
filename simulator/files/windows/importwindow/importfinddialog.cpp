/*
 * Runs the find dialog as a thin shell around a FindDialogState. Handlers pass input to m_state,
 * showState copies the state back to the widgets, and the hooks, which may each be empty, carry
 * results to the import window. Picks, keys in the find box and the two setters redraw through
 * showState; typed text, the direction and the ticks only update the state, because the widget
 * already shows them. Close, Escape in the find box and the window's own closing meet in unload,
 * which reports the end once per dialog object.
 */
#include "simulator/files/windows/importwindow/importfinddialog.h"

#include "platform/dialogs/dialogs.h"
#include "platform/forms/formlayout.h"
#include "platform/forms/keycodes.h"
#include "simulator/files/windows/importwindow/importpictures.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

namespace varnholt::importwindow {

namespace {

using platform::formlayout::place;
using platform::formlayout::twips;

// Position in twips and object name of one tick box; column also decides the box's slot in
// m_ticks.
struct TickPlace {
    FindColumn column;
    const char *name;
    int left;
    int top;
};

// Import Name, Final Name, Description on the first line, Alias For and
// Data Type on the second.
constexpr TickPlace kTickPlaces[] = {
    {FindColumn::ImportName, "chkImp", 480, 2010}, {FindColumn::FinalName, "chkFinal", 1965, 2010},
    {FindColumn::Description, "chkDescr", 3285, 2010}, {FindColumn::AliasFor, "chkAlias", 480, 2400},
    {FindColumn::DataType, "chkDataT", 1980, 2400},
};

// The order is the combo's order: list index 0 is kEntries[0] and arrives in ImageCombo1_Click as
// item 1. A new entry also needs the literal 3 changed there and in showState.
constexpr FindCategory kEntries[] = {FindCategory::Differences, FindCategory::Collisions, FindCategory::NewComponents};

QLabel *label(QWidget *parent, const QString &text, const QRect &rect)
{
    auto *l = new QLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    l->setGeometry(rect);
    return l;
}

ImportPicture entryPicture(FindCategory entry)
{
    switch (entry) {
    case FindCategory::Differences: return ImportPicture::Differences;
    case FindCategory::Collisions: return ImportPicture::Collisions;
    default: return ImportPicture::NewComponent;
    }
}

} // namespace

// The state comes first because its table supplies the name and caption. showState runs last,
// since it dereferences the widgets that buildWidgets creates.
ImportFindDialog::ImportFindDialog(ComponentKind window, FindDialogHooks hooks, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_state(window), m_hooks(std::move(hooks))
{
    setObjectName(m_state.table().objectName);
    setWindowTitle(m_state.table().caption);
    platform::formlayout::useFormFont(*this);
    setFixedSize(twips(0, 0, 6660, 2940).size());
    move(twips(4905, 3675, 0, 0).topLeft());
    buildWidgets();
    showState();
}

void ImportFindDialog::buildWidgets()
{
    label(this, QStringLiteral("Find What:"), twips(120, 225, 1200, 255));
    label(this, QStringLiteral("Replace With:"), twips(120, 690, 1200, 255));
    label(this, QStringLiteral("Direction:"), twips(120, 1200, 1200, 255));
    label(this, QStringLiteral("Find Within:"), twips(120, 1680, 1500, 255));

    m_findBox = place(new QComboBox(this), twips(1350, 165, 3255, 375), QStringLiteral("ImageCombo1"));
    m_findBox->setEditable(true);
    // Without NoInsert, Enter would add the typed text to the list, and the list would no longer
    // match kEntries.
    m_findBox->setInsertPolicy(QComboBox::NoInsert);
    // A typed text is the student's own: never completed into an entry.
    m_findBox->setCompleter(nullptr);
    // Adding the first item to an empty combo selects it, so the index is set back to -1
    // afterwards and the box starts without an entry.
    for (FindCategory entry : kEntries)
        m_findBox->addItem(QIcon(gridPicture(entryPicture(entry))), findCategoryCaption(entry));
    m_findBox->setCurrentIndex(-1);
    // The combo keeps the focus and hands the keys to its line.
    m_findBox->installEventFilter(this);
    // activated fires for the user's picks only, not for the setCurrentIndex in showState, so a
    // redraw never counts as a click.
    connect(m_findBox, &QComboBox::activated, this, [this](int index) { ImageCombo1_Click(index + 1); });
    // Every change of the box's text but the dialog's own (showState blocks
    // those). A pick changes the text before its Click chooses the entry, so
    // the combo's selection must stay as it is here.
    connect(m_findBox, &QComboBox::editTextChanged, this, [this](const QString &text) { m_state.typed(text); });

    // Nothing reads the replacement text.
    m_replaceBox = place(new QComboBox(this), twips(1350, 630, 3270, 360), QStringLiteral("cmbReplace"));
    m_replaceBox->setEditable(true);
    m_replaceBox->setInsertPolicy(QComboBox::NoInsert);

    // The two buttons are children of this panel, so their twips count from its corner and not
    // from the dialog's.
    auto *picUpDn = place(new QWidget(this), twips(1320, 1140, 1605, 375), QStringLiteral("picUpDn"));
    m_upButton = place(new QRadioButton(QStringLiteral("Up"), picUpDn), twips(0, 0, 735, 375), QStringLiteral("Option1_0"));
    m_downButton =
        place(new QRadioButton(QStringLiteral("Down"), picUpDn), twips(720, 0, 735, 375), QStringLiteral("Option1_1"));
    auto *direction = new QButtonGroup(picUpDn);
    direction->addButton(m_upButton);
    direction->addButton(m_downButton);
    // clicked is not emitted by setChecked, so showState can set the buttons without writing the
    // direction back into the state.
    connect(m_upButton, &QRadioButton::clicked, this, [this] { m_state.setUp(true); });
    connect(m_downButton, &QRadioButton::clicked, this, [this] { m_state.setUp(false); });

    for (const TickPlace &t : kTickPlaces) {
        auto *box = place(new QCheckBox(findColumnCaption(t.column), this), twips(t.left, t.top, 1300, 255),
                          QString::fromLatin1(t.name));
        // showState dereferences every slot below kFindColumnCount, so each column needs its row
        // in kTickPlaces.
        m_ticks[std::size_t(t.column)] = box;
        connect(box, &QCheckBox::clicked, this, [this, column = t.column] { tick_Click(column); });
    }

    m_findNext = place(new QPushButton(QStringLiteral("&Find Next"), this), twips(5040, 150, 1125, 375),
                       QStringLiteral("cmdFindN"));
    m_findNext->setDefault(true);
    const auto button = [this](const QString &caption, const QRect &rect, const QString &name) {
        return place(platform::formlayout::placedButton(this, caption, rect), rect, name);
    };
    m_replace = button(QStringLiteral("&Replace"), twips(5040, 630, 1125, 375), QStringLiteral("cmdReplace"));
    m_close = button(QStringLiteral("&Close"), twips(5040, 1110, 1125, 375), QStringLiteral("cmdClose"));
    m_help = button(QStringLiteral("&Help"), twips(5040, 1635, 1125, 375), QStringLiteral("cmdHelp"));
    connect(m_findNext, &QPushButton::clicked, this, &ImportFindDialog::cmdFindN_Click);
    connect(m_replace, &QPushButton::clicked, this, &ImportFindDialog::cmdReplace_Click);
    connect(m_close, &QPushButton::clicked, this, &ImportFindDialog::cmdClose_Click);
    connect(m_help, &QPushButton::clicked, this, &ImportFindDialog::cmdHelp_Click);
}

// Brings all widgets in line with m_state. It must not trigger the handlers, since s refers to the
// live state and would change halfway through.
void ImportFindDialog::showState()
{
    const FindDialogState &s = m_state;
    {
        const QSignalBlocker block(m_findBox);
        // Stays -1, no entry selected, when the chosen category is not in kEntries, as for
        // FindCategory::None.
        int index = -1;
        for (int i = 0; i < 3; ++i)
            if (kEntries[i] == s.chosen())
                index = i;
        // Setting the index also rewrites the line: the entry's caption, or nothing for -1. The
        // state's text is therefore put back afterwards; with no entry chosen and the text "Tag1",
        // the line is emptied here and then set to "Tag1" again.
        m_findBox->setCurrentIndex(index);
        if (m_findBox->currentText() != s.text())
            m_findBox->setEditText(s.text());
    }
    // Only the line is locked; the list can still be opened and picked from.
    m_findBox->lineEdit()->setReadOnly(s.boxLocked());
    m_replaceBox->setEnabled(s.replaceBoxEnabled());
    for (int f = 0; f < kFindColumnCount; ++f) {
        QCheckBox *box = m_ticks[std::size_t(f)];
        box->setChecked(s.ticks()[std::size_t(f)]);
        box->setEnabled(s.ticksEnabled());
    }
    // While no direction is set, both buttons stay as they are. An exclusive group refuses to
    // uncheck its checked button, so for a change to Down the first call has no effect and
    // checking Down is what clears Up.
    if (s.up()) {
        m_upButton->setChecked(*s.up());
        m_downButton->setChecked(!*s.up());
    }
    m_findNext->setEnabled(s.findNextEnabled());
    m_replace->setEnabled(s.replaceEnabled());
}

void ImportFindDialog::setUp(bool up)
{
    m_state.setUp(up);
    showState();
}

// Sets text and entry together without running the hideNameBox hook that a pick may run.
void ImportFindDialog::setFindText(const QString &text, FindCategory chosen)
{
    m_state.setText(text, chosen);
    showState();
}

// --- handlers

void ImportFindDialog::ImageCombo1_Click(int item)
{
    // Items count from 1: item 2 gives kEntries[1], Collisions. Anything outside 1 to 3 becomes
    // None instead of reading past the array.
    const FindCategory entry = item >= 1 && item <= 3 ? kEntries[item - 1] : FindCategory::None;
    const bool hide = m_state.picked(entry);
    showState();
    if (hide && m_hooks.hideNameBox)
        m_hooks.hideNameBox();
}

// The state sees the key before the line edit does. The result tells eventFilter to swallow a key
// that closed the dialog.
bool ImportFindDialog::ImageCombo1_KeyDown(int keyCode)
{
    const bool closes = m_state.keyDown(keyCode);
    showState();
    if (closes)
        unload();
    return closes;
}

void ImportFindDialog::cmdFindN_Click()
{
    if (m_hooks.findNext)
        m_hooks.findNext(m_state.options());
}

void ImportFindDialog::cmdReplace_Click()
{
    // No text of the import is replaced; the click says so where the
    // searches report, rather than doing nothing.
    if (m_hooks.status)
        m_hooks.status(FindDialogState::replaceRefusal());
}

void ImportFindDialog::cmdClose_Click()
{
    unload();
}

void ImportFindDialog::cmdHelp_Click()
{
    platform::dialogs().showHelp(m_state.table().helpFile, m_state.table().helpTopic, 0);
}

void ImportFindDialog::tick_Click(FindColumn column)
{
    // clicked arrives after the box has flipped, so isChecked is already the new value. The state
    // answers with the text for the window's "Find Within:".
    const QString within = m_state.tickClicked(column, m_ticks[std::size_t(column)]->isChecked());
    if (m_hooks.findWithin)
        m_hooks.findWithin(within);
}

// --- closing and keys

void ImportFindDialog::unload()
{
    if (m_unloaded)
        return;
    // Set before done, so that a close event raised while the dialog goes away returns at the test
    // above. It is never reset: an unloaded dialog reports nothing more.
    m_unloaded = true;
    done(QDialog::Rejected);
    // Comes last because the owner may drop the dialog here; no member is touched after it.
    if (m_hooks.unload)
        m_hooks.unload();
}

void ImportFindDialog::reject()
{
    // unload ends the dialog through done and not through reject, so this override does not call
    // itself.
    unload();
}

void ImportFindDialog::closeEvent(QCloseEvent *event)
{
    event->accept();
    unload();
}

void ImportFindDialog::keyPressEvent(QKeyEvent *event)
{
    // The window does not preview its controls' keys: Escape and Enter at
    // window level count only when no control has the focus, and a
    // control's Escape never closes (the find box handles its own).
    const bool atWindow = !focusWidget() || focusWidget() == this;
    if (event->key() == Qt::Key_Escape) {
        if (atWindow)
            unload();
        event->accept();
        return;
    }
    // Left to QDialog, this Enter would press the default button even though no control has the
    // focus.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && atWindow) {
        event->accept();
        return;
    }
    // Enter from a focused control does get here, and QDialog then clicks the default button.
    QDialog::keyPressEvent(event);
}

bool ImportFindDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_findBox && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const int code = platform::keys::windowsCode(key->key());
        // Keys without a Windows code skip the state and go to the combo as usual.
        if (code == 0)
            return QDialog::eventFilter(watched, event);
        if (ImageCombo1_KeyDown(code))
            return true;
        // Swallowed even when Find Next is disabled; passed on, the key could reach the dialog and
        // press the default button a second time.
        if (code == platform::keys::Return) {
            // Enter in the find box is the default button's.
            if (m_findNext->isEnabled())
                cmdFindN_Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace varnholt::importwindow
