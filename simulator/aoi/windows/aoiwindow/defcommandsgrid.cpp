// The row and cell clipboards and the column commands of the definition
// grids. One implementation serves both grids: the controller's profile
// and traits give the columns.
//
// A member is its top-level row with the member rows under it, so every
// row command acts on whole members: a selected member row stands for its
// member. Pasted rows and cells pass the same checks as typed ones before
// they enter a grid.

#include "simulator/aoi/windows/aoiwindow/defcommandsgrid.h"

#include "platform/controls/flexgrid.h"
#include "platform/dialogs/dialogs.h"
#include "platform/images/images.h"
#include "simulator/aoi/defchecks.h"
#include "simulator/aoi/windows/aoiwindow/defgrids.h"
#include "simulator/aoi/memberrows.h"

#include <algorithm>

namespace varnholt::aoi {

using platform::FlexGrid;

namespace {

bool isBuiltInName(const QString &name) { return name == u"EnableIn" || name == u"EnableOut"; }

bool scalarWithoutMembers(const QString &typeCell) { return typeCell == u"REAL" || typeCell == u"BOOL"; }

int cellBack(MemberGridController &c, int row, int col)
{
    FlexGrid &g = c.grid();
    InternalMoveGuard guard(c.state().InternalMove);
    const int r = g.Row(), k = g.Col();
    g.setRow(row);
    g.setCol(col);
    const int back = g.CellBackColor();
    g.setRow(r);
    g.setCol(k);
    return back;
}

void setCheck(FlexGrid &g, int row, int col, bool on)
{
    FlexGrid::CellFormat f;
    f.picture = on ? checkOnPicture() : checkOffPicture();
    f.pictureAlignment = FlexGrid::AlignCenterCenter;
    g.setCellFormatAt(row, col, f);
}

// The usage a clipboard row keeps in the Parameters grid: a local tag
// becomes an Input parameter there, as a new row does.
QString parameterUsage(const QString &copied)
{
    const QString u = copied.trimmed();
    return (u == u"Input" || u == u"Output" || u == u"InOut") ? u : QStringLiteral("Input");
}

} // namespace

DefinitionGridCommands::DefinitionGridCommands(TypeTables &tables, MemberGridController &pars,
                                               MemberGridController &tags, CommandHooks hooks)
    : m_tables(tables), m_pars(pars), m_tags(tags), m_hooks(std::move(hooks))
{
}

bool DefinitionGridCommands::provides(GridCommand command, GridKind) const
{
    // Paste Pass-Through does nothing in this editor.
    switch (command) {
    case GridCommand::CrossReference: return bool(m_hooks.crossReference);
    case GridCommand::GoTo: return bool(m_hooks.goTo);
    case GridCommand::PastePassThrough: return false;
    default: return true;
    }
}

QString DefinitionGridCommands::menuRowName(GridKind grid)
{
    // The parameter or local tag of the row the menu was opened on (the
    // name its caption shows): the name its block begins with; the new row
    // names nothing yet.
    MemberGridController &c = controller(grid);
    const FlexGrid &g = c.grid();
    const int row = c.menuRow();
    if (row < 1 || (c.profile().newRow && row == g.Rows() - 1))
        return {};
    return g.TextMatrix(topRowOf(c, row), c.profile().traits->name).trimmed();
}

void DefinitionGridCommands::run(GridCommand command, GridKind grid, int col)
{
    switch (command) {
    case GridCommand::CrossReference:
    case GridCommand::GoTo: {
        const auto &hook = command == GridCommand::CrossReference ? m_hooks.crossReference : m_hooks.goTo;
        if (const QString name = menuRowName(grid); hook && !name.isEmpty())
            hook(grid, name);
        break;
    }
    case GridCommand::Cut: CutRows(grid); break;
    case GridCommand::Copy: CopyRows(grid); break;
    case GridCommand::Paste: PasteRows(grid); break;
    case GridCommand::Delete: DeleteRows(grid); break;
    case GridCommand::AutoLayout: AutoLayout(); break;
    case GridCommand::CheckAll: CheckAll(col, true); break;
    case GridCommand::UncheckAll: CheckAll(col, false); break;
    case GridCommand::HideColumn: HideColumn(grid, col); break;
    case GridCommand::ToggleColumn: ToggleColumn(grid, col); break;
    default: break;
    }
}

int DefinitionGridCommands::topRowOf(MemberGridController &c, int row) const
{
    const int state = c.profile().traits->state;
    while (row > 1 && RowLevel(c.grid().TextMatrix(row, state)) > 1)
        --row;
    return row;
}

int DefinitionGridCommands::blockEnd(MemberGridController &c, int row) const
{
    FlexGrid &g = c.grid();
    const int state = c.profile().traits->state;
    int end = row + 1;
    while (end < g.Rows() - 1 && RowLevel(g.TextMatrix(end, state)) > 1)
        ++end;
    return end;
}

std::vector<int> DefinitionGridCommands::selectedTopRows(MemberGridController &c) const
{
    // The new row is never a member, nor are EnableIn and EnableOut ones
    // the student may copy or delete.
    FlexGrid &g = c.grid();
    std::vector<int> rows;
    for (int r = 1; r < g.Rows() - 1; ++r) {
        if (!c.rowSelected(r))
            continue;
        const int top = topRowOf(c, r);
        if (isBuiltInName(g.TextMatrix(top, c.profile().traits->name).trimmed()))
            continue;
        if (rows.empty() || rows.back() != top)
            rows.push_back(top);
    }
    return rows;
}

void DefinitionGridCommands::CopyRows(GridKind grid)
{
    MemberGridController &c = controller(grid);
    const GridTraits &t = *c.profile().traits;
    FlexGrid &g = c.grid();
    AOIParClipTable &board = m_tables.AOIParsClip;
    board.clear();
    bool repainting = false;
    bool &looking = m_hooks.repainting ? *m_hooks.repainting : repainting;
    for (int r : selectedTopRows(c)) {
        AOIParRow row{};
        row[parfield::Name] = g.TextMatrix(r, t.name);
        row[parfield::DataType] = g.TextMatrix(r, t.dataType).trimmed();
        row[parfield::Description] = g.TextMatrix(r, t.description);
        row[parfield::Radix] = g.TextMatrix(r, t.style).trimmed();
        row[parfield::Value] = g.TextMatrix(r, t.defaultValue).trimmed();
        row[parfield::Mark] = g.TextMatrix(r, t.state);
        row[parfield::Key] = g.TextMatrix(r, t.sortKey);
        if (grid == GridKind::Parameters) {
            row[parfield::Usage] = g.TextMatrix(r, t.usage).trimmed();
            // A hidden column keeps its state as "T" or "F".
            const auto flag = [&](int col) {
                const QString text = g.TextMatrix(r, col);
                const bool on = text.isEmpty() ? isCheckOn(g, r, col, looking) : text == u"T";
                return on ? QStringLiteral("true") : QStringLiteral("false");
            };
            row[parfield::Required] = flag(parcol::Req);
            row[parfield::Visible] = flag(parcol::Vis);
        } else {
            row[parfield::Usage] = QStringLiteral("Local");
        }
        board.push_back(row);
    }
}

void DefinitionGridCommands::DeleteRows(GridKind grid)
{
    MemberGridController &c = controller(grid);
    FlexGrid &g = c.grid();
    const std::vector<int> rows = selectedTopRows(c);
    if (rows.empty())
        return;
    c.ClearHighlight();
    {
        InternalMoveGuard guard(c.state().InternalMove);
        const bool redraw = g.Redraw();
        g.setRedraw(false);
        for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
            const int end = blockEnd(c, *it);
            for (int r = end - 1; r >= *it; --r)
                g.RemoveItem(r);
        }
        g.setRow(std::min(rows.front(), g.Rows() - 1));
        g.setCol(0);
        g.setRedraw(redraw);
    }
    c.state().resetSelection();
    c.disableMoveButtons();
    repaint(c);
    rowsChanged(grid);
}

