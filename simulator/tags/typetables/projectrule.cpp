#include "simulator/tags/typetables/projectrule.h"

#include "platform/clock/busyanswer.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/typetables/projectdata.h"
#include "simulator/tags/typetables/savedsize.h"
#include "simulator/tags/typetables/udtreader.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <functional>

namespace varnholt {

using namespace Qt::StringLiterals;

namespace {

// A type without subscripts (nearly every one) is its own base.
QString baseOf(const QString &type)
{
    return type.contains(u'[') ? type.section(u'[', 0, 0).trimmed() : type.trimmed();
}

bool isBuiltIn(const QString &type)
{
    static const QSet<QString> kTypes{u"BOOL"_s,  u"BIT"_s,     u"SINT"_s,    u"INT"_s,  u"DINT"_s,
                                      u"REAL"_s,  u"TIMER"_s,   u"COUNTER"_s, u"CONTROL"_s,
                                      u"PID"_s,   u"PID_ENHANCED"_s};
    return kTypes.contains(type) || type.contains(QLatin1String("KM:"));
}

bool isRecord(const QString &type) { return type == u"TIMER" || type == u"COUNTER" || type == u"CONTROL"; }

// A dimension text a member may have: empty, or up to three whole numbers
// from 0 to the largest member dimension.
bool isMemberDimension(const QString &dims)
{
    static const QRegularExpression kSep(QStringLiteral("[\\s,]+"));
    const QStringList parts = dims.trimmed().split(kSep, Qt::SkipEmptyParts);
    if (parts.size() > 3)
        return false;
    for (const QString &part : parts) {
        bool ok = false;
        const int n = part.toInt(&ok);
        if (!ok || n < 0 || n > kMaxMemberDimension)
            return false;
    }
    return true;
}

// The elements of an array of a dimension text: the product of its whole
// numbers; nothing for a text of anything else (the dimensions' own check
// tells it).
std::optional<std::int64_t> elementCount(const QString &dims)
{
    static const QRegularExpression kSep(QStringLiteral("[\\s,]+"));
    std::int64_t count = 1;
    for (const QString &part : dims.trimmed().split(kSep, Qt::SkipEmptyParts)) {
        bool ok = false;
        const qlonglong n = part.toLongLong(&ok);
        if (!ok || n < 0 || n > kMaxMemberDimension)
            return std::nullopt;
        count *= n;
    }
    return count;
}

bool isArray(const QString &type, const QString &dims)
{
    return type.contains(u'[') || (!dims.trimmed().isEmpty() && dims.trimmed() != u"0");
}

struct Member {
    QString name, type, dims;
};

// One entry of a definition: a data type's member, an instruction's
// parameter or local tag.
struct Entry {
    QString kind; // "member", "parameter", "local tag"
    QString name, type, dims;
    bool inOut = false;
};

} // namespace

struct ProjectRule::Impl {
    const TypeTables &types;
    QHash<QString, QString> spelled;             // case-folded name -> the name as defined
    QSet<QString> instructions;                   // case-folded
    QHash<QString, std::vector<Entry>> entries;   // case-folded type -> its entries in table order
    QStringList order;                            // every type, case-folded, in table order
    QHash<QString, Deepest> depths;
    QHash<QString, std::optional<QString>> faults;
    QSet<QString> judging;

