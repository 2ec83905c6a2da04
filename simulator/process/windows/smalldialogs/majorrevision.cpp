/*
 * Turns a position in the revision list into the revision text and runs the modal question that
 * returns it.
 */
#include "simulator/process/windows/smalldialogs/majorrevision.h"

#include "platform/dialogs/dialogs.h"
#include "simulator/process/windows/smalldialogs/frmselma.h"

namespace varnholt {

namespace {
constexpr int kHighestRevision = 99;
}

QStringList MajorRevisionChoice::revisions()
{
    QStringList list;
    for (int rev = 1; rev <= kHighestRevision; ++rev)
        list << QString::number(rev);
    return list;
}

QString MajorRevisionChoice::prompt(const QString &modForRev)
{
    return QStringLiteral("Select major revision for the ") + modForRev + QStringLiteral(" module favorite.");
}

void MajorRevisionChoice::choose(int listIndex)
{
    // Index 0 gives "1" and index 98 gives "99"; -1 and 99 leave ChosenRev as it was.
    if (listIndex >= 0 && listIndex < kHighestRevision)
        ChosenRev = QString::number(listIndex + 1);
}

QString askMajorRevision(const QString &modForRev, QWidget *owner)
{
    frmSelMa window(modForRev, owner);
    platform::dialogs().runModal(window);
    // The modal result is not needed, as a cancel is already held in ChosenRev.
    return window.choice().ChosenRev;
}

} // namespace varnholt
