// The value arrays after a project is read: one value entry per atomic tag,
// element and member, the data type and style lists, and the TIMER, COUNTER
// and CONTROL records, from the staging records (and from the local tags of
// Add-On Instruction instances).
//
// A member or element record carries only its own part of the name, so the
// walk keeps the path it is under from record to record.

#include "simulator/files/project/projectreader.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/valuetext/rangetests.h"
#include "simulator/tags/valuetext/showvalue2.h"
#include "simulator/tags/valuetext/valuereader.h"
#include "simulator/tags/valuetext/valuetypes.h"

#include "platform/clock/busyanswer.h"
#include "platform/text/numbertext.h"

#include <QHash>
#include <QSet>

#include <algorithm>

#include <optional>

namespace varnholt {

namespace {

bool isAtomic(const QString &type)
{
    return type == u"BOOL" || type == u"REAL" || type == u"SINT" || type == u"INT" || type == u"DINT";
}

bool isTCR(const QString &type) { return type == u"TIMER" || type == u"COUNTER" || type == u"CONTROL"; }

// The 17 member words of TIMER, COUNTER and CONTROL (exact).
bool endsInMemberWord(const QString &name)
{
    static const char16_t *const kWords[] = {u"ACC", u"PRE", u"LEN", u"POS", u"EN", u"TT", u"DN", u"CU", u"CD",
                                             u"OV",  u"UN",  u"EU",  u"EM",  u"ER", u"UL", u"IN", u"FD"};
    const QStringView last = QStringView(name).mid(name.lastIndexOf(u'.') + 1);
    for (const char16_t *w : kWords)
        if (last == QStringView(w))
            return true;
    return false;
}

bool isUDTName(const TypeTables &types, const QString &name)
{
    if (name.isEmpty())
        return false;
    for (std::size_t i = 1; i < types.UDTData.size(); ++i)
        if (types.UDTData[i][udtfield::Name] == name)
            return true;
    return false;
}

ReadRules fileValueRules() { return ReadRules{}; }

// Stores values, the later value of a path replacing the earlier one; a text
// that holds no value of the type stores 0 (False). An entry is removed only
// when this fill stored it, so that a program tag never takes away the
// controller tag of the same name.
class ValueWriter {
public:
    explicit ValueWriter(TagValueStore &values) : m_values(values) {}

    // held: what valueInType makes of text in type, when the caller has
    // read it already.
    void store(const QString &scope, const QString &key, const QString &type, const QString &text,
               const std::optional<QString> &held = std::nullopt)
    {
        // A zero, the text of most values a project holds, is zero in
        // every type: no reading in the type for it.
        const bool zero = text == u"0" || (text == u"0.0" && type == u"REAL");
        const QString v = zero ? QStringLiteral("0") : held ? *held : valueInType(text, type);
        // The texts the entry keeps, shared: no joined copy per value.
        Stored id{tagKey(scope, key), type};
        if (m_stored.contains(id))
            m_values.DelFromArrays(scope, key, type);
        else
            m_stored.insert(std::move(id));
        m_values.AddToArrays(scope, key, type, v.isEmpty() ? QStringLiteral("0") : v);
    }

private:
    struct Stored {
        TagKey tag;
        QString type;
        bool operator==(const Stored &other) const { return tag == other.tag && type == other.type; }
    };
    friend size_t qHash(const Stored &s, size_t seed = 0) { return qHashMulti(seed, s.tag, s.type); }

    TagValueStore &m_values;
    QSet<Stored> m_stored;
};

// The value handed to a TIMER, COUNTER or CONTROL record: members as decimal
// text in their own type ("16#0A" in a preset is 10), other rows as read.
QString recordValue(const QString &type, const QString &text)
{
    return isAtomic(type) ? valueInType(text, type) : text;
}

// "UDTMember" -> "UDTMember2" ... "UDTMember7" -> "UDTMember8"; other
// levels give nothing.
std::optional<QString> levelAfter(const QString &level)
{
    if (level == u"UDTMember")
        return QStringLiteral("UDTMember2");
    for (int n = 2; n <= 7; ++n)
        if (level == QStringLiteral("UDTMember") + QString::number(n))
            return QStringLiteral("UDTMember") + QString::number(n + 1);
    return std::nullopt;
}

struct Walk {
    Walk(const Simulator &s, TagValueStore &v) : sim(s), values(v) {}