    explicit Impl(const TypeTables &t) : types(t)
    {
        const std::vector<QString> udtKeys = types.UDTData.carriedKeys();
        for (std::size_t i = 1; i < types.UDTData.dataEnd() && i < udtKeys.size(); ++i) {
            const UDTRow &row = types.UDTData[i];
            if (!row[udtfield::Name].isEmpty()) {
                const QString key = row[udtfield::Name].toCaseFolded();
                if (!spelled.contains(key)) {
                    spelled.insert(key, row[udtfield::Name]);
                    order << key;
                }
                continue;
            }
            // An empty row (a spare the tables keep) is no member.
            if (udtKeys[i].isEmpty() || row[udtfield::MemberName].startsWith(QLatin1String("ZZZZZZZZZZ"))
                || std::all_of(row.begin(), row.end(), [](const QString &f) { return f.isEmpty(); }))
                continue;
            entries[udtKeys[i].toCaseFolded()].push_back(
                {u"member"_s, row[udtfield::MemberName],
                 row[udtfield::DataType] == u"BIT" ? u"BOOL"_s : row[udtfield::DataType], row[udtfield::Dimensions]});
        }
        for (std::size_t i = 1; i < types.AOIDefns.size(); ++i)
            if (const QString &name = types.AOIDefns[i][defnfield::Name]; !name.isEmpty()) {
                const QString key = name.toCaseFolded();
                // An instruction wins over a data type of its name.
                if (!instructions.contains(key))
                    entries.remove(key);
                instructions.insert(key);
                if (!spelled.contains(key))
                    order << key;
                spelled.insert(key, name);
            }
        for (std::size_t i = 1; i < types.AOIPars.dataEnd(); ++i) {
            const AOIParRow &p = types.AOIPars[i];
            if (instructions.contains(p[parfield::Owner].toCaseFolded()))
                entries[p[parfield::Owner].toCaseFolded()].push_back({u"parameter"_s, p[parfield::Name],
                                                                      p[parfield::DataType], p[parfield::Dimensions],
                                                                      p[parfield::Usage] == u"InOut"});
        }
        for (std::size_t i = 1; i < types.AOITags.dataEnd(); ++i) {
            const AOITagRow &t = types.AOITags[i];
            if (!t[aoitagfield::Owner].isEmpty() && instructions.contains(t[aoitagfield::Owner].toCaseFolded()))
                entries[t[aoitagfield::Owner].toCaseFolded()].push_back(
                    {u"local tag"_s, t[aoitagfield::Name], t[aoitagfield::DataType], t[aoitagfield::Dimensions]});
        }
    }

    bool isInstruction(const QString &key) const { return instructions.contains(key); }

    QString kindOf(const QString &key) const
    {
        return isInstruction(key) ? u"Add-On Instruction"_s : u"data type"_s;
    }

    // The members a tag of the type holds in the tag database: a data
    // type's members, an instruction's parameters that are no InOut, a
    // TIMER's, COUNTER's or CONTROL's members.
    std::vector<Member> membersOf(const QString &type) const
    {
        std::vector<Member> out;
        if (isRecord(type)) {
            out.push_back({type == u"CONTROL" ? u"LEN"_s : u"PRE"_s, u"DINT"_s, {}});
            return out;
        }
        const QString key = type.toCaseFolded();
        const auto it = entries.constFind(key);
        if (it == entries.cend())
            return out;
        for (const Entry &e : *it)
            if (e.kind == u"member" || (e.kind == u"parameter" && !e.inOut))
                out.push_back({e.name, e.type, e.dims});
        return out;
    }

    Deepest ofType(const QString &type)
    {
        const QString key = type.toCaseFolded();
        if (const auto known = depths.constFind(key); known != depths.cend())
            return *known;
        Deepest deepest;
        if (isRecord(type.toUpper())) {
            deepest = {1, type.toUpper() == u"CONTROL" ? u".LEN"_s : u".PRE"_s};
        } else if (!judging.contains(key)) {
            judging.insert(key); // a type that holds itself is refused before its depth counts
            for (const Member &m : membersOf(type)) {
                Deepest below = ofType(baseOf(m.type));
                if (isArray(m.type, m.dims))
                    below = {below.level + 1, u"[0]"_s + below.path};
                if (below.level + 1 > deepest.level)
                    deepest = {below.level + 1, u'.' + m.name + below.path};
            }
            judging.remove(key);
        }
        depths.insert(key, deepest);
        return deepest;
    }

    // Why a value of type could not be imaged by a save; types are judged
    // once each.
    std::optional<QString> faultOf(const QString &typeText)
    {
        const QString type = baseOf(typeText);
        if (type.isEmpty() || isBuiltIn(type))
            return std::nullopt;
        const QString key = type.toCaseFolded();
        if (const auto it = faults.constFind(key); it != faults.cend())
            return *it;
        if (judging.contains(key))
            return std::nullopt;
        std::optional<QString> fault;
        if (!spelled.contains(key)) {
            fault = QStringLiteral("'%1' is no data type or instruction of the project").arg(type);
        } else {
            judging.insert(key);
            for (const Entry &e : entries.value(key))
                if (!e.inOut)
                    if ((fault = entryFault(e)))
                        break;
            judging.remove(key);
        }
        faults.insert(key, fault);
        return fault;
    }

