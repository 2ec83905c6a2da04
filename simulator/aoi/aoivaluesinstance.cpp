// The instance side: the current values of one instance's local tags
// (AOIInstanceTags, one row per local tag, element and member, each with its
// full path) and parameters (AOIProps).

#include "simulator/aoi/aoivalues.h"

#include "simulator/aoi/aoiprops.h"
#include "simulator/aoi/aoivaluescore.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/values/valueaccess.h"

namespace varnholt::aoi {

using namespace detail;

namespace {

struct InstTarget {
    bool parameter = false;
    std::size_t row = 0;
    QString type;
    std::optional<int> bit;
    QString usage;
};

struct InstResolve {
    InstTarget target;
    Refusal refusal = Refusal::None;
    QString reason;
    // The operand named the instance in front of a parameter (I.P, I[k].P).
    bool viaInstance = false;
};

InstResolve refuse(Refusal refusal, QString reason, bool parameter = false)
{
    InstResolve r;
    r.refusal = refusal;
    r.reason = std::move(reason);
    r.target.parameter = parameter;
    return r;
}

// The row of path among the rows of one instance of aoi; 0 for none. The
// rows of an instance run from a local tag's own row (instruction and
// instance named) through the member and element rows after it.
std::size_t instanceRow(const TextTable<15> &rows, const QString &aoi, const QString &instance, const QString &path)
{
    bool inside = false;
    for (std::size_t r = 1; r < rows.size(); ++r) {
        if (!rows[r][instfield::Aoi].isEmpty())
            inside = rows[r][instfield::Aoi] == aoi && rows[r][instfield::Instance] == instance;
        if (inside && rows[r][instfield::Path] == path)
            return r;
    }
    return 0;
}

// The first row of path in any instance; 0 for none.
std::size_t rowOfPath(const TextTable<15> &rows, const QString &path)
{
    for (std::size_t r = 1; r < rows.size(); ++r)
        if (rows[r][instfield::Path] == path)
            return r;
    return 0;
}

bool isInstanceOf(const TextTable<23> &props, const QString &aoi, const QString &name)
{
    for (std::size_t r = 1; r < props.size(); ++r)
        if (props[r][propfield::Aoi] == aoi && props[r][propfield::Instance] == name)
            return true;
    return false;
}

InstResolve resolveParameter(const Simulator &sim, const QString &aoi, const QString &instance,
                             const QString &indexGot, const AOIOperand &op, bool underInstance)
{
    // P, or P named below the instance (I.P, I[k].P); a parameter's own
    // members and elements have no rows here.
    QString name;
    if (underInstance) {
        name = op.members.value(0);
        if (op.members.size() > 1)
            return refuse(Refusal::NoSuchMember,
                          QStringLiteral("The members of parameter %1 have no values of their own.").arg(name), true);
    } else {
        if (!op.members.isEmpty()) {
            const QString head = op.name + op.index;
            if (isInstanceOf(sim.AOIProps, aoi, head))
                return refuse(Refusal::OtherInstance,
                              QStringLiteral("%1 belongs to instance %2, not %3.").arg(pathWithoutBit(op), head, instance));
            return refuse(Refusal::NotFound,
                          QStringLiteral("%1 is neither a local tag nor a parameter of %2.").arg(pathWithoutBit(op), instance));
        }
        if (!op.index.isEmpty())
            return refuse(Refusal::NoSuchElement,
                          QStringLiteral("The elements of parameter %1 have no values of their own.").arg(op.name), true);
        name = op.name;
    }
    if (name.contains(u'['))
        return refuse(Refusal::NoSuchElement,
                      QStringLiteral("The elements of parameter %1 have no values of their own.").arg(name), true);
    const TextTable<23> &props = sim.AOIProps;
    for (std::size_t r = 1; r < props.size(); ++r) {
        const TextRow<23> &row = props[r];
        if (row[propfield::Aoi] != aoi || row[propfield::Member] != name || row[propfield::Instance] != instance ||
            row[propfield::Index] != indexGot)
            continue;
        const QString &type = row[propfield::DataType];
        // A structured data row holds no value of its own; a later row of
        // the name may.
        if (row[propfield::Usage] != u"InOut" && !holdsValue(type))
            continue;
        InstResolve out;
        out.target = {true, r, type, op.bit, row[propfield::Usage]};
        if (op.bit) {
            QString why;
            if (const Refusal b = bitRefusal(type, *op.bit, why); b != Refusal::None)
                return refuse(b, why, true);
        }
        return out;
    }
    return refuse(Refusal::NotFound,
                  QStringLiteral("%1 is neither a local tag nor a parameter of %2.").arg(name, instance), true);
}

// The one resolver of operands inside one instance: a local tag's row by
// its path below the instance (L or I.L, with members and subscripts), else
// the row of that whole path in another instance (J.L), then a parameter
// (P, I.P). The instance's own rows come first, so an operand of its logic
// (Tmr.PRE) is never read from an instance tag that bears its first name.
InstResolve resolveInstance(const Simulator &sim, const QString &aoi, const QString &instance,
                            const QString &indexGot, const QString &text)
{
    if (aoi.isEmpty() || instance.isEmpty())
        return refuse(Refusal::BadOperand, QStringLiteral("No Add-On Instruction instance is given."));
    const ParsedOperand parsed = parseAOIOperand(text);
    if (!parsed)
        return refuse(Refusal::BadOperand, operandReason(parsed.problem, text.trimmed()));
    const AOIOperand &op = parsed.operand;
    const bool underInstance = op.name + op.index == instance && !op.members.isEmpty();
    const QString path = underInstance ? pathWithoutBit(op) : instance + u'.' + pathWithoutBit(op);
    std::size_t row = instanceRow(sim.AOIInstanceTags, aoi, instance, path);
    if (!row && !underInstance)
        row = rowOfPath(sim.AOIInstanceTags, pathWithoutBit(op));
    if (const std::size_t r = row) {
        InstResolve out;
        out.target = {false, r, sim.AOIInstanceTags[r][instfield::DataType], op.bit, {}};
        if (op.bit) {
            QString why;
            if (const Refusal b = bitRefusal(out.target.type, *op.bit, why); b != Refusal::None)
                return refuse(b, why);
        }
        return out;
    }
    InstResolve par = resolveParameter(sim, aoi, instance, indexGot, op, underInstance);
    par.viaInstance = underInstance;
    return par;
}


} // namespace

AOIValue instanceValue(Simulator &sim, const QString &aoi, const QString &instanceName, const QString &operand,
                       const QString &indexGot)
{
    const InstResolve r = resolveInstance(sim, aoi, instanceName, indexGot, operand);
    AOIValue v;
    if (r.refusal != Refusal::None) {
        v.refusal = r.refusal;
        v.reason = r.reason;
        return v;
    }
    const InstTarget &t = r.target;
    const QString name = operand.trimmed();
    QString value;
    if (!t.parameter) {
        if (!holdsValue(t.type)) {
            v.refusal = Refusal::NoValue;
            v.reason = QStringLiteral("%1 is a %2; its members or elements hold the values.").arg(name, t.type);
            return v;
        }
        value = sim.AOIInstanceTags[t.row][instfield::Value];
    } else {
        const TextRow<23> &row = sim.AOIProps[t.row];
        value = row[propfield::Value];
        if (value.isEmpty()) {
            v.refusal = Refusal::NoValue;
            v.reason = QStringLiteral("%1 holds no value.").arg(name);
            return v;
        }
        if (t.usage == u"InOut") {
            // The tag the call passes, named inside the calling instruction
            // when the call stands in another instruction's logic.
            const QString &calling = row[propfield::CallingAOI];
            value = LookUpVal(sim, calling.isEmpty() ? value : calling + u'.' + value);
            if (value.isEmpty()) {
                v.refusal = Refusal::NoValue;
                v.reason = QStringLiteral("The tag that %1 passes has no value.").arg(name);
                return v;
            }
        }
    }
    if (!t.bit) {
        v.text = value;
        return v;
    }
    if (const std::optional<QString> bit = readBit(value, t.type, *t.bit)) {
        v.text = *bit;
        return v;
    }
    v.refusal = Refusal::StoredUnreadable;
    v.reason = unreadableReason(name, value, t.type);
    return v;
}

AOIWrite storeInstanceValue(Simulator &sim, const QString &aoi, const QString &instanceName,
                            const QString &indexGot, const QString &operand, const QString &value)
{
    const InstResolve r = resolveInstance(sim, aoi, instanceName, indexGot, operand);
    if (r.refusal != Refusal::None)
        return writeRefused(r.refusal, r.reason, r.target.parameter);
    const InstTarget &t = r.target;
    const QString name = operand.trimmed();
    // A write names a parameter as its logic does, P or P.n; the instance's
    // own name in front reads the value but writes nothing.
    if (t.parameter && r.viaInstance)
        return writeRefused(Refusal::NotFound,
                            QStringLiteral("%1 names no parameter to write; write the parameter as %2.")
                                .arg(name, sim.AOIProps[t.row][propfield::Member]),
                            true);
    if (!holdsValue(t.type) && t.usage != u"InOut")
        return writeRefused(Refusal::NoValue,
                            QStringLiteral("%1 is a %2; its members or elements hold the values.").arg(name, t.type),
                            t.parameter);
    if (!t.bit && holdsValue(t.type) && !valueInType(value, t.type))
        return valueRefused(value, t.type, t.parameter);
    if (t.usage == u"InOut")
        return writeRefused(Refusal::InOut,
                            QStringLiteral("%1 is an InOut parameter; it takes the tag its call passes.").arg(name),
                            true);
    QString &field = t.parameter ? sim.AOIProps[t.row][propfield::Value] : sim.AOIInstanceTags[t.row][instfield::Value];
    return storeValueText(field, t.parameter, t.row, t.type, t.bit, value, name);
}

QString LookUpValInAOIInstanceTags(Simulator &sim, const QString &AOIName, const QString &InstanceName,
                                   const QString &TagToCheck, const QString &IndexGot)
{
    const AOIValue v = instanceValue(sim, AOIName, InstanceName, TagToCheck, IndexGot);
    return v ? v.text : QString();
}

bool SetTheValInAOIInstanceTags(Simulator &sim, const QString &AOIName, const QString &InstanceName,
                                const QString &IndexGot, const QString &TagToSet, const QString &ValueToSet,
                                AOIValueViews *views)
{
    const AOIWrite w = storeInstanceValue(sim, AOIName, InstanceName, IndexGot, TagToSet, ValueToSet);
    if (w.refusal == Refusal::Overflow)
        showOverflowBox(w.parameter, w.valueFault, views);
    return bool(w);
}

} // namespace varnholt::aoi
