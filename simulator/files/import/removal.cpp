#include "simulator/files/import/removal.h"

namespace varnholt {

namespace {

bool deleteRows(AOIDefnTable &defns, AOIParTable &pars, AOITagTable &tags, AOIRoutTable &routs, const QString &name)
{
    const NameKey key(name);
    if (key.isEmpty())
        return false;
    // Copies first, so a removal that breaks off leaves all four as they were.
    AOIDefnTable d = defns;
    AOIParTable p = pars;
    AOITagTable t = tags;
    AOIRoutTable r = routs;
    // The first definition of the name; every parameter, local tag and
    // routine row of it.
    const std::size_t taken = removeItemRows(d, key, true) + removeItemRows(p, key) + removeItemRows(t, key)
                              + removeItemRows(r, key);
    defns = std::move(d);
    pars = std::move(p);
    tags = std::move(t);
    routs = std::move(r);
    return taken > 0;
}

} // namespace

bool DeleteAOIRows(TypeTables &t, const QString &name)
{
    return deleteRows(t.AOIDefns, t.AOIPars, t.AOITags, t.AOIRouts, name);
}

bool DeleteImportAOIRows(TypeTables &t, const QString &name)
{
    return deleteRows(t.AOIImpDefns, t.AOIImpPars, t.AOIImpTags, t.AOIImpRouts, name);
}

bool UDTNameTaken(const TypeTables &tables, const QString &name)
{
    const NameKey key(name);
    if (key.isEmpty())
        return false;
    for (std::size_t i = 1; i < tables.UDTData.dataEnd(); ++i)
        if (key.names(tables.UDTData[i][udtfield::Name]))
            return true;
    return false;
}

} // namespace varnholt
