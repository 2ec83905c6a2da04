#include "simulator/tags/db/schema.h"

#include <QSet>

#include <array>
#include <cstdlib>

namespace varnholt {

namespace {

using platform::db::Database;
using platform::db::Status;

// Stems present on every level, then those that stop at level 4 (level 5,
// the bits of a level-4 member, has a display state of its own only).
constexpr std::array kAllLevelStems = {"Name", "ProgName", "DataType", "Style", "Value", "AliasFor", "BaseTag"};
constexpr std::array kUpToLevel4Stems = {"ForceMask", "Description", "HasTags", "Clicked", "Class", "Usage"};

TagTable makeTable(int level)
{
    static const std::array<QStringList, kTagLevelCount> ancestors = {
        QStringList{},
        QStringList{QStringLiteral("PrevCol0")},
        QStringList{QStringLiteral("PrevC0"), QStringLiteral("PrevCol1")},
        QStringList{QStringLiteral("PrevCl0"), QStringLiteral("PrevCl1"), QStringLiteral("PrevCol2")},
        QStringList{QStringLiteral("PCol0"), QStringLiteral("PCol1"), QStringLiteral("PCol2"), QStringLiteral("PCol3")},
        QStringList{QStringLiteral("PCol0"), QStringLiteral("PCol1"), QStringLiteral("PCol2"), QStringLiteral("PCol3"),
                    QStringLiteral("PCol4")},
    };
    TagTable t;
    t.level = level;
    t.table = QStringLiteral("Table0%1").arg(level);
    t.pathColumn = level == 0 ? QStringLiteral("Tagname") : QStringLiteral("Col%1").arg(level);
    t.ancestorColumns = ancestors[std::size_t(level)];
    if (level == 0)
        t.columns << QStringLiteral("TagNo");
    t.columns << t.pathColumn << t.ancestorColumns;
    for (const char *stem : kAllLevelStems)
        t.columns << t.column(QString::fromLatin1(stem));
    if (level <= 4) {
        for (const char *stem : kUpToLevel4Stems)
            t.columns << t.column(QString::fromLatin1(stem));
    } else {
        // The bits of a level-4 member are shown and hidden by their display
        // state, as every other member row is.
        t.columns << t.column(u"Clicked");
    }
    // A tag's attributes from its file that no other column holds, written
    // back by the save (keptTagAttributes).
    if (level == 0)
        t.columns << t.column(u"Attributes");
    return t;
}

QString columnDefinition(const QString &column)
{
    if (column == QLatin1String("TagNo"))
        return QStringLiteral("TagNo INTEGER");
    return QStringLiteral("%1 TEXT COLLATE %2").arg(column, QLatin1String(platform::db::kTagCollation));
}

// Lookups go by path; the views list one scope in sort-key order, which one
// index on both serves without a sort; the rows under a base tag are found
// by its name (the parent column of level 1); the views find the few open
// member rows of a scope by display state, again in sort-key order (an
// opened array of thousands is merged, never sorted).
// Every value stored asks for the aliases of its tag by base tag, so the
// base tags are indexed too (a store would otherwise read every base row,
// and the write-back after a run stores every value), and a rename asks
// every level for the alias and base-tag texts that point into the tag.
// Every index costs on each appended row, so there are no more than these,
// and the display-state index holds only rows a view has opened or closed
// (a row never shown keeps its state Null, and every query of the index
// compares the state, which no Null matches); the alias and base-tag
// indexes likewise hold only the rows that have such a text, the aliases.
// Below level 1 the children of a row are found through the path index
// (rowsUnderAncestorSql), which holds them next to one another: a parent
// index of their own would be a second index over every row, most of them
// the bits of integer arrays, built again whenever such an array is renamed.
QList<QStringList> indexedColumns(const TagTable &t)
{
    QList<QStringList> indexed{{t.pathColumn}, {t.column(u"ProgName"), t.column(u"Name")}};
    if (t.level == 1)
        indexed << QStringList{t.parentColumn()};
    if (t.level >= 1)
        indexed << QStringList{t.column(u"Clicked"), t.column(u"ProgName"), t.column(u"Name")};
    indexed << QStringList{t.column(u"AliasFor")} << QStringList{t.column(u"BaseTag")};
    return indexed;
}

// The alias and base-tag indexes hold the alias rows alone: a change of
// other rows costs them nothing (an update that leaves both texts alone
// passes them by), so they are never set aside, and a large tag's change
// does not read its whole level again to build them.
bool aliasIndex(const TagTable &t, const QStringList &columns)
{
    return columns.first() == t.column(u"AliasFor") || columns.first() == t.column(u"BaseTag");
}

// Below the base tags the scope and sort-key index holds no bit rows: the
// only reader that walks a scope in sort-key order (the project writer's
// member walk) leaves them out, and the bits are most of a level's rows, so
// a large array's index is built and kept at a fraction of their cost. Its
// name says so, so a file from a build that indexed every row is brought
// to this form on open.
bool membersOnly(const TagTable &t, const QStringList &columns)
{
    return t.level >= 1 && columns.first() == t.column(u"ProgName");
}

QString indexName(const TagTable &t, const QStringList &columns)
{
    const QString name = QStringLiteral("ix_%1_%2").arg(t.table, columns.join(u'_'));
    return membersOnly(t, columns) ? name + QStringLiteral("_Members") : name;
}

QString createIndexSql(const TagTable &t, const QStringList &columns)
{
    const bool partial = columns.first() == t.column(u"Clicked") || aliasIndex(t, columns);
    const QString only = partial                    ? QStringLiteral(" WHERE %1 IS NOT NULL").arg(columns.first())
                         : membersOnly(t, columns) ? QStringLiteral(" WHERE ") + notBitRowSql(t)
                                                   : QString();
    return QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)%4")
        .arg(indexName(t, columns), t.table, columns.join(u", "), only);
}

// Indexes that earlier builds kept: the scope index of every row under its
// plain name, and the parent index below level 1.
Status dropFormerIndexes(Database &db, const TagTable &t)
{
    if (t.level == 0)
        return Status::success();
    const Status scope = db.exec(QStringLiteral("DROP INDEX IF EXISTS ix_%1_%2_%3")
                                     .arg(t.table, t.column(u"ProgName"), t.column(u"Name")));
    if (!scope || t.level == 1)
        return scope;
    return db.exec(QStringLiteral("DROP INDEX IF EXISTS ix_%1_%2").arg(t.table, t.parentColumn()));
}

Status createIndexes(Database &db, const TagTable &t)
{
    for (const QStringList &columns : indexedColumns(t)) {
        const Status status = db.exec(createIndexSql(t, columns));
        if (!status)
            return status;
    }
    return Status::success();
}

Status createTable(Database &db, const TagTable &t)
{
    QStringList defs;
    for (const QString &c : t.columns)
        defs << columnDefinition(c);
    Status status = db.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2)").arg(t.table, defs.join(u", ")));
    if (!status)
        return status;

