#include "simulator/ladder/scan/aoibinding.h"

#include "simulator/ladder/model/callarguments.h"
#include "simulator/state/projecttables.h"

#include <deque>
#include <utility>

namespace varnholt {

namespace {

// Routines a run holds at most, copies included: calls of definitions
// that call others several times each multiply at every level.
constexpr std::size_t kMostBoundRoutines = 20000;

const char *const kRoutineKinds[] = {"_Logic", "_EnableInFalse", "_Prescan", "_Postscan"};

bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u':'; }

// A tag text the call passes (not a literal, not "?").
bool namesTag(const QString &operand) { return !isUnset(operand) && !isNumberOperand(operand); }

class Binder {
public:
    Binder(ScanProgram &program, CompiledProgram &compiled, const TypeTables &types)
        : m_program(program), m_compiled(compiled), m_names(aoiNamesOf(types))
    {
    }

    // The refusal text; empty when every call is bound.
    QString bindAll()
    {
        // The program's own routines hold the calls of its instance tags.
        for (int r = 1; r < int(m_compiled.rungs.size()); ++r)
            if (!m_program.routines[std::size_t(r)].name.startsWith(QLatin1String("AOI_")))
                m_work.push_back({r, {}});
        while (!m_work.empty()) {
            Work work = std::move(m_work.front());
            m_work.pop_front();
            if (QString refusal = bindCallsIn(work); !refusal.isEmpty())
                return refusal;
        }
        return {};
    }

    std::vector<AOIBinding> bindings;

private:
    struct Work {
        int rout;
        QStringList callers; // the definitions whose copies hold this routine, outermost first
    };

    QString bindCallsIn(const Work &work)
    {
        const int rout = work.rout;
        for (std::size_t g = 0; g < m_compiled.rungs[std::size_t(rout)].size(); ++g)
            for (std::size_t i = 0; i < m_compiled.rungs[std::size_t(rout)][g].instrs.size(); ++i) {
                // Copies are appended as calls are met: the instruction is
                // found again by its place, never held across a copy.
                const auto call = [&]() -> CompiledInstr & {
                    return m_compiled.rungs[std::size_t(rout)][g].instrs[i];
                };
                if (!call().info || call().info->kind != InstrKind::Call)
                    continue;
                if (call().Param.size() < 2 || isUnset(call().Param[1]) || isNumberOperand(call().Param[1]))
                    continue;
                const QString aoi = call().mnemonic;
                // An instance holding an instance of its own definition
                // would hold one without end.
                if (work.callers.contains(aoi))
                    return QStringLiteral("The program cannot run: the Add-On Instruction %1 calls itself.").arg(aoi);
                // Calls nested past what the run's call stack holds stop it
                // there with its major fault; they are not copied again.
                if (work.callers.size() >= kMostNestedCalls)
                    continue;
                const auto names = m_names.constFind(aoi);
                if (names == m_names.cend())
                    continue;
                const AOINameMap map(*names, call().Param);
                AOIBinding bound{aoi, call().Param[1]};
                int *targets[] = {&bound.logic, &bound.enableInFalse, &bound.prescan, &bound.postscan};
                for (std::size_t k = 0; k < std::size(kRoutineKinds); ++k) {
                    const QString name = QStringLiteral("AOI_") + aoi + QLatin1String(kRoutineKinds[k]);
                    const int source = m_program.routNo4Name(name);
                    if (source <= 0)
                        continue;
                    if (m_compiled.rungs.size() >= kMostBoundRoutines)
                        return QStringLiteral(
                            "The program cannot run: its Add-On Instruction calls nest deeper than a run can hold.");
                    *targets[k] = copyRoutine(source, map);
                    m_work.push_back({*targets[k], work.callers + QStringList{aoi}});
                }
                call().callLogic = bound.logic;
                call().callEnableInFalse = bound.enableInFalse;
                bindings.push_back(std::move(bound));
            }
        return {};
    }

