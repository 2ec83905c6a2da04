#include "simulator/state/simulator.h"
#include "simulator/tags/values/tagtables.h"

#include "simulator/tags/values/valuetexts.h"
#include "simulator/tags/values/recordmembers.h"
#include "simulator/tags/values/symbols.h"
#include "simulator/tags/values/valuelists.h"

#include <array>

namespace varnholt {

using namespace values;

QString effectiveScope(const TagTables &tables)
{
    return tables.Scope.isEmpty() ? kControllerScope : tables.Scope;
}

bool visibleInScope(const QString &rowScope, const QString &scope)
{
    return platform::db::compareTagText(rowScope, scope) == 0
           || platform::db::compareTagText(rowScope, kControllerScope) == 0;
}

void ResetTagTables(TagTables &tables)
{
    TagTables fresh;
    fresh.Scope = tables.Scope;
    fresh.continueVersionsFrom(tables);
    tables = std::move(fresh);
    struct Word {
        const char *name;
        const char *type;
        const char *style;
    };
    static constexpr std::array<Word, 14> kWords = {{
        {"Local:1:I.Data", "DINT", "Binary"},     {"Local:2:O.Data", "DINT", "Binary"},
        {"Local:3:I.Data", "DINT", "Binary"},     {"Local:4:O.Data", "DINT", "Binary"},
        {"Local:5:I.Data", "DINT", "Binary"},     {"Local:6:O.Data", "DINT", "Binary"},
        {"Local:7:I.Ch0Data", "REAL", "Float"},   {"Local:7:I.Ch1Data", "REAL", "Float"},
        {"Local:7:I.Ch2Data", "REAL", "Float"},   {"Local:7:I.Ch3Data", "REAL", "Float"},
        {"Local:8:O.Ch0Data", "REAL", "Float"},   {"Local:8:O.Ch1Data", "REAL", "Float"},
        {"Local:8:O.Ch2Data", "REAL", "Float"},   {"Local:8:O.Ch3Data", "REAL", "Float"},
    }};
    for (const Word &w : kWords) {
        tables.ListOfDTs.append({QString::fromLatin1(w.name), kControllerScope, QString::fromLatin1(w.type)});
        tables.ListOfStyles.append({QString::fromLatin1(w.name), kControllerScope, QString::fromLatin1(w.style)});
    }
}

QString baseTypeOf(const QString &dataType)
{
    return beforeFirst(dataType, u'[');
}

bool isAtomicType(const QString &baseType)
{
    return baseType == QLatin1String("BOOL") || baseType == QLatin1String("SINT") || baseType == QLatin1String("INT")
           || baseType == QLatin1String("DINT") || baseType == QLatin1String("REAL");
}

// ---- structure records -----------------------------------------------------

namespace {

template <typename Record>
void addRecord(TagTables &tables, RecordTable<Record> &t, const QString &name)
{
    const QString scope = effectiveScope(tables);
    if (t.find(scope, name) >= 0)
        return;
    // Names are given here alone and a removal erases its record, so the
    // free records are the last ones: the first free record is found from
    // the end, in a step or two, where a search from the first record made
    // registering n timers cost n² steps.
    std::size_t i = t.records.size();
    while (i > 0 && t.records[i - 1].Name.isEmpty())
        --i;
    if (i < t.records.size()) {
        Record &r = t.records[i];
        r.Name = name;
        r.Scope = scope;
        // Only this record changed and its key was not indexed: index it
        // alone. Rebuilding the whole index per record made a file of
        // thousands of counters load in the square of their number.
        t.first.insert(tagKey(scope, name), int(i));
        ++t.version;
    }
    // A spare stays last whatever the scan met.
    if (!t.records.back().Name.isEmpty())
        t.records.push_back(Record{});
}

template <typename Record>
void delRecord(TagTables &tables, RecordTable<Record> &t, const QString &name)
{
    if (t.records.size() <= 1)
        return;
    int at = resolveEntry(tables, t, name);
    if (at < 0)
        return;
    t.records.erase(t.records.begin() + at);
    if (t.records.empty() || !t.records.back().Name.isEmpty())
        t.records.push_back(Record{});
    t.reindex();
}

// Stores value into the named member of r; false when the value does not
// convert. A member the record does not have stores nothing (true).
template <typename Record>
bool setMember(Record &r, const QString &member, const QString &value)
{
    const RecordMember m = memberOf(r, member);
    if (m.text)
        *m.text = value;
    if (m.number) {
        const auto v = plainDint(value);
        if (!v)
            return false;
        *m.number = *v;
    }
    return true;
}

// Looks the parent up in one table; 1 stored, 0 not this table, -1 failed.
template <typename Record>
int storeMemberIn(TagTables &tables, RecordTable<Record> &t, const QString &parent, const QString &member,
                  const QString &value)
{
    const int at = resolveEntry(tables, t, parent);
    if (at < 0)
        return 0;
    return setMember(t.records[std::size_t(at)], member, value) ? 1 : -1;
}

} // namespace

void AddToTimerT4(TagTables &tables, const QString &name) { addRecord(tables, tables.TimerT4, name); }
void AddToCounterC5(TagTables &tables, const QString &name) { addRecord(tables, tables.CounterC5, name); }
void AddToControlR6(TagTables &tables, const QString &name) { addRecord(tables, tables.ControlR6, name); }

bool AddToT4C5R6(TagTables &tables, const QString &name, const QString &dataType, const QString &value)
{
    // A member goes to the record of its parent path, so a structure that
    // arrives while another still awaits members keeps its own values.
    if (!value.isEmpty() && name.contains(u'.')) {
        const QString parent = beforeLast(name, u'.');
        const QString member = afterLast(name, u'.');
        int r = storeMemberIn(tables, tables.TimerT4, parent, member, value);
        if (r == 0)
            r = storeMemberIn(tables, tables.CounterC5, parent, member, value);
        if (r == 0)
            r = storeMemberIn(tables, tables.ControlR6, parent, member, value);
        if (r < 0)
            return false;
    }
    if (dataType == QLatin1String("TIMER"))
        AddToTimerT4(tables, name);
    else if (dataType == QLatin1String("COUNTER"))
        AddToCounterC5(tables, name);
    else if (dataType == QLatin1String("CONTROL"))
        AddToControlR6(tables, name);
    return true;
}

void DelFromTimerT4(TagTables &tables, const QString &tagToDel) { delRecord(tables, tables.TimerT4, tagToDel); }
void DelFromCounterC5(TagTables &tables, const QString &tagToDel) { delRecord(tables, tables.CounterC5, tagToDel); }
void DelFromControlR6(TagTables &tables, const QString &tagToDel) { delRecord(tables, tables.ControlR6, tagToDel); }

// ---- type, style and value entries ----------------------------------------

namespace {

void setText(TagTables &tables, TextList &list, const QString &name, const QString &text)
{
    const QString scope = effectiveScope(tables);
    const int at = list.find(scope, name);
    if (at >= 0) {
        list.at(at).Value = text;
        list.touch();
    } else {
        list.append({name, scope, text});
    }
}

bool isTagOrMember(const QString &entry, const QString &tag)
{
    return entry == tag || (entry.size() > tag.size() && entry.startsWith(tag) && entry.at(tag.size()) == u'.');
}

template <typename List>
void delTagAndMembers(TagTables &tables, List &list, const QString &tag)
{
    const QString scope = effectiveScope(tables);
    // The tag of the scope being edited, else the controller's, as a bare
    // name finds it.
    const QString owner = list.find(scope, tag) >= 0 ? scope : QString(kControllerScope);
    list.removeIf([&](const auto &e) { return e.Scope == owner && isTagOrMember(e.Name, tag); });
}

} // namespace

void AddToListOfDTs(TagTables &tables, const QString &name, const QString &dataType)
{
    setText(tables, tables.ListOfDTs, name, dataType);
}

void AddToListOfStyles(TagTables &tables, const QString &name, const QString &style)
{
    setText(tables, tables.ListOfStyles, name, style);
}

bool AddArrayTag(TagTables &tables, const QString &name, const QString &value)
{
    const QString v = value == QLatin1String("?") ? QStringLiteral("0") : value;
    // Exact type names: a user type whose name holds "INT" has no value entry.
    return putValue(tables, baseTypeOf(LookupType(tables, name)), name, v, PutMode::SetOrAppend);
}

void DelFromListOfDTs(TagTables &tables, const QString &tagToDel) { delTagAndMembers(tables, tables.ListOfDTs, tagToDel); }
void DelFromListOfStyles(TagTables &tables, const QString &tagToDel)
{
    delTagAndMembers(tables, tables.ListOfStyles, tagToDel);
}

void DelArrayTag(TagTables &tables, const QString &tagToDel)
{
    delTagAndMembers(tables, tables.DintValues, tagToDel);
    delTagAndMembers(tables, tables.SintValues, tagToDel);
    delTagAndMembers(tables, tables.IntValues, tagToDel);
    delTagAndMembers(tables, tables.RealValues, tagToDel);
    delTagAndMembers(tables, tables.BoolValues, tagToDel);
}

void DelSymb(TagTables &tables, const QString &symb)
{
    tables.Symbols.removeIf([&](const SymbolEntry &e) { return isTagOrMember(e.AliasName, symb); });
    tables.Symbols.removeIf([&](const SymbolEntry &e) { return isTagOrMember(e.BaseTag, symb); });
}

namespace values {

namespace {

template <typename List, typename Convert>
bool put(TagTables &tables, List &list, const QString &name, const QString &value, PutMode mode, Convert convert)
{
    const auto v = convert(value.isEmpty() ? QStringLiteral("0") : value);
    if (!v)
        return false;
    const QString scope = effectiveScope(tables);
    const int at = mode == PutMode::SetOrAppend ? list.find(scope, name) : -1;
    if (at >= 0)
        list.at(at).Value = *v;
    else
        list.append({name, scope, *v});
    return true;
}

std::optional<bool> numericBool(const QString &text)
{
    const auto n = numberOfText(text);
    if (!n)
        return std::nullopt;
    return *n != 0;
}

} // namespace

bool putValue(TagTables &tables, const QString &type, const QString &name, const QString &value, PutMode mode)
{
    if (type == QLatin1String("DINT"))
        return put(tables, tables.DintValues, name, value, mode, plainDint);
    if (type == QLatin1String("SINT"))
        return put(tables, tables.SintValues, name, value, mode, plainSint);
    if (type == QLatin1String("INT"))
        return put(tables, tables.IntValues, name, value, mode, plainInt);
    if (type == QLatin1String("REAL"))
        return put(tables, tables.RealValues, name, value, mode, realOfText);
    if (type == QLatin1String("BOOL"))
        return put(tables, tables.BoolValues, name, value, mode, numericBool);
    return true;
}

} // namespace values

// ---- lookups ---------------------------------------------------------------

namespace {

bool isMemberName(const QString &m)
{
    static const QStringList kMembers = {"ACC", "PRE", "LEN", "POS", "EN", "TT", "DN", "CU", "CD",
                                         "OV",  "UN",  "EU",  "EM",  "ER", "UL", "IN", "FD"};
    return kMembers.contains(m);
}

bool isDecimalNumber(const QString &s)
{
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (!c.isDigit())
            return false;
    return true;
}

// The path with every subscript group removed ("U[2].Count" -> "U.Count").
QString withoutSubscripts(const QString &w)
{
    QString out;
    int depth = 0;
    for (QChar c : w) {
        if (c == u'[')
            ++depth;
        else if (c == u']')
            depth = std::max(0, depth - 1);
        else if (depth == 0)
            out += c;
    }
    return out;
}

} // namespace

QString LookupType(const TagTables &tables, const QString &tagToCheck)
{
    if (tagToCheck.isEmpty())
        return {};
    QString w = tagToCheck;
    const bool controllerOnly = tagToCheck.contains(kControllerMark);
    QString r;
    QString m;
    AliasWalk walk(tables.Symbols, AliasWalkKind::Type);
    for (;;) {
        cutScopeMark(w);
        if (w.contains(QLatin1String("Local:7")) || w.contains(QLatin1String("Local:8")))
            return QStringLiteral("REAL");
        if (w.contains(QLatin1String("Local:")))
            return QStringLiteral("DINT");
        if (w.contains(u'.')) {
            if (isDecimalNumber(afterLast(w, u'.')))
                w = beforeLast(w, u'.');
            if (w.contains(u'.') && isMemberName(afterLast(w, u'.')))
                w = beforeLast(w, u'.');
        }
        // A member path the lists do not hold takes the type of a number or
        // BOOL listed under the member's own name; the member's own entry,
        // when it has one, decides below.
        if (w.contains(u'.')) {
            m = afterLast(w, u'.');
            const int at = resolveEntry(tables, tables.ListOfDTs, m, controllerOnly);
            if (at >= 0) {
                const QString &type = tables.ListOfDTs[at].Value;
                if (type.contains(QLatin1String("INT")) || type.contains(QLatin1String("BOOL"))
                    || type.contains(QLatin1String("REAL")))
                    r = type;
            }
        }
        // An array element by its array; a member of an array element by
        // the member path of its array.
        if (w.contains(u'['))
            m = beforeLast(w, u'[');
        if (!m.isEmpty()) {
            const int at = resolveEntry(tables, tables.ListOfDTs, m, controllerOnly);
            if (at >= 0)
                r = beforeLast(tables.ListOfDTs[at].Value, u'[');
        }
        if (w.contains(u'[') && w.contains(u'.')) {
            const int at = resolveEntry(tables, tables.ListOfDTs, withoutSubscripts(w), controllerOnly);
            if (at >= 0)
                r = tables.ListOfDTs[at].Value;
        }
        const int exact = resolveEntry(tables, tables.ListOfDTs, w, controllerOnly);
        if (exact >= 0)
            r = tables.ListOfDTs[exact].Value;

        const auto next = walk.next(w);
        if (w.contains(u'.'))
            m = walk.middlePart();
        if (!next) {
            if (walk.endedOnSelfEntry())
                return r;
            return r.isEmpty() ? QStringLiteral("DINT") : r;
        }
        w = *next;
    }
}

QString LookUpStyle(const TagTables &tables, const QString &tag)
{
    int at = resolveEntry(tables, tables.ListOfStyles, tag);
    if (at < 0 && tag.contains(u'.')) {
        // A member's style is kept under its full path; members of array
        // elements under the member path of their array.
        const QString stripped = withoutSubscripts(tag);
        if (stripped != tag)
            at = resolveEntry(tables, tables.ListOfStyles, stripped);
    }
    return at >= 0 ? tables.ListOfStyles[at].Value : QStringLiteral("Decimal");
}

std::optional<std::int32_t> LookUpArraySize(const TagTables &tables, const QString &tag)
{
    const int at = resolveEntry(tables, tables.ListOfDTs, tag);
    if (at < 0)
        return 0;
    const QString &type = tables.ListOfDTs[at].Value;
    const qsizetype open = type.indexOf(u'[');
    const qsizetype close = type.indexOf(u']');
    if (open < 0)
        return 0;
    if (close < open)
        return std::nullopt;
    const QString dims = type.mid(open + 1, close - open - 1);
    bool ok = false;
    const int n = beforeFirst(dims, u',').trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return n;
}

} // namespace varnholt
