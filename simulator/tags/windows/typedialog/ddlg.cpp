/*
 * Lets the user pick a data type and up to three array dimensions, with the rules kept in a model
 * outside the window. The handlers pass input to the model, and refresh copies its texts,
 * selections, enabled states and focus request back to the widgets. Signals that fire for user
 * input alone, and a block on the list's signals, keep that copying from coming back as input. The
 * model is opened and adjusted before the window is built on it, and OK closes the window only
 * when the model agrees. The usage probe is one function shared by the whole program.
 */
#include "simulator/tags/windows/typedialog/ddlg.h"

#include "platform/dialogs/dialogs.h"
#include "platform/forms/formlayout.h"
#include "platform/forms/keycodes.h"
#include "platform/units.h"
#include "simulator/tags/datatypes/datatypecatalog.h"
#include "simulator/tags/windows/typedialog/updown.h"

#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <utility>

namespace varnholt {

namespace {

// The desktop's scroll-bar colour, which marks a closed dimension field.
const QColor kClosedFieldColour(200, 200, 200);

// The static is built on the first call, so a probe can be set even while other statics are still
// being set up. Returning a reference lets the setter and the reader work on the same function.
std::function<TypeUsage()> &newMemberProbe()
{
    static std::function<TypeUsage()> probe;
    return probe;
}

} // namespace

using platform::formlayout::place;
using platform::formlayout::twips;

// The window keeps a reference to the model, which must outlive it. The closing refresh shows the
// model as it stands, so it should be opened beforehand.
ddlg::ddlg(SelectDataType &model, QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_model(model)
{
    setObjectName(QStringLiteral("ddlg"));
    setWindowTitle(QStringLiteral("Select Data Type"));
    setFixedSize(twips(0, 0, 5910, 3915).size());

    auto *label = place(new QLabel(QStringLiteral("Data Types:"), this), twips(240, 120, 1815, 255),
                        QStringLiteral("lblDataT"));
    m_txtDataT = place(new QLineEdit(this), twips(240, 360, 4095, 300), QStringLiteral("txtDataT"));
    label->setBuddy(m_txtDataT);
    m_list = place(new QListWidget(this), twips(240, 840, 4095, 1620), QStringLiteral("ListDataT"));
    // Row numbers of the list serve as indexes for selectItem and selectedIndex, so the items must
    // stay in catalog order; sorting the list would choose wrong types.
    m_list->addItems(m_model.catalog());

    m_frame = place(new QGroupBox(QStringLiteral("Array Dimensions"), this), twips(270, 2640, 4095, 1095),
                    QStringLiteral("Frame1"));
    // Dim 2, Dim 1 and Dim 0 from left to right; each spin lies over the
    // right end of its own box so the two read as one up-down field.
    const int boxLeft[] = {2760, 1440, 120};
    // Spins are measured from the dialog but boxes from the frame, which starts at 270. For Dim 0
    // the box ends at 270 + 2760 + 1095 = 4125 and its spin at 3840 + 255 = 4095, just inside it.
    // Moving the frame means moving these as well.
    const int spinLeft[] = {3840, 2520, 1200};
    const char *spinName[] = {"VScroll1", "VScroll2", "VScroll3"};
    for (int n = 0; n < DimensionFields::kFieldCount; ++n) {
        const QString dim = QStringLiteral("Dim %1").arg(n);
        place(new QLabel(dim, m_frame), twips(boxLeft[n], 360, 660, 255), QStringLiteral("lblDim%1").arg(n));
        QLineEdit *box = place(new QLineEdit(m_frame), twips(boxLeft[n], 600, 1095, 285),
                               QStringLiteral("txtDim%1").arg(n));
        // The margin is as wide as a spin, so digits do not run underneath it.
        box->setTextMargins(0, 0, int(platform::twipsToPixels(255)), 0);
        box->installEventFilter(this);
        // textEdited fires for typing and not for setText, so refresh can write the box without
        // ending up here again. The cursor goes along because refresh afterwards places it where
        // the model says.
        connect(box, &QLineEdit::textEdited, this, [this, n, box](const QString &text) {
            m_model.fields().boxEdited(n, text, box->cursorPosition());
            refresh();
        });
        m_boxes[std::size_t(n)] = box;

        auto *spin = place(new UpDown(this), twips(spinLeft[n], 3270, 255, 255), QString::fromLatin1(spinName[n]));
        connect(spin, &UpDown::up, this, [this, n] {
            m_model.fields().spinUp(n);
            refresh();
        });
        connect(spin, &UpDown::down, this, [this, n] {
            m_model.fields().spinDown(n);
            refresh();
        });
        m_spins[std::size_t(n)] = spin;
    }
    // The spins are siblings of the frame and would be hidden if it lay above them, since the
    // boxes they cover are inside it.
    for (UpDown *spin : m_spins)
        spin->raise();

    m_ok = place(new QPushButton(QStringLiteral("&OK"), this), twips(4560, 360, 1215, 375),
                 QStringLiteral("OKButton"));
    m_cancel = place(new QPushButton(QStringLiteral("&Cancel"), this), twips(4560, 960, 1215, 375),
                     QStringLiteral("CancelButton"));
    m_help = place(new QPushButton(QStringLiteral("&Help"), this), twips(4560, 1560, 1215, 375),
                   QStringLiteral("cmdHelp"));
    m_ok->setDefault(true);
    m_ok->setAutoDefault(true);
    m_cancel->setAutoDefault(false);
    m_help->setAutoDefault(false);

    connect(m_txtDataT, &QLineEdit::textEdited, this, [this](const QString &text) { m_model.setTypeText(text); });
    // A selection, not the current row: the list makes its first row current
    // when it takes the focus, which must not choose a type.
    connect(m_list, &QListWidget::itemSelectionChanged, this, [this] {
        const QList<QListWidgetItem *> selected = m_list->selectedItems();
        const int row = selected.isEmpty() ? -1 : m_list->row(selected.first());
        // An emptied selection gives row -1 and is ignored, and so is a row the model already
        // holds.
        if (row >= 0 && row != m_model.selectedIndex()) {
            m_model.selectItem(row);
            refresh();
        }
    });
    // Clicking the row already selected changes no selection, so this signal is what applies its
    // type again. A click on a new row can reach selectItem through both handlers, which must
    // therefore bear the same row twice.
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        m_model.selectItem(m_list->row(item));
        refresh();
    });
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { onOK(); });
    connect(m_ok, &QPushButton::clicked, this, &ddlg::onOK);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_help, &QPushButton::clicked, this, [this] { m_model.help(); });

    refresh();
}

