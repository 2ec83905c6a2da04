#include "simulator/ladder/model/operandcounts.h"

#include "simulator/ladder/model/ladderedits.h"
#include "simulator/ladder/model/rungtext.h"
#include "simulator/state/progfields.h"
#include "simulator/state/simulator.h"

namespace varnholt {

std::vector<OperandCountFault> operandCountFaults(const Simulator &sim)
{
    std::vector<OperandCountFault> faults;
    QString program, routine;
    int rung = 0;
    for (const ProgRow &row : sim.ProgData) {
        if (!row[progfield::ProgName].isEmpty()) {
            program = row[progfield::ProgName];
            routine.clear();
            continue;
        }
        if (!row[progfield::RoutName].isEmpty()) {
            routine = row[progfield::RoutName];
            rung = 0;
            continue;
        }
        if (row[progfield::RungNumber].isEmpty())
            continue;
        const QString &text = row[progfield::RungText];
        for (const TextInstruction &in : walkInstructions(text)) {
            const QString mnemonic = text.mid(in.mnemonicStart, in.mnemonicLength);
            const QString upper = mnemonic.toUpper();
            if (upper == u"JSR" || upper == u"SBR" || upper == u"RET" || IsAOI(sim.Types, mnemonic))
                continue;
            const std::optional<int> takes = CatalogueOperandCount(upper);
            // "NOP()" holds one empty operand: no operand at all.
            int has = int(in.operands.size());
            if (has == 1 && in.operands.front().second == 0)
                has = 0;
            if (!takes || has >= *takes)
                continue;
            faults.push_back({program, routine, rung, mnemonic, has, *takes});
        }
        ++rung;
    }
    return faults;
}

QString operandCountLine(const OperandCountFault &fault)
{
    return QStringLiteral("Rung %1 of the routine '%2' in the program '%3': %4 holds %5 operand%6, and %4 takes %7.")
        .arg(fault.rung)
        .arg(fault.routine, fault.program, fault.mnemonic)
        .arg(fault.has)
        .arg(fault.has == 1 ? QString() : QStringLiteral("s"))
        .arg(fault.takes);
}

} // namespace varnholt
