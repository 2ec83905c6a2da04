// The Edit Tags view's mouse, its right-click menus and the find dialogs'
// overlay: what a press does before the grid's Click, the header sort, the
// menus' pop-up and commands, Showtxt and ReplaceWith.

#include "simulator/editing/windows/edittags/etwindow.h"

#include "platform/controls/flexgrid.h"
#include "platform/controls/popupmenu.h"
#include "platform/controls/updatelock.h"
#include "platform/dialogs/dialogs.h"
#include "simulator/editing/windows/monitortags/gridmouse.h"
#include "simulator/state/simulator.h"
#include "simulator/state/views/editorstate.h"
#include "simulator/tags/tagdelete/deltag.h"
#include "simulator/tags/db/tagpath.h"
#include "simulator/tags/definition/tagexists.h"
#include "simulator/tags/names/tagnamerule.h"
#include "simulator/tags/views/etfill.h"
#include "simulator/tags/values/tagtables.h"

#include <QCursor>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QToolButton>

#include <utility>

namespace varnholt {

using platform::FlexGrid;

namespace {

int px(int twips) { return FlexGrid::toPixels(twips); }

// A press on the find overlay hides it.
class OverlayClick : public QObject {
public:
    OverlayClick(QObject *parent, std::function<void()> clicked) : QObject(parent), m_clicked(std::move(clicked)) {}

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::MouseButtonPress)
            return false;
        m_clicked();
        return true;
    }

private:
    std::function<void()> m_clicked;
};

// Runs before the grid handles a mouse press.
class PressStart : public QObject {
public:
    PressStart(QObject *parent, std::function<void()> started) : QObject(parent), m_started(std::move(started)) {}

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
            m_started();
        return false;
    }

private:
    std::function<void()> m_started;
};

void showNameRefusal(const QString &name)
{
    platform::MessageBoxRequest box;
    box.title = QStringLiteral("New Tag");
    box.text = tagMessage(tagNameLine(name), QStringLiteral("Name is invalid."));
    box.icon = platform::MsgIcon::Exclamation;
    platform::dialogs().messageBox(box);
}

} // namespace

// What the menus' commands reach from this view.
class EtViewHooks : public EtCommandHooks, private TagGridViews {
public:
    EtViewHooks(EditTagsWindow &et, EtMenuWindows *windows) : m_et(et), m_windows(windows) {}

    void MonitorClick() override
    {
        if (TagViewSwitch *views = tagSwitch())
            views->MonitorClick();
    }
    void clickMonitorGrid() override
    {
        if (TagViewSwitch *views = tagSwitch())
            views->clickShownGrid();
    }
    void startNewAlias(const QString &target) override { m_et.startNewAlias(target); }
    void showTagProperties(const QString &name) override
    {
        if (m_windows)
            m_windows->showTagProperties(name, &m_et);
    }
    void selectRow(int row) override
    {
        FlexGrid &g = *m_et.tagGrid;
        g.setRow(row);
        g.setColSel(g.Cols() - 1);
    }
    QStringList nameCells() const override
    {
        QStringList cells;
        for (int r = 0; r < m_et.tagGrid->Rows(); ++r)
            cells << m_et.rowPath(r);
        return cells;
    }
    void focusGrid() override { m_et.tagGrid->setFocus(); }
    TagRowEditors *rowEditors() override { return m_windows; }
    void findAll(const QString &name) override
    {
        if (TagViewSwitch *views = tagSwitch())
            views->findAllTags(name);
    }
    void crossRef(const QString &name) override
    {
        if (TagViewSwitch *views = tagSwitch())
            views->showCrossRef(name);
    }
    void goTo(const QString &name) override
    {
        if (TagViewSwitch *views = tagSwitch())
            views->showGoTo(name);
    }
    TagGridViews *views() override
    {
        TagGridViews *views = m_windows ? m_windows->views() : nullptr;
        return views ? views : this;
    }

private:
    TagViewSwitch *tagSwitch() const { return m_windows ? m_windows->tagViewSwitch() : nullptr; }
    // Without the main window's views this grid is the one on view.
    bool editTagsVisible() const override { return true; }
    void refreshEditTags() override { m_et.refresh(); }
    bool monitorTagsVisible() const override { return false; }
    void refreshMonitorTags() override {}

    EditTagsWindow &m_et;
    EtMenuWindows *m_windows;
};

