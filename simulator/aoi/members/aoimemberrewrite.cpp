// The rewrite itself: definition rows, the rows of every instance, the swap
// and the registrations with the tag lists.

#include "simulator/aoi/members/aoimemberstore.h"

#include "simulator/aoi/aoiimage.h"
#include "simulator/aoi/aoilayout.h"
#include "simulator/aoi/aoiprops.h"
#include "simulator/aoi/aoipropsplan.h"
#include "simulator/aoi/defapply.h"
#include "simulator/aoi/defcommands.h"
#include "simulator/aoi/aoireader.h"
#include "simulator/ladder/model/callarguments.h"
#include "simulator/ladder/model/editsupport.h"
#include "simulator/ladder/model/rungtext.h"
#include "simulator/tags/typetables/typesizes.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/values/arrays.h"
#include "simulator/tags/typetables/projectrule.h"
#include "simulator/tags/values/tagtables.h"

#include <QSet>

#include <algorithm>

#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace varnholt::aoi {

namespace {


bool isAtomic(const QString &t)
{
    return t == u"SINT" || t == u"INT" || t == u"DINT" || t == u"BOOL" || t == u"REAL";
}
QString defaultValue(const QString &t)
{
    if (t == u"REAL")
        return QStringLiteral("0.0");
    return isAtomic(t) ? QStringLiteral("0") : QString();
}
QString defaultStyle(const QString &t)
{
    if (t == u"REAL")
        return QStringLiteral("Float");
    return isAtomic(t) ? QStringLiteral("Decimal") : QString();
}
QString orDefault(const QString &given, const QString &fallback) { return given.isEmpty() ? fallback : given; }
// The style a value of type shows in: the given one or its type's; a
// structure has none of its own (its members keep theirs), as a tag of one
// has none.
QString styleOf(const QString &given, const QString &type) { return isAtomic(type) ? orDefault(given, defaultStyle(type)) : QString(); }
QString lfOnly(QString text) { return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }
QString trueFalse(bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); }

struct Shape {
    QString base;
    QString dims; // blank-separated, empty for a scalar
};
Shape shapeOf(const QString &dataType) // validated: "BASE" or "BASE[a,b]"
{
    const qsizetype open = dataType.indexOf(u'[');
    if (open < 0)
        return {dataType, {}};
    return {dataType.left(open), dataType.mid(open + 1, dataType.size() - open - 2).replace(u',', u' ')};
}
QString fullType(const QString &base, const QString &dims)
{
    if (dims.isEmpty() || dims == u"0")
        return base;
    return base + u'[' + QString(dims).replace(u' ', u',') + u']';
}

const char *const kTimer[] = {"PRE", "ACC", "EN", "TT", "DN"};
const char *const kCounter[] = {"PRE", "ACC", "CD", "CU", "DN", "OV", "UN"};
const char *const kControl[] = {"LEN", "POS", "DN", "EM", "EN", "ER", "EU", "FD", "IN", "UL"};

std::vector<QString> fixedMembers(const QString &t)
{
    auto list = [](auto &names) { return std::vector<QString>(std::begin(names), std::end(names)); };
    if (t == u"TIMER")
        return list(kTimer);
    if (t == u"COUNTER")
        return list(kCounter);
    if (t == u"CONTROL")
        return list(kControl);
    return {};
}

// The member rows of a local tag's base type in AOITags, after its entry or
// element row. oldFixed: the values of the old entry's TIMER, COUNTER or
// CONTROL members by name, carried to the new rows.
// refused: where a structured member of a data type that its checks refuse
// (nestedMemberRefusal) is told, once each, and left without rows of its
// own, for the caller to refuse the tag; none: every member is expanded.
void appendMembers(const TypeTables &types, std::vector<AOITagRow> &out, const QString &base, const QString &value,
                   const std::map<QString, QString> &oldFixed, QStringList *refused = nullptr)
{
    const std::vector<QString> fixed = fixedMembers(base);
    for (std::size_t k = 0; k < fixed.size(); ++k) {
        AOITagRow r{};
        r[aoitagfield::Name] = fixed[k];
        r[aoitagfield::DataType] = k < 2 ? QStringLiteral("DINT") : QStringLiteral("BOOL");
        r[aoitagfield::Radix] = QStringLiteral("Decimal");
        const auto old = oldFixed.find(fixed[k]);
        r[aoitagfield::Value] = old != oldFixed.end() ? old->second : QStringLiteral("0");
        out.push_back(r);
    }
    if (!fixed.empty())
        return;
    if (IsAOI(types, base)) {
        for (std::size_t i = 1; i < types.AOIPars.size(); ++i) {
            const AOIParRow &p = types.AOIPars[i];
            if (p[parfield::Owner] != base || p[parfield::Usage] == u"InOut")
                continue;
            AOITagRow r{};
            r[aoitagfield::Name] = p[parfield::Name];
            r[aoitagfield::DataType] = p[parfield::DataType];
            r[aoitagfield::Radix] = p[parfield::Radix];
            r[aoitagfield::Description] = p[parfield::Description];
            r[aoitagfield::Value] = p[parfield::Value];
            out.push_back(r);
        }
        return;
    }
    for (std::size_t i = 1; i < types.UDTData.size(); ++i) {
        if (types.UDTData[i][udtfield::Name] != base)
            continue;
        for (std::size_t k = i + 1; k < types.UDTData.size() && !types.UDTData[k][udtfield::MemberName].isEmpty();
             ++k) {
            const UDTRow &m = types.UDTData[k];
            const QString type = m[udtfield::DataType] == u"BIT" ? QStringLiteral("BOOL") : m[udtfield::DataType];
            const QString dims = m[udtfield::Dimensions].trimmed() == u"0" ? QString() : m[udtfield::Dimensions].trimmed();
            AOITagRow r{};
            r[aoitagfield::Name] = m[udtfield::MemberName];
            r[aoitagfield::DataType] = type;
            r[aoitagfield::Radix] = isAtomic(type) ? m[udtfield::Radix] : orDefault(m[udtfield::Radix], defaultStyle(type));
            r[aoitagfield::Description] = m[udtfield::MemberDescription];
            // A structured member is judged as an entry of its own would
            // be; one the checks refuse is told.
            std::optional<QString> why;
            if (refused && !isAtomic(type))
                why = nestedMemberRefusal(types, r[aoitagfield::Name]);
            if (why) {
                const QString text = memberRefusalText(r[aoitagfield::Name], *why);
                if (!refused->contains(text))
                    refused->append(text);
            }
            if (!dims.isEmpty()) {
                // An array member: its row with its dimensions, then a row
                // per element (with its members, for a structure), as the
                // reader of a file's default keeps one.
                r[aoitagfield::Dimensions] = dims;
                out.push_back(r);
                for (const QString &index : aoi::elementNames(QString(), dims)) {
                    if (index.isEmpty())
                        continue;
                    AOITagRow e{};
                    e[aoitagfield::Index] = index;
                    e[aoitagfield::Value] = isAtomic(type) ? defaultValue(type) : QString();
                    out.push_back(e);
                    if (!isAtomic(type) && !why)
                        appendMembers(types, out, type, QString(), oldFixed, refused);
                }
                continue;
            }
            r[aoitagfield::Value] = orDefault(value, defaultValue(type));
            out.push_back(r);
            // The validator refused cycles and deep nesting, so this ends.
            if (!isAtomic(type) && !why)
                appendMembers(types, out, type, r[aoitagfield::Value], oldFixed, refused);
        }
        return;
    }
}

