#include "simulator/state/simulator.h"
#include "simulator/tags/definition/rowbuilder.h"

#include "simulator/tags/db/pagecache.h"
#include "simulator/tags/db/schema.h"
#include "simulator/tags/definition/carryover.h"
#include "simulator/tags/definition/shape.h"
#include "simulator/tags/loaders/sortkey.h"
#include "simulator/tags/typetext/typedims.h"
#include "simulator/tags/valuetext/showvalue2.h"

#include <array>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace varnholt {

using platform::db::Status;

namespace {

const QString kZero = QStringLiteral("0");
const QString kChildFlag = QStringLiteral("99");
const QString kBool = QStringLiteral("BOOL");
const QString kDint = QStringLiteral("DINT");

// One row the builder is about to write below a parent whose key is known:
// the key of a row is its parent's key, a blank and its own path's key, as
// MakeSortKeyDims gives for the whole chain.
struct Parent {
    QStringList ancestors; // root first, this parent last
    QString key;
};

// The shape of checked extents.
Shape shapeOfDims(const QList<int> &dims)
{
    Shape shape;
    shape.fits = true;
    shape.dims = int(dims.size());
    for (int i = 0; i < shape.dims; ++i)
        shape.size[i] = dims[i];
    return shape;
}

class Builder {
public:
    Builder(TagRowWriter &writer, const RowBuildSpec &spec)
        : m_writer(writer), m_spec(spec), m_carried(writer.db(), spec.anchor.value(0), spec.scope,
                    spec.change ? spec.change->OldValues.get() : nullptr)
    {
        m_anchor.ancestors = spec.anchor;
        m_anchor.key = keyOf(spec.anchor.join(u' '));
        m_carryAtomic = spec.carry == CarryPolicy::AtomicValues && spec.change && spec.change->ChangingDataType
                     && spec.change->OldTypeIsAtomic;
        m_carryKept = spec.carry == CarryPolicy::KeptMember && spec.change && spec.change->ChangingDataType;
        if (m_carryAtomic)
            m_oldDims = int(parseTypeText(spec.change->OldDataType).dims.size());
        if (spec.members)
            m_memberOrder = orderOf(*spec.members);
    }

    Status run()
    {
        const QString &anchorPath = m_spec.anchor.last();
        if (m_spec.dims.isEmpty()) {
            if (m_spec.layout)
                return layoutRows(m_anchor, anchorPath, *m_spec.layout);
            return m_spec.members ? structure(m_anchor, anchorPath, m_carryKept && m_spec.keepInScalar)
                                  : scalarBits();
        }
        return forEachElement(shapeOfDims(m_spec.dims), [&](const int *sub, int count) {
            return element(elementPathOf(anchorPath, sub, count), count == 1 ? sub[0] : -1);
        });
    }

private:
    // The key of a path; the first path that gives none stops the build at
    // the next row written, with the reason.
    QString keyOf(const QString &path)
    {
        SortKey key = MakeSortKeyDims(path);
        if (!key && m_keyFailure.isEmpty())
            m_keyFailure = std::move(key.failure);
        return std::move(key.key);
    }

    Parent childOf(const Parent &p, const QString &path)
    {
        Parent c{p.ancestors, p.key};
        c.ancestors << path;
        c.key += u' ' + keyOf(path);
        return c;
    }

    TagRow rowUnder(const Parent &parent, const QString &path)
    {
        TagRow row;
        row.level = int(parent.ancestors.size());
        row.ancestors = parent.ancestors;
        row.path = path;
        row.scope = m_spec.scope;
        row.sortKey = parent.key + u' ' + keyOf(path);
        const QStringView suffix = QStringView(path).mid(m_spec.aliasBase.size());
        if (!m_spec.aliasFor.isEmpty())
            row.aliasFor = aliasPathOf(m_spec.aliasFor, suffix);
        if (!m_spec.baseTag.isEmpty())
            row.baseTag = aliasPathOf(m_spec.baseTag, suffix);
        return row;
    }

    Status write(const TagRow &row)
    {
        if (!m_keyFailure.isEmpty())
            return Status::failure(m_keyFailure);
        if (!m_carried.status())
            return m_carried.status();
        return m_writer.write(row);
    }

