#include "simulator/ladder/model/ladderedits.h"

#include "platform/dialogs/dialogs.h"

#include "simulator/ladder/instructionset/mnemonics.h"
#include "simulator/ladder/model/aoirecords.h"
#include "simulator/ladder/model/aoiroutsave.h"
#include "simulator/ladder/model/branchpartners.h"
#include "simulator/ladder/model/editsupport.h"
#include "simulator/ladder/model/ladderload.h"
#include "simulator/ladder/model/ladderviews.h"
#include "simulator/state/progfields.h"
#include "simulator/ladder/model/routinetables.h"
#include "simulator/ladder/model/rungtext.h"
#include "simulator/state/simulator.h"

#include <algorithm>

namespace varnholt {

namespace {

using Cells = std::vector<QString>;

const QString &cellAt(const Cells &cells, int i)
{
    static const QString none;
    return i >= 0 && i < int(cells.size()) ? cells[std::size_t(i)] : none;
}

BranchMark markAt(const Cells &cells, int i)
{
    return i >= 1 ? branchMark(cellAt(cells, i)) : BranchMark::None;
}

// An element of the open routine is selected, the scan is off and the rung
// is an ordinary rung: the condition of every element edit.
bool elementEditAllowed(const Simulator &sim, bool rungItselfToo)
{
    const LadderState &lad = sim.Routines;
    if (sim.ScanningIsOn || lad.RungSel < 0 || lad.InstrSel < (rungItselfToo ? 0 : 1))
        return false;
    if (lad.RungSel >= lad.LADS.rungCount(lad.ProgNo, lad.RoutNo))
        return false;
    return !isEndRung(sim, lad.ProgNo, lad.RoutNo, lad.RungSel);
}

// The last of the branch ends that follow one another from the end at i: the
// outermost branch closing there.
int lastOfEndRun(const Cells &cells, int i)
{
    while (markAt(cells, i + 1) == BranchMark::End)
        ++i;
    return i;
}

// Where new content goes after the selected element: after the outermost of a
// run of branch ends, into a level's nested branch, else right after it; the
// empty-rung element gives way. The position is picked before anything moves.
int pickInsertPos(Cells &cells, int sel)
{
    int p = sel + 1;
    if (markAt(cells, sel) == BranchMark::End)
        p = lastOfEndRun(cells, sel) + 1;
    else if (markAt(cells, sel) == BranchMark::Leg && markAt(cells, sel + 1) == BranchMark::Start)
        p = sel + 2;
    // Were the marker kept behind new content, the rung would still be
    // stored as an empty rung: a branch placed on it would be gone at the
    // next save and reopen.
    if (elementMnemonic(cellAt(cells, 1)) == u"ZQH") {
        cells.erase(cells.begin() + 1);
        p = 1;
    }
    return std::min(p, int(cells.size()));
}

// The grid form of a piece to insert: branch marks lose their depths (the
// rebuild renews them), a PID gets a control block of its own.
QString insertedForm(Simulator &sim, const QString &element)
{
    switch (branchMark(element)) {
    case BranchMark::Start:
        return kNewBranchStart;
    case BranchMark::Leg:
        return kNewBranchLeg;
    case BranchMark::End:
        return kNewBranchEnd;
    case BranchMark::None:
        break;
    }
    return isPID(element) ? withPIDBlock(element, addPIDBlock(sim)) : element;
}

// Inserts pieces at p of the selected rung; the last inserted is selected.
void insertPieces(Simulator &sim, int p, const QStringList &pieces)
{
    Cells &cells = selectedCells(sim);
    for (int i = 0; i < pieces.size(); ++i)
        cells.insert(cells.begin() + p + i, insertedForm(sim, pieces[i]));
    sim.Routines.InstrSel = p + int(pieces.size()) - 1;
    writeBackRung(sim);
}

// The element text a request makes: a bare mnemonic gets its "?" operands, a
// JSR text keeps the input-parameter count second as rung text has it.
QString newElementText(const Simulator &sim, const QString &request)
{
    if (IsItNoOperand(request))
        return request;
    if (!request.contains(u',')) {
        QString text = request;
        for (int i = OperandCount(sim, request); i > 0; --i)
            text += QStringLiteral(",?");
        return text;
    }
    QStringList operands = splitOperands(elementOperandList(request));
    if (elementMnemonic(request) == u"JSR" && operands.size() >= 3) {
        operands.insert(1, operands.takeLast());
        return joinElement(QStringLiteral("JSR"), operands);
    }
    return request;
}

// The rows of AOIProps of an Add-On Instruction call's instance go with it.
void removeInstanceRows(Simulator &sim, const QString &element)
{
    const QString operands = elementOperandList(element);
    if (operands.isEmpty() || operands == u"?" || operands == u"??")
        return;
    const QString mnemonic = elementMnemonic(element);
    const QString tag = splitOperands(operands).value(0);
    auto &rows = sim.AOIProps;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        if (rows[i][propfield::Aoi] != mnemonic || rows[i][propfield::Instance] != tag)
            continue;
        std::size_t j = i;
        while (j < rows.size() && rows[j][propfield::Aoi] == mnemonic && rows[j][propfield::Instance] == tag)
            ++j;
        rows.erase(rows.begin() + std::ptrdiff_t(i), rows.begin() + std::ptrdiff_t(j));
        return;
    }
}

QStringList pidsOf(const Cells &cells)
{
    QStringList pids;
    for (std::size_t i = 1; i < cells.size(); ++i)
        if (isPID(cells[i]))
            pids << cells[i];
    return pids;
}

// The blocks of the PID instructions in before that are not in after go,
// highest first, so each removal finds its block where it was.
void removePIDBlocks(Simulator &sim, QStringList before, const QStringList &after)
{
    for (const QString &kept : after)
        before.removeOne(kept);
    const auto block = [](const QString &pid) { return splitOperands(elementOperandList(pid)).value(4).toInt(); };
    std::sort(before.begin(), before.end(), [&](const QString &a, const QString &b) { return block(a) > block(b); });
    for (const QString &pid : before)
        removePIDBlockOf(sim, pid);
}

void eraseCells(Cells &cells, int a, int b)
{
    cells.erase(cells.begin() + a, cells.begin() + b + 1);
}

// Deletes the selected element of the selected rung (rebuilt first, so every
// branch has two levels and every level start is its branch's last); returns
// the branch or levels removed, an empty clip for an instruction.
LadderClip deleteSelected(Simulator &sim)
{
    LadderState &lad = sim.Routines;
    removeInstanceRows(sim, cellAt(selectedCells(sim), lad.InstrSel));
    writeBackRung(sim);
    Cells &cells = selectedCells(sim);
    const std::vector<BranchLinks> links = BranchPartners(cells);
    const int sel = lad.InstrSel;
    if (sel >= int(cells.size()))
        throw EditAbort{};
    const QStringList pidsBefore = pidsOf(cells);
    LadderClip piece;
    piece.kind = ClipKind::BranchLevel;
    // A level that opens with a nested branch: the nested branch's first
    // level goes and its other levels join the outer branch.
    const auto dissolveNested = [&](int s2) -> bool {
        const BranchLinks &l2 = links[std::size_t(s2)];
        if (l2.LastNXBOfBST == 0)
            return false;
        eraseCells(cells, l2.BNDOfBST, l2.BNDOfBST);
        piece.elements = collectCells(cells, s2 + 1, l2.LastNXBOfBST - 1);
        eraseCells(cells, s2, l2.LastNXBOfBST);
        lad.InstrSel = s2;
        return true;
    };
    switch (markAt(cells, sel)) {
    case BranchMark::Start: {
        const BranchLinks &l = links[std::size_t(sel)];
        const int t = l.LastNXBOfBST, e = l.BNDOfBST;
        if (e == 0)
            throw EditAbort{};
        if (t == 0) { // a branch of one level: its marks go, its content stays
            eraseCells(cells, e, e);
            eraseCells(cells, sel, sel);
            piece.elements.clear();
        } else if (markAt(cells, t + 1) == BranchMark::Start && links[std::size_t(t + 1)].LastNXBOfBST > 0) {
            const BranchLinks &l2 = links[std::size_t(t + 1)];
            eraseCells(cells, l2.BNDOfBST, l2.BNDOfBST);
            cells[std::size_t(l2.LastNXBOfBST)] = QStringLiteral("NXB,1");
            piece.elements = collectCells(cells, sel + 1, t - 1);
            eraseCells(cells, sel + 1, t + 1);
            lad.InstrSel = sel + 1;
        } else {
            eraseCells(cells, e, e);
            piece.elements = collectCells(cells, sel + 1, t - 1);
            eraseCells(cells, sel, t);
        }
        break;
    }
    case BranchMark::Leg: {
        if (markAt(cells, sel + 1) == BranchMark::Start && dissolveNested(sel + 1))
            break;
        const BranchLinks &l = links[std::size_t(sel)];
        if (l.BNDOfNXB == 0)
            throw EditAbort{};
        piece.elements = collectCells(cells, sel + 1, l.BNDOfNXB - 1);
        eraseCells(cells, sel, l.BNDOfNXB);
        eraseCells(cells, l.BSTOfNXB, l.BSTOfNXB);
        lad.InstrSel = l.BSTOfNXB;
        break;
    }
    case BranchMark::End: {
        const int d = lastOfEndRun(cells, sel);
        const int s = links[std::size_t(d)].BSTOfBND;
        if (s == 0)
            throw EditAbort{};
        piece.kind = ClipKind::Branch;
        piece.elements = collectCells(cells, s, d);
        eraseCells(cells, s, d);
        lad.InstrSel = s;
        break;
    }
    case BranchMark::None:
        piece.kind = ClipKind::Empty;
        eraseCells(cells, sel, sel);
        break;
    }
    // Every PID removed, alone or with its branch, gives up its block.
    removePIDBlocks(sim, pidsBefore, pidsOf(cells));
    writeBackRung(sim);
    recountMostElements(sim);
    const int last = int(selectedCells(sim).size()) - 1;
    lad.InstrSel = std::clamp(lad.InstrSel, 1, std::max(1, last));
    return piece;
}

// The levels from the selected branch or level start to the next level start
// or branch end that closes them, as Copy Branch Level takes them; the first
// element of the levels is selected. Nothing when the selection is no start.
QStringList branchLevelAt(Simulator &sim)
{
    LadderState &lad = sim.Routines;
    const Cells &cells = selectedCells(sim);
    const std::vector<BranchLinks> links = BranchPartners(cells);
    const int sel = lad.InstrSel;
    int first = 0, end = 0;
    if (markAt(cells, sel) == BranchMark::Start) {
        const BranchLinks &l = links[std::size_t(sel)];
        first = sel + 1;
        end = l.LastNXBOfBST ? l.LastNXBOfBST : l.BNDOfBST;
    } else if (markAt(cells, sel) == BranchMark::Leg && markAt(cells, sel + 1) == BranchMark::Start) {
        const BranchLinks &l = links[std::size_t(sel + 1)];
        first = sel + 2;
        end = l.LastNXBOfBST ? l.LastNXBOfBST : l.BNDOfBST;
    } else if (markAt(cells, sel) == BranchMark::Leg) {
        first = sel + 1;
        end = links[std::size_t(sel)].BNDOfNXB;
    }
    if (end <= first)
        return {};
    lad.InstrSel = first;
    return collectCells(cells, first, end - 1);
}

void setClip(Simulator &sim, ClipKind kind, const QStringList &elements)
{
    sim.Edits.Clip = LadderClip{kind, elements, {}, {}, -1};
}

// "Branch Level": an empty level joins the selected branch.
void addBranchLevel(Simulator &sim)
{
    LadderState &lad = sim.Routines;
    Cells &cells = selectedCells(sim);
    const std::vector<BranchLinks> links = BranchPartners(cells);
    const int sel = lad.InstrSel;
    int p = 0, selectAfter = sel;
    const auto lastLevelOf = [&](int bst) {
        const BranchLinks &l = links[std::size_t(bst)];
        return l.LastNXBOfBST ? l.LastNXBOfBST + 1 : l.BNDOfBST;
    };
    switch (markAt(cells, sel)) {
    case BranchMark::Start:
        p = lastLevelOf(sel);
        selectAfter = p;
        break;
    case BranchMark::Leg:
        if (markAt(cells, sel + 1) == BranchMark::Start) {
            p = lastLevelOf(sel + 1);
        } else {
            // The end that closes this level's branch: the next end not
            // matched by a start after the level start.
            int depth = 0;
            for (int i = sel + 1; i < int(cells.size()) && p == 0; ++i) {
                const BranchMark m = markAt(cells, i);
                if (m == BranchMark::Start)
                    ++depth;
                else if (m == BranchMark::End && depth-- == 0)
                    p = i;
            }
        }
        break;
    case BranchMark::End:
        p = sel;
        selectAfter = sel + 1;
        break;
    case BranchMark::None:
        // An instruction or the rung itself holds no level: the rung stays
        // as it is, but the request still counts as an edit of the project
        // (an undo step, the project marked changed), as every insertion
        // does; the caller says why no level appeared.
        return;
    }
    if (p <= 0)
        throw EditAbort{};
    cells.insert(cells.begin() + p, kNewBranchLeg);
    writeBackRung(sim);
    lad.InstrSel = selectAfter;
}

// A new empty rung after the selected rung (before it when NewRungAbove is
// set, before the END rung when that is selected), selected; its record
// follows in ProgData with the rung numbers renewed.
void insertRung(Simulator &sim)
{
    LadderState &lad = sim.Routines;
    LadderRoutine &routine = lad.LADS.routineRef(lad.ProgNo, lad.RoutNo);
    const int rows = routineRow(sim, lad.ProgNo, lad.RoutNo);
    int sel = lad.RungSel;
    bool above = sim.Edits.NewRungAbove;
    if (isEndRung(sim, lad.ProgNo, lad.RoutNo, sel)) {
        --sel;
        above = false;
    }
    const int q = std::clamp(above ? sel : sel + 1, 0, std::max(0, int(routine.rungs.size()) - 1));
    LadderRung fresh;
    fresh.cells = {QString(), kEmptyRungElement};
    if (routine.rungs.empty())
        routine.rungs.push_back(LadderRung{{QString(), QStringLiteral("END,0")}, {}});
    routine.rungs.insert(routine.rungs.begin() + q, std::move(fresh));
    const int records = int(routine.rungs.size()) - 1;
    routine.rungs.back().cells = {QString(), QStringLiteral("END,") + QString::number(records)};

    ProgRow record;
    record[progfield::RungText] = QStringLiteral(";");
    record[progfield::RungType] = QStringLiteral("N");
    sim.ProgData.insert(sim.ProgData.begin() + rows + q + 1, record);
    renumberRungRecords(sim, rows);
    ProgRow &routineRowRef = sim.ProgData[std::size_t(rows)];
    bool numeric = false;
    const int count = routineRowRef[progfield::RungCount].toInt(&numeric);
    if (numeric)
        routineRowRef[progfield::RungCount] = QString::number(count + 1);
    sim.Edits.RungRecNo = rows + q + 1;
    sim.Edits.NewRungAbove = false;
    lad.RungSel = q;
    lad.InstrSel = 0;
    NumberRouts(sim);
}

// Removes the selected rung, its record and its PID blocks.
void deleteRung(Simulator &sim)
{
    LadderState &lad = sim.Routines;
    LadderRoutine &routine = lad.LADS.routineRef(lad.ProgNo, lad.RoutNo);
    const int rows = routineRow(sim, lad.ProgNo, lad.RoutNo);
    const int record = rungRecordRow(sim, lad.ProgNo, lad.RoutNo, lad.RungSel);
    if (record < 0)
        throw EditAbort{QStringLiteral("The rung's record was not found in the program table.")};
    const LadderRung gone = routine.rungs[std::size_t(lad.RungSel)];
    routine.rungs.erase(routine.rungs.begin() + lad.RungSel);
    const int records = int(routine.rungs.size()) - 1;
    routine.rungs.back().cells = {QString(), QStringLiteral("END,") + QString::number(records)};
    sim.ProgData.erase(sim.ProgData.begin() + record);
    renumberRungRecords(sim, rows);
    ProgRow &routineRowRef = sim.ProgData[std::size_t(rows)];
    bool numeric = false;
    const int count = routineRowRef[progfield::RungCount].toInt(&numeric);
    if (numeric && count > 0)
        routineRowRef[progfield::RungCount] = QString::number(count - 1);
    removePIDBlocks(sim, pidsOf(gone.cells), {});
    recountMostElements(sim);
    NumberRouts(sim);
    lad.RungSel = std::min(lad.RungSel, int(routine.rungs.size()) - 1);
    lad.InstrSel = 0;
}

void pasteRung(Simulator &sim, const LadderClip &clip)
{
    LadderState &lad = sim.Routines;
    insertRung(sim);
    const SplitResult split = SplitRung(clip.rungText, false);
    LadderRung &rung = lad.LADS.rungRef(lad.ProgNo, lad.RoutNo, lad.RungSel);
    if (split.fault == SplitFault::Malformed) {
        // Kept as the text it is, as the loader keeps such a rung.
        rung.keptText = clip.rungText;
        sim.ProgData[std::size_t(sim.Edits.RungRecNo)][progfield::RungText] = clip.rungText;
    } else {
        rung.cells = {clip.rungComment};
        for (const QString &element : split.elements)
            rung.cells.push_back(isPID(element) ? withPIDBlock(element, addPIDBlock(sim)) : element);
        writeBackRung(sim);
        lad.InstrSel = 0;
    }
    rung.cells[0] = clip.rungComment;
    sim.ProgData[std::size_t(sim.Edits.RungRecNo)][progfield::RungComment] = clip.rungComment;
}

// What a paste of a rung whose text cannot be read tells: the rung, and as
// much of its text as a box shows.
QString unreadablePasteText(int rung, const QString &text)
{
    const QString shown = text.size() > 60 ? text.left(60) + QStringLiteral("...") : text;
    return QStringLiteral("Rung %1 is pasted as the text it was copied with, which is no rung the ladder can show: "
                          "\"%2\". It shows as an empty rung and cannot be edited; delete it, or correct its text "
                          "in the project file.")
        .arg(rung)
        .arg(shown);
}

void copyRungToClip(Simulator &sim)
{
    LadderState &lad = sim.Routines;
    const int row = rungRecordRow(sim, lad.ProgNo, lad.RoutNo, lad.RungSel);
    if (row < 0)
        return;
    const LadderRung &rung = *lad.LADS.rung(lad.ProgNo, lad.RoutNo, lad.RungSel);
    // The stored text is the rung's rebuilt text (or the text kept for a rung
    // that cannot be split), so the clip needs no rebuild.
    sim.Edits.Clip = LadderClip{ClipKind::Rung, {}, sim.ProgData[std::size_t(row)][progfield::RungText],
                                rung.cells.empty() ? QString() : rung.cells.front(), lad.RungSel};
}

bool rungEditAllowed(const Simulator &sim, bool changes)
{
    const LadderState &lad = sim.Routines;
    if ((changes && sim.ScanningIsOn) || lad.RungSel < 0 || lad.RungSel >= lad.LADS.rungCount(lad.ProgNo, lad.RoutNo))
        return false;
    return !isEndRung(sim, lad.ProgNo, lad.RoutNo, lad.RungSel);
}

} // namespace