    std::optional<QString> entryFault(const Entry &e)
    {
        const QString what = QStringLiteral("its %1 %2").arg(e.kind, e.name);
        if (!isMemberDimension(e.dims))
            return QStringLiteral("%1 has the dimension \"%2\", which is no size of an array").arg(what, e.dims);
        if (baseOf(e.type).isEmpty())
            return QStringLiteral("%1 has no data type").arg(what);
        if (const std::optional<QString> inner = faultOf(e.type))
            return QStringLiteral("%1: %2").arg(what, *inner);
        return std::nullopt;
    }
};

ProjectRule::ProjectRule(const TypeTables &types) : d(std::make_unique<Impl>(types)) {}

ProjectRule::~ProjectRule() = default;

QString ProjectRule::cycleRefusal()
{
    // What each type holds: an InOut refers to its tag and holds none.
    QHash<QString, QStringList> holds;
    for (auto it = d->entries.cbegin(); it != d->entries.cend(); ++it)
        for (const Entry &e : *it)
            if (!e.inOut && !baseOf(e.type).isEmpty())
                holds[it.key()] << baseOf(e.type);
    enum class Mark { Open, Done };
    QHash<QString, Mark> marks;
    QStringList chain; // the walk from the type it began at
    QStringList cycle; // the first chain that closes, its type again at its end
    std::function<void(const QString &)> visit = [&](const QString &key) {
        marks.insert(key, Mark::Open);
        chain << key;
        for (const QString &type : holds.value(key)) {
            const QString inner = type.toCaseFolded();
            if (!cycle.isEmpty())
                return;
            if (!d->spelled.contains(inner))
                continue;
            const auto m = marks.constFind(inner);
            if (m == marks.cend())
                visit(inner);
            else if (*m == Mark::Open)
                cycle = chain.mid(chain.indexOf(inner)) << inner;
        }
        if (!cycle.isEmpty())
            return;
        chain.removeLast();
        marks.insert(key, Mark::Done);
    };
    for (const QString &key : d->order) {
        if (!marks.contains(key))
            visit(key);
        if (cycle.isEmpty())
            continue;
        QStringList names;
        for (const QString &k : cycle)
            names << d->spelled.value(k);
        return QStringLiteral("The %1 '%2' holds itself (%3); no tag of it could be made.")
            .arg(d->kindOf(cycle.first()), names.first(), names.join(QStringLiteral(" holds ")));
    }
    return {};
}

QString ProjectRule::definitionsRefusal()
{
    for (const QString &key : d->order) {
        // Every name of a type's entries is its own: a path below a tag is
        // made of them.
        QSet<QString> seen;
        for (const Entry &e : d->entries.value(key)) {
            if (e.name.trimmed().isEmpty())
                return QStringLiteral("The %1 '%2' has a %3 without a name; every %3 needs a name of its own.")
                    .arg(d->kindOf(key), d->spelled.value(key), e.kind);
            const QString folded = e.name.toCaseFolded();
            if (seen.contains(folded))
                return QStringLiteral("The %1 '%2' has two %3 named '%4'; every %5 needs a name of its own.")
                    .arg(d->kindOf(key), d->spelled.value(key),
                         e.kind == u"member" ? u"members"_s : u"parameters or local tags"_s, e.name,
                         e.kind == u"member" ? u"member"_s : u"parameter and local tag"_s);
            seen.insert(folded);
        }
        // An instruction's default data is written whatever tags it has;
        // its local tags hold their values as deep as a tag holds them.
        if (d->isInstruction(key)) {
            if (const std::optional<QString> fault = typeFault(d->spelled.value(key)))
                return QStringLiteral("The Add-On Instruction '%1' cannot be saved: %2.")
                    .arg(d->spelled.value(key), *fault);
            for (const Entry &e : d->entries.value(key)) {
                const std::optional<std::int64_t> count = elementCount(e.dims);
                if (count && *count > std::int64_t(kMaxInstructionArrayElements))
                    return QStringLiteral("The Add-On Instruction '%1' cannot be saved: its %2 %3 has %4 elements, "
                                          "more than the %5 an array parameter or local tag is given.")
                        .arg(d->spelled.value(key), e.kind, e.name)
                        .arg(*count)
                        .arg(kMaxInstructionArrayElements);
            }
            for (const Entry &e : d->entries.value(key)) {
                if (e.kind != u"local tag")
                    continue;
                const Deepest deep = deepest(e.type, e.dims);
                if (deep.level > kDeepestTagLevel)
                    return QStringLiteral("The local tag '%1' of the Add-On Instruction '%2' holds %3, %4 levels below "
                                          "its name; a tag holds its members and elements at most %5 levels deep, so "
                                          "its values could not be kept.")
                        .arg(e.name, d->spelled.value(key), e.name + deep.path)
                        .arg(deep.level)
                        .arg(kDeepestTagLevel);
            }
        }
    }
    return {};
}

std::optional<QString> ProjectRule::typeFault(const QString &type) { return d->faultOf(type); }

ProjectRule::Deepest ProjectRule::deepest(const QString &type, const QString &dims)
{
    Deepest deepest = d->ofType(baseOf(type));
    if (isArray(type, dims))
        deepest = {deepest.level + 1, u"[0]"_s + deepest.path};
    return deepest;
}

bool ProjectRule::knows(const QString &type) const
{
    const QString base = baseOf(type);
    return isBuiltIn(base) || d->spelled.contains(base.toCaseFolded());
}

QString scopeText(const QString &scope)
{
    return scope == kControllerScope ? QStringLiteral("the controller") : QStringLiteral("the program '%1'").arg(scope);
}

QString ProjectRule::tagRefusal(const RuleTag &tag)
{
    if (QString refused = depthRefusal(tag); !refused.isEmpty())
        return refused;
    return typeRefusal(tag);
}

QString ProjectRule::depthRefusal(const RuleTag &tag)
{
    if (tag.alias || tag.name.isEmpty())
        return {};
    const Deepest deep = deepest(tag.type, tag.dims);
    if (deep.level <= kDeepestTagLevel)
        return {};
    return QStringLiteral("The tag '%1' of %2 holds %3, %4 levels below its name; a tag holds its members and "
                          "elements at most %5 levels deep, so its values could not be kept.")
        .arg(tag.name, scopeText(tag.scope), tag.name + deep.path)
        .arg(deep.level)
        .arg(kDeepestTagLevel);
}

QString ProjectRule::typeRefusal(const RuleTag &tag)
{
    if (tag.alias || tag.name.isEmpty())
        return {};
    const QString type = baseOf(tag.type);
    // A tag of a type none defines keeps the file's data (the open tells
    // it); there is nothing of its type to judge.
    if (isBuiltIn(type) || !d->spelled.contains(type.toCaseFolded()))
        return {};
    if (const std::optional<QString> fault = typeFault(type))
        return QStringLiteral("The tag '%1' of the %2 '%3' cannot be saved: %4.")
            .arg(tag.name, d->isInstruction(type.toCaseFolded()) ? u"Add-On Instruction"_s : u"data type"_s, type, *fault);
    return {};
}

namespace {

bool isAsciiText(const QString &text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; });
}

