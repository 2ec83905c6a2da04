#pragma once
// The live tags' fixture with the Monitor Tags view's row lookup.

#include "platform/controls/flexgrid.h"
#include "simulator/editing/windows/monitortags/fvwindow.h"
#include "tests/simulator/tags/tagedits/livetagsfixture.h"

namespace varnholt::testing {

// The grid row showing path; -1 when none does.
inline int rowOf(MonitorTagsView &v, const QString &path)
{
    for (int r = 1; r < v.monitorGrid->Rows(); ++r)
        if (v.monitorGrid->TextMatrix(r, fvcol::Name).trimmed() == path)
            return r;
    return -1;
}

class MonitorFixture : public LiveTagsFixture {};

} // namespace varnholt::testing
