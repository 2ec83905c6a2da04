/*
 * Carries one cell edit of the tag grid from its start to a commit and reports the outcome as an
 * EtCommit value. beginEdit must run first, because the commit methods read the row, old text and
 * old tag path it keeps in m_state. On the grid's last row, type, style and description are only
 * written into the cells and wait there until commitName passes them to createTag, which stores
 * the tag in one request. On other rows each commit goes to the project's data, and refusals are
 * shown in a message box. The free functions at the end decide which style texts are accepted and
 * which button a cell offers.
 */
#include "simulator/editing/windows/edittags/editsession.h"

#include "platform/dialogs/dialogs.h"
#include "platform/forms/busycursor.h"
#include "simulator/tags/tagedits/monitoredit.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/datatypes/datatypecatalog.h"
#include "simulator/tags/datatypes/enteradt.h"
#include "simulator/tags/db/schema.h"
#include "simulator/tags/tagedits/tagcommit.h"
#include "simulator/tags/tagedits/tagedits.h"
#include "simulator/tags/tagedits/typedrows.h"
#include "simulator/tags/definition/rehome.h"
#include "simulator/tags/definition/tagexists.h"
#include "simulator/tags/names/tagnamerule.h"
#include "simulator/tags/typetext/typedims.h"
#include "simulator/tags/views/etfill.h"
#include "simulator/tags/values/ladderhooks.h"
#include "simulator/tags/values/ladderops.h"
#include "simulator/tags/values/tagtables.h"

#include <QElapsedTimer>

