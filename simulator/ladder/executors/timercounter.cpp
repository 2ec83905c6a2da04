#include "simulator/ladder/executors/timercounter.h"

#include "platform/clock/clock.h"
#include "simulator/ladder/executors/scanrecords.h"
#include "simulator/ladder/scan/rungcompiler.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/values/tagtables.h"

#include <any>
#include <cstdint>
#include <limits>

namespace varnholt {

namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

const QString kOne = QStringLiteral("1");
const QString kZero = QStringLiteral("0");

// A status member reads as set when it holds "1" (== kOne, without the call).
inline bool isSet(const QString &member)
{
    return member.size() == 1 && member.front() == u'1';
}

// The record of the instruction's first operand, resolved once while the
// record table and aliases keep their shape.
template <typename Record>
Record *recordOf(ExecFrame &f, RecordTable<Record> &table)
{
    CompiledInstr &in = f.instr;
    const std::uint64_t version = f.sim.Tags.structureVersion();
    const QString &scope = f.sim.Tags.Scope;
    // The recorded scope shares the scope's characters while it stays.
    const bool sameScope = (in.recordScope.constData() == scope.constData() && in.recordScope.size() == scope.size())
                           || in.recordScope == scope;
    if (in.recordVersion != version || !sameScope) {
        in.recordIndex = findRecord(f.sim.Tags, table, f.param(1));
        in.recordVersion = version;
        in.recordScope = f.sim.Tags.Scope;
    }
    if (in.recordIndex < 0 || in.recordIndex >= int(table.records.size()))
        return nullptr;
    return &table.records[std::size_t(in.recordIndex)];
}

std::uint32_t now()
{
    return platform::clock().ticks();
}

// ACC plus the time from the record's last execution to this one at
// ticks; false when the sum does not fit (ACC unchanged).
bool accumulate(TimerRecord &t, std::uint32_t ticks)
{
    const std::uint32_t elapsed = ticks - std::uint32_t(t.LastTick);
    const std::int64_t sum = std::int64_t(t.ACC) + std::int64_t(elapsed);
    if (sum > kMax)
        return false;
    t.ACC = std::int32_t(sum);
    return true;
}

// The Preset and Accum slots show the record's live numbers: the box
// repainted after the instruction reads them from there.
void showPresetAccum(ExecFrame &f, std::int32_t pre, std::int32_t acc)
{
    if (f.showsBox && f.Param.size() > 3) {
        f.Param[2] = QString::number(pre);
        f.Param[3] = QString::number(acc);
    }
}

// The execution took place at ticks: the next one adds the time from there.
void endTimer(ExecFrame &f, TimerRecord &t, std::uint32_t ticks)
{
    showPresetAccum(f, t.PRE, t.ACC);
    f.ball(1, isSet(t.EN));
    f.ball(2, isSet(t.DN));
    t.LastTick = std::int32_t(ticks);
}

TimerRecord *timerStart(ExecFrame &f)
{
    if (f.isQuestionMark(1) || f.isQuestionMark(2))
        return nullptr;
    return recordOf(f, f.sim.Tags.TimerT4);
}

// An on-delay timer on a true rung: a done timer stops timing; a timer
// not yet enabled is enabled and starts timing; an enabled one adds the
// time since its last execution to ACC; once ACC reaches PRE it is done,
// stops timing and holds ACC at PRE. False when ACC would overflow.
bool onDelayTrue(TimerRecord &t, std::uint32_t ticks)
{
    if (isSet(t.DN)) {
        t.TT = kZero;
        return true;
    }
    if (!isSet(t.EN)) {
        t.EN = kOne;
        t.TT = kOne;
    } else {
        t.TT = kOne;
        if (!accumulate(t, ticks))
            return false;
        if (t.ACC == kMax)
            t.ACC = 0;
    }
    if (t.ACC >= t.PRE) {
        t.DN = kOne;
        t.TT = kZero;
        t.ACC = t.PRE;
    }
    return true;
}

CounterRecord *counterStart(ExecFrame &f)
{
    if (f.isQuestionMark(1) || f.isQuestionMark(2))
        return nullptr;
    return recordOf(f, f.sim.Tags.CounterC5);
}

void endCounter(ExecFrame &f, CounterRecord &c)
{
    c.DN = c.ACC >= c.PRE ? kOne : kZero;
    f.ball(2, isSet(c.DN));
    showPresetAccum(f, c.PRE, c.ACC);
}

// CTU counts up on a rising edge of its rung, CTD down. A count reaches the
// extreme value it counts towards and holds it; only the next count past it
// wraps to the other extreme with OV (up) or UN (down), or clears the
// opposite flag when that was set.
template <bool Up>
ExecStatus count(ExecFrame &f)
{
    CounterRecord *c = counterStart(f);
    if (!c)
        return ExecStatus::Done;
    QString &edge = Up ? c->CU : c->CD;
    QString &passed = Up ? c->OV : c->UN;
    QString &opposite = Up ? c->UN : c->OV;
    const std::int32_t extreme = Up ? kMax : kMin;
    if (!f.rung) {
        edge = kZero;
        f.ball(1, false);
    } else {
        // The light shows the edge bit, also on a rung held true (or taken
        // as true when the running started), which does not count.
        f.ball(1, true);
    }
    if (f.rung && !isSet(edge)) {
        edge = kOne;
        if (c->ACC == extreme) {
            c->ACC = Up ? kMin : kMax;
            if (isSet(opposite))
                opposite = kZero;
            else
                passed = kOne;
        } else {
            c->ACC += Up ? 1 : -1;
        }
    }
    endCounter(f, *c);
    return ExecStatus::Done;
}

bool sameText(const QString &a, const QString &b)
{
    return (a.constData() == b.constData() && a.size() == b.size()) || a == b;
}

// What RES resets: its operand's structure type, looked up again only when
// the tables change shape, the scope changes or the operand is another text.
enum class Resets { Nothing, Timer, Counter, Control };

struct ResetTarget {
    std::uint64_t version = ~std::uint64_t(0);
    QString scope;
    QString text;
    Resets what = Resets::Nothing;
};

Resets resetTarget(ExecFrame &f)
{
    auto *cache = std::any_cast<ResetTarget>(&f.instr.executorCache);
    if (!cache) {
        f.instr.executorCache = ResetTarget{};
        cache = std::any_cast<ResetTarget>(&f.instr.executorCache);
    }
    const std::uint64_t version = f.sim.Tags.structureVersion();
    const QString &text = f.param(1);
    if (cache->version != version || !sameText(cache->scope, f.sim.Tags.Scope) || !sameText(cache->text, text)) {
        const QString type = LookupType(f.sim.Tags, text);
        cache->what = type.contains(QLatin1String("TIMER"))     ? Resets::Timer
                      : type.contains(QLatin1String("COUNTER")) ? Resets::Counter
                      : type.contains(QLatin1String("CONTROL")) ? Resets::Control
                                                                : Resets::Nothing;
        cache->version = version;
        cache->scope = f.sim.Tags.Scope;
        cache->text = text;
    }
    return cache->what;
}

} // namespace