std::optional<int> CatalogueOperandCount(const QString &mnemonic)
{
    struct Group {
        int count;
        std::initializer_list<const char *> names;
    };
    static const Group groups[] = {
        {0, {"NOP", "AFI", "MCR", "TND", "SBR", "RET"}},
        {1, {"END", "XIC", "XIO", "ONS", "LBL", "OTE", "OTL", "OTU", "RES", "JMP", "CLR", "CMP", "IOT", "MSG", "JSR"}},
        {2, {"TOD", "FRD", "TRN", "SIN", "COS", "TAN", "ASN", "ACS", "ATN", "LN",  "LOG", "MOV", "SQR", "LES", "LEQ", "GRT",
             "GEQ", "EQU", "NEQ", "NOT", "NEG", "DEG", "RAD", "ABS", "CPT", "DTO", "MAF", "MAH", "MSO", "MSF", "OSR", "OSF"}},
        {3, {"CTU", "CTD", "TON", "TOF", "RTO", "XPY", "SWP", "MEQ", "LIM", "ADD", "SUB", "MUL",
             "DIV", "MOD", "AND", "OR",  "XOR", "MVM", "SIZ", "DTR", "COP", "CPS", "FLL", "PCM"}},
        {4, {"BSL", "BSR", "GSV", "SSV"}},
        {5, {"FOR", "MRP", "SQL", "SRT", "FFL", "FFU", "LFL", "LFU", "FSC", "BTD", "PID"}},
        {6, {"SQI", "SQO", "SQC", "AVE", "STD", "FAL"}},
        {7, {"MCL", "MAS", "MAJ", "MAM"}},
    };
    // The palette's spellings (SWPB, SIZE, DTOS) count as the short ones.
    const QString key = canonicalMnemonic(mnemonic);
    for (const Group &g : groups)
        for (const char *name : g.names)
            if (key == canonicalMnemonic(QString::fromLatin1(name)))
                return g.count;
    return std::nullopt;
}

