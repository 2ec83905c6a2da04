/*
 * Builds the dialog, connects its controls to an AddLadderElement and copies the model's state
 * back to the screen. A click or arrow key in the tree becomes a list index, the model settles the
 * selection, and refresh() then updates the text box and OK. OK and a mouse release in the tree
 * both ask the model, and the dialog closes as accepted when it answers true. showAddLadderElement
 * sets the order: model, window, placeOver, setNewAOI, then the modal run, whose result tells
 * whether an element was inserted.
 */
#include "simulator/editing/windows/elementbrowser/dtdlg.h"

#include "platform/controls/treeview.h"
#include "platform/dialogs/dialogs.h"
#include "platform/forms/keycodes.h"
#include "platform/forms/wheelhook.h"
#include "platform/forms/formlayout.h"
#include "simulator/ladder/search/elementplacement.h"
#include "simulator/state/simulator.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace varnholt {

using platform::formlayout::place;
using platform::formlayout::twips;

DTdlg::DTdlg(AddLadderElement &model, bool enableScrollMouse, QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_model(model), m_enableScrollMouse(enableScrollMouse), m_tree(new platform::TreeView(this)), m_view(*m_tree)
{
    setObjectName(QStringLiteral("DTdlg"));
    setWindowTitle(QStringLiteral(" Add Ladder Element"));
    setFixedSize(twips(0, 0, 5790, 5835).size());
    platform::formlayout::useFormFont(*this);

    auto *label = place(new QLabel(QStringLiteral("Ladder Element:"), this), twips(120, 240, 1215, 255),
                        QStringLiteral("lblLadEl"));
    m_txtInstr = place(new QLineEdit(this), twips(1320, 240, 2535, 300), QStringLiteral("txtInstr"));
    label->setBuddy(m_txtInstr);
    // The instruction help this button names is not offered yet.
    m_instrHelp = place(new QPushButton(QStringLiteral("Instruction Help >>"), this), twips(3960, 240, 1695, 375),
                        QStringLiteral("cmdInstrH"));
    place(new QLabel(QStringLiteral("Name"), this), twips(240, 960, 495, 255), QStringLiteral("lblName"));
    place(new QLabel(QStringLiteral("Description"), this), twips(2880, 960, 855, 255), QStringLiteral("lblDesc"));
    platform::formlayout::line(this, 120, 840, 5640, 840, QStringLiteral("Line1"));
    platform::formlayout::line(this, 120, 840, 120, 1200, QStringLiteral("Line2"));
    platform::formlayout::line(this, 2760, 840, 2760, 1200, QStringLiteral("Line3"));
    platform::formlayout::line(this, 5640, 840, 5640, 1200, QStringLiteral("Line4"));
    place(m_tree, twips(120, 1200, 5535, 2925), QStringLiteral("TreeView1"));
    m_check = place(new QCheckBox(QStringLiteral("Show Language Elements By Groups"), this),
                    twips(120, 4320, 3015, 255), QStringLiteral("Check1"));
    // The clicked signal is not emitted for setChecked, so this tick by itself does not reach the
    // model.
    m_check->setChecked(true);
    m_ok = place(new QPushButton(QStringLiteral("&OK"), this), twips(4440, 4320, 1215, 375), QStringLiteral("OKButton"));
    m_cancel = place(new QPushButton(QStringLiteral("&Cancel"), this), twips(4440, 4800, 1215, 375),
                     QStringLiteral("CancelButton"));
    m_help = place(new QPushButton(QStringLiteral("&Help"), this), twips(4440, 5280, 1215, 375),
                   QStringLiteral("cmdHelp"));
    m_newAOI = place(new QPushButton(QStringLiteral("New Add-On Instruction..."), this), twips(120, 5280, 2055, 375),
                     QStringLiteral("cmdNewAOI"));
    m_newAOI->setEnabled(false);
    m_ok->setDefault(true);
    // Push buttons in a QDialog are auto-default, and one with the focus would take Enter away
    // from OK.
    for (QPushButton *button : {m_instrHelp, m_cancel, m_help, m_newAOI})
        button->setAutoDefault(false);
    // Each call puts its second widget right after its first, so the pairs are given in the order
    // of the chain.
    setTabOrder(m_ok, m_cancel);
    setTabOrder(m_cancel, m_help);
    setTabOrder(m_help, m_txtInstr);
    setTabOrder(m_txtInstr, m_tree);
    setTabOrder(m_tree, m_check);
    setTabOrder(m_check, m_newAOI);
    setTabOrder(m_newAOI, m_instrHelp);

    // The box is only read by OK: typing in it chooses no node and leaves OK
    // as the last click left it.
    connect(m_txtInstr, &QLineEdit::textEdited, this, [this](const QString &text) { m_model.setTxtInstr(text); });
    // Which way a key moved the selection, so that it steps over a node
    // that takes none; a press of the mouse moves no way.
    connect(m_tree, &platform::TreeView::keyDown, this, [this](int &keyCode, int) {
        namespace keys = platform::keys;
        // Up, Page Up and Home give -1 and every other key gives 1. The value stays until the next
        // key or mouse press, and nodeClick below reads it.
        m_keyStep = keyCode == keys::Up || keyCode == keys::Prior || keyCode == keys::Home ? -1 : 1;
    });
    connect(m_tree, &platform::TreeView::mouseDown, this, [this](int, int, QPoint) { m_keyStep = 0; });
    connect(m_tree, &platform::TreeView::nodeClick, this, [this](platform::NodeId node) {
        // The model may settle on another node than the one reported. For example, Down onto a
        // node that takes no selection passes 1, and the tree is then moved to the node the model
        // chose. When both agree, the tree is left alone.
        m_model.nodeClick(m_view.indexOf(node), m_keyStep);
        if (m_tree->selectedNode() != m_view.nodeAt(m_model.selectedNode()))
            m_view.select(m_model.selectedNode());
        refresh();
    });
    connect(m_tree, &platform::TreeView::dblClick, this, [this] { m_model.dblClick(); });
    connect(m_tree, &platform::TreeView::mouseUp, this, [this] {
        if (m_model.mouseUp(this))
            accept();
    });
    m_view.followExpansion(m_model);
    connect(m_check, &QCheckBox::clicked, this, [this](bool checked) {
        // Switching the view replaces the model's list, so the tree is reloaded before the
        // selected index is looked up in it.
        m_model.setByGroups(checked);
        m_view.load(m_model.nodes());
        m_view.select(m_model.selectedNode());
    });
    connect(m_ok, &QPushButton::clicked, this, &DTdlg::onOK);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_help, &QPushButton::clicked, this, [this] { m_model.help(); });

    m_view.load(m_model.nodes());
    m_view.select(m_model.selectedNode());
    // Gives the box and OK their first state; until here neither has been set from the model.
    refresh();
}