    // An old value for a row about to be written, converted to type.
    std::optional<QString> carried(int level, const QString &path, QStringView type)
    {
        const std::optional<QString> old = m_carried.valueAt(level, path);
        if (!old)
            return std::nullopt;
        return convertedValueText(*old, type);
    }

    // The bit rows of an integer word below parent (whose path is word's).
    // Most rows of a large array are bit rows: their path and key texts are
    // the word's with a fixed ending, made once per word.
    Status bitRows(const Parent &parent, int bits, std::int32_t word)
    {
        static const std::array<QString, kDintBits> pathEnds = [] {
            std::array<QString, kDintBits> e;
            for (int b = 0; b < kDintBits; ++b)
                e[std::size_t(b)] = u'.' + QString::number(b);
            return e;
        }();
        static const std::array<QString, kDintBits> keyEnds = [] {
            std::array<QString, kDintBits> e;
            for (int b = 0; b < kDintBits; ++b)
                e[std::size_t(b)] = QStringLiteral(".%1").arg(b, 2, 10, QChar(u'0'));
            return e;
        }();
        const QString &wordPath = parent.ancestors.last();
        TagRow bit = rowUnder(parent, wordPath);
        const QString keyBase = parent.key + u' ' + keyOf(wordPath);
        const QStringView suffix = QStringView(wordPath).mid(m_spec.aliasBase.size());
        bit.dataType = kBool;
        bit.style = kMemberStyle.toString();
        for (int b = 0; b < bits; ++b) {
            const QString &end = pathEnds[std::size_t(b)];
            bit.path = wordPath + end;
            bit.sortKey = keyBase + keyEnds[std::size_t(b)];
            bit.value = bitText(word, b);
            if (!m_spec.aliasFor.isEmpty())
                bit.aliasFor = aliasPathOf(m_spec.aliasFor, suffix.toString() + end);
            if (!m_spec.baseTag.isEmpty())
                bit.baseTag = aliasPathOf(m_spec.baseTag, suffix.toString() + end);
            Status s = write(bit);
            if (!s)
                return s;
        }
        return Status::success();
    }

    // A single SINT, INT or DINT: its bits one level below the anchor, each
    // from the old value of the tag converted to the new type.
    Status scalarBits()
    {
        if (m_spec.bits == 0)
            return Status::success();
        std::int32_t word = 0;
        if (m_carryAtomic) {
            const std::optional<QString> old = m_carried.baseValue();
            if (!m_carried.status())
                return m_carried.status();
            if (old)
                word = wordOfValueText(convertedValueText(*old, m_spec.elementType));
        }
        return bitRows(m_anchor, m_spec.bits, word);
    }

    // The old value element [index] of a one-dimensional array of the tag
    // itself takes: a single old value goes into element [0], the elements
    // of an old array of more dimensions follow one another in their stored
    // order; a one-dimensional old array keeps its values by subscript.
    std::optional<QString> carriedIntoElement(int level, const QString &path, int index)
    {
        if (index < 0 || m_spec.anchor.size() != 1 || m_oldDims == 1)
            return carried(level, path, m_spec.elementType);
        const std::optional<QString> old = m_oldDims == 0 ? (index == 0 ? m_carried.baseValue() : std::nullopt)
                                                          : m_carried.elementInOrder(index);
        if (!old)
            return std::nullopt;
        return convertedValueText(*old, m_spec.elementType);
    }

    Status element(const QString &path, int oneDimIndex)
    {
        TagRow row = rowUnder(m_anchor, path);
        row.dataType = m_spec.elementType;
        if (m_spec.layout) {
            row.style = QString();
            row.value = QString();
            row.hasTags = kChildFlag;
            row.description = m_spec.elementDescription;
            Status s = write(row);
            if (!s)
                return s;
            return layoutRows(childOf(m_anchor, path), path, *m_spec.layout);
        }
        if (m_spec.members) {
            // An element of a TIMER, COUNTER or CONTROL tag shows the style
            // its row gets when the project is opened again.
            row.style = m_spec.anchor.size() == 1 ? kMemberStyle.toString() : QString();
            row.value = QString();
            row.hasTags = kChildFlag;
            Status s = write(row);
            if (!s)
                return s;
            return structure(childOf(m_anchor, path), path, m_carryKept);
        }
        QString value = kZero;
        if (m_carryAtomic)
            value = carriedIntoElement(row.level, path, oneDimIndex).value_or(kZero);
        row.style = m_spec.elementStyle;
        // Stored in the element's style, as every value text of the tag
        // database is (a REAL in Float is "0.0"); the bits read the word.
        const QString *style = std::get_if<QString>(&m_spec.elementStyle);
        row.value = style && !style->isEmpty() ? valueTextInStyle(value, *style, m_spec.elementType) : value;
        if (m_spec.bits > 0)
            row.hasTags = kChildFlag;
        Status s = write(row);
        if (!s || m_spec.bits == 0)
            return s;
        return bitRows(childOf(m_anchor, path), m_spec.bits, wordOfValueText(value));
    }

