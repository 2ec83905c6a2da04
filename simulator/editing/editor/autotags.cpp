/*
 * Passes an automatic tag to CommitTag in AutoAdd mode, with Add-On Instruction records built for
 * this one call, and reduces the result to a bool.
 */
#include "simulator/editing/editor/autotags.h"

#include "simulator/aoi/aoiprops.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/tagedits/tagcommit.h"

namespace varnholt::editor {

bool CommitAutoTags::addTag(const QString &name, const QString &dataType, const QString &scope)
{
    TagCommitRequest request;
    request.mode = TagCommitMode::AutoAdd;
    request.name = name;
    request.dataType = dataType;
    request.scope = scope;
    aoi::AOIRecords props(m_sim);
    const TagCommitResult result = CommitTag(m_sim, request, props, m_views);
    // An ok status alone is not enough; FailedToSet must be clear too.
    return result.status.ok && !result.FailedToSet;
}

} // namespace varnholt::editor
