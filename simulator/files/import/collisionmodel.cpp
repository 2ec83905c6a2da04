/*
 * Builds what a collision window shows from the import and project tables, and tracks which page
 * and grid row it is on. collisionFrame supplies the fixed settings of each kind. PrepareAOI
 * combines them with a comparison sheet and a references sheet chosen by the same kind.
 * CollisionPages looks up its frame again on each call, so tabs, help topics and row keeping all
 * follow from the kind it was built with.
 */
#include "simulator/files/import/collisionmodel.h"
#include "platform/dialogs/helptopics.h"
#include "platform/dialogs/helptopics.h"

namespace varnholt {

namespace {

const QString kPropertyTopic = platform::help::kCollisionPropertyCompare.page;
const QString kReferencesTopic = platform::help::kCollisionReferences.page;
const QString kDataTopic = platform::help::kCollisionDataCompare.page;

QString referencedLabel(const QString &name)
{
    return QStringLiteral("Locations where '%1' is referenced in project:").arg(name);
}

QString calledLabel(const QString &name)
{
    return QStringLiteral("Locations where '%1' is called in project:").arg(name);
}

// An empty project name means the import meets a component of its own name: imported "Mixer" with
// no project gives "Mixer", while project "Blend" gives "Blend".
QString projectOf(const CollisionSubject &s)
{
    return s.project.isEmpty() ? s.imported : s.project;
}

} // namespace

const CollisionFrame &collisionFrame(CollisionKind kind)
{
    const std::vector<QString> twoTabs{QStringLiteral("Property Compare"), QStringLiteral("Project References")};
    // The table is built once, on the first call, so the returned reference stays valid for the
    // rest of the run. Each row's help topics stand in the same order as its tabs, because
    // helpTopic uses the page number as the index.
    static const CollisionFrame frames[] = {
        {QStringLiteral("frmUColl"), QStringLiteral("Data Type Name Collision -"), twoTabs,
         {kPropertyTopic, kReferencesTopic}, true, 42, true, false, true},
        {QStringLiteral("frmRColl"), QStringLiteral("Routine Name Collision -"), twoTabs,
         {kPropertyTopic, kReferencesTopic}, false, 0, false, false, true},
        {QStringLiteral("frmPColl"), QStringLiteral("Tag Name Collision -"),
         {QStringLiteral("Property Compare"), QStringLiteral("Data Compare"), QStringLiteral("Project References")},
         {kPropertyTopic, kDataTopic, kReferencesTopic}, false, 0, false, false, false},
        {QStringLiteral("frmAColl"), QStringLiteral("Add-On Instruction Name Collision -"), twoTabs,
         {kPropertyTopic, kReferencesTopic}, true, 40, false, true, true},
    };
    // The kind is the index, so the rows above must keep the order of CollisionKind; a new kind
    // needs its row at the matching place.
    return frames[int(kind)];
}

CollisionOpen PrepareAOI(const TypeTables &t, const CollisionReferences &refs, const CollisionSubject &subject)
{
    CollisionOpen open;
    CollisionContent &c = open.content;
    c.operationLabel = operationText(subject.operation);
    const QString prefix = collisionFrame(subject.kind).captionPrefix + u' ';
    const AOIPair aoi{subject.imported, projectOf(subject)};
    const std::size_t projectRow = definitionRow(t.AOIDefns, projectOf(subject));
    // Row 0 stands for "not found", so a blank definition is used instead of reading that row. Its
    // empty name then reaches the reference queries below.
    const AOIDefnRow projectDefn = projectRow == 0 ? AOIDefnRow{} : t.AOIDefns[projectRow];
    switch (subject.kind) {
    case CollisionKind::DataType: {
        const UDTPair pair{subject.imported, projectOf(subject)};
        const std::size_t proj = dataTypeRow(t.UDTData, pair.project);
        c.caption = prefix + subject.imported;
        c.referencesLabel = referencedLabel(subject.imported);
        c.properties = compareDataType(t, pair);
        // The references are looked up under the name as the project's table spells it, and under
        // the requested name only when the type has no row there.
        c.references = FillReferences(refs, proj == 0 ? pair.project : t.UDTData[proj][udtfield::Name]);
        break;
    }
    case CollisionKind::Routine:
        c.caption = prefix + subject.member;
        c.referencesLabel = calledLabel(projectRow == 0 ? subject.imported : projectDefn[defnfield::Name]);
        c.properties = compareRoutine(t, aoi, subject.member);
        c.references = routineReferences(refs, projectDefn[defnfield::Name]);
        break;
    case CollisionKind::Tag: {
        // Not const, so that the sheet can be moved out below.
        TagCompare tag = compareTag(t, aoi, subject.member);
        c.caption = prefix + subject.member;
        c.referencesLabel = calledLabel(subject.member);
        c.properties = std::move(tag.sheet);
        c.summary = tag.summary;
        c.member = subject.member;
        c.importValue = tag.importValue;
        c.existingValue = tag.existingValue;
        c.references = tagReferences(refs, projectDefn, subject.member);
        break;
    }
    case CollisionKind::AddOnInstruction:
        // Only this kind can refuse to open. The early return leaves ok false and fills why; the
        // operation label is already set by then.
        if (projectRow == 0 || definitionRow(t.AOIImpDefns, subject.imported) == 0) {
            open.why = QStringLiteral("The Add-On Instruction '%1' is not in both the project and the file being "
                                      "imported, so there is nothing to compare.")
                           .arg(subject.imported);
            return open;
        }
        c.caption = prefix + subject.imported;
        c.referencesLabel = referencedLabel(subject.imported);
        c.properties = compareAOI(t, aoi);
        c.references = aoiReferences(refs, projectDefn[defnfield::Name]);
        break;
    }
    open.ok = true;
    return open;
}

void CollisionPages::selectTab(int tab)
{
    const int pages = int(frame().tabs.size());
    // Tabs count from 1 and pages from 0. With two tabs, tab 2 gives page 1, while tab 0 or 3
    // gives -1, for which helpTopic returns nothing.
    m_page = tab >= 1 && tab <= pages ? tab - 1 : -1;
}

std::optional<QString> CollisionPages::helpTopic() const
{
    const std::vector<QString> &topics = frame().helpTopics;
    if (m_page < 0 || m_page >= int(topics.size()))
        return std::nullopt;
    return topics[std::size_t(m_page)];
}

int CollisionPages::mouseDownRow(int row, const QString &firstCell) const
{
    // Both conditions must hold to go back to the kept row. With row 3 left last, a click on blank
    // row 9 gives 3 in a window that keeps rows and 9 in the tag window.
    return frame().keepsRows && firstCell.isEmpty() ? m_lastRowLeft : row;
}

} // namespace varnholt