    // A file from an older build may lack columns that were added since.
    const platform::db::Rows info = db.query(QStringLiteral("PRAGMA table_info(%1)").arg(t.table));
    if (!info)
        return info.status;
    QSet<QString> present;
    for (const auto &row : info.rows)
        present.insert(row[u"name"].toLower());
    for (const QString &c : t.columns) {
        if (present.contains(c.toLower()))
            continue;
        status = db.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(t.table, columnDefinition(c)));
        if (!status)
            return status;
    }

    status = dropFormerIndexes(db, t);
    if (!status)
        return status;
    return createIndexes(db, t);
}

} // namespace

QString TagTable::column(QStringView stem) const
{
    return stem.toString() + QChar(u'0' + level);
}

const TagTable &tagTable(int level)
{
    static const std::array<TagTable, kTagLevelCount> tables = {makeTable(0), makeTable(1), makeTable(2),
                                                               makeTable(3), makeTable(4), makeTable(5)};
    if (level < 0 || level >= kTagLevelCount)
        std::abort();
    return tables[std::size_t(level)];
}

QString childRowsSql(const TagTable &t, int parameter)
{
    return rowsUnderAncestorSql(t, int(t.ancestorColumns.size()) - 1, parameter);
}

QString notBitRowSql(const TagTable &t)
{
    return QStringLiteral("NOT (%1 GLOB '*.[0-9]' OR %1 GLOB '*.[0-9][0-9]')").arg(t.pathColumn);
}

QString rowsUnderAncestorSql(const TagTable &t, int depth, int parameter)
{
    const QString ancestor = t.ancestorColumns.at(depth);
    const QString p = QStringLiteral("?%1").arg(parameter);
    if (t.level == 1)
        return QStringLiteral("%1 = %2").arg(ancestor, p);
    // In the tag order the punctuation marks sort before digits and letters,
    // and among themselves by character code ("(" < "." < "[" < backslash),
    // so the paths from "<path>(" up to "<path>" and a backslash hold every
    // descendant, and no other tag's rows but those of a name such as
    // "<path>:", which the ancestor column then leaves out.
    return QStringLiteral("%1 >= %2 || '(' AND %1 < %2 || '\\' AND %3 = %2").arg(t.pathColumn, p, ancestor);
}