int OperandCount(const Simulator &sim, const QString &mnemonic)
{
    if (const std::optional<int> count = CatalogueOperandCount(mnemonic))
        return *count;
    if (IsAOI(sim.Types, mnemonic)) {
        int count = 1;
        for (std::size_t i = 1; i < sim.Types.AOIPars.size(); ++i)
            if (sim.Types.AOIPars[i][parfield::Owner] == mnemonic && sim.Types.AOIPars[i][parfield::Visible] == u"true")
                ++count;
        return count;
    }
    return 1;
}

// Shows the selection an edit left on the redrawn ladder, as a click: a
// rung on its number area, an element on its name (one without operands on
// its wire). The END rung's element is left as it is.
static void showSelection(Simulator &sim)
{
    const LadderState &lad = sim.Routines;
    if (!lad.Views || lad.RungSel < 0 || lad.InstrSel < 0)
        return;
    if (lad.InstrSel == 0) {
        lad.Views->SelectShown(lad.RungSel, 0, false);
        return;
    }
    const QString mnemonic = elementMnemonic(lad.LADS.cell(lad.ProgNo, lad.RoutNo, lad.RungSel, lad.InstrSel));
    if (mnemonic.isEmpty() || mnemonic == u"END")
        return;
    lad.Views->SelectShown(lad.RungSel, lad.InstrSel, IsItNoOperand(mnemonic));
}

