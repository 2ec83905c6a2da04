/*
 * Builds scan programs from rung texts, enters tags in the simulator's memory and steps the engine
 * by hand. Rung texts become element lists, these become routines, and the routines fill prog,
 * which has to happen before a start hands it to the engine. The helpers share the ScanningIsOn
 * flag: starting sets it, stopping clears it, and reading or writing a value sets it for that one
 * call.
 */
#include "scanfixture.h"

#include <utility>

namespace varnholt::testing {

std::vector<QString> elementsOf(const QString &rungText)
{
    // Slot 0 is the rung's comment and stays empty, so the first instruction is at index 1.
    std::vector<QString> out{QString()};
    QString text = rungText;
    if (text.endsWith(u';'))
        text.chop(1);
    if (text.isEmpty()) {
        out.push_back(QStringLiteral("ZQH,"));
        return out;
    }
    int i = 0;
    while (i < text.size()) {
        const QChar c = text[i];
        if (c == u'[') {
            out.push_back(QStringLiteral("BST,1"));
            ++i;
        } else if (c == u',') {
            out.push_back(QStringLiteral("NXB,1"));
            ++i;
        } else if (c == u']') {
            out.push_back(QStringLiteral("BND,1"));
            ++i;
        } else {
            // The depth count finds the parenthesis that closes the instruction, not one inside an
            // operand: XIC(Motor(C)) counts 1, 2, 1, 0 and gives "XIC,Motor(C)". Commas and
            // brackets within the operands are consumed here, so Count[2] opens no branch.
            const int open = int(text.indexOf(u'(', i));
            int depth = 0, close = open;
            for (; close < text.size(); ++close) {
                if (text[close] == u'(')
                    ++depth;
                else if (text[close] == u')' && --depth == 0)
                    break;
            }
            out.push_back(text.mid(i, open - i) + u',' + text.mid(open + 1, close - open - 1));
            i = close + 1;
        }
    }
    return out;
}

ScanRoutine routine(const QString &name, const QStringList &rungs)
{
    ScanRoutine r;
    r.name = name;
    for (const QString &rung : rungs)
        r.rungs.push_back(elementsOf(rung));
    // Leaves out the END rung: two texts give a rungCount of 2 but three entries in rungs.
    r.rungCount = int(rungs.size());
    r.rungs.push_back({QString(), QStringLiteral("END")});
    return r;
}

ScanFixture::ScanFixture()
{
    ResetTagTables(sim.Tags);
}

void ScanFixture::tag(const QString &name, const QString &type, const QString &value)
{
    AddToListOfDTs(sim.Tags, name, type);
    ASSERT_TRUE(AddArrayTag(sim.Tags, name, value)) << name.toStdString();
}

void ScanFixture::timer(const QString &name, int pre, int acc)
{
    AddToListOfDTs(sim.Tags, name, QStringLiteral("TIMER"));
    ASSERT_TRUE(AddToT4C5R6(sim.Tags, name, QStringLiteral("TIMER"), QString()));
    ASSERT_TRUE(AddToT4C5R6(sim.Tags, name + ".PRE", QStringLiteral("DINT"), QString::number(pre)));
    ASSERT_TRUE(AddToT4C5R6(sim.Tags, name + ".ACC", QStringLiteral("DINT"), QString::number(acc)));
}

void ScanFixture::counter(const QString &name, int pre, int acc)
{
    AddToListOfDTs(sim.Tags, name, QStringLiteral("COUNTER"));
    ASSERT_TRUE(AddToT4C5R6(sim.Tags, name, QStringLiteral("COUNTER"), QString()));
    ASSERT_TRUE(AddToT4C5R6(sim.Tags, name + ".PRE", QStringLiteral("DINT"), QString::number(pre)));
    ASSERT_TRUE(AddToT4C5R6(sim.Tags, name + ".ACC", QStringLiteral("DINT"), QString::number(acc)));
}

QString ScanFixture::read(QString text)
{
    // The earlier flag is put back, so a read between runs does not leave the simulator in
    // scanning mode.
    const bool was = std::exchange(sim.ScanningIsOn, true);
    const QString value = LookUpVal(sim, text);
    sim.ScanningIsOn = was;
    return value;
}

void ScanFixture::set(QString text, QString value)
{
    const bool was = std::exchange(sim.ScanningIsOn, true);
    SetTheVal(sim, text, value);
    sim.ScanningIsOn = was;
}

void ScanFixture::program(std::vector<ScanRoutine> routines)
{
    prog = ScanProgram{};
    prog.prog = 1;
    prog.name = QStringLiteral("MainProgram");
    // Needs at least one routine, and copies its name before the loop moves the routines away.
    prog.mainRoutine = routines.front().name;
    for (ScanRoutine &r : routines)
        prog.routines.push_back(std::move(r));
}

QString ScanFixture::start()
{
    sim.ScanningIsOn = true;
    QString refusal = engine.start(prog, startRoutine(prog, 1));
    if (!refusal.isEmpty())
        sim.ScanningIsOn = false;
    return refusal;
}

ScanEngine::Step ScanFixture::segment()
{
    // The limit turns a segment that never ends into a test failure; returning Finished then makes
    // passes() give up as well.
    for (int guard = 0; guard < 100000; ++guard) {
        const ScanEngine::Step s = engine.step();
        if (s != ScanEngine::Step::Continue)
            return s;
    }
    ADD_FAILURE() << "segment never ended";
    return ScanEngine::Step::Finished;
}

void ScanFixture::passes(int n)
{
    const int main = startRoutine(prog, 1);
    for (int p = 0; p < n; ++p) {
        for (int guard = 0; guard < 1000; ++guard) {
            if (segment() == ScanEngine::Step::Finished)
                return;
            const ScanRegisters &r = engine.registers();
            // A pass may take several segments; it is over once the main routine is back at rung 0
            // with an empty stack.
            if (r.ScanRout == main && r.ScanRung == 0 && !r.StackNotEmpty())
                break;
        }
    }
}

void ScanFixture::stop()
{
    // Cleared before stepping, because the loop has no limit and ends only when the engine reports
    // Finished.
    sim.ScanningIsOn = false;
    while (engine.step() != ScanEngine::Step::Finished) {
    }
}

} // namespace varnholt::testing
