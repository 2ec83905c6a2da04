#include "simulator/files/import/collisionrefs.h"

#include "simulator/ladder/model/aoicalls.h"
#include "simulator/ladder/model/gridwalk.h"
#include "simulator/ladder/model/operandrewrite.h"
#include "simulator/ladder/model/routinetables.h"
#include "simulator/ladder/model/rungtext.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/typetables/namekey.h"
#include "simulator/tags/values/symbols.h"

#include <algorithm>

namespace varnholt {

namespace {

// The blanks that keep a cell's text clear of its picture.
const QString kPad = QStringLiteral("      ");

// The routine's own name: the text after its last "_".
QString shortRoutineName(const QString &routine)
{
    return routine.mid(routine.lastIndexOf(u'_') + 1);
}

QString rungText(int rung)
{
    return QStringLiteral("Rung ") + QString::number(rung);
}

int compareText(const QString &a, const QString &b)
{
    return QString::compare(a, b, Qt::CaseInsensitive);
}

// The picture of a routine of the instruction: the Logic routine, or a
// scan-mode routine in its executed or paused form.
ReferencePicture routinePicture(const QString &shortName, const AOIDefnRow &project)
{
    const auto paused = [&project](std::size_t f) { return project[f] != u"true"; };
    if (shortName == u"Logic")
        return ReferencePicture::MainRoutine;
    if (shortName == u"Prescan")
        return paused(5) ? ReferencePicture::PrescanPaused : ReferencePicture::Prescan;
    if (shortName == u"Postscan")
        return paused(6) ? ReferencePicture::PostscanPaused : ReferencePicture::Postscan;
    if (shortName == u"EnableInFalse")
        return paused(7) ? ReferencePicture::EnableInFalsePaused : ReferencePicture::EnableInFalse;
    return ReferencePicture::None;
}

} // namespace

std::vector<CallingRung> ProjectReferences::callsOf(const QString &aoi) const
{
    std::vector<CallingRung> calls;
    forEachElement(m_sim.Routines.LADS, [&](const GridPlace &at, const QString &element) {
        if (isAOICall(element, aoi) && callInstanceTag(element) != u"?")
            calls.push_back({ProgName4No(m_sim, at.prog), RoutName4No(m_sim, at.prog, at.rout), at.rung});
    });
    return calls;
}

std::vector<OperandUse> ProjectReferences::usesOf(const QString &name) const
{
    std::vector<OperandUse> uses;
    if (name.isEmpty())
        return uses;
    // A plain search of the element texts, letter case counting, over every
    // routine of every program: an element that holds the name anywhere
    // (Par1 in Par10 too) lists each of its operands.
    forEachElement(m_sim.Routines.LADS, [&](const GridPlace &at, const QString &element) {
        if (!element.contains(name, Qt::CaseSensitive) || !element.contains(u','))
            return;
        const QString routine = RoutName4No(m_sim, at.prog, at.rout);
        for (const QString &operand : splitOperands(elementOperandList(element)))
            uses.push_back({elementMnemonic(element), routine, at.rung, operand,
                            FindBaseTag(m_sim.Tags.Symbols, operand)});
    });
    return uses;
}

TypedTags ProjectReferences::tagsOfType(const QString &type) const
{
    TypedTags out;
    const NameKey key(type);
    if (key.isEmpty())
        return out;
    // The tag collation orders a type before its arrays ("T" < "T[5]" <
    // "T]"); the exact type is checked below, since "T1" falls in between.
    const platform::db::Rows rows = m_sim.conn.query(
        QStringLiteral("SELECT Tagname, ProgName0, DataType0, AliasFor0, BaseTag0 FROM Table00 "
                       "WHERE DataType0 >= ?1 AND DataType0 < ?2 ORDER BY rowid"),
        {type, type + u']'});
    out.status = rows.status;
    for (const platform::db::Row &r : rows.rows) {
        const QString stored = r[u"DataType0"];
        if (!key.names(stored.left(stored.indexOf(u'['))))
            continue;
        out.tags.push_back({r[u"ProgName0"], r[u"Tagname"], r[u"AliasFor0"], r[u"BaseTag0"]});
    }
    return out;
}

QString ProjectReferences::scopeName(const QString &scope) const
{
    return scope == kControllerScope || scope.isEmpty() ? m_sim.ProjectName : scope;
}

std::vector<QString> ReferenceSheet::column(int col) const
{
    std::vector<QString> texts;
    for (const auto &row : rows)
        texts.push_back(std::size_t(col) < row.size() ? row[std::size_t(col)].text : QString());
    return texts;
}

ReferenceSheet FillReferences(const CollisionReferences &refs, const QString &typeName)
{
    ReferenceSheet s{{QStringLiteral("Scope"), QStringLiteral("Tag"), QStringLiteral("Alias for"),
                      QStringLiteral("Base Tag")},
                     {1980, 1980, 1980, 1995},
                     {},
                     17,
                     {},
                     false};
    const TypedTags found = refs.tagsOfType(typeName);
    if (!found.status)
        s.failure = QStringLiteral("The tags of data type '%1' could not be read from the tag database, so the "
                                   "list of its tags is incomplete.")
                        .arg(typeName);
    for (const TypedTag &t : found.tags) {
        const bool alias = !t.aliasFor.isEmpty();
        const QString base = alias ? (t.baseTag.isEmpty() ? t.aliasFor : t.baseTag) : t.name;
        s.rows.push_back({{refs.scopeName(t.scope)},
                          {t.name},
                          {alias ? t.aliasFor : typeName + QStringLiteral(" (Data Type)")},
                          {base}});
    }
    return s;
}

ReferenceSheet tagReferences(const CollisionReferences &refs, const AOIDefnRow &project, const QString &member)
{
    ReferenceSheet s{{QStringLiteral("Element"), QStringLiteral("Container"), QStringLiteral("Routine"),
                      QStringLiteral("Location"), QStringLiteral("Reference"), QStringLiteral("Base Tag")},
                     {1335, 1335, 1335, 1335, 1335, 1335},
                     {},
                     6,
                     {},
                     false};
    std::vector<OperandUse> uses = refs.usesOf(member);
    // Routine, location and operand, each as the text the row shows,
    // ignoring case (so "Rung 10" comes before "Rung 2", as in the other
    // collision windows' lists); the ladder's order keeps rows alike in all
    // three.
    std::stable_sort(uses.begin(), uses.end(), [](const OperandUse &a, const OperandUse &b) {
        if (const int c = compareText(shortRoutineName(a.routine), shortRoutineName(b.routine)); c != 0)
            return c < 0;
        if (const int c = compareText(rungText(a.rung), rungText(b.rung)); c != 0)
            return c < 0;
        return compareText(a.operand, b.operand) < 0;
    });
    for (const OperandUse &u : uses) {
        const QString shortName = shortRoutineName(u.routine);
        s.rows.push_back({{u.mnemonic},
                          {kPad + project[defnfield::Name], ReferencePicture::Instruction},
                          {kPad + shortName, routinePicture(shortName, project)},
                          {rungText(u.rung)},
                          {u.operand},
                          {u.baseTag}});
    }
    if (s.rows.empty())
        s.blankRows = 5;
    return s;
}

bool ReferenceRowExists(const std::vector<CallingRung> &rows, const QString &program, const QString &routine, int rung)
{
    return std::any_of(rows.begin(), rows.end(), [&](const CallingRung &r) {
        return r.program == program && r.routine == routine && r.rung == rung;
    });
}

std::vector<CallingRung> callingRungs(const CollisionReferences &refs, const QString &aoi)
{
    std::vector<CallingRung> rows;
    for (const CallingRung &c : refs.callsOf(aoi))
        if (!ReferenceRowExists(rows, c.program, c.routine, c.rung))
            rows.push_back(c);
    // The list is ordered as its grid reads: by the texts of the Container,
    // Routine and Location cells in turn, letter case counting. No cell
    // reads as a number (a name starts with a letter or "_", a location
    // with "Rung "), so each compares as text and "Rung 10" comes before
    // "Rung 2".
    std::stable_sort(rows.begin(), rows.end(), [](const CallingRung &a, const CallingRung &b) {
        if (const int c = QString::compare(a.program, b.program, Qt::CaseSensitive); c != 0)
            return c < 0;
        if (const int c = QString::compare(a.routine, b.routine, Qt::CaseSensitive); c != 0)
            return c < 0;
        return QString::compare(rungText(a.rung), rungText(b.rung), Qt::CaseSensitive) < 0;
    });
    return rows;
}

ReferenceSheet aoiReferences(const CollisionReferences &refs, const QString &aoi)
{
    ReferenceSheet s{{QStringLiteral("Container"), QStringLiteral("Routine"), QStringLiteral("Location")},
                     {2700, 2700, 2580},
                     {},
                     1,
                     {},
                     false};
    for (const CallingRung &c : callingRungs(refs, aoi))
        s.rows.push_back({{kPad + c.program, ReferencePicture::Program},
                          {kPad + c.routine, ReferencePicture::Routine},
                          {rungText(c.rung)}});
    if (!s.rows.empty()) {
        s.blankRows = 0;
        s.selectAll = true;
    }
    return s;
}

ReferenceSheet routineReferences(const CollisionReferences &refs, const QString &aoi)
{
    ReferenceSheet s{{QStringLiteral("Element"), QStringLiteral("Container"), QStringLiteral("Routine"),
                      QStringLiteral("Location")},
                     {1995, 1995, 1995, 2025},
                     {},
                     7,
                     {},
                     false};
    for (const CallingRung &c : callingRungs(refs, aoi))
        s.rows.push_back({{aoi},
                          {kPad + c.program, ReferencePicture::Program},
                          {kPad + c.routine, ReferencePicture::Routine},
                          {rungText(c.rung)}});
    s.blankRows = std::max(1, 7 - int(s.rows.size()));
    return s;
}

} // namespace varnholt