    const Simulator &sim;
    TagValueStore &values;
    ValueWriter writer{values};

    QString scope, curTagType, lastTagName, curPath, memberChain, memberPrefix, memberType, nextLevel;
    bool inArrayTag = false;
    bool inMember = false;

    // An array member of an atomic type (Counts, DINT[3]) whose element rows
    // follow: each element is a value of its own (Station1.Counts[2]), which
    // the scan reads in memory. The member open around it comes back after
    // its last element.
    struct AtomicArray {
        QString path; // below the tag: "Counts", or "Pos.Hist" inside the open member Pos
        QString type;
        QString level; // the depth its element rows carry
        QString memberChain, memberPrefix, memberType, nextLevel;
    };
    std::optional<AtomicArray> atomicArray;

    void openAtomicArray(const TagDataRecord &t, const TagData2Record &u)
    {
        const std::optional<QString> level = levelAfter(t.Depth);
        if (!level)
            return;
        const bool inside = !memberChain.isEmpty() && t.Depth == nextLevel;
        atomicArray = AtomicArray{inside ? memberChain + u'.' + u.MemberName : u.MemberName, u.MemberType, *level,
                                  memberChain, memberPrefix, memberType, nextLevel};
    }
    // An element row of the open atomic array member: stored, and done.
    bool atomicArrayElement(const TagDataRecord &t, const TagData2Record &u)
    {
        if (!atomicArray)
            return false;
        if (!u.Index.isEmpty() && t.Depth == atomicArray->level) {
            const QString key = curPath + u'.' + atomicArray->path + u.Index;
            dts(key, atomicArray->type);
            writer.store(scope, key, atomicArray->type, u.Value);
            return true;
        }
        memberChain = atomicArray->memberChain;
        memberPrefix = atomicArray->memberPrefix;
        memberType = atomicArray->memberType;
        nextLevel = atomicArray->nextLevel;
        atomicArray.reset();
        return false;
    }

    void dts(const QString &key, const QString &type) { values.AddToListOfDTs(scope, key, type); }
    void styles(const QString &key, const QString &style) { values.AddToListOfStyles(scope, key, style); }
    void record(const QString &key, const QString &type, const QString &value)
    {
        values.AddToT4C5R6(scope, key, type, recordValue(type, value));
    }
    void closeMember()
    {
        memberChain.clear();
        memberPrefix.clear();
        memberType.clear();
        nextLevel.clear();
    }

    void elementRow(const TagDataRecord &t, const TagData2Record &u)
    {
        if (t.Depth == nextLevel && inMember) {
            memberPrefix = memberChain + u.Index;
            const QString key = curPath.isEmpty() ? memberPrefix : curPath + u'.' + memberPrefix;
            dts(key, memberType);
            record(key, memberType, u.Value);
            memberPrefix += u'.';
        } else if (inArrayTag) {
            closeMember();
            curPath = lastTagName + u.Index;
            if (!u.MemberType.isEmpty() && !isAtomic(u.MemberType))
                dts(curPath, curTagType);
            if (t.Dimensions.isEmpty())
                record(curPath, curTagType, u.Value);
        }
    }

    void structureMember(const TagDataRecord &t, const TagData2Record &u)
    {
        if (u.MemberType.isEmpty() || isAtomic(u.MemberType)) {
            if (u.Index.isEmpty() && !memberChain.isEmpty() && t.Depth < nextLevel)
                closeMember();
        } else if (u.MemberType != t.DataType && u.Index.isEmpty()) {
            memberType = u.MemberType;
            memberChain = (memberChain.isEmpty() || t.Depth != nextLevel) ? u.MemberName
                                                                          : memberChain + u'.' + u.MemberName;
            memberPrefix = memberChain + u'.';
            inMember = true;
            if (const auto next = levelAfter(t.Depth))
                nextLevel = *next;
        }
    }

    void memberRow(const TagData2Record &u)
    {
        if (memberChain == u.MemberName || memberChain.contains(u'.' + u.MemberName)) {
            const QString key = curPath + u'.' + (memberChain == u.MemberName ? u.MemberName : memberChain);
            dts(key, u.MemberType);
            record(key, u.MemberType, u.Value);
            return;
        }
        const QString key = curPath + u'.' + memberPrefix + u.MemberName;
        if (!isTCR(memberType))
            dts(key, u.MemberType);
        if (!u.MemberType.isEmpty())
            record(key, u.MemberType, u.Value);
    }