void DefinitionGridCommands::CutRows(GridKind grid)
{
    CopyRows(grid);
    DeleteRows(grid);
}

QString DefinitionGridCommands::uniqueName(const QString &wanted) const
{
    // Tag paths ignore letter case, so both grids' names are compared so.
    const auto taken = [this](const QString &name) {
        for (MemberGridController *c : {&m_pars, &m_tags}) {
            const FlexGrid &g = c->grid();
            const GridTraits &t = *c->profile().traits;
            for (int r = 1; r < g.Rows() - 1; ++r)
                if (RowLevel(g.TextMatrix(r, t.state)) <= 1
                    && g.TextMatrix(r, t.name).trimmed().compare(name, Qt::CaseInsensitive) == 0)
                    return true;
        }
        return false;
    };
    QString name = wanted;
    for (int n = 1; taken(name); ++n)
        name = wanted + QString::number(n);
    return name;
}

void DefinitionGridCommands::writeRow(MemberGridController &c, int row, const AOIParRow &from, const QString &name)
{
    const GridTraits &t = *c.profile().traits;
    FlexGrid &g = c.grid();
    const bool pars = c.profile().kind == GridKind::Parameters;
    QString type = from[parfield::DataType].trimmed();
    const QString dims = from[parfield::Dimensions].trimmed();
    if (!type.contains(u'[') && !dims.isEmpty() && dims != u"0")
        type += u'[' + QString(dims).replace(u' ', u',') + u']';
    const QString usage = pars ? parameterUsage(from[parfield::Usage]) : QString();
    const bool inOut = usage == u"InOut";
    const bool atomic = !styleForType(type).isEmpty();
    QString style = atomic ? (from[parfield::Radix].trimmed().isEmpty() || inOut ? styleForType(type)
                                                                             : from[parfield::Radix].trimmed())
                           : QString();
    QString value = from[parfield::Value].trimmed();
    if (inOut)
        value.clear();
    else if (!atomic || type.contains(u'['))
        value = pars ? QString() : QStringLiteral("{...}");

    FlexGrid::CellFormat header, white, grey, nameCell;
    header.back = kHeaderGrey;
    header.fore = kBlack;
    white.back = kWhite;
    grey.back = kReadOnlyGrey;
    nameCell.back = kWhite;
    const bool members = !scalarWithoutMembers(type);
    if (members) {
        nameCell.picture = platform::images::picturePixmap(QStringLiteral("PLUSW"));
        nameCell.pictureAlignment = FlexGrid::AlignLeftCenter;
    }
    g.setCellFormatAt(row, 0, header);
    for (int col = 1; col < t.spare; ++col)
        g.setCellFormatAt(row, col, white);
    g.setCellFormatAt(row, t.name, nameCell);
    g.setCellFormatAt(row, t.spare, grey);
    g.setTextMatrix(row, t.name, QStringLiteral("    ") + name);
    g.setTextMatrix(row, t.dataType, type);
    g.setTextMatrix(row, t.defaultValue, value);
    g.setTextMatrix(row, t.style, style);
    g.setTextMatrix(row, t.description, from[parfield::Description]);
    g.setTextMatrix(row, t.state, members ? QStringLiteral("1C") : QStringLiteral("1N"));
    g.setTextMatrix(row, t.sortKey, QString());
    g.setTextMatrix(row, t.loadedNameColumn(), QString()); // a new member: no name was loaded for it
    if (pars) {
        g.setTextMatrix(row, t.usage, usage);
        const bool required = inOut || from[parfield::Required] == u"true" || from[parfield::Required] == u"T";
        const bool visible = inOut || from[parfield::Visible] == u"true" || from[parfield::Visible] == u"T";
        // A hidden column keeps its state as text until it is shown again.
        for (const auto &[col, on] : {std::pair{parcol::Req, required}, std::pair{parcol::Vis, visible}}) {
            if (g.ColWidth(col) == 0)
                g.setTextMatrix(row, col, on ? QStringLiteral("T") : QStringLiteral("F"));
            else
                setCheck(g, row, col, on);
        }
    }
    // The cells the student cannot edit on such a row are painted grey, as
    // the grid's fill paints them on a loaded row of the same kind.
    const auto lock = [&](int col, bool checked) {
        FlexGrid::CellFormat f = grey;
        if (checked) {
            f.picture = checkOnPicture();
            f.pictureAlignment = FlexGrid::AlignCenterCenter;
        }
        g.setCellFormatAt(row, col, f);
    };
    if (pars) {
        const QString base = type.section(u'[', 0, 0);
        if (base == u"TIMER" || base == u"COUNTER" || base == u"CONTROL")
            lock(parcol::Style, false);
        if (inOut) {
            lock(parcol::Default, false);
            for (int col : {parcol::Req, parcol::Vis})
                if (g.ColWidth(col) > 0)
                    lock(col, true);
        } else if ((usage == u"Input" || usage == u"Output")
                   && (from[parfield::Required] == u"true" || from[parfield::Required] == u"T")
                   && g.ColWidth(parcol::Vis) > 0) {
            // A required value parameter is always visible on the call.
            lock(parcol::Vis, true);
        }
    } else {
        if (!atomic || type.contains(u'['))
            lock(t.defaultValue, false);
        if (!atomic)
            lock(t.style, false);
    }
}

