#include "simulator/ladder/scan/undeclaredtags.h"

#include "platform/db/database.h"
#include "simulator/ladder/instructionset/mnemonics.h"
#include "simulator/ladder/model/rungtext.h"
#include "simulator/ladder/scan/scanprogram.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/db/lookups.h"

#include <QSet>

namespace varnholt {

namespace {

// The tag an operand names: "Tank" of "Tank.Level", "Recipe" of
// "Recipe[2]", "Start" of "Start(C)".
QString baseTag(QString operand)
{
    (void)cutControllerSuffix(operand);
    return operand.section(u'.', 0, 0).section(u'[', 0, 0).trimmed();
}

} // namespace

std::optional<QString> undeclaredOperandNotice(Simulator &sim, const ScanProgram &program)
{
    if (!sim.conn.isOpen())
        return std::nullopt;
    QSet<QString> known;
    for (int rout = 1; rout <= program.routineCount(); ++rout) {
        const ScanRoutine &routine = program.routines[std::size_t(rout)];
        if (routine.copyOf != 0 || routine.name.startsWith(QLatin1String("AOI_")))
            continue;
        for (int rung = 0; rung < routine.rungCount && rung < int(routine.rungs.size()); ++rung) {
            const std::vector<QString> &elements = routine.rungs[std::size_t(rung)];
            for (std::size_t e = 1; e < elements.size(); ++e) {
                const QString mnemonic = elementMnemonic(elements[e]);
                if (!hasTrait(mnemonic, MnemonicTrait::OneOperand) || mnemonic == u"JMP" || mnemonic == u"LBL")
                    continue;
                const QString operand = elementOperandList(elements[e]).trimmed();
                const QString base = baseTag(operand);
                if (base.isEmpty() || base == u"?" || known.contains(base))
                    continue;
                const TagRowHit hit = findTagRow(sim.conn, base, program.name);
                const QString scope = hit.found ? hit.row[u"Scope"] : QString();
                if (!hit.status || (hit.found
                                    && (platform::db::compareTagText(scope, program.name) == 0
                                        || platform::db::compareTagText(scope, kControllerScope) == 0))) {
                    known.insert(base);
                    continue;
                }
                const bool writes = mnemonic == u"OTE" || mnemonic == u"OTL" || mnemonic == u"OTU" || mnemonic == u"RES";
                return QStringLiteral("Rung %1 of %2: '%3' is not a tag, so %4(%5) %6. Go Offline, right-click it "
                                      "and choose New \"%3\".")
                    .arg(rung)
                    .arg(routine.name, base, mnemonic, operand,
                         writes ? QStringLiteral("writes nowhere") : QStringLiteral("reads it as 0"));
            }
        }
    }
    return std::nullopt;
}

} // namespace varnholt