    // Appends a copy of the definition routine source with its operands in
    // the call's names; its number.
    int copyRoutine(int source, const AOINameMap &map)
    {
        ScanRoutine routine = m_program.routines[std::size_t(source)];
        routine.copyOf = source;
        m_program.routines.push_back(std::move(routine));
        std::vector<CompiledRung> rungs = m_compiled.rungs[std::size_t(source)];
        for (CompiledRung &rung : rungs)
            for (CompiledInstr &in : rung.instrs) {
                if (!in.info)
                    continue;
                for (qsizetype k = 1; k < in.Param.size(); ++k)
                    if (k >= 32 || !(in.info->nameSlots & (1u << k)))
                        in.Param[k] = bindOperandNames(in.Param[k], map);
            }
        m_compiled.rungs.push_back(std::move(rungs));
        return int(m_compiled.rungs.size()) - 1;
    }

    ScanProgram &m_program;
    CompiledProgram &m_compiled;
    const QHash<QString, AOINames> m_names;
    std::deque<Work> m_work;
};

} // namespace

QHash<QString, AOINames> aoiNamesOf(const TypeTables &types)
{
    QHash<QString, AOINames> names;
    for (std::size_t i = 1; i < types.AOIDefns.size(); ++i)
        if (!types.AOIDefns[i][defnfield::Name].isEmpty())
            names[types.AOIDefns[i][defnfield::Name]];
    for (std::size_t i = 1; i < types.AOIPars.size(); ++i) {
        const AOIParRow &p = types.AOIPars[i];
        const auto d = names.find(p[parfield::Owner]);
        if (d == names.end() || p[parfield::Name].isEmpty())
            continue;
        d->own.insert(p[parfield::Name]);
        if (parameterHasOperand(p))
            d->callSlots << p[parfield::Name];
    }
    for (std::size_t i = 1; i < types.AOITags.size(); ++i) {
        const AOITagRow &t = types.AOITags[i];
        const auto d = names.find(t[aoitagfield::Owner]);
        if (d != names.end() && !t[aoitagfield::Name].isEmpty())
            d->own.insert(t[aoitagfield::Name]);
    }
    return names;
}

AOINameMap::AOINameMap(const AOINames &names, const QStringList &call)
    : m_names(names), m_instance(call.value(1))
{
    for (qsizetype s = 0; s < names.callSlots.size() && s + 2 < call.size(); ++s)
        if (namesTag(call[s + 2]))
            m_passed.insert(names.callSlots[s], call[s + 2]);
}

std::optional<QString> AOINameMap::operator()(QStringView name) const
{
    const QString key = name.toString();
    if (const auto passed = m_passed.constFind(key); passed != m_passed.cend())
        return *passed;
    if (m_names.own.contains(key))
        return m_instance + u'.' + key;
    return std::nullopt;
}

QString bindOperandNames(const QString &text, const std::function<std::optional<QString>(QStringView)> &nameOf)
{
    static const QString kController = QStringLiteral("(C)");
    QString out;
    qsizetype copied = 0;
    for (qsizetype i = 0; i < text.size();) {
        if (!isWordChar(text[i])) {
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < text.size() && isWordChar(text[end]))
            ++end;
        const QChar before = i > 0 ? text[i - 1] : QChar();
        const bool controller = QStringView(text).mid(end).startsWith(kController);
        const bool name = !text[i].isDigit() && before != u'.' && before != u'#'
                          && (end == text.size() || text[end] != u'(' || controller);
        if (name) {
            if (const std::optional<QString> mapped = nameOf(QStringView(text).mid(i, end - i))) {
                out += QStringView(text).mid(copied, i - copied);
                out += *mapped;
                copied = controller ? end + kController.size() : end;
            }
        }
        i = end;
    }
    if (copied == 0)
        return text;
    out += QStringView(text).mid(copied);
    return out;
}

AOIBindings bindAOICalls(ScanProgram &program, CompiledProgram &compiled, const TypeTables &types)
{
    Binder binder(program, compiled, types);
    AOIBindings out;
    out.refusal = binder.bindAll();
    if (out.refusal.isEmpty())
        out.calls = std::move(binder.bindings);
    return out;
}

} // namespace varnholt