std::vector<AOITagRow> localTagRows(const TypeTables &types, const MemberRequest &rq,
                                    const std::map<QString, QString> &oldFixed, QStringList *refused)
{
    const Shape s = shapeOf(rq.dataType);
    std::vector<AOITagRow> rows(1);
    AOITagRow &e = rows[0];
    e[aoitagfield::Owner] = rq.aoi;
    e[aoitagfield::Name] = rq.name;
    e[aoitagfield::DataType] = s.base;
    e[aoitagfield::Dimensions] = s.dims;
    e[aoitagfield::Description] = lfOnly(rq.description);
    e[aoitagfield::Value] = s.dims.isEmpty() ? orDefault(rq.value, defaultValue(s.base)) : QStringLiteral("{...}");
    e[aoitagfield::Radix] = styleOf(rq.style, s.base);
    if (s.dims.isEmpty()) {
        appendMembers(types, rows, s.base, rq.value, oldFixed, refused);
        return rows;
    }
    const int n = s.dims.toInt();
    for (int k = 0; k < n; ++k) {
        AOITagRow r{};
        r[aoitagfield::Index] = u'[' + QString::number(k) + u']';
        r[aoitagfield::Value] = orDefault(rq.value, defaultValue(s.base));
        r[aoitagfield::Radix] = styleOf(rq.style, s.base);
        rows.push_back(r);
        appendMembers(types, rows, s.base, rq.value, oldFixed, refused);
    }
    return rows;
}

AOIParRow parameterRow(const MemberRequest &rq, const AOIParRow *old)
{
    AOIParRow r = old ? *old : AOIParRow{};
    const Shape s = shapeOf(rq.dataType);
    r[parfield::Owner] = rq.aoi;
    r[parfield::Name] = rq.name;
    r[parfield::DataType] = s.base;
    r[parfield::Description] = lfOnly(rq.description);
    r[parfield::Dimensions] = s.dims;
    r[parfield::Radix] = rq.style;
    r[parfield::Usage] = [&] {
        if (rq.usage.contains(u"Input"))
            return QStringLiteral("Input");
        if (rq.usage.contains(u"Output"))
            return QStringLiteral("Output");
        // A parameter always has a direction; one the text does not name is
        // InOut, the one every call must bind.
        return QStringLiteral("InOut");
    }();
    const bool inOut = r[parfield::Usage] == u"InOut";
    r[parfield::Required] = trueFalse(rq.required || inOut);
    r[parfield::Visible] = trueFalse(rq.visible || inOut);
    r[parfield::Value] = rq.value;
    if (!old)
        r[parfield::Mark] = QStringLiteral("1C");
    r[parfield::Key] = rq.name;
    return r;
}

template <typename Table>
void insertRows(Table &t, std::size_t at, const std::vector<typename Table::value_type> &rows)
{
    t.insert(t.begin() + static_cast<std::ptrdiff_t>(at), rows.begin(), rows.end());
}

template <typename Table>
void keepSpare(Table &t)
{
    if (t.empty())
        t.resize(1);
    if (t.size() == 1 || !Table::isEmptyRow(t.back()))
        t.emplace_back();
}

// One past the last row of aoi's block in a definition table (head rows in
// field 0, continuation rows empty there); the spare when it has none.
template <typename Table>
std::size_t blockEnd(const Table &t, const QString &aoi)
{
    std::size_t end = 0;
    for (std::size_t i = 1; i < t.dataEnd(); ++i)
        if (t[i][t.kKeyField] == aoi) {
            end = i + 1;
            while (end < t.dataEnd() && t[end][t.kKeyField].isEmpty())
                ++end;
        }
    return end ? end : t.dataEnd();
}

// What an instance held of the old entry, read before anything changes.
struct OldInstance {
    QString type;                                           // full data type text
    QString value;                                          // its own value
    std::map<QString, std::pair<QString, QString>> byRest;  // path after the entry name -> (type, value)
};

template <std::size_t W>
std::size_t lastDataRow(const TextTable<W> &t)
{
    std::size_t end = t.size();
    while (end > 1) {
        bool empty = true;
        for (const QString &f : t[end - 1])
            empty = empty && f.isEmpty();
        if (!empty)
            break;
        --end;
    }
    return end;
}

struct InstanceBuild {
    PropTable props;
    InstanceTagTable tags;
    std::vector<QString> instances;      // each once, in table order
    std::map<QString, OldInstance> old;  // by instance
};

// Rows of the new local tag for one instance, from the plan of the rewritten
// definition, with the values the instance held where the type stayed.
std::vector<InstanceTagRow> instanceLocalRows(const std::vector<PlannedTagRow> &planned, const QString &aoi,
                                              const QString &instance, const QString &name, const QString &base,
                                              const OldInstance *old)
{
    // Values stay while the base type does; another type starts from the
    // definition's defaults.
    const bool sameBase = old && shapeOf(old->type).base == base;
    std::vector<InstanceTagRow> rows;
    rows.reserve(planned.size());
    const QString entryPath = u'.' + name;
    for (const PlannedTagRow &p : planned) {
        InstanceTagRow row{};
        for (std::size_t f = 0; f < row.size(); ++f)
            if (!p.row[f].isEmpty())
                row[f] = p.row[f];
        if (p.own) {
            row[instfield::Aoi] = aoi;
            row[instfield::Instance] = instance;
        }
        if (!p.suffix.isEmpty())
            row[instfield::Path] = instance + p.suffix;
        if (old && sameBase && p.suffix.startsWith(entryPath)) {
            const auto kept = old->byRest.find(p.suffix.mid(entryPath.size()));
            if (kept != old->byRest.end() && kept->second.first == row[instfield::DataType]) {
                row[instfield::Value] = kept->second.second;
            }
        }
        rows.push_back(row);
    }
    return rows;
}

// True when the two tables agree in every field a running call is bound
// by: which entries there are, in which order, of which type and usage,
// with which default. Descriptions and styles are texts the student reads.
template <typename Table>
bool sameBindings(const Table &a, const Table &b, std::initializer_list<std::size_t> fields)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        for (std::size_t f : fields)
            if (a[i][f] != b[i][f])
                return false;
    return true;
}

// The value a single value of type dataType is registered with (see
// registeredValue); any other shape has no value entry and takes anything.
std::optional<QString> entryValue(const QString &dataType, const QString &value)
{
    const Shape shape = shapeOf(dataType);
    if (!shape.dims.isEmpty() || !isAtomic(shape.base))
        return value;
    return registeredValue(shape.base, value);
}

