#pragma once
// Text dumps of the four instruction tables of one target, one line per
// row with its non-empty fields, for comparing reads with expected files
// and with each other.

#include "simulator/state/projecttables.h"

#include <QStringList>

namespace varnholt {

template <std::size_t W>
QStringList dumpAOITable(const char *title, const TextTable<W> &table)
{
    QStringList lines{QString::fromLatin1(title) + QStringLiteral(" (%1 rows)").arg(table.size())};
    for (std::size_t i = 0; i < table.size(); ++i) {
        QStringList fields;
        for (std::size_t f = 0; f < W; ++f)
            if (!table[i][f].isEmpty())
                fields << QStringLiteral("%1=%2").arg(f).arg(QString(table[i][f]).replace(u'\n', QStringLiteral("\\n")));
        lines << QStringLiteral("%1: %2").arg(i).arg(fields.join(QStringLiteral(" | ")));
    }
    return lines;
}

inline QStringList dumpAOITables(const AOIDefnTable &defns, const AOIParTable &pars, const AOITagTable &tags,
                                 const AOIRoutTable &routs)
{
    return dumpAOITable("definitions", defns) + dumpAOITable("parameters", pars) + dumpAOITable("local tags", tags)
           + dumpAOITable("routines", routs);
}

} // namespace varnholt
