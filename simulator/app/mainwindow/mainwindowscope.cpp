// The main window's scope row above the tag views and its switches between
// the ladder and the two tag views (the work area's mode, the scope
// drop-down, the tag filter's summary).
#include "simulator/app/mainwindow/frmvarnholt.h"

#include "platform/controls/tabstrip.h"
#include "platform/forms/formregistry.h"
#include "simulator/aoi/windows/aoieditwindow/aoieditwiring.h"
#include "simulator/aoi/windows/aoimonitorwindow/aoimonitorwiring.h"
#include "simulator/app/mainwindow/crossrefhost.h"
#include "simulator/app/mainwindow/workareawindow.h"
#include "simulator/editing/windows/monitortags/fvwindow.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/windows/tagfilter/showdlg.h"
#include "simulator/tags/db/lookups.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>

#include <utility>

namespace varnholt {

namespace {

// picScope's picture: the drop-down arrow of a list box.
QIcon scopeButtonPicture()
{
    QPixmap pixmap(12, 12);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0));
    p.drawPolygon(QPolygonF({QPointF(2, 4), QPointF(10, 4), QPointF(6, 9)}));
    return QIcon(pixmap);
}

} // namespace

WorkArea &frmVarnholt::workArea()
{
    if (!m_workArea) {
        m_workHost = std::make_unique<WorkAreaWindow>(*this, *this);
        m_workArea = std::make_unique<WorkArea>(m_sim, *m_workHost);
    }
    return *m_workArea;
}

void frmVarnholt::buildScopeRow()
{
    m_lblScope = new QLabel(QStringLiteral("Scope:"), m_central);
    m_lblScope->setObjectName(QStringLiteral("lblScope"));
    m_lblScope->setGeometry(toClient(QRect(358, 141, 46, 16)));
    m_txtScope = new QLineEdit(m_central);
    m_txtScope->setObjectName(QStringLiteral("txtScope"));
    m_txtScope->setReadOnly(true);
    m_txtScope->setGeometry(toClient(QRect(406, 139, 222, 20)));
    m_picScope = new QToolButton(m_central);
    m_picScope->setObjectName(QStringLiteral("picScope"));
    m_picScope->setIcon(scopeButtonPicture());
    m_picScope->setIconSize(QSize(12, 12));
    m_picScope->setGeometry(toClient(QRect(608, 140, 20, 20)));
    connect(m_picScope, &QToolButton::clicked, this, &frmVarnholt::picScopeClick);
    m_cmdShow = new QPushButton(QStringLiteral("Sh&ow"), m_central);
    m_cmdShow->setObjectName(QStringLiteral("cmdShow"));
    m_cmdShow->setGeometry(toClient(QRect(638, 139, 65, 20)));
    connect(m_cmdShow, &QPushButton::clicked, this, &frmVarnholt::cmdShowClick);
    m_picShow = new QLabel(QStringLiteral("Show All"), m_central);
    m_picShow->setObjectName(QStringLiteral("picShow"));
    m_picShow->move(toClient(QRect(708, 142, 0, 0)).topLeft());
    m_picShow->adjustSize();
    for (QWidget *w : scopeRow())
        w->hide();
    // The strip counts its tabs from 1: tab 0 is Monitor Tags.
    connect(m_tagTabs, &platform::TabStrip::click, this,
            [this] { workArea().tabClicked(m_tagTabs->selectedIndex() - 1); });
}

QList<QWidget *> frmVarnholt::scopeRow() const
{
    return {m_lblScope, m_txtScope, m_picScope, m_picShow, m_cmdShow};
}

void frmVarnholt::applyWorkFace(const WorkAreaFace &face)
{
    for (QWidget *w : scopeRow()) {
        w->setVisible(face.scopeControls);
        if (face.scopeControls)
            w->raise();
    }
    // Back from an instruction's pane, a tag view's box names its own scope.
    if (face.tagTabs && std::exchange(m_scopeNamesInstruction, false))
        m_txtScope->setText(scopeText(m_sim));
    if (face.tagTabs && m_crossRef)
        m_crossRef->closeCrossRef(); // a tag view takes the area the pane lies over
    if (!face.ladderTabs)
        m_ladderTabs->hide();
    if (!face.tagTabs) {
        hideTagViews();
        m_layout.picLadHold.moveTop(face.holderTop);
        return;
    }
    if (face.ETVisible) {
        ResizeET();
        if (!m_et) {
            // No Edit Tags view to show: the work area stays empty.
            ETVisible = true;
            FVVisible = false;
            if (m_fv)
                m_fv->hide();
            showTagMode();
        }
    } else {
        ResizeFV();
    }
}

void frmVarnholt::nameInstructionScope(const QString &aoi)
{
    m_txtScope->setText(aoi);
    m_scopeNamesInstruction = true;
}

QString frmVarnholt::scopeBoxText() const
{
    return m_txtScope->text();
}