// Registers a member of type dataType with the tag lists: its type, its
// style (the type's own when none is given), a single value's entry and a
// timer's, counter's or control's. registered is what entryValue gave for
// the member's value, which every caller asks before it changes anything.
void enrolMember(TagTables &lists, const QString &member, const QString &dataType, const QString &style,
                 const QString &registered)
{
    const Shape shape = shapeOf(dataType);
    AddToListOfDTs(lists, member, dataType);
    AddToListOfStyles(lists, member, orDefault(style, defaultStyle(shape.base)));
    // entryValue read it with this very registration on a scratch list, so
    // the entry takes it.
    if (shape.dims.isEmpty() && isAtomic(shape.base))
        (void)AddToArrays(lists, member, shape.base, registered);
    if (shape.base == u"TIMER")
        AddToTimerT4(lists, member);
    else if (shape.base == u"COUNTER")
        AddToCounterC5(lists, member);
    else if (shape.base == u"CONTROL")
        AddToControlR6(lists, member);
}

// The path and the value type of each row appendMembers builds for base
// below prefix, in the same order: a row's value is found again by its
// path when the type's layout changes around it.
struct RowPath {
    QString path;
    QString type; // the value's type: an element row's is its array's
};
void appendMemberPaths(const TypeTables &types, std::vector<RowPath> &out, const QString &base, const QString &prefix)
{
    const std::vector<QString> fixed = fixedMembers(base);
    for (std::size_t k = 0; k < fixed.size(); ++k)
        out.push_back({prefix + u'.' + fixed[k], k < 2 ? QStringLiteral("DINT") : QStringLiteral("BOOL")});
    if (!fixed.empty())
        return;
    if (IsAOI(types, base)) {
        for (std::size_t i = 1; i < types.AOIPars.size(); ++i) {
            const AOIParRow &p = types.AOIPars[i];
            if (p[parfield::Owner] == base && p[parfield::Usage] != u"InOut")
                out.push_back({prefix + u'.' + p[parfield::Name], p[parfield::DataType]});
        }
        return;
    }
    for (std::size_t i = 1; i < types.UDTData.size(); ++i) {
        if (types.UDTData[i][udtfield::Name] != base)
            continue;
        for (std::size_t k = i + 1; k < types.UDTData.size() && !types.UDTData[k][udtfield::MemberName].isEmpty();
             ++k) {
            const UDTRow &m = types.UDTData[k];
            const QString type = m[udtfield::DataType] == u"BIT" ? QStringLiteral("BOOL") : m[udtfield::DataType];
            const QString dims = m[udtfield::Dimensions].trimmed() == u"0" ? QString() : m[udtfield::Dimensions].trimmed();
            const QString path = prefix + u'.' + m[udtfield::MemberName];
            out.push_back({path, type});
            if (!dims.isEmpty()) {
                for (const QString &index : aoi::elementNames(QString(), dims)) {
                    if (index.isEmpty())
                        continue;
                    out.push_back({path + index, type});
                    if (!isAtomic(type))
                        appendMemberPaths(types, out, type, path + index);
                }
                continue;
            }
            if (!isAtomic(type))
                appendMemberPaths(types, out, type, path);
        }
        return;
    }
}

// The element subscripts of a local tag's dimensions text ("3", "2,4", "2 3 4"), in row
// order: "[0]", "[1]" ... or "[0,0]", "[0,1]" ...; an empty list for a single value ("" or
// "0"), nothing for a shape no local tag may have (over three dimensions, or one below 1).
std::optional<QStringList> elementSubscripts(const QString &dims)
{
    QList<int> counts;
    for (const QString &part : QString(dims).replace(u',', u' ').split(u' ', Qt::SkipEmptyParts))
        counts << part.toInt();
    if (counts.isEmpty() || (counts.size() == 1 && counts.front() == 0))
        return QStringList{};
    if (counts.size() > 3 || std::any_of(counts.begin(), counts.end(), [](int n) { return n < 1; }))
        return std::nullopt;
    const qsizetype shown = counts.size();
    while (counts.size() < 3)
        counts << 1;
    QStringList out;
    for (int i = 0; i < counts[0]; ++i)
        for (int j = 0; j < counts[1]; ++j)
            for (int k = 0; k < counts[2]; ++k) {
                QStringList subs{QString::number(i)};
                if (shown > 1)
                    subs << QString::number(j);
                if (shown > 2)
                    subs << QString::number(k);
                out << u'[' + subs.join(u',') + u']';
            }
    return out;
}

// The paths of the rows newLocalTagRowsBelowEntry builds, in its order.
std::vector<RowPath> localTagRowPaths(const TypeTables &types, const QString &base, const QString &dims)
{
    std::vector<RowPath> out;
    const std::optional<QStringList> elements = elementSubscripts(dims);
    if (!elements)
        return out;
    if (elements->isEmpty())
        appendMemberPaths(types, out, base, {});
    for (const QString &element : *elements) {
        out.push_back({element, base});
        appendMemberPaths(types, out, base, element);
    }
    return out;
}

// True when a value of base holds one of typeName, at any depth.
bool holdsType(const TypeTables &types, const QString &base, const QString &typeName, int depth = 0)
{
    if (base.compare(typeName, Qt::CaseInsensitive) == 0)
        return true;
    if (depth > 16)
        return false;
    for (std::size_t i = 1; i < types.UDTData.size(); ++i) {
        if (types.UDTData[i][udtfield::Name] != base)
            continue;
        for (std::size_t k = i + 1; k < types.UDTData.size() && !types.UDTData[k][udtfield::MemberName].isEmpty(); ++k)
            if (holdsType(types, types.UDTData[k][udtfield::DataType], typeName, depth + 1))
                return true;
        return false;
    }
    return false;
}

} // namespace

std::vector<AOITagRow> newLocalTagRowsBelowEntry(const TypeTables &types, const QString &base, const QString &dims,
                                                 const QString &style)
{
    std::vector<AOITagRow> rows;
    const std::map<QString, QString> none;
    const std::optional<QStringList> elements = elementSubscripts(dims);
    if (!elements)
        return rows;
    if (elements->isEmpty())
        appendMembers(types, rows, base, {}, none);
    for (const QString &element : *elements) {
        AOITagRow r{};
        r[aoitagfield::Index] = element;
        r[aoitagfield::Value] = defaultValue(base);
        r[aoitagfield::Radix] = styleOf(style, base);
        rows.push_back(r);
        appendMembers(types, rows, base, {}, none);
    }
    return rows;
}

