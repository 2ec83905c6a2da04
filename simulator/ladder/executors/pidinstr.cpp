/*
 * Runs a PID loop on a control block whose words and bits are read and written as tag texts. In
 * each scan the ExecFrame overload of ExecPID resolves the operands, keeps EN and DN and waits out
 * the loop update time; when an update is due, the other overload reads the settings, checks them,
 * computes the output and writes the results back. The integral, the previous value, the deadband
 * latch and the last tick live between updates in the PIDRunState of the PID number, not in the
 * block. That number must lie within PIDControlBlocks before runState is called, which the scan
 * overload checks.
 */
#include "simulator/ladder/executors/pidinstr.h"

#include "platform/clock/clock.h"
#include "platform/text/numberformat.h"
#include "platform/text/numbertext.h"
#include "simulator/ladder/executors/elementtext.h"
#include "simulator/state/simulator.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace varnholt {

namespace {

using platform::text::Val;

// The output value that stands for 100 percent; the control variable runs from 0 to this.
constexpr double kFullScale = 16383.0;

// Bit numbers within word 0 of the block, used both as tag subscripts by BlockIO and as shift
// counts by setWord0Bit.
enum Bit { AM = 1, CM = 2, OL = 3, RG = 4, SC = 5, DA = 7, DB = 8, UL = 9, LL = 10, DN = 13, EN = 14 };

// Clamps before rounding, so the cast stays in range: 40000 gives 32767 instead of wrapping.
std::int16_t clamp16(double v)
{
    return std::int16_t(platform::text::roundHalfEven(std::clamp(v, -32768.0, 32767.0)));
}

// A word that must hold a 16-bit whole number.
std::optional<std::int16_t> strict16(Simulator &sim, const QString &text)
{
    const auto v = platform::text::readPlainNumber(readTag(sim, text));
    if (!v)
        return std::nullopt;
    return platform::text::CInt(*v);
}

// Reads and writes the block's words and bits by number. It holds references only, so the
// simulator and the address must outlive it.
class BlockIO {
public:
    BlockIO(Simulator &sim, const PIDBlockAddress &b) : m_sim(sim), m_b(b) {}
    std::optional<std::int16_t> word16(int k) const { return strict16(m_sim, m_b.word(k)); }
    // Words 3, 4, 5 and 13 are read as the number their text begins with.
    double leading(int k) const { return Val(readTag(m_sim, m_b.word(k))); }
    // Compares the text exactly: a bit that reads as anything else is neither "0" nor "1", so
    // testing for one is not the negation of testing for the other.
    bool bitIs(int b, const char *text) const { return readTag(m_sim, m_b.bit(b)) == QLatin1String(text); }
    void setWord(int k, const QString &v) const { writeTag(m_sim, m_b.word(k), v); }
    void setBit(int b, bool on) const { writeTag(m_sim, m_b.bit(b), on ? QStringLiteral("1") : QStringLiteral("0")); }

private:
    Simulator &m_sim;
    const PIDBlockAddress &m_b;
};

struct Settings {
    std::int16_t SP = 0, FF = 0, Smax = 0, Smin = 0, DB = 0, OutMax = 0, OutMin = 0;
    float Kc = 0, Ti = 0, Td = 0, T = 0;
};

// Words that must be whole numbers fail the whole reading; the gains and times are read leniently.
// The two arrays run in parallel, so a new word needs an entry at the same place in both.
std::optional<Settings> readSettings(const BlockIO &io)
{
    Settings s;
    std::int16_t *words[] = {&s.SP, &s.FF, &s.Smax, &s.Smin, &s.DB, &s.OutMax, &s.OutMin};
    const int numbers[] = {2, 6, 7, 8, 9, 11, 12};
    for (std::size_t i = 0; i < std::size(words); ++i) {
        const auto w = io.word16(numbers[i]);
        if (!w)
            return std::nullopt;
        *words[i] = *w;
    }
    // RG picks hundredths or tenths for the gain and reset words: 250 in word 3 is a Kc of 2.5
    // with RG at 1, otherwise 25. The factor 60 turns minutes into seconds, so 15 in word 4 is 9 s
    // or 90 s. Word 5 is in hundredths either way.
    const double gainScale = io.bitIs(RG, "1") ? 100.0 : 10.0;
    s.Kc = float(io.leading(3) / gainScale);
    s.Ti = float(io.leading(4) * 60 / gainScale);
    s.Td = float(io.leading(5) * 60 / 100);
    // Hundredths of a second: 50 in word 13 gives 0.5.
    s.T = float(io.leading(13) / 100);
    return s;
}

// The error code the block's settings give (0 when they are sound); the
// differences are taken in 32 bits, so extreme limits cannot overflow.
int errorCode(const Settings &s, bool sc)
{
    // Each check overwrites the code before it, so with several faults the last one in this order
    // is reported. The factor 256 puts the code in the high byte: 0x31 becomes 0x3100, or 12544 in
    // word 1.
    int code = 0;
    // The Smin and Smax range counts only with SC off and at least one of them nonzero; otherwise
    // SP and DB are held to 0 to 16383.
    const bool limits = !sc && (s.Smax != 0 || s.Smin != 0);
    const std::int32_t span = std::int32_t(s.Smax) - s.Smin;
    if (!(s.T > 0 && s.T <= 10.24f))
        code = 0x11;
    if (s.Kc < 0)
        code = 0x12;
    if (s.Ti < 0)
        code = 0x13;
    if (s.Td < 0)
        code = 0x14;
    if (s.Smin > s.Smax)
        code = 0x23;
    if (limits && (s.SP < s.Smin || s.SP > s.Smax))
        code = 0x31;
    if (!limits && (s.SP < 0 || s.SP > 16383))
        code = 0x31;
    if (limits && (s.DB > span || s.DB < 0))
        code = 0x41;
    if (!limits && (s.DB < 0 || s.DB > 16383))
        code = 0x41;
    if (s.OutMax < 0 || s.OutMax > 100)
        code = 0x51;
    if (s.OutMin < 0 || s.OutMin > 100)
        code = 0x52;
    if (s.OutMin > s.OutMax)
        code = 0x53;
    return code * 256;
}

float percentOf(double cv)
{
    return float(cv * 100 / kFullScale);
}

PIDRunState &runState(Simulator &sim, int pidNo)
{
    // Grows the run states to match the block table before indexing; pidNo itself is not checked
    // here.
    if (sim.PIDRun.Blocks.size() < sim.PIDControlBlocks.size())
        sim.PIDRun.resizeTo(sim.PIDControlBlocks.size());
    return sim.PIDRun.Blocks[std::size_t(pidNo)];
}

// After an update: while any setup window is open, the live words come back
// into the PID's row and the PID's own window (if open) shows them. Block 0
// is a block like any other: its window is refreshed as the others are. A
// failed load still refreshes the window with what the row holds.
void refreshSetupWindows(Simulator &sim, const PIDBlockAddress &block, int pidNo)
{
    PIDSetupWindows *windows = sim.PIDRun.SetupWindows;
    if (!windows || !windows->anyOpen())
        return;
    const std::optional<int> shown = windows->windowPidNo(pidNo);
    LoadPIDBlock(sim, block, pidNo);
    if (shown)
        windows->Updatetxts(pidNo, block.word(0));
}

bool isNumber(const QString &text)
{
    return platform::text::IsNumeric(text);
}

} // namespace

