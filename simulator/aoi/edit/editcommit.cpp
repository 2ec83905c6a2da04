#include "simulator/aoi/edit/editcommit.h"

#include "simulator/aoi/defcommands.h"
#include "simulator/aoi/members/memberentry.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/datatypes/enteradt.h"

namespace varnholt::aoiedit {

namespace {

QString baseOf(const QString &type)
{
    const qsizetype bracket = type.indexOf(u'[');
    return (bracket < 0 ? type : type.left(bracket)).trimmed();
}

QString lfOnly(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

void refresh(EditCommitViews *views, const QString &oldName, const QString &newName)
{
    if (!views)
        return;
    views->RefreshPropertiesDialog(oldName, newName);
    views->RefreshDefinitionEditor();
    // After the reload, which gives the caption back as loaded.
    views->markDefinitionChanged();
}

// The stored entry as a rewrite request that repeats it. A name, usage or
// type commit changes that one field: the Required and Visible the student
// set in the Properties dialog stay as they are.
aoi::MemberRequest storedRequest(const QString &aoiName, const QString &name, const aoi::MemberFill &fill)
{
    aoi::MemberRequest rq;
    rq.aoi = aoiName;
    rq.originalName = name;
    rq.name = name;
    rq.dataType = fill.dataType;
    rq.usage = fill.usage;
    // An array or a structure keeps its values in its element and member
    // rows; its entry's "{...}" only stands for them and is no value.
    rq.value = fill.value == u"{...}" ? QString() : fill.value;
    rq.style = fill.style;
    rq.description = fill.description;
    rq.required = fill.required;
    rq.visible = fill.visible;
    return rq;
}

CellCommit rewrite(Simulator &sim, aoi::MemberRequest rq, EditCommitViews *views, const QString &shownBefore)
{
    CellCommit out;
    const aoi::MemberResult result = aoi::AoiMemberStore(sim).rewrite(rq);
    if (!result.accepted) {
        out.title = result.title;
        out.message = result.message;
        return out;
    }
    out.stored = true;
    out.changed = result.changed;
    if (!result.changed)
        return out;
    sim.FileChgd = true;
    if (!rq.originalName.isEmpty() && rq.originalName != rq.name)
        aoi::renameInRungs(sim, rq.aoi, rq.originalName, rq.name);
    refresh(views, shownBefore, rq.name);
    return out;
}

CellCommit noEntry() { return {}; }

} // namespace

QString definitionName(const TypeTables &types, const EditSession &session)
{
    if (session.AOIIndex <= 0 || std::size_t(session.AOIIndex) >= types.AOIDefns.size())
        return {};
    return types.AOIDefns[std::size_t(session.AOIIndex)][defnfield::Name];
}

CellCommit CommitNameCell(Simulator &sim, const EditSession &session, const RowCells &cells, const QString &oldName,
                          const QString &newName, EditCommitViews *views)
{
    const QString aoiName = definitionName(sim.Types, session);
    const QString before = oldName.trimmed();
    const QString after = newName.trimmed();
    if (aoiName.isEmpty() || after.isEmpty())
        return noEntry();
    aoi::MemberRequest rq;
    if (before.isEmpty()) {
        // The new member takes what the student gave its row before naming it.
        rq.aoi = aoiName;
        rq.usage = cells[col::Usage].trimmed();
        rq.dataType = cells[col::DataType].trimmed();
        rq.style = cells[col::Style].trimmed();
        rq.description = lfOnly(cells[col::Description]);
        // A member named on the new-row line has no flags of its own yet:
        // a parameter starts required and visible.
        rq.required = rq.visible = true;
    } else {
        const aoi::MemberFill fill = aoi::FillFromTables(sim.Types, aoiName, before);
        if (!fill.found)
            return noEntry();
        if (before == after)
            return CellCommit{true, false, {}, {}, after};
        rq = storedRequest(aoiName, before, fill);
    }
    rq.name = after;
    CellCommit out = rewrite(sim, rq, views, before.isEmpty() ? after : before);
    if (out.stored)
        out.storedText = after;
    return out;
}

CellCommit CommitUsageCell(Simulator &sim, const EditSession &session, const QString &name, const QString &usage,
                           EditCommitViews *views)
{
    const QString aoiName = definitionName(sim.Types, session);
    const QString member = name.trimmed();
    const aoi::MemberFill fill = aoi::FillFromTables(sim.Types, aoiName, member);
    if (aoiName.isEmpty() || !fill.found)
        return noEntry();
    if (fill.usage == usage)
        return CellCommit{true, false, {}, {}, usage};
    aoi::MemberRequest rq = storedRequest(aoiName, member, fill);
    rq.usage = usage;
    // A local tag has no flags of its own: one that becomes a parameter
    // starts required and visible, as every parameter the grid makes. A
    // parameter that changes usage keeps the flags its Properties gave it.
    if (fill.local)
        rq.required = rq.visible = true;
    CellCommit out = rewrite(sim, rq, views, member);
    if (out.stored)
        out.storedText = usage;
    return out;
}

CellCommit CommitDataTypeCell(Simulator &sim, const EditSession &session, const QString &name,
                              const QString &dataType, EditCommitViews *views)
{
    const QString aoiName = definitionName(sim.Types, session);
    const QString member = name.trimmed();
    const aoi::MemberFill fill = aoi::FillFromTables(sim.Types, aoiName, member);
    if (aoiName.isEmpty() || !fill.found)
        return noEntry();
    const QString typed = dataType.trimmed();
    if (fill.dataType == typed)
        return CellCommit{true, false, {}, {}, typed};
    aoi::MemberRequest rq = storedRequest(aoiName, member, fill);
    rq.dataType = typed;
    // The stored default and style belong to the old base type; another
    // base type starts from its own (the rewrite fills an empty value),
    // judged by the catalogue's spelling that the rewrite stores.
    if (baseOf(fill.dataType).compare(baseOf(typed), Qt::CaseInsensitive) != 0) {
        rq.value.clear();
        aoi::MemberRequest probe = rq;
        (void)aoi::validateMember(sim.Types, probe);
        // The one rule the definition window's grids give a typed type its
        // style by: the whole base type ignoring case, so a structure named
        // MYINTDATA gets none and dint gets Decimal.
        const std::optional<StyleChoices> choices = styleChoicesFor(baseOf(probe.dataType).toUpper());
        rq.style = choices ? choices->items.at(choices->selected) : QString();
    }
    CellCommit out = rewrite(sim, rq, views, member);
    if (out.stored)
        out.storedText = aoi::FillFromTables(sim.Types, aoiName, member).dataType;
    return out;
}

namespace {

enum class Field { Style, Description };

CellCommit storeField(Simulator &sim, const EditSession &session, const QString &name, const QString &text,
                      Field field, EditCommitViews *views)
{
    const QString aoiName = definitionName(sim.Types, session);
    const QString member = name.trimmed();
    if (aoiName.isEmpty() || member.isEmpty())
        return noEntry();
    TypeTables &t = sim.Types;
    QString *target = nullptr;
    for (std::size_t i = 1; i < t.AOIPars.size() && !target; ++i)
        if (t.AOIPars[i][parfield::Owner] == aoiName && t.AOIPars[i][parfield::Name] == member)
            target = &t.AOIPars[i][field == Field::Style ? 5 : 3];
    for (std::size_t i = 1; i < t.AOITags.size() && !target; ++i)
        if (t.AOITags[i][aoitagfield::Owner] == aoiName && t.AOITags[i][aoitagfield::Name] == member)
            target = &t.AOITags[i][field == Field::Style ? 6 : 7];
    if (!target)
        return noEntry();
    if (*target == text)
        return CellCommit{true, false, {}, {}, text};
    *target = text;
    sim.FileChgd = true;
    refresh(views, member, member);
    return CellCommit{true, true, {}, {}, text};
}

} // namespace

CellCommit CommitStyleCell(Simulator &sim, const EditSession &session, const QString &name, const QString &style,
                           EditCommitViews *views)
{
    return storeField(sim, session, name, style, Field::Style, views);
}

CellCommit CommitDescriptionCell(Simulator &sim, const EditSession &session, const QString &name,
                                 const QString &description, EditCommitViews *views)
{
    return storeField(sim, session, name, lfOnly(description), Field::Description, views);
}

} // namespace varnholt::aoiedit
