#include "simulator/aoi/windows/aoieditwindow/frmaoieteditors.h"

#include "platform/controls/flexgrid.h"
#include "platform/dialogs/helptopics.h"
#include "simulator/aoi/tabrows.h"
#include "simulator/aoi/edit/editchecks.h"
#include "simulator/aoi/windows/aoiwindow/celleditorkeys.h"
#include "simulator/aoi/windows/aoiwindow/frmaoideditors.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/datatypes/datatypecatalog.h"
#include "simulator/tags/windows/typedialog/ddlg.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFont>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyledItemDelegate>

#include <algorithm>

namespace varnholt {

using aoi::CommitReason;
using aoi::EditorKind;
using aoiedit::col::Count;
namespace col = aoiedit::col;

namespace {

// The usage list and the cell text each item stands for.
const std::array<std::pair<const char *, const char *>, 4> kUsages{{
    {"Local Tag", "Local"},
    {"Input Parameter", "Input"},
    {"Output Parameter", "Output"},
    {"InOut Parameter", "InOut"},
}};

QString usageOf(const QString &item)
{
    for (const auto &[text, usage] : kUsages)
        if (item == QLatin1String(text))
            return QString::fromLatin1(usage);
    return {};
}

aoi::CheckResult accepted(const QString &text = {}) { return {true, {}, {}, text}; }

aoiedit::ListKind listKindOf(EditorKind kind)
{
    return kind == EditorKind::Usage ? aoiedit::ListKind::Usage : aoiedit::ListKind::Style;
}

aoi::CheckResult fromCommit(const aoiedit::CellCommit &c)
{
    if (!c.message.isEmpty())
        return {false, c.message, {}, {}};
    return accepted(c.storedText);
}

} // namespace

AOIEditEditors::AOIEditEditors(Simulator &sim, aoiedit::EditSession &session, aoi::CellEditorController &controller,
                               platform::FlexGrid &grid, QWidget *window, const std::array<QWidget *, 6> &widgets,
                               Hooks hooks)
    : QObject(window), m_sim(sim), m_session(session), m_controller(controller), m_grid(grid), m_window(window),
      m_widgets(widgets), m_hooks(std::move(hooks))
{
    for (std::size_t i = 0; i < m_widgets.size(); ++i) {
        QWidget *w = m_widgets[i];
        if (!w)
            continue;
        w->setParent(m_grid.viewport());
        // A right click shows the grid's menu for the cell, not the box's own.
        w->setContextMenuPolicy(Qt::NoContextMenu);
        w->hide();
        w->installEventFilter(this);
        if (auto *box = qobject_cast<QComboBox *>(w)) {
            box->setEditable(false);
            // A plain list whose entries are as wide as their text (the
            // style's menu entries keep a width of their own).
            box->setItemDelegate(new QStyledItemDelegate(box));
            // Enter in the dropped-down list is the walk's Enter, not only a pick.
            m_listViews[i] = box->view();
            box->view()->installEventFilter(this);
            connect(box, &QComboBox::activated, this, [this, box](int index) {
                if (m_filling == 0 && index >= 0)
                    (void)m_controller.choose(box->itemText(index));
            });
        } else if (auto *text = qobject_cast<QPlainTextEdit *>(w)) {
            text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            text->setTabChangesFocus(false);
            text->viewport()->installEventFilter(this);
            text->viewport()->setContextMenuPolicy(Qt::NoContextMenu);
            connect(text, &QPlainTextEdit::textChanged, this, [this, text] {
                if (m_filling == 0 && m_controller.isOpen())
                    m_controller.setText(text->toPlainText());
            });
        } else if (auto *line = qobject_cast<QLineEdit *>(w)) {
            line->setFrame(false);
            connect(line, &QLineEdit::textEdited, this, [this](const QString &t) {
                if (m_filling == 0 && m_controller.isOpen())
                    m_controller.setText(t);
            });
        }
    }
}

aoiedit::RowCells AOIEditEditors::cells(int row) const
{
    aoiedit::RowCells out;
    for (int c = 0; c < Count; ++c)
        out[std::size_t(c)] = m_grid.TextMatrix(row, c);
    return out;
}

// --- CellEditorView ---------------------------------------------------------

void AOIEditEditors::showEditor(aoi::GridKind, EditorKind kind, const QRect &place, const QString &text,
                                const QStringList &items, bool typedFirst)
{
    QWidget *w = widget(kind);
    if (!w)
        return;
    // The row being edited, for the commands that act on it (find and replace).
    m_session.EditRow = m_controller.row();
    ++m_filling;
    aoi::fillCellEditor(*w, kind, place, text, items, typedFirst,
                        typedFirst && kind == EditorKind::DataType ? DataTypeCatalog(m_sim.Types) : QStringList(),
                        m_controller);
    --m_filling;
    w->setEnabled(true);
    w->show();
    w->raise();
    w->setFocus(Qt::OtherFocusReason);
    if (auto *box = qobject_cast<QComboBox *>(w))
        dropDown(kind, *box);
}

void AOIEditEditors::dropDown(EditorKind kind, QComboBox &box)
{
    if (!box.isVisible() || box.view()->isVisible())
        return;
    box.showPopup();
    if (kind == EditorKind::Usage) {
        // The list is never narrower than its box.
        QWidget *popup = box.view()->window();
        popup->resize(std::max(kUsageListWidth, box.width()), popup->height());
        fitListText(box);
    }
}

void AOIEditEditors::fitListText(QComboBox &box)
{
    // The entries are read whole in the list's width: their text steps
    // down from the box's size until the widest fits (the list draws an
    // entry in the box's font unless the entry has one of its own).
    QAbstractItemView &view = *box.view();
    QFont font = box.font();
    while (view.sizeHintForColumn(0) > view.viewport()->width() && font.pointSizeF() > 6.0) {
        font.setPointSizeF(font.pointSizeF() - 0.5);
        for (int i = 0; i < box.count(); ++i)
            box.setItemData(i, font, Qt::FontRole);
    }
}

void AOIEditEditors::placeEditor(aoi::GridKind, EditorKind kind, const QRect &place)
{
    if (QWidget *w = widget(kind)) {
        const int height = qobject_cast<QComboBox *>(w) ? w->height() : place.height();
        w->setGeometry(place.x(), place.y(), place.width(), height);
    }
}

void AOIEditEditors::hideEditor(aoi::GridKind, EditorKind kind)
{
    QWidget *w = widget(kind);
    if (!w)
        return;
    if (auto *box = qobject_cast<QComboBox *>(w))
        box->hidePopup();
    w->hide();
    if (m_hooks.closed)
        m_hooks.closed();
}

bool AOIEditEditors::editorShown(aoi::GridKind, EditorKind kind) const
{
    const QWidget *w = widget(kind);
    return w && w->isVisible();
}

void AOIEditEditors::focusGrid(aoi::GridKind)
{
    if (m_grid.isVisible())
        m_grid.setFocus(Qt::OtherFocusReason);
}

void AOIEditEditors::editMenuState(const QString &context)
{
    if (m_hooks.editMenuState)
        m_hooks.editMenuState(context);
}

void AOIEditEditors::markChanged(bool)
{
    if (m_hooks.markChanged)
        m_hooks.markChanged();
}

bool AOIEditEditors::chooseDataType(aoi::GridKind, const QString &typeText, const QRect &cell,
                                    DataTypeReceiver &receiver)
{
    SelectDataTypeRequest request;
    request.typeText = typeText;
    request.receiver = &receiver; // the text reaches this editor and no other
    request.owner = m_window;
    request.position = m_grid.viewport()->mapToGlobal(cell.bottomLeft());
    request.selectCurrentType = true;
    return showSelectDataType(m_sim.Types, request);
}

// --- CellCommitter ----------------------------------------------------------

QStringList AOIEditEditors::usageList() const
{
    QStringList items;
    for (const auto &[text, usage] : kUsages)
        items << QString::fromLatin1(text);
    return items;
}

QString AOIEditEditors::usageItemOf(const QString &usage) const
{
    for (const auto &[text, u] : kUsages)
        if (usage == QLatin1String(u))
            return QString::fromLatin1(text);
    return {};
}

bool AOIEditEditors::opens(EditorKind kind, int row) const
{
    // A list that Enter takes down the rows comes to read-only cells too
    // (a system parameter, a member row, a structure's style): it opens
    // only where a press would open it.
    if (kind == EditorKind::Usage || kind == EditorKind::Style)
        return aoiedit::cellEditable(aoiedit::factsOfCells(cells(row)),
                                     kind == EditorKind::Usage ? col::Usage : col::Style, m_session.readOnly());
    // The description editor opens on member, element and bit rows too;
    // their text is their tag's, which the check says (memberRow).
    if (kind != EditorKind::Description || !memberRow(row))
        return true;
    return !m_session.readOnly();
}

bool AOIEditEditors::memberRow(int row) const
{
    return row >= 1 && row < m_grid.Rows() - 1 && !m_grid.TextMatrix(row, col::Mark).startsWith(u'1');
}

QString AOIEditEditors::itemOf(int row) const
{
    for (int r = row; r >= 1; --r)
        if (m_grid.TextMatrix(r, col::Mark).startsWith(u'1'))
            return m_grid.TextMatrix(r, col::Name).trimmed();
    return {};
}

QString AOIEditEditors::openingText(EditorKind kind, int row, const QString &cellText) const
{
    // The editor holds the member's own description as stored (a system
    // parameter's cell shows the text the system gives it instead).
    if (kind != EditorKind::Description || row < 1 || std::size_t(row) > m_session.rows.size())
        return cellText;
    const aoiedit::EditGridRow &r = m_session.rows[std::size_t(row - 1)];
    if (r.level != 1 || r.name() != m_grid.TextMatrix(row, col::Name).trimmed())
        return cellText;
    return r.storedDescription;
}

aoi::CheckResult AOIEditEditors::check(EditorKind kind, int row, const QString &text, bool newMember) const
{
    const QString definition = aoiedit::definitionName(m_sim.Types, m_session);
    switch (kind) {
    case EditorKind::Name: {
        QStringList others;
        for (int r = 1; r < m_grid.Rows() - 1; ++r)
            if (r != row && m_grid.TextMatrix(r, col::Mark).startsWith(u'1'))
                others << m_grid.TextMatrix(r, col::Name).trimmed();
        QString name = text;
        return aoiedit::CheckTagName(name, newMember, others);
    }
    case EditorKind::Usage: {
        const QString usage = usageOf(text);
        if (usage.isEmpty())
            return {};
        // An Input or Output takes the plain types only: the row's type is
        // judged for the usage it gets, before anything is stored.
        const QString type = m_grid.TextMatrix(row, col::DataType).trimmed();
        if ((usage == u"Input" || usage == u"Output") && !type.isEmpty()) {
            aoi::CheckResult typeCheck = aoiedit::CheckDataType(m_sim.Types, type, usage, definition);
            if (!typeCheck.accepted)
                return typeCheck;
        }
        return accepted(usage);
    }
    case EditorKind::DataType:
        return aoiedit::CheckDataType(m_sim.Types, text, m_grid.TextMatrix(row, col::Usage).trimmed(), definition);
    case EditorKind::Style:
        if (text.isEmpty())
            return {};
        return accepted(text);
    case EditorKind::Description:
        // A member row shows its tag's description (and its data type's);
        // it has none of its own to store.
        if (memberRow(row) && text != m_grid.TextMatrix(row, col::Description))
            return {false,
                    QStringLiteral("The description of %1 was not changed: the row shows the description of %2. "
                                   "Change it on the row of %2.")
                        .arg(m_grid.TextMatrix(row, col::Name).trimmed(), itemOf(row)),
                    platform::help::kAboutAddOnInstructions.page,
                    {}};
        return accepted(text);
    case EditorKind::Default: return accepted(text);
    }
    return {};
}

aoi::CheckResult AOIEditEditors::store(EditorKind kind, int row, const QString &text)
{
    aoiedit::EditCommitViews *views = m_hooks.views ? m_hooks.views() : nullptr;
    const QString name = m_grid.TextMatrix(row, col::Name).trimmed();
    // A begun row without a name keeps what it is given in its cells; the
    // name's commit stores them with it.
    if ((name.isEmpty() && kind != EditorKind::Name) || (kind == EditorKind::Description && memberRow(row)))
        return accepted();
    aoiedit::CellCommit c;
    switch (kind) {
    case EditorKind::Name: {
        aoiedit::RowCells given = cells(row);
        // A row Select Data Type began, left without a type (Cancel), is
        // named before it has one: the member takes the type every row
        // begun on the new-row line starts with, and the refill shows it in
        // the cell, rather than the name being refused for a type the
        // student had no chance to give yet.
        if (name.isEmpty() && given[col::DataType].trimmed().isEmpty()) {
            given[col::DataType] = QStringLiteral("DINT");
            if (given[col::Style].trimmed().isEmpty())
                given[col::Style] = QStringLiteral("Decimal");
        }
        c = aoiedit::CommitNameCell(m_sim, m_session, given, name, text, views);
        break;
    }
    case EditorKind::Usage: c = aoiedit::CommitUsageCell(m_sim, m_session, name, text, views); break;
    case EditorKind::DataType: c = aoiedit::CommitDataTypeCell(m_sim, m_session, name, text, views); break;
    case EditorKind::Style: c = aoiedit::CommitStyleCell(m_sim, m_session, name, text, views); break;
    case EditorKind::Description: c = aoiedit::CommitDescriptionCell(m_sim, m_session, name, text, views); break;
    case EditorKind::Default: return accepted();
    }
    if (c.changed && m_hooks.stored)
        m_hooks.stored();
    if (kind == EditorKind::Description && c.message.isEmpty()) {
        // The box held the member's own description; the cell shows the
        // instruction's in front of it, as the fill does.
        const QString aoiName = aoiedit::definitionName(m_sim.Types, m_session);
        return accepted(aoi::memberDescription(name, text, aoi::instructionDescription(m_sim.Types.AOIDefns, aoiName)));
    }
    return fromCommit(c);
}

std::optional<aoi::CellCommitter::ListWalk> AOIEditEditors::listAfterEnter(EditorKind kind, int row) const
{
    if (kind != EditorKind::Usage && kind != EditorKind::Style)
        return std::nullopt;
    const aoiedit::ListStep step = aoiedit::listKeyStep(listKindOf(kind), aoiedit::ListKey::Enter, row, m_grid.Rows());
    return ListWalk{step.leaves ? step.row : row, step.reopens};
}

// --- events -------------------------------------------------------------------

int AOIEditEditors::kindOf(QObject *watched) const
{
    for (std::size_t k = 0; k < m_widgets.size(); ++k) {
        QWidget *w = m_widgets[k];
        if (!w || !watched)
            continue;
        auto *text = qobject_cast<QPlainTextEdit *>(w);
        if (w == watched || (text && text->viewport() == watched))
            return int(k);
    }
    return -1;
}

void AOIEditEditors::leave(EditorKind kind, CommitReason reason)
{
    if (m_controller.isOpen() && m_controller.kind() == kind)
        (void)m_controller.commit(reason);
}

bool AOIEditEditors::listLetter(QComboBox &box, QChar letter)
{
    const QChar upper = letter.toUpper();
    int found = -1;
    // I steps through the two usages that begin with it.
    for (int i = 0; i < box.count(); ++i)
        if (box.itemText(i).startsWith(upper) && (found < 0 || box.currentIndex() == found))
            found = i;
    if (found < 0)
        return true;
    box.setCurrentIndex(found);
    (void)m_controller.choose(box.itemText(found));
    return true;
}

bool AOIEditEditors::listKey(EditorKind kind, QComboBox &box, int key)
{
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    const aoiedit::ListKey which = enter                ? aoiedit::ListKey::Enter
                                   : key == Qt::Key_Up ? aoiedit::ListKey::Up
                                                       : aoiedit::ListKey::Down;
    const aoiedit::ListStep step = aoiedit::listKeyStep(listKindOf(kind), which, m_controller.row(), m_grid.Rows());
    if (step.leaves) {
        leave(kind, enter ? CommitReason::Enter : key == Qt::Key_Up ? CommitReason::Up : CommitReason::Down);
        return true;
    }
    // No row to go to: the list stays open. An arrow steps the usage list's
    // own selection, and the entry it comes to is chosen, as a pick is;
    // the style list keeps its choice.
    if (!enter && kind == EditorKind::Usage) {
        const int index = box.currentIndex() + (key == Qt::Key_Up ? -1 : 1);
        if (index >= 0 && index < box.count()) {
            ++m_filling;
            box.setCurrentIndex(index);
            --m_filling;
            (void)m_controller.choose(box.itemText(index));
        }
    }
    return true;
}

aoiedit::ListStep AOIEditEditors::enterStep(EditorKind kind) const
{
    if (!m_controller.isOpen() || m_controller.kind() != kind)
        return {};
    return aoiedit::listKeyStep(listKindOf(kind), aoiedit::ListKey::Enter, m_controller.row(), m_grid.Rows());
}

bool AOIEditEditors::popupEnter(EditorKind kind, QComboBox &box)
{
    // On the new-row line Enter is the list's own pick, which begins a member.
    if (!enterStep(kind).leaves)
        return false;
    const QModelIndex highlighted = box.view()->currentIndex();
    if (highlighted.isValid())
        m_controller.setText(box.itemText(highlighted.row()));
    ++m_filling;
    box.hidePopup();
    --m_filling;
    leave(kind, CommitReason::Enter);
    return true;
}

bool AOIEditEditors::popupStyleKey(QComboBox &box, const QKeyEvent &key)
{
    if (!m_controller.isOpen() || m_controller.kind() != EditorKind::Style)
        return false;
    // Left and Right leave the style as they do with the list closed: the
    // row's choice is stored and the Data Type or Description cell is next.
    if (key.key() == Qt::Key_Left || key.key() == Qt::Key_Right) {
        const QModelIndex highlighted = box.view()->currentIndex();
        if (highlighted.isValid())
            m_controller.setText(box.itemText(highlighted.row()));
        ++m_filling;
        box.hidePopup();
        --m_filling;
        leave(EditorKind::Style, key.key() == Qt::Key_Left ? CommitReason::Left : CommitReason::Right);
        return true;
    }
    if (key.text().size() != 1 || (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    // A style's letter chooses it at once, as a click on it does, and the
    // list stays dropped with it highlighted; a letter the row's list has no
    // style of leaves the choice as it is.
    const std::optional<QString> style = aoiedit::styleOfLetter(key.text().at(0));
    if (!style)
        return false;
    const int index = box.findText(*style);
    if (index < 0)
        return true;
    ++m_filling;
    box.setCurrentIndex(index);
    --m_filling;
    (void)m_controller.chooseKeepingList(*style);
    if (box.isVisible() && box.view()->isVisible())
        box.view()->setCurrentIndex(box.model()->index(index, 0));
    return true;
}

class AOIEditEditors::KeyTarget : public aoi::CellKeyTarget {
public:
    KeyTarget(AOIEditEditors &editors, EditorKind kind) : m_editors(editors), m_kind(kind) {}
    bool editorOpen() const override
    {
        return m_editors.m_controller.isOpen() && m_editors.m_controller.kind() == m_kind;
    }
    void cancel() override { m_editors.m_controller.cancel(); }
    void leave(CommitReason reason) override { m_editors.leave(m_kind, reason); }
    // Enter, Up and Down walk an open list down the rows.
    bool listKey(QComboBox &box, int key) override { return m_editors.listKey(m_kind, box, key); }
    bool listLetter(QComboBox &box, QChar letter) override { return m_editors.listLetter(box, letter); }
    bool typed(QWidget &w, QChar c) override
    {
        return aoi::typeIntoEditor(m_editors.m_controller, m_kind, w, c,
                                   [this] { return DataTypeCatalog(m_editors.m_sim.Types); });
    }
    bool pasteRows() override { return m_editors.m_hooks.pasteRows && m_editors.m_hooks.pasteRows(); }
    void showGridMenu(QPoint) override
    {
        if (m_editors.m_hooks.gridMenu)
            m_editors.m_hooks.gridMenu(m_editors.m_controller.row(), m_editors.m_controller.column());
    }

private:
    AOIEditEditors &m_editors;
    EditorKind m_kind;
};

bool AOIEditEditors::eventFilter(QObject *watched, QEvent *event)
{
    // The dropped-down list of a box: only its Enter is the editor's; its
    // focus comes and goes with the list and is no leaving of the editor.
    for (std::size_t i = 0; i < m_widgets.size(); ++i) {
        if (!watched || watched != m_listViews[i])
            continue;
        auto *box = static_cast<QComboBox *>(m_widgets[i]);
        const bool keyEvent = event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride;
        const int key = keyEvent ? static_cast<QKeyEvent *>(event)->key() : 0;
        if (event->type() == QEvent::KeyPress && EditorKind(i) == EditorKind::Style
            && popupStyleKey(*box, *static_cast<QKeyEvent *>(event)))
            return true;
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return QObject::eventFilter(watched, event);
        if (event->type() == QEvent::ShortcutOverride) {
            // The list would take its pick on this already: asked for the
            // key press instead, the walk gets it whole.
            if (enterStep(EditorKind(i)).leaves) {
                event->accept();
                return true;
            }
            return QObject::eventFilter(watched, event);
        }
        if (popupEnter(EditorKind(i), *box))
            return true;
        return QObject::eventFilter(watched, event);
    }
    const int k = kindOf(watched);
    if (k < 0)
        return QObject::eventFilter(watched, event);
    const EditorKind kind = EditorKind(k);
    KeyTarget target(*this, kind);
    if (aoi::filterCellEvent(target, kind, *widget(kind), event))
        return true;
    return QObject::eventFilter(watched, event);
}

} // namespace varnholt
