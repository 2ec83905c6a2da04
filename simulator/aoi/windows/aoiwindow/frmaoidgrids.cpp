// The definition window's routing of its two member grids: every grid event
// goes to the grid's MemberGridController (and the member-row handlers of
// rowclick.h), and what the controller asks for (buttons, Edit menu, change
// mark, markers, the insertion line) is drawn here.

#include "simulator/aoi/windows/aoiwindow/frmaoid.h"

#include "platform/controls/flexgrid.h"
#include "platform/controls/tabstrip.h"
#include "platform/images/images.h"
#include "simulator/aoi/windows/aoiwindow/frmaoideditors.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/datatypes/datatypecatalog.h"

#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScopedValueRollback>

namespace varnholt::aoi {

namespace {

using platform::FlexGrid;

// The row-selection arrow, also the grid's pointer over row headers.
QPixmap arrowPicture()
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    const QPointF arrow[] = {{2, 8}, {9, 2}, {9, 5}, {14, 5}, {14, 11}, {9, 11}, {9, 14}};
    p.drawPolygon(arrow, 7);
    return pm;
}

// The new-row marker of each kind: the pencil of the row to type into.
QPixmap newRowPicture(NewRowMarker kind)
{
    using platform::images::RowMarker;
    return platform::images::rowMarker(kind == NewRowMarker::Plain     ? RowMarker::Plain
                                       : kind == NewRowMarker::Current ? RowMarker::Current
                                                                       : RowMarker::Marked);
}

} // namespace

void frmAOID::connectGrids()
{
    m_parGrid = std::make_unique<MemberGridController>(kParametersProfile, *MSFlexGrid1, m_gridState);
    m_ltGrid = std::make_unique<MemberGridController>(kLocalTagsProfile, *MSFlexGrid2, m_gridState);
    m_cellEditors = std::make_unique<CellEditorController>(*m_parGrid, *m_ltGrid, m_sim.Types);
    m_cellEditors->setOwner(this);
    DefinitionEditorWidgets::Hooks editorHooks;
    editorHooks.markChanged = [this](bool par) { marked(par); };
    editorHooks.sizeUnknown = [this] {
        m_editor.session().lblSize = QStringLiteral("??");
        lblSize->setText(QStringLiteral("??"));
        lblSize->resize(QFontMetrics(lblSize->font()).horizontalAdvance(lblSize->text()) + 6, lblSize->height());
        lblBytes->move(lblSize->x() + lblSize->width(), lblBytes->y());
    };
    editorHooks.catalog = [this] { return DataTypeCatalog(m_sim.Types); };
    editorHooks.editMenuState = [this](const QString &context) { editMenu(context); };
    m_editorWidgets = new DefinitionEditorWidgets(*m_cellEditors, m_sim.Types, *MSFlexGrid1, *MSFlexGrid2, this, editorHooks);
    m_cellEditors->setView(m_editorWidgets);
    pic0032Par = new QLabel(MSFlexGrid1->viewport());
    pic0032LT = new QLabel(MSFlexGrid2->viewport());
    for (QLabel *marker : {pic0032Par, pic0032LT}) {
        marker->resize(17, 17);
        marker->setAttribute(Qt::WA_TransparentForMouseEvents);
        marker->hide();
    }
    auto *line = new QFrame(MSFlexGrid1->viewport());
    line->setStyleSheet(QStringLiteral("background-color: rgb(255, 0, 0); border: none;"));
    picRedLinePar = line;
    picRedLinePar->setObjectName(QStringLiteral("picRedLinePar"));
    picRedLinePar->setAttribute(Qt::WA_TransparentForMouseEvents);
    picRedLinePar->hide();

    for (MemberGridController *c : {m_parGrid.get(), m_ltGrid.get()}) {
        FlexGrid *grid = &c->grid();
        c->setEditors(m_cellEditors.get());
        c->setOwner(this);
        grid->setMouseIcon(arrowPicture());
        GridView view;
        view.moveButtons = [this](bool up, bool down) {
            cmdMoveUp->setEnabled(up);
            cmdMoveDn->setEnabled(down);
        };
        view.editMenuState = [this](const QString &state) { editMenu(state); };
        view.markChanged = [this](bool par) { marked(par); };
        view.markersChanged = [this, c] { showGridMarkers(*c); };
        view.toScreen = [grid](int x, int y) {
            return grid->viewport()->mapToGlobal(QPoint(x / FlexGrid::TwipsPerPixel, y / FlexGrid::TwipsPerPixel));
        };
        c->setView(view);
        connect(grid, &FlexGrid::MouseDown, this, [this, c, grid](int button, int shift, int x, int y) {
            c->MouseDown(button, shift, x, y);
            if (c->pressRefused() || c->pressOutside())
                return;
            aoi::MemberGrid g = memberGrid(*grid);
            MemberRowsMouseDown(g, button, shift, x, y);
        });
        connect(grid, &FlexGrid::MouseMove, this,
                [c](int button, int shift, int x, int y) { c->MouseMove(button, shift, x, y); });
        connect(grid, &FlexGrid::MouseUp, this,
                [c](int button, int shift, int x, int y) { c->MouseUp(button, shift, x, y); });
        connect(grid, &FlexGrid::Click, this, [this, c, grid] {
            if (c->releasedOnPencil() || c->pressRefused() || c->pressOutside())
                return;
            aoi::MemberGrid g = memberGrid(*grid);
            MemberRowsClick(g);
            // An opening moves the new row down by the rows it inserted
            // while the current row stays: the pencil goes with the new row.
            c->placeNewRowMarker();
        });
        connect(grid, &FlexGrid::DblClick, this, [c] { c->DblClick(); });
        connect(grid, &FlexGrid::KeyDown, this, [c](int &key, int shift) { c->KeyDown(key, shift); });
        connect(grid, &FlexGrid::KeyPress, this, [c](int &ascii) {
            c->KeyPress(ascii, QGuiApplication::keyboardModifiers().testFlag(Qt::ShiftModifier));
        });
        connect(grid, &FlexGrid::RowColChange, this, [this, c] {
            if (!RepaintingGrid)
                c->RowColChange();
        });
        connect(grid, &FlexGrid::LeaveCell, this, [this, c] {
            if (!RepaintingGrid)
                c->LeaveCell();
        });
        connect(grid, &FlexGrid::Scroll, this, [this, c] {
            m_cellEditors->scrolled(c->profile().kind);
            showGridMarkers(*c);
        });
        // The grid's own presses set the Edit menu's context (a cell, a row,
        // a column); its focus alone changes nothing, or the focus coming
        // back from a pop-up menu would undo a row's selection state.
        connect(grid, &FlexGrid::GotFocus, this, [c] { c->GotFocus(); });
        connect(grid, &FlexGrid::LostFocus, this, [this, c] {
            // The focus went to one of the grid's own editors.
            if (m_cellEditors->editing(c->profile().kind))
                return;
            if (!c->LostFocus())
                c->grid().setFocus();
        });
    }
    connect(cmdMoveUp, &QPushButton::clicked, this, [this] { m_parGrid->cmdMoveUp_Click(); });
    connect(cmdMoveDn, &QPushButton::clicked, this, [this] { m_parGrid->cmdMoveDn_Click(); });
}