static bool insertNew(Simulator &sim, const QString &NewInstr)
{
    LadderState &lad = sim.Routines;
    if (NewInstr == u"Rung") {
        if (sim.ScanningIsOn || lad.RungSel < 0 || lad.InstrSel < 0)
            return false;
        return runEdit(sim, [&] { insertRung(sim); });
    }
    if (!elementEditAllowed(sim, true) || NewInstr.isEmpty())
        return false;
    if (NewInstr == u"Branch Level")
        return runEdit(sim, [&] { addBranchLevel(sim); });
    return runEdit(sim, [&] {
        Cells &cells = selectedCells(sim);
        if (NewInstr == u"Branch") {
            insertPieces(sim, pickInsertPos(cells, lad.InstrSel), {kNewBranchStart, kNewBranchLeg, kNewBranchEnd});
            return;
        }
        insertPieces(sim, pickInsertPos(cells, lad.InstrSel), {newElementText(sim, NewInstr)});
    });
}

std::optional<QString> insertSelectionRefusal(const Simulator &sim, const QString &NewInstr)
{
    const LadderState &lad = sim.Routines;
    if (lad.RungSel < 0 || lad.InstrSel < 0 || lad.RungSel >= lad.LADS.rungCount(lad.ProgNo, lad.RoutNo))
        return QStringLiteral("Nothing is selected in the ladder: click a rung's number or an element, and the new "
                              "element goes after it.");
    if (NewInstr != u"Rung" && isEndRung(sim, lad.ProgNo, lad.RoutNo, lad.RungSel))
        return QStringLiteral("The END rung takes no elements: select another rung or an element.");
    return std::nullopt;
}