// The key two tags of one scope share when their names differ only in
// letter case: the scope, a line break, the name case-folded.
QString nameKey(const RuleTag &t) { return t.scope + u'\n' + t.name.toCaseFolded(); }

// A hash of nameKey(t), made without the key where the name is ASCII
// (which folds letter by letter).
std::size_t nameKeyHash(const RuleTag &t)
{
    std::size_t h = 1469598103934665603ull;
    const auto take = [&h](QChar c) { h = (h ^ c.unicode()) * 1099511628211ull; };
    for (const QChar c : t.scope)
        take(c);
    take(u'\n');
    if (isAsciiText(t.name)) {
        for (const QChar c : t.name)
            take(c >= u'A' && c <= u'Z' ? QChar(c.unicode() + (u'a' - u'A')) : c);
    } else {
        for (const QChar c : t.name.toCaseFolded())
            take(c);
    }
    return h;
}

} // namespace

QString ProjectRule::namesRefusal(const std::vector<RuleTag> &tags)
{
    // The first tag whose key an earlier tag has, named with the first tag
    // of that key. The tags are sorted by the hash of their keys, so only
    // tags of one hash make their keys to be compared.
    std::vector<std::pair<std::size_t, std::size_t>> hashed; // key hash, tag
    hashed.reserve(tags.size());
    for (std::size_t i = 0; i < tags.size(); ++i)
        if (!tags[i].name.isEmpty())
            hashed.emplace_back(nameKeyHash(tags[i]), i);
    std::sort(hashed.begin(), hashed.end());
    std::optional<std::pair<std::size_t, std::size_t>> twice; // the first met, the later one
    for (std::size_t a = 0; a < hashed.size();) {
        std::size_t b = a + 1;
        while (b < hashed.size() && hashed[b].first == hashed[a].first)
            ++b;
        // Tags of one hash, in their order: each against those before it.
        std::vector<QString> keys;
        for (std::size_t j = a + 1; j < b; ++j) {
            if (keys.empty())
                keys.push_back(nameKey(tags[hashed[a].second]));
            keys.push_back(nameKey(tags[hashed[j].second]));
            for (std::size_t k = a; k < j; ++k)
                if (keys[k - a] == keys[j - a]) {
                    if (!twice || hashed[j].second < twice->second)
                        twice = std::pair(hashed[k].second, hashed[j].second);
                    break;
                }
        }
        a = b;
    }
    if (!twice)
        return {};
    const RuleTag &first = tags[twice->first], &later = tags[twice->second];
    return QStringLiteral("The tags '%1' and '%2' of %3 have the same name; tag names differ in more than "
                          "letter case.")
        .arg(first.name, later.name, scopeText(later.scope));
}

