#include "simulator/editing/searchmenu/routinefind.h"
#include "simulator/ladder/instructionset/mnemonics.h"

#include "platform/text/numbertext.h"
#include "simulator/editing/editor/ladderselect.h"
#include "simulator/ladder/model/callarguments.h"
#include "simulator/ladder/model/editsupport.h"
#include "simulator/ladder/model/ladderload.h"
#include "simulator/ladder/model/routinetables.h"
#include "simulator/ladder/model/rungtext.h"
#include "simulator/ladder/renderer/instrcatalog.h"
#include "simulator/state/progfields.h"
#include "simulator/state/simulator.h"
#include "simulator/state/views/editorstate.h"
#include "simulator/state/views/ladderviewstate.h"

#include <QRegularExpression>
#include <QStringMatcher>

#include <algorithm>
#include <climits>
#include <map>

namespace varnholt {

const QString kReplaceWhileScanningText = QStringLiteral("Nothing was replaced: the controller is scanning.");

QString notFoundText(const QString &findText)
{
    return QStringLiteral("Varnholt 5000 finished searching the current routine. \"%1\" was not found.").arg(findText);
}

bool isSearchNotice(const QString &text)
{
    return text.startsWith(QLatin1String("Varnholt 5000 finished searching ")) && text.endsWith(QLatin1String(" was not found."));
}

namespace {

struct Pos {
    int prog = 0, rout = 0, rung = 0, elem = 0;
};
constexpr int kLast = INT_MAX;

// The fields of an element text: the mnemonic before the first comma, then
// every part between commas; a text without a comma has an empty mnemonic
// and no operands.
QStringList fieldsOf(const QString &text)
{
    return text.contains(u',') ? text.split(u',') : QStringList{QString()};
}

class Matcher {
public:
    explicit Matcher(const QString &find) : m_find(find), m_matcher(find, Qt::CaseInsensitive) {}
    bool contains(const QString &text) const { return m_matcher.indexIn(text) >= 0; }
    bool equals(const QString &field) const { return field.compare(m_find, Qt::CaseInsensitive) == 0; }
    qsizetype indexIn(const QString &text, qsizetype from = 0) const { return m_matcher.indexIn(text, from); }
    qsizetype size() const { return m_find.size(); }

private:
    QString m_find;
    QStringMatcher m_matcher;
};

// Visits the non-empty elements from `from` (inclusive) to the end of the
// project, or of its routine only; stops when visit returns true.
template <typename Visit>
bool walkForward(const LadderGrid &grid, Pos from, bool oneRoutine, Visit &&visit)
{
    const int lastProg = oneRoutine ? from.prog : grid.programCount();
    for (int p = from.prog; p <= lastProg; ++p) {
        const int lastRout = oneRoutine ? from.rout : grid.routineCount(p);
        for (int r = p == from.prog ? from.rout : 1; r <= lastRout; ++r) {
            const LadderRoutine *routine = grid.routine(p, r);
            if (!routine)
                continue;
            const bool firstRout = p == from.prog && r == from.rout;
            for (int g = firstRout ? from.rung : 0; g < int(routine->rungs.size()); ++g) {
                const std::vector<QString> &cells = routine->rungs[std::size_t(g)].cells;
                const bool firstRung = firstRout && g == from.rung;
                for (int e = firstRung ? from.elem : 0; e < int(cells.size()); ++e)
                    if (!cells[std::size_t(e)].isEmpty() && visit(Pos{p, r, g, e}, cells[std::size_t(e)]))
                        return true;
            }
        }
    }
    return false;
}

// The same backwards down to program 1, routine 1, rung 0, element 0 (or
// the start of the routine); kLast in from means the last one there is.
template <typename Visit>
bool walkBackward(const LadderGrid &grid, Pos from, bool oneRoutine, Visit &&visit)
{
    for (int p = std::min(from.prog, grid.programCount()); p >= (oneRoutine ? from.prog : 1); --p) {
        // A start beyond the program's routines starts at its last one.
        const int count = grid.routineCount(p);
        for (int r = std::min(p == from.prog ? from.rout : count, count); r >= (oneRoutine ? from.rout : 1); --r) {
            const LadderRoutine *routine = grid.routine(p, r);
            if (!routine)
                continue;
            const bool firstRout = p == from.prog && r == from.rout;
            for (int g = firstRout ? std::min(from.rung, int(routine->rungs.size()) - 1)
                                   : int(routine->rungs.size()) - 1;
                 g >= 0; --g) {
                const std::vector<QString> &cells = routine->rungs[std::size_t(g)].cells;
                const bool firstRung = firstRout && g == from.rung;
                for (int e = firstRung ? std::min(from.elem, int(cells.size()) - 1) : int(cells.size()) - 1; e >= 0;
                     --e)
                    if (!cells[std::size_t(e)].isEmpty() && visit(Pos{p, r, g, e}, cells[std::size_t(e)]))
                        return true;
            }
        }
    }
    return false;
}

// One Find: the selection, the view and the settings it works with.
class Finder {
public:
    Finder(Simulator &sim, RoutineFindView &view, const RoutineFindSettings &s)
        : m_sim(sim), m_lad(sim.Routines), m_view(view), m_s(s), m_match(s.findText)
    {
        int &paramSel = m_sim.LadderLine.ParamSel;
        m_lad.RungSel = std::max(m_lad.RungSel, 0);
        m_lad.InstrSel = std::max(m_lad.InstrSel, 0);
        paramSel = std::max(paramSel, 0);
    }

