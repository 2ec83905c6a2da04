#include "simulator/editing/editor/rungcomment.h"

#include "platform/text/storabletext.h"
#include "simulator/ladder/model/aoiroutsave.h"
#include "simulator/ladder/model/editsupport.h"
#include "simulator/ladder/model/ladderload.h"
#include "simulator/state/progfields.h"
#include "simulator/state/simulator.h"
#include "simulator/state/views/ladderviewstate.h"

namespace varnholt::editor {

QString toBoxText(const QString &stored)
{
    QString box = stored;
    return box.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

QString fromBoxText(const QString &box)
{
    QString stored = box;
    return stored.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

std::optional<RungCommentPanel> RungCommentEditor::EditRungComment(Simulator &sim, int rightRailX, int vScroll)
{
    const LadderState &lad = sim.Routines;
    if (lad.RungSel < 0 || lad.RungSel >= lad.LADS.rungCount(lad.ProgNo, lad.RoutNo)
        || isEndRung(sim, lad.ProgNo, lad.RoutNo, lad.RungSel))
        return std::nullopt;
    RungCommentPanel p;
    p.rung = lad.RungSel;
    p.rungCaption = QString::number(lad.RungSel);
    p.text = toBoxText(lad.LADS.cell(lad.ProgNo, lad.RoutNo, lad.RungSel, 0));
    p.left = 0;
    p.top = vScroll;
    p.width = rightRailX + 34;
    const ElemPosn &c0 = sim.LadderView.Posns.at(lad.RungSel, 0);
    p.selectX = c0.ElemX;
    p.selectY = c0.HitTop;
    // Opening the editor counts as an edit of the project, whether the
    // student then stores a new text or closes the panel again.
    sim.FileChgd = true;
    m_panel = p;
    return m_panel;
}

std::optional<QString> commentRefusal(const QString &boxText)
{
    if (platform::text::hasLoneSurrogate(boxText))
        return QStringLiteral("The rung comment holds a character that cannot be saved (half of a pasted symbol). "
                              "Remove it and press OK again.");
    // A control character (tab and line breaks aside), DEL or a noncharacter
    // is a character no project file can hold: the student is told which,
    // rather than seeing it vanish from the comment.
    for (const QChar c : boxText) {
        if (c.isSurrogate() || platform::text::storableText(QStringView(&c, 1)).size() == 1)
            continue;
        return QStringLiteral("The rung comment holds the control character %1 (pasted with the text), which a "
                              "project file cannot hold. Remove it and press OK again.")
            .arg(QStringLiteral("U+%1").arg(c.unicode(), 4, 16, QLatin1Char('0')).toUpper());
    }
    return std::nullopt;
}

bool RungCommentEditor::cmdRTOK(Simulator &sim, const QString &boxText)
{
    if (!m_panel)
        return false;
    const int rung = m_panel->rung;
    m_panel.reset();
    LadderState &lad = sim.Routines;
    // The record first, so a rung without one leaves both stores alone.
    const int row = rungRecordRow(sim, lad.ProgNo, lad.RoutNo, rung);
    if (row < 0 || isEndRung(sim, lad.ProgNo, lad.RoutNo, rung))
        return false;
    if (commentRefusal(boxText))
        return false;
    const QString text = fromBoxText(boxText);
    QString &cell = lad.LADS.cellRef(lad.ProgNo, lad.RoutNo, rung, 0);
    QString &stored = sim.ProgData[std::size_t(row)][progfield::RungComment];
    if (cell == text && stored == text)
        return true;
    cell = text;
    stored = text;
    sim.FileChgd = true;
    SaveRoutsAfterEdit(sim, lad.ProgNo, lad.RoutNo);
    return true;
}

} // namespace varnholt::editor