bool AddNewInstr(Simulator &sim, const QString &NewInstr)
{
    if (!insertNew(sim, NewInstr))
        return false;
    // A call of an instruction: its instance may be one the records lack.
    if (sim.Routines.Records && IsAOI(sim.Types, elementMnemonic(NewInstr)))
        sim.Routines.Records->AddAOIProps();
    showSelection(sim);
    return true;
}

bool CopyInstr(Simulator &sim)
{
    LadderState &lad = sim.Routines;
    if (lad.RungSel < 0 || lad.InstrSel < 1)
        return false;
    const QString element = lad.LADS.cell(lad.ProgNo, lad.RoutNo, lad.RungSel, lad.InstrSel);
    switch (branchMark(element)) {
    case BranchMark::End:
        return CopyBranch(sim);
    case BranchMark::Start:
    case BranchMark::Leg:
        return CopyBranchLevel(sim);
    case BranchMark::None:
        break;
    }
    if (element.isEmpty() || elementMnemonic(element) == u"ZQH" || isEndRung(sim, lad.ProgNo, lad.RoutNo, lad.RungSel))
        return false;
    setClip(sim, ClipKind::Element, {element});
    return true;
}

// The selected element when it may be deleted: an instruction or branch mark
// of an ordinary rung, with the scan off; empty otherwise.
static QString deletableSelection(const Simulator &sim)
{
    const LadderState &lad = sim.Routines;
    if (!elementEditAllowed(sim, false))
        return {};
    const QString element = lad.LADS.cell(lad.ProgNo, lad.RoutNo, lad.RungSel, lad.InstrSel);
    return elementMnemonic(element) == u"ZQH" ? QString() : element;
}