    std::optional<RoutineHit> next()
    {
        const Pos start{m_lad.ProgNo, m_lad.RoutNo, m_lad.RungSel, m_lad.InstrSel + 1};
        const auto visit = [this](const Pos &at, const QString &text) { return this->visit(at, text, true); };
        const bool found = m_s.wrap ? walkForward(m_lad.LADS, start, false, visit)
                                          || walkForward(m_lad.LADS, Pos{1, 1, 0, 0}, false, visit)
                                    : walkForward(m_lad.LADS, start, true, visit);
        return finish(found);
    }

    std::optional<RoutineHit> previous()
    {
        const auto visit = [this](const Pos &at, const QString &text) { return this->visit(at, text, false); };
        bool found = false;
        if (!m_s.wrap) {
            if (m_lad.RungSel != 0 || m_lad.InstrSel != 0)
                found = walkBackward(m_lad.LADS, before(m_lad.RoutNo), true, visit);
        } else {
            Pos start = before(m_lad.RoutNo);
            if (m_lad.RungSel == 0 && m_lad.InstrSel == 0)
                start = Pos{m_lad.ProgNo, m_lad.RoutNo < 2 ? m_lad.MaxRoutNo : m_lad.RoutNo - 1, kLast, kLast};
            found = walkBackward(m_lad.LADS, start, false, visit)
                    || walkBackward(m_lad.LADS, Pos{m_lad.LADS.programCount(), kLast, kLast, kLast}, false, visit);
        }
        return finish(found);
    }

private:
    // The element before the selection (the rung before when it is element 0).
    Pos before(int rout) const
    {
        if (m_lad.InstrSel > 0)
            return Pos{m_lad.ProgNo, rout, m_lad.RungSel, m_lad.InstrSel - 1};
        return Pos{m_lad.ProgNo, rout, m_lad.RungSel - 1, kLast};
    }

    std::optional<RoutineHit> finish(bool found)
    {
        if (!found) {
            m_view.showStatusText(notFoundText(m_s.findText));
            return std::nullopt;
        }
        m_view.clearSearchNotice();
        return RoutineHit{m_lad.ProgNo, m_lad.RoutNo, m_lad.RungSel, m_lad.InstrSel, m_sim.LadderLine.ParamSel};
    }

    void openIfNeeded(const Pos &at)
    {
        if (at.prog == m_lad.ProgNo && at.rout == m_lad.RoutNo)
            return;
        OrganizerPick &pick = m_lad.Organizer;
        pick.CurrentProg = at.prog;
        pick.CurrentRout = at.rout;
        pick.LatestProg = ProgName4No(m_sim, at.prog);
        pick.LatestRout = RoutName4No(m_sim, at.prog, at.rout);
        m_lad.RoutNo = at.rout;
        m_view.OpenRout();
        // The organizer opens by the names; the hit's numbers stand either way.
        m_lad.ProgNo = at.prog;
        m_lad.RoutNo = at.rout;
    }

    void setCurrent(const Pos &at)
    {
        m_lad.RungSel = at.rung;
        m_lad.InstrSel = at.elem;
    }

    // Selects field f of the element, clearing the selection before.
    void select(const Pos &at, int f)
    {
        openIfNeeded(at);
        m_view.ClearSelMarks();
        m_view.ClearParam();
        setCurrent(at);
        m_sim.LadderLine.ParamSel = f;
        m_view.ShowParamSel(at.rung, at.elem);
    }