MemberResult AoiMemberStore::rewrite(MemberRequest rq)
{
    TypeTables &types = m_sim.Types;
    if (rq.aoi.isEmpty() || !IsAOI(types, rq.aoi))
        return {false, false, QStringLiteral("Varnholt"),
                memberRefusalText(rq.name, QStringLiteral("The instruction '%1' does not exist.").arg(rq.aoi))};
    MemberResult checked = validateMember(types, rq);
    if (!checked.accepted)
        return checked;

    const bool local = rq.usage == u"Local" || rq.usage == u"Local Tag";
    const QString &orig = rq.originalName;

    // The old entry, wherever it is.
    std::size_t oldPar = 0, oldTag = 0, oldTagEnd = 0;
    for (std::size_t i = 1; !orig.isEmpty() && i < types.AOIPars.size() && !oldPar; ++i)
        if (types.AOIPars[i][parfield::Owner] == rq.aoi && types.AOIPars[i][parfield::Name] == orig)
            oldPar = i;
    for (std::size_t i = 1; !orig.isEmpty() && i < types.AOITags.size() && !oldTag; ++i)
        if (types.AOITags[i][aoitagfield::Owner] == rq.aoi && types.AOITags[i][aoitagfield::Name] == orig) {
            oldTag = i;
            oldTagEnd = i + CountAOITagRows(types, i);
        }
    // The old members' defaults carry over while the type stays.
    std::map<QString, QString> oldFixed;
    const bool sameType = oldTag && types.AOITags[oldTag][aoitagfield::DataType] == shapeOf(rq.dataType).base;
    for (std::size_t i = oldTag + 1; sameType && i < oldTagEnd; ++i)
        oldFixed.emplace(types.AOITags[i][aoitagfield::Name], types.AOITags[i][aoitagfield::Value]);

    // The definition rows, aside.
    QStringList nestedRefusals;
    AOIParTable pars = types.AOIPars;
    AOITagTable tags = types.AOITags;
    if (local) {
        const std::vector<AOITagRow> rows = localTagRows(types, rq, oldFixed, &nestedRefusals);
        // A structured member its own checks refuse would take no member
        // rows, and every reader of the tag's rows (the instances' rows, the
        // data image, the save) goes by the type's layout: the members after
        // it would be lost. The check's words name the member instead.
        if (!nestedRefusals.isEmpty())
            return {false, false, QStringLiteral("Varnholt"), nestedRefusals.front()};
        if (oldTag) {
            tags.erase(tags.begin() + static_cast<std::ptrdiff_t>(oldTag),
                       tags.begin() + static_cast<std::ptrdiff_t>(oldTagEnd));
            insertRows(tags, oldTag, rows);
        } else {
            insertRows(tags, blockEnd(tags, rq.aoi), rows);
        }
        if (oldPar)
            DeleteFromAOIPars(pars, rq.aoi, orig);
    } else {
        if (oldPar) {
            pars[oldPar] = parameterRow(rq, &types.AOIPars[oldPar]);
        } else {
            insertRows(pars, blockEnd(pars, rq.aoi), {parameterRow(rq, nullptr)});
        }
        if (oldTag)
            DeleteLTFromAOITags(tags, rq.aoi, orig);
    }
    keepSpare(pars);
    keepSpare(tags);
    if (pars == types.AOIPars && tags == types.AOITags)
        return {true, false, {}, {}};
    if (m_sim.ScanningIsOn
        && !(sameBindings(pars, types.AOIPars,
                          {parfield::Owner, parfield::Name, parfield::DataType, parfield::Dimensions, parfield::Usage,
                           parfield::Required, parfield::Visible, parfield::Value})
             && sameBindings(tags, types.AOITags,
                             {aoitagfield::Owner, aoitagfield::Name, aoitagfield::DataType, aoitagfield::Dimensions,
                              aoitagfield::Value, aoitagfield::Index}))) {
        // The running calls hold their operands and values bound to the
        // entries as they are; a description or a style binds nothing.
        return {false, false, QStringLiteral("Varnholt"), memberRefusalText(rq.name, kGoOfflineToChangeAOI)};
    }
    // The project with the definition as it would be, judged as the open
    // judges a file: the instances' data and every default the save writes.
    {
        TypeTables after = types;
        after.AOIPars = pars;
        after.AOITags = tags;
        if (const QString refused = checkProjectChange(m_sim, after); !refused.isEmpty())
            return {false, false, QStringLiteral("Varnholt"), memberRefusalText(rq.name, refused)};
    }

    // The plan of the rewritten definition gives the instance rows of the
    // local tag, as the record builders write them.
    std::vector<PlannedTagRow> planned;
    if (local) {
        TypeTables after;
        after.AOIDefns = types.AOIDefns;
        after.AOIPars = pars;
        after.AOITags = tags;
        after.UDTData = types.UDTData;
        const DefinitionPlan plan = planDefinition(after, rq.aoi, PlanPolicy::Rebuild);
        const QString own = u'.' + rq.name;
        bool inEntry = false;
        for (const PlannedTagRow &p : plan.locals) {
            if (p.own)
                inEntry = p.suffix == own;
            if (inEntry)
                planned.push_back(p);
        }
    }

    // The instances, each run of AOIProps rows of the instruction; the old
    // entry's rows read before they are replaced.
    const PropTable &props = m_sim.AOIProps;
    InstanceBuild b;
    b.props.reserve(props.size() + 64);
    b.props.push_back(props.empty() ? PropRow{} : props[0]);
    QSet<QString> seen;
    const std::size_t propEnd = lastDataRow(props);
    const Shape newShape = shapeOf(rq.dataType);
    for (std::size_t i = 1; i < propEnd;) {
        const PropRow &head = props[i];
        const bool ours = head[propfield::Aoi] == rq.aoi && !head[propfield::Instance].isEmpty();
        if (!ours) {
            b.props.push_back(head);
            ++i;
            continue;
        }
        const InstanceKey key{rq.aoi, head[propfield::Instance]};
        if (!seen.contains(key.instance)) {
            seen.insert(key.instance);
            b.instances.push_back(key.instance);
        }
        bool placed = false;
        for (; i < propEnd && key.owns(props[i]); ++i) {
            const PropRow &r = props[i];
            const bool entry = (!orig.isEmpty() && r[propfield::Member] == orig) || r[propfield::Member] == rq.name;
            if (!entry) {
                b.props.push_back(r);
                continue;
            }
            OldInstance &o = b.old[key.instance];
            o.type = fullType(r[propfield::DataType], r[propfield::Dimensions]);
            o.value = r[propfield::Value];
            if (local || placed)
                continue;
            PropRow n = r;
            const AOIParRow def = parameterRow(rq, nullptr);
            for (std::size_t f : {propfield::Member, propfield::DataType, propfield::Description, propfield::Dimensions,
                                  propfield::Radix, propfield::Required, propfield::Usage, propfield::Visible})
                n[f] = def[f];
            // A value of the old type is none of the new one; without a
            // default given, a single value takes its type's own.
            if (o.type != rq.dataType) {
                const bool single = newShape.dims.isEmpty() && isAtomic(newShape.base);
                n[propfield::Value] = !rq.value.isEmpty() ? rq.value : single ? defaultValue(newShape.base) : kNoValue;
            }
            b.props.push_back(n);
            placed = true;
        }
        if (!local && !placed) {
            PropRow n{};
            const AOIParRow def = parameterRow(rq, nullptr);
            for (std::size_t f : {propfield::Aoi, propfield::Member, propfield::DataType, propfield::Description,
                                  propfield::Dimensions, propfield::Radix, propfield::Required, propfield::Usage,
                                  propfield::Visible})
                n[f] = def[f];
            n[propfield::Value] = rq.value.isEmpty() ? kNoValue : rq.value;
            n[propfield::Instance] = key.instance;
            n[propfield::Depth] =
                key.instance.contains(u'[') ? QStringLiteral("UDTMember3") : QStringLiteral("UDTMember2");
            b.props.push_back(n);
        }
    }
    closeWithSpare(b.props);

    // The local-tag rows of every instance: the old entry's rows replaced
    // where they stand, a new entry at the end of the instance's rows.
    const InstanceTagTable &itags = m_sim.AOIInstanceTags;
    b.tags.reserve(itags.size() + planned.size() * b.instances.size());
    b.tags.push_back(itags.empty() ? InstanceTagRow{} : itags[0]);
    QSet<QString> withRows;
    const std::size_t tagEnd = lastDataRow(itags);
    for (std::size_t i = 1; i < tagEnd;) {
        const InstanceTagRow &head = itags[i];
        if (head[instfield::Aoi] != rq.aoi || head[instfield::Instance].isEmpty()) {
            b.tags.push_back(head);
            ++i;
            continue;
        }
        const InstanceKey key{rq.aoi, head[instfield::Instance]};
        withRows.insert(key.instance);
        if (!seen.contains(key.instance)) {
            seen.insert(key.instance);
            b.instances.push_back(key.instance);
        }
        bool placed = false;
        while (i < tagEnd && key.ownsBlock(itags[i])) {
            const std::size_t n = CountInstanceTagRows(itags, i);
            const QString path = itags[i][instfield::Path];
            const QString oldPath = key.instance + u'.' + orig;
            const bool entry = (!orig.isEmpty() && path == oldPath) || path == key.instance + u'.' + rq.name;
            if (!entry) {
                b.tags.insert(b.tags.end(), itags.begin() + static_cast<std::ptrdiff_t>(i),
                              itags.begin() + static_cast<std::ptrdiff_t>(i + n));
                i += n;
                continue;
            }
            OldInstance &o = b.old[key.instance];
            o.type = fullType(itags[i][instfield::DataType], itags[i][instfield::Dimensions]);
            o.value = itags[i][instfield::Value];
            const QString prefix = path;
            for (std::size_t k = i; k < i + n; ++k) {
                const QString &p = itags[k][instfield::Path];
                if (p.startsWith(prefix))
                    o.byRest.emplace(p.mid(prefix.size()), std::pair{itags[k][instfield::DataType],
                                                                     itags[k][instfield::Value]});
            }
            if (local && !placed) {
                const auto rows = instanceLocalRows(planned, rq.aoi, key.instance, rq.name, newShape.base, &o);
                b.tags.insert(b.tags.end(), rows.begin(), rows.end());
                placed = true;
            }
            i += n;
        }
        if (local && !placed) {
            const auto rows = instanceLocalRows(planned, rq.aoi, key.instance, rq.name, newShape.base, nullptr);
            b.tags.insert(b.tags.end(), rows.begin(), rows.end());
        }
    }
    // Instances without any local-tag rows get theirs too.
    for (const QString &instance : b.instances)
        if (local && !withRows.contains(instance)) {
            const auto rows = instanceLocalRows(planned, rq.aoi, instance, rq.name, newShape.base, nullptr);
            b.tags.insert(b.tags.end(), rows.begin(), rows.end());
        }
    closeWithSpare(b.tags);

    // The value each instance's member is registered with: the one it held
    // while the type stays (as a project read keeps it, "16#0000_0041" too),
    // else the new default, which the validator has read. A held text that
    // is no value of the type names the tag an InOut passes, whose value is
    // that tag's: the member's own entry takes the default, as an open gives it.
    std::map<QString, QString> registered;
    const QString fresh = rq.value.isEmpty() ? defaultValue(newShape.base) : rq.value;
    for (const QString &instance : b.instances) {
        const auto old = b.old.find(instance);
        QString value = fresh;
        if (old != b.old.end() && old->second.type == rq.dataType && !old->second.value.isEmpty()
            && old->second.value != kNoValue)
            value = old->second.value;
        std::optional<QString> entry = entryValue(rq.dataType, value);
        if (!entry)
            entry = entryValue(rq.dataType, value = fresh);
        if (!entry)
            return {false, false, QStringLiteral("Varnholt"),
                    memberRefusalText(rq.name, QStringLiteral("The value '%1' of %2 is not a valid %3.")
                                                   .arg(value, instance + u'.' + rq.name, newShape.base))};
        registered.emplace(instance, *entry);
    }

    // Everything is built: swap it in.
    types.AOIPars = std::move(pars);
    types.AOITags = std::move(tags);
    // The instruction's stored size follows its members, as Apply in its
    // window keeps it: the organizer's quick view and the save read it.
    if (const ImageResult size = CalcBytesAOI(types, rq.aoi); size.ok())
        for (std::size_t i = 1; i < types.AOIDefns.size(); ++i)
            if (types.AOIDefns[i][defnfield::Name] == rq.aoi)
                types.AOIDefns[i][defnfield::ByteSize] = size.sizeText();
    m_sim.AOIProps = std::move(b.props);
    m_sim.AOIInstanceTags = std::move(b.tags);

    // The tag lists: the old member retired by the type the tables held, the
    // new one registered once.
    TagTables &lists = m_sim.Tags;
    for (const QString &instance : b.instances) {
        const QString member = instance + u'.' + rq.name;
        const auto old = b.old.find(instance);
        for (const QString &gone : {instance + u'.' + orig, member}) {
            if (gone.endsWith(u'.'))
                continue;
            const QString oldType =
                old != b.old.end() && gone != member ? old->second.type : (gone == member ? rq.dataType : QString());
            DelFromListOfDTs(lists, gone);
            DelFromListOfStyles(lists, gone);
            for (const QString &t : {oldType, rq.dataType}) {
                const Shape s = shapeOf(t);
                if (s.dims.isEmpty() && isAtomic(s.base))
                    DelFromArrays(lists, gone, s.base);
                if (s.base == u"TIMER")
                    DelFromTimerT4(lists, gone);
                else if (s.base == u"COUNTER")
                    DelFromCounterC5(lists, gone);
                else if (s.base == u"CONTROL")
                    DelFromControlR6(lists, gone);
            }
        }
        enrolMember(lists, member, rq.dataType, rq.style, registered.at(instance));
    }
    return {true, true, {}, {}};
}