void DefinitionGridCommands::PasteRows(GridKind grid)
{
    MemberGridController &c = controller(grid);
    FlexGrid &g = c.grid();
    AOIParClipTable &board = m_tables.AOIParsClip;
    if (g.Row() != g.Rows() - 1 || board.size() < 2)
        return;
    c.ClearHighlight();
    const QString definition = m_hooks.definitionName ? m_hooks.definitionName() : QString();
    bool pasted = false;
    for (std::size_t j = 1; j < board.size(); ++j) {
        AOIParRow &from = board[j];
        const QString state = from[parfield::Mark];
        const QString wanted = from[parfield::Name].trimmed();
        // Member rows and nameless rows are no members of their own.
        if ((!state.isEmpty() && !state.contains(u'1')) || wanted.isEmpty())
            continue;
        if (from[parfield::Value].isEmpty()) {
            // A default the definition holds for that name fills the gap,
            // for this and every later paste of the row.
            for (std::size_t i = 1; i < m_tables.AOIPars.size(); ++i)
                if (m_tables.AOIPars[i][parfield::Owner] == definition && m_tables.AOIPars[i][parfield::Name] == wanted)
                    from[parfield::Value] = m_tables.AOIPars[i][parfield::Value];
            for (std::size_t i = 1; i < m_tables.AOITags.size(); ++i)
                if (m_tables.AOITags[i][aoitagfield::Owner] == definition
                    && m_tables.AOITags[i][aoitagfield::Name] == wanted)
                    from[parfield::Value] = m_tables.AOITags[i][aoitagfield::Value];
        }
        const QString name = uniqueName(wanted);
        QString type = from[parfield::DataType].trimmed();
        const QString dims = from[parfield::Dimensions].trimmed();
        if (!type.contains(u'[') && !dims.isEmpty() && dims != u"0")
            type += u'[' + QString(dims).replace(u' ', u',') + u']';
        const QString usage = grid == GridKind::Parameters ? parameterUsage(from[parfield::Usage]) : QString();
        const PasteRefusal refusal = pasteRefusal(m_tables, grid, name, type, usage, definition);
        if (!refusal.message.isEmpty()) {
            refuse(refusal.message, refusal.helpTopic);
            continue;
        }
        InternalMoveGuard guard(c.state().InternalMove);
        const int row = g.Rows() - 1;
        g.insertEmptyRows(row, 1);
        writeRow(c, row, from, name);
        g.setRow(g.Rows() - 1);
        pasted = true;
    }
    if (!pasted)
        return;
    repaint(c);
    {
        InternalMoveGuard guard(c.state().InternalMove);
        g.setRow(g.Rows() - 1);
        g.setCol(0);
        g.setTopRow(g.Rows() - 1);
    }
    // The new row is current: Move Up and Move Down have nothing to move.
    c.disableMoveButtons();
    c.placeNewRowMarker();
    rowsChanged(grid);
}

