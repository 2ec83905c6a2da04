#include "simulator/aoi/monitor/monitorwrite.h"
#include "platform/dialogs/helptopics.h"

#include "simulator/aoi/aoiprops.h"
#include "simulator/aoi/aoivalues.h"
#include "simulator/aoi/aoivaluescore.h"
#include "simulator/aoi/blocknav.h"
#include "simulator/aoi/monitor/boundoperand.h"
#include "simulator/aoi/monitor/monitorsession.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/db/schema.h"
#include "simulator/tags/db/setstyle.h"
#include "simulator/tags/valuetext/valuereader.h"
#include "simulator/tags/values/valueaccess.h"

#include "platform/dialogs/dialogs.h"

#include <cmath>

namespace varnholt::aoimonitor {

using aoi::AOIOperand;
using aoi::parseAOIOperand;
namespace detail = aoi::detail;

namespace {

MonitorWrite refused(QString reason, const QString &before)
{
    MonitorWrite w;
    w.reason = std::move(reason);
    w.cellText = before;
    return w;
}

MonitorWrite storedAs(Simulator &sim, const QString &shown)
{
    sim.FileChgd = true;
    MonitorWrite w;
    w.stored = true;
    w.cellText = shown;
    return w;
}

void refreshViews(MonitorWriteViews *views, const QString &name)
{
    if (!views)
        return;
    views->RefreshPropertiesDialog(name);
    views->RefreshDefinitionEditor(name);
}

bool isParameterRow(const RowFacts &row)
{
    return row.itemUsage != u"Local";
}

QString readOnlyReason(const QString &name)
{
    return QStringLiteral("%1 cannot be changed here.").arg(name);
}

// The canonical decimal text of a value read whole in type; nullopt when
// the text is no value of it.
std::optional<QString> canonicalValue(const QString &text, const QString &type)
{
    const QString t = text.trimmed();
    if (type == u"BOOL")
        return t == u"0" || t == u"1" ? std::optional<QString>(t) : std::nullopt;
    const std::optional<double> v = detail::valueInType(t, type);
    if (!v)
        return std::nullopt;
    if (type == u"REAL")
        return QString::number(*v, 'g', 9);
    return QString::number(static_cast<qint64>(*v));
}

QString lfOnly(QString text)
{
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

} // namespace

std::optional<QString> defaultValueFault(const RowFacts &row, const QString &text)
{
    // Only what a call passes in or out is checked here, and only in the
    // plain integer and BOOL types, named exactly: a local tag, an InOut,
    // a REAL or an array row goes to the writer, which refuses what its
    // type cannot hold with its own reason.
    if (row.level > 1 || (row.itemUsage != u"Input" && row.itemUsage != u"Output"))
        return std::nullopt;
    if (row.dataType != u"SINT" && row.dataType != u"INT" && row.dataType != u"DINT" && row.dataType != u"BOOL")
        return std::nullopt;
    if (canonicalValue(text, row.dataType))
        return std::nullopt;
    // The reason the student can act on: a text that is no number at all,
    // a fraction for a whole-number type, or a number past the type's range.
    const QString failed = QStringLiteral("Failed to set parameter %1 default value. ").arg(row.name);
    const QString t = text.trimmed();
    const ReadValue read = readValueText(t, ReadRules{});
    if (t.isEmpty() || !read.isNumber() || read.conversionError)
        return failed + QStringLiteral("The value is not a number.");
    if (read.form == ValueForm::Decimal && std::isfinite(read.value)
        && read.value != std::floor(read.value))
        return failed + QStringLiteral("The value is not a whole number.");
    return failed + QStringLiteral("Signed value overflow.");
}

bool CheckDefaultPar(const RowFacts &row, const QString &text)
{
    const std::optional<QString> fault = defaultValueFault(row, text);
    if (!fault)
        return true;
    platform::MessageBoxRequest box;
    box.text = *fault;
    box.icon = platform::MsgIcon::Exclamation;
    box.helpFile = QString(platform::help::kRU5000);
    box.helpTopic = platform::help::kFailedToSetTagDataType.page;
    (void)platform::dialogs().messageBox(box);
    return false;
}

QString instanceScope(platform::db::Database &conn, const QString &aoiName, const QString &instanceTag,
                      const QString &shown)
{
    const TagTable &base = tagTable(0);
    const platform::db::Rows rows =
        conn.query(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 = ?1")
                       .arg(base.column(u"ProgName"), base.column(u"DataType"), base.table, base.pathColumn),
                   {parseAOIOperand(instanceTag).operand.name});
    QString found = kControllerScope;
    for (const platform::db::Row &r : rows.rows) {
        if (r.at(1).section(u'[', 0, 0).trimmed().compare(aoiName, Qt::CaseInsensitive) != 0)
            continue;
        if (r.at(0) == shown)
            return shown;
        found = r.at(0);
    }
    return found;
}

namespace {

// The instance's records as they were before an edit that may yet be refused.
struct PropTableSnapshot {
    aoi::PropTable props;
    aoi::InstanceTagTable localTags;
};

} // namespace

MonitorWrite WriteInstanceLocalValue(Simulator &sim, const MonitorSession &session, const QString &TagText,
                                     const QString &ValueText)
{
    return WriteInstanceLocalValue(sim, session.NameComingIn, TagText, ValueText);
}

MonitorWrite WriteInstanceLocalValue(Simulator &sim, const QString &aoiName, const QString &TagText,
                                     const QString &ValueText)
{
    const DataContext context = selectedDataContext(sim);
    const PropTableSnapshot before{sim.AOIProps, sim.AOIInstanceTags};
    const aoi::AOIWrite w = aoi::storeInstanceValue(sim, aoiName, context.instanceTag, context.occurrence,
                                                    TagText.trimmed(), ValueText);
    if (!w)
        return refused(w.reason, QString());
    // The tag values hold the same value: the scan, the tag grids and the
    // write-back at the end of a run read them, and that write-back brings
    // the records up to date from them. A path the tag database does not
    // hold (or no tag database open) keeps the record's value alone; any
    // other failure keeps nothing.
    const QString path = context.instanceTag + context.occurrence + u'.' + TagText.trimmed();
    WriteOutcome tagWrite;
    if (sim.conn.isOpen()) {
        const ScopeSwap inScope(sim.Tags, instanceScope(sim.conn, aoiName, context.instanceTag, sim.Tags.Scope));
        tagWrite = WriteTagValue(sim, path, ValueText);
    }
    if (!tagWrite.stored() && tagWrite.refusal != WriteRefusal::UnknownTag) {
        sim.AOIProps = before.props;
        sim.AOIInstanceTags = before.localTags;
        return refused(tagWrite.reason.isEmpty() ? QStringLiteral("%1 could not be set.").arg(path) : tagWrite.reason,
                       QString());
    }
    MonitorWrite out = storedAs(sim, ValueText);
    if (w.bitWritten) {
        out.parentName = detail::pathWithoutBit(parseAOIOperand(TagText).operand);
        out.parentText = w.stored;
    } else {
        out.cellText = w.stored;
    }
    return out;
}

MonitorWrite WriteValue(Simulator &sim, const MonitorSession &session, const RowFacts &row, const QString &ValueText,
                        MonitorWriteViews *views)
{
    const DataContext context = selectedDataContext(sim);
    const QString &T = row.name;
    const QString &aoiName = session.NameComingIn;
    if (!valueEditable(context, row))
        return refused(readOnlyReason(T), row.value);
    const aoi::ParsedOperand parsed = parseAOIOperand(T);
    if (!parsed)
        return refused(readOnlyReason(T), row.value);
    const AOIOperand &op = parsed.operand;
    const bool parameter = isParameterRow(row);
    const bool inOut = row.itemUsage == u"InOut";
    // Elements and members of Input and Output parameters keep no value
    // of their own; an InOut's belong to the tag its call passes.
    if (parameter && !inOut && (!op.index.isEmpty() || !op.members.isEmpty()))
        return refused(readOnlyReason(T), row.value);

    QString type = row.dataType;
    if (!inOut) {
        // What the name stands for in the definition, whose types every
        // instance shares; a name it does not hold is refused as such.
        const aoi::AOIOperandType found = aoi::operandType(sim.Types, aoiName, T);
        if (!found)
            return refused(found.reason, row.value);
        type = found.dataType;
    } else if (op.bit) {
        type = QStringLiteral("BOOL");
    }
    const std::optional<QString> canonical = canonicalValue(ValueText, type);
    if (!canonical)
        return refused(detail::overflowReason(ValueText.trimmed(), type), row.value);

    if (inOut) {
        // A bound row's binding is the tag it stands for: the argument plus
        // the path below the parameter, carried down to member and bit rows
        // as they open ("Cnt.ACC" bound to C5 holds C5.ACC, "Parts.3" bound
        // to Parts1 holds Parts1.3).
        const QString target = row.binding.trimmed();
        const WriteOutcome outcome = WriteTagValue(sim, target, *canonical);
        if (!outcome.stored())
            return refused(outcome.reason.isEmpty() ? QStringLiteral("%1 could not be set.").arg(target) : outcome.reason,
                           row.value);
        MonitorWrite out = storedAs(sim, *canonical);
        refreshViews(views, T);
        return out;
    }

    MonitorWrite out;
    if (context.definition) {
        const aoi::AOIWrite w = aoi::storeDefault(sim.Types, aoiName, T, *canonical);
        if (!w)
            return refused(w.reason, row.value);
        out = storedAs(sim, w.bitWritten ? *canonical : w.stored);
        if (w.bitWritten) {
            out.parentName = detail::pathWithoutBit(op);
            out.parentText = w.stored;
        }
    } else {
        out = WriteInstanceLocalValue(sim, session, T, *canonical);
        if (!out)
            return refused(out.reason, row.value);
    }
    refreshViews(views, T);
    return out;
}

namespace {

// The AOITags own row a style or description of a local-tag row goes to:
// the tag itself for its own row and its elements (when stored), the
// member's row for a member. nullopt when nothing of that path is stored.
std::optional<std::size_t> localTagTarget(const TypeTables &types, const QString &aoiName, const AOIOperand &op,
                                          bool membersAllowed)
{
    const std::optional<aoi::LocalTagBlock> block = aoi::LocalTagBlock::find(types, aoiName, op.name);
    if (!block)
        return std::nullopt;
    if (op.members.isEmpty()) {
        if (!op.index.isEmpty() && !block->resolve(op.index))
            return std::nullopt;
        return block->ownRow();
    }
    if (!membersAllowed)
        return std::nullopt;
    const aoi::StoredNode *node = block->resolve(detail::pathBelowName(op));
    return node ? std::optional<std::size_t>(node->row) : std::nullopt;
}

// The same row of the selected instance's own block of the local tag.
std::optional<std::size_t> instanceTagTarget(Simulator &sim, const DataContext &context, const QString &aoiName,
                                             const AOIOperand &op)
{
    const aoi::InstanceKey key{aoiName, context.instanceTag};
    const QString path = context.instanceTag + u'.' + op.name;
    const auto &table = sim.AOIInstanceTags;
    for (std::size_t r = 1; r < table.size(); ++r) {
        if (!key.ownsBlock(table[r]) || table[r][aoi::instfield::Block] != context.occurrence
            || table[r][aoi::instfield::Path] != path)
            continue;
        const aoi::LocalTagBlock block = aoi::LocalTagBlock::at(sim.Types, table, r);
        if (op.members.isEmpty())
            return r;
        const aoi::StoredNode *node = block.resolve(detail::pathBelowName(op));
        return node ? std::optional<std::size_t>(node->row) : std::nullopt;
    }
    return std::nullopt;
}

} // namespace

MonitorWrite WriteStyle(Simulator &sim, const MonitorSession &session, const RowFacts &row, const QString &Style,
                        const QString &styleBefore, MonitorWriteViews *views)
{
    const DataContext context = selectedDataContext(sim);
    const QString &T = row.name;
    const QString &aoiName = session.NameComingIn;
    const aoi::ParsedOperand parsed = parseAOIOperand(T);
    if (!styleEditable(row) || !parsed || parsed.operand.bit)
        return refused(readOnlyReason(T), styleBefore);
    const AOIOperand &op = parsed.operand;

    if (isParameterRow(row)) {
        if (row.itemUsage == u"InOut") {
            if (context.definition || !isTagPathOperand(row.binding))
                return refused(QStringLiteral("%1 shows the style of the tag its call passes.").arg(T), styleBefore);
            const QString target = row.binding.trimmed();
            const QString argument = parseAOIOperand(row.binding).operand.name;
            const platform::db::Status status =
                SetStyleInMDB(sim.conn, target, Style, argumentScope(sim.conn, context.instanceTag, argument));
            if (!status)
                return refused(status.error, styleBefore);
            MonitorWrite out = storedAs(sim, Style);
            refreshViews(views, T);
            return out;
        }
        if (!op.members.isEmpty())
            return refused(readOnlyReason(T), styleBefore);
        int changed = 0;
        if (context.definition) {
            for (std::size_t r = 1; r < sim.Types.AOIPars.size(); ++r) {
                auto &par = sim.Types.AOIPars[r];
                if (par[parfield::Owner] == aoiName && par[parfield::Name] == op.name) {
                    par[parfield::Radix] = Style;
                    ++changed;
                }
            }
        } else {
            const aoi::InstanceKey key{aoiName, context.instanceTag};
            for (std::size_t r = 1; r < sim.AOIProps.size(); ++r) {
                auto &prop = sim.AOIProps[r];
                if (key.owns(prop) && prop[aoi::propfield::Member] == op.name
                    && prop[aoi::propfield::Index] == context.occurrence) {
                    prop[aoi::propfield::Radix] = Style;
                    ++changed;
                }
            }
        }
        if (changed == 0)
            return refused(readOnlyReason(T), styleBefore);
        MonitorWrite out = storedAs(sim, Style);
        refreshViews(views, T);
        return out;
    }

    // A local tag: the definition's rows, which every context shows the
    // style of, and the selected instance's own rows when it holds the tag
    // (an instance called before the tag was added holds none yet).
    const std::optional<std::size_t> own = localTagTarget(sim.Types, aoiName, op, true);
    std::optional<std::size_t> inInstance;
    if (!context.definition)
        inInstance = instanceTagTarget(sim, context, aoiName, op);
    if (!own)
        return refused(readOnlyReason(T), styleBefore);
    sim.Types.AOITags[*own][aoitagfield::Radix] = Style;
    if (inInstance)
        sim.AOIInstanceTags[*inInstance][aoi::instfield::Radix] = Style;
    MonitorWrite out = storedAs(sim, Style);
    refreshViews(views, T);
    return out;
}

MonitorWrite WriteDescription(Simulator &sim, const MonitorSession &session, const RowFacts &row, const QString &Text,
                              const QString &descriptionBefore, MonitorWriteViews *views)
{
    const DataContext context = selectedDataContext(sim);
    const QString &T = row.name;
    const QString &aoiName = session.NameComingIn;
    const aoi::ParsedOperand parsed = parseAOIOperand(T);
    if (!context.definition)
        return refused(QStringLiteral("Descriptions are changed in the definition of %1.").arg(aoiName),
                       descriptionBefore);
    // Members and bits take the description of what they belong to.
    if (!parsed || parsed.operand.bit || !parsed.operand.members.isEmpty())
        return refused(readOnlyReason(T), descriptionBefore);
    const AOIOperand &op = parsed.operand;
    const QString stored = lfOnly(Text);
    if (isParameterRow(row)) {
        int changed = 0;
        for (std::size_t r = 1; r < sim.Types.AOIPars.size(); ++r) {
            auto &par = sim.Types.AOIPars[r];
            if (par[parfield::Owner] == aoiName && par[parfield::Name] == op.name) {
                par[parfield::Description] = stored;
                ++changed;
            }
        }
        if (changed == 0)
            return refused(readOnlyReason(T), descriptionBefore);
    } else {
        const std::optional<std::size_t> own = localTagTarget(sim.Types, aoiName, op, false);
        if (!own)
            return refused(readOnlyReason(T), descriptionBefore);
        sim.Types.AOITags[*own][aoitagfield::Description] = stored;
    }
    MonitorWrite out = storedAs(sim, Text);
    refreshViews(views, T);
    return out;
}

QString argumentScope(platform::db::Database &conn, const QString &instanceTag, const QString &argument)
{
    const TagTable &base = tagTable(0);
    const QString instanceBase = parseAOIOperand(instanceTag).operand.name;
    const platform::db::Rows rows =
        conn.query(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?1 AND %1 IN (SELECT %1 FROM %2 WHERE %3 = ?2)")
                       .arg(base.column(u"ProgName"), base.table, base.pathColumn),
                   {argument, instanceBase});
    for (const platform::db::Row &r : rows.rows) {
        const QString scope = r.at(0);
        if (scope != kControllerScope)
            return scope;
    }
    return kControllerScope;
}

} // namespace varnholt::aoimonitor