void EditTagsWindow::setUpMouse()
{
    txtSearch = new QLineEdit(this);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    txtSearch->setFrame(false);
    txtSearch->resize(px(1215), px(210));
    txtSearch->hide();
    txtSearch->installEventFilter(new OverlayClick(txtSearch, [this] { txtSearch_Click(); }));
    // A member of a tag whose type is an Add-On Instruction ("Pump1.Start")
    // may be replaced although its cell is grey.
    const auto aoiMember = [this] {
        const QString text = tagGrid->Text();
        const qsizetype dot = text.indexOf(u'.');
        return dot >= 0 && IsAOI(m_sim.Types, LookupType(m_sim.Tags, text.left(dot)));
    };
    m_searchGrid = std::make_unique<FlexGridSearch>(
        TagGridKind::EditTags, *tagGrid, *txtSearch,
        FlexGridSearch::ViewHooks{[this] { Showtxt(); }, [this] { return ReplaceWith(); }, aoiMember});
    tagGrid->viewport()->installEventFilter(new PressStart(tagGrid->viewport(), [this] {
        m_pressRefusedRow = -1;
        m_pressEditRow = m_session.state().CurRow;
    }));
    connect(tagGrid, &FlexGrid::MouseDown, this,
            [this](int b, int s, int x, int y) { MSFlexGrid1_MouseDown(b, s, x, y); });
    connect(tagGrid, &FlexGrid::MouseUp, this,
            [this](int b, int s, int x, int y) { MSFlexGrid1_MouseUp(b, s, x, y); });
    connect(tagGrid, &FlexGrid::DblClick, this, [this] { MSFlexGrid1_DblClick(); });
}

EtMenuRow EditTagsWindow::menuRow(int row) const
{
    const FlexGrid &g = *tagGrid;
    return {rowPath(row), g.TextMatrix(row, etcol::DataType).trimmed()};
}

EtMenuReach EditTagsWindow::menuReach() const
{
    EtMenuReach reach;
    reach.monitor = m_windows && m_windows->tagViewSwitch();
    reach.properties = m_windows != nullptr;
    reach.trend = m_windows && m_windows->trendAvailable();
    reach.dataType = m_windows && m_windows->dataTypeEditorAvailable();
    reach.definition = m_windows && m_windows->definitionEditorAvailable();
    reach.findAll = m_windows && m_windows->tagViewSwitch() && m_windows->tagViewSwitch()->findAllAvailable();
    reach.crossRef = m_windows && m_windows->tagViewSwitch() && m_windows->tagViewSwitch()->crossRefAvailable();
    return reach;
}

bool EditTagsWindow::settlePendingName()
{
    // A name still typed is committed (or refused) before the press acts,
    // so a click elsewhere never loses it silently.
    if (txtName->isHidden() || txtName->text().trimmed().isEmpty())
        return true;
    const QString name = txtName->text().trimmed();
    txtName->setText(name);
    const ExistsAnswer taken = TagExistsInScope(m_sim.conn, name, m_sim.ProgTagsVisible);
    if (taken.exists)
        return true; // the row's own name, or one in use: nothing to commit
    // Back on the row the name was typed on: a name typed over a tag renames
    // that tag, and only one typed on the new-tag row makes a tag.
    EditState &st = m_session.state();
    if (st.CurRow != m_pressEditRow && m_pressEditRow > 0 && m_pressEditRow < tagGrid->Rows()) {
        st.CurRow = m_pressEditRow;
        QScopedValueRollback<bool> quiet(m_entering, true);
        tagGrid->setRow(m_pressEditRow);
    }
    if (!nameAccepted(name))
        return false;
    if (AliasNameToSet == kAliasTemporary)
        AliasNameToSet.clear();
    CommitEdit();
    if (txtName->isHidden())
        return true;
    // Refused by the name rule: the editor keeps the text for correction.
    tagGrid->setRow(m_session.state().CurRow);
    return false;
}