namespace {

// The registrations a member of type dataType has with the tag lists.
void retireMember(TagTables &lists, const QString &member, const QString &dataType)
{
    DelFromListOfDTs(lists, member);
    DelFromListOfStyles(lists, member);
    const Shape s = shapeOf(dataType);
    if (s.dims.isEmpty() && isAtomic(s.base))
        DelFromArrays(lists, member, s.base);
    if (s.base == u"TIMER")
        DelFromTimerT4(lists, member);
    else if (s.base == u"COUNTER")
        DelFromCounterC5(lists, member);
    else if (s.base == u"CONTROL")
        DelFromControlR6(lists, member);
}

} // namespace

AoiMemberStore::Gained AoiMemberStore::addGainedMembers(const QString &aoi, const QSet<QString> &gained)
{
    if (aoi.isEmpty() || gained.isEmpty() || !IsAOI(m_sim.Types, aoi))
        return {};
    PropTable &props = m_sim.AOIProps;
    InstanceTagTable &itags = m_sim.AOIInstanceTags;
    std::vector<QString> instances;
    QSet<QString> seen;
    for (std::size_t i = 1; i < props.size(); ++i)
        if (props[i][propfield::Aoi] == aoi && !props[i][propfield::Instance].isEmpty()
            && !seen.contains(props[i][propfield::Instance])) {
            seen.insert(props[i][propfield::Instance]);
            instances.push_back(props[i][propfield::Instance]);
        }
    if (instances.empty())
        return {};
    const DefinitionPlan plan = planDefinition(m_sim.Types, aoi, PlanPolicy::Rebuild);
    // A stored default, as Apply stored it; none gives the type's own.
    const auto entryOf = [](const QString &type, const QString &value) {
        return entryValue(type, value.isEmpty() || value == kNoValue ? defaultValue(shapeOf(type).base) : value);
    };
    // Every default is read before any instance gets a record: the cell
    // editor lets a REAL default past single precision ("1e39") through,
    // and an instance member registered without its value would read as
    // nothing at all.
    const auto refusal = [](const QString &name, const QString &value, const QString &type) {
        return QStringLiteral("The default '%1' of '%2' is not a valid %3.").arg(value, name, shapeOf(type).base);
    };
    for (const ParameterPlan &p : plan.parameters) {
        const AOIParRow &par = *p.row;
        const QString type = fullType(par[parfield::DataType], par[parfield::Dimensions]);
        if (gained.contains(par[parfield::Name]) && !entryOf(type, par[parfield::Value]))
            return {0, refusal(par[parfield::Name], par[parfield::Value], type)};
    }
    for (std::size_t t = 1; t < m_sim.Types.AOITags.size(); ++t) {
        const AOITagRow &tag = m_sim.Types.AOITags[t];
        const QString type = fullType(tag[aoitagfield::DataType], tag[aoitagfield::Dimensions]);
        if (tag[aoitagfield::Owner] == aoi && gained.contains(tag[aoitagfield::Name])
            && !entryOf(type, tag[aoitagfield::Value]))
            return {0, refusal(tag[aoitagfield::Name], tag[aoitagfield::Value], type)};
    }
    closeWithSpare(props);
    closeWithSpare(itags);
    TagTables &lists = m_sim.Tags;
    const auto enrol = [&lists, &entryOf](const QString &member, const QString &type, const QString &style,
                                          const QString &value) {
        // Read above, before anything changed.
        enrolMember(lists, member, type, style, entryOf(type, value).value_or(QString()));
    };
    std::size_t added = 0;
    for (const QString &instance : instances) {
        const InstanceKey key{aoi, instance};
        // The parameters: after the instance's last parameter record.
        std::set<QString> held;
        std::size_t last = 0;
        for (std::size_t i = 1; i < props.size(); ++i)
            if (key.owns(props[i])) {
                held.insert(props[i][propfield::Member]);
                last = i;
            }
        std::vector<PropRow> records;
        for (const ParameterPlan &p : plan.parameters) {
            const AOIParRow &par = *p.row;
            if (!gained.contains(par[parfield::Name]) || held.count(par[parfield::Name]))
                continue;
            PropRow r{};
            r[propfield::Aoi] = aoi;
            for (std::size_t f : {propfield::Member, propfield::DataType, propfield::Description,
                                  propfield::Dimensions, propfield::Radix, propfield::DataFormat, propfield::Length,
                                  propfield::ForceValue, propfield::Index, propfield::AliasFor, propfield::BaseTag})
                r[f] = par[f];
            r[propfield::Required] = p.required ? QStringLiteral("true") : QStringLiteral("false");
            r[propfield::Visible] = p.visible ? QStringLiteral("true") : QStringLiteral("false");
            r[propfield::Usage] = p.usage;
            r[propfield::Value] = par[parfield::Value].isEmpty() ? kNoValue : par[parfield::Value];
            r[propfield::Instance] = instance;
            r[propfield::Depth] = QStringLiteral("UDTMember2");
            enrol(instance + u'.' + par[parfield::Name], fullType(par[parfield::DataType], par[parfield::Dimensions]),
                  par[parfield::Radix], par[parfield::Value]);
            records.push_back(r);
        }
        props.insert(props.begin() + static_cast<std::ptrdiff_t>(last + 1), records.begin(), records.end());
        added += records.size();

        // The local tags: each block the instance lacks, after its last one.
        PropTable noProps;
        InstanceTagTable planned;
        InstanceRowWriter out(noProps, planned);
        plan.emitLocals(out, instance);
        std::set<QString> paths;
        std::size_t end = 0;
        for (std::size_t i = 1; i < itags.size(); ++i)
            if (key.ownsBlock(itags[i])) {
                paths.insert(itags[i][instfield::Path]);
                end = i + CountInstanceTagRows(itags, i);
            }
        if (end == 0)
            end = itags.size() - 1; // in front of the spare
        std::vector<InstanceTagRow> blocks;
        for (std::size_t i = 1; i < planned.size();) {
            const std::size_t n = std::max<std::size_t>(1, CountInstanceTagRows(planned, i));
            const InstanceTagRow &own = planned[i];
            if (!own[instfield::Aoi].isEmpty() && !paths.count(own[instfield::Path])
                && gained.contains(own[instfield::Path].mid(instance.size() + 1))) {
                blocks.insert(blocks.end(), planned.begin() + static_cast<std::ptrdiff_t>(i),
                              planned.begin() + static_cast<std::ptrdiff_t>(std::min(i + n, planned.size())));
                const QString name = own[instfield::Path].mid(instance.size() + 1);
                for (std::size_t t = 1; t < m_sim.Types.AOITags.size(); ++t) {
                    const AOITagRow &tag = m_sim.Types.AOITags[t];
                    if (tag[aoitagfield::Owner] == aoi && tag[aoitagfield::Name] == name) {
                        enrol(own[instfield::Path], fullType(tag[aoitagfield::DataType], tag[aoitagfield::Dimensions]),
                              tag[aoitagfield::Radix], tag[aoitagfield::Value]);
                        break;
                    }
                }
                ++added;
            }
            i += n;
        }
        itags.insert(itags.begin() + static_cast<std::ptrdiff_t>(end), blocks.begin(), blocks.end());
    }
    closeWithSpare(props);
    closeWithSpare(itags);
    return {added, {}};
}

