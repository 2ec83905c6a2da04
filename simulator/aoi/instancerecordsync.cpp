#include "simulator/aoi/instancerecordsync.h"

#include "simulator/aoi/aoiprops.h"
#include "simulator/aoi/aoivaluescore.h"
#include "simulator/aoi/udttagdata.h"
#include "simulator/ladder/model/callarguments.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/db/lookups.h"
#include "simulator/tags/db/schema.h"
#include "simulator/tags/db/tagpath.h"
#include "simulator/tags/values/ladderhooks.h"
#include "simulator/tags/values/memorywrite.h"
#include "simulator/tags/values/tagtables.h"
#include "simulator/tags/values/valueaccess.h"

#include <QHash>

#include <algorithm>
#include <charconv>
#include <map>
#include <optional>
#include <vector>

namespace varnholt::aoi {

namespace {

// A value as a number, whatever radix its text is written in, as its type
// holds it.
QString numberOf(const QString &value, const QString &dataType) { return values::numberInType(value, dataType); }

// Tag names ignore letter case and blanks inside brackets.
QString pathKey(QStringView path) { return canonicalTagPath(path.trimmed()).toCaseFolded(); }

// The first row of the instance named root (its element subscript included);
// 0 when no record has that instance name. Records keep the name in its
// canonical form, as every tag row does.
std::size_t firstRowOf(const PropTable &props, const QString &root)
{
    for (std::size_t r = 1; r < props.size(); ++r)
        if (props[r][propfield::Instance].compare(root, Qt::CaseInsensitive) == 0)
            return r;
    return 0;
}

// The scope of the tag written when it is an instance of aoi (a tag of
// another type of the same name in the scope written has no records of its
// own); nullopt otherwise. Without a tag database the scope written.
std::optional<QString> writtenInstanceScope(Simulator &sim, const QString &root, bool controllerOnly,
                                            const QString &aoi)
{
    if (!sim.conn.isOpen())
        return controllerOnly ? QString(kControllerScope) : effectiveScope(sim.Tags);
    const QString base = root.section(u'[', 0, 0);
    const TagRowHit hit =
        findTagRow(sim.conn, controllerOnly ? base + kControllerMark : base, effectiveScope(sim.Tags));
    if (!(hit.status && hit.found && hit.level == 0 &&
          hit.row[u"DataType"].section(u'[', 0, 0).trimmed().compare(aoi, Qt::CaseInsensitive) == 0))
        return std::nullopt;
    return hit.row[u"Scope"];
}

} // namespace

namespace {

// Walks the records of the instance whose first row is first, giving visit
// each record that holds a value of its own (no InOut parameter, no
// structure or instruction row) with its path as the saved project nests
// them: the depth marker relative to the instance's own row, a member below
// the latest row a level up, an element row by its subscript. visit returns
// true to stop. Returns the row after the instance's last.
template <typename Visit>
std::size_t walkInstance(PropTable &props, std::size_t first, Visit &&visit)
{
    const InstanceKey key{props[first][propfield::Aoi], props[first][propfield::Instance]};
    std::vector<QString> at{key.instance};
    int base = 0;
    std::size_t r = first;
    for (; r < props.size() && key.owns(props[r]); ++r) {
        PropRow &row = props[r];
        const QString &name = row[propfield::Member];
        const QString &index = row[propfield::Index];
        const std::optional<int> depth = markerDepth(row[propfield::Depth]);
        if (name.isEmpty() && (r == first || index.isEmpty() || row[propfield::DataType] == key.aoi)) {
            if (r == first)
                base = depth.value_or(0);
            continue;
        }
        const int level = depth ? std::max(*depth - base, 1) : 1;
        if (std::size_t(level) > at.size())
            continue;
        at.resize(std::size_t(level));
        const QString own = name.isEmpty() ? at.back() + index : at.back() + u'.' + name;
        at.push_back(own);

        const QString &type = row[propfield::DataType];
        if (row[propfield::Usage] == u"InOut" || !detail::holdsValue(type))
            continue;
        if (visit(r, row, own))
            return r;
    }
    return r;
}

} // namespace

InstanceRecordStore StoreInstanceRecord(Simulator &sim, const QString &path, bool controllerOnly)
{
    const QString written = canonicalTagPath(path.trimmed());
    const qsizetype dot = written.indexOf(u'.');
    if (dot <= 0)
        return {};
    const QString root = written.left(dot);
    PropTable &props = sim.AOIProps;
    const std::size_t first = firstRowOf(props, root);
    if (first == 0)
        return {};
    const std::optional<QString> scope = writtenInstanceScope(sim, root, controllerOnly, props[first][propfield::Aoi]);
    if (!scope)
        return {};

    // A bit of an integer parameter ("V1.Code.3"): its record takes the
    // whole value.
    const QString wantKey = written.toCaseFolded();
    const qsizetype lastDot = written.lastIndexOf(u'.');
    const QString bitOf =
        lastDot > dot && !written.mid(lastDot + 1).isEmpty() &&
                std::all_of(written.begin() + lastDot + 1, written.end(), [](QChar c) { return c.isDigit(); })
            ? written.left(lastDot).toCaseFolded()
            : QString();

    InstanceRecordStore stored;
    (void)walkInstance(props, first, [&](std::size_t r, PropRow &row, const QString &own) {
        const QString ownKey = pathKey(own);
        if (ownKey != wantKey && !(ownKey == bitOf && detail::hasBits(row[propfield::DataType])))
            return false;
        const QString value = LookUpVal(sim, controllerOnly ? own + kControllerMark : own).trimmed();
        if (!value.isEmpty()) {
            row[propfield::Value] = value;
            stored = {r, value, *scope};
        }
        return true;
    });
    return stored;
}

namespace {

// The scope of every tag of an instruction type, by its name (case folded)
// and type, from one read of the base rows: the scope shown when it holds
// the tag, else a program that does, else the controller's.
std::map<QString, QString> instanceScopes(Simulator &sim)
{
    std::map<QString, QString> out;
    if (!sim.conn.isOpen())
        return out;
    const TagTable &base = tagTable(0);
    const platform::db::Rows rows =
        sim.conn.query(QStringLiteral("SELECT %1, %2, %3 FROM %4")
                           .arg(base.pathColumn, base.column(u"ProgName"), base.column(u"DataType"), base.table),
                       {});
    const QString shown = effectiveScope(sim.Tags);
    for (const platform::db::Row &r : rows.rows) {
        const QString key =
            r.at(0).trimmed().toCaseFolded() + u'\n' + r.at(2).section(u'[', 0, 0).trimmed().toCaseFolded();
        const QString &scope = r.at(1);
        auto [it, added] = out.try_emplace(key, scope);
        if (!added && it->second != shown && (scope == shown || scope != kControllerScope))
            it->second = scope;
    }
    return out;
}

} // namespace

std::size_t ShowInstanceValuesOnCalls(Simulator &sim, const QString &aoi, const QString &instance,
                                      const QString &scope)
{
    const bool controller = scope == kControllerScope;
    // The values as the tag of that scope holds them, whatever scope is shown.
    const ScopeSwap inScope(sim.Tags, scope);
    return UpdateCallValues(sim, aoi, instance, controller ? QString() : scope, [&sim, controller](const QString &path) {
        const QString read = controller ? path + kControllerMark : path;
        return numberOf(LookUpVal(sim, read).trimmed(), LookupType(sim.Tags, path));
    });
}

std::size_t ShowRecordValuesOnCalls(Simulator &sim)
{
    PropTable &props = sim.AOIProps;
    QHash<QString, QString> values; // a record's path, case folded, to its value
    for (std::size_t first = 1; first < props.size();) {
        if (props[first][propfield::Aoi].isEmpty() || props[first][propfield::Instance].isEmpty()) {
            ++first;
            continue;
        }
        const std::size_t next = walkInstance(props, first, [&](std::size_t, PropRow &row, const QString &own) {
            const QString value = row[propfield::Value].trimmed();
            if (!value.isEmpty() && value != u"?")
                values.insert(pathKey(own), numberOf(value, row[propfield::DataType]));
            return false;
        });
        first = std::max(next, first + 1);
    }
    if (values.isEmpty())
        return 0;
    return UpdateEveryCallValue(sim, [&values](const QString &path) { return values.value(pathKey(path)); });
}

std::size_t RefreshInstanceRecords(Simulator &sim, bool showOnCalls)
{
    PropTable &props = sim.AOIProps;
    const std::map<QString, QString> scopes = instanceScopes(sim);
    std::size_t changed = 0;
    for (std::size_t first = 1; first < props.size();) {
        const QString base = props[first][propfield::Instance].section(u'[', 0, 0).trimmed();
        const auto scope =
            scopes.find(base.toCaseFolded() + u'\n' + props[first][propfield::Aoi].trimmed().toCaseFolded());
        if (scope == scopes.end() && sim.conn.isOpen()) {
            // No tag of the instruction's type by that name: nothing to take.
            const InstanceKey key{props[first][propfield::Aoi], props[first][propfield::Instance]};
            while (first < props.size() && key.owns(props[first]))
                ++first;
            continue;
        }
        const bool controller = scope != scopes.end() && scope->second == kControllerScope;
        const QString instanceScope = scope != scopes.end() ? scope->second : sim.Tags.Scope;
        const ScopeSwap inScope(sim.Tags, instanceScope);
        const std::size_t before = changed;
        const std::size_t next = walkInstance(props, first, [&](std::size_t, PropRow &row, const QString &own) {
            const QString value = LookUpVal(sim, controller ? own + kControllerMark : own).trimmed();
            // Either side may write its number in a radix ("8#17",
            // "8#00_000_000_017"); the same number is left as written.
            const QString &type = row[propfield::DataType];
            if (value.isEmpty() || numberOf(value, type) == numberOf(row[propfield::Value].trimmed(), type))
                return false;
            row[propfield::Value] = value;
            ++changed;
            return false;
        });
        if (showOnCalls && changed != before)
            (void)ShowInstanceValuesOnCalls(sim, props[first][propfield::Aoi], props[first][propfield::Instance],
                                            instanceScope);
        first = std::max(next, first + 1);
    }
    return changed;
}

namespace {

// The value memory holds for a local tag's path, as its record writes it; a
// member of a timer, counter or control from its structure's record.
// nullopt where memory holds none (a timer that never ran keeps its record).
std::optional<QString> memoryValue(const TagTables &t, const QString &path, const QString &type)
{
    const qsizetype dot = path.lastIndexOf(u'.');
    if (dot > 0) {
        const QString parent = path.left(dot), member = path.mid(dot + 1);
        const auto bit = [](const QString &text) { return text.isEmpty() ? std::nullopt : std::optional(text); };
        if (const int i = resolveEntry(t, t.TimerT4, parent); i >= 0) {
            const TimerRecord &r = t.TimerT4.records[std::size_t(i)];
            if (r.EN.isEmpty())
                return std::nullopt;
            if (member == u"PRE" || member == u"ACC")
                return QString::number(member == u"PRE" ? r.PRE : r.ACC);
            return member == u"EN" ? bit(r.EN) : member == u"TT" ? bit(r.TT) : member == u"DN" ? bit(r.DN) : std::nullopt;
        }
        if (const int i = resolveEntry(t, t.CounterC5, parent); i >= 0) {
            const CounterRecord &r = t.CounterC5.records[std::size_t(i)];
            if (r.CU.isEmpty() && r.CD.isEmpty())
                return std::nullopt;
            if (member == u"PRE" || member == u"ACC")
                return QString::number(member == u"PRE" ? r.PRE : r.ACC);
            const std::pair<const char16_t *, const QString *> bits[] = {
                {u"CU", &r.CU}, {u"CD", &r.CD}, {u"DN", &r.DN}, {u"OV", &r.OV}, {u"UN", &r.UN}};
            for (const auto &[name, text] : bits)
                if (member == QStringView(name))
                    return bit(*text);
            return std::nullopt;
        }
        if (const int i = resolveEntry(t, t.ControlR6, parent); i >= 0) {
            const ControlRecord &r = t.ControlR6.records[std::size_t(i)];
            if (r.EN.isEmpty())
                return std::nullopt;
            if (member == u"LEN" || member == u"POS")
                return QString::number(member == u"LEN" ? r.LEN : r.POS);
            const std::pair<const char16_t *, const QString *> bits[] = {
                {u"EN", &r.EN}, {u"EU", &r.EU}, {u"DN", &r.DN}, {u"EM", &r.EM},
                {u"ER", &r.ER}, {u"UL", &r.UL}, {u"IN", &r.IN}, {u"FD", &r.FD}};
            for (const auto &[name, text] : bits)
                if (member == QStringView(name))
                    return bit(*text);
            return std::nullopt;
        }
    }
    const auto number = [](const auto &list, int i) -> std::optional<QString> {
        return i < 0 ? std::nullopt : std::optional(QString::number(list[i].Value));
    };
    if (type == u"BOOL") {
        const int i = resolveEntry(t, t.BoolValues, path);
        return i < 0 ? std::nullopt : std::optional(t.BoolValues[i].Value ? QStringLiteral("1") : QStringLiteral("0"));
    }
    if (type == u"SINT")
        return number(t.SintValues, resolveEntry(t, t.SintValues, path));
    if (type == u"INT")
        return number(t.IntValues, resolveEntry(t, t.IntValues, path));
    if (type == u"DINT")
        return number(t.DintValues, resolveEntry(t, t.DintValues, path));
    if (type == u"REAL") {
        const int i = resolveEntry(t, t.RealValues, path);
        if (i < 0)
            return std::nullopt;
        // The shortest text that reads back as the same single-precision value.
        char buffer[32];
        const auto written = std::to_chars(buffer, buffer + sizeof buffer, t.RealValues[i].Value);
        return QString::fromLatin1(buffer, written.ptr - buffer);
    }
    return std::nullopt;
}

} // namespace

std::size_t RefreshInstanceLocalTags(Simulator &sim)
{
    InstanceTagTable &rows = sim.AOIInstanceTags;
    const std::map<QString, QString> scopes = instanceScopes(sim);
    std::size_t changed = 0;
    QString own, ownType, scope;
    bool inside = false;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        InstanceTagRow &r = rows[i];
        if (!r[instfield::Aoi].isEmpty()) {
            own = r[instfield::Path];
            ownType = r[instfield::DataType];
            const QString base = r[instfield::Instance].section(u'[', 0, 0).trimmed();
            const auto found =
                scopes.find(base.toCaseFolded() + u'\n' + r[instfield::Aoi].trimmed().toCaseFolded());
            // A nested instance's records, filed under its local tag's name,
            // stand for every holder and are no tag's own.
            inside = found != scopes.end() || !sim.conn.isOpen();
            scope = found != scopes.end() ? found->second : effectiveScope(sim.Tags);
        } else if (std::all_of(r.begin(), r.end(), [](const QString &f) { return f.isEmpty(); })) {
            inside = false;
        }
        if (!inside)
            continue;
        const QString path = r[instfield::Path].isEmpty() ? own + r[instfield::Index] : r[instfield::Path];
        const QString type = r[instfield::DataType].isEmpty() ? ownType : r[instfield::DataType];
        if (path.isEmpty() || !r[instfield::Dimensions].isEmpty())
            continue;
        const ScopeSwap inScope(sim.Tags, scope);
        const std::optional<QString> value = memoryValue(sim.Tags, path, type);
        if (!value || numberOf(*value, type) == numberOf(r[instfield::Value].trimmed(), type))
            continue;
        r[instfield::Value] = *value;
        ++changed;
    }
    return changed;
}

InstanceRecordSync::InstanceRecordSync(Simulator &sim) : m_sim(sim), m_previous(sim.InstanceValues)
{
    sim.InstanceValues = this;
}

InstanceRecordSync::~InstanceRecordSync() { m_sim.InstanceValues = m_previous; }

void InstanceRecordSync::valueStored(Simulator &sim, const QString &path, bool controllerOnly)
{
    const InstanceRecordStore stored = StoreInstanceRecord(sim, path, controllerOnly);
    if (!stored)
        return;
    const PropRow &row = sim.AOIProps[stored.row];
    if (ShowInstanceValuesOnCalls(sim, row[propfield::Aoi], row[propfield::Instance], stored.scope) > 0 && sim.Ladder)
        sim.Ladder->DrawLadder();
}

// The write-back draws the ladder itself once it is done.
void InstanceRecordSync::runValuesSaved(Simulator &sim)
{
    (void)RefreshInstanceRecords(sim, true);
    (void)RefreshInstanceLocalTags(sim);
}

} // namespace varnholt::aoi
