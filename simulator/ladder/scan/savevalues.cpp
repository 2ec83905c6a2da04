#include "simulator/ladder/scan/savevalues.h"

#include "platform/clock/busyanswer.h"

#include "simulator/state/simulator.h"
#include "simulator/tags/values/dbvalues.h"
#include "simulator/tags/values/instancevaluehooks.h"
#include "simulator/tags/values/ioforces.h"
#include "simulator/tags/values/ladderhooks.h"
#include "simulator/tags/values/tagtables.h"
#include "simulator/tags/values/valueaccess.h"
#include "simulator/tags/values/valuetexts.h"

#include <optional>

namespace varnholt {

using platform::db::Status;

namespace {

const QString kDint = QStringLiteral("DINT");
const QString kBool = QStringLiteral("BOOL");

// The items in the order they are written; the first failure ends the list.
class Writer {
public:
    explicit Writer(const RunValueStore &store)
        : m_store(store)
    {
    }
    // Every item is one tag of one scope: a program tag and a controller
    // tag of one name keep their own values.
    void put(const QString &value, const QString &name, const QString &type, const QString &scope)
    {
        // Tens of thousands of values in a save: the window answers meanwhile.
        platform::answerIfDue();
        if (m_status)
            m_status = m_store(value, name, type, scope);
    }
    void putStatus(const QString &text, const QString &name, const QString &scope)
    {
        if (!text.isEmpty())
            put(text, name, kBool, scope);
    }
    void fail(const Status &status)
    {
        if (m_status)
            m_status = status;
    }
    const Status &status() const { return m_status; }

private:
    const RunValueStore &m_store;
    Status m_status = Status::success();
};

// Whether the name is an array tag's own: the open gives an array a value
// entry of its element type, which is no value of the array's row, so the
// row keeps showing its elements instead of a number.
bool isArrayTag(const TagTables &t, const QString &name, const QString &scope)
{
    int at = t.ListOfDTs.find(scope, name);
    if (at < 0)
        at = t.ListOfDTs.find(kControllerScope, name);
    return at >= 0 && t.ListOfDTs[at].Value.contains(u'[');
}

template <typename List, typename Text>
void putList(Writer &w, const TagTables &t, const List &list, const QString &type, Text text)
{
    for (int i = 0; i < list.size(); ++i)
        if (!list[i].Name.isEmpty() && !isArrayTag(t, list[i].Name, list[i].Scope))
            w.put(text(list[i].Value), list[i].Name, type, list[i].Scope);
}

void putTags(Writer &w, const TagTables &t)
{
    const auto number = [](auto v) { return QString::number(v); };
    putList(w, t, t.DintValues, kDint, number);
    putList(w, t, t.IntValues, QStringLiteral("INT"), number);
    putList(w, t, t.SintValues, QStringLiteral("SINT"), number);
    putList(w, t, t.BoolValues, kBool, [](bool v) { return v ? QStringLiteral("1") : QStringLiteral("0"); });
    putList(w, t, t.RealValues, QStringLiteral("REAL"), realText);

    for (const TimerRecord &r : t.TimerT4.records) {
        if (r.EN.isEmpty() || r.Name.isEmpty())
            continue; // a timer that never ran keeps what the project holds
        w.put(QString::number(r.ACC), r.Name + QStringLiteral(".ACC"), kDint, r.Scope);
        w.putStatus(r.DN, r.Name + QStringLiteral(".DN"), r.Scope);
        w.put(r.EN, r.Name + QStringLiteral(".EN"), kBool, r.Scope);
        w.put(QString::number(r.PRE), r.Name + QStringLiteral(".PRE"), kDint, r.Scope);
        w.putStatus(r.TT, r.Name + QStringLiteral(".TT"), r.Scope);
    }
    for (const CounterRecord &r : t.CounterC5.records) {
        if ((r.CU.isEmpty() && r.CD.isEmpty()) || r.Name.isEmpty())
            continue;
        w.put(QString::number(r.ACC), r.Name + QStringLiteral(".ACC"), kDint, r.Scope);
        w.putStatus(r.CD, r.Name + QStringLiteral(".CD"), r.Scope);
        w.putStatus(r.CU, r.Name + QStringLiteral(".CU"), r.Scope);
        w.putStatus(r.DN, r.Name + QStringLiteral(".DN"), r.Scope);
        w.putStatus(r.OV, r.Name + QStringLiteral(".OV"), r.Scope);
        w.put(QString::number(r.PRE), r.Name + QStringLiteral(".PRE"), kDint, r.Scope);
        w.putStatus(r.UN, r.Name + QStringLiteral(".UN"), r.Scope);
    }
    for (const ControlRecord &r : t.ControlR6.records) {
        if (r.EN.isEmpty() || r.Name.isEmpty())
            continue;
        const std::pair<const QString *, const char *> members[] = {
            {&r.EN, ".EN"}, {&r.EU, ".EU"}, {&r.DN, ".DN"}, {&r.EM, ".EM"},
            {&r.ER, ".ER"}, {&r.UL, ".UL"}, {&r.IN, ".IN"}, {&r.FD, ".FD"}};
        for (const auto &[text, member] : members)
            w.putStatus(*text, r.Name + QLatin1String(member), r.Scope);
        w.put(QString::number(r.LEN), r.Name + QStringLiteral(".LEN"), kDint, r.Scope);
        w.put(QString::number(r.POS), r.Name + QStringLiteral(".POS"), kDint, r.Scope);
    }
}

void putImage(Writer &w, const IOImage &io, bool forces)
{
    for (int slot = 1; slot <= 6; slot += 2) {
        w.put(QString::number(io.InputWords[std::size_t(slot)]), QStringLiteral("Local:%1:I.Data").arg(slot), kDint, kControllerScope);
        if (!forces)
            w.put(QString::number(io.OutputWords[std::size_t(slot + 1)]),
                  QStringLiteral("Local:%1:O.Data").arg(slot + 1), kDint, kControllerScope);
    }
    for (int c = 0; c < 4; ++c) {
        w.put(realText(io.InputChannels[std::size_t(c)]), QStringLiteral("Local:7:I.Ch%1Data").arg(c), kDint, kControllerScope);
        if (!forces)
            w.put(realText(io.OutputChannels[std::size_t(c)]), QStringLiteral("Local:8:O.Ch%1Data").arg(c), kDint, kControllerScope);
    }
}

// An alias that is a member of a tag ("V1.Start": the tag a call passes to
// an instruction's parameter) takes its base's value into the member's row,
// in every scope that holds a tag of the member's base name, as a local tag
// the logic wrote keeps the run's value: during the run the member read as
// its base, and going Offline must not bring back the value it had before.
// False when a query failed (the write-back ends there).
bool putMemberAlias(Writer &w, Simulator &sim, const QString &alias, const QString &base)
{
    qsizetype cut = 0;
    while (cut < alias.size() && alias[cut] != u'.' && alias[cut] != u'[')
        ++cut;
    if (cut == 0 || cut == alias.size())
        return true;
    const platform::db::Rows owners = sim.conn.query(
        QStringLiteral("SELECT ProgName0 AS s FROM Table00 WHERE Tagname = ?"), {alias.left(cut)});
    if (!owners) {
        w.fail(owners.status);
        return false;
    }
    for (const auto &row : owners.rows) {
        const ScopeSwap swap(sim.Tags, row[u"s"]);
        const QString type = LookupType(sim.Tags, alias);
        if (!isAtomicType(type) || type.contains(u'['))
            continue;
        w.put(LookUpVal(sim, base), alias, type, row[u"s"]);
    }
    return true;
}

// Each alias row takes the value of its base as its own scope sees it: an
// alias name used in two programs is two tags with two bases.
void putAliases(Writer &w, Simulator &sim)
{
    const SymbolTable &symbols = sim.Tags.Symbols;
    for (int i = 1; i < symbols.spare(); ++i) {
        QString alias = symbols[i].AliasName;
        if (alias.isEmpty() || (sim.ForcesEnabled && IsOutputIOTag(symbols, alias)))
            continue;
        const platform::db::Rows rows = sim.conn.query(
            QStringLiteral("SELECT ProgName0 AS s, BaseTag0 AS b FROM Table00 WHERE Tagname = ?"), {alias});
        if (!rows) {
            w.fail(rows.status);
            return;
        }
        if (rows.rows.empty() && !putMemberAlias(w, sim, alias, symbols[i].BaseTag))
            return;
        for (const auto &row : rows.rows) {
            const QString scope = row[u"s"];
            const ScopeSwap swap(sim.Tags, scope);
            QString base = row[u"b"].isEmpty() ? symbols[i].BaseTag : row[u"b"];
            // An alias of a structure or an array shows its members, as its
            // base does; a value put into its row would go on into the
            // base's row, and both would lose their "{...}".
            const QString baseType = LookupType(sim.Tags, base);
            if (baseType.contains(u'[') || !isAtomicType(baseType))
                continue;
            w.put(LookUpVal(sim, base), alias, kDint, scope);
        }
    }
}

} // namespace

QString realText(float value)
{
    return values::realText(value);
}

Status SaveValuesToDB(Simulator &sim, bool stepMode)
{
    std::optional<RunValueWriter> writer;
    const Status saved =
        SaveValuesToDB(sim, stepMode, [&](const QString &value, const QString &name, const QString &type, const QString &scope) {
            // Made at the first value, inside the transaction, so
            // the alias rows it reads stay as they are while it stores.
            if (!writer)
                writer.emplace(sim);
            return writer->put(value, name, type, scope);
        });
    // Step Mode leaves the ladder as it is drawn, but a preset the
    // write-back filled would still read "?" there.
    if (saved && stepMode && writer && writer->presetsFilled() && sim.Ladder)
        sim.Ladder->DrawLadder();
    return saved;
}

Status SaveValuesToDB(Simulator &sim, bool stepMode, const RunValueStore &store)
{
    if (sim.Lifecycle.SkipValueSave) {
        sim.Lifecycle.SkipValueSave = false;
        return Status::success();
    }
    Writer w(store);
    {
        platform::db::Transaction transaction(sim.conn);
        if (!transaction.beginStatus())
            return transaction.beginStatus();
        if (!sim.Lifecycle.RSLOpen)
            putTags(w, sim.Tags);
        putImage(w, sim.IO, sim.ForcesEnabled);
        if (!sim.Lifecycle.RSLOpen)
            putAliases(w, sim);
        // A failure ends the write-back; the values written before it
        // stay written, so that a run's values are lost only from there on.
        if (!w.status()) {
            // A commit that fails as well keeps none of them: said with the
            // failure, so the student is not told they were saved.
            Status failed = w.status();
            if (Status committed = transaction.commit(); !committed)
                failed.error += QStringLiteral(" (and the values before it could not be kept either: %1)").arg(committed.error);
            else
                failed.error += QStringLiteral(" (the values before it were saved)");
            return failed;
        }
        if (Status committed = transaction.commit(); !committed)
            return committed;
    }
    // The instance records feed the next save of the project; the values
    // the logic wrote under an instance's path are in the database only now.
    if (!sim.Lifecycle.RSLOpen && sim.InstanceValues)
        sim.InstanceValues->runValuesSaved(sim);
    if (sim.Ladder) {
        sim.Ladder->RefreshTagView();
        if (!stepMode)
            sim.Ladder->DrawLadder();
    }
    return Status::success();
}

} // namespace varnholt