AoiMemberStore::Retyped AoiMemberStore::followRetypedParameters(const QString &aoi)
{
    if (aoi.isEmpty() || !IsAOI(m_sim.Types, aoi))
        return {};
    const AOIParTable &pars = m_sim.Types.AOIPars;
    std::map<QString, const AOIParRow *> defined;
    for (std::size_t i = 1; i < pars.size(); ++i)
        if (pars[i][parfield::Owner] == aoi && !pars[i][parfield::Name].isEmpty())
            defined.emplace(pars[i][parfield::Name], &pars[i]);
    struct Change {
        std::size_t row;
        QString oldType, newType, value, registered;
    };
    std::vector<Change> changes;
    PropTable &props = m_sim.AOIProps;
    for (std::size_t i = 1; i < props.size(); ++i) {
        const PropRow &r = props[i];
        if (r[propfield::Aoi] != aoi || r[propfield::Instance].isEmpty())
            continue;
        const auto def = defined.find(r[propfield::Member]);
        if (def == defined.end())
            continue;
        const AOIParRow &par = *def->second;
        const QString oldType = fullType(r[propfield::DataType], r[propfield::Dimensions]);
        const QString newType = fullType(par[parfield::DataType], par[parfield::Dimensions]);
        if (oldType == newType)
            continue;
        const bool bound = par[parfield::Usage] == u"InOut";
        const QString &given = par[parfield::Value];
        const QString base = shapeOf(newType).base;
        QString value = bound ? r[propfield::Value] : given;
        if (!bound && (value.isEmpty() || value == kNoValue))
            value = isAtomic(base) && shapeOf(newType).dims.isEmpty() ? defaultValue(base) : kNoValue;
        // Every value is read before any record changes. A bound record's
        // member is registered with its type's default, as an open gives it.
        const std::optional<QString> registered =
            entryValue(newType, bound || value == kNoValue ? defaultValue(base) : value);
        if (!registered)
            return {0, QStringLiteral("The default '%1' of '%2' is not a valid %3.")
                           .arg(value, par[parfield::Name], base)};
        changes.push_back({i, oldType, newType, value, *registered});
    }
    TagTables &lists = m_sim.Tags;
    for (const Change &c : changes) {
        PropRow &r = props[c.row];
        const AOIParRow &par = *defined.at(r[propfield::Member]);
        const QString member = r[propfield::Instance] + u'.' + r[propfield::Member];
        r[propfield::DataType] = par[parfield::DataType];
        r[propfield::Dimensions] = par[parfield::Dimensions];
        r[propfield::Radix] = par[parfield::Radix];
        r[propfield::Value] = c.value;
        retireMember(lists, member, c.oldType);
        enrolMember(lists, member, c.newType, par[parfield::Radix], c.registered);
    }
    return {changes.size(), {}};
}