void DefinitionGridCommands::InsertRow(GridKind grid)
{
    // Parameters: an empty row at the end, the parameters marked changed.
    // Local tags: a begun row at the current row, its defaults shown.
    MemberGridController &c = controller(grid);
    c.ClearHighlight();
    if (grid == GridKind::Parameters)
        c.AppendEmptyParRow();
    else
        c.InsertParRow();
    c.placeNewRowMarker();
}

void DefinitionGridCommands::repaint(MemberGridController &c)
{
    bool own = false;
    bool &flag = m_hooks.repainting ? *m_hooks.repainting : own;
    if (c.profile().kind == GridKind::Parameters)
        ResetParCellColors(c.grid(), flag);
    else
        ResetLTCellColors(c.grid(), flag);
    c.placeNewRowMarker();
}

void DefinitionGridCommands::rowsChanged(GridKind grid)
{
    changed(grid);
    if (m_hooks.projectChanged)
        m_hooks.projectChanged();
}

void DefinitionGridCommands::changed(GridKind grid)
{
    if (m_hooks.markChanged)
        m_hooks.markChanged(grid == GridKind::Parameters);
}

void DefinitionGridCommands::refuse(const QString &text, const QString &topic)
{
    platform::MessageBoxRequest box;
    box.text = text;
    box.icon = platform::MsgIcon::Exclamation;
    box.owner = m_hooks.owner;
    if (!topic.isEmpty()) {
        box.helpFile = kCheckHelpFile;
        box.helpTopic = topic;
    }
    (void)platform::dialogs().messageBox(box);
}

