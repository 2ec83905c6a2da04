#include "simulator/tags/aliases/aliasrowssetup.h"

#include "simulator/tags/aliases/aliaswriters.h"
#include "simulator/tags/aliases/basetag.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/db/lookups.h"
#include "simulator/tags/values/symbols.h"

namespace varnholt {

using platform::db::Status;

AliasRowsSetup::AliasRowsSetup(Simulator &sim) : AliasRowsSetup(sim.conn, sim) {}

AliasRowsSetup::AliasRowsSetup(platform::db::Database &db, Simulator &sim) : m_db(db), m_sim(sim) {}

QString AliasRowsSetup::findBase(const QString &tag, const QString &preferredScope)
{
    // A database failure here leaves the target itself as the base; the
    // target lookup that follows meets the same failure and reports it.
    return FindBaseTagC(m_db, tag, preferredScope);
}

void AliasRowsSetup::recordSymbol(QString &theAlias, const QString &aliasName, const QString &preferredScope)
{
    varnholt::SetSymbol(m_sim.Tags.Symbols, theAlias, aliasName,
                        [&](const QString &tag) { return findBase(tag, preferredScope); });
}

void AliasRowsSetup::SetSymbol(QString &aliasFor, const QString &aliasName)
{
    recordSymbol(aliasFor, aliasName, m_sim.HoldPTV);
}

namespace {

// What the target's row gives the alias.
struct TargetProps {
    bool found = false;
    QString dataType, style, value, hasTags, description, scope;
};

Status completeAliasRow(platform::db::Database &db, const AliasOwnRow &own, const QString &aliasScope,
                        const TargetProps &target, const QString &theAlias, const QString &baseTag,
                        const QString &style)
{
    // An alias in a program naming a controller-scope tag keeps the mark, so
    // the project written back names the same tag. An alias with a
    // description of its own keeps it; one without shows its target's.
    const bool marked = aliasScope != kControllerScope && target.scope == kControllerScope;
    const QString mark = marked ? kControllerMark : QString();
    return db.exec(QStringLiteral("UPDATE Table00 SET HasTags0 = ?1, AliasFor0 = ?2, BaseTag0 = ?3, DataType0 = ?4, "
                                  "Style0 = ?5, Description0 = CASE WHEN COALESCE(Description0, '') = '' THEN ?6 ELSE Description0 END, "
                                  "Value0 = ?7 WHERE rowid = ?8"),
                   {target.hasTags, theAlias + mark, baseTag + mark, target.dataType, style, target.description,
                    target.value, own.rowid});
}

// The row writer of the base type (exact letters); every other type, the
// empty one of a target found nowhere included, copies the target's rows.
Status writeRowsBelow(AliasWriterContext &ctx, const DataTypeSplit &type, const QString &aliasTagname,
                      const QString &style, const QString &theAlias, const QString &baseTag)
{
    const QString &base = type.baseType;
    if (base == u"REAL")
        return SetRealC(ctx, aliasTagname, style, base, type.dimx, type.dimy, type.dimz);
    if (base == u"BOOL")
        return SetBoolC(ctx, aliasTagname, style, base, type.dimx, type.dimy, type.dimz);
    const QString decimal = QStringLiteral("Decimal");
    if (base == u"SINT")
        return SetSintC(ctx, aliasTagname, decimal, base, type.dimx, type.dimy, type.dimz, theAlias, baseTag);
    if (base == u"INT")
        return SetIntC(ctx, aliasTagname, decimal, base, type.dimx, type.dimy, type.dimz, theAlias, baseTag);
    if (base == u"DINT")
        return SetDintC(ctx, aliasTagname, decimal, base, type.dimx, type.dimy, type.dimz, theAlias, baseTag);
    if (base == u"TIMER")
        return SetTimerC(ctx, aliasTagname, base, type.dimx, type.dimy, type.dimz);
    if (base == u"COUNTER")
        return SetCounterC(ctx, aliasTagname, base, type.dimx, type.dimy, type.dimz);
    if (base == u"CONTROL")
        return SetControlC(ctx, aliasTagname, base, type.dimx, type.dimy, type.dimz);
    return SetOtherC(ctx, theAlias, aliasTagname);
}

} // namespace

Status AliasRowsSetup::SetAliasC(const QString &theAliasIn, const QString &aliasTagname)
{
    const QString aliasScope = m_sim.HoldPTV;
    QString theAlias = theAliasIn;
    // "(C)" asks for the controller's tag whatever the alias's scope.
    const qsizetype mark = theAlias.indexOf(kControllerMark);
    if (mark >= 0)
        theAlias.remove(mark, 3);
    const QString preferred = mark >= 0 ? kControllerScope : aliasScope;

    // The entry is made before anything is looked up, so it exists even
    // when the target is missing.
    recordSymbol(theAlias, aliasTagname, preferred);
    const QString baseTag = FindBaseTag(m_sim.Tags.Symbols, theAlias);

    const TagRowHit hit = findTagRow(m_db, theAlias, preferred);
    if (!hit.status)
        return hit.status;
    TargetProps target;
    if (hit.found) {
        target.found = true;
        target.dataType = hit.row[u"DataType"];
        target.style = hit.row[u"Style"];
        target.value = hit.row[u"Value"];
        target.hasTags = hit.row[u"HasTags"];
        target.description = hit.row[u"Description"];
        target.scope = hit.row[u"Scope"];
    }

    const DataTypeSplit type = splitDataType(target.dataType);
    TagRowWriter writer(m_db);
    AliasWriterContext ctx{writer, aliasScope, theAlias, target.scope};
    const PlannedRows plan = plannedAliasRows(ctx, type.baseType, type.dimx, type.dimy, type.dimz);
    if (!plan.status)
        return plan.status;
    if (plan.rows > kRowLimit)
        return Status::failure(QStringLiteral("%1 would need %2 rows below the alias, more than the %3 an alias may "
                                              "have; the alias is left as read")
                                   .arg(target.dataType)
                                   .arg(plan.rows)
                                   .arg(kRowLimit));

    QString style = target.style;
    if (target.found) {
        const AliasOwnRow own = aliasOwnRow(m_db, aliasTagname, aliasScope);
        if (!own.status)
            return own.status;
        if (own.found) {
            // The alias's own radix shows its target's values in it; a
            // target without a style (a structure, an array of structures)
            // has no value to show, and a radix the file gives such an
            // alias (a save writes "Decimal" for none) is none of its own.
            if (!own.style.isEmpty() && !target.style.isEmpty())
                style = own.style;
            Status s = completeAliasRow(m_db, own, aliasScope, target, theAlias, baseTag, style);
            if (!s)
                return s;
        }
    }

    QString plainBase = baseTag;
    if (const qsizetype baseMark = plainBase.indexOf(kControllerMark); baseMark >= 0)
        plainBase.remove(baseMark, kControllerMark.size());
    const Status written = writeRowsBelow(ctx, type, aliasTagname, style, theAlias, plainBase);
    if (!written)
        return written;
    return NameTargetOnRowsBelow(m_db, aliasTagname, aliasScope, theAlias, plainBase);
}

} // namespace varnholt
