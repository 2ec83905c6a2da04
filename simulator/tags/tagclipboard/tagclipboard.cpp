#include "simulator/tags/tagclipboard/tagclipboard.h"

#include "platform/dialogs/dialogs.h"
#include "simulator/state/simulator.h"
#include "simulator/state/tablefields.h"
#include "simulator/tags/definition/structuredrows.h"
#include "simulator/tags/tagdelete/deltag.h"
#include "simulator/tags/db/schema.h"
#include "simulator/tags/aliases/basetag.h"
#include "simulator/tags/tagedits/tagcommit.h"
#include "simulator/tags/tagedits/typedrows.h"
#include "simulator/tags/definition/reservednames.h"
#include "simulator/tags/definition/tagexists.h"
#include "simulator/tags/loaders/sortkey.h"
#include "simulator/tags/names/tagnamerule.h"
#include "simulator/tags/values/ladderops.h"
#include "simulator/tags/values/symbols.h"
#include "simulator/tags/values/tagtables.h"
#include "simulator/tags/typetables/projectrule.h"

#include <QStringList>

#include <algorithm>
#include <map>

namespace varnholt {

using platform::db::Status;

namespace {

QString marker() { return kCutMarkerName.toString(); }

// A tag's member rows on one level, by base tag through an index
// (rowsUnderAncestorSql), the scope kept out of the index choice: by the
// scope index a paste read every row of the scope on every level.
QString memberRowsSql(const TagTable &t)
{
    return QStringLiteral("SELECT * FROM %1 WHERE %2 AND +%3 = ?2 ORDER BY rowid")
        .arg(t.table, rowsUnderAncestorSql(t, 0, 1), t.column(u"ProgName"));
}

// path with a leading from (a whole name: followed by nothing, "." or "[")
// given to instead; other paths as they are.
QString reroot(const QString &path, const QString &from, const QString &to)
{
    if (!path.startsWith(from, Qt::CaseInsensitive))
        return path;
    if (path.size() > from.size() && path[from.size()] != u'.' && path[from.size()] != u'[')
        return path;
    return to + path.mid(from.size());
}

// The aliases of the tag database that stand for from (or a member of it)
// stand for to.
Status repointAliases(platform::db::Database &db, const QString &from, const QString &to)
{
    for (const QString &column : {QStringLiteral("AliasFor0"), QStringLiteral("Basetag0")}) {
        const Status status =
            db.exec(QStringLiteral("UPDATE Table00 SET %1 = ? || substr(%1, ?) WHERE %1 = ? OR "
                                   "substr(%1, 1, ?) = ? AND substr(%1, ?, 1) IN ('.', '[')")
                        .arg(column),
                    {to, std::int64_t(from.size() + 1), from, std::int64_t(from.size()), from,
                     std::int64_t(from.size() + 1)});
        if (!status)
            return status;
    }
    return Status::success();
}

Status showFailure(const Status &status)
{
    if (!status)
        platform::MsgBox(status.error, platform::MsgButtons::OK, platform::MsgIcon::Exclamation);
    return status;
}

// The values of one tag's instance records in table, each under its place
// in the tag: the element (the instance name past the tag's), then the
// fields that name the record inside it. A row that names the tag (or an
// element of it) with an instruction or data type begins a block; the rows
// that follow it without one are its members.
template <class Table>
std::map<QString, QString> instanceValues(const Table &table, std::size_t typeField, std::size_t instanceField,
                                          std::initializer_list<std::size_t> placeFields, std::size_t valueField,
                                          const QString &tag)
{
    const auto blank = [](const auto &row) {
        return std::all_of(row.begin(), row.end(), [](const QString &f) { return f.isEmpty(); });
    };
    const auto names = [&](const QString &field) {
        return field == tag || (field.size() > tag.size() && field.startsWith(tag) && field.at(tag.size()) == u'[');
    };
    const auto place = [&](const QString &element, const auto &row) {
        QString key = element;
        for (const std::size_t f : placeFields)
            key += u'\x1f' + row[f];
        return key;
    };
    std::map<QString, QString> values;
    for (std::size_t i = 1; i < table.size(); ++i) {
        if (table[i][typeField].isEmpty() || !names(table[i][instanceField]))
            continue;
        const QString element = table[i][instanceField].mid(tag.size());
        values.emplace(place(element, table[i]), table[i][valueField]);
        while (i + 1 < table.size() && table[i + 1][typeField].isEmpty() && !blank(table[i + 1])) {
            ++i;
            values.emplace(place(element, table[i]), table[i][valueField]);
        }
    }
    return values;
}

// The pasted tag's new records take the copied tag's values, place for
// place; a record the copy has no value for (the type changed since) keeps
// its default.
template <class Table>
void takeValues(Table &table, std::size_t typeField, std::size_t instanceField,
                std::initializer_list<std::size_t> placeFields, std::size_t valueField, const QString &tag,
                const std::map<QString, QString> &values)
{
    const auto blank = [](const auto &row) {
        return std::all_of(row.begin(), row.end(), [](const QString &f) { return f.isEmpty(); });
    };
    const auto names = [&](const QString &field) {
        return field == tag || (field.size() > tag.size() && field.startsWith(tag) && field.at(tag.size()) == u'[');
    };
    const auto take = [&](const QString &element, auto &row) {
        QString key = element;
        for (const std::size_t f : placeFields)
            key += u'\x1f' + row[f];
        if (const auto found = values.find(key); found != values.end())
            row[valueField] = found->second;
    };
    for (std::size_t i = 1; i < table.size(); ++i) {
        if (table[i][typeField].isEmpty() || !names(table[i][instanceField]))
            continue;
        const QString element = table[i][instanceField].mid(tag.size());
        take(element, table[i]);
        while (i + 1 < table.size() && table[i + 1][typeField].isEmpty() && !blank(table[i + 1]))
            take(element, table[++i]);
    }
}

} // namespace

QString TagNameToCopy(const Simulator &sim)
{
    switch (sim.TagClip.held) {
    case TagClipboard::Held::Copied:
        return sim.TagClip.name;
    case TagClipboard::Held::Cut:
        return marker();
    case TagClipboard::Held::Empty:
        break;
    }
    return {};
}

bool isWholeTagName(const QString &name)
{
    const QString trimmed = name.trimmed();
    // The fixed I/O words are no tags of the project.
    return !trimmed.isEmpty() && !trimmed.contains(u'.') && !trimmed.contains(u'[')
           && !trimmed.startsWith(QStringLiteral("Local:"));
}

Status DiscardCutTag(Simulator &sim, TagGridViews *views)
{
    const ExistsAnswer held = CutTagExists(sim.conn, marker());
    if (!held.status)
        return held.status;
    if (!held.exists)
        return Status::success();
    if (sim.TagClip.held == TagClipboard::Held::Cut && !sim.TagClip.rungsFollowed) {
        platform::db::Transaction transaction(sim.conn);
        Status status = repointAliases(sim.conn, marker(), sim.TagClip.name);
        if (status)
            status = transaction.commit();
        if (!status)
            return status;
        RenTagInLADS(sim, marker(), sim.TagClip.name);
        sim.TagClip.rungsFollowed = true;
    }
    QString name = marker();
    return DelTag(sim, name, views);
}

bool CopyTag(Simulator &sim, const QString &name, TagGridViews *views)
{
    // A member or element path is held like a tag's name: the Paste finds
    // no tag of that name and says so.
    const QString held = name.trimmed();
    if (held.isEmpty() || held.startsWith(QStringLiteral("Local:")))
        return false;
    (void)showFailure(DiscardCutTag(sim, views)); // told there; the copy goes on
    sim.TagClip.held = TagClipboard::Held::Copied;
    sim.TagClip.scope = sim.ProgTagsVisible;
    sim.TagClip.name = name.trimmed();
    sim.TagClip.rungsFollowed = false;
    return true;
}

Status CutTag(Simulator &sim, const QString &name, TagRenamer &renamer, TagGridViews *views)
{
    if (!isWholeTagName(name))
        return Status::failure(QStringLiteral("Cannot cut elements of a tag!"));
    if (const Status discarded = DiscardCutTag(sim, views); !discarded)
        return showFailure(discarded);
    sim.TagClip.clear();
    const QString held = name.trimmed();
    const Status renamed = renamer.rename(sim.ProgTagsVisible, held, marker());
    if (!renamed)
        return showFailure(renamed);
    sim.TagClip.held = TagClipboard::Held::Cut;
    sim.TagClip.scope = sim.ProgTagsVisible;
    sim.TagClip.name = held;
    return renamed;
}

Status CopyMemberRows(platform::db::Database &db, const QString &fromRoot, const QString &fromScope,
                      const QString &toRoot, const QString &toScope)
{
    for (int level = 1; level < kTagLevelCount; ++level) {
        const TagTable &t = tagTable(level);
        const QString rootColumn = t.ancestorColumns.first();
        const QString scopeColumn = t.column(u"ProgName");
        // A snapshot: the rows added below are not read again.
        const platform::db::Rows source =
            db.query(memberRowsSql(t), {fromRoot, fromScope});
        if (!source)
            return source.status;
        QStringList marks;
        for (qsizetype i = 0; i < t.columns.size(); ++i)
            marks << QStringLiteral("?");
        const QString insertSql =
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(t.table, t.columns.join(u','), marks.join(u','));
        const QStringList cleared = {t.column(u"Clicked"), t.column(u"AliasFor"), t.column(u"BaseTag"),
                                     t.column(u"Usage"), t.column(u"Class")};
        for (const platform::db::Row &row : source.rows) {
            platform::db::Statement insert = db.prepare(insertSql);
            if (!insert.isValid())
                return Status::failure(db.lastError());
            QStringList keyParts{toRoot};
            const QString path = reroot(row[t.pathColumn], fromRoot, toRoot);
            for (qsizetype a = 1; a < t.ancestorColumns.size(); ++a)
                keyParts << reroot(row[t.ancestorColumns[a]], fromRoot, toRoot);
            keyParts << path;
            for (qsizetype c = 0; c < t.columns.size(); ++c) {
                const QString &column = t.columns[c];
                platform::db::Value value = nullptr;
                if (column == t.pathColumn)
                    value = path;
                else if (column == rootColumn)
                    value = toRoot;
                else if (t.ancestorColumns.contains(column))
                    value = reroot(row[column], fromRoot, toRoot);
                else if (column == scopeColumn)
                    value = toScope;
                else if (column == t.column(u"Name")) {
                    const SortKey key = MakeSortKeyDims(keyParts.join(u' '));
                    if (!key)
                        return Status::failure(key.failure);
                    value = key.key;
                }
                else if (cleared.contains(column))
                    value = nullptr;
                else if (!row.isNull(column))
                    value = row[column];
                insert.bind(int(c) + 1, value);
            }
            if (const Status status = insert.execute(); !status)
                return status;
        }
    }
    return Status::success();
}

PasteResult PasteTag(Simulator &sim, AOIPropsRebuild &props, TagGridViews *views)
{
    PasteResult result;
    const TagClipboard &clip = sim.TagClip;
    if (clip.empty())
        return result;
    const bool cut = clip.held == TagClipboard::Held::Cut;
    const QString sourceName = cut ? marker() : clip.name;
    const QString scope = sim.ProgTagsVisible;

    // The source: the cut tag, or the copied name in its own scope, the
    // scope shown or controller scope, in that order.
    const platform::db::Rows source = cut
        ? sim.conn.query(QStringLiteral("SELECT * FROM Table00 WHERE Tagname = ?"), {sourceName})
        : sim.conn.query(QStringLiteral("SELECT * FROM Table00 WHERE Tagname = ? AND ProgName0 IN (?, ?, ?) "
                                        "ORDER BY ProgName0 = ? DESC, ProgName0 = ? DESC"),
                         {sourceName, clip.scope, scope, kControllerScope, clip.scope, scope});
    if (!source) {
        result.status = showFailure(source.status);
        return result;
    }
    if (source.empty()) {
        platform::MsgBox(QStringLiteral("Couldn't find tag."));
        result.status = Status::failure(QStringLiteral("Couldn't find tag."));
        return result;
    }
    const platform::db::Row &row = source.rows.front();
    const QString sourceScope = row[u"ProgName0"];

    const QString wanted = clip.name;
    if (const auto refusal = checkTagName(wanted)) {
        platform::MsgBox(refusal->text, platform::MsgButtons::OK, platform::MsgIcon::Exclamation, refusal->title);
        result.status = Status::failure(refusal->text);
        return result;
    }
    // A name is taken by a tag of the scope pasted into, and for a tag of an
    // instruction type by an instruction tag of any other scope too (the
    // instance records have one name for the whole project; the cut tag,
    // under its marker, takes none).
    const QString rowType = row[u"DataType0"];
    const qsizetype rowOpen = rowType.indexOf(u'[');
    const RuleTag asPasted{wanted, scope, rowOpen < 0 ? rowType : rowType.left(rowOpen),
                           rowOpen < 0 ? QString() : rowType.mid(rowOpen + 1).section(u']', 0, 0),
                           !row[u"AliasFor0"].isEmpty()};
    ProjectRule rule(sim.Types);
    DatabaseTags others;
    if (rule.isInstructionTag(asPasted)) {
        others = databaseRuleTags(sim.conn);
        if (!others.status) {
            result.status = showFailure(others.status);
            return result;
        }
    }
    QString pasted = wanted;
    for (int n = 1;; ++n) {
        const ExistsAnswer taken = TagExistsInScope(sim.conn, pasted, scope);
        if (!taken.status) {
            result.status = showFailure(taken.status);
            return result;
        }
        RuleTag candidate = asPasted;
        candidate.name = pasted;
        if (!taken.exists && !rule.instanceNameOwner(others.tags, candidate))
            break;
        pasted = wanted + QString::number(n);
    }

    // The project with the pasted tag beside the others (a cut tag in place
    // of itself): a paste never makes what the open refuses.
    {
        RuleTag tag = asPasted;
        tag.name = pasted;
        if (const QString refused =
                checkProjectChange(sim, sim.Types, tag, cut ? sourceName : QString(), cut ? sourceScope : QString());
            !refused.isEmpty()) {
            platform::MsgBox(QStringLiteral("Failed to paste the tag '%1'.\r\n%2").arg(pasted, refused),
                             platform::MsgButtons::OK, platform::MsgIcon::Exclamation);
            result.status = Status::failure(refused);
            return result;
        }
    }

    platform::db::Transaction transaction(sim.conn);
    Status status = transaction.beginStatus();
    const std::int64_t tagNo = sim.HighestTagNo + 1;
    if (status) {
        status = sim.conn.exec(
            QStringLiteral("INSERT INTO Table00 (TagNo, Tagname, Name0, AliasFor0, Basetag0, DataType0, Style0, "
                           "Value0, ForceMask0, HasTags0, Description0, ProgName0) VALUES (?, ?, ?, ?, ?, ?, ?, ?, "
                           "?, ?, ?, ?)"),
            {tagNo, pasted, pasted, row[u"AliasFor0"], row[u"Basetag0"], row[u"DataType0"], row[u"Style0"],
             row[u"Value0"], row[u"ForceMask0"], row[u"HasTags0"], row[u"Description0"], scope});
    }
    if (status)
        status = CopyMemberRows(sim.conn, sourceName, sourceScope, pasted, scope);
    const bool follow = cut && !clip.rungsFollowed;
    if (status && follow) {
        // The rungs follow once the rows are committed.
        status = repointAliases(sim.conn, marker(), pasted);
    }
    if (status)
        status = transaction.commit();
    if (!status) {
        result.status = showFailure(status);
        return result;
    }
    sim.HighestTagNo = tagNo;
    if (row[u"AliasFor0"].isEmpty()) {
        // A tag of an instruction or data type gets its instance records as
        // New Tag makes them, with the copied tag's values: the save writes
        // an instance's data from them.
        const QString type = row[u"DataType0"];
        const qsizetype open = type.indexOf(u'[');
        const std::map<QString, QString> parValues = instanceValues(
            sim.AOIProps, propfield::Aoi, propfield::Instance, {propfield::Index, propfield::Member}, propfield::Value,
            sourceName);
        const std::map<QString, QString> localValues =
            instanceValues(sim.AOIInstanceTags, instfield::Aoi, instfield::Instance,
                           {instfield::Index, instfield::Block, instfield::Path}, instfield::Value, sourceName);
        props.AddNewAOIProps(pasted, open < 0 ? type : type.left(open),
                             open < 0 ? QString() : type.mid(open + 1).section(u']', 0, 0));
        takeValues(sim.AOIProps, propfield::Aoi, propfield::Instance, {propfield::Index, propfield::Member},
                   propfield::Value, pasted, parValues);
        takeValues(sim.AOIInstanceTags, instfield::Aoi, instfield::Instance,
                   {instfield::Index, instfield::Block, instfield::Path}, instfield::Value, pasted, localValues);
    }
    if (follow) {
        RenTagInLADS(sim, marker(), pasted);
        sim.TagClip.rungsFollowed = true;
    }
    result.pasted = pasted;
    result.dataType = row[u"DataType0"];
    result.aliasFor = row[u"AliasFor0"];
    result.baseTag = row[u"Basetag0"];
    result.style = row[u"Style0"];
    result.description = row[u"Description0"];
    // Filed as New Tag files a tag or an alias.
    if (result.aliasFor.isEmpty()) {
        (void)showFailure(FileTagInLists(sim, pasted, result.dataType, result.style, scope)); // told there
    } else {
        ScopeSwap swap(sim.Tags, scope);
        if (const auto lists = structureListsOf(baseTypeOf(result.dataType)))
            lists->add(sim.Tags, pasted);
        QString target = result.aliasFor;
        SetSymbol(sim.Tags.Symbols, target, pasted,
                  [&](const QString &t) { return FindBaseTagC(sim.conn, t, scope); });
    }
    sim.FileChgd = true;
    if (views) {
        // The grid filled again shows the pasted tag as its current row.
        sim.ClickedOnTag = pasted;
        if (views->editTagsVisible())
            views->refreshEditTags();
        if (views->monitorTagsVisible())
            views->refreshMonitorTags();
    }
    return result;
}

QStringList CopyMemberRowsStatementTexts()
{
    QStringList texts;
    for (int level = 1; level < kTagLevelCount; ++level)
        texts << memberRowsSql(tagTable(level));
    return texts;
}

} // namespace varnholt