std::optional<PIDBlockAddress> pidBlockAddress(const QString &operand)
{
    const qsizetype open = operand.indexOf(u'[');
    if (open < 0)
        return PIDBlockAddress{operand, 0};
    const qsizetype close = operand.indexOf(u']', open);
    if (close < 0)
        return std::nullopt;
    const auto start = platform::text::CInt(QStringView(operand).mid(open + 1, close - open - 1));
    if (!start)
        return std::nullopt;
    return PIDBlockAddress{operand.left(open), *start};
}

bool ExecPID(Simulator &sim, const PIDBlockAddress &block, const QString &pvTag, const QString &cvTag, int pidNo)
{
    PIDRunState &run = runState(sim, pidNo);
    const BlockIO io(sim, block);
    const auto pvRead = platform::text::readPlainNumber(readTag(sim, pvTag));
    if (!pvRead)
        return false;
    const std::int16_t PV = clamp16(double(float(*pvRead)));
    auto settings = readSettings(io);
    if (!settings)
        return false;
    Settings &s = *settings;
    const bool sc = io.bitIs(SC, "1");
    const bool cm0 = io.bitIs(CM, "0");

    // Pulls the setpoint into range before errorCode sees it, on the local copy only; word 2 is
    // not rewritten. With SC off and both limits 0 nothing is pulled in, so an SP of -5 still
    // gives 0x31.
    if (sc)
        s.SP = std::clamp<std::int16_t>(s.SP, 0, 16383);
    else if (s.Smin != 0 || s.Smax != 0) {
        if (s.SP < s.Smin)
            s.SP = s.Smin;
        if (s.SP > s.Smax)
            s.SP = s.Smax;
    }
    // The difference is taken in double and then clamped: 32767 minus -32768 gives 32767. CM
    // decides which side is subtracted.
    const std::int16_t E = clamp16(cm0 ? double(s.SP) - PV : double(PV) - s.SP);
    // PV and error are written before the settings are checked, so they stay live even when an
    // error code ends the update.
    io.setWord(14, QString::number(PV));
    io.setWord(15, QString::number(E));
    const int code = errorCode(s, sc);
    io.setWord(1, QString::number(code));
    if (code != 0)
        return false;

    // The derivative input in 32 bits: the step between two 16-bit values
    // can exceed their range.
    std::int32_t D;
    // PrevValue holds the error or PV, whichever this branch differentiates. On PV the step is
    // signed to match E's direction, and a setpoint change alone adds no derivative kick.
    if (!io.bitIs(DA, "0")) {
        D = std::int32_t(E) - run.PrevValue;
        run.PrevValue = E;
    } else {
        D = cm0 ? run.PrevValue - std::int32_t(PV) : std::int32_t(PV) - run.PrevValue;
        run.PrevValue = PV;
    }
    // T cannot be 0 here: errorCode has already rejected it.
    const double rate = double(D) / double(s.T);

    const std::int32_t low = std::int32_t(s.SP) - s.DB;
    const std::int32_t high = std::int32_t(s.SP) + s.DB;
    // The latch opens once PV leaves SP plus or minus DB. With SP 1000 and DB 50, a latched loop
    // holds from 950 to 1050: no new output is written and the integral stands still.
    if (run.DeadbandLatch && (PV < low || PV > high)) {
        io.setBit(DB, false);
        run.DeadbandLatch = false;
    }
    if (run.DeadbandLatch) {
        refreshSetupWindows(sim, block, pidNo);
        return true;
    }
    // Reaching or crossing the setpoint sets the latch, but this update still computes its output;
    // holding can begin with the next one.
    if ((cm0 && PV >= s.SP) || (!cm0 && PV <= s.SP)) {
        io.setBit(DB, true);
        run.DeadbandLatch = true;
    }

    const double Kc = s.Kc;
    const double Ti = s.Ti;
    double cvWide = Kc * E + Kc * double(s.Td) * rate + s.FF;
    if (Ti != 0)
        cvWide += Kc / Ti * run.Integral;
    // Limited to the float range first, since converting a larger double would be undefined.
    float CV = float(std::clamp(cvWide, -double(FLT_MAX), double(FLT_MAX)));

    if (s.OutMax > 0 || s.OutMin > 0) {
        const float pct = percentOf(CV);
        if (pct > s.OutMax)
            io.setBit(UL, true);
        else if (pct < s.OutMin)
            io.setBit(LL, true);
        else {
            io.setBit(UL, false);
            io.setBit(LL, false);
        }
    }
    // With OL on, the output limits are percentages: an OutMax of 80 caps CV at 13106.4. Otherwise
    // only the full scale bounds it.
    const bool ol = io.bitIs(OL, "1");
    if (!ol) {
        if (CV > kFullScale)
            CV = float(kFullScale);
        else if (CV < 0)
            CV = 0;
    } else if (percentOf(CV) > s.OutMax) {
        CV = float(s.OutMax * kFullScale / 100);
    } else if (percentOf(CV) < s.OutMin) {
        CV = float(s.OutMin * kFullScale / 100);
    }

    const bool manual = io.bitIs(AM, "1");
    if (!manual) {
        // The control variable and its percentage as the numbers they are,
        // each rounded once where it lands.
        writeTag(sim, cvTag, platform::text::exactSingleText(CV));
        io.setWord(16, platform::text::exactSingleText(percentOf(CV)));
    } else {
        // The operator's setting is kept on the output scale, so an INT
        // control variable never wraps.
        const double manualCV = std::clamp(io.leading(16) * kFullScale / 100, 0.0, kFullScale);
        writeTag(sim, cvTag, platform::text::roundTripText(manualCV));
    }

    // The sum joins the output from the next update on, as cvWide is already computed. In manual
    // mode, or with Ti at 0, it keeps its value.
    if (io.bitIs(AM, "0") && Ti > 0) {
        const bool inside = !ol ? (CV >= 0 && CV <= kFullScale)
                                : (percentOf(CV) >= s.OutMin && percentOf(CV) <= s.OutMax);
        if (inside)
            run.Integral = std::clamp(run.Integral + double(E) * double(s.T), -2147483648.0, 2147483647.0);
    }

    refreshSetupWindows(sim, block, pidNo);
    return true;
}

