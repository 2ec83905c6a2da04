/*
 * Builds the pop-up's fixed layout and wires its tree, check box and keys to an
 * AddLadderElementPopup. Tree signals go to the model, with m_view turning tree nodes into indexes
 * of the model's list, and the model's answer decides whether the window closes. Each time the
 * list changes it has to be loaded into the view again. showAddLadderElementPopup keeps model and
 * window on its stack for the length of one modal run.
 */
#include "simulator/editing/windows/elementbrowser/dt2dlg.h"

#include "platform/controls/treeview.h"
#include "platform/dialogs/dialogs.h"
#include "platform/forms/keypreview.h"
#include "platform/forms/wheelhook.h"
#include "platform/forms/formlayout.h"
#include "simulator/state/simulator.h"

#include <QCheckBox>
#include <QLabel>

namespace varnholt {

using platform::formlayout::place;
using platform::formlayout::twips;

DT2dlg::DT2dlg(AddLadderElementPopup &model, bool enableScrollMouse, QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint), m_model(model), m_enableScrollMouse(enableScrollMouse),
      m_tree(new platform::TreeView(this)), m_view(*m_tree)
{
    setObjectName(QStringLiteral("DT2dlg"));
    setWindowTitle(QStringLiteral(" Add Ladder Element"));
    setFixedSize(twips(0, 0, 5790, 3810).size());
    platform::formlayout::useFormFont(*this);

    platform::formlayout::line(this, 5640, 0, 120, 0, QStringLiteral("Line4"));
    platform::formlayout::line(this, 120, 0, 120, 360, QStringLiteral("Line1"));
    platform::formlayout::line(this, 2760, 0, 2760, 360, QStringLiteral("Line2"));
    platform::formlayout::line(this, 5640, 0, 5640, 360, QStringLiteral("Line3"));
    place(new QLabel(QStringLiteral("Name"), this), twips(240, 120, 495, 255), QStringLiteral("lblName"));
    place(new QLabel(QStringLiteral("Description"), this), twips(2880, 120, 855, 255), QStringLiteral("lblDesc"));
    place(m_tree, twips(120, 360, 5535, 2925), QStringLiteral("TreeView1"));
    m_check = place(new QCheckBox(QStringLiteral("Show Language Elements By Groups"), this),
                    twips(120, 3480, 3015, 255), QStringLiteral("Check1"));

    // The pop-up sees every key first and lets none through, so the tree
    // and the check box never act on a keystroke.
    platform::setKeyPreview(*this, [this](platform::KeyMessage &message) {
        // keyDown judges the key code alone, so the kind is tested as well: without that, another
        // message for the same key would call reject() again.
        const bool closes = AddLadderElementPopup::keyDown(message.keyCode);
        if (closes && message.kind == platform::KeyMessage::Kind::Down)
            reject();
    });
    connect(m_tree, &platform::TreeView::nodeClick, this,
            [this](platform::NodeId node) { m_model.nodeClick(m_view.indexOf(node)); });
    connect(m_tree, &platform::TreeView::dblClick, this, [this] { m_model.dblClick(); });
    connect(m_tree, &platform::TreeView::mouseUp, this, [this] {
        if (m_model.mouseUp())
            accept();
    });
    m_view.followExpansion(m_model);
    connect(m_check, &QCheckBox::clicked, this, [this](bool checked) {
        // The model switches first, because load() shows the node list that this switch leaves
        // behind.
        m_model.setByGroups(checked);
        m_view.load(m_model.nodes());
        m_tree->raise();
    });

    // Load comes before select: the selected index refers to the list just loaded.
    m_view.load(m_model.nodes());
    m_view.select(m_model.selectedNode());
}

void DT2dlg::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_enableScrollMouse)
        platform::hookMouseWheel(*this);
    // Scrolled once the tree has its size on screen.
    m_view.select(m_model.selectedNode());
}

void DT2dlg::done(int result)
{
    // accept() and reject() both come through here, so the hook set in showEvent is removed
    // whichever way the pop-up closes.
    if (m_enableScrollMouse)
        platform::unhookMouseWheel(*this);
    QDialog::done(result);
}

void showAddLadderElementPopup(Simulator &sim, ElementEntryBox &txtLabel, const PopupPlacementInput &where,
                               QWidget *owner)
{
    // Declared before the window, which holds a reference to it, and so destroyed after it.
    AddLadderElementPopup model(sim.Types, txtLabel);
    DT2dlg window(model, sim.EnableScrollMouse, owner);
    PopupPlacementInput input = where;
    // The caller's input is const, so a copy takes the size, which the constructor has fixed by
    // now.
    input.popup = window.size();
    window.move(placeAddLadderElementPopup(input));
    platform::dialogs().runModal(window);
}

} // namespace varnholt
