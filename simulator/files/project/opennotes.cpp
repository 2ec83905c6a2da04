#include "simulator/files/project/opennotes.h"

#include <algorithm>

#include "simulator/aoi/aoiimage.h"
#include "simulator/files/project/projectreader.h"
#include "simulator/files/project/tagwriter.h"
#include "simulator/state/projecttables.h"
#include "simulator/tags/db/schema.h"
#include "simulator/tags/db/tagpath.h"
#include "simulator/tags/valuetext/heldvalue.h"
#include "simulator/tags/values/typedvalue.h"

#include <QRegularExpression>

namespace varnholt {

namespace {

QString keyOf(const QString &scope, const QString &path)
{
    return scope + QChar(0x1f) + canonicalTagPath(path).toCaseFolded();
}

QString placed(const QString &what, const QString &place)
{
    return place.isEmpty() ? what : what + QStringLiteral(" (") + place + u')';
}

// Why a text is no value of its type, the text named in it (the REAL
// overflow's reason names none).
QString reasonOf(const TypedValue &read, const QString &text)
{
    const QString quoted = u'\'' + text.trimmed() + u'\'';
    return read.reason.contains(quoted) ? read.reason : quoted + QStringLiteral(": ") + read.reason;
}

// True when node has a Value attribute (in any case), empty or not.
bool givesValue(const platform::xml::Node &node)
{
    if (!node)
        return false;
    for (const auto &[name, value] : node.attributes())
        if (name.compare(u"VALUE", Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The value the program runs for a text its type cannot hold.
QString runsAs(const QString &text, const QString &dataType)
{
    const QString held = valueInType(text, dataType);
    return held.isEmpty() ? QStringLiteral("0") : held;
}

} // namespace

// The element of path ("T[3]" of "T[3].Y") when it lies beyond the tag's
// dimensions ("2", "2 3"); empty when it lies within them or path names no
// element.
QString elementBeyondDimensions(const QString &tag, const QString &dims, const QString &path)
{
    if (dims.trimmed().isEmpty() || !path.startsWith(tag) || path.mid(tag.size(), 1) != u"[")
        return {};
    const qsizetype close = path.indexOf(u']', tag.size());
    if (close < 0)
        return {};
    static const QRegularExpression kSep(QStringLiteral("[\\s,]+"));
    const QStringList sizes = dims.split(kSep, Qt::SkipEmptyParts);
    const QStringList at = path.mid(tag.size() + 1, close - tag.size() - 1).split(u',', Qt::SkipEmptyParts);
    bool beyond = at.size() != sizes.size();
    for (qsizetype d = 0; d < at.size() && d < sizes.size() && !beyond; ++d) {
        bool ok = false;
        const qlonglong i = at[d].trimmed().toLongLong(&ok);
        beyond = !ok || i < 0 || i >= sizes[d].toLongLong();
    }
    return beyond ? path.left(close + 1) : QString();
}


QString OpenNotes::placeOf(const platform::xml::Node &node) const
{
    const std::optional<platform::xml::Position> at = m_source ? m_source->positionOf(node) : std::nullopt;
    return at ? QStringLiteral("line %1, column %2").arg(at->line).arg(at->column) : QString();
}

void OpenNotes::keep(const QString &key, Kept kept)
{
    if (!m_kept.contains(key))
        m_keptOrder << key;
    m_kept[key] = std::move(kept);
}

void OpenNotes::checkValue(const QString &scope, const QString &path, const QString &dataType, const QString &style,
                           QString &text, const platform::xml::Node &at)
{
    checkValue(scope, path, QString(), dataType, style, text, at);
}

void OpenNotes::checkValue(const QString &scope, const QString &tagName, const QString &below,
                           const QString &dataType, const QString &style, QString &text, const platform::xml::Node &at)
{
    if (text == kStructValue)
        return;
    // The path and its key are made only for a value kept, told or
    // replacing one kept: nearly every value fits its type as written.
    const auto path = [&] { return tagName + below; };
    const auto forget = [&] {
        if (!m_kept.isEmpty())
            m_kept.remove(keyOf(scope, path()));
    };
    if (text.isEmpty()) {
        // A Value the file gives empty is no value: the path holds its
        // type's default, told at the open, never a 0 the first save writes
        // untold. No Value at all is the type's default as well, and asks
        // nothing.
        if (givesValue(at)) {
            forget();
            text = runsAs(text, dataType);
            tell(QStringLiteral("%1: the value is empty; it is read and saved as %2.")
                     .arg(placed(QStringLiteral("Tag '%1'").arg(path()), placeOf(at)), text));
        }
        return;
    }
    // What a value its type cannot hold would keep or tell goes nowhere.
    if (m_comparesOnly)
        return;
    const TypedValue read = readTypedValue(text, ValueHolder::of(dataType));
    if (!read.accepted())
        keep(keyOf(scope, path()), {{scope, path(), text},
                                    QStringLiteral("%1: %2 It runs as %3.")
                                        .arg(placed(QStringLiteral("Tag '%1'").arg(path()), placeOf(at)),
                                             reasonOf(read, text), runsAs(text, dataType))});
    else if (!styleKeepsValue(text, style, dataType))
        keep(keyOf(scope, path()), {{scope, path(), text}, {}});
    else
        forget();
}

void OpenNotes::memberRead(std::size_t record, const QString &path, const platform::xml::Node &at, bool value)
{
    m_members.push_back({record, path, at, value});
}

namespace {

// The member names of a member path below its tag, without element indexes:
// "O[1].Inner.Y" of the tag "O" gives Inner, Y.
QStringList membersWithin(const QString &tagName, const QString &path)
{
    QStringList names = path.mid(tagName.size()).split(u'.', Qt::SkipEmptyParts);
    if (!names.isEmpty() && names.front().startsWith(u'['))
        names.removeFirst();
    for (QString &n : names)
        n = n.section(u'[', 0, 0);
    return names;
}

// The user-defined type that holds the last of the names, found from the
// tag's type member by member; empty when a structure on the way is not a
// user-defined type (a TIMER, an instruction) or a member is not defined
// (which the type that lacks it tells).
QString containerType(const TypeTables &types, const QString &tagType, const QStringList &names)
{
    QString type = tagType;
    for (qsizetype k = 0; k + 1 < names.size(); ++k) {
        QString next;
        for (std::size_t i = 1; i < types.UDTData.size() && next.isEmpty(); ++i) {
            if (types.UDTData[i][udtfield::Name] != type)
                continue;
            for (std::size_t r = i + 1; r < types.UDTData.size() && types.UDTData[r][udtfield::Name].isEmpty(); ++r)
                if (types.UDTData[r][udtfield::MemberName].compare(names[k], Qt::CaseInsensitive) == 0) {
                    next = types.UDTData[r][udtfield::DataType];
                    break;
                }
            break;
        }
        if (next.isEmpty() || !IsUDTName(types, next))
            return {};
        type = next;
    }
    return type;
}

} // namespace

void OpenNotes::checkInstanceMembers(StagingRecords &staging, const TypeTables &types)
{
    // The tag record each member belongs to: the last named record before it.
    std::size_t tag = 0;
    std::size_t next = 0;
    for (const Member &m : m_members) {
        for (; next <= m.record && next < staging.size(); ++next)
            if (!staging.TagData[next].Name.isEmpty())
                tag = next;
        if (m.record >= staging.size())
            continue;
        const QString &aoi = staging.TagData[tag].DataType;
        TagData2Record &member = staging.TagData2[m.record];
        const QString &scope = staging.TagData2[tag].Scope;
        const auto what = [&] { return placed(QStringLiteral("Tag '%1'").arg(m.path), placeOf(m.at)); };
        // A member of an element beyond the tag's dimensions: the save
        // writes the elements the dimensions hold, so the element's data is
        // told once.
        if (const QString element = elementBeyondDimensions(staging.TagData[tag].Name, staging.TagData[tag].Dimensions, m.path);
            !element.isEmpty()) {
            if (!m_toldElements.contains(keyOf(scope, element))) {
                m_toldElements.insert(keyOf(scope, element));
                m_typeMemberLines << QStringLiteral("%1: %2 lies beyond the dimensions %3; its data is not saved.")
                                         .arg(placed(QStringLiteral("Tag '%1'").arg(element), placeOf(m.at)), element,
                                              staging.TagData[tag].Dimensions);
            }
            continue;
        }
        const QStringList within = membersWithin(staging.TagData[tag].Name, m.path);
        if (!IsAOI(types, aoi)) {
            if (!m.value)
                continue;
            if (const QString container = containerType(types, aoi, within); !container.isEmpty())
                checkTypeMember(member, types, container, keyOf(scope, m.path), m.path, scope, what);
            continue;
        }
        if (within.size() != 1)
            continue; // an instruction's parameters are judged, not the structures inside them
        const bool parameter = std::any_of(types.AOIPars.begin(), types.AOIPars.end(), [&](const AOIParRow &p) {
            return p[parfield::Owner] == aoi && p[parfield::Name] == member.MemberName
                   && p[parfield::Usage] != u"InOut";
        });
        if (!parameter) {
            // The members of an instance are its parameters; its local tags
            // live in its data image, which is what the open reads of them.
            m_memberLines << QStringLiteral("%1: %2 is no parameter of %3 that holds data; an instance keeps its local "
                                            "tags in its data image, so the member is left out.")
                                 .arg(what(), member.MemberName, aoi);
            m_leftOut.push_back(m.record);
            continue;
        }
        if (!m.value)
            continue;
        for (std::size_t i = 1; i < types.AOIPars.size(); ++i) {
            const AOIParRow &p = types.AOIPars[i];
            if (p[parfield::Owner] != aoi || p[parfield::Name] != member.MemberName)
                continue;
            const QString &type = p[parfield::DataType];
            const bool atomic = type == u"BOOL" || type == u"SINT" || type == u"INT" || type == u"DINT"
                                || type == u"REAL";
            if (!atomic || !p[parfield::Dimensions].isEmpty())
                break;
            if (member.MemberType != type && !member.MemberType.isEmpty()) {
                m_memberLines << QStringLiteral("%1: %2 is not the data type of the parameter %3 of %4; it is "
                                                "read as %5.")
                                     .arg(what(), member.MemberType, p[parfield::Name], aoi, type);
                member.MemberType = type;
            }
            const QString key = keyOf(scope, m.path);
            if (member.Value.isEmpty() || member.Value == kStructValue)
                break;
            const TypedValue read = readTypedValue(member.Value, ValueHolder::of(type));
            if (read.accepted()) {
                m_kept.remove(key);
            } else if (aoi::namesBoundTag(member.Value)) {
                // An instruction's record holding a name is bound to that
                // tag: the text cannot be kept there, so the member holds 0.
                m_kept.remove(key);
                m_memberLines << QStringLiteral("%1: %2 It is read as 0.").arg(what(), reasonOf(read, member.Value));
                member.Value = QStringLiteral("0");
            } else {
                keep(key, {{scope, m.path, member.Value},
                           QStringLiteral("%1: %2 It runs as %3.")
                               .arg(what(), reasonOf(read, member.Value), runsAs(member.Value, type))});
            }
            break;
        }
    }
    m_members.clear();
}

void OpenNotes::leaveOutTold(StagingRecords &staging)
{
    if (m_leftOut.empty())
        return;
    std::sort(m_leftOut.begin(), m_leftOut.end());
    const auto level = [&](std::size_t r) {
        const QString &depth = staging.TagData[r].Depth;
        return depth.startsWith(u"UDTMember") ? (depth.size() == 9 ? 0 : depth.mid(9).toInt() - 1) : -1;
    };
    std::vector<bool> drop(staging.readable(), false);
    for (const std::size_t r : m_leftOut) {
        if (r >= drop.size() || drop[r])
            continue;
        drop[r] = true;
        // The member's own records below it: deeper, before the next tag.
        for (std::size_t k = r + 1; k + 1 < drop.size() && staging.TagData[k].Name.isEmpty() && level(k) > level(r); ++k)
            drop[k] = true;
    }
    std::size_t to = 0;
    for (std::size_t from = 0; from < staging.readable(); ++from) {
        if (drop[from])
            continue;
        if (to != from) {
            staging.TagData[to] = std::move(staging.TagData[from]);
            staging.TagData2[to] = std::move(staging.TagData2[from]);
        }
        ++to;
    }
    staging.TagData.resize(to);
    staging.TagData2.resize(to);
    m_leftOut.clear();
}

void OpenNotes::checkTypeMember(TagData2Record &member, const TypeTables &types, const QString &type,
                                const QString &key, const QString &path, const QString &scope,
                                const std::function<QString()> &what)
{
    // The member rows of the data type follow its header row.
    for (std::size_t i = 1; i < types.UDTData.size(); ++i) {
        if (types.UDTData[i][udtfield::Name] != type)
            continue;
        bool named = false;
        for (std::size_t r = i + 1; r < types.UDTData.size() && types.UDTData[r][udtfield::Name].isEmpty() && !named; ++r)
            named = types.UDTData[r][udtfield::MemberName].compare(member.MemberName, Qt::CaseInsensitive) == 0;
        if (!named && !member.MemberName.isEmpty()) {
            // The save writes the members the data type has.
            m_typeMemberLines << QStringLiteral("%1: the data type %2 has no member %3; its data is not saved.")
                                     .arg(what(), type, member.MemberName);
            return;
        }
        for (std::size_t r = i + 1; r < types.UDTData.size() && types.UDTData[r][udtfield::Name].isEmpty(); ++r) {
            const UDTRow &row = types.UDTData[r];
            if (row[udtfield::MemberName] != member.MemberName)
                continue;
            const QString defined = row[udtfield::DataType] == u"BIT" ? QStringLiteral("BOOL") : row[udtfield::DataType];
            const bool atomic = defined == u"BOOL" || defined == u"SINT" || defined == u"INT" || defined == u"DINT"
                                || defined == u"REAL";
            const bool scalar = row[udtfield::Dimensions].isEmpty() || row[udtfield::Dimensions] == u"0";
            if (!atomic || !scalar || member.MemberType.isEmpty() || member.MemberType == defined)
                return;
            m_typeMemberLines << QStringLiteral("%1: %2 is not the data type of the member %3 of %4; it is read as "
                                                "%5.")
                                     .arg(what(), member.MemberType, row[udtfield::MemberName], type, defined);
            member.MemberType = defined;
            // The radix the data gave belongs to the file's type: the member's is kept.
            if (!row[udtfield::Radix].isEmpty())
                member.MemberRadix = row[udtfield::Radix];
            // The value read against the file's type is read anew against the member's.
            if (member.Value.isEmpty() || member.Value == kStructValue)
                return;
            const TypedValue read = readTypedValue(member.Value, ValueHolder::of(defined));
            if (read.accepted())
                m_kept.remove(key);
            else
                keep(key, {{scope, path, member.Value},
                           QStringLiteral("%1: %2 It runs as %3.")
                               .arg(what(), reasonOf(read, member.Value), runsAs(member.Value, defined))});
            return;
        }
        return;
    }
}

std::vector<OpenNotes::KeptValue> OpenNotes::keptValues() const
{
    std::vector<KeptValue> out;
    for (const QString &key : m_keptOrder)
        if (const auto it = m_kept.constFind(key); it != m_kept.cend())
            out.push_back(it->value);
    return out;
}

platform::db::Status OpenNotes::keepInDatabase(platform::db::Database &conn) const
{
    for (const KeptValue &v : keptValues()) {
        const QString path = canonicalTagPath(v.path);
        for (int level = 0; level < kTagLevelCount; ++level) {
            const TagTable &t = tagTable(level);
            // The scope stays out of the index choice, as every store by path does.
            const platform::db::Status s =
                conn.exec(QStringLiteral("UPDATE %1 SET %2 = ?1 WHERE %3 = ?2 AND +%4 = ?3")
                              .arg(t.table, t.column(u"Value"), t.pathColumn, t.column(u"ProgName")),
                          {v.text, path, v.scope});
            if (!s)
                return s;
            if (conn.changes() > 0)
                break;
        }
    }
    return platform::db::Status::success();
}

QString OpenNotes::message() const
{
    QStringList parts;
    QStringList kept;
    for (const QString &key : m_keptOrder)
        if (const auto it = m_kept.constFind(key); it != m_kept.cend() && !it->line.isEmpty())
            kept << it->line;
    if (!kept.isEmpty())
        parts << QStringLiteral("Some values of this project are not values of their data types; each runs as the "
                                "value shown. Until you enter a value or run the project, a save writes the file's "
                                "text back.\n")
                     + kept.join(u'\n');
    if (!m_memberLines.isEmpty())
        parts << QStringLiteral("Some members of Add-On Instruction tags are not as their instructions define them:\n")
                     + m_memberLines.join(u'\n');
    if (!m_typeMemberLines.isEmpty())
        parts << QStringLiteral("Some members of structured tags are not as their data types define them:\n")
                     + m_typeMemberLines.join(u'\n');
    if (!m_readOtherwise.isEmpty())
        parts << QStringLiteral("Some data of this project is not as the file has it:\n") + m_readOtherwise.join(u'\n');
    if (!m_operandCountLines.isEmpty())
        parts << QStringLiteral("Some instructions of this project do not hold all the operands they take; each rung "
                                "is kept as the file has it, and a save writes it back so:\n")
                     + m_operandCountLines.join(u'\n');
    return parts.join(QStringLiteral("\n\n"));
}

} // namespace varnholt