    // The atomic members of a user-defined type, from the tag row's value.
    void expandStructure(const TagDataRecord &t, const TagData2Record &u)
    {
        const auto &udt = sim.Types.UDTData;
        std::size_t i = 1;
        while (i < udt.size() && udt[i][udtfield::Name] != t.DataType)
            ++i;
        for (++i; i < udt.size() && udt[i][udtfield::Name].isEmpty(); ++i) {
            const UDTRow &m = udt[i];
            if (m[udtfield::MemberName].isEmpty() || !isAtomic(m[udtfield::DataType]))
                continue;
            const QString key = lastTagName + u'.' + m[udtfield::MemberName];
            writer.store(scope, key, m[udtfield::DataType], u.Value);
            dts(key, m[udtfield::DataType]);
            styles(key, m[udtfield::Radix]);
        }
    }

    void row(const TagDataRecord &t, TagData2Record &u)
    {
        if (u.Index.isEmpty() && u.MemberName.isEmpty() && u.Value.isEmpty() && u.MemberType.isEmpty()
            && t.Name.isEmpty() && t.DataType.isEmpty())
            return;
        if (!t.AliasFor.isEmpty()) {
            values.AddToListOfDTs(u.Scope, t.Name, t.AliasFor);
            values.AddToListOfStyles(u.Scope, t.Name, t.Radix);
            return;
        }
        if (u.MemberName == u"EnableIn" || u.MemberName == u"EnableOut")
            u.MemberRadix = QStringLiteral("Decimal");
        if (!t.DataType.isEmpty()) {
            curTagType = t.DataType;
            scope = u.Scope;
            curPath.clear();
            closeMember();
            atomicArray.reset();
            inArrayTag = inMember = false;
        } else if (atomicArrayElement(t, u)) {
            return;
        }
        if (!u.Index.isEmpty())
            elementRow(t, u);
        if (!t.Name.isEmpty()) {
            lastTagName = t.Name;
            curPath = t.Name;
        }
        structureMember(t, u);
        if (!t.Dimensions.isEmpty()) {
            if (!t.Name.isEmpty())
                inArrayTag = true;
            if (!u.MemberName.isEmpty())
                inMember = true;
        }
        if (!t.Name.isEmpty()) {
            const bool array = !t.Dimensions.isEmpty() && t.Dimensions != u"0";
            dts(t.Name, array ? t.DataType + u'[' + t.Dimensions + u']' : t.DataType);
            if (t.Dimensions.isEmpty())
                record(t.Name, t.DataType, u.Value);
        }
        if (!u.MemberName.isEmpty())
            memberRow(u);
        if (!t.Name.isEmpty() && isAtomic(curTagType) && !t.Radix.isEmpty())
            styles(t.Name, t.Radix);
        // A REAL member shows in its own style, Float when the file gives none;
        // the integer members of a data type took theirs from the type above.
        if (!u.MemberName.isEmpty() && u.MemberType == u"REAL")
            styles(curPath + u'.' + memberPrefix + u.MemberName,
                   u.MemberRadix.isEmpty() ? QStringLiteral("Float") : u.MemberRadix);
        const bool structured = IsAOI(sim.Types, curTagType) || isUDTName(sim.Types, curTagType);
        if (structured && !u.MemberName.isEmpty() && values.isSymbolAlias(u.MemberName))
            return;
        if (!isTCR(memberType)) {
            if (isAtomic(u.MemberType)) {
                if (!u.MemberName.isEmpty())
                    writer.store(scope, curPath + u'.' + memberPrefix + u.MemberName, u.MemberType, u.Value);
            } else if (isUDTName(sim.Types, t.DataType)) {
                expandStructure(t, u);
            }
        }
        if (isAtomic(t.DataType)) {
            writer.store(scope, t.Name, t.DataType, u.Value);
        } else if (isAtomic(curTagType) && readValueText(u.Value, fileValueRules()).isNumber()) {
            writer.store(scope, u.MemberName.isEmpty() ? curPath : curPath + u'.' + u.MemberName, curTagType,
                       u.Value);
        }
        if (t.Name.isEmpty() && !u.MemberName.isEmpty() && !u.MemberDims.isEmpty() && u.MemberDims != u"0"
            && u.Index.isEmpty() && isAtomic(u.MemberType) && !isTCR(memberType))
            openAtomicArray(t, u);
    }
};

} // namespace

void FillValueArrays(const Simulator &sim, StagingRecords &staging, TagValueStore &values)
{
    Walk walk(sim, values);
    staging.visit([&](const TagDataRecord &t, TagData2Record &u) {
        platform::answerIfDue();
        // The module tags of the chassis come last and get no entries here.
        if (t.DataType.contains(u"KM:5120_"))
            return false;
        walk.row(t, u);
        return true;
    });
}

namespace {

// The local-tag rows of instances, as the value fill walks them: the data
// type, name and style of a row carry on to the rows after it.
class InstanceRowFill {
public:
    explicit InstanceRowFill(TagValueStore &values) : m_values(values), m_writer(values) {}