// Makes the widgets match the model, and is called after the model has changed. Texts are written
// only where they differ, as setText would move the cursor and drop the user's undo steps.
void ddlg::refresh()
{
    const DimensionFields &fields = m_model.fields();
    if (m_txtDataT->text() != fields.typeText())
        m_txtDataT->setText(fields.typeText());
    // A negative index means no type is chosen, and the list is then left as it is. The blocker
    // keeps setCurrentRow from firing itemSelectionChanged, which would start another round
    // through the model.
    if (m_model.selectedIndex() >= 0 && !m_list->item(m_model.selectedIndex())->isSelected()) {
        const QSignalBlocker block(m_list);
        m_list->setCurrentRow(m_model.selectedIndex());
    }
    for (int n = 0; n < DimensionFields::kFieldCount; ++n) {
        const DimensionFields::Field &f = fields.field(n);
        QLineEdit *box = m_boxes[std::size_t(n)];
        if (box->text() != f.text)
            box->setText(f.text);
        // Comes after the text, because setText puts the cursor at the end and would undo the
        // placing.
        showSelection(n);
        box->setEnabled(f.boxEnabled);
        paintBox(n);
        m_spins[std::size_t(n)]->setEnabled(f.spinEnabled);
    }
    // Left until last because a disabled box cannot take the focus, and the loop above may just
    // have enabled it. Setting the focus runs the FocusIn branch of eventFilter, which selects and
    // paints by the values now in place.
    const int focus = m_model.fields().takeFocusRequest();
    if (focus != DimensionFields::kNoBox)
        m_boxes[std::size_t(focus)]->setFocus();
}

void ddlg::showSelection(int n)
{
    // A line edit given a selection shows its text cursor even without the
    // focus; a box other than the dialog's focus box keeps only the cursor's
    // place, and takes the selection the rules gave it when the focus comes
    // (FocusIn).
    const DimensionFields::Field &f = m_model.fields().field(n);
    QLineEdit *box = m_boxes[std::size_t(n)];
    // The window's focus widget is asked rather than hasFocus(), since it stays the same while the
    // window is inactive. With start 0 and length 2 on "12", the focus box shows both digits
    // selected, and another box just puts its cursor at 0.
    if (f.selLength > 0 && box->window()->focusWidget() == box)
        box->setSelection(f.selStart, f.selLength);
    else
        box->setCursorPosition(f.selStart);
}