    // The members of one structure at path (parent: that structure), then the
    // bits of its DINT members; keep: the kept member takes its old value.
    Status structure(const Parent &parent, const QString &path, bool keep)
    {
        return structure(parent, path, keep, m_memberOrder);
    }

    Status structure(const Parent &parent, const QString &path, bool keep,
                     const std::vector<const MemberSpec *> &order)
    {
        // Level 5 rows have no child flag and nothing below them.
        const bool bitsFit = parent.ancestors.size() < kDeepestLevel;
        std::vector<std::int32_t> words;
        for (const MemberSpec *m : order) {
            TagRow row = rowUnder(parent, path + u'.' + m->name.toString());
            row.dataType = m->dataType.toString();
            row.style = kMemberStyle.toString();
            QString value = kZero;
            if (keep && m->name == m_spec.keptMember)
                value = carried(row.level, row.path, kDint).value_or(kZero);
            row.value = value;
            if (m->hasBits && bitsFit) {
                row.hasTags = kChildFlag;
                words.push_back(wordOfValueText(value));
            }
            Status s = write(row);
            if (!s)
                return s;
        }
        std::size_t w = 0;
        for (const MemberSpec *m : order) {
            if (!m->hasBits || !bitsFit)
                continue;
            Status s = bitRows(childOf(parent, path + u'.' + m->name.toString()), kDintBits, words[w++]);
            if (!s)
                return s;
        }
        return Status::success();
    }

    // The member rows of one structure of a project type at path (parent:
    // that structure), then what lies below each member, in member order.
    Status layoutRows(const Parent &parent, const QString &path, const StructLayout &layout)
    {
        const int level = int(parent.ancestors.size());
        if (level > kDeepestLevel)
            return Status::success();
        for (const LayoutMember &m : layout.members) {
            TagRow row = rowUnder(parent, path + u'.' + m.name);
            row.dataType = m.dataType;
            row.style = m.style;
            row.value = m.value;
            if (!m.dims.isEmpty()) {
                // A member array's row shows its type with the extents and no
                // value, as the rows of a read project show it.
                QStringList extents;
                for (int d : m.dims)
                    extents << QString::number(d);
                row.dataType = m.dataType + u'[' + extents.join(u',') + u']';
                if (m.table || m.inner)
                    row.style = QString();
                row.value = QString();
            }
            if (level < kDeepestLevel) {
                row.description = m.description;
                // An array opens on its elements whatever its type holds.
                if (m.childFlag || !m.dims.isEmpty())
                    row.hasTags = kChildFlag;
            }
            Status s = write(row);
            if (!s)
                return s;
        }
        for (const LayoutMember &m : layout.members) {
            const QString memberPath = path + u'.' + m.name;
            Status s = m.dims.isEmpty() ? inside(childOf(parent, memberPath), memberPath, m)
                                        : memberElements(childOf(parent, memberPath), memberPath, m);
            if (!s)
                return s;
        }
        return Status::success();
    }

    // The element rows of a member array and what lies below each: the bits
    // of an integer element, the members of a structure element.
    Status memberElements(const Parent &member, const QString &path, const LayoutMember &m)
    {
        const int level = int(member.ancestors.size());
        if (level > kDeepestLevel)
            return Status::success();
        const bool structured = m.table || m.inner;
        return forEachElement(shapeOfDims(m.dims), [&](const int *sub, int count) {
            const QString elementPath = elementPathOf(path, sub, count);
            TagRow row = rowUnder(member, elementPath);
            row.dataType = m.dataType;
            row.style = structured ? platform::db::Value(QString()) : m.style;
            row.value = structured ? platform::db::Value(QString()) : m.value;
            if (level < kDeepestLevel && (structured || m.bits > 0))
                row.hasTags = kChildFlag;
            Status s = write(row);
            if (!s)
                return s;
            return inside(childOf(member, elementPath), elementPath, m);
        });
    }