// ---- Cell clipboard ----------------------------------------------------------

CellEditors *DefinitionGridCommands::editorsOf(GridKind grid)
{
    return m_hooks.editors ? m_hooks.editors : controller(grid).editors();
}

int DefinitionGridCommands::menuColumn(GridKind grid) const
{
    const QString &type = (grid == GridKind::Parameters ? m_pars : m_tags).state().MenuType;
    if (!type.startsWith(QStringLiteral("Cell")))
        return 0;
    bool ok = false;
    const int col = type.mid(4).toInt(&ok);
    if (!ok)
        return 0;
    if (grid == GridKind::Parameters)
        return (col >= 1 && col <= 5) || col == 8 ? col : 0;
    return col >= 1 && col <= 5 ? col : 0;
}

void DefinitionGridCommands::CopyCell(GridKind grid)
{
    const int col = menuColumn(grid);
    if (col == 0)
        return;
    MemberGridController &c = controller(grid);
    const std::optional<QString> open = m_hooks.openEditorText ? m_hooks.openEditorText(grid, col) : std::nullopt;
    QString text = open ? *open : c.grid().TextMatrix(c.grid().Row(), col);
    if (col == c.profile().traits->name)
        text = text.trimmed(); // the indentation is the grid's, not the name's
    (grid == GridKind::Parameters ? m_parCellClip : m_ltCellClip) = text;
}

namespace {

// The cells a cut or a paste may write: Name, Data Type, Default and
// Description; the drop-down columns take only their lists' entries.
CellEditor writableEditor(const GridTraits &t, int col, bool &ok)
{
    ok = true;
    if (col == t.name)
        return CellEditor::Name;
    if (col == t.dataType)
        return CellEditor::DataType;
    if (col == t.defaultValue)
        return CellEditor::Default;
    if (col == t.description)
        return CellEditor::Description;
    ok = false;
    return CellEditor::Name;
}

} // namespace