bool ProjectRule::isInstructionTag(const RuleTag &tag) const
{
    return !tag.alias && !tag.name.isEmpty() && d->instructions.contains(baseOf(tag.type).toCaseFolded());
}

namespace {

QString instanceRefusalText(const RuleTag &tag, const RuleTag &owner)
{
    return QStringLiteral("The tag '%1' of %2 is of the Add-On Instruction '%3', and the tag '%4' of %5 is of an "
                          "Add-On Instruction with that name; an instruction tag's values are kept under its name "
                          "for the whole project, so two scopes cannot both hold an instruction tag of one name.")
        .arg(tag.name, scopeText(tag.scope), baseOf(tag.type), owner.name, scopeText(owner.scope));
}

} // namespace

QString ProjectRule::instancesRefusal(const std::vector<RuleTag> &tags)
{
    // The first instruction tag of each name, case-folded.
    QHash<QString, std::size_t> first;
    for (std::size_t i = 0; i < tags.size(); ++i) {
        if (!isInstructionTag(tags[i]))
            continue;
        const QString key = tags[i].name.toCaseFolded();
        const auto at = first.constFind(key);
        if (at == first.cend())
            first.insert(key, i);
        else if (tags[*at].scope != tags[i].scope)
            return instanceRefusalText(tags[i], tags[*at]);
    }
    return {};
}

std::optional<RuleTag> ProjectRule::instanceNameOwner(const std::vector<RuleTag> &tags, const RuleTag &tag)
{
    if (!isInstructionTag(tag))
        return std::nullopt;
    for (const RuleTag &t : tags)
        if (t.scope != tag.scope && isInstructionTag(t) && t.name.compare(tag.name, Qt::CaseInsensitive) == 0)
            return t;
    return std::nullopt;
}