Status tuneTagConnection(Database &db)
{
    // The tables are emptied and refilled from the project at every open, so
    // a crash loses nothing that is not in the project file: the journal can
    // stay in memory and writes need not wait for the disk.
    // Large pages cut the page splits of a fill; the size takes effect on a
    // new file and on the compacted copy the next start makes.
    // The page cache stays with the program for as long as it runs, beside
    // the ladder and the value lists: 16 MB hold the pages the views and
    // the look-ups of a large project come back to, and a page not held is
    // read from the system's file cache, not the disk.
    // Deleted rows and dropped indexes are not overwritten with zeros (some
    // SQLite builds do so by default): the file holds nothing the project
    // file does not, and the zeroing added a tenth to a large rename.
    const Status pageSize = db.exec(QStringLiteral("PRAGMA page_size = %1").arg(kTagPageSize));
    if (!pageSize)
        return pageSize;
    return db.exec(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE; PRAGMA cache_size = -16384; "
                                  "PRAGMA temp_store = MEMORY; PRAGMA synchronous = OFF; "
                                  "PRAGMA journal_mode = MEMORY; PRAGMA secure_delete = OFF"));
}

Status createTagSchema(Database &db)
{
    platform::db::Transaction tx(db);
    if (!tx.beginStatus())
        return tx.beginStatus();
    for (int level = 0; level < kTagLevelCount; ++level) {
        const Status status = createTable(db, tagTable(level));
        if (!status)
            return status;
    }
    return tx.commit();
}

TagIndexSuspension::TagIndexSuspension(Database &db, int firstLevel, int lastLevel, DisplayStates displayStates)
    : m_db(db)
{
    for (int level = firstLevel; level <= lastLevel && m_drop.ok; ++level)
        setAside(level, displayStates);
}

TagIndexSuspension::TagIndexSuspension(Database &db, TagLevels levels, DisplayStates displayStates)
    : m_db(db)
{
    for (int level = 0; level < kTagLevelCount && m_drop.ok; ++level)
        if (levels.test(std::size_t(level)))
            setAside(level, displayStates);
}

void TagIndexSuspension::setAside(int level, DisplayStates displayStates)
{
    const TagTable &t = tagTable(level);
    for (const QStringList &columns : indexedColumns(t)) {
        if (aliasIndex(t, columns) || (displayStates == DisplayStates::Kept && columns.first() == t.column(u"Clicked")))
            continue;
        const QString name = indexName(t, columns);
        const platform::db::Rows present =
            m_db.query(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = ?1"), {name});
        m_drop = present.status;
        if (!m_drop)
            return;
        if (present.empty())
            continue;
        m_drop = m_db.exec(QStringLiteral("DROP INDEX %1").arg(name));
        if (!m_drop)
            return;
        m_dropped << createIndexSql(t, columns);
    }
}

// A destructor has no caller to tell; a caller that must know calls restore() itself.
TagIndexSuspension::~TagIndexSuspension() { (void)restore(); }

Status TagIndexSuspension::restore()
{
    if (m_dropped.isEmpty())
        return Status::success();
    // An index is built by sorting the rows of its level. Sorted in memory
    // (the connection keeps its temporary storage there), the sort of a
    // dense project's level of a few hundred thousand rows held some 90 MB
    // at the peak of the open, beside the fill's page cache; sorted through
    // a temporary file it keeps only a cache's worth in memory. Where no
    // temporary file can be made, the index is sorted in memory as before.
    bool inFile = m_db.exec(QStringLiteral("PRAGMA temp_store = FILE")).ok;
    const auto inMemory = [&] {
        if (inFile)
            inFile = !m_db.exec(QStringLiteral("PRAGMA temp_store = MEMORY")).ok;
    };
    while (!m_dropped.isEmpty()) {
        Status status = m_db.exec(m_dropped.constFirst());
        if (!status && inFile) {
            inMemory();
            status = m_db.exec(m_dropped.constFirst());
        }
        if (!status) {
            inMemory();
            return status;
        }
        m_dropped.removeFirst();
    }
    inMemory();
    return Status::success();
}

} // namespace varnholt