    // What lies below one word or structure of a member's type.
    Status inside(const Parent &parent, const QString &path, const LayoutMember &m)
    {
        if (int(parent.ancestors.size()) > kDeepestLevel)
            return Status::success();
        if (m.bits > 0) {
            const QString *text = std::get_if<QString>(&m.value);
            return bitRows(parent, m.bits, text ? wordOfValueText(*text) : 0);
        }
        if (m.table)
            return structure(parent, path, false, orderOf(*m.table));
        if (m.inner)
            return layoutRows(parent, path, *m.inner);
        return Status::success();
    }

    std::vector<const MemberSpec *> orderOf(const MemberTable &table) const
    {
        std::vector<const MemberSpec *> order;
        for (const MemberSpec &m : table.members)
            if (!m_spec.dintMembersFirst || m.hasBits)
                order.push_back(&m);
        if (m_spec.dintMembersFirst)
            for (const MemberSpec &m : table.members)
                if (!m.hasBits)
                    order.push_back(&m);
        return order;
    }

    static constexpr int kDeepestLevel = 5;

    TagRowWriter &m_writer;
    const RowBuildSpec &m_spec;
    CarriedValues m_carried;
    Parent m_anchor;
    QString m_keyFailure;
    std::vector<const MemberSpec *> m_memberOrder;
    bool m_carryAtomic = false;
    bool m_carryKept = false;
    int m_oldDims = 0; // the dimensions of the old type, when atomic values are carried
};

} // namespace

QString aliasPathOf(const QString &target, QStringView suffix)
{
    if (target.endsWith(kControllerMark))
        return target.chopped(kControllerMark.size()).append(suffix).append(kControllerMark);
    return QString(target).append(suffix);
}

namespace {

constexpr int kLastLevel = 5;

std::int64_t layoutCount(int level, const StructLayout &layout);

// Rows below one word or structure of a member's type, its first rows at level.
std::int64_t insideCount(int level, const LayoutMember &m)
{
    if (level > kLastLevel)
        return 0;
    if (m.bits > 0)
        return m.bits;
    if (m.table)
        return std::int64_t(m.table->members.size())
             + (level < kLastLevel ? m.table->rowsPerStructure() - std::int64_t(m.table->members.size()) : 0);
    if (m.inner)
        return layoutCount(level, *m.inner);
    return 0;
}

std::int64_t layoutCount(int level, const StructLayout &layout)
{
    if (level > kLastLevel)
        return 0;
    std::int64_t n = 0;
    for (const LayoutMember &m : layout.members) {
        std::int64_t below = 0;
        if (m.dims.isEmpty()) {
            below = insideCount(level + 1, m);
        } else if (level + 1 <= kLastLevel) {
            std::int64_t elements = 1;
            for (int d : m.dims)
                elements = saturatingProduct(elements, d);
            below = saturatingProduct(elements, 1 + insideCount(level + 2, m));
        }
        n = below > std::numeric_limits<std::int64_t>::max() - n - 1 ? std::numeric_limits<std::int64_t>::max()
                                                                    : n + 1 + below;
    }
    return n;
}

using LevelCounts = std::array<std::int64_t, kTagLevelCount>;

void addRows(LevelCounts &counts, int level, std::int64_t rows)
{
    if (level < 0 || level > kLastLevel)
        return;
    std::int64_t &n = counts[std::size_t(level)];
    n = rows > std::numeric_limits<std::int64_t>::max() - n ? std::numeric_limits<std::int64_t>::max() : n + rows;
}

void addLayoutRows(LevelCounts &counts, int level, const StructLayout &layout, std::int64_t times);

// As insideCount, times over, by level.
void addInsideRows(LevelCounts &counts, int level, const LayoutMember &m, std::int64_t times)
{
    if (level > kLastLevel)
        return;
    if (m.bits > 0) {
        addRows(counts, level, saturatingProduct(times, m.bits));
    } else if (m.table) {
        const std::int64_t members = std::int64_t(m.table->members.size());
        addRows(counts, level, saturatingProduct(times, members));
        addRows(counts, level + 1, saturatingProduct(times, m.table->rowsPerStructure() - members));
    } else if (m.inner) {
        addLayoutRows(counts, level, *m.inner, times);
    }
}

// As layoutCount, times over, by level.
void addLayoutRows(LevelCounts &counts, int level, const StructLayout &layout, std::int64_t times)
{
    if (level > kLastLevel)
        return;
    for (const LayoutMember &m : layout.members) {
        addRows(counts, level, times);
        if (m.dims.isEmpty()) {
            addInsideRows(counts, level + 1, m, times);
        } else if (level + 1 <= kLastLevel) {
            std::int64_t elements = times;
            for (int d : m.dims)
                elements = saturatingProduct(elements, d);
            addRows(counts, level + 1, elements);
            addInsideRows(counts, level + 2, m, elements);
        }
    }
}

} // namespace

