#include "simulator/files/printing/rungcount.h"

#include "simulator/state/progfields.h"

namespace varnholt::printing {

std::optional<int> RungCount4Rout(const ProgTable &prog, const QString &owner, const QString &routine)
{
    if (owner.isEmpty() || routine.isEmpty())
        return std::nullopt;
    const QString own = QStringLiteral("AOI_") + owner + u'_' + routine;
    QString program;
    for (const ProgRow &row : prog) {
        if (!row[progfield::ProgName].isEmpty())
            program = row[progfield::ProgName];
        const QString &name = row[progfield::RoutName];
        if (name.isEmpty())
            continue;
        // An instruction's routine carries its owner in its name; any
        // routine also belongs to the program row above it.
        if (name != own && (program != owner || name != routine))
            continue;
        bool ok = false;
        const int count = row[progfield::RungCount].trimmed().toInt(&ok);
        if (!ok || count < 0)
            return std::nullopt;
        return count;
    }
    return std::nullopt;
}

} // namespace varnholt::printing