    void row(const TextRow<15> &row, const QString &path)
    {
        if (row[instfield::Instance].isEmpty() && path.isEmpty() && row[instfield::DataType].isEmpty()
            && row[instfield::Index].isEmpty())
            return;
        if (!row[instfield::Radix].isEmpty())
            m_style = row[instfield::Radix];
        if (!row[instfield::DataType].isEmpty()) {
            m_type = row[instfield::DataType];
            m_name = path;
            if (!endsInMemberWord(m_name) && row[instfield::Index].isEmpty()) {
                m_values.AddToListOfDTs(m_scope, path,
                                        row[instfield::Dimensions].isEmpty()
                                            ? row[instfield::DataType]
                                            : row[instfield::DataType] + u'[' + row[instfield::Dimensions] + u']');
                if (isAtomic(m_type) && !m_style.isEmpty())
                    m_values.AddToListOfStyles(m_scope, path, m_style);
            }
        }
        // A value of an atomic type is read in its type once, for its record
        // and its value entry alike.
        std::optional<QString> held;
        if (!row[instfield::DataType].isEmpty() && row[instfield::Dimensions].isEmpty()) {
            QString record = recordValue(row[instfield::DataType], row[instfield::Value]);
            if (isAtomic(row[instfield::DataType]))
                held = record;
            m_values.AddToT4C5R6(m_scope, path, row[instfield::DataType], std::move(record));
        }
        if (endsInMemberWord(m_name))
            return;
        if (isAtomic(m_type))
            m_writer.store(m_scope, m_name, m_type, row[instfield::Value], held);
    }

    // What carries on from row to row, kept around the rows of a nested
    // instance, which belong to no row after them.
    struct Carry {
        QString style, type, name;
    };
    Carry carry() const { return {m_style, m_type, m_name}; }
    void carryOn(const Carry &c)
    {
        m_style = c.style;
        m_type = c.type;
        m_name = c.name;
    }

private:
    TagValueStore &m_values;
    ValueWriter m_writer;
    QString m_style, m_type, m_name;
    const QString m_scope; // instance values are keyed by their full path alone until instances carry a scope
};

// The records of a nested instance are filed once under its local tag's
// name ("Stage.Tmr"), for every instance of the instruction that holds it;
// each of those instances runs its own ("O1.Stage.Tmr", "O2.Stage.Tmr"),
// so each gets values of its own, from those records.
class NestedInstances {
public:
    explicit NestedInstances(const TextTable<15> &rows) : m_rows(rows)
    {
        QString key;
        for (std::size_t r = 1; r < rows.size(); ++r) {
            if (!rows[r][instfield::Aoi].isEmpty())
                key = rows[r][instfield::Aoi] + QChar(0x1f) + rows[r][instfield::Instance];
            else if (std::all_of(rows[r].begin(), rows[r].end(), [](const QString &f) { return f.isEmpty(); }))
                key.clear();
            if (!key.isEmpty())
                m_blocks[key].push_back(r);
        }
    }

