#include "simulator/tags/views/fillmodel.h"

#include "simulator/tags/db/tagpath.h"

#include "platform/text/numbertext.h"
#include "simulator/tags/valuetext/heldvalue.h"
#include "simulator/tags/valuetext/showvalue.h"
#include "simulator/tags/views/tagtree.h"

#include <algorithm>

namespace varnholt {

namespace {

// Field indices of the grid query row.
enum Field { fName, fClicked, fHasTags, fSortKey, fValue, fForceMask, fStyle, fDataType, fDescription, fAliasFor,
             fBaseTag, fUsage, fClass, fScope, fCount };

QString blankToEmpty(const GridRecord &r, int i)
{
    QString v = r.text(i);
    const bool blank = std::all_of(v.cbegin(), v.cend(), [](QChar ch) { return ch.isSpace(); });
    return blank ? QString() : v;
}

// A row being read: a text equal to the previous row's in the same field is
// handed out as that same string, so the rows of an array or a structure
// share their style, type, usage, class and scope texts.
class CursorRecord : public GridRecord {
public:
    const platform::db::RowCursor *cursor = nullptr;
    bool isNull(int field) const override { return m_null[std::size_t(field)]; }
    QString text(int field) const override { return m_text[std::size_t(field)]; }
    void read()
    {
        for (int f = 0; f < fCount; ++f) {
            const std::size_t i = std::size_t(f);
            m_null[i] = cursor->isNull(f);
            if (m_null[i])
                m_text[i].clear();
            else if (!cursor->holds(f, m_text[i]))
                m_text[i] = cursor->text(f);
        }
    }

private:
    std::array<QString, fCount> m_text;
    std::array<bool, fCount> m_null{};
};

} // namespace

bool isForceValue(const QString &f)
{
    return platform::text::IsNumeric(f) || f == u"OFF" || f == u"ON" || f == u"Enabled";
}

TreeMark treeMarkOf(const QString &clicked, bool clickedIsNull, const QString &hasTags)
{
    // The marks of levels 1 to 5, made once: the fill asks for them row after
    // row. The bits of level 5 open into nothing and carry no picture.
    struct LevelMarks {
        QString shown, open, plus, minus;
    };
    static const std::array<LevelMarks, 5> levels = [] {
        std::array<LevelMarks, 5> m;
        for (int level = 1; level <= 5; ++level) {
            const QString suffix = QString::number(4 + 4 * level);
            const bool opens = level < 5;
            m[std::size_t(level - 1)] = {QString::number(level), QString::number(-level),
                                         opens ? QStringLiteral("PLUS") + suffix : QString(),
                                         opens ? QStringLiteral("MINUS") + suffix : QString()};
        }
        return m;
    }();
    const bool members = hasTags == u"99";
    if (clickedIsNull || clicked.isEmpty())
        return {members ? QStringLiteral("PLUS") : QString(), 4};
    if (clicked == u"88")
        return {QStringLiteral("MINUS"), 4};
    for (int level = 1; level <= 5; ++level) {
        const LevelMarks &m = levels[std::size_t(level - 1)];
        if (clicked == m.shown)
            return {members ? m.plus : QString(), 4 * level + 4};
        if (clicked == m.open)
            return {m.minus, 4 * level + 4};
    }
    return {};
}

FvFillBuilder::FvFillBuilder(const ForceSource &forces, const QString &clickedOnTag)
    : m_forces(forces), m_wanted(canonicalTagPath(clickedOnTag.trimmed()))
{
    for (const GridField &f : monitorGridFields())
        m_fill.headers << f.name;
}

FvFill FillFVRows(const platform::db::Rows &rows, const ForceSource &forces, const QString &clickedOnTag)
{
    FvFillBuilder builder(forces, clickedOnTag);
    for (const platform::db::Row &row : rows.rows)
        builder.add(ListedRecord(row));
    return builder.take();
}

FvFill QueryFVRows(platform::db::Database &db, const QString &scope, const TagFilter &filter,
                   const ForceSource &forces, const QString &clickedOnTag, platform::db::Status &status,
                   std::size_t expectedRows)
{
    FvFillBuilder builder(forces, clickedOnTag);
    // Room for the rows shown now and as many more (an array opened); pages
    // never written cost nothing.
    builder.reserve(2 * expectedRows + 64);
    CursorRecord record;
    status = QueryTagGrid(db, scope, filter, monitorGridFields(), [&](const platform::db::RowCursor &cursor) {
        record.cursor = &cursor;
        record.read();
        builder.add(record);
    });
    FvFill fill = builder.take();
    if (!status.ok)
        fill.rows.clear();
    return fill;
}

void FvFillBuilder::add(const GridRecord &rec)
{
    const ForceSource &forces = m_forces;
    FvFill &fill = m_fill;
    const int gridRow = int(fill.rows.size()) + 1;
    auto &c = fill.rows.emplace_back().cells;
    const QString path = rec.text(fName);
    const bool pathNull = rec.isNull(fName);
    // The row asked for is found in either spelling of its subscripts.
    if (!m_wanted.isEmpty() && canonicalTagPath(path.trimmed()) == m_wanted)
        fill.clickedOnRow = gridRow;

    // Name and tree picture.
    c[fvcol::Name].alignment = kAlignLeftCenter;
    const TreeMark mark = treeMarkOf(rec.text(fClicked), rec.isNull(fClicked), rec.text(fHasTags));
    c[fvcol::Name].picture = mark.picture;
    if (!pathNull && mark.indent >= 0)
        c[fvcol::Name].text = QString(mark.indent, u' ') + shownTagPath(path.trimmed());
    if (!pathNull)
        c[fvcol::Path].text = path.trimmed();

    for (int i = 1; i < fCount; ++i)
        c[i + 1].text = blankToEmpty(rec, i);

    // Value: formatting only; the edit flags ShowValue reports are not the fill's business.
    const QString value = rec.text(fValue);
    // A structure's or array's row holds no value of its own: the loaders of
    // some levels write the grid's placeholder into it, which is no number
    // to format ("?"), but the same "{...}" an empty value shows.
    const bool valueNull = rec.isNull(fValue) || value == u"{...}";
    const bool styleNull = rec.isNull(fStyle);
    const QString style = rec.text(fStyle);
    QString dataType = rec.text(fDataType);
    FvCell &v = c[fvcol::Value];
    if (!valueNull && !styleNull && !value.trimmed().isEmpty()) {
        QString type = dataType;
        const ShowValueResult shown = ShowValue(value, style, type);
        v.text = shown.text;
        // A stored value its type cannot hold (a project file's BOOL of 5,
        // kept to be saved back) shows what the tag runs as, as the open
        // said, not nothing.
        if (shown.BadValue.value_or(false)) {
            const QString held = valueInType(value, type);
            QString heldType = dataType;
            v.text = ShowValue(held.isEmpty() ? QStringLiteral("0") : held, style, heldType).text;
        }
    }
    const bool noValue = valueNull || value.isEmpty();
    if (noValue) {
        v.text = QStringLiteral("{...}");
        v.alignment = kAlignRightCenter;
        v.back = kCellGrey;
    } else {
        v.back = kCellWhite;
    }

    // Force mark of I/O rows.
    FvCell &fm = c[fvcol::ForceMask];
    fm.back = kCellGrey;
    fm.text.clear();
    const QString base = rec.text(fBaseTag);
    v.fore = kTextBlack;
    // Tag names are case-blind: an alias's base may be typed "local:1:i.data.3".
    if (!path.contains(u"Local:") && !base.contains(u"Local:", Qt::CaseInsensitive)) {
        fm.alignment = kAlignRightCenter;
    } else if (noValue) {
        QString f;
        for (const char *member : {".Data", ".Ch0Data", ".Ch1Data", ".Ch2Data", ".Ch3Data"}) {
            if (!f.isEmpty())
                break;
            f = forces.LookUpForce ? forces.LookUpForce(path + QLatin1String(member)) : QString();
        }
        // A word's forces are installed bit by bit: a forced bit of the
        // module's data word forces the module too.
        for (int bit = 0; bit < 32 && f.isEmpty() && forces.LookUpForce; ++bit)
            f = forces.LookUpForce(path + QStringLiteral(".Data.") + QString::number(bit));
        if (isForceValue(f)) {
            fm.text = QStringLiteral("Forced");
        } else {
            fm.text = QStringLiteral("{...}");
            fm.alignment = kAlignRightCenter;
        }
    } else {
        auto ioPoint = [](const QString &s) {
            return s.contains(u"Local:", Qt::CaseInsensitive)
                   && (s.contains(u".Data", Qt::CaseInsensitive) || s.contains(u".Ch", Qt::CaseInsensitive));
        };
        if (ioPoint(path) || ioPoint(base)) {
            fm.back = kCellWhite;
            const QString f = forces.ForcesEnabled && forces.LookUpForce ? forces.LookUpForce(path) : QString();
            // A word's forces are installed bit by bit, so the word itself has
            // no force value: its stored mask, rolled up from its bits, tells
            // whether any bit of it is forced.
            const QString stored = blankToEmpty(rec, fForceMask);
            const bool wordForced = stored.startsWith(u"2#")
                                    && (stored.indexOf(u'1', 2) >= 0 || stored.indexOf(u'0', 2) >= 0);
            if (forces.ForcesEnabled && (isForceValue(f) || wordForced)) {
                v.picture = QStringLiteral("FORCE");
                v.pictureAlignment = kAlignLeftCenter;
                // The mark sits at the left edge: a text that would start
                // there (a Hex, Octal or Binary value) goes to the right.
                v.alignment = kAlignRightCenter;
                v.fore = kTextRed;
                fm.text = blankToEmpty(rec, fForceMask);
            }
        }
    }

    c[fvcol::Style].back = (styleNull || style.isEmpty()) ? kCellGrey : kCellWhite;
    c[fvcol::Description].back = kCellWhite;

    // A row without type and style is broken: mark it and show no value.
    if (!rec.isNull(fDataType) && rec.text(fDataType).isEmpty() && !styleNull && style.isEmpty()) {
        v.text.clear();
        c[fvcol::Mark].picture = QStringLiteral("X004");
    }
}

} // namespace varnholt
