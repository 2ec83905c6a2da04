// The definition side: defaults of local tags and parameters, operand types
// and styles, and the definition editor's default writer.

#include "simulator/aoi/aoivalues.h"
#include "simulator/aoi/checkrefusal.h"

#include "platform/dialogs/dialogs.h"
#include "simulator/aoi/aoipropsplan.h"
#include "simulator/aoi/aoivaluescore.h"
#include "simulator/aoi/blocknav.h"
#include "simulator/aoi/defchecks.h"

namespace varnholt::aoi {

using namespace detail;

namespace {

// Where an operand of a definition leads.
struct DefTarget {
    bool parameter = false;
    std::size_t row = 0;   // AOITags or AOIPars row
    QString type;          // the type of the value named (before any bit)
    QString style;         // its display style
    std::optional<int> bit;
    QString usage;         // parameters
    bool structured = false; // a structure or array: no value of its own
    bool member = false;     // a member of a parameter (which has no rows)
    // An element of a local array of a value type whose definition keeps
    // no element rows (every element at its type's zero): its number from
    // 1 in the array's row-major order, row being the array's own row.
    std::size_t derived = 0;
};

bool isValueType(const QString &type)
{
    return type == u"BOOL" || type == u"SINT" || type == u"INT" || type == u"DINT" || type == u"REAL";
}

const QString &typeZero(const QString &type)
{
    static const QString kZero = QStringLiteral("0"), kRealZero = QStringLiteral("0.0");
    return type == u"REAL" ? kRealZero : kZero;
}

struct DefResolve {
    DefTarget target;
    Refusal refusal = Refusal::None;
    QString reason;
};

DefResolve refuse(Refusal refusal, QString reason)
{
    DefResolve r;
    r.refusal = refusal;
    r.reason = std::move(reason);
    return r;
}

void splitMember(const QString &member, QString &name, QString &subscripts)
{
    const qsizetype open = member.indexOf(u'[');
    name = open < 0 ? member : member.left(open);
    subscripts = open < 0 ? QString() : member.mid(open);
}

// The type of a member as its type's definition gives it.
QString memberTypeOf(const TypeTables &types, const QString &type, const QString &member, QString *dims = nullptr)
{
    if (const auto members = storedMembers(types, type))
        for (const StoredMember &m : *members)
            if (m.name == member) {
                if (dims)
                    *dims = m.dims;
                return m.type;
            }
    return {};
}

// The local tag's value named by the operand, through its block of rows.
DefResolve resolveLocalTag(const TypeTables &types, const LocalTagBlock &block, const AOIOperand &op)
{
    const StoredNode *node = &block.root();
    QString type = node->type;
    QString style = block.field(*node, tagfield::Radix);
    QString where = op.name;
    std::size_t derived = 0;
    const auto stepElement = [&](const QString &subscripts) -> std::optional<DefResolve> {
        if (!node->isArray())
            return refuse(Refusal::NoSuchElement, QStringLiteral("%1 is not an array.").arg(where));
        if (node == &block.root() && node->children.empty() && isValueType(node->type)) {
            // Its elements come from the type: one of its dimensions is an element.
            const std::optional<qsizetype> at = elementPosition(node->dims, normalisedIndex(subscripts));
            if (!at)
                return refuse(Refusal::NoSuchElement, QStringLiteral("%1 has no element %2.").arg(where, subscripts));
            derived = std::size_t(*at) + 1;
            where += subscripts;
            return std::nullopt;
        }
        const StoredNode *element = node->element(subscripts);
        if (!element)
            return refuse(Refusal::NoSuchElement, QStringLiteral("%1 has no element %2.").arg(where, subscripts));
        node = element;
        where += subscripts;
        if (const QString &own = block.field(*node, tagfield::Radix); !own.isEmpty())
            style = own;
        return std::nullopt;
    };
    if (!op.index.isEmpty())
        if (auto refused = stepElement(op.index))
            return *refused;
    for (const QString &m : op.members) {
        QString name, subscripts;
        splitMember(m, name, subscripts);
        if (node->isArray())
            return refuse(Refusal::NoSuchMember, QStringLiteral("%1 is an array; name one of its elements.").arg(where));
        const StoredNode *child = node->member(name);
        if (!child)
            return refuse(Refusal::NoSuchMember, QStringLiteral("%1 has no member %2.").arg(where, name));
        QString childType = child->type;
        if (childType.isEmpty())
            childType = memberTypeOf(types, type, name);
        node = child;
        type = childType;
        where += u'.' + name;
        style = block.field(*node, tagfield::Radix);
        if (!subscripts.isEmpty())
            if (auto refused = stepElement(subscripts))
                return *refused;
    }
    if (derived && !op.members.empty())
        return refuse(Refusal::NoSuchMember, QStringLiteral("%1 is a %2; it has no members.").arg(where, type));
    DefResolve r;
    r.target.row = node->row;
    r.target.type = type;
    r.target.style = style;
    r.target.bit = op.bit;
    r.target.derived = derived;
    r.target.structured = (node->isArray() && !derived) || !holdsValue(type);
    if (op.bit) {
        if (r.target.structured && node->isArray())
            return refuse(Refusal::NoBits, QStringLiteral("%1 is an array; name one of its elements.").arg(where));
        QString why;
        if (const Refusal b = bitRefusal(type, *op.bit, why); b != Refusal::None)
            return refuse(b, why);
    }
    return r;
}

DefResolve resolveParameter(const TypeTables &types, const QString &aoi, const AOIOperand &op)
{
    const AOIParTable &pars = types.AOIPars;
    for (std::size_t r = 1; r < pars.dataEnd(); ++r) {
        if (pars[r][parfield::Owner] != aoi || pars[r][parfield::Name] != op.name)
            continue;
        if (!op.index.isEmpty())
            return refuse(Refusal::NoSuchElement,
                          QStringLiteral("The elements of parameter %1 have no default of their own.").arg(op.name));
        DefResolve out;
        DefTarget &t = out.target;
        t.parameter = true;
        t.row = r;
        t.type = pars[r][parfield::DataType];
        t.style = pars[r][parfield::Radix];
        t.usage = pars[r][parfield::Usage];
        t.bit = op.bit;
        // A structured parameter keeps one default for the whole value; its
        // members still have their types.
        QString where = op.name;
        for (const QString &m : op.members) {
            QString name, subscripts;
            splitMember(m, name, subscripts);
            QString dims;
            const QString memberType = memberTypeOf(types, t.type, name, &dims);
            if (memberType.isEmpty())
                return refuse(Refusal::NoSuchMember, QStringLiteral("%1 has no member %2.").arg(where, name));
            if (!subscripts.isEmpty() && !hasStoredDimensions(dims))
                return refuse(Refusal::NoSuchElement, QStringLiteral("%1.%2 is not an array.").arg(where, name));
            t.type = memberType;
            t.style = QStringLiteral("Decimal");
            t.member = true;
            where += u'.' + m;
        }
        t.structured = t.member || !holdsValue(t.type);
        if (op.bit) {
            QString why;
            if (const Refusal b = bitRefusal(t.type, *op.bit, why); b != Refusal::None)
                return refuse(b, why);
        }
        return out;
    }
    return refuse(Refusal::NotFound,
                  QStringLiteral("%1 is neither a local tag nor a parameter of %2.").arg(op.name, aoi));
}

// The one resolver of operands in a definition: a local tag first, then a
// parameter of that name.
DefResolve resolveDefinition(const TypeTables &types, const QString &aoi, const QString &text)
{
    if (aoi.isEmpty())
        return refuse(Refusal::BadOperand, QStringLiteral("No Add-On Instruction is given."));
    const ParsedOperand parsed = parseAOIOperand(text);
    if (!parsed)
        return refuse(Refusal::BadOperand, operandReason(parsed.problem, text.trimmed()));
    const AOIOperand &op = parsed.operand;
    // An element is named by its index text exactly as the rows store it,
    // and they store it without blanks ("[1,2]"): "Table[ 3 ]" names none.
    for (qsizetype open = text.indexOf(u'['); open >= 0; open = text.indexOf(u'[', open + 1)) {
        const qsizetype close = text.indexOf(u']', open);
        const QStringView inside = QStringView(text).mid(open, (close < 0 ? text.size() : close) - open);
        if (inside.contains(u' ') || inside.contains(u'\t'))
            return refuse(Refusal::NoSuchElement,
                          QStringLiteral("%1 names no element: an index is written without blanks.").arg(text.trimmed()));
    }
    if (const auto block = LocalTagBlock::find(types, aoi, op.name))
        return resolveLocalTag(types, *block, op);
    return resolveParameter(types, aoi, op);
}

const QString &storedValue(const TypeTables &types, const DefTarget &t)
{
    if (t.derived)
        return typeZero(t.type);
    return t.parameter ? types.AOIPars[t.row][parfield::Value] : types.AOITags[t.row][tagfield::Value];
}

// A derived element gets its rows when its default is set: every element of
// the array at its type's zero (a local array keeps all its element rows or
// none), this one then taking the value.
QString &storedValueRef(TypeTables &types, DefTarget &t)
{
    if (t.derived) {
        const QStringList subscripts = elementNames(QString(), types.AOITags[t.row][tagfield::Dimensions]);
        std::vector<AOITagRow> rows(std::size_t(subscripts.size()));
        for (std::size_t k = 0; k < rows.size(); ++k) {
            rows[k][tagfield::Index] = subscripts[qsizetype(k)];
            rows[k][tagfield::Value] = typeZero(t.type);
        }
        types.AOITags.insert(types.AOITags.begin() + std::ptrdiff_t(t.row + 1), rows.begin(), rows.end());
        t.row += t.derived;
        t.derived = 0;
    }
    return t.parameter ? types.AOIPars[t.row][parfield::Value] : types.AOITags[t.row][tagfield::Value];
}


// Stores value at a resolved definition target (no box). A default keeps
// the text as handed in, blanks included (every reader of a default trims).
AOIWrite storeAt(TypeTables &types, const QString &aoi, DefTarget t, const QString &operand,
                 const QString &value)
{
    if (t.parameter && t.usage == u"InOut") {
        if (!t.bit && holdsValue(t.type) && !valueInType(value, t.type))
            return valueRefused(value, t.type, true);
        // The definition remembers that an InOut default was asked for.
        types.AOIPars[t.row][parfield::CallingAOI] = aoi;
        return writeRefused(Refusal::InOut,
                            QStringLiteral("%1 is an InOut parameter; it takes the tag its call passes.").arg(operand),
                            true);
    }
    if (t.structured) {
        if (t.parameter)
            return writeRefused(Refusal::NoDefault,
                                QStringLiteral("%1 keeps no default of its own to change.").arg(operand), true);
        return writeRefused(Refusal::NoValue,
                            QStringLiteral("%1 is a %2; its members or elements hold the values.").arg(operand, t.type),
                            false);
    }
    if (!t.bit && !valueInType(value, t.type))
        return valueRefused(value, t.type, t.parameter);
    QString &field = storedValueRef(types, t); // first: a derived element's rows move t to its own
    AOIWrite w = storeValueText(field, t.parameter, t.row, t.type, t.bit, value, operand);
    if (w && !w.bitWritten) {
        field = value;
        w.stored = value;
    }
    return w;
}

} // namespace

AOIValue defaultValue(const TypeTables &types, const QString &aoi, const QString &operand)
{
    const DefResolve r = resolveDefinition(types, aoi, operand);
    AOIValue v;
    if (r.refusal != Refusal::None) {
        v.refusal = r.refusal;
        v.reason = r.reason;
        return v;
    }
    const DefTarget &t = r.target;
    const QString &stored = storedValue(types, t);
    if (t.parameter && (t.structured || stored.isEmpty())) {
        v.refusal = Refusal::NoDefault;
        v.reason = QStringLiteral("%1 holds no default value.").arg(operand.trimmed());
        return v;
    }
    if (t.structured) {
        v.refusal = Refusal::NoValue;
        v.reason = QStringLiteral("%1 is a %2; its members or elements hold the values.").arg(operand.trimmed(), t.type);
        return v;
    }
    if (!t.bit) {
        v.text = stored;
        return v;
    }
    if (const std::optional<QString> bit = readBit(stored, t.type, *t.bit)) {
        v.text = *bit;
        return v;
    }
    v.refusal = Refusal::StoredUnreadable;
    v.reason = unreadableReason(operand.trimmed(), stored, t.type);
    return v;
}

AOIWrite storeDefault(TypeTables &types, const QString &aoi, const QString &operand, const QString &value)
{
    const DefResolve r = resolveDefinition(types, aoi, operand);
    if (r.refusal != Refusal::None)
        return writeRefused(r.refusal, r.reason, r.target.parameter);
    return storeAt(types, aoi, r.target, operand.trimmed(), value);
}

AOIOperandType operandType(const TypeTables &types, const QString &aoi, const QString &operand)
{
    const DefResolve r = resolveDefinition(types, aoi, operand);
    AOIOperandType out;
    if (r.refusal != Refusal::None) {
        out.refusal = r.refusal;
        out.reason = r.reason;
        return out;
    }
    if (r.target.bit) {
        out.dataType = QStringLiteral("BOOL");
        out.style = QStringLiteral("Decimal");
        return out;
    }
    out.dataType = r.target.type;
    out.style = r.target.style;
    return out;
}

QString LookUpValInAOITags(const TypeTables &types, const QString &AOIName, const QString &TagToCheck)
{
    const AOIValue v = defaultValue(types, AOIName, TagToCheck);
    if (v)
        return v.text;
    return v.refusal == Refusal::NoDefault ? QStringLiteral("??") : QString();
}

bool SetTheValInAOITags(TypeTables &types, const QString &AOIName, const QString &TagToSet,
                        const QString &ValueToSet, AOIValueViews *views)
{
    const AOIWrite w = storeDefault(types, AOIName, TagToSet, ValueToSet);
    if (w.refusal == Refusal::Overflow)
        showOverflowBox(w.parameter, w.valueFault, views);
    return bool(w);
}

namespace {

// What a typed value at an operand of the logic is checked as: a timer's,
// counter's or control's local tag (not an array) names a BOOL unless
// PRE, ACC, LEN or POS is named, so the tag itself, a status member's bit
// and a member it does not have are BOOL in Decimal; below a parameter of
// a structured type every operand has the parameter's own type and style,
// as a parameter keeps no members of its own.
AOIOperandType logicOperandType(const TypeTables &types, const QString &aoi, const QString &operand)
{
    AOIOperandType out = operandType(types, aoi, operand);
    const ParsedOperand parsed = parseAOIOperand(operand);
    if (!parsed || aoi.isEmpty())
        return out;
    const std::optional<LocalTagBlock> block = LocalTagBlock::find(types, aoi, parsed.operand.name);
    if (!block) {
        const AOIParTable &pars = types.AOIPars;
        for (std::size_t r = 1; r < pars.dataEnd(); ++r) {
            if (pars[r][parfield::Owner] != aoi || pars[r][parfield::Name] != parsed.operand.name)
                continue;
            if (!holdsValue(pars[r][parfield::DataType])) {
                out = AOIOperandType{};
                out.dataType = pars[r][parfield::DataType];
                out.style = pars[r][parfield::Radix];
            }
            break;
        }
        return out;
    }
    if (block->root().isArray() || !parsed.operand.index.isEmpty())
        return out;
    const QString &type = block->root().type;
    if (type != u"TIMER" && type != u"COUNTER" && type != u"CONTROL")
        return out;
    const bool structure = out && out.dataType == type;
    const bool notAValue = out.refusal == Refusal::NoSuchMember || out.refusal == Refusal::NoBits;
    if (structure || notAValue) {
        out = AOIOperandType{};
        out.dataType = QStringLiteral("BOOL");
        out.style = QStringLiteral("Decimal");
    }
    return out;
}

} // namespace

QString LookUpAOIDT(const TypeTables &types, const QString &AOIName, const QString &TagToCheck)
{
    return logicOperandType(types, AOIName, TagToCheck).dataType;
}

QString LookupAOIStyle(const TypeTables &types, const QString &AOIName, const QString &TagToCheck)
{
    return logicOperandType(types, AOIName, TagToCheck).style;
}

AOIWrite SetTheVal(TypeTables &types, int AOIIndex, QString &TagToSet, const QString &ValueToSet,
                   AOIValueViews *views)
{
    if (AOIIndex < 1 || std::size_t(AOIIndex) >= types.AOIDefns.dataEnd())
        return writeRefused(Refusal::NotFound, QStringLiteral("No Add-On Instruction is open."), false);
    const QString aoi = types.AOIDefns[std::size_t(AOIIndex)][defnfield::Name];
    const QString operand = TagToSet.trimmed();
    const DefResolve r = resolveDefinition(types, aoi, operand);
    if (r.refusal != Refusal::None)
        return writeRefused(r.refusal, r.reason, false);
    // Only local tags: the Parameters grid keeps its own defaults until Apply.
    if (r.target.parameter)
        return writeRefused(Refusal::NotFound, QStringLiteral("%1 is no local tag of %2.").arg(operand, aoi), true);
    const LocalTagBlock block = *LocalTagBlock::find(types, aoi, parseAOIOperand(operand).operand.name);
    TypeCheckRow checkRow;
    checkRow.memberName = block.field(block.root(), tagfield::Name);
    checkRow.definitionName = aoi;
    const CheckResult typeCheck = CheckDataTypeLT(types, block.field(block.root(), tagfield::DataType), checkRow);
    if (!typeCheck.accepted) {
        showCheckRefusal(typeCheck, nullptr);
        return writeRefused(Refusal::NoValue, typeCheck.message, false);
    }
    const AOIWrite w = storeAt(types, aoi, r.target, operand, ValueToSet);
    if (!w || !views)
        return w;
    // The row that holds a written bit is the operand without its bit.
    const qsizetype lastDot = operand.lastIndexOf(u'.');
    const QString holder = lastDot < 0 ? QString() : operand.left(lastDot);
    if (views->localTagsGridVisible()) {
        if (w.bitWritten)
            TagToSet = holder;
        views->showLocalTagDefault(w.bitWritten ? holder : operand, w.stored);
    }
    if (views->monitorVisible()) {
        views->showMonitorValue(operand, w.bitWritten ? (ValueToSet == u"1" ? QStringLiteral("1") : QStringLiteral("0"))
                                                      : w.stored);
        if (w.bitWritten && !holder.isEmpty())
            views->showMonitorValue(holder, w.stored);
    }
    return w;
}

} // namespace varnholt::aoi