void frmAOID::setDefinitionCommands(DefinitionCommands *commands)
{
    m_parGrid->setCommands(commands);
    m_ltGrid->setCommands(commands);
}

void frmAOID::showGridMarkers(MemberGridController &controller)
{
    FlexGrid &grid = controller.grid();
    const bool pars = &grid == MSFlexGrid1;
    QLabel &dark = pars ? *picDarkPar : *picDarkLT;
    QLabel &newRow = pars ? *pic0032Par : *pic0032LT;
    const MarkerState &m = controller.markers();
    const int x = grid.ColPos(0) / FlexGrid::TwipsPerPixel + 4;
    const auto top = [&grid](int row) { return grid.RowPos(row) / FlexGrid::TwipsPerPixel + 4; };
    dark.setVisible(m.currentRow > 0 && grid.RowIsVisible(m.currentRow));
    if (m.currentRow > 0)
        dark.move(x, top(m.currentRow));
    const int last = grid.Rows() - 1;
    newRow.setVisible(m.newRow != NewRowMarker::None && grid.RowIsVisible(last));
    if (m.newRow != NewRowMarker::None) {
        newRow.setPixmap(newRowPicture(m.newRow));
        newRow.resize(newRow.pixmap().size());
        newRow.move(x, top(last));
    }
    if (pars) {
        picRedLinePar->setVisible(m.insertionRow > 0 && grid.RowIsVisible(m.insertionRow));
        if (m.insertionRow > 0)
            picRedLinePar->setGeometry(3, grid.RowPos(m.insertionRow) / FlexGrid::TwipsPerPixel - 1,
                                       grid.viewport()->width() - 25, 3);
    }
}

void frmAOID::gridsTabShown(DefTab tab)
{
    // A tab switch drops any selection and drag of either grid. An open
    // cell editor keeps what it holds, as a click elsewhere would; a text
    // its check refuses is told and dropped, since its grid goes out of view.
    if (m_cellEditors->commit(CommitReason::FocusLoss) == CommitOutcome::Refused)
        m_cellEditors->reset();
    m_parGrid->ClearHighlight();
    m_ltGrid->ClearHighlight();
    m_gridState.resetSelection();
    picRedLinePar->hide();
    m_gridState.pageInFront = tab == DefTab::Parameters ? 1 : tab == DefTab::LocalTags ? 2 : 0;
}

bool frmAOID::keepsUnnamedParameter(DefTab from, int to)
{
    // Only the Parameters grid holds on to a begun row whose name is
    // still empty; a name being typed for it is the row's name.
    if (from != DefTab::Parameters || to == int(DefTab::Parameters) + 1 || !m_gridState.NewNamePending
        || m_parGrid->begunRow() == 0)
        return false;
    if (m_cellEditors->editing(GridKind::Parameters) && m_cellEditors->kind() == EditorKind::Name
        && !m_cellEditors->text().trimmed().isEmpty())
        return false;
    if (to > 0) {
        // The Parameters page was never hidden: only the strip goes back.
        QScopedValueRollback<bool> keeping(m_keepingTab, true);
        (void)TabStrip2->select(int(DefTab::Parameters) + 1);
    }
    // An editor open on the row (its name emptied, or another cell of it)
    // gives way to the name editor the refusal puts back over the row.
    m_cellEditors->reset();
    if (!m_parGrid->LostFocus())
        MSFlexGrid1->setFocus();
    return true;
}

void frmAOID::gridsLoaded()
{
    m_cellEditors->reset();
    m_cellEditors->setDefinition(session().LoadedAOIName);
    m_gridState.resetSelection();
    m_gridState.NewRowBegun = m_gridState.NewNamePending = false;
    m_gridState.EditRow = 1;
    m_gridState.HeaderDown = false;
    cmdMoveUp->setEnabled(false);
    cmdMoveDn->setEnabled(false);
    picRedLinePar->hide();
    m_parGrid->placeNewRowMarker();
    m_ltGrid->placeNewRowMarker();
}

} // namespace varnholt::aoi
