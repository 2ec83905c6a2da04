#include "simulator/aoi/monitor/monitoredit.h"
#include "simulator/aoi/monitor/aoishowvalue.h"

#include "simulator/aoi/monitor/findoverlay.h"
#include "simulator/aoi/monitor/monitorsession.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/datatypes/enteradt.h"

#include "platform/dialogs/dialogs.h"

namespace varnholt::aoimonitor {

std::optional<MonitorEditor> editorForCell(const DataContext &context, const RowFacts &row, int column)
{
    switch (column) {
    case col::Value:
        // Every white Value cell opens the editor, the writer saying why a
        // value it cannot keep is refused; an InOut's rows are white only
        // where a bound tag takes the value.
        return row.itemUsage != u"InOut" || valueEditable(context, row) ? std::optional(MonitorEditor::Value)
                                                                        : std::nullopt;
    case col::Style:
        return styleEditable(row) ? std::optional(MonitorEditor::Style) : std::nullopt;
    case col::Description:
        return MonitorEditor::Description;
    default:
        return std::nullopt;
    }
}

QStringList styleItemsFor(const QString &dataType)
{
    const qsizetype bracket = dataType.indexOf(u'[');
    const std::optional<StyleChoices> choices = styleChoicesFor(bracket < 0 ? dataType : dataType.left(bracket));
    return choices ? choices->items : QStringList();
}

StyleList styleListFor(const QString &dataType, const QString &styleCell)
{
    StyleList list;
    list.items = styleItemsFor(dataType);
    list.cell = styleCell;
    const auto containsAny = [&](std::initializer_list<const char16_t *> names) {
        for (const char16_t *n : names)
            if (styleCell.contains(QStringView(n)))
                return true;
        return false;
    };
    if (list.items.contains(QStringLiteral("Decimal"))) {
        if (!containsAny({u"Hex", u"Decimal", u"Octal", u"Binary"}))
            list.cell = QStringLiteral("Decimal");
    } else if (list.items.contains(QStringLiteral("Float"))) {
        if (!containsAny({u"Exponential", u"Float"}))
            list.cell = QStringLiteral("Float");
    }
    static const struct {
        const char16_t *style;
        int entry;
    } kEntries[] = {{u"Binary", 0}, {u"Octal", 1}, {u"Decimal", 2}, {u"Hex", 3}, {u"Float", 0}, {u"Exponential", 1}};
    for (const auto &e : kEntries)
        if (list.cell == QStringView(e.style) && e.entry < list.items.size())
            list.selected = e.entry;
    return list;
}

std::optional<int> styleLetterEntry(QChar letter, int entries)
{
    int entry = -1;
    switch (letter.toUpper().unicode()) {
    case u'B':
    case u'F':
        entry = 0;
        break;
    case u'O':
    case u'E':
        entry = 1;
        break;
    case u'D':
        entry = 2;
        break;
    case u'H':
        entry = 3;
        break;
    default:
        return std::nullopt;
    }
    return entry < entries ? std::optional(entry) : std::nullopt;
}

int CopySelectedRows(const std::vector<MonitorRow> &rows, const std::vector<bool> &selected,
                     AOIParClipTable &AOIParsClip)
{
    // The clipboard holds this copy alone, even an empty one: a paste after
    // it must not bring back rows copied earlier.
    AOIParsClip.clear();
    int copied = 0;
    for (std::size_t i = 0; i < rows.size() && i < selected.size(); ++i) {
        const MonitorRow &row = rows[i];
        const QString name = row.name();
        if (!selected[i] || name == u"EnableIn" || name == u"EnableOut")
            continue;
        AOIParClipTable::value_type clip{};
        const auto cell = [&row](int column) { return row.text[std::size_t(column)]; };
        clip[parfield::Name] = cell(col::Name);
        clip[parfield::DataType] = cell(col::DataType);
        // The member's own description: the cell shows the instruction's in
        // front of it, which a pasted member must not take for its own.
        clip[parfield::Description] = row.level == 1 ? row.storedDescription : cell(col::Description);
        clip[parfield::Radix] = cell(col::Style);
        clip[parfield::Usage] = cell(col::Usage);
        clip[parfield::Value] = cell(col::Value);
        clip[parfield::ForceValue] = cell(col::ForceMask);
        clip[parfield::Mark] = cell(col::Mark);
        clip[parfield::Key] = cell(col::StoredName);
        clip[parfield::AliasFor] = cell(col::AliasFor);
        clip[parfield::BaseTag] = cell(col::BaseTag);
        AOIParsClip.push_back(clip);
        ++copied;
    }
    return copied;
}

bool MonitorCellEdit::open(int gridRow, int column, const RowFacts &row, const QString &cellText)
{
    m_open = false;
    const std::optional<MonitorEditor> editor = editorForCell(selectedDataContext(m_sim), row, column);
    if (!editor)
        return false;
    m_open = true;
    m_editor = *editor;
    m_row = gridRow;
    m_column = column;
    m_facts = row;
    m_before = cellText;
    m_text = cellText;
    return true;
}

bool MonitorCellEdit::acceptChar(QChar c) const
{
    if (!m_open || m_editor != MonitorEditor::Value)
        return m_open;
    return c.isLetterOrNumber() || c == u'-' || c == u'+' || c == u'.' || c == u'#' || c == u'_';
}

bool MonitorCellEdit::checkValue() const
{
    return !m_open || m_editor != MonitorEditor::Value || CheckDefaultPar(m_facts, m_text.trimmed());
}

bool MonitorCellEdit::leaves(MonitorExit exit) const
{
    if (m_editor == MonitorEditor::Description)
        return exit != MonitorExit::Enter && exit != MonitorExit::Up && exit != MonitorExit::Down;
    return true;
}

MonitorCommit MonitorCellEdit::finish(MonitorCommitOutcome outcome, const QString &cellText)
{
    MonitorCommit c;
    c.outcome = outcome;
    c.row = m_row;
    c.column = m_column;
    c.cellText = cellText;
    m_open = false;
    return c;
}

MonitorCommit MonitorCellEdit::commit(MonitorExit exit)
{
    if (!m_open)
        return {};
    if (!leaves(exit)) {
        MonitorCommit kept;
        kept.outcome = MonitorCommitOutcome::Kept;
        kept.row = m_row;
        kept.column = m_column;
        kept.cellText = m_text;
        return kept;
    }
    MonitorWrite w;
    switch (m_editor) {
    case MonitorEditor::Value: {
        const QString typed = m_text.trimmed();
        if (!CheckDefaultPar(m_facts, typed)) {
            MonitorCommit kept;
            kept.outcome = MonitorCommitOutcome::Kept;
            kept.row = m_row;
            kept.column = m_column;
            kept.cellText = m_text;
            return kept;
        }
        RowFacts facts = m_facts;
        facts.value = m_before;
        w = WriteValue(m_sim, m_session, facts, typed, m_views);
        break;
    }
    case MonitorEditor::Style:
        w = WriteStyle(m_sim, m_session, m_facts, m_text, m_before, m_views);
        break;
    case MonitorEditor::Description:
        w = WriteDescription(m_sim, m_session, m_facts, m_text, m_before, m_views);
        break;
    }
    if (!w) {
        platform::MessageBoxRequest box;
        box.text = w.reason;
        box.icon = platform::MsgIcon::Exclamation;
        (void)platform::dialogs().messageBox(box);
        return finish(MonitorCommitOutcome::Refused, m_before);
    }
    MonitorCommit c = finish(MonitorCommitOutcome::Committed, w.cellText);
    c.parentName = w.parentName;
    c.parentText = w.parentText;
    // The value above a written bit shows in its own row's style, as the
    // fill shows it.
    for (const MonitorRow &parent : m_session.grid.rows)
        if (!c.parentName.isEmpty() && parent.name() == c.parentName) {
            c.parentText = ShowValue(w.parentText, parent.text[col::Style], parent.text[col::DataType]);
            break;
        }
    return c;
}

MonitorCommit MonitorCellEdit::cancel()
{
    if (!m_open)
        return {};
    return finish(MonitorCommitOutcome::Cancelled, m_before);
}

} // namespace varnholt::aoimonitor
