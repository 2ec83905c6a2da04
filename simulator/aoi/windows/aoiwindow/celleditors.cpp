// The definition grids' cell editors without their widgets: the table of
// editor kinds, the one commit rule and what each kind writes.

#include "simulator/aoi/windows/aoiwindow/celleditors.h"

#include "platform/controls/flexgrid.h"
#include "platform/dialogs/dialogs.h"
#include "simulator/aoi/checkrefusal.h"
#include "platform/forms/keycodes.h"
#include "simulator/aoi/defapply.h"
#include "simulator/aoi/defchecks.h"
#include "simulator/aoi/windows/aoiwindow/defgrids.h"
#include "simulator/aoi/memberrows.h"
#include "simulator/aoi/windows/aoiwindow/rowclick.h"
#include "simulator/tags/names/namerules.h"
#include "simulator/tags/valuetext/showvalue.h"

#include <QScopedValueRollback>
#include <QWidget>

#include <array>

namespace varnholt::aoi {

using platform::FlexGrid;
using Trigger = MemberGridController::BeginTrigger;

namespace {

// The passed-over characters ("#", "$", "%", "&", "'", "(", ".") reach the
// type and default editors: radix literals and fractions are typed with
// them, and the checks judge what they make.

const std::array<EditorKindSpec, 6> kSpecs{{
    // A member's name takes every character typed: one no name holds ("[",
    // "*") stands in the editor for the check to refuse with its reason,
    // never dropped so that the name becomes one the student did not type.
    {EditorKind::Name, &GridTraits::name, false, false, true, {nullptr, nullptr}, Trigger::Typing},
    {EditorKind::Usage, &GridTraits::usage, true, false, false, {nullptr, nullptr}, Trigger::ListChoice},
    {EditorKind::DataType, &GridTraits::dataType, false, false, true, {"#$%&'(.[],", "#$%&'(.[]"},
     Trigger::TypeOrDefault},
    // A sign and an exponent are part of a default value.
    {EditorKind::Default, &GridTraits::defaultValue, false, false, true, {"#$%&'(.-+", "#$%&'(.-+"},
     Trigger::TypeOrDefault},
    {EditorKind::Style, &GridTraits::style, true, false, false, {nullptr, nullptr}, Trigger::ListChoice},
    {EditorKind::Description, &GridTraits::description, false, true, false, {nullptr, nullptr},
     Trigger::TypeOrDefault},
}};

// Pixels of the editors that keep their own size or leave room.
constexpr int kPickerWidth = 16;
constexpr int kDescriptionWidth = 241; // 3615 twips
constexpr int kDescriptionHeight = 73; // 1095 twips
constexpr std::array<int, 4> kNameInset{12, 23, 35, 47};

QString shown(const QString &value, const QString &style, const QString &type)
{
    return aoi::definitionValueText(value, style, type);
}

// A value rewritten in a style; a value the type cannot hold gives way to
// the type's zero, so a row always keeps a default of its type.
QString shownOrZero(const QString &value, const QString &style, const QString &type)
{
    const QString text = shown(value, style, type);
    if (!text.isEmpty() && text != u"?")
        return text;
    return shown(QStringLiteral("0"), style, type);
}

// Every style a style list offers, in the list's order: the new row has no
// type yet, so its list holds them all.
const QStringList &allStyles()
{
    static const QStringList styles{QStringLiteral("Binary"), QStringLiteral("Octal"), QStringLiteral("Decimal"),
                                    QStringLiteral("Hex"),    QStringLiteral("Float"), QStringLiteral("Exponential")};
    return styles;
}

QString baseType(const QString &typeText)
{
    const qsizetype bracket = typeText.indexOf(u'[');
    return (bracket < 0 ? typeText : typeText.left(bracket)).trimmed();
}

bool nameChar(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_';
}

// Why a character typed into a name was not taken: "No tag name holds the
// character "#", so it was not typed."
QString droppedNameCharacter(QChar c)
{
    QString why = nameCharacterRefusal(QString(c)).value_or(QString());
    if (!why.isEmpty())
        why[0] = why[0].toUpper();
    return c == u' ' ? why + QStringLiteral(", so the blank was not typed.")
                     : why + QStringLiteral(", so it was not typed.");
}

bool isKeyMove(CommitReason reason)
{
    switch (reason) {
    case CommitReason::Enter:
    case CommitReason::Tab:
    case CommitReason::ShiftTab:
    case CommitReason::Up:
    case CommitReason::Down:
    case CommitReason::Left:
    case CommitReason::Right: return true;
    default: return false;
    }
}

} // namespace

const EditorKindSpec &editorSpec(EditorKind kind) { return kSpecs[std::size_t(kind)]; }

std::optional<EditorKind> editorKindOf(CellEditor editor)
{
    switch (editor) {
    case CellEditor::Name: return EditorKind::Name;
    case CellEditor::Usage: return EditorKind::Usage;
    case CellEditor::DataType: return EditorKind::DataType;
    case CellEditor::Default: return EditorKind::Default;
    case CellEditor::Style: return EditorKind::Style;
    case CellEditor::Description: return EditorKind::Description;
    case CellEditor::Dimensions: return std::nullopt;
    }
    return std::nullopt;
}

const QStringList &usageItems()
{
    static const QStringList items{QStringLiteral("Input Parameter"), QStringLiteral("Output Parameter"),
                                   QStringLiteral("InOut Parameter")};
    return items;
}

QString usageOfItem(const QString &item)
{
    return usageItems().contains(item) ? item.section(u' ', 0, 0) : QString();
}

QString itemOfUsage(const QString &usage)
{
    for (const QString &item : usageItems())
        if (usageOfItem(item) == usage)
            return item;
    return {};
}

std::optional<StyleChoices> styleChoicesOfType(const QString &typeText)
{
    return styleChoicesFor(baseType(typeText).toUpper());
}

std::optional<QString> completeDataType(const QStringList &catalog, const QString &typed)
{
    if (typed.isEmpty() || typed.contains(u'['))
        return std::nullopt;
    for (const QString &entry : catalog)
        if (entry.startsWith(typed, Qt::CaseInsensitive))
            return entry;
    return std::nullopt;
}

CellEditorController::CellEditorController(MemberGridController &parameters, MemberGridController &localTags,
                                           const TypeTables &types)
    : m_pars(parameters), m_locals(localTags), m_state(parameters.state()), m_types(types)
{
}

bool CellEditorController::onNewRow() const
{
    return m_row == controller(m_grid).grid().Rows() - 1;
}

bool CellEditorController::begunUnnamed() const
{
    return m_state.NewRowBegun && m_row == controller(m_grid).begunRow();
}

QRect CellEditorController::cellPlace(int row, int col) const
{
    const FlexGrid &g = controller(m_grid).grid();
    return {FlexGrid::toPixels(g.ColPos(col)), FlexGrid::toPixels(g.RowPos(row)), FlexGrid::toPixels(g.ColWidth(col)),
            FlexGrid::toPixels(g.RowHeight(row))};
}

QRect CellEditorController::place() const
{
    QRect cell = cellPlace(m_row, column());
    switch (m_kind) {
    case EditorKind::Name: {
        // The name stands right of the row's expander, whose width follows
        // the row's level; a row without members has none.
        const QString state = controller(m_grid).grid().TextMatrix(m_row, traits().state);
        const int level = std::clamp(RowLevel(state), 1, 4);
        const bool pictured = state.endsWith(u'C') || state.endsWith(u'O');
        const int inset = pictured ? kNameInset[std::size_t(level - 1)] : 0;
        return {cell.x() + inset + 4, cell.y() + 2, cell.width() - inset - 6, cell.height() - 4};
    }
    case EditorKind::DataType: return {cell.x(), cell.y() + 2, cell.width() - kPickerWidth, cell.height() - 4};
    case EditorKind::Default: return {cell.x(), cell.y() + 2, cell.width(), cell.height() - 4};
    case EditorKind::Usage:
    case EditorKind::Style: return {cell.x() - 2, cell.y() - 1, cell.width() + 4, cell.height() + 2};
    case EditorKind::Description: {
        // Under the cell, its right edge on the cell's, but never beyond
        // the grid's view: the Description column is wider than the view.
        const int viewWidth = controller(m_grid).grid().viewport()->width();
        const int x = std::max(0, std::min(cell.right() + 1, viewWidth) - kDescriptionWidth);
        return {x, cell.bottom() + 1, kDescriptionWidth, kDescriptionHeight};
    }
    }
    return cell;
}

QStringList CellEditorController::items() const
{
    if (m_kind == EditorKind::Usage)
        return m_committer ? m_committer->usageList() : usageItems();
    if (m_kind != EditorKind::Style)
        return {};
    if (m_open && !m_listItems.isEmpty())
        return m_listItems;
    // A row without a type (the new-row line) is offered every style; a row
    // with one, the styles its base type is shown in.
    const QString type = controller(m_grid).grid().TextMatrix(m_row, traits().dataType);
    if (type.trimmed().isEmpty())
        return allStyles();
    const std::optional<StyleChoices> choices = styleChoicesOfType(type);
    return choices ? choices->items : QStringList();
}

void CellEditorController::open(const EditorRequest &request)
{
    const std::optional<EditorKind> kind = editorKindOf(request.editor);
    if (!kind) {
        if (m_open && m_kind == EditorKind::DataType && m_grid == request.grid && m_row == request.row)
            editDims();
        return;
    }
    if (m_committer && !m_committer->opens(*kind, request.row))
        return;
    if (m_open && m_holdOpen && m_view && !m_view->editorShown(m_grid, m_kind)) {
        // The refused editor is no longer on the screen: it holds nothing
        // for the student any more, and the editor asked for now opens on
        // its own row; the hidden one's row is never written by it.
        m_holdOpen = false;
        close();
    }
    if (m_open && m_holdOpen) {
        // A refused text stays with the student until it is mended or
        // cancelled: the editor takes the focus back.
        if (m_view)
            m_view->showEditor(m_grid, m_kind, place(), m_text, items(), false);
        return;
    }
    if (m_open) {
        if (m_grid == request.grid && m_kind == *kind && m_row == request.row) {
            if (request.typed)
                m_text = request.text;
            if (m_view)
                m_view->showEditor(m_grid, m_kind, place(), m_text, items(), request.typed);
            return;
        }
        if (commit(CommitReason::FocusLoss) == CommitOutcome::Refused)
            return;
    }
    m_open = true;
    m_holdOpen = false;
    m_refusedText.clear();
    m_grid = request.grid;
    m_kind = *kind;
    m_row = request.row;
    m_text = request.text;
    FlexGrid &g = grid();
    if (m_kind == EditorKind::Usage) {
        const QString usage = g.TextMatrix(m_row, traits().usage);
        m_text = m_committer ? m_committer->usageItemOf(usage) : itemOfUsage(usage);
    } else if (m_kind == EditorKind::Style) {
        // A style the type does not offer gives way to the type's own
        // before the list opens; that alone marks nothing.
        const QStringList offered = items();
        m_listItems = offered;
        const QString style = g.TextMatrix(m_row, traits().style);
        if (!onNewRow() && !offered.isEmpty() && !offered.contains(style)) {
            if (const std::optional<StyleChoices> choices =
                    styleChoicesOfType(g.TextMatrix(m_row, traits().dataType))) {
                const QString own = choices->items.at(choices->selected);
                setCell(traits().style, own);
                // The Default cell follows the style it is shown in: an
                // ASCII DINT's empty cell shows its default in Decimal.
                if (m_grid == GridKind::Parameters || m_grid == GridKind::LocalTags)
                    showDefaultIn(style, own);
            }
        }
        m_text = g.TextMatrix(m_row, traits().style);
    } else if (m_kind == EditorKind::Description && !request.typed) {
        m_text = g.TextMatrix(m_row, traits().description);
    }
    if (m_committer && !request.typed)
        m_text = m_committer->openingText(m_kind, m_row, m_text);
    if (m_view) {
        m_view->editMenuState(controller(m_grid).profile().cellContext);
        m_view->showEditor(m_grid, m_kind, place(), m_text, items(), request.typed);
    }
}

void CellEditorController::placeNameEditor(GridKind kind)
{
    MemberGridController &c = controller(kind);
    const int row = c.grid().Row();
    const int col = c.profile().traits->name;
    if (row >= 1)
        open({kind, CellEditor::Name, row, col, c.grid().TextMatrix(row, col).trimmed(), false});
}

void CellEditorController::showGridMenu(QPoint globalPos)
{
    if (m_open)
        controller(m_grid).ShowGridMenu(m_row, column(), globalPos);
}

void CellEditorController::hideAll(GridKind grid)
{
    // A press elsewhere in the grid leaves the editor as a focus loss
    // does, whichever of the two the toolkit delivers first.
    if (!editing(grid) || m_holdOpen)
        return;
    if (commit(CommitReason::FocusLoss) == CommitOutcome::NotOpen)
        close(); // asked from inside a commit
}

bool CellEditorController::nameEmpty(GridKind grid) const
{
    // The name editor of that grid, while open, is where the name is being
    // typed: it answers for an empty name itself.
    return !(m_open && m_grid == grid && m_kind == EditorKind::Name);
}

bool CellEditorController::waitsForName(GridKind grid) const
{
    return editing(grid) && m_kind != EditorKind::Name && begunUnnamed();
}

QString CellEditorController::leaveBegunRowMessage() const
{
    return m_kind == EditorKind::DataType && m_grid == GridKind::LocalTags
               ? QStringLiteral("Failed to create a new tag. Tag name is empty.")
               : QStringLiteral("Failed to create a new tag. Name is invalid.");
}

bool CellEditorController::mayPress(GridKind grid, int row)
{
    if (m_busy || !waitsForName(grid) || row == m_row)
        return true;
    // The begun row has no name yet: a press on another row would leave it
    // behind unnamed, and Apply would store a member no one can name.
    QScopedValueRollback<bool> busy(m_busy, true);
    {
        // The grid moved its current cell to the press already, and drew
        // the pressed cell's picker button: it goes with the cell, which
        // goes back to the begun row.
        FlexGrid &g = this->grid();
        controller(m_grid).clearPicker(g.Row(), g.Col());
        InternalMoveGuard guard(m_state.InternalMove);
        g.setRow(m_row);
        g.setCol(column());
    }
    controller(m_grid).placeNewRowMarker();
    refuse(leaveBegunRowMessage(), kTopicCreate);
    if (m_view)
        m_view->showEditor(m_grid, m_kind, place(), m_text, items(), false);
    return false;
}

bool CellEditorController::acceptChar(QChar c)
{
    if (!m_open)
        return false;
    const EditorKindSpec &spec = editorSpec(m_kind);
    // Edit Tags types the dimensions of any row's type, "," between them.
    const char *extra = spec.extraChars[m_grid == GridKind::Parameters || m_grid == GridKind::AOIEdit ? 0 : 1];
    if (spec.list)
        return false;
    // Edit Tags' name editor takes name characters only: a name there is
    // stored at once, nothing is made of passed-over characters first.
    const bool namesOnly = m_kind == EditorKind::Name && m_grid == GridKind::AOIEdit;
    const bool dropped =
        !nameChar(c) && (namesOnly || (extra && !QLatin1String(extra).contains(c)));
    // A character no name holds is not typed into Edit Tags' name editor,
    // and the student is told why at once, not left wondering where it went.
    if (dropped && namesOnly && !onNewRow()) {
        refuse(droppedNameCharacter(c), kTopicCreate);
        return false;
    }
    // A character dropped on the new row of Edit Tags still begins the row,
    // with nothing typed and nothing marked.
    if (dropped && !(namesOnly && onNewRow()))
        return false;
    // In Edit Tags a character typed into an editor is already a change of
    // the definition: its window is marked before anything is stored. A
    // name character typed into a name editor marks its grid changed at
    // once, so Apply and the closing question see a name half typed (the
    // passed-over characters do not: the check judges what they make).
    if (!dropped && (m_committer || (m_kind == EditorKind::Name && nameChar(c))))
        mark();
    // A passed-over character ("#", ".", "[") goes into a name editor as it is:
    // only a name character typed on the new row begins a member.
    const bool passedOver = !dropped && m_kind == EditorKind::Name && !nameChar(c);
    if (onNewRow() && !passedOver) {
        controller(m_grid).beginRow(spec.begins);
        m_state.BegunColumn = column();
        // A parameter begun by typing its default holds only what is typed.
        if (m_kind == EditorKind::Default && m_grid == GridKind::Parameters)
            setCell(traits().defaultValue, QString());
        // The begun row's name gets its expander: the editor moves right of it.
        if (m_view)
            m_view->placeEditor(m_grid, m_kind, place());
    }
    return !dropped;
}

void CellEditorController::refuse(const QString &message, const QString &topic)
{
    if (message.isEmpty())
        return;
    showCheckRefusal(message, topic, m_owner);
}

QStringList CellEditorController::otherNames() const
{
    QStringList names;
    for (GridKind kind : {GridKind::Parameters, GridKind::LocalTags}) {
        const MemberGridController &c = controller(kind);
        const FlexGrid &g = c.grid();
        for (int r = 1; r < g.Rows() - 1; ++r)
            if (!(kind == m_grid && r == m_row))
                names.push_back(g.TextMatrix(r, c.profile().traits->name).trimmed());
    }
    return names;
}

TypeCheckRow CellEditorController::typeRow(const QString &usage) const
{
    const FlexGrid &g = controller(m_grid).grid();
    TypeCheckRow row;
    row.memberName = g.TextMatrix(m_row, traits().name).trimmed();
    row.usage = usage;
    row.parametersShown = m_grid == GridKind::Parameters;
    row.definitionName = m_definition;
    return row;
}

CheckResult CellEditorController::check(const QString &text) const
{
    const FlexGrid &g = controller(m_grid).grid();
    const GridTraits &t = traits();
    const bool pars = m_grid == GridKind::Parameters;
    const QString usage = pars ? g.TextMatrix(m_row, t.usage) : QString();
    const QString type = g.TextMatrix(m_row, t.dataType);
    const QString name = g.TextMatrix(m_row, t.name).trimmed();
    if (m_committer)
        return m_committer->check(m_kind, m_row, text, begunUnnamed());
    switch (m_kind) {
    case EditorKind::Name: return CheckParName(text, begunUnnamed(), otherNames());
    case EditorKind::Usage: {
        const QString chosen = usageOfItem(text);
        if (chosen.isEmpty())
            return {};
        // An Input or Output parameter takes the plain types only: the
        // row's type is judged for the usage it gets.
        if (chosen != usage && chosen != u"InOut") {
            CheckResult typeCheck = CheckDataTypePar(m_types, type, typeRow(chosen));
            if (!typeCheck.accepted)
                return typeCheck;
        }
        return {true, {}, {}, chosen};
    }
    case EditorKind::DataType:
        return pars ? CheckDataTypePar(m_types, text, typeRow(usage)) : CheckDataTypeLT(m_types, text, typeRow({}));
    case EditorKind::Default:
        return pars ? CheckDefaultPar(name, usage, type, text) : CheckDefaultLT(name, type, text);
    case EditorKind::Style:
        if (!items().contains(text))
            return {};
        return {true, {}, {}, text};
    case EditorKind::Description: return {true, {}, {}, text};
    }
    return {};
}

bool CellEditorController::writesUnchecked(CommitReason reason) const
{
    // A parameter's type left by the mouse, a scroll or Escape is kept as
    // typed, so a type can be named before its data type is made; the keys
    // that walk on check it, and Apply refuses what is still no type then.
    // A local tag's type is checked on every way out.
    // A name left by the mouse is written as typed too: only the keys that
    // walk on check it there, and Apply refuses a name the rule does not
    // allow, so the click lands where the student aimed.
    if (m_committer)
        return false;
    if (m_kind == EditorKind::Name)
        return reason == CommitReason::FocusLoss;
    return m_grid == GridKind::Parameters && m_kind == EditorKind::DataType
           && (reason == CommitReason::FocusLoss || reason == CommitReason::Scroll || reason == CommitReason::Escape);
}

CommitOutcome CellEditorController::commit(CommitReason reason)
{
    if (!m_open || m_busy)
        return CommitOutcome::NotOpen;
    QScopedValueRollback<bool> busy(m_busy, true);
    const EditorKindSpec &spec = editorSpec(m_kind);
    const QString text = spec.trims ? m_text.trimmed() : m_text;
    const auto leave = [this, reason](CommitOutcome outcome) {
        m_holdOpen = false;
        close();
        if (isKeyMove(reason) && m_view)
            m_view->focusGrid(m_grid);
        return outcome;
    };
    // A style picked on the new row begins a member there.
    const bool styleBegins = m_kind == EditorKind::Style && onNewRow() && !m_committer;
    if (styleBegins && reason == CommitReason::Enter)
        return CommitOutcome::Refused; // Enter there stores nothing: the list stays open, unchanged
    if (ownDefault() && onNewRow() && (reason == CommitReason::Enter || reason == CommitReason::Down))
        return CommitOutcome::Refused; // the new row's value editor waits for a value there
    if (onNewRow()) {
        // Nothing was typed or chosen on the new row: nothing is begun.
        if (text.isEmpty() || (spec.list && reason != CommitReason::Choice))
            return leave(CommitOutcome::Cancelled);
        controller(m_grid).beginRow(spec.begins);
        m_state.BegunColumn = column();
    }
    if (text.isEmpty()) {
        // An emptied type or name cancels; a begun row waits for its name.
        if (m_kind == EditorKind::DataType || (m_kind == EditorKind::Name && !begunUnnamed()))
            return leave(CommitOutcome::Cancelled);
        if (m_kind == EditorKind::Name && reason == CommitReason::FocusLoss)
            return CommitOutcome::Refused;
    }
    const bool movesRow = !spec.multiLine
                          && (reason == CommitReason::Enter || reason == CommitReason::Up || reason == CommitReason::Down);
    if (movesRow && m_kind != EditorKind::Name && begunUnnamed()) {
        // Enter in a begun row's Default editor keeps a value that passes
        // and closes the editor; the row, still without a name, stays the
        // current one on its Name cell, where the grid's Escape takes it
        // away again or typing names it. Held open instead, the editor
        // would leave the student no key out of the begun row.
        if (reason == CommitReason::Enter && m_kind == EditorKind::Default && !m_committer) {
            if (const CheckResult value = check(text); value.accepted) {
                write(value.text);
                const GridKind kind = m_grid;
                const int row = m_row;
                m_holdOpen = false;
                close();
                m_state.NewNamePending = true;
                MemberGridController &c = controller(kind);
                {
                    InternalMoveGuard guard(m_state.InternalMove);
                    c.grid().setRow(row);
                    c.grid().setCol(c.profile().traits->name);
                }
                c.placeNewRowMarker();
                refuse(QStringLiteral("Failed to create a new tag. Name is invalid."), kTopicCreate);
                if (m_view)
                    m_view->focusGrid(kind);
                return CommitOutcome::Committed;
            }
        } else {
            refuse(QStringLiteral("Failed to create a new tag. Name is invalid."), kTopicCreate);
            return CommitOutcome::Refused;
        }
    }
    CheckResult result = check(text);
    if (!result.accepted && writesUnchecked(reason))
        result = {true, {}, {}, text}; // as typed; Apply says what is wrong with it
    if (!result.accepted && m_committer && m_kind == EditorKind::Description) {
        // A description Edit Tags cannot keep (a member row's, which is its
        // tag's) is refused and goes: the editor closes, and no later press
        // brings it back over that row with the refused text.
        refuse(result.message, result.helpTopic);
        return leave(CommitOutcome::Refused);
    }
    if (!result.accepted) {
        m_refusedText = text;
        refuse(result.message, result.helpTopic);
        m_holdOpen = reason == CommitReason::FocusLoss || reason == CommitReason::Dialog;
        if (m_view && reason == CommitReason::FocusLoss)
            m_view->showEditor(m_grid, m_kind, place(), m_text, items(), false);
        return CommitOutcome::Refused;
    }
    // Up from Edit Tags' first row has no row to go to: the name stays in
    // its editor, not stored.
    if (m_grid == GridKind::AOIEdit && m_kind == EditorKind::Name && reason == CommitReason::Up && m_row == 1)
        return CommitOutcome::Refused;
    QString written = result.text;
    if (m_committer) {
        const CheckResult stored = m_committer->store(m_kind, m_row, result.text);
        if (!stored.accepted) {
            refuse(stored.message, stored.helpTopic);
            return leave(CommitOutcome::Refused);
        }
        if (!stored.text.isEmpty())
            written = stored.text;
        // A description editor left other than by Escape marks the
        // definition even when its text did not change.
        if (m_kind == EditorKind::Description)
            mark();
    }
    // A parameter begun by a style starts as every begun parameter does, in
    // Decimal; a local tag keeps the style picked.
    if (!(styleBegins && m_grid == GridKind::Parameters))
        write(written);
    m_holdOpen = false;
    // The list stays over the row it began, holding the row's style, with
    // the focus: the row waits for its name. A letter's pick is in the
    // cell, and the list stays dropped over it.
    if ((styleBegins && reason == CommitReason::Choice)
        || (m_kind == EditorKind::Style && reason == CommitReason::Choice && m_keepList)) {
        m_text = grid().TextMatrix(m_row, traits().style);
        grid().setRow(m_row);
        grid().setCol(column());
        controller(m_grid).placeNewRowMarker();
        if (m_view) {
            m_view->placeEditor(m_grid, m_kind, place());
            m_view->showChoice(m_grid, m_kind, items(), m_text);
        }
        return CommitOutcome::Committed;
    }
    if (m_kind == EditorKind::Usage && reason == CommitReason::Choice
        && (begunUnnamed() || m_grid == GridKind::AOIEdit)) {
        // A usage picked keeps the list on its row with the focus: in Edit
        // Tags the choice is written and the student leaves the list with
        // its keys or by going elsewhere; a row that has no name yet waits
        // for it there, and only another cell of it may be gone to.
        // The grid's click took its current cell to the Name column; the
        // list's own cell is the current one while it stays open.
        m_text = itemOfUsage(grid().TextMatrix(m_row, traits().usage));
        grid().setRow(m_row);
        grid().setCol(column());
        controller(m_grid).placeNewRowMarker();
        if (m_view)
            m_view->placeEditor(m_grid, m_kind, place());
        return CommitOutcome::Committed;
    }
    if (reason == CommitReason::Enter && spec.list) {
        if (const std::optional<CellCommitter::ListWalk> walk =
                m_committer ? m_committer->listAfterEnter(m_kind, m_row) : listWalk()) {
            walkList(*walk);
            return CommitOutcome::Committed;
        }
    }
    // A local tag's default left with a value in it takes the current row
    // one down, as Enter does: Tab lands on the next row's Style (Shift+Tab
    // its Data Type) cell, and a click on another control of the window
    // leaves the grid, with the focus, on the row below.
    const bool stepsDown = m_kind == EditorKind::Default && m_grid == GridKind::LocalTags && !m_committer
                           && !text.isEmpty()
                           && (reason == CommitReason::Tab || reason == CommitReason::ShiftTab
                               || (reason == CommitReason::FocusLoss && m_leftForControl));
    close();
    moveAfter(reason, stepsDown);
    return CommitOutcome::Committed;
}

CommitOutcome CellEditorController::leaveForControl()
{
    QScopedValueRollback<bool> left(m_leftForControl, true);
    return commit(CommitReason::FocusLoss);
}

std::optional<CellCommitter::ListWalk> CellEditorController::listWalk() const
{
    // Enter in the style or usage list stores the row's choice and takes
    // the list one row down, open, where the next row's can be chosen at
    // once. A row whose style its type fixes (a structure, a TIMER), or
    // whose usage is fixed (EnableIn, EnableOut), is locked: the list
    // closes there rather than offer it choices.
    if (m_kind != EditorKind::Style && m_kind != EditorKind::Usage)
        return std::nullopt;
    const int next = m_row + 1;
    const MemberGridController &c = controller(m_grid);
    const FlexGrid &g = c.grid();
    if (next >= g.Rows())
        return std::nullopt;
    const bool locked = next < g.Rows() - 1 && c.cellLocked(next, column());
    return CellCommitter::ListWalk{next, !locked};
}

void CellEditorController::rewriteDefault(int row)
{
    // The row the style list comes to shows its default in its own style.
    const GridTraits &t = traits();
    FlexGrid &g = grid();
    const QString type = g.TextMatrix(row, t.dataType);
    if ((t.usage >= 0 && g.TextMatrix(row, t.usage) == u"InOut") || type.contains(u'[') || !styleChoicesOfType(type))
        return;
    const QString value = g.TextMatrix(row, t.defaultValue);
    const QString text = shown(value, g.TextMatrix(row, t.style), type);
    if (!text.isEmpty() && text != u"?" && text != value)
        g.setTextMatrix(row, t.defaultValue, text);
}

void CellEditorController::walkList(const CellCommitter::ListWalk &walk)
{
    // The row the list stood on is stored; the list that opens on the next
    // row is that row's own editor, holding its value, so the next Enter
    // stores the row under the list and no other.
    const GridKind kind = m_grid;
    const EditorKind editor = m_kind;
    const int col = column();
    const int from = m_row;
    close();
    MemberGridController &c = controller(kind);
    FlexGrid &g = c.grid();
    g.setRow(from);
    g.setCol(col);
    if (walk.row > from)
        c.StepRowDown();
    else
        c.LeaveCell(); // the list closes where it stood: its cell shows no picker button either
    c.placeNewRowMarker();
    if (walk.reopens && g.Row() != from) {
        const int row = g.Row();
        open({kind, editor == EditorKind::Usage ? CellEditor::Usage : CellEditor::Style, row, col,
              g.TextMatrix(row, col), false});
        if (!m_committer && m_open)
            rewriteDefault(row);
    }
    if (!m_open && m_view)
        m_view->focusGrid(kind);
}

void CellEditorController::cancel()
{
    if (!m_open)
        return;
    // A parameter's value editor has no Escape: what it holds stays there
    // to be mended or committed.
    if (ownDefault())
        return;
    m_holdOpen = false;
    if (m_kind == EditorKind::Name && !m_committer && begunUnnamed()) {
        // The begun row never got its name: Escape closes the editor and the
        // row stays an unnamed new member (leaving it is refused), which a
        // second Escape, on the grid, takes away.
        const GridKind kind = m_grid;
        close();
        m_state.NewRowBegun = true;
        m_state.NewNamePending = true;
        if (m_view)
            m_view->focusGrid(kind);
        return;
    }
    if (m_kind == EditorKind::DataType) {
        // Escape closes a type editor over its cell, the cell's picker
        // button going with it, and leaves it as a click elsewhere does:
        // what it holds is written (a Local Tags type, and one Edit Tags
        // stores at once, only once its check passes; a refused one is not
        // written).
        // A refused press may have left the current cell elsewhere, with
        // its own button: that goes too.
        const GridKind kind = m_grid;
        MemberGridController &c = controller(kind);
        c.clearPicker(grid().Row(), grid().Col());
        {
            InternalMoveGuard guard(m_state.InternalMove);
            grid().setRow(m_row);
            grid().setCol(column());
        }
        c.clearPicker(m_row, column());
        // A type refused as it stands was said to be wrong already: Escape
        // drops it instead of saying so again, in Edit Tags as in the
        // definition's grids.
        const bool refusedAlready = !m_refusedText.isEmpty() && m_text.trimmed() == m_refusedText;
        if (refusedAlready || commit(CommitReason::Escape) != CommitOutcome::Committed)
            close();
        c.placeNewRowMarker();
        if (m_view)
            m_view->focusGrid(kind);
        return;
    }
    if (m_kind == EditorKind::Usage) {
        // Escape closes the usage list where it stands: its cell stays the
        // current one, with the usage it was given.
        InternalMoveGuard guard(m_state.InternalMove);
        grid().setRow(m_row);
        grid().setCol(column());
    }
    close();
    if (m_view)
        m_view->focusGrid(m_grid);
}

bool CellEditorController::pasteMembersInsteadOfName(bool textToPaste, const std::function<void()> &paste)
{
    // Nothing copied: the editor's own paste, which leaves it open.
    if (!m_open || m_kind != EditorKind::Name || textToPaste || !m_text.trimmed().isEmpty() ||
        m_types.AOIParsClip.size() < 2)
        return false;
    MemberGridController &c = controller(m_grid);
    FlexGrid &g = c.grid();
    const bool begun = m_state.NewRowBegun && m_state.NewNamePending && m_row == c.begunRow();
    if (m_row != g.Rows() - 1 && !begun)
        return false;
    cancel();
    if (begun)
        c.escape();
    {
        InternalMoveGuard guard(m_state.InternalMove);
        g.setRow(g.Rows() - 1);
    }
    if (paste)
        paste();
    else
        (void)c.rowMenuKey('V', platform::keys::CtrlMask);
    return true;
}

void CellEditorController::reset()
{
    m_holdOpen = false;
    close();
}

void CellEditorController::drop(GridKind grid)
{
    if (editing(grid))
        reset();
}

void CellEditorController::hideNameEditor(GridKind grid)
{
    if (!editing(grid) || m_kind != EditorKind::Name)
        return;
    reset();
    if (m_view)
        m_view->focusGrid(grid);
}

CommitOutcome CellEditorController::choose(const QString &item)
{
    if (!m_open || !editorSpec(m_kind).list)
        return CommitOutcome::NotOpen;
    m_text = item;
    return commit(CommitReason::Choice);
}

CommitOutcome CellEditorController::chooseKeepingList(const QString &item)
{
    if (!m_open || m_kind != EditorKind::Style)
        return CommitOutcome::NotOpen;
    // On the new-row line the pick begins a member, which keeps its list open
    // in its own way.
    if (onNewRow())
        return choose(item);
    QScopedValueRollback<bool> keep(m_keepList, true);
    m_text = item;
    return commit(CommitReason::Choice);
}

void CellEditorController::scrolled(GridKind kind)
{
    if (m_busy)
        return;
    MemberGridController &c = controller(kind);
    FlexGrid &g = c.grid();
    if (editing(kind) && m_kind == EditorKind::Description) {
        if (commit(CommitReason::Scroll) != CommitOutcome::Committed)
            cancel();
    }
    // The begun row may not leave the view before it has a name, whether
    // or not an editor is open on it: the grid scrolls back to it.
    if (const int begun = m_state.NewRowBegun ? c.begunRow() : 0; begun > 0 && !g.RowIsVisible(begun)) {
        QScopedValueRollback<bool> busy(m_busy, true);
        refuse(QStringLiteral("Failed to create a new tag. Name is invalid."), kTopicCreate);
        g.setTopRow(begun < g.TopRow() ? begun : std::max(1, begun - c.CountVisibleRows()));
    }
    if (!editing(kind))
        return;
    if (!g.RowIsVisible(m_row)) {
        if (commit(CommitReason::Scroll) != CommitOutcome::Committed) {
            m_holdOpen = false;
            close();
        }
        return;
    }
    if (m_view)
        m_view->placeEditor(m_grid, m_kind, place());
}

void CellEditorController::editDims()
{
    if (!m_open || m_kind != EditorKind::DataType || !m_view)
        return;
    // The row's own check judges the chosen type (a parameter's or a local
    // tag's, by the grid and the Usage cell); the picker's dimension fields
    // stay open for every row, a Local one's too.
    // On the Edit Tags grid's empty last row the dialog starts a local tag
    // whatever its answer: the tag has no name yet, which is said first,
    // and the row then waits for one with Usage "Local" and Style "Decimal".
    const bool startsRow = m_grid == GridKind::AOIEdit && onNewRow() && !m_state.NewRowBegun;
    const GridKind kind = m_grid;
    const int row = m_row;
    const bool chosen = m_view->chooseDataType(m_grid, m_text, cellPlace(m_row, column()), *this);
    if (kind == GridKind::Parameters || kind == GridKind::LocalTags) {
        // Whatever the dialog's answer, the row's member rows go: opened for
        // the type the row holds now, they show what it is made of afresh.
        FlexGrid &g = controller(kind).grid();
        const GridTraits &t = *controller(kind).profile().traits;
        if (row < g.Rows() - 1 && RowLevel(g.TextMatrix(row, t.state)) == 1) {
            InternalMoveGuard guard(m_state.InternalMove);
            const int oldRow = g.Row(), oldCol = g.Col();
            MemberGrid member{g, t, m_plusMinus, {}, &m_types, m_definition};
            closeForNewType(member, row, g.TextMatrix(row, t.dataType));
            g.setRow(oldRow < g.Rows() ? oldRow : row);
            g.setCol(oldCol);
        }
    }
    if (kind == GridKind::LocalTags && !m_committer)
        startAfresh(row);
    if (chosen && !m_committer && !m_open) {
        // The type chosen is written; its editor comes back over the cell
        // with the focus, as it was before the dialog.
        FlexGrid &g = controller(kind).grid();
        const int col = controller(kind).profile().traits->dataType;
        if (row >= g.Rows())
            return;
        g.setRow(row);
        g.setCol(col);
        open({kind, CellEditor::DataType, row, col, g.TextMatrix(row, col), false});
        return;
    }
    if (!startsRow || !m_open || !onNewRow() || m_state.NewRowBegun)
        return;
    refuse(QStringLiteral("Failed to create a new tag. Name is invalid."), kTopicCreate);
    controller(m_grid).beginRow(editorSpec(m_kind).begins);
    m_state.BegunColumn = column();
    setCell(traits().dataType, m_text);
    if (m_view)
        m_view->placeEditor(m_grid, m_kind, place());
}

void CellEditorController::startAfresh(int row)
{
    // Select Data Type over a local tag, closed with OK or Cancel, starts
    // the tag afresh from the type its cell holds: no earlier default is
    // kept, a single value begins at zero in its type's own style, and any
    // other type (an array, a TIMER, a structure) has its Default and Style
    // cells empty and locked.
    FlexGrid &g = m_locals.grid();
    const GridTraits &t = *m_locals.profile().traits;
    if (row < 1 || row >= g.Rows() - 1)
        return;
    const QString type = g.TextMatrix(row, t.dataType).trimmed();
    static const QStringList decimal{QStringLiteral("DINT"), QStringLiteral("INT"), QStringLiteral("SINT"),
                                     QStringLiteral("BOOL")};
    QString value, style;
    if (decimal.contains(type)) {
        value = QStringLiteral("0");
        style = QStringLiteral("Decimal");
    } else if (type == u"REAL") {
        value = QStringLiteral("0.0");
        style = QStringLiteral("Float");
    }
    const bool changed = g.TextMatrix(row, t.defaultValue) != value || g.TextMatrix(row, t.style) != style;
    g.setTextMatrix(row, t.defaultValue, value);
    g.setTextMatrix(row, t.style, style);
    m_locals.ResetCellColors();
    {
        InternalMoveGuard guard(m_state.InternalMove);
        const int oldRow = g.Row(), oldCol = g.Col();
        for (int col : {t.defaultValue, t.style}) {
            g.setRow(row);
            g.setCol(col);
            g.setCellBackColor(style.isEmpty() ? kReadOnlyGrey : kWhite);
            g.setCellForeColor(kBlack);
        }
        g.setRow(oldRow);
        g.setCol(oldCol);
    }
    if (changed && m_view)
        m_view->markChanged(false);
}

bool CellEditorController::receiveDataType(const QString &typeText)
{
    if (!m_open || m_kind != EditorKind::DataType)
        return false;
    const QString before = m_text;
    m_text = typeText;
    if (commit(CommitReason::Dialog) == CommitOutcome::Committed)
        return true;
    // Refused: the check said why, the editor keeps what it held and the
    // dialog stays open for another choice.
    m_text = before;
    m_holdOpen = false;
    return false;
}

void CellEditorController::setCell(int col, const QString &text) { grid().setTextMatrix(m_row, col, text); }

void CellEditorController::paintCell(int row, int col, int colour)
{
    FlexGrid &g = grid();
    InternalMoveGuard guard(m_state.InternalMove);
    const int oldRow = g.Row(), oldCol = g.Col();
    g.setRow(row);
    g.setCol(col);
    g.setCellBackColor(colour);
    g.setCellForeColor(kBlack);
    g.setRow(oldRow);
    g.setCol(oldCol);
}

void CellEditorController::mark()
{
    if (m_view)
        m_view->markChanged(m_grid == GridKind::Parameters);
}

void CellEditorController::write(const QString &text)
{
    const GridTraits &t = traits();
    switch (m_kind) {
    case EditorKind::Name: writeName(text); break;
    case EditorKind::Usage: writeUsage(text); break;
    case EditorKind::DataType: writeType(text); break;
    case EditorKind::Style: writeStyle(text); break;
    case EditorKind::Default:
    case EditorKind::Description: {
        const int col = m_kind == EditorKind::Default ? t.defaultValue : t.description;
        if (grid().TextMatrix(m_row, col) != text) {
            setCell(col, text);
            mark();
        }
        break;
    }
    }
}

void CellEditorController::writeName(const QString &name)
{
    const GridTraits &t = traits();
    FlexGrid &g = grid();
    const bool begun = begunUnnamed();
    if (g.TextMatrix(m_row, t.name).trimmed() != name || begun) {
        // The indentation follows the row's level, which its state code
        // holds; Apply and the member rows read the name behind it.
        setCell(t.name, indentation(std::max(1, RowLevel(g.TextMatrix(m_row, t.state)))) + name);
        mark();
    }
    // A parameter named on the empty row Insert added takes the usage every
    // new parameter starts with: Apply would store one with none.
    if (begun && m_grid == GridKind::Parameters && t.usage >= 0 && g.TextMatrix(m_row, t.usage).isEmpty())
        setCell(t.usage, QStringLiteral("Input"));
    if (begun)
        controller(m_grid).begunRowNamed();
}

void CellEditorController::writeUsage(const QString &usage)
{
    const GridTraits &t = traits();
    FlexGrid &g = grid();
    const QString old = g.TextMatrix(m_row, t.usage);
    if (old == usage)
        return;
    setCell(t.usage, usage);
    const MemberGridController &c = controller(m_grid);
    if (usage == u"InOut") {
        // An InOut parameter passes a tag: it has no default, and it is
        // always required and visible.
        setCell(t.defaultValue, QString());
        InternalMoveGuard guard(m_state.InternalMove);
        const int oldRow = g.Row(), oldCol = g.Col();
        for (int col : {c.profile().req, c.profile().vis}) {
            g.setRow(m_row);
            g.setCol(col);
            g.setCellPicture(checkOnPicture());
            g.setCellPictureAlignment(FlexGrid::AlignCenterCenter);
        }
        g.setRow(oldRow);
        g.setCol(oldCol);
    } else if (old == u"InOut") {
        // Back to a value parameter: it gets a default of its type again.
        const QString type = g.TextMatrix(m_row, t.dataType);
        const QString style = g.TextMatrix(m_row, t.style);
        setCell(t.defaultValue, styleChoicesOfType(type) ? shownOrZero(QStringLiteral("0"), style, type) : QString());
        paintCell(m_row, t.defaultValue, styleChoicesOfType(type) ? kWhite : kReadOnlyGrey);
    }
    controller(m_grid).ResetCellColors();
    mark();
}

void CellEditorController::writeType(const QString &type)
{
    const GridTraits &t = traits();
    FlexGrid &g = grid();
    const QString old = g.TextMatrix(m_row, t.dataType);
    if (old == type)
        return;
    setCell(t.dataType, type);
    const bool pars = m_grid == GridKind::Parameters;
    const bool inOut = pars && g.TextMatrix(m_row, t.usage) == u"InOut";
    // A local tag array or structure keeps its values in its member rows.
    // In the Edit Tags grid its Default cell says so as the grid's fill
    // writes it; in the definition's Local Tags grid a type typed there that
    // is not a single value (an array, a TIMER, a structure) has no display
    // style of its own: its Default and Style cells empty and lock, and the
    // member rows carry the values.
    const bool definitionLocals = m_grid == GridKind::LocalTags;
    const QString structured = pars || definitionLocals ? QString() : QStringLiteral("{...}");
    const bool noDefault = inOut || (!pars && type.contains(u'['));
    std::optional<StyleChoices> choices = styleChoicesOfType(type);
    if (definitionLocals && type.contains(u'['))
        choices.reset();
    if (choices) {
        QString style = g.TextMatrix(m_row, t.style);
        if (!choices->items.contains(style))
            style = choices->items.at(choices->selected);
        setCell(t.style, style);
        setCell(t.defaultValue,
                noDefault ? (inOut ? QString() : structured)
                          : shownOrZero(g.TextMatrix(m_row, t.defaultValue), style, type));
        paintCell(m_row, t.style, kWhite);
        paintCell(m_row, t.defaultValue, noDefault ? kReadOnlyGrey : kWhite);
    } else {
        setCell(t.style, QString());
        setCell(t.defaultValue, structured);
        paintCell(m_row, t.style, kReadOnlyGrey);
        paintCell(m_row, t.defaultValue, kReadOnlyGrey);
    }
    {
        // The row's member rows were those of the old type.
        InternalMoveGuard guard(m_state.InternalMove);
        const int oldRow = g.Row(), oldCol = g.Col();
        MemberGrid member{g, t, m_plusMinus, {}, &m_types, m_definition};
        closeForNewType(member, m_row, type);
        g.setRow(oldRow < g.Rows() ? oldRow : m_row);
        g.setCol(oldCol);
    }
    controller(m_grid).ResetCellColors();
    if (definitionLocals && !choices) {
        // The repaint locks the Style cell by the base type only: a typed
        // array's cells stay locked until the grid is painted again.
        paintCell(m_row, t.style, kReadOnlyGrey);
        paintCell(m_row, t.defaultValue, kReadOnlyGrey);
    }
    if (m_view)
        m_view->sizeUnknown();
    mark();
}

void CellEditorController::writeStyle(const QString &style)
{
    const GridTraits &t = traits();
    FlexGrid &g = grid();
    const QString oldStyle = g.TextMatrix(m_row, t.style);
    if (oldStyle != style) {
        setCell(t.style, style);
        mark();
    }
    // The tag's own elements show its style; another tag whose name
    // begins the same way keeps its own.
    const QString elementPrefix = g.TextMatrix(m_row, t.name).trimmed() + u'[';
    const int level = RowLevel(g.TextMatrix(m_row, t.state));
    // Their Default cells then show their values in that style too: each
    // cell is read in the style it was shown in.
    for (int r = m_row + 1; r < g.Rows() - 1 && RowLevel(g.TextMatrix(r, t.state)) > level; ++r)
        if (g.TextMatrix(r, t.name).trimmed().startsWith(elementPrefix)) {
            const QString was = g.TextMatrix(r, t.style);
            g.setTextMatrix(r, t.style, style);
            const QString type = g.TextMatrix(r, t.dataType);
            if (was == style || !styleChoicesOfType(type))
                continue;
            const QString value = defaultOfCell(type, g.TextMatrix(r, t.defaultValue), std::nullopt, was);
            g.setTextMatrix(r, t.defaultValue, shownOrZero(value, style, type));
        }
    showDefaultIn(oldStyle, style);
}

void CellEditorController::showDefaultIn(const QString &oldStyle, const QString &style)
{
    const GridTraits &t = traits();
    FlexGrid &g = grid();
    const bool inOut = t.usage >= 0 && g.TextMatrix(m_row, t.usage) == u"InOut";
    const QString type = g.TextMatrix(m_row, t.dataType);
    if (inOut || (m_grid == GridKind::LocalTags && type.contains(u'[')))
        return;
    QString value = g.TextMatrix(m_row, t.defaultValue);
    if (m_grid == GridKind::Parameters || m_grid == GridKind::LocalTags) {
        // The Default cell holds the value as the old style shows it, and
        // some styles (ASCII) show nothing: the row's real default is the
        // stored one while the cell still shows it, so the new style shows
        // that value and not a reading of the old style's text.
        const bool pars = m_grid == GridKind::Parameters;
        const QString loaded = pars ? g.TextMatrix(m_row, parcol::LoadedName)
                                    : g.TextMatrix(m_row, ltcol::State).startsWith(u'1')
                                        ? g.TextMatrix(m_row, ltcol::LoadedName)
                                        : QString();
        const QString name = g.TextMatrix(m_row, t.name).trimmed();
        const std::optional<QString> stored =
            storedMemberDefault(m_types, m_definition, loaded.isEmpty() ? name : loaded, pars);
        value = defaultOfCell(type, value, stored, oldStyle);
    }
    setCell(t.defaultValue, shownOrZero(value, style, type));
}

void CellEditorController::close()
{
    if (!m_open)
        return;
    m_open = false;
    const GridKind grid = m_grid;
    const EditorKind kind = m_kind;
    m_text.clear();
    m_listItems.clear();
    if (m_view)
        m_view->hideEditor(grid, kind);
}

void CellEditorController::moveAfter(CommitReason reason, bool stepDown)
{
    MemberGridController &c = controller(m_grid);
    FlexGrid &g = c.grid();
    const int col = column();
    const auto at = [&g, this](int col) {
        g.setRow(m_row);
        g.setCol(col);
    };
    switch (reason) {
    case CommitReason::Enter:
        if (editorSpec(m_kind).multiLine) {
            // Ctrl+Enter leaves a description on its own cell: the grid
            // stays scrolled where the student was.
            at(col);
            break;
        }
        [[fallthrough]];
    case CommitReason::Down:
        at(col);
        c.StepRowDown();
        break;
    case CommitReason::Up:
        at(col);
        c.StepRowUp();
        break;
    case CommitReason::Tab:
    case CommitReason::Right: at(std::min(col + 1, c.profile().tabEnd())); break;
    case CommitReason::ShiftTab:
        if (m_kind == EditorKind::Name) {
            // Shift+Tab from a name goes back to the row above's last cell.
            at(col);
            if (m_row >= 2) {
                c.StepRowUp();
                g.setCol(c.profile().tabEnd());
            }
            break;
        }
        [[fallthrough]];
    case CommitReason::Left: at(std::max(col - 1, 1)); break;
    case CommitReason::FocusLoss:
        if (!stepDown)
            return;
        at(col);
        break;
    case CommitReason::Scroll:
    case CommitReason::Escape:
    case CommitReason::Dialog: return;
    case CommitReason::Choice: break;
    }
    if (stepDown)
        c.StepRowDown();
    // The cell moved to is brought into view, as the grid's own Tab does.
    if (g.Col() > 1 && !g.ColIsVisible(g.Col()))
        g.setLeftCol(g.Col());
    else if (g.Col() >= 1 && g.Col() < g.LeftCol())
        g.setLeftCol(std::max(g.FixedCols(), g.Col()));
    c.placeNewRowMarker();
    if (m_view)
        m_view->focusGrid(m_grid);
}

} // namespace varnholt::aoi