bool CutInstr(Simulator &sim)
{
    const QString element = deletableSelection(sim);
    if (element.isEmpty())
        return false;
    LadderClip piece;
    if (!runEdit(sim, [&] { piece = deleteSelected(sim); }))
        return false;
    if (piece.kind == ClipKind::Empty)
        setClip(sim, ClipKind::Element, {element});
    else
        sim.Edits.Clip = piece;
    showSelection(sim);
    return true;
}

bool DelInstr(Simulator &sim)
{
    if (deletableSelection(sim).isEmpty())
        return false;
    LadderClip piece;
    if (!runEdit(sim, [&] { piece = deleteSelected(sim); }))
        return false;
    // A branch or branch level deleted is cut: it goes onto the clipboard,
    // so a paste puts it back. An instruction leaves the clipboard alone.
    if (piece.kind != ClipKind::Empty)
        sim.Edits.Clip = piece;
    showSelection(sim);
    return true;
}

bool PasteInstr(Simulator &sim)
{
    LadderState &lad = sim.Routines;
    const LadderClip clip = sim.Edits.Clip;
    switch (clip.kind) {
    case ClipKind::Empty:
        return false;
    case ClipKind::Rung:
        if (sim.ScanningIsOn || lad.RungSel < 0 || lad.InstrSel < 0)
            return false;
        if (!runEdit(sim, [&] { pasteRung(sim, clip); }))
            return false;
        showSelection(sim);
        // A rung whose text could not be read is pasted as that text, as the
        // project kept it, and would show as an empty rung without a word.
        if (const LadderRung *pasted = lad.LADS.rung(lad.ProgNo, lad.RoutNo, lad.RungSel); pasted && pasted->keptAsText())
            platform::MsgBox(unreadablePasteText(lad.RungSel, clip.rungText), platform::MsgButtons::OK,
                             platform::MsgIcon::Exclamation);
        return true;
    case ClipKind::Branch:
    case ClipKind::Element:
    case ClipKind::BranchLevel:
        break;
    }
    if (!elementEditAllowed(sim, true) || clip.elements.isEmpty())
        return false;
    const bool pasted = runEdit(sim, [&] {
        Cells &cells = selectedCells(sim);
        int sel = lad.InstrSel;
        // Levels pasted at a branch end follow the element after it.
        if (clip.kind == ClipKind::BranchLevel && markAt(cells, sel) == BranchMark::End && sel + 1 < int(cells.size()))
            ++sel;
        insertPieces(sim, pickInsertPos(cells, sel), clip.elements);
    });
    if (pasted)
        showSelection(sim);
    return pasted;
}