QString ProjectRule::totalsRefusal(const std::vector<RuleTag> &tags, std::int64_t rungBytes, bool savedBytes)
{
    std::int64_t data = 0;
    for (const RuleTag &t : tags) {
        if (t.alias || t.name.isEmpty())
            continue;
        const std::optional<std::int64_t> bytes = tagDataBytes(d->types, t.type, t.dims);
        if (!bytes)
            continue;
        data = std::min(kMaxCountedBytes, data + *bytes);
        if (projectDataFits(data))
            continue;
        const QString typeText = t.dims.trimmed().isEmpty() ? t.type : QStringLiteral("%1[%2]").arg(t.type, t.dims.trimmed());
        const QString bytesText = *bytes >= kMaxCountedBytes ? QStringLiteral("more than %1").arg(kMaxCountedBytes)
                                                             : QString::number(*bytes);
        return projectDataRefusal(data, QStringLiteral("The tag '%1' of %2 (%3 bytes)").arg(t.name, typeText, bytesText));
    }
    if (!savedBytes)
        return {};
    SavedTagBytes saved(d->types);
    std::int64_t total = kSavedFrameBytes + std::max<std::int64_t>(rungBytes, 0);
    if (const QString refused = savedSizeRefusal(total, QStringLiteral("what its rungs take")); !refused.isEmpty())
        return refused;
    total = std::min(kMaxCountedBytes, total + saved.definitionsAtLeast());
    if (const QString refused =
            savedSizeRefusal(total, QStringLiteral("the definitions of its data types and Add-On Instructions"));
        !refused.isEmpty())
        return refused;
    for (const RuleTag &t : tags) {
        if (t.name.isEmpty())
            continue;
        platform::answerIfDue();
        total = std::min(kMaxCountedBytes, total + savedRuleTagBytes(saved, t));
        if (!savedSizeFits(total))
            return savedSizeRefusal(total, QStringLiteral("the tag '%1'").arg(t.name));
    }
    return {};
}

QString ProjectRule::projectRefusal(const std::vector<RuleTag> &tags, std::int64_t rungBytes, bool savedBytes)
{
    if (QString refused = cycleRefusal(); !refused.isEmpty())
        return refused;
    if (QString refused = definitionsRefusal(); !refused.isEmpty())
        return refused;
    if (QString refused = namesRefusal(tags); !refused.isEmpty())
        return refused;
    if (QString refused = instancesRefusal(tags); !refused.isEmpty())
        return refused;
    if (QString refused = totalsRefusal(tags, rungBytes, savedBytes); !refused.isEmpty())
        return refused;
    for (const RuleTag &t : tags)
        if (QString refused = tagRefusal(t); !refused.isEmpty())
            return refused;
    return {};
}

namespace {

// RuleTag::valueChars of the tag whose own record is r.
std::int64_t stagedValueChars(const StagingRecords &staging, std::size_t r)
{
    const TagDataRecord &t = staging.TagData[r];
    const QString type = t.DataType.trimmed();
    const bool atomic = type == u"BOOL" || type == u"SINT" || type == u"INT" || type == u"DINT" || type == u"REAL";
    const auto beyondFirst = [](const QString &value, qsizetype least) {
        return std::max<std::int64_t>(std::int64_t(value.trimmed().size()), least) - 1;
    };
    if (atomic && t.Dimensions.trimmed().isEmpty()) {
        // A tag the file gives no radix takes its type's (a REAL's "Float",
        // whose value the writer writes as "0.0" at least).
        const bool real = type == u"REAL";
        const qsizetype radix = t.Radix.get().isEmpty() ? (real ? 5 : 7) : t.Radix.get().size();
        return 2 * std::int64_t(radix) + beyondFirst(staging.TagData2[r].Value, real ? 3 : 1);
    }
    if (type != u"TIMER" && type != u"COUNTER" && type != u"CONTROL")
        return 0;
    std::int64_t chars = 0;
    // Every member is written with its radix ("Decimal" where the file
    // gives none, a BOOL's too), the count holding three characters of it.
    for (std::size_t m = r + 1; m < staging.readable() && staging.TagData[m].Name.isEmpty(); ++m) {
        const QString &radix = staging.TagData2[m].MemberRadix;
        chars += beyondFirst(staging.TagData2[m].Value, 1) + std::max<qsizetype>(radix.isEmpty() ? 7 : radix.size(), 3) - 3;
    }
    return chars;
}

} // namespace