namespace varnholt {

using platform::db::Database;
using platform::db::Status;

namespace {

const QString kNewTagTitle = QStringLiteral("New Tag");
// How often a rename's progress is looked at (SQLite machine steps) and
// painted (milliseconds).
constexpr int kRenameTickOpcodes = 20000;
constexpr qint64 kRenameTickMs = 100;

// Cuts the array dimensions off a type, so DINT[10] gives DINT. Text without both brackets, such
// as DINT[, comes back whole.
QString typeBaseOf(const QString &dataType)
{
    return dataType.contains(u'[') && dataType.contains(u']') ? dataType.left(dataType.indexOf(u'[')) : dataType;
}

// The comparison is case-sensitive: DINT matches, dint does not.
bool atomicType(const QString &base)
{
    return base == u"BOOL" || base == u"REAL" || base == u"SINT" || base == u"INT" || base == u"DINT";
}

// Line breaks as the program keeps them in descriptions: LF alone.
QString withLineFeeds(QString text)
{
    // The pairs must go first. Replacing single CRs first would turn each CR LF into two line
    // feeds.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

} // namespace


EditTagsSession::EditTagsSession(Simulator &sim, EditTagsView &view, TagEdits &edits, AOIPropsRebuild &props)
    : m_sim(sim), m_view(view), m_edits(edits), m_props(props)
{
}

void EditTagsSession::beginEdit(int row, const QString &cellText)
{
    m_state.CurRow = row;
    // The last grid row is the new-tag row: with a rowCount() of 8, that is row 7.
    m_state.EditingNewRow = row == m_view.rowCount() - 1;
    m_state.PrevCellText = cellText.trimmed();
    // commitName renames from this path, so it has to be taken before the cell's text changes.
    m_state.PrevName = rowTagPath(m_view, row);
    // A type change refused earlier must not carry over to this edit.
    m_state.TypeChanging = false;
    // commitDataType sets OldTypeAtomic to true but not back to false, so this reset keeps an
    // earlier row's answer from lasting.
    m_state.OldDataType.clear();
    m_state.OldBaseType.clear();
    m_state.OldTypeAtomic = false;
    m_view.setEditRow(row);
    m_view.setEditingNewRow(m_state.EditingNewRow);
    m_sim.FileChgd = true;
}

// Tells by position whether the edited row is the last one. EditingNewRow is a separate flag that
// the commits set and clear, which is why commitName tests both.
bool EditTagsSession::onNewTagRow() const
{
    return m_state.CurRow == m_view.rowCount() - 1;
}

// Shows the message and returns Refused. Callers reporting a database error ignore that value and
// return Failed themselves.
EtCommit EditTagsSession::refuse(const QString &text, const QString &title)
{
    platform::MessageBoxRequest box;
    box.title = title;
    box.text = text;
    box.icon = platform::MsgIcon::Exclamation;
    platform::dialogs().messageBox(box);
    return EtCommit::Refused;
}

// True when the new-tag row has a style, type, base tag or alias target but no name yet. A
// description alone does not count.
bool EditTagsSession::halfFilledNewRow() const
{
    const int row = m_state.CurRow;
    if (!m_state.EditingNewRow || !m_view.cellText(row, EditTagsColumn::Name).trimmed().isEmpty())
        return false;
    for (EditTagsColumn c : {EditTagsColumn::Style, EditTagsColumn::DataType, EditTagsColumn::BaseTag,
                             EditTagsColumn::AliasFor})
        if (!m_view.cellText(row, c).trimmed().isEmpty())
            return true;
    return false;
}

// Creates a tag on the new-tag row and renames one elsewhere. Blank text falls back to the cell's
// text from when editing began; if that is blank too, nothing happens.
EtCommit EditTagsSession::commitName(const QString &text)
{
    QString name = text.trimmed();
    if (name.isEmpty())
        name = m_state.PrevCellText;
    if (name.isEmpty())
        return EtCommit::Nothing;
    // A name ending in an underscore, such as Pump_, counts as still being typed: it returns
    // Incomplete before checkTagName or the database sees it.
    if (name.endsWith(u'_')) {
        m_state.EditingNewRow = true;
        m_view.setEditingNewRow(true);
        return EtCommit::Incomplete;
    }
    if (const auto bad = checkTagName(name))
        return refuse(bad->text, bad->title);
    if (onNewTagRow() || m_state.EditingNewRow)
        return createTag(name);

    const QString prev = m_state.PrevName;
    if (name == prev)
        return EtCommit::Nothing;
    const QString scope = m_sim.ProgTagsVisible;
    // A change of letter case alone, pump to Pump, skips the clash test, since the name found
    // could be the tag's own.
    if (name.compare(prev, Qt::CaseInsensitive) != 0) {
        const ExistsAnswer clash = TagExistsInScope(m_sim.conn, name, scope);
        // The status is tested before the answer, because a failed lookup says nothing about
        // whether the name is free.
        if (!clash.status)
            {
            refuse(tagMessage(tagNameLine(name), clash.status.error));
            return EtCommit::Failed;
        }
        if (clash.exists)
            return refuse(tagMessage(tagNameLine(name), QStringLiteral("It already exists.")));
    }
    // A large tag moves hundreds of thousands of rows: the status line says
    // so and counts the seconds until the grid shows the new name.
    const QString working = QStringLiteral("Renaming %1 to %2 ...").arg(prev, name);
    m_view.showWorking(working);
    Status s;
    {
        QElapsedTimer since;
        since.start();
        qint64 shown = 0;
        // The callback uses since and shown by reference, so both are declared before ticks and
        // outlive it. It repaints only when 100 ms have passed since the last repaint: after one
        // at 120 ms, a tick at 200 ms is skipped and one at 220 ms paints. The enclosing block
        // ends the ticks before the status line is cleared.
        const platform::db::ProgressTicks ticks(m_sim.conn, kRenameTickOpcodes, [&] {
            if (since.elapsed() - shown < kRenameTickMs)
                return;
            shown = since.elapsed();
            m_view.showWorking(working + QStringLiteral(" %1 s").arg(double(shown) / 1000, 0, 'f', 1));
        });
        s = RenTag(m_sim, scope, prev, name);
    }
    if (!s) {
        m_view.showWorking(QString());
        refuse(tagMessage(tagNameLine(name), s.error));
        return EtCommit::Failed;
    }
    m_state.EditingNewRow = false;
    m_view.setEditingNewRow(false);
    m_view.rebuildGrid();
    m_view.showWorking(QString());
    return EtCommit::Renamed;
}

// Builds the request from what the row's cells already hold. An alias target takes precedence over
// a data type, and a data type over a style; on refusal the editing state is left as it was.
EtCommit EditTagsSession::createTag(const QString &name)
{
    const int row = m_state.CurRow;
    const QString dt = m_view.cellText(row, EditTagsColumn::DataType).trimmed();
    const QString af = m_view.cellText(row, EditTagsColumn::AliasFor).trimmed();
    const QString st = m_view.cellText(row, EditTagsColumn::Style).trimmed();

    TagCommitRequest req;
    req.mode = TagCommitMode::NewTag;
    req.name = name;
    req.scope = m_sim.ProgTagsVisible;
    req.shownWhereTyped = true;
    req.description = withLineFeeds(m_view.cellText(row, EditTagsColumn::Description));
    if (!af.isEmpty()) {
        req.kind = TagKind::Alias;
        req.aliasFor = af;
        req.dataType = dt;
        // The style the row shows, taken from the target when the alias was
        // picked: the tag is stored as it was shown.
        req.style = st;
    } else if (!dt.isEmpty()) {
        req.dataType = dt; // the type's own default style
    } else {
        // A style picked before the name chooses the type and is kept.
        const bool real = st == u"Float" || st == u"Exponential";
        // With only a style to go by, Float gives a REAL shown as Float and Hex gives a DINT shown
        // as Hex. With no style either, the tag becomes a DINT in Decimal.
        req.dataType = real ? QStringLiteral("REAL") : QStringLiteral("DINT");
        req.style = st.isEmpty() ? QStringLiteral("Decimal") : st;
    }
    const TagCommitResult result = CommitTag(m_sim, req, m_props, nullptr);
    if (result.FailedToSet)
        return EtCommit::Refused; // CommitTag has told why
    m_state.EditingNewRow = false;
    // The next fill, whenever it comes, selects the tag in its sorted place.
    m_state.KeepRowAfterFill = true;
    m_view.setEditingNewRow(false);
    m_view.setNameEditorText(QString());
    // The name returned by CommitTag takes precedence over the typed one, which is used only when
    // none came back.
    m_view.showCreatedTag(row, result.NewTagName.isEmpty() ? name : result.NewTagName);
    return EtCommit::Created;
}

// On the new-tag row an accepted type just waits in its cell. On an existing tag it is applied
// through m_edits, unless the row is an alias, has no type or already shows the typed text.
EtCommit EditTagsSession::commitDataType(const QString &text)
{
    const QString typed = text.trimmed();
    if (typed.isEmpty())
        return EtCommit::KeepOpen;
    const int row = m_state.CurRow;
    const EnterADTResult adt = EnterADT(typed, DataTypeCatalog(m_sim.Types));
    if (onNewTagRow()) {
        if (!adt.ok()) {
            showTypeRefusal(HandOverResult{HandOverOutcome::Refused, adt.text, adt.reason});
            return EtCommit::Refused;
        }
        m_view.setCellText(row, EditTagsColumn::DataType, adt.text);
        m_state.EditingNewRow = true;
        m_view.setEditingNewRow(true);
        return EtCommit::Waiting;
    }
    m_state.OldDataType = m_view.cellText(row, EditTagsColumn::DataType).trimmed();
    m_state.OldBaseType = typeBaseOf(m_state.OldDataType);
    if (atomicType(m_state.OldBaseType))
        m_state.OldTypeAtomic = true;
    // The shown type is compared with the raw typed text, not with EnterADT's result, so typing
    // dint over DINT still counts as a change.
    if (!m_state.OldDataType.isEmpty() && m_view.cellText(row, EditTagsColumn::AliasFor).trimmed().isEmpty()
        && m_state.OldDataType != typed)
        m_state.TypeChanging = true;
    if (!m_state.TypeChanging)
        return EtCommit::Nothing;
    m_state.TypeChanging = false;
    if (!adt.ok()) {
        showTypeRefusal(HandOverResult{HandOverOutcome::Refused, adt.text, adt.reason});
        return EtCommit::Refused;
    }
    m_view.setCellText(row, EditTagsColumn::DataType, adt.text);
    QString name = rowTagPath(m_view, row);
    const Status s = m_edits.SetDataType(name, adt.text);
    if (!s)
        return EtCommit::Failed;
    bool shown = false;
    // Looks for the retyped tag between the heading and the new-tag row: with a rowCount() of 6,
    // rows 1 to 4. If it is absent, HiddenByFilter keeps a sentence explaining why.
    for (int r = 1; r < m_view.rowCount() - 1 && !shown; ++r)
        shown = rowTagPath(m_view, r).compare(name, Qt::CaseInsensitive) == 0;
    if (!shown)
        m_state.HiddenByFilter =
            QStringLiteral("%1 is now %2, a data type the tag filter hides: choose Show... to show it again.")
                .arg(name, adt.text);
    return EtCommit::Retyped;
}

EtCommit EditTagsSession::commitStyle(const QString &text)
{
    const int row = m_state.CurRow;
    const bool newRow = onNewTagRow();
    if (!newRow && text.isEmpty())
        return EtCommit::KeepOpen;
    const QString name = rowTagPath(m_view, row);
    // A REAL holds no integer style, nor a DINT a REAL's: "Hex" typed for
    // one is no style of its list, refused like a text no style has, never
    // stored as another. The new-tag row's type may come later.
    const QString dataType = m_view.cellText(row, EditTagsColumn::DataType);
    // The new-tag row may have no type yet, so its text is checked by name alone and blank passes.
    // An existing tag's text must suit its type.
    if (newRow ? !IsStyleName(text, UsesRealStyles(dataType)) : !IsStyleOfType(text, dataType))
        return refuse(QStringLiteral("Failed to set tag \"%1\" Style.\r\nStyle could not be found.").arg(name));
    if (newRow) {
        if (text.isEmpty())
            return EtCommit::Nothing;
        m_view.setCellText(row, EditTagsColumn::Style, text);
        m_state.EditingNewRow = true;
        m_view.setEditingNewRow(true);
        return EtCommit::Waiting;
    }
    const StyleCommit sc = CommitStyle(m_sim, m_sim.ProgTagsVisible, name, text, m_state.PrevCellText);
    // The message is shown before the status and outcome are examined, so it appears whichever
    // result follows.
    if (!sc.message.isEmpty())
        refuse(sc.message.text, sc.message.title);
    if (!sc.status)
        return EtCommit::Failed;
    if (sc.outcome != CommitOutcome::Stored)
        return sc.outcome == CommitOutcome::KeepOpen ? EtCommit::KeepOpen : EtCommit::Refused;
    m_view.setCellText(row, EditTagsColumn::Style, sc.style);
    // Restyling an array can affect more rows than the edited one, so the whole grid is rebuilt.
    if (sc.arrayRestyled)
        m_view.rebuildGrid();
    return EtCommit::Stored;
}

// Line breaks are normalised first, so the waiting cell and the database receive the same text. On
// an existing tag blank text keeps the editor open and leaves the stored description alone.
EtCommit EditTagsSession::commitDescription(const QString &text)
{
    const int row = m_state.CurRow;
    const QString described = withLineFeeds(text);
    if (onNewTagRow()) {
        if (described.isEmpty())
            return EtCommit::Nothing;
        m_view.setCellText(row, EditTagsColumn::Description, described);
        m_state.EditingNewRow = true;
        m_view.setEditingNewRow(true);
        return EtCommit::Waiting;
    }
    if (described.trimmed().isEmpty())
        return EtCommit::KeepOpen;
    const QString name = rowTagPath(m_view, row);
    // The refusal test comes before the write, so a refused description changes neither database
    // nor cell.
    if (const EditMessage refused = DescriptionRefusal(m_sim, m_sim.ProgTagsVisible, name); !refused.isEmpty())
        return refuse(refused.text, refused.title);
    const Status s = SetDescriptionInDB(m_sim.conn, m_sim.ProgTagsVisible, name, described);
    if (!s) {
        refuse(tagMessage(tagNameLine(name), s.error));
        return EtCommit::Failed;
    }
    m_view.setCellText(row, EditTagsColumn::Description, described);
    m_sim.FileChgd = true;
    return EtCommit::Stored;
}

// Blank text is accepted as no choice made. The REAL list allows just Float and Exponential,
// matched exactly; other text goes to isAcceptedStyle.
bool IsStyleName(const QString &pickerText, bool realList)
{
    if (pickerText.isEmpty())
        return true;
    if (realList)
        return pickerText == u"Float" || pickerText == u"Exponential";
    return isAcceptedStyle(pickerText);
}

EtCellButton CellButtonFor(int row, int column, int backColour)
{
    // This test precedes the column choice, so a grey Style cell gets no button, nor do row 0 and
    // column 0.
    if (row == 0 || column == 0 || backColour == kCellGrey)
        return EtCellButton::None;
    switch (column) {
    case etcol::AliasFor:
    case etcol::DataType:
        return EtCellButton::Dialog;
    case etcol::Style:
    case etcol::Description:
        return EtCellButton::DropDown;
    default:
        return EtCellButton::None;
    }
}

} // namespace varnholt
