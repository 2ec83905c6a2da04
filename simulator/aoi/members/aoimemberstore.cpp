#include "simulator/aoi/members/aoimemberstore.h"
#include "simulator/aoi/memberrows.h"
#include "simulator/state/tablefields.h"

#include "simulator/tags/datatypes/datatypecatalog.h"
#include "simulator/tags/definition/reservednames.h"
#include "simulator/tags/names/namerules.h"
#include "simulator/tags/values/arrays.h"
#include "simulator/tags/values/memorywrite.h"
#include "simulator/state/tagvalues.h"

#include <QSet>

#include <optional>
#include <vector>

namespace varnholt::aoi {

namespace {

// Parameters and local tags hold at most this many elements: the raw data
// image counts them in 16 bits, and the tag views list them all.
constexpr int kMaxElements = int(kMaxArrayElements);
// Data types inside data types, as deep as the grids can open them.
constexpr int kMaxNesting = 5;

const QString kVarnholt = QStringLiteral("Varnholt");

bool isAtomic(const QString &t)
{
    return t == u"SINT" || t == u"INT" || t == u"DINT" || t == u"BOOL" || t == u"REAL";
}

bool isLocalUsage(const QString &u) { return u == u"Local" || u == u"Local Tag"; }

// The member rows of a user-defined type: (name, type as stored, radix, description).
struct UdtMember {
    QString name, type, radix, description;
};
std::vector<UdtMember> udtMembers(const TypeTables &types, const QString &t)
{
    std::vector<UdtMember> out;
    for (std::size_t i = 1; i < types.UDTData.size(); ++i) {
        if (types.UDTData[i][udtfield::Name] != t)
            continue;
        for (std::size_t k = i + 1; k < types.UDTData.size() && !types.UDTData[k][udtfield::MemberName].isEmpty();
             ++k) {
            const UDTRow &m = types.UDTData[k];
            out.push_back({m[udtfield::MemberName],
                           m[udtfield::DataType] == u"BIT" ? QStringLiteral("BOOL") : m[udtfield::DataType],
                           m[udtfield::Radix], m[udtfield::MemberDescription]});
        }
        break;
    }
    return out;
}

// The types a type holds directly: members of a data type, parameters and
// local tags of an instruction.
QStringList innerTypes(const TypeTables &types, const QString &t)
{
    QStringList out;
    if (IsUDTName(types, t)) {
        for (const UdtMember &m : udtMembers(types, t))
            out << m.type;
    } else if (IsAOI(types, t)) {
        for (std::size_t i = 1; i < types.AOIPars.size(); ++i)
            if (types.AOIPars[i][parfield::Owner] == t && types.AOIPars[i][parfield::Usage] != u"InOut")
                out << types.AOIPars[i][parfield::DataType];
        for (std::size_t i = 1; i < types.AOITags.size(); ++i)
            if (types.AOITags[i][aoitagfield::Owner] == t)
                out << types.AOITags[i][aoitagfield::DataType];
    }
    return out;
}

// Why type t may not be a local tag of aoi: it holds aoi (a cycle) or nests
// deeper than the grids open.
std::optional<QString> nestingFault(const TypeTables &types, const QString &aoi, const QString &t, int depth,
                                    QSet<QString> &path)
{
    if (t == aoi || path.contains(t))
        return QStringLiteral("Data type '%1' contains the instruction '%2' itself.").arg(t, aoi);
    if (depth > kMaxNesting)
        return QStringLiteral("Data types may be nested at most %1 levels deep.").arg(kMaxNesting);
    path.insert(t);
    for (const QString &inner : innerTypes(types, t))
        if (!isAtomic(inner))
            if (auto fault = nestingFault(types, aoi, inner, depth + 1, path))
                return fault;
    path.remove(t);
    return std::nullopt;
}

struct TypeSplit {
    QString base;
    std::vector<int> dims; // empty: no dimensions
    bool malformed = false;
};

// "DINT", "DINT[3]", "DINT[2,3]": digits only, each dimension at least 1.
TypeSplit splitType(const QString &text)
{
    TypeSplit s;
    const qsizetype open = text.indexOf(u'[');
    if (open < 0) {
        s.base = text.trimmed();
        s.malformed = text.contains(u']');
        return s;
    }
    s.base = text.left(open).trimmed();
    if (!text.endsWith(u']') || text.indexOf(u'[', open + 1) >= 0) {
        s.malformed = true;
        return s;
    }
    const QStringList parts = text.mid(open + 1, text.size() - open - 2).split(u',');
    for (const QString &p : parts) {
        const QString d = p.trimmed();
        bool ok = !d.isEmpty();
        for (QChar c : d)
            ok = ok && c.isDigit();
        const int n = ok && d.size() <= 5 ? d.toInt() : 0;
        if (n < 1 || n > kMaxElements) {
            s.malformed = true;
            return s;
        }
        s.dims.push_back(n);
    }
    s.malformed = s.dims.size() > 3;
    return s;
}

MemberResult refuse(const QString &name, const QString &reason)
{
    return {false, false, kVarnholt, memberRefusalText(name, reason)};
}

const QString kBadName = QStringLiteral("The name must be a unique instruction or data type name.");
const QString kIoAtomic = QStringLiteral(
    "Invalid array. Input or output parameter must be BOOL, SINT, INT, DINT, or REAL with no dimensions.");
const QString kBadDims =
    QStringLiteral("Number, size, or format of dimensions specified for this tag or type is invalid.");

// The name rules of an instruction's parameters and local tags, in the
// order their reasons are given: the first character, then every character,
// then the underscores; then the length every tag editor keeps to, and the
// names the tag tables use for their own marks.
std::optional<QString> memberNameReason(const QString &name)
{
    if (breaksFormRule(name, NameRule::Empty) || breaksFormRule(name, NameRule::BadFirstCharacter))
        return QStringLiteral("Name is invalid.");
    for (NameRule rule : {NameRule::BadCharacter, NameRule::TrailingUnderscore, NameRule::DoubleUnderscore,
                          NameRule::TooLong})
        if (breaksFormRule(name, rule))
            return nameRuleText(rule, QString());
    if (isReservedTagName(name))
        return QStringLiteral("Name is reserved.");
    return std::nullopt;
}

} // namespace

std::optional<QString> registeredValue(const QString &base, const QString &value)
{
    const QString text = values::numberInType(value.trimmed(), base);
    // The lists' own reading on a scratch list: what it takes here, the
    // registration of the member takes too.
    TagTables scratch;
    if (!AddToArrays(scratch, QStringLiteral("v"), base, text))
        return std::nullopt;
    return text;
}

std::optional<QString> nestedMemberRefusal(const TypeTables &types, const QString &name)
{
    if (breaksFormRule(name, NameRule::Empty) || breaksFormRule(name, NameRule::BadFirstCharacter))
        return QStringLiteral("Name is invalid.");
    for (NameRule rule : {NameRule::BadCharacter, NameRule::TrailingUnderscore, NameRule::DoubleUnderscore})
        if (breaksFormRule(name, rule))
            return nameRuleText(rule, QString());
    for (std::size_t i = 1; i < types.AOIDefns.size(); ++i)
        if (!types.AOIDefns[i][defnfield::Name].isEmpty()
            && types.AOIDefns[i][defnfield::Name].compare(name, Qt::CaseInsensitive) == 0)
            return kBadName;
    return std::nullopt;
}

QString memberRefusalText(const QString &name, const QString &reason)
{
    return QStringLiteral("Failed to modify the properties for parameter/local tag '") + name + QStringLiteral("'.\r\n")
           + reason;
}

std::optional<QString> otherMemberNamed(const TypeTables &types, const QString &aoi, const QString &name,
                                        const QString &originalName, Qt::CaseSensitivity letterCase)
{
    // Another entry of this instruction under the same name in any letter
    // case: the operands and the tag paths of the instances could no longer
    // tell them apart.
    const auto clashes = [&](const QString &other) {
        return other.compare(name, letterCase) == 0 && other != originalName;
    };
    for (std::size_t i = 1; i < types.AOIPars.size(); ++i)
        if (types.AOIPars[i][parfield::Owner] == aoi && clashes(types.AOIPars[i][parfield::Name]))
            return types.AOIPars[i][parfield::Name];
    for (std::size_t i = 1; i < types.AOITags.size(); ++i)
        if (types.AOITags[i][aoitagfield::Owner] == aoi && clashes(types.AOITags[i][aoitagfield::Name]))
            return types.AOITags[i][aoitagfield::Name];
    return std::nullopt;
}

MemberResult validateMember(const TypeTables &types, MemberRequest &request)
{
    const QString &name = request.name;
    if (const std::optional<QString> reason = memberNameReason(name))
        return refuse(name, *reason);
    for (std::size_t i = 1; i < types.AOIDefns.size(); ++i)
        if (types.AOIDefns[i][defnfield::Name].compare(name, Qt::CaseInsensitive) == 0)
            return refuse(name, kBadName);
    for (std::size_t i = 1; i < types.UDTData.size(); ++i)
        if (types.UDTData[i][udtfield::Name].compare(name, Qt::CaseInsensitive) == 0)
            return refuse(name, kBadName);
    if (const std::optional<QString> other = otherMemberNamed(types, request.aoi, name, request.originalName))
        return refuse(name, QStringLiteral("Another parameter or local tag of this instruction is named '%1'.").arg(*other));

    const bool local = isLocalUsage(request.usage);
    const bool inOrOut = !local && (request.usage.contains(u"Input") || request.usage.contains(u"Output"));
    TypeSplit split = splitType(request.dataType);
    if (inOrOut && request.dataType.contains(u'['))
        return refuse(name, kIoAtomic);
    // The dialogs' "Local Tag" holds one dimension; a Local row of the
    // instruction's Edit Tags takes up to three, as a project file's local
    // tag does.
    if (split.malformed || (request.usage == u"Local Tag" && split.dims.size() > 1))
        return refuse(name, kBadDims);
    long long elements = 1;
    for (int d : split.dims)
        elements *= d;
    if (elements > kMaxElements)
        return refuse(name, kBadDims);
    const std::optional<QString> spelled = catalogSpelling(DataTypeCatalog(types), split.base);
    if (split.base.isEmpty() || !spelled)
        return refuse(name, QStringLiteral("Data type '%1' does not exist.").arg(split.base));
    split.base = *spelled;
    if (inOrOut && !isAtomic(split.base))
        return refuse(name, kIoAtomic);
    if (!isAtomic(split.base)) {
        QSet<QString> path;
        if (auto fault = nestingFault(types, request.aoi, split.base, 1, path))
            return refuse(name, *fault);
    }
    if (isAtomic(split.base) && !request.value.isEmpty() && !registeredValue(split.base, request.value))
        return refuse(name, QStringLiteral("Value '%1' is not a valid %2.").arg(request.value, split.base));
    request.dataType = split.dims.empty() ? split.base : split.base + u'[' + [&] {
        QStringList parts;
        for (int d : split.dims)
            parts << QString::number(d);
        return parts.join(u',');
    }() + u']';
    return {true, false, {}, {}};
}

} // namespace varnholt::aoi