std::int64_t savedRuleTagBytes(SavedTagBytes &saved, const RuleTag &t)
{
    return std::min(kMaxCountedBytes, kSavedTagLineBreak + saved.atLeast(t.name, t.type, t.dims, t.alias)
                                          + std::max<std::int64_t>(t.valueChars, 0));
}

std::vector<RuleTag> stagedRuleTags(const StagingRecords &staging)
{
    std::vector<RuleTag> out;
    // One tag per named record: room for them all at once, not a copy of
    // every tag at each doubling.
    std::size_t named = 0;
    for (std::size_t r = 1; r < staging.readable(); ++r)
        named += staging.TagData[r].Name.isEmpty() ? 0 : 1;
    out.reserve(named);
    for (std::size_t r = 1; r < staging.readable(); ++r) {
        const TagDataRecord &t = staging.TagData[r];
        if (t.Name.isEmpty())
            continue;
        const bool alias = !t.AliasFor.isEmpty() || t.TagType.get().compare(u"Alias", Qt::CaseInsensitive) == 0;
        out.push_back({t.Name, staging.TagData2[r].Scope, t.DataType, t.Dimensions, alias,
                       alias ? 0 : stagedValueChars(staging, r)});
    }
    return out;
}

DatabaseTags databaseRuleTags(platform::db::Database &db, const QString &exceptName, const QString &exceptScope)
{
    DatabaseTags out;
    const platform::db::Rows rows =
        db.query(QStringLiteral("SELECT Tagname, ProgName0, DataType0, AliasFor0 FROM Table00 ORDER BY TagNo"));
    if (!rows) {
        out.status = rows.status;
        return out;
    }
    out.tags.reserve(rows.size());
    for (const platform::db::Row &r : rows.rows) {
        const QString name = r[u"Tagname"];
        if (name.contains(u"Local:"))
            continue;
        if (!exceptName.isEmpty() && r[u"ProgName0"] == exceptScope && name.compare(exceptName, Qt::CaseInsensitive) == 0)
            continue;
        const QString type = r[u"DataType0"];
        const qsizetype open = type.indexOf(u'[');
        out.tags.push_back({name, r[u"ProgName0"], open < 0 ? type : type.left(open),
                            open < 0 ? QString() : type.mid(open + 1).section(u']', 0, 0), !r[u"AliasFor0"].isEmpty()});
    }
    return out;
}

QString ruleDimensions(const QList<int> &dims)
{
    QStringList parts;
    for (const int d : dims)
        parts << QString::number(d);
    return parts.join(u',');
}

QString checkProjectChange(Simulator &sim, const TypeTables &typesAfter, const std::optional<RuleTag> &changed,
                           const QString &replaces, const QString &replacesScope)
{
    if (!sim.conn.isOpen())
        return {};
    DatabaseTags tags = databaseRuleTags(sim.conn, replaces,
                                         !replacesScope.isEmpty() ? replacesScope
                                         : changed               ? changed->scope
                                                                 : QString());
    if (!tags.status)
        return tags.status.error;
    ProjectRule rule(typesAfter);
    if (changed) {
        // A tag an editor makes is of a type the project has (one the open
        // keeps as its file has it holds data no editor gives).
        if (!changed->alias && !rule.knows(changed->type))
            return QStringLiteral("The tag '%1' of %2 has the data type '%3', which is no data type of this program and "
                                  "none the project defines.")
                .arg(changed->name, scopeText(changed->scope), baseOf(changed->type));
        // The tag changed is judged first on its own, then as the last of the
        // project's tags, so a bound it passes names it.
        if (const QString refused = rule.tagRefusal(*changed); !refused.isEmpty())
            return refused;
        tags.tags.push_back(*changed);
    }
    return rule.projectRefusal(tags.tags, savedRungBytes(sim.ProgData, typesAfter));
}

QString checkProjectForSave(Simulator &sim)
{
    if (!sim.conn.isOpen())
        return {};
    const DatabaseTags tags = databaseRuleTags(sim.conn);
    if (!tags.status)
        return tags.status.error;
    ProjectRule rule(sim.Types);
    return rule.projectRefusal(tags.tags, 0, false);
}

} // namespace varnholt