    // Contains mode: the mnemonic, then every operand holding the text
    // (ascending for Next, descending for Previous), the last one current.
    void chooseField(const Pos &at, const QStringList &fields, bool ascending)
    {
        int &paramSel = m_sim.LadderLine.ParamSel;
        if (m_match.contains(fields[0]))
            paramSel = 0;
        const int n = int(fields.size()) - 1;
        for (int k = 1; k <= n; ++k) {
            const int i = ascending ? k : n + 1 - k;
            if (m_match.contains(fields[i]))
                paramSel = i;
        }
        m_view.ShowParamSel(at.rung, at.elem);
    }

    std::vector<int> equalFields(const QStringList &fields) const
    {
        std::vector<int> equal;
        for (int i = 0; i < int(fields.size()); ++i)
            if (m_match.equals(fields[i]))
                equal.push_back(i);
        return equal;
    }

    bool visit(const Pos &at, const QString &text, bool next)
    {
        if (!m_match.contains(text))
            return false;
        const QStringList fields = fieldsOf(text);
        if (!m_s.matchWholeWord) {
            if (m_s.wrap) {
                openIfNeeded(at);
                m_view.ClearSelMarks();
            }
            m_view.ClearParam();
            setCurrent(at);
            chooseField(at, fields, next);
            return true;
        }
        // An element where no field equals is no hit: the walk goes on.
        const std::vector<int> equal = equalFields(fields);
        if (equal.empty())
            return false;
        if (m_s.wrap) {
            // Next: each equal field in turn, the last current; Previous:
            // the mnemonic when it equals, else the last equal operand.
            if (next)
                for (int f : equal)
                    select(at, f);
            else
                select(at, equal.front() == 0 ? 0 : equal.back());
            return true;
        }
        // In the open routine every equal field is shown in turn with no
        // clearing between: upwards for Next; for Previous the mnemonic,
        // then the operands downwards, so the lowest equal field ends current.
        std::vector<int> order = equal;
        if (!next)
            std::reverse(order.begin() + (equal.front() == 0 ? 1 : 0), order.end());
        m_view.ClearParam();
        setCurrent(at);
        for (int f : order) {
            m_sim.LadderLine.ParamSel = f;
            m_view.ShowParamSel(at.rung, at.elem);
        }
        return true;
    }