void EditTagsWindow::MSFlexGrid1_MouseDown(int button, int /*shift*/, int x, int y)
{
    txtSearch->hide();
    if (!settlePendingName())
        return;
    FlexGrid &g = *tagGrid;
    m_nameLock.reset();
    if (button == 2) {
        m_nameLock = std::make_unique<platform::UpdateLock>(txtName);
        txtName->setEnabled(false);
    }
    HideEditors();
    if (CellButtonFor(g.Row(), g.Col(), 0) != EtCellButton::None)
        g.setCellPicture(QPixmap()); // the current cell's button
    const int row = g.MouseRow();
    const int col = g.MouseCol();
    const int last = g.Rows() - 1;
    if (row > 0 && std::exchange(m_pressRefusedRow, -1) == row) {
        // The grid's own move to the pressed row was refused, with its one
        // warning, and the new-tag row is current again: the press ends here.
        DontClick = true;
        PicClicked = false;
        return;
    }
    if (row == 0) {
        DontClick = true;
        // The header's column selected down to the last tag row.
        g.setRow(0);
        g.setCol(col);
        g.setRowSel(std::max(0, g.Rows() - 2));
        HeaderDown = true;
    } else if (y >= g.RowPos(last) + g.RowHeight(last)) {
        DontClick = true; // the empty area under the rows
    } else {
        m_sim.ClickedOnTag = rowPath(row);
        g.setRow(row);
        DontClick = col == etcol::BaseTag || col == etcol::Usage || col == etcol::Class;
        if (col == 0 && button == 1 && !m_session.state().EditingNewRow) {
            DontClick = true;
            g.setCol(0);
            g.setColSel(g.Cols() - 1);
            g.setLeftCol(0);
        }
    }
    PicClicked = currentPictureHit(g, x);
    // The cross reference takes its tag from here.
    m_sim.LadderLine.ClickedOnName2 = rowPath(row);
}

void EditTagsWindow::MSFlexGrid1_DblClick()
{
    if (stepHeaderSort(tagGrid->Col(), HeaderDown, SortCol, SortOrder))
        SortGrid();
    // The first click of the two opened the cell's editor; the second press
    // gave the grid the keyboard. The editor takes it back, so the keys typed
    // next land in it.
    for (QWidget *editor : std::initializer_list<QWidget *>{txtDescription, txtName, txtAlias, txtDataType})
        if (!editor->isHidden() && editor->isEnabled()) {
            editor->setFocus(Qt::MouseFocusReason);
            return;
        }
}

void EditTagsWindow::SortGrid()
{
    // The new-tag row stays last.
    sortTagRows(*tagGrid, SortCol, SortOrder, tagGrid->Rows() - 2);
}

void EditTagsWindow::MSFlexGrid1_MouseUp(int button, int /*shift*/, int /*x*/, int y)
{
    // The name editor is drawn again when this release is done, on every path.
    const auto release = qScopeGuard([this] { m_nameLock.reset(); });
    FlexGrid &g = *tagGrid;
    if (button != 2)
        return;
    // The grid gives no Click after a right-button release: what the press
    // or the menu's command armed to pass that Click over is dropped here,
    // or it would swallow the next refill (a new alias's row among them).
    const auto noMenuClick = qScopeGuard([this] { DontClick = false; });
    const int row = g.MouseRow();
    if (row == 0)
        return;
    // The empty area under the rows holds no tag: a menu there would name
    // none and act on the current row's tag.
    const int last = g.Rows() - 1;
    if (y >= g.RowPos(last) + g.RowHeight(last))
        return;
    const EtMenuKind kind = etMenuKind(g.Row(), g.Rows(), m_session.state().EditingNewRow);
    if (kind == EtMenuKind::None)
        return;
    if (g.MouseCol() == 0) {
        DontClick = true;
        g.setCol(0);
        g.setColSel(g.Cols() - 1);
    }
    const bool clipboardFull = !m_sim.TagClip.empty();
    if (kind == EtMenuKind::NewTagRow) {
        m_nameLock.reset();
        NameSelStart = 1000;
        prepareEtBotMenu(menuBotTagRC, clipboardFull, menuReach());
        if (const auto choice = platform::showPopup(toPopupMenu(QStringLiteral("menuBotTagRC"), menuBotTagRC),
                                                    QCursor::pos(), this))
            mnuBotTagRC_Click(choice->index);
        return;
    }
    prepareEtTagMenu(menuTagRClick, m_sim.Types, menuRow(row), clipboardFull, menuReach());
    if (const auto choice = platform::showPopup(toPopupMenu(QStringLiteral("menuTagRClick"), menuTagRClick),
                                                QCursor::pos(), this))
        mnu_TagRC_Click(choice->index);
}

