/*
 * Saves the values of a run to the project database in one transaction: the tag tables, the I/O
 * image and the aliases. Everything passes through one Writer, which keeps the first failure and
 * ignores later items, so the put functions need no checks of their own. SaveValuesToDB reads that
 * status once at the end, commits only on success and then refreshes the ladder views.
 */
#include "simulator/scan/savevalues.h"

#include "simulator/state/simulator.h"
#include "simulator/values/dbvalues.h"
#include "simulator/values/ioforces.h"
#include "simulator/values/ladderhooks.h"
#include "simulator/values/valueaccess.h"

#include <charconv>

namespace varnholt {

using platform::db::Status;

namespace {

const QString kDint = QStringLiteral("DINT");
const QString kBool = QStringLiteral("BOOL");

// The items in the order they are written; the first failure ends the list.
class Writer {
public:
    explicit Writer(Simulator &sim)
        : m_sim(sim)
    {
    }
    void put(const QString &value, const QString &name, const QString &type)
    {
        // After a failure nothing more is entered, and the status keeps the first error for the
        // caller.
        if (m_status)
            m_status = EnterValue(m_sim, value, name, type);
    }
    void putStatus(const QString &text, const QString &name)
    {
        // An empty text means the status has no value, so the project keeps the one it holds.
        if (!text.isEmpty())
            put(text, name, kBool);
    }
    const Status &status() const { return m_status; }

private:
    Simulator &m_sim;
    Status m_status = Status::success();
};

template <typename List, typename Text>
void putList(Writer &w, const List &list, const QString &type, Text text)
{
    // Entries without a name are skipped, as they have no tag to write to.
    for (int i = 0; i < list.size(); ++i)
        if (!list[i].Name.isEmpty())
            w.put(text(list[i].Value), list[i].Name, type);
}

void putTags(Writer &w, const TagTables &t)
{
    const auto number = [](auto v) { return QString::number(v); };
    putList(w, t.DintValues, kDint, number);
    putList(w, t.IntValues, QStringLiteral("INT"), number);
    putList(w, t.SintValues, QStringLiteral("SINT"), number);
    // The scan takes a bit as set only when its text is "1", so booleans are written as digits,
    // not as words.
    putList(w, t.BoolValues, kBool, [](bool v) { return v ? QStringLiteral("1") : QStringLiteral("0"); });
    putList(w, t.RealValues, QStringLiteral("REAL"), realText);

    for (const TimerRecord &r : t.TimerT4.records) {
        if (r.EN.isEmpty() || r.Name.isEmpty())
            continue; // a timer that never ran keeps what the project holds
        w.put(QString::number(r.ACC), r.Name + QStringLiteral(".ACC"), kDint);
        w.putStatus(r.DN, r.Name + QStringLiteral(".DN"));
        w.put(r.EN, r.Name + QStringLiteral(".EN"), kBool);
        w.put(QString::number(r.PRE), r.Name + QStringLiteral(".PRE"), kDint);
        w.putStatus(r.TT, r.Name + QStringLiteral(".TT"));
    }
    for (const CounterRecord &r : t.CounterC5.records) {
        // Either count bit is enough to save the record; a counter is passed over only when both
        // are empty.
        if ((r.CU.isEmpty() && r.CD.isEmpty()) || r.Name.isEmpty())
            continue;
        w.put(QString::number(r.ACC), r.Name + QStringLiteral(".ACC"), kDint);
        w.putStatus(r.CD, r.Name + QStringLiteral(".CD"));
        w.putStatus(r.CU, r.Name + QStringLiteral(".CU"));
        w.putStatus(r.DN, r.Name + QStringLiteral(".DN"));
        w.putStatus(r.OV, r.Name + QStringLiteral(".OV"));
        w.put(QString::number(r.PRE), r.Name + QStringLiteral(".PRE"), kDint);
        w.putStatus(r.UN, r.Name + QStringLiteral(".UN"));
    }
    for (const ControlRecord &r : t.ControlR6.records) {
        if (r.EN.isEmpty() || r.Name.isEmpty())
            continue;
        // The table points into r instead of copying the texts, which holds because it lives no
        // longer than this pass of the loop.
        const std::pair<const QString *, const char *> members[] = {
            {&r.EN, ".EN"}, {&r.EU, ".EU"}, {&r.DN, ".DN"}, {&r.EM, ".EM"},
            {&r.ER, ".ER"}, {&r.UL, ".UL"}, {&r.IN, ".IN"}, {&r.FD, ".FD"}};
        for (const auto &[text, member] : members)
            w.putStatus(*text, r.Name + QLatin1String(member));
        w.put(QString::number(r.LEN), r.Name + QStringLiteral(".LEN"), kDint);
        w.put(QString::number(r.POS), r.Name + QStringLiteral(".POS"), kDint);
    }
}

void putImage(Writer &w, const IOImage &io, bool forces)
{
    // Inputs sit in the odd slots and outputs in the even slot after each. For slot 3 this writes
    // Local:3:I.Data from input word 3 and Local:4:O.Data from output word 4.
    for (int slot = 1; slot <= 6; slot += 2) {
        w.put(QString::number(io.InputWords[std::size_t(slot)]), QStringLiteral("Local:%1:I.Data").arg(slot), kDint);
        // While forces are enabled no outputs are saved; putAliases leaves out aliases of outputs
        // for the same state, so the two must stay in step.
        if (!forces)
            w.put(QString::number(io.OutputWords[std::size_t(slot + 1)]),
                  QStringLiteral("Local:%1:O.Data").arg(slot + 1), kDint);
    }
    for (int c = 0; c < 4; ++c) {
        w.put(realText(io.InputChannels[std::size_t(c)]), QStringLiteral("Local:7:I.Ch%1Data").arg(c), kDint);
        if (!forces)
            w.put(realText(io.OutputChannels[std::size_t(c)]), QStringLiteral("Local:8:O.Ch%1Data").arg(c), kDint);
    }
}

void putAliases(Writer &w, Simulator &sim)
{
    const SymbolTable &symbols = sim.Tags.Symbols;
    for (int i = 1; i < symbols.spare(); ++i) {
        const SymbolEntry e = symbols[i];
        QString alias = e.AliasName;
        if (alias.isEmpty() || (sim.ForcesEnabled && IsOutputIOTag(symbols, alias)))
            continue;
        QString base = e.BaseTag;
        // The value comes from the base tag but is stored under the alias name.
        w.put(LookUpVal(sim, base), e.AliasName, kDint);
    }
}

} // namespace

QString realText(float value)
{
    char buffer[32];
    // Gives the shortest text that reads back as the same float, so 0.1f becomes "0.1" and not the
    // longer digits of its double. 32 characters hold any float in this form, so the error code is
    // not tested.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

Status SaveValuesToDB(Simulator &sim, bool stepMode)
{
    if (sim.Lifecycle.SkipValueSave) {
        // The flag works once: it skips this save, and the next one writes again.
        sim.Lifecycle.SkipValueSave = false;
        return Status::success();
    }
    Writer w(sim);
    {
        // The block ends the transaction before the views are refreshed. Leaving it without a
        // commit undoes all writes.
        platform::db::Transaction transaction(sim.conn);
        if (!transaction.beginStatus())
            return transaction.beginStatus();
        if (!sim.Lifecycle.RSLOpen)
            putTags(w, sim.Tags);
        putImage(w, sim.IO, sim.ForcesEnabled);
        if (!sim.Lifecycle.RSLOpen)
            putAliases(w, sim);
        if (!w.status())
            return w.status(); // the transaction rolls back
        if (Status committed = transaction.commit(); !committed)
            return committed;
    }
    // Reached only after a successful commit, so the views are not refreshed for a failed save.
    // Step mode updates the tag view but does not redraw the ladder.
    if (sim.Ladder) {
        sim.Ladder->RefreshTagView();
        if (!stepMode)
            sim.Ladder->DrawLadder();
    }
    return Status::success();
}

} // namespace varnholt