ExecStatus ExecTON(ExecFrame &f)
{
    TimerRecord *t = timerStart(f);
    if (!t)
        return ExecStatus::Done;
    const std::uint32_t ticks = now();
    if (!f.rung) {
        t->EN = t->TT = t->DN = kZero;
        t->ACC = 0;
    } else if (!onDelayTrue(*t, ticks)) {
        return ExecStatus::Failed;
    }
    endTimer(f, *t, ticks);
    return ExecStatus::Done;
}

ExecStatus ExecRTO(ExecFrame &f)
{
    TimerRecord *t = timerStart(f);
    if (!t)
        return ExecStatus::Done;
    const std::uint32_t ticks = now();
    if (!f.rung) {
        t->EN = t->TT = kZero;
    } else if (!onDelayTrue(*t, ticks)) {
        return ExecStatus::Failed;
    }
    endTimer(f, *t, ticks);
    return ExecStatus::Done;
}

ExecStatus ExecTOF(ExecFrame &f)
{
    TimerRecord *t = timerStart(f);
    if (!t)
        return ExecStatus::Done;
    const std::uint32_t ticks = now();
    if (f.rung) {
        t->EN = kOne;
        t->TT = kZero;
        t->DN = kOne;
        t->ACC = 0;
    } else if (!isSet(t->DN)) {
        t->TT = kZero;
    } else {
        if (isSet(t->EN)) {
            t->EN = kZero;
            t->TT = kOne;
        } else {
            t->TT = kOne;
            if (!accumulate(*t, ticks))
                return ExecStatus::Failed;
            if (t->ACC >= kMax)
                t->ACC = 0;
        }
        if (t->ACC >= t->PRE) {
            t->DN = kZero;
            t->TT = kZero;
            t->ACC = t->PRE;
        }
    }
    endTimer(f, *t, ticks);
    return ExecStatus::Done;
}

ExecStatus ExecCTU(ExecFrame &f)
{
    return count<true>(f);
}

ExecStatus ExecCTD(ExecFrame &f)
{
    return count<false>(f);
}

ExecStatus PrescanTON(ExecFrame &f)
{
    if (TimerRecord *t = timerStart(f)) {
        t->EN = t->TT = t->DN = kZero;
        t->ACC = 0;
    }
    return ExecStatus::Done;
}

ExecStatus PrescanTOF(ExecFrame &f)
{
    if (TimerRecord *t = timerStart(f)) {
        t->EN = t->TT = t->DN = kZero;
        t->ACC = t->PRE;
    }
    return ExecStatus::Done;
}

ExecStatus PrescanRTO(ExecFrame &f)
{
    if (TimerRecord *t = timerStart(f))
        t->EN = t->TT = kZero;
    return ExecStatus::Done;
}

ExecStatus PrescanCTU(ExecFrame &f)
{
    if (CounterRecord *c = counterStart(f))
        c->CU = kOne;
    return ExecStatus::Done;
}

ExecStatus PrescanCTD(ExecFrame &f)
{
    if (CounterRecord *c = counterStart(f))
        c->CD = kOne;
    return ExecStatus::Done;
}

ExecStatus ExecRES(ExecFrame &f)
{
    if (f.rung && !f.isUnset(1) && !f.isLiteral(1)) {
        const Resets what = resetTarget(f);
        if (what == Resets::Timer) {
            TimerRecord *t = recordOf(f, f.sim.Tags.TimerT4);
            if (!t)
                return ExecStatus::Done;
            t->ACC = 0;
            t->TT = t->DN = t->EN = kZero;
        } else if (what == Resets::Counter) {
            CounterRecord *c = recordOf(f, f.sim.Tags.CounterC5);
            if (!c)
                return ExecStatus::Done;
            c->ACC = 0;
            c->CU = c->CD = c->DN = c->OV = c->UN = kZero;
        } else if (what == Resets::Control) {
            ControlRecord *r = recordOf(f, f.sim.Tags.ControlR6);
            if (!r)
                return ExecStatus::Done;
            r->EN = r->DN = r->ER = r->EM = r->EU = r->FD = r->IN = r->UL = kZero;
            r->POS = 0;
        }
    }
    f.mark(f.rung);
    return ExecStatus::Done;
}

} // namespace varnholt