bool CopyBranch(Simulator &sim)
{
    LadderState &lad = sim.Routines;
    if (lad.RungSel < 0 || lad.InstrSel < 1 || isEndRung(sim, lad.ProgNo, lad.RoutNo, lad.RungSel))
        return false;
    const Cells &cells = selectedCells(sim);
    if (markAt(cells, lad.InstrSel) != BranchMark::End)
        return false;
    const int d = lastOfEndRun(cells, lad.InstrSel);
    const int s = BranchPartners(cells)[std::size_t(d)].BSTOfBND;
    if (s == 0)
        return false;
    setClip(sim, ClipKind::Branch, collectCells(cells, s, d));
    lad.InstrSel = s;
    return true;
}

bool CopyBranchLevel(Simulator &sim)
{
    LadderState &lad = sim.Routines;
    if (lad.RungSel < 0 || lad.InstrSel < 1 || isEndRung(sim, lad.ProgNo, lad.RoutNo, lad.RungSel))
        return false;
    const QStringList level = branchLevelAt(sim);
    if (level.isEmpty())
        return false;
    setClip(sim, ClipKind::BranchLevel, level);
    return true;
}

bool CopyRung(Simulator &sim)
{
    if (!rungEditAllowed(sim, false))
        return false;
    copyRungToClip(sim);
    return true;
}