namespace {

// A member of an instance renamed: its registrations with the tag lists move
// from the old path to the new one with its type, style and value.
struct MovedMember {
    QString from, unto, type, style, value;
};
// Every old name leaves the lists before any new one comes in, so two
// members that swap their names keep each its own value.
void moveRegistrations(TagTables &lists, const std::vector<MovedMember> &moved)
{
    for (const MovedMember &m : moved)
        retireMember(lists, m.from, m.type);
    for (const MovedMember &m : moved)
        enrolMember(lists, m.unto, m.type, m.style, entryValue(m.type, m.value).value_or(QString()));
}

} // namespace

std::size_t AoiMemberStore::renameParameters(const QString &aoi, const std::map<QString, QString> &renames)
{
    if (aoi.isEmpty() || renames.empty())
        return 0;
    std::vector<MovedMember> moved;
    TagTables &lists = m_sim.Tags;
    for (std::size_t i = 1; i < m_sim.AOIProps.size(); ++i) {
        PropRow &r = m_sim.AOIProps[i];
        if (r[propfield::Aoi] != aoi || r[propfield::Instance].isEmpty())
            continue;
        const auto to = renames.find(r[propfield::Member]);
        if (to == renames.end() || to->second == to->first)
            continue;
        const QString &instance = r[propfield::Instance];
        const QString from = instance + u'.' + to->first;
        moved.push_back({from, instance + u'.' + to->second, fullType(r[propfield::DataType], r[propfield::Dimensions]),
                         LookUpStyle(lists, from), r[propfield::Value]});
        r[propfield::Member] = to->second;
    }
    moveRegistrations(lists, moved);
    return moved.size();
}

std::size_t AoiMemberStore::renameLocalTags(const QString &aoi, const std::map<QString, QString> &renames)
{
    if (aoi.isEmpty() || renames.empty())
        return 0;
    std::vector<MovedMember> moved;
    TagTables &lists = m_sim.Tags;
    InstanceTagTable &itags = m_sim.AOIInstanceTags;
    const std::size_t end = lastDataRow(itags);
    for (std::size_t i = 1; i < end;) {
        const InstanceTagRow &head = itags[i];
        const QString instance = head[instfield::Instance];
        if (head[instfield::Aoi] != aoi || instance.isEmpty()) {
            ++i;
            continue;
        }
        const std::size_t n = std::max<std::size_t>(1, CountInstanceTagRows(itags, i));
        const QString prefix = instance + u'.';
        const QString &path = head[instfield::Path];
        const auto to = path.startsWith(prefix) ? renames.find(path.mid(prefix.size())) : renames.end();
        if (to == renames.end() || to->second == to->first) {
            i += n;
            continue;
        }
        const QString from = prefix + to->first, unto = prefix + to->second;
        moved.push_back({from, unto, fullType(head[instfield::DataType], head[instfield::Dimensions]),
                         LookUpStyle(lists, from), head[instfield::Value]});
        // The tag's own row and the rows of its elements and members.
        for (std::size_t k = i; k < std::min(i + n, end); ++k) {
            QString &p = itags[k][instfield::Path];
            if (p.startsWith(from) && (p.size() == from.size() || p[from.size()] == u'.' || p[from.size()] == u'['))
                p = unto + p.mid(from.size());
        }
        i += n;
    }
    moveRegistrations(lists, moved);
    return moved.size();
}

std::vector<QString> callOperandNames(const TypeTables &types, const QString &aoi)
{
    std::vector<QString> names;
    for (std::size_t i = 1; i < types.AOIPars.size(); ++i) {
        const AOIParRow &r = types.AOIPars[i];
        if (r[parfield::Owner] == aoi && !r[parfield::Name].isEmpty() && parameterHasOperand(r))
            names.push_back(r[parfield::Name]);
    }
    return names;
}