// Colours are taken from the dialog's own palette each time, so an earlier grey does not carry
// over. The background follows the model's greyed flag and not the enabled state: a disabled box
// that is not greyed keeps the normal active background.
void ddlg::paintBox(int n)
{
    QLineEdit *box = m_boxes[std::size_t(n)];
    const QPalette own = palette();
    QPalette palette = box->palette();
    const QColor back = m_model.fields().field(n).greyed ? kClosedFieldColour : own.color(QPalette::Active, QPalette::Base);
    // A box shows its selection only while it has the focus, so the numbers
    // the rules selected in the other boxes do not all light up at once.
    const bool focused = box->hasFocus();
    // Without the focus the highlight gets the background colour and its text the normal one, so a
    // selection is there but unseen. All three groups are set because Qt picks one by whether the
    // window is active and the box enabled.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Base, back);
        palette.setColor(group, QPalette::Highlight, focused ? own.color(group, QPalette::Highlight) : back);
        palette.setColor(group, QPalette::HighlightedText,
                         focused ? own.color(group, QPalette::HighlightedText) : own.color(group, QPalette::Text));
    }
    box->setPalette(palette);
}

void ddlg::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The model is told it is on screen before the focus moves, and hideEvent takes this back
    // before the base class handles the hiding.
    m_model.fields().setOnScreen(true);
    m_list->setFocus();
}

void ddlg::hideEvent(QHideEvent *event)
{
    m_model.fields().setOnScreen(false);
    QDialog::hideEvent(event);
}

// Also the test for whether an event is the filter's business: kNoBox sends it on to the base
// class.
int ddlg::boxIndex(QObject *watched) const
{
    for (int n = 0; n < DimensionFields::kFieldCount; ++n)
        if (m_boxes[std::size_t(n)] == watched)
            return n;
    return DimensionFields::kNoBox;
}

// Sees the events of the dimension boxes before they do. For a box it returns false in every
// branch, so the line edit still handles the event itself.
bool ddlg::eventFilter(QObject *watched, QEvent *event)
{
    const int n = boxIndex(watched);
    if (n == DimensionFields::kNoBox)
        return QDialog::eventFilter(watched, event);
    // Qt moves the focus before it sends these events, so hasFocus() in paintBox already gives the
    // new answer: true on FocusIn, false on FocusOut.
    if (event->type() == QEvent::FocusIn) {
        showSelection(n);
        paintBox(n);
    } else if (event->type() == QEvent::FocusOut) {
        paintBox(n);
    } else if (event->type() == QEvent::MouseButtonRelease) {
        m_model.fields().clickBox(n);
        refresh();
    } else if (event->type() == QEvent::KeyPress) {
        // The model works with Windows key codes, so Qt's key is translated first. Typing other
        // keys reaches the model through textEdited instead.
        const int code = platform::keys::windowsCode(static_cast<QKeyEvent *>(event)->key());
        if (code == platform::keys::Up || code == platform::keys::Down) {
            m_model.fields().keyDown(n, code);
            refresh();
        }
    }
    return false;
}

// A refusal by the model leaves the window open with the entries as they are. The window is passed
// along to the model's check.
void ddlg::onOK()
{
    if (m_model.ok(this))
        accept();
}

bool showSelectDataType(const TypeTables &types, const SelectDataTypeRequest &request)
{
    // Other stands for a usage not settled by the caller, and the probe is then asked; a definite
    // usage skips it.
    const TypeUsage usage = request.usage != TypeUsage::Other ? request.usage : newMemberDialogUsage();
    SelectDataType model(DataTypeCatalog(types), usage, request.receiver);
    // The adjustments that follow work on the opened model, and they come before the window, whose
    // constructor reads the model's state. The chosen type does not come back from here: the
    // receiver was given to the model, and the return value tells only whether the window was
    // accepted.
    model.open(request.typeText, request.disableBoxes);
    if (request.dim0SpinClosed)
        model.fields().disableSpin(0);
    if (request.selectCurrentType)
        model.selectCurrentType();
    ddlg window(model, request.owner);
    window.move(request.position);
    return platform::dialogs().runModal(window) == QDialog::Accepted;
}

// Replaces the probe set before; an empty function removes it, and the usage is Other again.
void setNewMemberDialogUsage(std::function<TypeUsage()> probe)
{
    newMemberProbe() = std::move(probe);
}

// The probe is asked at each call and its answer is not kept, so the result follows the state at
// that moment. Whatever the probe refers to must still exist then.
TypeUsage newMemberDialogUsage()
{
    const std::function<TypeUsage()> &probe = newMemberProbe();
    return probe ? probe() : TypeUsage::Other;
}

} // namespace varnholt