bool EditTagsWindow::runKey(const QString &key)
{
    // No release of a menu's click follows a key: the grid's next click
    // (a command's own refill among them) is not to be passed over.
    const auto noMenuClick = qScopeGuard([this] { DontClick = false; });
    const FlexGrid &g = *tagGrid;
    const bool clipboardFull = !m_sim.TagClip.empty();
    switch (etMenuKind(g.Row(), g.Rows(), m_session.state().EditingNewRow)) {
    case EtMenuKind::TagRow: {
        prepareEtTagMenu(menuTagRClick, m_sim.Types, menuRow(g.Row()), clipboardFull, menuReach());
        const int index = entryWithKey(menuTagRClick, key);
        if (index < 0)
            return false;
        mnu_TagRC_Click(index);
        return true;
    }
    case EtMenuKind::NewTagRow: {
        prepareEtBotMenu(menuBotTagRC, clipboardFull, menuReach());
        const int index = entryWithKey(menuBotTagRC, key);
        if (index < 0)
            return false;
        mnuBotTagRC_Click(index);
        return true;
    }
    case EtMenuKind::None:
        break;
    }
    return false;
}

bool EditTagsWindow::showsKey(const QString &key)
{
    const FlexGrid &g = *tagGrid;
    const bool clipboardFull = !m_sim.TagClip.empty();
    switch (etMenuKind(g.Row(), g.Rows(), m_session.state().EditingNewRow)) {
    case EtMenuKind::TagRow:
        prepareEtTagMenu(menuTagRClick, m_sim.Types, menuRow(g.Row()), clipboardFull, menuReach());
        return entryWithKey(menuTagRClick, key) >= 0;
    case EtMenuKind::NewTagRow:
        prepareEtBotMenu(menuBotTagRC, clipboardFull, menuReach());
        return entryWithKey(menuBotTagRC, key) >= 0;
    case EtMenuKind::None:
        break;
    }
    return false;
}

void EditTagsWindow::txtName_MouseDown(int button)
{
    tagGrid->setCol(etcol::Name);
    if (button == 2)
        m_nameLock = std::make_unique<platform::UpdateLock>(txtName);
}

void EditTagsWindow::txtName_MouseUp(int button)
{
    if (button != 2)
        return;
    // Shut until EditCell opens it again; shut only now, as a shut box would
    // never hear this release.
    txtName->setEnabled(false);
    m_nameLock.reset();
    prepareEtBotMenu(menuBotTagRC, !m_sim.TagClip.empty(), menuReach());
    if (const auto choice = platform::showPopup(toPopupMenu(QStringLiteral("menuBotTagRC"), menuBotTagRC),
                                                QCursor::pos(), this))
        mnuBotTagRC_Click(choice->index);
}

void EditTagsWindow::mnu_TagRC_Click(int index)
{
    const FlexGrid &g = *tagGrid;
    const int row = g.Row();
    if (etMenuKind(row, g.Rows(), false) != EtMenuKind::TagRow || index < 0 || index >= kEtTagMenuEntries
        || !menuTagRClick[std::size_t(index)].enabled)
        return;
    EtViewHooks hooks(*this, m_windows);
    if (RunEtTagCommand(m_sim, index, menuRow(row), rowPath(row), hooks))
        DontClick = true;
}

void EditTagsWindow::mnuBotTagRC_Click(int index)
{
    const FlexGrid &g = *tagGrid;
    const int row = g.Row();
    if (index < 0 || index >= kEtBotMenuEntries || !menuBotTagRC[std::size_t(index)].enabled)
        return;
    EtViewHooks hooks(*this, m_windows);
    if (RunEtBotCommand(m_sim, index, rowPath(row), hooks))
        DontClick = true;
}

void EditTagsWindow::startNewAlias(const QString &target)
{
    FlexGrid &g = *tagGrid;
    NewAliasTarget = target;
    g.setRow(g.Rows() - 1);
    DontClick = true;
    m_session.beginEdit(g.Row(), QString());
    QString aliasFor = NewAliasTarget;
    (void)m_edits.SetAlias(aliasFor); // a refusal is shown there
    m_session.state().EditingNewRow = true;
    g.setCol(etcol::Name);
    m_nameLock.reset();
    const QRect r = cellRect();
    txtName->setEnabled(true);
    txtName->clear();
    txtName->setFont(g.font());
    txtName->setGeometry(r.left() + 3, r.top() + 1, std::max(10, r.width() - 3), r.height() - 1);
    txtName->show();
    txtName->setFocus();
}

