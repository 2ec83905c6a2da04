#pragma once
// What the organizer tests share: a record of what the renames and the
// dialogs asked of the organizer tree and the views.

#include "simulator/ladder/model/ladderviews.h"

#include <QStringList>

namespace organizertest {

class RecordingViews : public varnholt::LadderViews {
public:
    QStringList calls;
    void RefillOrganizer() override { calls << "RefillOrganizer"; }
    void RenameRoutineNode(int prog, const QString &from, const QString &unto) override
    {
        calls << QStringLiteral("RenameRoutineNode %1 %2 %3").arg(prog).arg(from, unto);
    }
};

} // namespace organizertest