std::size_t AoiMemberStore::reshapeCalls(const QString &aoi, const std::vector<QString> &before,
                                         const std::map<QString, QString> &renamed)
{
    if (aoi.isEmpty())
        return 0;
    std::vector<QString> was = before;
    for (QString &name : was)
        if (const auto to = renamed.find(name); to != renamed.end())
            name = to->second;
    const std::vector<QString> now = callOperandNames(m_sim.Types, aoi);
    if (was == now)
        return 0;
    // What a parameter new to the calls is given.
    std::vector<QString> fresh;
    for (const QString &name : now) {
        QString text = QStringLiteral("?");
        for (std::size_t i = 1; i < m_sim.Types.AOIPars.size(); ++i) {
            const AOIParRow &r = m_sim.Types.AOIPars[i];
            if (r[parfield::Owner] != aoi || r[parfield::Name] != name)
                continue;
            if (!parameterRequired(r) && r[parfield::Usage] != u"InOut")
                text = r[parfield::Value].isEmpty() ? defaultValue(r[parfield::DataType]) : r[parfield::Value];
            break;
        }
        fresh.push_back(text.isEmpty() ? QStringLiteral("?") : text);
    }
    std::size_t calls = 0;
    LadderGrid &grid = m_sim.Routines.LADS;
    for (int p = 1; p < int(grid.programs.size()); ++p) {
        auto &routines = grid.programs[std::size_t(p)].routines;
        for (int r = 1; r < int(routines.size()); ++r) {
            auto &rungs = routines[std::size_t(r)].rungs;
            for (int n = 0; n < int(rungs.size()); ++n) {
                LadderRung &rung = rungs[std::size_t(n)];
                if (rung.keptAsText())
                    continue;
                const LadderRung unchanged = rung;
                std::size_t changed = 0;
                for (std::size_t e = 1; e < rung.cells.size(); ++e) {
                    QString &element = rung.cells[e];
                    if (branchMark(element) != BranchMark::None || elementMnemonic(element) != aoi)
                        continue;
                    const QStringList ops = splitOperands(elementOperandList(element));
                    if (ops.isEmpty())
                        continue;
                    QStringList laid{ops.front()};
                    for (std::size_t k = 0; k < now.size(); ++k) {
                        const auto at = std::find(was.begin(), was.end(), now[k]);
                        const qsizetype from = at == was.end() ? -1 : qsizetype(at - was.begin()) + 1;
                        laid << (from > 0 && from < ops.size() ? ops[from] : fresh[k]);
                    }
                    const QString text = joinElement(aoi, laid);
                    if (text != element) {
                        element = text;
                        ++changed;
                    }
                }
                if (changed == 0)
                    continue;
                try {
                    writeBackRungAt(m_sim, p, r, n);
                    calls += changed;
                } catch (const EditAbort &) {
                    // A rung the rebuild cannot write keeps its calls as
                    // they were, in the grid as in its text.
                    grid.programs[std::size_t(p)].routines[std::size_t(r)].rungs[std::size_t(n)] = unchanged;
                }
            }
        }
    }
    return calls;
}

bool AoiMemberStore::remove(const QString &aoi, const QString &name)
{
    const QString entry = name.trimmed();
    if (aoi.isEmpty() || entry.isEmpty())
        return false;
    const TypeTables &types = m_sim.Types;
    QString type;
    for (std::size_t i = 1; i < types.AOIPars.size() && type.isEmpty(); ++i)
        if (types.AOIPars[i][parfield::Owner] == aoi && types.AOIPars[i][parfield::Name] == entry)
            type = fullType(types.AOIPars[i][parfield::DataType], types.AOIPars[i][parfield::Dimensions]);
    for (std::size_t i = 1; i < types.AOITags.size() && type.isEmpty(); ++i)
        if (types.AOITags[i][aoitagfield::Owner] == aoi && types.AOITags[i][aoitagfield::Name] == entry)
            type = fullType(types.AOITags[i][aoitagfield::DataType], types.AOITags[i][aoitagfield::Dimensions]);
    if (type.isEmpty())
        return false;
    // The instances, read before their rows go.
    std::vector<QString> instances;
    QSet<QString> seen;
    const auto note = [&](const QString &instance) {
        if (!instance.isEmpty() && !seen.contains(instance)) {
            seen.insert(instance);
            instances.push_back(instance);
        }
    };
    for (std::size_t i = 1; i < m_sim.AOIProps.size(); ++i)
        if (m_sim.AOIProps[i][propfield::Aoi] == aoi)
            note(m_sim.AOIProps[i][propfield::Instance]);
    for (std::size_t i = 1; i < m_sim.AOIInstanceTags.size(); ++i)
        if (m_sim.AOIInstanceTags[i][instfield::Aoi] == aoi)
            note(m_sim.AOIInstanceTags[i][instfield::Instance]);
    DeleteMemberEverywhere(m_sim, aoi, entry);
    for (const QString &instance : instances)
        retireMember(m_sim.Tags, instance + u'.' + entry, type);
    return true;
}

std::size_t followDataTypeChange(TypeTables &types, const UDTTable &before, const QString &typeName)
{
    TypeTables old = types;
    old.UDTData = before;
    std::size_t rebuilt = 0;
    AOITagTable &tags = types.AOITags;
    for (std::size_t i = 1; i < tags.dataEnd(); ++i) {
        if (tags[i][aoitagfield::Owner].isEmpty())
            continue;
        const QString base = tags[i][aoitagfield::DataType];
        if (isAtomic(base) || (!holdsType(types, base, typeName) && !holdsType(old, base, typeName)))
            continue;
        const QString dims = tags[i][aoitagfield::Dimensions];
        const std::size_t end = i + CountAOITagRows(types, i);
        // The values the default held, by their paths in the type as it was;
        // rows that do not line up with the old layout give nothing back.
        struct Kept {
            QString first;  // the value's type
            QString second; // the value
            QString radix;
        };
        std::map<QString, Kept> kept;
        const std::vector<RowPath> oldPaths = localTagRowPaths(old, base, dims);
        if (oldPaths.size() == end - i - 1)
            for (std::size_t k = 0; k < oldPaths.size(); ++k)
                kept.emplace(oldPaths[k].path.toLower(), Kept{oldPaths[k].type, tags[i + 1 + k][aoitagfield::Value],
                                                              tags[i + 1 + k][aoitagfield::Radix]});
        std::vector<AOITagRow> rows = newLocalTagRowsBelowEntry(types, base, dims, tags[i][aoitagfield::Radix]);
        const std::vector<RowPath> newPaths = localTagRowPaths(types, base, dims);
        for (std::size_t k = 0; k < rows.size() && k < newPaths.size(); ++k) {
            const auto was = kept.find(newPaths[k].path.toLower());
            if (was == kept.end())
                continue;
            if (!isAtomic(newPaths[k].type)) {
                // A structure's row keeps the style text it had (none, as read).
                rows[k][aoitagfield::Radix] = was->second.radix;
                continue;
            }
            if (!isAtomic(was->second.first))
                continue;
            // A member whose type changed keeps its number as the new type
            // holds it (DINT 7 becomes REAL 7.0); one it cannot hold takes
            // the type's default.
            if (const std::optional<QString> value = storedDefault(newPaths[k].type, was->second.second))
                rows[k][aoitagfield::Value] = newPaths[k].type == u"REAL" && !value->contains(u'.')
                                                      && !value->contains(u'e', Qt::CaseInsensitive)
                                                  ? *value + QStringLiteral(".0")
                                                  : *value;
        }
        tags.erase(tags.begin() + static_cast<std::ptrdiff_t>(i + 1), tags.begin() + static_cast<std::ptrdiff_t>(end));
        insertRows(tags, i + 1, rows);
        ++rebuilt;
        i += rows.size();
    }
    // The sizes as an open of the saved project gives them: the types that
    // hold the changed one and the instructions whose local tags do.
    StoreAOISizes(types);
    StoreSizesAfterOpen(types);
    StoreAOISizes(types);
    return rebuilt;
}

} // namespace varnholt::aoi
