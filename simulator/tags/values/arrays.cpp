/*
 * Carries a tag's values and styles over when its data type changes. ChangeArray takes the old
 * values out of the old type's list, converts them, registers them in the new type's list and
 * writes values and styles to the database within one transaction. RetypeRefusal looks at the same
 * old values without changing them and says why one would not survive; it shares oldEntriesOf with
 * the change and follows the same rounding and integer ranges. Lists are chosen by exact base type
 * name, and lookups depend on the scope the tables are set to.
 */
#include "simulator/tags/values/arrays.h"

#include "platform/text/numberformat.h"
#include "platform/text/numbertext.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/db/setstyle.h"
#include "simulator/tags/valuetext/rangetests.h"
#include "simulator/tags/valuetext/showvalue2.h"
#include "simulator/tags/values/dbvalues.h"
#include "simulator/tags/values/valuetexts.h"
#include "simulator/tags/values/tagtables.h"
#include "simulator/tags/values/valuelists.h"

#include <QSet>

namespace varnholt {

using namespace values;
using platform::db::Status;

namespace {

template <typename List>
void removeFirstNamed(TagTables &tables, List &list, const QString &name)
{
    if (name.isEmpty())
        return;
    list.removeAt(resolveEntry(tables, list, name));
}

// A value taken out of its list, with the type it had.
struct OldValue {
    double number = 0;
    bool isBool = false;
};

// The old value entries of tagName (the scalar, or every element) in list
// order, with the scope they belong to.
struct OldEntries {
    std::vector<OldValue> values;
    QStringList names;
    QString owner;
};

// Runs with(list, isBool) on the value list of an atomic base type; false
// for a type that has none.
template <typename Tables, typename With>
bool withValueList(Tables &tables, const QString &base, With &&with)
{
    // The lists differ in type, so with has to be a generic callable. Dimensions must already be
    // cut from base, as the comparison is exact: "DINT[5]" would find no list.
    if (base == QLatin1String("BOOL"))
        with(tables.BoolValues, true);
    else if (base == QLatin1String("SINT"))
        with(tables.SintValues, false);
    else if (base == QLatin1String("INT"))
        with(tables.IntValues, false);
    else if (base == QLatin1String("DINT"))
        with(tables.DintValues, false);
    else if (base == QLatin1String("REAL"))
        with(tables.RealValues, false);
    else
        return false;
    return true;
}

template <typename List>
OldEntries oldEntriesOf(const TagTables &tables, const List &list, const QString &tagName, bool array, bool isBool)
{
    OldEntries found;
    if (!array) {
        const int at = resolveEntry(tables, list, tagName);
        if (at >= 0) {
            found.values.push_back({double(list[at].Value), isBool});
            found.names << tagName;
        }
        return found;
    }
    // The elements of the tag a bare name finds: the scope's own, else the
    // controller's.
    const QString prefix = tagName + u'[';
    for (int i = 1; i < list.spare(); ++i) {
        const auto &e = list[i];
        if (!e.Name.startsWith(prefix) || (e.Scope != effectiveScope(tables) && e.Scope != kControllerScope))
            continue;
        // The first match fixes the owner; from then on elements of a same-named tag in the other
        // scope are passed over, so the values of two tags do not mix. The "[" in the prefix keeps
        // Tbl2[0] out when Tbl is asked for.
        if (found.owner.isEmpty())
            found.owner = e.Scope;
        if (e.Scope != found.owner)
            continue;
        found.values.push_back({double(e.Value), isBool});
        found.names << e.Name;
    }
    return found;
}

// Collects the old values of tagName, removes their value and style
// entries, and returns them in list order.
template <typename List>
std::vector<OldValue> takeOut(TagTables &tables, List &list, const QString &tagName, bool array, bool isBool)
{
    OldEntries found = oldEntriesOf(tables, list, tagName, array, isBool);
    if (!array) {
        if (!found.values.empty()) {
            DelArrayTag(tables, tagName);
            DelFromListOfStyles(tables, tagName);
        }
        return std::move(found.values);
    }
    // The names go into a set because each list entry is tested against them and an array may hold
    // tens of thousands of elements. Matching on the owner too leaves a same-named tag of another
    // scope untouched.
    const QSet<QString> names(found.names.begin(), found.names.end());
    const auto element = [&](const auto &e) { return e.Scope == found.owner && names.contains(e.Name); };
    list.removeIf(element);
    tables.ListOfStyles.removeIf(element);
    return std::move(found.values);
}

struct Converted {
    QString text;  // value text for the database
    // Stays false when the value does not fit the new type; ChangeArray then uses "0".
    bool ok = false;
};

// The old value converted to the new type; BOOL true counts as -1.
Converted convertTo(const QString &type, const OldValue &old)
{
    const double v = old.isBool ? (old.number != 0 ? -1 : 0) : old.number;
    if (type == QLatin1String("BOOL"))
        return {v != 0 ? QStringLiteral("1") : QStringLiteral("0"), true};
    if (type == QLatin1String("REAL")) {
        const auto f = realOfText(platform::text::doubleText(v));
        return f ? Converted{realText(*f), true} : Converted{};
    }
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. The range is tested after
    // rounding, so 127.4 still fits a SINT as 127, while 127.5 becomes 128 and does not.
    const double r = platform::text::roundHalfEven(v);
    const double lo = type == QLatin1String("SINT") ? -128 : type == QLatin1String("INT") ? -32768 : -2147483648.0;
    const double hi = -lo - 1;
    if (r < lo || r > hi)
        return {};
    return {QString::number(qint64(r)), true};
}

bool registerValue(TagTables &tables, const QString &type, const QString &name, const QString &text)
{
    return putValue(tables, type, name, text, PutMode::Append);
}

// Judges the value by its displayed text: for REAL in Float style, for the other types as a
// Decimal DINT. ChangeArray asks it for a single tag only; array elements rely on convertTo's own
// range test.
bool passesRangeTest(const QString &type, const OldValue &old)
{
    const QString text = old.isBool ? (old.number != 0 ? QStringLiteral("True") : QStringLiteral("False"))
                                    : platform::text::doubleText(old.number);
    if (type == QLatin1String("REAL"))
        return IsItReal(valueTextInStyle(text, QStringLiteral("Float"), QStringLiteral("REAL")));
    const QString shown = valueTextInStyle(text, QStringLiteral("Decimal"), QStringLiteral("DINT"));
    if (type == QLatin1String("BOOL"))
        return IsItBool(shown);
    if (type == QLatin1String("SINT"))
        return IsItSint(shown);
    if (type == QLatin1String("INT"))
        return IsItInt(shown);
    return IsItDint(shown);
}

// Styles by the new type's name (compared exactly, dimensions cut), on the
// retyped tag of the tables' scope only: a tag of that path in another scope
// keeps its type, so its style too.
Status setStyles(Simulator &sim, const QString &name, const QString &newBase, bool ownTagOfArray)
{
    TagTables &t = sim.Tags;
    // Writes a style twice, to the list in memory and to the database; the returned status is the
    // database's.
    const auto both = [&](const QString &path, const QString &style) {
        AddToListOfStyles(t, path, style);
        return SetStyleInMDB(sim.conn, path, style, effectiveScope(t));
    };
    if (newBase == QLatin1String("REAL"))
        return both(name, QStringLiteral("Float"));
    if (isAtomicType(newBase))
        return both(name, QStringLiteral("Decimal"));
    if (isStructureType(newBase)) {
        // The members belong to the elements and not to the array tag above them, so ChangeArray
        // passes true for the tag itself and false for each element or single tag.
        if (!ownTagOfArray) {
            const bool control = newBase == QLatin1String("CONTROL");
            for (const char *m : control ? std::array{".LEN", ".POS"} : std::array{".ACC", ".PRE"}) {
                const Status s = both(name + QLatin1String(m), QStringLiteral("Decimal"));
                if (!s)
                    return s;
            }
        }
        // The structure itself gets an empty style, and this goes to the database without an entry
        // in ListOfStyles.
        return SetStyleInMDB(sim.conn, name, QString(), effectiveScope(t));
    }
    return Status::success();
}

struct Dims {
    int d1 = 0, d2 = 0, d3 = 0;
};

Dims dimsOf(const QString &dataType)
{
    // Stays all zero without a proper bracket pair, and a size that is missing, unreadable or
    // below 1 counts as 0: "DINT[2,3]" gives 2, 3, 0. Callers tell the number of dimensions by
    // these zeros.
    Dims d;
    const qsizetype open = dataType.indexOf(u'[');
    const qsizetype close = dataType.indexOf(u']');
    if (open < 0 || close < open)
        return d;
    const QStringList parts = dataType.mid(open + 1, close - open - 1).split(u',');
    int *out[3] = {&d.d1, &d.d2, &d.d3};
    for (int i = 0; i < 3 && i < parts.size(); ++i) {
        bool ok = false;
        const int n = (i == 2 ? parts.mid(2).join(u',') : parts[i]).trimmed().toInt(&ok);
        *out[i] = ok && n > 0 ? n : 0;
    }
    return d;
}

// Whether name is an element of tagName that an array of the dimensions d
// has (Tbl[1, 2] is one of Tbl as DINT[2,3], not as DINT[2,2]).
bool isElementOf(const QString &name, const QString &tagName, const Dims &d)
{
    if (!name.startsWith(tagName + u'[') || !name.endsWith(u']'))
        return false;
    // Cuts the tag name and both brackets: for Tbl[1, 2] it takes 9 - 3 - 2 = 4 characters, "1,
    // 2". The blank after the comma, as ChangeArray writes it, is trimmed below.
    const QStringList parts = name.mid(tagName.size() + 1, name.size() - tagName.size() - 2).split(u',');
    const int dims[3] = {d.d1, d.d2, d.d3};
    const int count = d.d3 > 0 ? 3 : d.d2 > 0 ? 2 : 1;
    if (parts.size() != count)
        return false;
    for (int i = 0; i < count; ++i) {
        bool ok = false;
        const int n = parts[i].trimmed().toInt(&ok);
        if (!ok || n < 0 || n >= dims[i])
            return false;
    }
    return true;
}

} // namespace

bool AddToArrays(TagTables &tables, const QString &parName, const QString &dataType, const QString &value)
{
    // A type without a value list has nothing to register, and that counts as success.
    if (!isAtomicType(dataType))
        return true;
    return registerValue(tables, dataType, parName, value);
}

void DelFromArrays(TagTables &tables, const QString &parName, const QString &dataType)
{
    if (dataType == QLatin1String("BOOL"))
        removeFirstNamed(tables, tables.BoolValues, parName);
    else if (dataType == QLatin1String("REAL"))
        removeFirstNamed(tables, tables.RealValues, parName);
    else if (dataType == QLatin1String("DINT"))
        removeFirstNamed(tables, tables.DintValues, parName);
    else if (dataType == QLatin1String("INT"))
        removeFirstNamed(tables, tables.IntValues, parName);
    else if (dataType == QLatin1String("SINT"))
        removeFirstNamed(tables, tables.SintValues, parName);
}

void DelAliasValues(TagTables &tables)
{
    // Entries run from 1 to below spare(). The alias's type decides which value list is searched;
    // a type outside the five atomic ones removes nothing.
    for (int i = 1; i < tables.Symbols.spare(); ++i) {
        const QString alias = tables.Symbols[i].AliasName;
        DelFromArrays(tables, alias, LookupType(tables, alias));
    }
}

Status ChangeArray(Simulator &sim, const QString &tagName, const QString &newDT, const QString &oldDT)
{
    TagTables &t = sim.Tags;
    const QString newBase = baseTypeOf(newDT);
    const QString oldBase = baseTypeOf(oldDT);
    const bool oldArray = oldDT.contains(u'[');

    // A type without a value list (a structure) carries no values over.
    std::vector<OldValue> old;
    (void)withValueList(t, oldBase, [&](auto &list, bool isBool) { old = takeOut(t, list, tagName, oldArray, isBool); });

    // By now the old values are out of the lists, so the new ones can be registered under the same
    // names. Each error return below leaves without reaching a commit.
    platform::db::Transaction tx(sim.conn);
    Status status = tx.beginStatus();
    if (!status)
        return status;
    const bool atomic = isAtomicType(newBase);
    if (!newDT.contains(u'[')) {
        if (atomic) {
            // A single tag takes the first old value, so an array cut down to one element keeps
            // whichever element stands first in the list; with no old value it starts at 0.
            const OldValue v = old.empty() ? OldValue{} : old.front();
            const Converted c = passesRangeTest(newBase, v) ? convertTo(newBase, v) : Converted{};
            const QString text = c.ok ? c.text : QStringLiteral("0");
            registerValue(t, newBase, tagName, text);
            // Tests the old number, not the new text: a DINT of 300 turned into SINT does not fit,
            // and its "0" still goes to EnterValue. An old 0 is registered in memory only.
            if (v.number != 0) {
                status = EnterValue(sim, text, tagName, newBase, effectiveScope(t));
                if (!status)
                    return status;
            }
        }
        status = setStyles(sim, tagName, newBase, false);
        if (!status)
            return status;
        return tx.commit();
    }

    status = setStyles(sim, tagName, newBase, true);
    if (!status)
        return status;
    const Dims d = dimsOf(newDT);
    const bool oneDim = d.d2 == 0 && d.d3 == 0 && d.d1 > 0;
    // Every element of an atomic array takes its type's style; the rows of
    // all of them are stored at once, as an array may have tens of thousands.
    const QString elementStyle = newBase == QLatin1String("REAL") ? QStringLiteral("Float") : QStringLiteral("Decimal");
    QStringList styledElements;
    // A missing second or third size makes its loop run once, and a first size of 0 makes no
    // elements. DINT[2,3] runs k from 0 to 1 and l from 0 to 2 with m at 0, six names from Tbl[0,
    // 0] to Tbl[1, 2].
    for (int k = 0; k < std::max(d.d1, 0); ++k) {
        for (int l = 0; l < std::max(d.d2, 1); ++l) {
            for (int m = 0; m < std::max(d.d3, 1); ++m) {
                QString name;
                if (oneDim)
                    name = QStringLiteral("%1[%2]").arg(tagName).arg(k);
                else if (d.d3 == 0 && d.d2 > 0)
                    name = QStringLiteral("%1[%2, %3]").arg(tagName).arg(k).arg(l);
                else if (d.d2 > 0 && d.d3 > 0)
                    name = QStringLiteral("%1[%2, %3, %4]").arg(tagName).arg(k).arg(l).arg(m);
                else
                    continue;
                if (atomic) {
                    QString text = QStringLiteral("0");
                    // Old values are taken by their place in the list, not by the index in their
                    // name, and only into a one-dimensional array: DINT[2] made INT[4] fills
                    // elements 0 and 1, while 2 and 3 start at "0".
                    if (oneDim && std::size_t(k) < old.size() && old[std::size_t(k)].number != 0) {
                        const Converted c = convertTo(newBase, old[std::size_t(k)]);
                        // A value that does not fit falls back to "0" and still goes to
                        // EnterValue, as the old number was not 0.
                        text = c.ok ? c.text : text;
                        status = EnterValue(sim, text, name, newBase, effectiveScope(t));
                        if (!status)
                            return status;
                    }
                    registerValue(t, newBase, name, text);
                    AddToListOfStyles(t, name, elementStyle);
                    styledElements << name;
                    continue;
                }
                status = setStyles(sim, name, newBase, false);
                if (!status)
                    return status;
            }
        }
    }
    if (!styledElements.isEmpty()) {
        status = SetStyleInMDB(sim.conn, styledElements, elementStyle, effectiveScope(t));
        if (!status)
            return status;
    }
    return tx.commit();
}

QString RetypeRefusal(TagTables &tables, const QString &scope, const QString &tagName, const QString &newDT,
                      const QString &oldDT)
{
    const QString newType = newDT.trimmed();
    const QString newBase = baseTypeOf(newType);
    const QString oldBase = baseTypeOf(oldDT.trimmed());
    const bool toBool = newBase == QLatin1String("BOOL");
    // Other targets, REAL and the structures among them, are not refused here.
    if (!toBool && newBase != QLatin1String("SINT") && newBase != QLatin1String("INT") && newBase != QLatin1String("DINT"))
        return {};
    // Must stand before the entries are collected: oldEntriesOf finds names by the scope the
    // tables are set to.
    ScopeSwap swap(tables, scope);
    const bool oldArray = oldDT.contains(u'[');
    OldEntries old;
    if (!withValueList(tables, oldBase, [&](const auto &list, bool isBool) {
            old = oldEntriesOf(tables, list, tagName, oldArray, isBool);
        }))
        return {};

    const bool newArray = newType.contains(u'[');
    const Dims d = dimsOf(newType);
    const bool oneDim = d.d2 == 0 && d.d3 == 0;
    // The same limits as in convertTo; a change to one has to be made in the other, or this check
    // and the conversion disagree.
    const double lo = newBase == QLatin1String("SINT") ? -128 : newBase == QLatin1String("INT") ? -32768 : -2147483648.0;
    const double hi = -lo - 1;
    for (std::size_t i = 0; i < old.values.size(); ++i) {
        // The values the new type keeps: a single tag keeps the first, a
        // one-dimensional array keeps them in order, an array of more
        // dimensions keeps the elements that stand at its own places.
        const bool kept = !newArray ? i == 0 : oneDim ? i < std::size_t(std::max(d.d1, 0))
                                                      : isElementOf(old.names[qsizetype(i)], tagName, d);
        if (!kept)
            continue;
        const OldValue &v = old.values[i];
        const QString held = oldBase == QLatin1String("REAL") ? realText(float(v.number))
                                                              : QString::number(qint64(v.number));
        // A BOOL keeps a 0 or a 1 only: any other number would become 0.
        if (toBool) {
            // A BOOL source passes whatever it holds, and so do an exact 0 and 1; a REAL of 0.5 or
            // a DINT of 2 is refused, with no rounding first.
            if (v.isBool || v.number == 0 || v.number == 1)
                continue;
            return QStringLiteral("%1 cannot become %2: %3 holds %4, and a BOOL holds 0 or 1.")
                .arg(tagName, newType, old.names[qsizetype(i)], held);
        }
        // Repeats convertTo's reading, true as -1 and halves to even, so a REAL of -128.5 rounds
        // to -128 and fits a SINT.
        const double r = platform::text::roundHalfEven(v.isBool ? (v.number != 0 ? -1 : 0) : v.number);
        if (r >= lo && r <= hi)
            continue;
        const QString article = newBase == QLatin1String("INT") ? QStringLiteral("an") : QStringLiteral("a");
        // Reads, for example, "Tbl cannot become SINT[4]: Tbl[2] holds 200, and a SINT holds -128
        // to 127." The first kept value that fails ends the search, so one message names one
        // element.
        return QStringLiteral("%1 cannot become %2: %3 holds %4, and %5 %6 holds %7 to %8.")
            .arg(tagName, newType, old.names[qsizetype(i)], held, article, newBase, QString::number(qint64(lo)),
                 QString::number(qint64(hi)));
    }
    return {};
}

} // namespace varnholt