void EditTagsWindow::Showtxt()
{
    const FlexGrid &g = *tagGrid;
    const int col = g.Col();
    const QString cell = g.Text();
    EditState &st = m_session.state();
    QString shown = cell;
    int inset = 45;
    int narrower = 0; // the picker button beside the Alias For and Data Type editors
    switch (col) {
    case etcol::Name:
        shown = cell.trimmed();
        st.PrevName = rowPath(g.Row()); // the name a replace renames from
        inset = 225;         // past the tree picture
        break;
    case etcol::AliasFor:
        narrower = FlexGrid::toTwips(picAlias->width());
        break;
    case etcol::DataType:
        narrower = FlexGrid::toTwips(picDataType->width());
        break;
    case etcol::BaseTag:
        break;
    case etcol::Description:
        shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        shown.replace(u'\n', QStringLiteral("\r\n"));
        break;
    default:
        return;
    }
    st.PrevCellText = cell.trimmed();
    txtSearch->setText(shown);
    // The cell's own colour says whether it may be edited: white yes, grey or none no.
    const int back = g.CellBackColor();
    const bool replaceable = back != 0 && back != kCellGrey;
    QPalette palette = txtSearch->palette();
    palette.setColor(QPalette::Base, replaceable ? QColor(255, 255, 255) : QColor(0xC3, 0xC3, 0xC3));
    txtSearch->setPalette(palette);
    txtSearch->setProperty("replaceable", replaceable);
    txtSearch->move(tagGrid->x() + px(g.CellLeft() + inset), tagGrid->y() + px(g.CellTop() + 15));
    txtSearch->resize(std::max(0, px(g.CellWidth() - narrower - inset)), px(210));
    txtSearch->show();
    txtSearch->raise();
}

ReplaceOutcome EditTagsWindow::ReplaceWith()
{
    if (txtSearch->text().trimmed().isEmpty())
        return ReplaceOutcome::Refused;
    FlexGrid &g = *tagGrid;
    const int row = g.Row();
    EditState &st = m_session.state();
    const QString prevName = st.PrevName;
    const QString prevText = st.PrevCellText;
    const QString replaced = g.Text().trimmed();
    const auto outcome = [](EtCommit c) {
        const bool stored = c == EtCommit::Renamed || c == EtCommit::Retyped || c == EtCommit::Stored
                            || c == EtCommit::Created;
        return stored ? ReplaceOutcome::Accepted : ReplaceOutcome::Refused;
    };
    switch (g.Col()) {
    case etcol::Name: {
        // A name not renamed to: the cell shows the tag's own name again
        // (its indent kept), never the refused text.
        const QString cellNow = g.Text();
        qsizetype lead = 0;
        while (lead < cellNow.size() && cellNow[lead].isSpace())
            ++lead;
        const auto keptName = [&, lead] {
            g.setTextMatrix(row, etcol::Name, cellNow.left(lead) + shownTagPath(prevName));
            return ReplaceOutcome::Refused;
        };
        const ExistsAnswer taken = TagExistsInScope(m_sim.conn, replaced, m_sim.ProgTagsVisible);
        if (!taken.status) {
            platform::MsgBox(taken.status.error, platform::MsgButtons::OK, platform::MsgIcon::Exclamation);
            return keptName();
        }
        if (taken.exists)
            return keptName(); // a name of this scope already: nothing renamed
        if (replaced.isEmpty() || replaced.endsWith(u'_')) {
            showNameRefusal(txtSearch->text().trimmed());
            g.setRow(st.CurRow);
            return keptName();
        }
        if (AliasNameToSet == kAliasTemporary)
            AliasNameToSet.clear();
        m_session.beginEdit(row, prevText);
        st.PrevName = prevName;
        // The rest of the shared name rule and the rename (its aliases and rungs follow).
        const ReplaceOutcome renamed = outcome(m_session.commitName(replaced));
        return renamed == ReplaceOutcome::Accepted ? renamed : keptName();
    }
    case etcol::DataType:
        // The type change compares with the type the cell had.
        g.setText(prevText);
        m_session.beginEdit(row, prevText);
        return outcome(m_session.commitDataType(replaced));
    case etcol::Description:
        m_session.beginEdit(row, prevText);
        return outcome(m_session.commitDescription(replaced));
    default:
        return ReplaceOutcome::Refused; // Alias For and Base Tag: the cell only
    }
}

void EditTagsWindow::txtSearch_Click() { txtSearch->hide(); }

} // namespace varnholt