void DefinitionGridCommands::CutCell(GridKind grid)
{
    CopyCell(grid);
    MemberGridController &c = controller(grid);
    FlexGrid &g = c.grid();
    const int col = menuColumn(grid), row = g.Row();
    bool ok = false;
    const CellEditor editor = writableEditor(*c.profile().traits, col, ok);
    if (!ok || row < 1 || row >= g.Rows() - 1 || cellBack(c, row, col) == kReadOnlyGrey)
        return;
    {
        InternalMoveGuard guard(c.state().InternalMove);
        g.setTextMatrix(row, col, QString());
    }
    changed(grid);
    if (CellEditors *editors = editorsOf(grid)) {
        editors->hideAll(grid);
        editors->open(EditorRequest{grid, editor, row, col, QString(), false});
    }
}

void DefinitionGridCommands::PasteCell(GridKind grid)
{
    MemberGridController &c = controller(grid);
    FlexGrid &g = c.grid();
    const GridTraits &t = *c.profile().traits;
    const int col = menuColumn(grid);
    bool ok = false;
    const CellEditor editor = writableEditor(t, col, ok);
    int row = g.Row();
    if (!ok || row < 1 || (row < g.Rows() - 1 && cellBack(c, row, col) == kReadOnlyGrey)) {
        repaint(c);
        return;
    }
    const QString text = cellClip(grid);
    if (editor == CellEditor::Description) {
        // The description editor starts with the pasted text as if it had
        // been typed, and writes the cell and marks the change when it
        // finishes.
        if (CellEditors *editors = editorsOf(grid)) {
            editors->hideAll(grid);
            editors->open(EditorRequest{grid, editor, row, col, text, true});
        }
        repaint(c);
        return;
    }
    if (text.trimmed().isEmpty() && editor != CellEditor::Default) {
        // No name or data type is empty. A Copy from a cell's own menu
        // copies its row: this clipboard holds only what the Edit menu's
        // Copy took from a cell.
        refuse(QStringLiteral("Nothing to paste into the cell: the cell clipboard of the %1 grid is empty. "
                              "Right-click a cell and choose Edit > Copy to copy its text; Copy in the cell's "
                              "own menu copies its whole row.")
                   .arg(grid == GridKind::Parameters ? QStringLiteral("Parameters") : QStringLiteral("Local Tags")),
               QString());
        repaint(c);
        return;
    }
    const bool newRow = row == g.Rows() - 1;
    const QString memberName = newRow ? QString() : g.TextMatrix(row, t.name).trimmed();
    const QString usage = t.usage >= 0 ? (newRow ? QStringLiteral("Input") : g.TextMatrix(row, t.usage)) : QString();
    const QString typeCell = newRow ? QStringLiteral("DINT") : g.TextMatrix(row, t.dataType);
    CheckResult check;
    QString written = text;
    if (editor == CellEditor::Name) {
        QStringList others;
        for (MemberGridController *o : {&m_pars, &m_tags})
            for (int r = 1; r < o->grid().Rows() - 1; ++r)
                if (!(o == &c && r == row))
                    others << o->grid().TextMatrix(r, o->profile().traits->name).trimmed();
        check = CheckParName(text.trimmed(), newRow, others);
        written = QStringLiteral("    ") + check.text;
    } else if (editor == CellEditor::DataType) {
        TypeCheckRow r;
        r.memberName = memberName;
        r.usage = usage;
        r.parametersShown = grid == GridKind::Parameters;
        r.definitionName = m_hooks.definitionName ? m_hooks.definitionName() : QString();
        check = grid == GridKind::Parameters ? CheckDataTypePar(m_tables, text.trimmed(), r)
                                             : CheckDataTypeLT(m_tables, text.trimmed(), r);
        written = check.text;
    } else {
        check = grid == GridKind::Parameters ? CheckDefaultPar(memberName, usage, typeCell, text.trimmed())
                                             : CheckDefaultLT(memberName, typeCell, text.trimmed());
        written = text.trimmed();
    }
    if (!check.accepted) {
        // Which text was pasted: the clipboard may hold another cell's text
        // than the student thinks.
        refuse(check.message + QStringLiteral("\r\n\r\nThe text pasted is \"%1\", the text last copied from a cell.")
                                   .arg(text.trimmed()),
               check.helpTopic);
        repaint(c);
        return;
    }
    if (newRow) {
        c.beginRow(MemberGridController::BeginTrigger::ListChoice);
        InternalMoveGuard guard(c.state().InternalMove);
        g.setRow(row);
    }
    {
        InternalMoveGuard guard(c.state().InternalMove);
        g.setTextMatrix(row, col, written);
        if (editor == CellEditor::DataType) {
            const QString style = styleForType(written);
            g.setTextMatrix(row, t.style, style);
            if (!styleForType(written).isEmpty() && !written.contains(u'['))
                g.setTextMatrix(row, t.defaultValue, QStringLiteral("0"));
            FlexGrid::CellFormat f;
            f.back = style.isEmpty() ? kReadOnlyGrey : kWhite;
            g.setCellFormatAt(row, t.style, f);
            const bool members = !scalarWithoutMembers(written);
            g.setTextMatrix(row, t.state, members ? QStringLiteral("1C") : QStringLiteral("1N"));
        }
    }
    if (editor == CellEditor::Name && newRow)
        c.begunRowNamed();
    changed(grid);
    repaint(c);
}

