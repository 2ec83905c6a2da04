#include "simulator/aoi/edit/editfind.h"

#include "simulator/aoi/tabrows.h"

#include "simulator/aoi/defcommands.h"
#include "simulator/aoi/edit/editchecks.h"
#include "simulator/state/simulator.h"

namespace varnholt::aoiedit {

namespace {

// The expander picture's room at the Name cell's left, and the frame.
constexpr int kNameInset = 225;
constexpr int kInset = 45;

CellCommit refusal(const aoi::CheckResult &check)
{
    CellCommit c;
    c.title = QStringLiteral("Varnholt");
    c.message = check.message;
    return c;
}

} // namespace

std::optional<aoimonitor::FindOverlay> editFindOverlayFor(int column, const QString &cellText, int cellBack,
                                                          int cellLeft, int cellTop, int cellWidth)
{
    aoimonitor::FindOverlay o;
    o.back = cellBack == 0 ? kWhite : cellBack;
    o.top = cellTop + kInset;
    switch (column) {
    case col::Name:
        o.text = cellText.trimmed();
        o.left = cellLeft + kNameInset;
        o.width = cellWidth - kNameInset;
        o.enable = true;
        return o;
    case col::DataType:
    case col::Description:
        o.text = cellText;
        if (column == col::Description) {
            o.text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            o.text.replace(u'\n', QStringLiteral("\r\n"));
        }
        o.left = cellLeft + kInset;
        o.width = cellWidth - kInset;
        return o;
    default:
        return std::nullopt;
    }
}

CellCommit ReplaceInCell(Simulator &sim, const EditSession &session, int gridRow, int column, const RowCells &cells,
                         const QString &foundText, EditCommitViews *views)
{
    if (foundText.trimmed().isEmpty())
        return {};
    QString name = cells[col::Name].trimmed();
    switch (column) {
    case col::Name: {
        const QString oldName = foundText.trimmed();
        const aoi::CheckResult check = CheckTagName(name, false, otherItemNames(session, gridRow));
        if (!check.accepted)
            return refusal(check);
        return CommitNameCell(sim, session, cells, oldName, name, views);
    }
    case col::DataType: {
        const aoi::CheckResult check = CheckDataType(sim.Types, cells[col::DataType].trimmed(),
                                                     cells[col::Usage].trimmed(), definitionName(sim.Types, session));
        if (!check.accepted)
            return refusal(check);
        CellCommit typed = CommitDataTypeCell(sim, session, name, check.text, views);
        const QString style = aoi::styleForType(check.text);
        if (!typed.stored || style.isEmpty())
            return typed;
        const CellCommit styled = CommitStyleCell(sim, session, name, style, views);
        if (!styled.message.isEmpty())
            return styled;
        typed.changed = typed.changed || styled.changed;
        return typed;
    }
    case col::Description: {
        // The cell shows the instruction's description in front of the
        // member's; only the member's own part is stored.
        QString own = aoi::ownDescription(
            cells[col::Description],
            aoi::instructionDescription(sim.Types.AOIDefns, definitionName(sim.Types, session)));
        own.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        return CommitDescriptionCell(sim, session, name, own, views);
    }
    default:
        return {};
    }
}

} // namespace varnholt::aoiedit