void DTdlg::refresh()
{
    // The text is set just when it differs, because setText moves the cursor to the end. It emits
    // no textEdited, so nothing is sent back to the model.
    if (m_txtInstr->text() != m_model.txtInstr())
        m_txtInstr->setText(m_model.txtInstr());
    m_ok->setEnabled(m_model.okEnabled());
}

void DTdlg::onOK()
{
    // When the model answers false the dialog stays open with its state unchanged here.
    if (m_model.ok(this))
        accept();
}

void DTdlg::placeOver(const AddLadderElementPlace &where, const QRect &screen)
{
    // Kept for showEvent, which places the dialog again: before the first show, frameGeometry()
    // does not include the title bar and borders.
    m_where = where;
    m_screen = screen;
    move(placeAddLadderElement(m_where, frameGeometry().size(), m_screen));
}

void DTdlg::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // m_screen is an invalid rectangle until placeOver has run; a dialog shown without it keeps
    // the position it has.
    if (m_screen.isValid())
        move(placeAddLadderElement(m_where, frameGeometry().size(), m_screen));
    if (m_enableScrollMouse)
        platform::hookMouseWheel(*this);
    // The keys start in the tree, on "Rung": the arrows walk the elements
    // and a click chooses one.
    m_tree->setFocus();
}

void DTdlg::setNewAOI(std::function<void(QWidget *over)> open)
{
    // An empty function leaves the button disabled and unconnected. Each call with a function adds
    // a connection, so call this once per dialog.
    m_newAOI->setEnabled(bool(open));
    if (!open)
        return;
    // The browser stays open: the New Add-On Instruction dialog opens modal
    // over it, and the element can be placed once the instruction is made.
    connect(m_newAOI, &QPushButton::clicked, this, [this, open] { open(this); });
}

void DTdlg::done(int result)
{
    // Runs for accept as well as reject, and before QDialog::done ends the modal run, so the model
    // is closed by the time showAddLadderElement returns.
    m_model.close();
    if (m_enableScrollMouse)
        platform::unhookMouseWheel(*this);
    QDialog::done(result);
}

bool showAddLadderElement(Simulator &sim, bool DontShow3, const AddLadderElementHooks &hooks)
{
    AddLadderElement model(sim.Types, DontShow3, hooks.inserter, hooks.ClearParam);
    DTdlg window(model, sim.EnableScrollMouse, hooks.owner);
    // The owner's screen is preferred, then the primary one. With no screen at all, an area of the
    // window's own size at 0,0 stands in, so placeOver still gets a valid rectangle.
    QScreen *screen = hooks.owner ? hooks.owner->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(QPoint(0, 0), window.size());
    window.placeOver(hooks.place, area);
    window.setNewAOI(hooks.newAOI);
    return platform::dialogs().runModal(window) == QDialog::Accepted;
}

} // namespace varnholt