// ---- Column menus ------------------------------------------------------------

void DefinitionGridCommands::HideColumn(GridKind grid, int col)
{
    MemberGridController &c = controller(grid);
    const std::optional<ColumnWidths> w = columnWidths(grid, col);
    if (!w || col == c.profile().req || col == c.profile().vis || c.grid().ColWidth(col) == 0)
        return;
    FlexGrid &g = c.grid();
    const int filler = c.profile().traits->spare;
    g.setColWidth(col, 0);
    g.setColWidth(filler, g.ColWidth(filler) + w->filler);
    c.placeNewRowMarker();
}

void DefinitionGridCommands::ToggleColumn(GridKind grid, int col)
{
    MemberGridController &c = controller(grid);
    const std::optional<ColumnWidths> w = columnWidths(grid, col);
    if (!w || col == c.profile().req || col == c.profile().vis)
        return;
    FlexGrid &g = c.grid();
    if (g.ColWidth(col) > 0) {
        HideColumn(grid, col);
        return;
    }
    const int filler = c.profile().traits->spare;
    g.setColWidth(col, w->shown);
    g.setColWidth(filler, std::max(0, g.ColWidth(filler) - w->filler));
    c.placeNewRowMarker();
}

void DefinitionGridCommands::AutoLayout()
{
    // One pass from the top over the parameters as they stand: a visited
    // InOut is lifted to the third place (under EnableIn and EnableOut),
    // then whatever then stands at the visited place is lifted there when
    // it is an Output, and then once more when it is an Input. A parameter
    // moves with its member rows, counted as the one row it is collapsed.
    MemberGridController &c = m_pars;
    FlexGrid &g = c.grid();
    c.ClearHighlight();
    struct Block {
        int start, length;
        QString name, usage;
    };
    std::vector<Block> blocks;
    const int first = 1;
    for (int r = first; r < g.Rows() - 1;) {
        const int end = blockEnd(c, r);
        blocks.push_back({r, end - r, g.TextMatrix(r, parcol::Name).trimmed(), g.TextMatrix(r, parcol::Usage)});
        r = end;
    }
    std::vector<Block> ordered = blocks;
    // The third place; with fewer rows the last one.
    auto lift = [&ordered](std::size_t at) {
        const std::size_t top = std::min<std::size_t>(2, ordered.size() - 1);
        if (at == top)
            return;
        const Block b = ordered[at];
        ordered.erase(ordered.begin() + std::ptrdiff_t(at));
        ordered.insert(ordered.begin() + std::ptrdiff_t(top), b);
    };
    for (std::size_t i = 0; i < ordered.size(); ++i) {
        if (isBuiltInName(ordered[i].name))
            continue;
        if (ordered[i].usage == u"InOut")
            lift(i);
        if (ordered[i].usage == u"Output")
            lift(i);
        if (ordered[i].usage == u"Input")
            lift(i);
    }
    bool moved = false;
    for (std::size_t k = 0; k < ordered.size(); ++k)
        moved = moved || ordered[k].start != blocks[k].start;
    if (!moved)
        return;
    {
        InternalMoveGuard guard(c.state().InternalMove);
        const bool redraw = g.Redraw();
        g.setRedraw(false);
        // The current order as block indexes; each block in turn is moved
        // up to where the finished ones end.
        std::vector<std::size_t> order(blocks.size());
        for (std::size_t k = 0; k < order.size(); ++k)
            order[k] = k;
        std::vector<std::size_t> wanted(blocks.size());
        for (std::size_t k = 0; k < ordered.size(); ++k)
            for (std::size_t b = 0; b < blocks.size(); ++b)
                if (blocks[b].start == ordered[k].start)
                    wanted[k] = b;
        int place = first;
        for (std::size_t k = 0; k < wanted.size(); ++k) {
            const auto at = std::size_t(std::find(order.begin(), order.end(), wanted[k]) - order.begin());
            int start = place;
            for (std::size_t m = k; m < at; ++m)
                start += blocks[order[m]].length;
            for (int j = 0; j < blocks[wanted[k]].length; ++j)
                g.setRowPosition(start + j, place + j);
            order.erase(order.begin() + std::ptrdiff_t(at));
            order.insert(order.begin() + std::ptrdiff_t(k), wanted[k]);
            place += blocks[wanted[k]].length;
        }
        g.setRedraw(redraw);
    }
    repaint(c);
    changed(GridKind::Parameters);
}