    Simulator &m_sim;
    LadderState &m_lad;
    RoutineFindView &m_view;
    const RoutineFindSettings &m_s;
    Matcher m_match;
};

// ---- Replacing ----

bool isBranchOrEnd(const QString &mnemonic)
{
    return hasTrait(mnemonic, MnemonicTrait::BranchMark) || hasTrait(mnemonic, MnemonicTrait::RungMarker);
}

bool isKnownMnemonic(const Simulator &sim, const QString &mnemonic)
{
    static const QStringList known = ladder::catalogueMnemonics();
    return (known.contains(mnemonic) || IsAOI(sim.Types, mnemonic)) && !isBranchOrEnd(mnemonic);
}

// The operand slot that holds an expression rather than one tag text.
bool isExpressionSlot(const QString &mnemonic, int slot)
{
    return (mnemonic == u"CPT" && slot == 2) || (mnemonic == u"CMP" && slot == 1) || (mnemonic == u"FSC" && slot == 5);
}

bool isOperandText(const QString &mnemonic, int slot, const QString &operand)
{
    static const QRegularExpression radix(QStringLiteral("^(2|8|16)#[0-9A-Fa-f_]+$"));
    // A tag, a member or bit, an element, an I/O point ("Local:1:I.Data"):
    // name characters, "." and ":" between parts, subscripts in brackets.
    static const QRegularExpression tag(
        QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*(\\[[A-Za-z0-9_.,\\[\\]]+\\])*([.:][A-Za-z0-9_]+(\\[[A-Za-z0-9_.,\\[\\]]+\\])*)*$"));
    if (operand == u"?" || platform::text::IsNumeric(operand) || radix.match(operand).hasMatch())
        return true;
    if (isExpressionSlot(mnemonic, slot))
        return !operand.trimmed().isEmpty() && fitsAsExpressionOperand(operand);
    return tag.match(operand).hasMatch() && fitsAsExpressionOperand(operand);
}

// Why the new text of an element cannot stand in the rung; empty when it can.
QString refusal(const Simulator &sim, int elem, const QString &before, const QString &after)
{
    if (elem == 0)
        return {}; // rung comments are free text
    const QString oldMnemonic = elementMnemonic(before);
    const QString newMnemonic = elementMnemonic(after);
    if (isBranchOrEnd(oldMnemonic))
        return QStringLiteral("Nothing was replaced: branch marks and rung ends are not changed by Replace.");
    if (newMnemonic != oldMnemonic
        && (!isKnownMnemonic(sim, newMnemonic) || newMnemonic == u"PID" || oldMnemonic == u"PID"))
        return QStringLiteral("Nothing was replaced: \"%1\" is no instruction Replace can put there.").arg(newMnemonic);
    const QStringList oldOperands = splitOperands(elementOperandList(before));
    const QStringList newOperands = splitOperands(elementOperandList(after));
    if (newOperands.size() != oldOperands.size())
        return QStringLiteral("Nothing was replaced: \"%1\" would change the operands of %2.").arg(after, oldMnemonic);
    for (int i = 0; i < newOperands.size(); ++i)
        if (newOperands[i] != oldOperands[i] && !isOperandText(newMnemonic, i + 1, newOperands[i]))
            return QStringLiteral("Nothing was replaced: \"%1\" is no tag or number.").arg(newOperands[i]);
    return {};
}

// Replaces the occurrences of the Find text in text (every one, or the
// first only); how many there were.
int replaceIn(QString &text, const Matcher &match, const QString &with, bool every)
{
    int count = 0;
    qsizetype at = match.indexIn(text);
    while (at >= 0) {
        text.replace(at, match.size(), with);
        ++count;
        if (!every)
            break;
        at = match.indexIn(text, at + with.size());
    }
    return count;
}

// One element's replacement: its new text, the field reported and how many
// replacements it holds (0: nothing to replace).
struct ElementChange {
    QString text;
    int field = -1;
    int count = 0;
};

// Whole word: every equal field (or only `only`); contains: the occurrences
// inside fields (every one in every field, or the first in field `only`);
// a comment's text whole when no single field holds the Find text.
ElementChange changeElement(const QString &text, int elem, const Matcher &match, const RoutineFindSettings &s,
                            bool every, int only = -1)
{
    ElementChange c;
    QStringList fields = fieldsOf(text);
    for (int i = 0; i < int(fields.size()); ++i) {
        if (only >= 0 && i != only)
            continue;
        if (s.matchWholeWord) {
            if (!match.equals(fields[i]))
                continue;
            fields[i] = s.replaceText;
            ++c.count;
        } else {
            const int n = replaceIn(fields[i], match, s.replaceText, every);
            if (n == 0)
                continue;
            c.count += n;
        }
        c.field = i;
    }
    if (c.count == 0) {
        if (elem == 0 && !s.matchWholeWord) {
            c.text = text;
            c.count = replaceIn(c.text, match, s.replaceText, every);
        }
        return c;
    }
    if (elem > 0)
        for (int i = 1; i < int(fields.size()); ++i)
            if (fields[i].isEmpty())
                fields[i] = QStringLiteral("?"); // an emptied operand is one not entered
    c.text = text.contains(u',') ? fields.join(u',') : fields[0];
    return c;
}

struct PlannedChange {
    Pos at;
    QString before;
    ElementChange change;
};

// Writes the planned element texts and the rung texts or comments of their
// rungs, as one edit (undo snapshot, project marked changed, redraw).
bool applyChanges(Simulator &sim, const std::vector<PlannedChange> &changes)
{
    // The redraw that follows wipes the marks from the picture: forget them.
    sim.LadderView.Marks.clear();
    return runEdit(sim, [&] {
        std::map<std::tuple<int, int, int>, bool> rungs;
        for (const PlannedChange &p : changes) {
            sim.Routines.LADS.cellRef(p.at.prog, p.at.rout, p.at.rung, p.at.elem) = p.change.text;
            if (p.at.elem == 0) {
                const int row = rungRecordRow(sim, p.at.prog, p.at.rout, p.at.rung);
                if (row < 0)
                    throw EditAbort{QStringLiteral("The rung's record was not found in the program table.")};
                sim.ProgData[std::size_t(row)][progfield::RungComment] = p.change.text;
            } else {
                rungs[{p.at.prog, p.at.rout, p.at.rung}] = true;
            }
        }
        for (const auto &[rung, _] : rungs)
            writeBackRungAt(sim, std::get<0>(rung), std::get<1>(rung), std::get<2>(rung));
    });
}

// The names a Replace All reports for a routine: program and routine, or
// for an Add-On Instruction routine ("AOI_Valve_Logic") the instruction and
// the routine's own name.
std::pair<QString, QString> reportedNames(const Simulator &sim, int prog, int rout)
{
    const QString routName = RoutName4No(sim, prog, rout);
    if (routName.startsWith(QLatin1String("AOI_"))) {
        const qsizetype last = routName.lastIndexOf(u'_');
        if (last > 4)
            return {routName.mid(4, last - 4), routName.mid(last + 1)};
    }
    return {ProgName4No(sim, prog), routName};
}

// A call of an Add-On Instruction whose InOut argument now names another
// tag passes that tag: the instance's parameter becomes its alias, as when
// the operand is typed in, so the cross reference and the values inside the
// instruction follow the rung at once.
void RebindCallArguments(Simulator &sim, const std::vector<PlannedChange> &changes)
{
    for (const PlannedChange &p : changes)
        if (p.at.elem > 0)
            (void)RebindInOutArguments(sim, p.before, p.change.text);
}

// The field is numbered as the box's lines are selected: 0 the mnemonic,
// the operands from 1. It is the field the replacement changed (the first
// holding the text), so the line never names an operand left as it was; a
// text no single field holds names none.
QString replacedLine(int rung, const QString &before, int field)
{
    const qsizetype comma = before.indexOf(u',');
    const QString mnemonic = comma < 0 ? before : before.left(comma);
    QString line = QStringLiteral("Replaced:  Rung %1,  %2").arg(rung).arg(mnemonic);
    if (field >= 0)
        line += QStringLiteral(",  Operand %1").arg(field);
    return line + QStringLiteral(":  ") + mnemonic + u'(' + (comma < 0 ? QString() : before.mid(comma + 1)) + u')';
}

bool replaceAll(Simulator &sim, RoutineFindView &view, const RoutineFindSettings &s, ReplaceResults &results,
                bool reverse)
{
    if (s.findText.isEmpty())
        return false;
    if (sim.ScanningIsOn) {
        view.showStatusText(kReplaceWhileScanningText);
        results.refusal = kReplaceWhileScanningText;
        return false;
    }
    const LadderGrid &grid = sim.Routines.LADS;
    results.Searched = 0;
    for (int p = 1; p <= grid.programCount(); ++p)
        for (int r = 1; r <= grid.routineCount(p); ++r)
            results.Searched += grid.routine(p, r) ? 1 : 0;
    const Matcher match(s.findText);
    std::vector<PlannedChange> changes;
    QString refused;
    const auto visit = [&](const Pos &at, const QString &text) {
        if (!match.contains(text))
            return false;
        // The first occurrence in the element: the first field that holds
        // the text, and in it only the first occurrence.
        const QStringList fields = fieldsOf(text);
        int field = -1;
        for (int f = 0; field < 0 && f < fields.size(); ++f)
            if (s.matchWholeWord ? match.equals(fields[f]) : match.contains(fields[f]))
                field = f;
        if (field < 0 && (s.matchWholeWord || at.elem > 0))
            return false;
        ElementChange c = changeElement(text, at.elem, match, s, false, field);
        if (c.count == 0)
            return false;
        refused = refusal(sim, at.elem, text, c.text);
        if (!refused.isEmpty())
            return true;
        changes.push_back({at, text, std::move(c)});
        return false;
    };
    if (reverse)
        walkBackward(grid, Pos{grid.programCount(), kLast, kLast, kLast}, false, visit);
    else
        walkForward(grid, Pos{1, 1, 0, 0}, false, visit);
    if (!refused.isEmpty()) {
        view.showStatusText(refused);
        results.refusal = refused;
        return false;
    }
    if (changes.empty()) {
        view.showStatusText(QStringLiteral("Nothing was replaced: \"%1\" was not found.").arg(s.findText));
        return false;
    }
    if (!applyChanges(sim, changes))
        return false;
    RebindCallArguments(sim, changes);

    int routines = 0;
    Pos last{0, 0, 0, 0};
    for (const PlannedChange &p : changes) {
        // The routines of the program replaced in, whichever of them changed.
        results.NoOfRouts = grid.routineCount(p.at.prog);
        if (p.at.prog != last.prog || p.at.rout != last.rout) {
            ++routines;
            last = p.at;
            const auto [prog, rout] = reportedNames(sim, p.at.prog, p.at.rout);
            if (results.ReplacingAll)
                results.lines << QStringLiteral("Searching through %1 - %2. . .").arg(prog, rout);
        }
        results.Founds += p.change.count;
        if (results.ReplacingAll)
            results.lines << replacedLine(p.at.rung, p.before, p.change.field);
    }
    int count = 0;
    for (const PlannedChange &p : changes)
        count += p.change.count;
    view.showStatusText(QStringLiteral("Replaced %1 occurrence(s) of \"%2\" with \"%3\" in %4 routine(s).")
                            .arg(count)
                            .arg(s.findText, s.replaceText)
                            .arg(routines));
    return true;
}

} // namespace

std::optional<RoutineHit> FindNextRout(Simulator &sim, RoutineFindView &view, const RoutineFindSettings &settings)
{
    if (settings.findText.isEmpty())
        return std::nullopt;
    return Finder(sim, view, settings).next();
}

std::optional<RoutineHit> FindPrevRout(Simulator &sim, RoutineFindView &view, const RoutineFindSettings &settings)
{
    if (settings.findText.isEmpty())
        return std::nullopt;
    return Finder(sim, view, settings).previous();
}

bool ReplaceinRouts(Simulator &sim, RoutineFindView &view, const RoutineFindSettings &s, ReplaceResults &results)
{
    if (s.findText.isEmpty())
        return false;
    if (sim.ScanningIsOn) {
        view.showStatusText(kReplaceWhileScanningText);
        return false;
    }
    LadderState &lad = sim.Routines;
    if (lad.RungSel < 0 || lad.InstrSel < 0) {
        // No current element: the hit the dialog's direction finds first.
        if (!(s.up ? FindPrevRout(sim, view, s) : FindNextRout(sim, view, s)))
            return false;
    }
    const Pos at{lad.ProgNo, lad.RoutNo, lad.RungSel, lad.InstrSel};
    const QString text = lad.LADS.cell(at.prog, at.rout, at.rung, at.elem);
    const Matcher match(s.findText);
    if (text.isEmpty() || !match.contains(text))
        return false;
    const QStringList fields = fieldsOf(text);
    // The current field when it holds the hit, else the first that does.
    const int paramSel = sim.LadderLine.ParamSel;
    const auto holds = [&](int f) {
        return f >= 0 && f < fields.size() && (s.matchWholeWord ? match.equals(fields[f]) : match.contains(fields[f]));
    };
    int field = holds(paramSel) ? paramSel : -1;
    for (int f = 0; field < 0 && f < fields.size(); ++f)
        if (holds(f))
            field = f;
    if (field < 0 && (s.matchWholeWord || at.elem > 0)) {
        if (!s.matchWholeWord)
            view.showStatusText(QStringLiteral("Nothing was replaced: \"%1\" spans two operands.").arg(s.findText));
        return false;
    }
    const ElementChange change = changeElement(text, at.elem, match, s, false, field);
    const QString why = refusal(sim, at.elem, text, change.text);
    if (!why.isEmpty()) {
        view.showStatusText(why);
        return false;
    }
    if (!applyChanges(sim, {PlannedChange{at, text, change}}))
        return false;
    RebindCallArguments(sim, {PlannedChange{at, text, change}});
    view.showStatusText(QStringLiteral("Replaced \"%1\" with \"%2\" in rung %3.").arg(s.findText, s.replaceText).arg(at.rung));
    if (results.ReplacingAll)
        results.lines << QStringLiteral("Replaced:  ") + lad.Organizer.LatestProg + QStringLiteral(", ") + text.trimmed();
    return true;
}

bool ReplaceAllRouts(Simulator &sim, RoutineFindView &view, const RoutineFindSettings &settings,
                     ReplaceResults &results)
{
    return replaceAll(sim, view, settings, results, false);
}

bool ReplaceAllRoutsReverse(Simulator &sim, RoutineFindView &view, const RoutineFindSettings &settings,
                            ReplaceResults &results)
{
    return replaceAll(sim, view, settings, results, true);
}

void ClearSelMarks(platform::Surface *picture, LadderMarks &marks)
{
    editor::eraseMarks(picture, marks);
}

} // namespace varnholt