bool LoadPIDBlock(Simulator &sim, const PIDBlockAddress &block, int pidNo)
{
    if (pidNo < 0 || std::size_t(pidNo) >= sim.PIDControlBlocks.size())
        return false;
    PIDControlBlock &row = sim.PIDControlBlocks[std::size_t(pidNo)];
    for (int k : {0, 1, 2, 14, 15}) {
        const auto w = strict16(sim, block.word(k));
        if (!w)
            return false;
        row[std::size_t(k)] = *w;
    }
    // In manual mode word 16 is the operator's input, and the row keeps the value it had.
    if (readTag(sim, block.bit(AM)) == QLatin1String("0")) {
        const auto w = strict16(sim, block.word(16));
        if (!w)
            return false;
        row[16] = *w;
    }
    return true;
}

ExecStatus ExecPID(ExecFrame &f)
{
    const QString &blockText = f.param(1);
    // An unset or numeric operand is skipped as Done, before any status bit is touched.
    if (blockText == u"?" || f.param(2) == u"?" || f.param(3) == u"?" || isNumber(blockText) || isNumber(f.param(3)))
        return ExecStatus::Done;
    const auto block = pidBlockAddress(blockText);
    const auto pidNo = platform::text::CInt(QStringView(f.param(5)));
    // Any number of the block table runs, 0 included: a project file may
    // number its PIDs from 0, and the setup window opens that block too.
    if (!block || !pidNo || *pidNo < 0 || std::size_t(*pidNo) >= f.sim.PIDControlBlocks.size())
        return ExecStatus::Failed;
    const BlockIO io(f.sim, *block);
    // Word 0 is read afresh for every change, because the update sets DB, UL and LL in the same
    // word; a copy kept from before would wipe them out.
    auto word0 = [&]() -> std::optional<std::int32_t> {
        const auto v = platform::text::readPlainNumber(readTag(f.sim, block->word(0)));
        return v ? platform::text::CLng(*v) : std::nullopt;
    };
    auto setWord0Bit = [&](int bit, bool on) {
        const auto w = word0();
        if (!w)
            return false;
        const std::int32_t v = on ? (*w | (1 << bit)) : (*w & ~(1 << bit));
        io.setWord(0, QString::number(v));
        return true;
    };
    // Cleared in every scan, so DN is on only after a scan in which an update completed.
    if (!setWord0Bit(DN, false))
        return ExecStatus::Failed;
    PIDRunState &run = runState(f.sim, *pidNo);
    // A false rung drops the integral but keeps the previous value, the latch and the pacing.
    if (!f.rung) {
        run.Integral = 0;
        return setWord0Bit(EN, false) ? ExecStatus::Done : ExecStatus::Failed;
    }
    if (!setWord0Bit(EN, true))
        return ExecStatus::Failed;
    const std::uint32_t now = platform::clock().ticks();
    // The first true scan only starts the timing, so the first update waits for its period.
    if (!run.ticking) {
        run.ticking = true;
        run.LastTick = now;
    }
    // Paced by the loop update word of the block itself, which every update
    // also takes its time base from; the span is taken across the tick wrap.
    const double period = std::clamp(io.leading(13) * 10, 0.0, 2147483647.0);
    // Until the period has passed, the scan ends with EN on and DN off. A 50 in word 13 waits 500
    // ticks.
    if (!platform::ticksElapsed(run.LastTick, now, std::uint32_t(period)))
        return ExecStatus::Done;
    // An update that fails leaves DN off but still answers Done, and the next attempt waits a full
    // period.
    if (ExecPID(f.sim, *block, f.param(2), f.param(3), *pidNo) && !setWord0Bit(DN, true))
        return ExecStatus::Failed;
    // The clock is read again, so the next period counts from the end of this update.
    run.LastTick = platform::clock().ticks();
    return ExecStatus::Done;
}

} // namespace varnholt
