/*
 * Keeps a list of alias names with their bases: SetSymbolStandIn adds or updates entries, and
 * FindBaseTagStandIn reads them to rewrite the root of a path.
 */
#include "simulator/aliases/symbolsstandin.h"

#include "simulator/aliases/basetag.h"

namespace varnholt {

namespace {

void cutAtMark(QString &text)
{
    const qsizetype at = text.indexOf(QLatin1String("(C)"));
    if (at >= 0)
        text.truncate(at);
}

} // namespace

void SetSymbolStandIn(SymbolsStandIn &symbols, QString &theAlias, const QString &aliasTagname,
                      const BaseTagFinder &findBaseTagC)
{
    QString base;
    if (!theAlias.isEmpty() && !aliasTagname.isEmpty())
        base = findBaseTagC(theAlias);
    if (base.isEmpty())
        base = theAlias;
    // Cut only after the lookup, so the finder gets the target text with its mark. A text that
    // starts with the mark becomes empty here and is not recorded.
    cutAtMark(theAlias);
    cutAtMark(base);
    if (theAlias.isEmpty() || aliasTagname.isEmpty())
        return;
    for (SymbolEntryStandIn &e : symbols)
        if (e.alias == aliasTagname) {
            e.base = base;
            return;
        }
    symbols.push_back({aliasTagname, base});
}

QString FindBaseTagStandIn(const SymbolsStandIn &symbols, const QString &tag)
{
    const TagPathSplit split = splitTagPath(tag);
    QString root = split.root;
    // One replacement only: the base found is not itself looked up as an alias. An unrecorded root
    // stays as it is.
    for (const SymbolEntryStandIn &e : symbols)
        if (e.alias == root && !e.base.isEmpty()) {
            root = e.base;
            break;
        }
    return moveControllerMark(root + split.rest);
}

} // namespace varnholt