std::int64_t rowCountOf(const RowBuildSpec &spec)
{
    if (spec.layout) {
        const int level = int(spec.anchor.size());
        if (spec.dims.isEmpty())
            return layoutCount(level, *spec.layout);
        std::int64_t elements = 1;
        for (int d : spec.dims)
            elements = saturatingProduct(elements, d);
        return saturatingProduct(elements, 1 + layoutCount(level + 1, *spec.layout));
    }
    std::int64_t elements = 1;
    for (int d : spec.dims)
        elements = saturatingProduct(elements, d);
    const std::int64_t perStructure = spec.members ? spec.members->rowsPerStructure() : spec.bits;
    if (spec.dims.isEmpty())
        return perStructure;
    return saturatingProduct(elements, 1 + perStructure);
}

std::array<std::int64_t, kTagLevelCount> rowCountsByLevel(const RowBuildSpec &spec)
{
    LevelCounts counts{};
    int level = int(spec.anchor.size());
    std::int64_t times = 1;
    if (!spec.dims.isEmpty()) {
        for (int d : spec.dims)
            times = saturatingProduct(times, d);
        addRows(counts, level, times);
        ++level;
    }
    if (spec.layout) {
        addLayoutRows(counts, level, *spec.layout, times);
    } else if (spec.members) {
        const std::int64_t members = std::int64_t(spec.members->members.size());
        addRows(counts, level, saturatingProduct(times, members));
        addRows(counts, level + 1, saturatingProduct(times, spec.members->rowsPerStructure() - members));
    } else {
        addRows(counts, level, saturatingProduct(times, spec.bits));
    }
    return counts;
}

Status buildRows(TagRowWriter &writer, const RowBuildSpec &spec)
{
    if (spec.anchor.isEmpty())
        return Status::failure(QStringLiteral("rows below no tag"));
    if (spec.carry != CarryPolicy::Nothing && !spec.change)
        return Status::failure(QStringLiteral("rows of %1 keep values without a type change").arg(spec.anchor.last()));
    // The rows of a large tag are written faster into tables without indexes,
    // which are then built once, and with their pages kept in memory.
    std::optional<TagIndexSuspension> aside;
    std::optional<BulkPageCache> cache;
    // Only the levels that get many rows: the indexes of a level that gets
    // a few keep up with them for less than a rebuild of a large project's
    // whole level would cost.
    if (const std::int64_t rows = rowCountOf(spec); rows >= kBulkTagRows) {
        cache.emplace(writer.db(), BulkPageCache::forRows(rows));
        const std::array<std::int64_t, kTagLevelCount> byLevel = rowCountsByLevel(spec);
        TagLevels levels;
        for (int level = 1; level < kTagLevelCount; ++level)
            levels.set(std::size_t(level), byLevel[std::size_t(level)] >= kBulkTagRows);
        if (levels.any()) {
            aside.emplace(writer.db(), levels, TagIndexSuspension::DisplayStates::Kept);
            if (!aside->dropStatus())
                return aside->dropStatus();
        }
    }
    // The builder reads none of its own rows back, so they may wait for
    // a whole batch; all are written before the indexes are built.
    const bool hold = !writer.holding();
    if (hold)
        writer.holdRows();
    Status built = Builder(writer, spec).run();
    if (hold) {
        const Status flushed = writer.flush();
        if (built)
            built = flushed;
    }
    if (!built || !aside)
        return built;
    return aside->restore();
}

} // namespace varnholt