bool CutRung(Simulator &sim)
{
    if (!rungEditAllowed(sim, true))
        return false;
    const LadderClip before = sim.Edits.Clip;
    copyRungToClip(sim);
    if (runEdit(sim, [&] { deleteRung(sim); })) {
        showSelection(sim);
        return true;
    }
    sim.Edits.Clip = before;
    return false;
}

bool DelRung(Simulator &sim)
{
    if (!rungEditAllowed(sim, true))
        return false;
    if (!runEdit(sim, [&] { deleteRung(sim); }))
        return false;
    showSelection(sim);
    return true;
}

void SaveUndo(Simulator &sim)
{
    const LadderState &lad = sim.Routines;
    sim.Edits.UndoSnapshot = LadderSnapshot{lad.LADS,         sim.ProgData,  lad.MostRungs,
                                            lad.MostElements, lad.MaxRoutNo, sim.PIDControlBlocks,
                                            sim.AOIProps};
}

bool UndoLastEdit(Simulator &sim)
{
    if (!sim.Edits.UndoSnapshot)
        return false;
    LadderState &lad = sim.Routines;
    LadderSnapshot &snap = *sim.Edits.UndoSnapshot;
    const QString progName = ProgName4No(sim, lad.ProgNo);
    const QString routName = RoutName4No(sim, lad.ProgNo, lad.RoutNo);
    std::swap(lad.LADS, snap.LADS);
    std::swap(sim.ProgData, snap.ProgData);
    std::swap(lad.MostRungs, snap.MostRungs);
    std::swap(lad.MostElements, snap.MostElements);
    std::swap(lad.MaxRoutNo, snap.MaxRoutNo);
    std::swap(sim.PIDControlBlocks, snap.PIDControlBlocks);
    sim.PIDRun.restart(sim.PIDControlBlocks.size());
    std::swap(sim.AOIProps, snap.AOIProps);
    NumberRouts(sim);
    // The routine on view is found again by its name: an undone routine
    // insertion or deletion moves the numbers of the routines after it.
    for (int p = 1; p <= lad.ProgCount; ++p)
        if (ProgName4No(sim, p) == progName) {
            lad.ProgNo = p;
            lad.RoutNo = RoutNo4Name(sim, p, routName);
        }
    // The instruction's stored routines follow the undone edit.
    SaveRoutsAfterEdit(sim, lad.ProgNo, lad.RoutNo);
    if (lad.RungSel >= 0) {
        lad.RungSel = std::min(lad.RungSel, lad.LADS.rungCount(lad.ProgNo, lad.RoutNo) - 1);
        lad.InstrSel = lad.RungSel >= 0 ? 0 : -1;
    }
    if (lad.Views) {
        lad.Views->RefillOrganizer(); // an undone routine edit changes the tree
        lad.Views->DrawLadder();
        showSelection(sim);
    }
    return true;
}

QString InstrToCopy(const Simulator &sim)
{
    const LadderClip &clip = sim.Edits.Clip;
    if (clip.kind == ClipKind::Rung)
        return QStringLiteral("Rung") + QString::number(clip.rungNo);
    return clip.elements.join(u' ');
}

void LadderEditInserter::AddNewInstr(QString &element)
{
    varnholt::AddNewInstr(m_sim, element);
}

} // namespace varnholt