void frmVarnholt::picScopeClick()
{
    closeScopeDropDown();
    // The controller's scope is named by the project; a program's name, or
    // the instruction a pane shows, stays as the box holds it.
    if (m_sim.ProgTagsVisible == kControllerScope)
        m_txtScope->setText(scopeText(m_sim));
    auto *sdlg = new ScopeDropDown(m_sim, this);
    m_sdlg = sdlg;
    sdlg->closeParameterViews = [this] {
        AOIViewClosed closed = AOIViewClosed::None;
        if (m_forms.isLoaded(QStringLiteral("frmAOIet"))) {
            m_forms.unload(QStringLiteral("frmAOIet"));
            closed = AOIViewClosed::Edit;
        }
        if (m_forms.isLoaded(QStringLiteral("frmAOIfv"))) {
            m_forms.unload(QStringLiteral("frmAOIfv"));
            closed = AOIViewClosed::Monitor;
        }
        return closed;
    };
    sdlg->tagViewShown = [this] {
        if (FVVisible)
            return TagViewShown::Monitor;
        if (ETVisible)
            return TagViewShown::Edit;
        return TagViewShown::None;
    };
    sdlg->onPick = [this](const ScopePick &pick, const QString &box) {
        m_txtScope->setText(box);
        m_sim.COTree.TagScopeText = box;
        switch (pick.then) {
        case ScopePick::Then::RereadVisible:
            refreshVisibleTagGrid();
            break;
        case ScopePick::Then::MonitorClick:
            workArea().MonitorClick();
            break;
        case ScopePick::Then::EditTagsClick:
            workArea().EditTagsClick();
            break;
        case ScopePick::Then::MonitorParameters:
            m_aoiMonitor->open(box);
            break;
        case ScopePick::Then::EditParameters:
            m_aoiEdit->open(box);
            break;
        case ScopePick::Then::Nothing:
            break;
        }
    };
    sdlg->placeUnder(*m_txtScope);
    sdlg->show();
    sdlg->activateWindow();
    sdlg->scopeTree().setFocus();
}

void frmVarnholt::closeScopeDropDown()
{
    if (m_sdlg)
        m_sdlg->close();
}

ScopeDropDown *frmVarnholt::scopeDropDown() const
{
    return m_sdlg.data();
}

void frmVarnholt::cmdShowClick()
{
    workArea();
    ShowTagFilter(m_sim, *m_workHost, this);
}

void frmVarnholt::showFilterSummary(const QString &text)
{
    m_picShow->setText(text);
    m_picShow->adjustSize();
}

void frmVarnholt::refreshVisibleTagGrid()
{
    if (FVVisible && m_fv)
        m_fv->refresh();
    else if (ETVisible && m_et)
        m_et->refresh();
}

void frmVarnholt::ShowMonitorTags()
{
    // The routine on view is gone: the controller's tags take its place.
    m_sim.ProgTagsVisible = kControllerScope;
    m_sim.COTree.TagScopeText = m_sim.ProjectName;
    showTagViewFromOrganizer(false);
}

void frmVarnholt::showTagViewFromOrganizer(bool edit)
{
    m_txtScope->setText(m_sim.COTree.TagScopeText);
    if (edit)
        workArea().EditTagsClick();
    else
        workArea().MonitorClick();
}

void frmVarnholt::showEditTagsOf(const QString &scope, bool carryTag)
{
    m_sim.ProgTagsVisible = scope;
    m_txtScope->setText(scopeText(m_sim));
    m_sim.COTree.TagScopeText = m_txtScope->text();
    workArea().EditTagsClick(carryTag);
}

void frmVarnholt::showMonitorTagsOf(const QString &scope, bool carryTag)
{
    m_sim.ProgTagsVisible = scope;
    m_txtScope->setText(scopeText(m_sim));
    m_sim.COTree.TagScopeText = m_txtScope->text();
    workArea().MonitorClick(carryTag);
}

void frmVarnholt::monitorFromLadder(const QString &operand)
{
    // The tag's base in its own scope, the grid left where the command puts it.
    QString path = operand.section(u'.', 0, 0);
    const QString scope = LookUpProgNameInDB(tagLookupContext(m_sim), path);
    m_sim.ProgTagsVisible = scope;
    m_sim.ClickedOnTag = path;
    m_txtScope->setText(scopeText(m_sim));
    m_sim.COTree.TagScopeText = m_txtScope->text();
    WorkArea &area = workArea();
    // The refill finds the tag's row from ClickedOnTag; a click of the cell
    // after it would refill again and lose that row.
    area.MonitorFromLadder = true;
    area.MonitorClick();
}

void frmVarnholt::editFromCrossRef(const QString &operand)
{
    // The scope box and the grid name the tag's own scope, whatever scope
    // the tag views showed before; the refill makes the tag's row current,
    // and a click of the grid after it would refill again and lose that row.
    QString path = operand.trimmed().section(u'.', 0, 0).section(u'[', 0, 0);
    m_sim.ProgTagsVisible = LookUpProgNameInDB(tagLookupContext(m_sim), path);
    m_sim.ClickedOnTag = path;
    m_txtScope->setText(scopeText(m_sim));
    m_sim.COTree.TagScopeText = m_txtScope->text();
    workArea().EditTagsClick();
}

} // namespace varnholt