    // After the own row of a local tag whose type is an instruction, the
    // rows of that nested instance under the row's path.
    void fillBelow(const TextRow<15> &own, const QString &path, InstanceRowFill &fill, int depth = 0) const
    {
        if (own[instfield::Aoi].isEmpty() || own[instfield::DataType].isEmpty() || depth >= kMostNestedInstances)
            return;
        const QString localTag = path.section(u'.', -1);
        const auto block = m_blocks.constFind(own[instfield::DataType] + QChar(0x1f) + localTag);
        if (block == m_blocks.cend())
            return;
        const QString from = localTag + u'.';
        const InstanceRowFill::Carry kept = fill.carry();
        for (std::size_t r : *block) {
            const TextRow<15> &row = m_rows[r];
            const QString below = row[instfield::Path].startsWith(from) ? path + u'.' + row[instfield::Path].mid(from.size()) : QString();
            if (below.isEmpty() && !row[instfield::Path].isEmpty())
                continue;
            fill.row(row, below);
            fillBelow(row, below, fill, depth + 1);
        }
        fill.carryOn(kept);
    }

private:
    // Deeper than any instruction nests another (a definition holding an
    // instance of itself, which no run accepts, would go on without end).
    static constexpr int kMostNestedInstances = 16;
    const TextTable<15> &m_rows;
    QHash<QString, std::vector<std::size_t>> m_blocks;
};

// A parameter's value as its value entry holds it, or nothing: the text
// must be a plain number as it stands (a radix text or the name of a bound
// tag is none) within its type's range as written (SINT -128..127, INT
// -32768..65536, DINT up to 4294967296), then read as every value of a
// project is (valueInType: 40000 as INT is -25536).
std::optional<QString> parameterValue(const QString &text, const QString &type)
{
    if (!isAtomic(type) || !platform::text::IsNumeric(text))
        return std::nullopt;
    const QString plain = text.trimmed();
    if ((type == u"SINT" && !IsItSint(plain)) || (type == u"INT" && !IsItInt(plain))
        || (type == u"DINT" && !IsItDint(plain)))
        return std::nullopt;
    const QString v = valueInType(text, type);
    if (v.isEmpty())
        return std::nullopt;
    return v;
}

} // namespace

void FillAOIParValueArrays(TextTable<23> &AOIProps, const SymbolTable &symbols, TagValueStore &values)
{
    namespace f = propfield;
    // Instance values are keyed by their full path alone, as the local tags'.
    const QString scope;
    QString style, type, name;
    QSet<QString> stored[5];
    const auto slot = [](const QString &t) {
        return t == u"BOOL" ? 0 : t == u"SINT" ? 1 : t == u"INT" ? 2 : t == u"DINT" ? 3 : 4;
    };
    for (AOIParRow &row : AOIProps) {
        if (row[f::Instance].isEmpty() && row[f::Member].isEmpty() && row[f::DataType].isEmpty())
            continue;
        // A parameter that is the alias of a tag holds that tag's name.
        for (int j = 1; j < symbols.size(); ++j)
            if (symbols[j].AliasName == row[f::Member] && !symbols[j].BaseTag.isEmpty()) {
                row[f::Value] = symbols[j].BaseTag;
                break;
            }
        if (!row[f::Radix].isEmpty())
            style = row[f::Radix];
        if (!row[f::DataType].isEmpty()) {
            type = row[f::DataType];
            name = row[f::Instance] + u'.' + row[f::Member];
            if (!endsInMemberWord(name)) {
                values.AddToListOfDTs(scope, name, type);
                // Under the parameter's full name, as its data type: under
                // the bare name it would be the style of a tag of that name.
                if (isAtomic(type) && !style.isEmpty())
                    values.AddToListOfStyles(scope, name, style);
            }
        }
        if (endsInMemberWord(name))
            continue;
        const std::optional<QString> v = parameterValue(row[f::Value], type);
        if (!v)
            continue;
        // A later row of the same name replaces the value this fill stored.
        if (stored[slot(type)].contains(name))
            values.DelFromArrays(scope, name, type);
        else
            stored[slot(type)].insert(name);
        values.AddToArrays(scope, name, type, *v);
    }
}

void FillAOITagValueArrays(const TextTable<15> &instanceTags, TagValueStore &values)
{
    InstanceRowFill fill(values);
    const NestedInstances nested(instanceTags);
    for (const auto &row : instanceTags) {
        fill.row(row, row[instfield::Path]);
        nested.fillBelow(row, row[instfield::Path], fill);
    }
}

} // namespace varnholt