void DefinitionGridCommands::CheckAll(int col, bool on)
{
    if (col != parcol::Req && col != parcol::Vis)
        return;
    MemberGridController &c = m_pars;
    FlexGrid &g = c.grid();
    bool own = false;
    bool &looking = m_hooks.repainting ? *m_hooks.repainting : own;
    bool any = false;
    for (int r = 1; r < g.Rows() - 1; ++r) {
        if (RowLevel(g.TextMatrix(r, parcol::State)) > 1 || isBuiltInName(g.TextMatrix(r, parcol::Name).trimmed()))
            continue;
        const bool lockedCell = cellBack(c, r, col) == kReadOnlyGrey;
        if (!lockedCell && isCheckOn(g, r, col, looking) != on) {
            setCheck(g, r, col, on);
            any = true;
        }
        const QString usage = g.TextMatrix(r, parcol::Usage);
        if (col != parcol::Req || (usage != u"Input" && usage != u"Output") || (on && lockedCell))
            continue;
        // A required parameter is always visible; a parameter no longer
        // required is left visible with its Vis box open to change, also
        // one whose Req box was unticked already. A hidden Vis column keeps
        // the tick as its "T", which showing the column turns into the box.
        const int visBack = on ? kReadOnlyGrey : kWhite;
        const bool visHidden = g.ColWidth(parcol::Vis) == 0;
        if (cellBack(c, r, parcol::Vis) == visBack && checkCell(g, r, parcol::Vis, looking).value_or(false))
            continue;
        FlexGrid::CellFormat vis;
        vis.back = visBack;
        if (!visHidden) {
            vis.picture = checkOnPicture();
            vis.pictureAlignment = FlexGrid::AlignCenterCenter;
        }
        g.setCellFormatAt(r, parcol::Vis, vis);
        if (visHidden)
            g.setTextMatrix(r, parcol::Vis, QStringLiteral("T"));
        any = true;
    }
    if (!any)
        return;
    repaint(c);
    changed(GridKind::Parameters);
}

} // namespace varnholt::aoi
