/*
 * Opens the editor that fits a double-clicked ladder element and carries the entry box from
 * opening to storing. DblClick gathers the current selection into a context, lets editor::DblClick
 * decide, then opens the box, a form or another window through the owner's callbacks. What is
 * typed or picked stays in the box's text field until accept passes it to editor::AccepttxtLabel,
 * whose result decides whether the box closes and the ladder is redrawn. The selection in
 * m_sim.Routines is shared by these steps, and positions in LadderView.Posns are read again after
 * a redraw.
 */
#include "simulator/editing/windows/ladderview/operandediting.h"

#include "simulator/aoi/windows/aoibrowserwindow/frmaoitg.h"

#include "platform/gfx/surface.h"
#include "platform/gfx/surfaceview.h"
#include "simulator/editing/windows/cptwindow/cptedit.h"
#include "simulator/editing/windows/cptwindow/frmcpt.h"
#include "simulator/editing/windows/elementbrowser/dt2dlg.h"
#include "simulator/editing/editor/doubleclick.h"
#include "simulator/editing/editor/ladderpress.h"
#include "simulator/editing/editor/ladderselect.h"
#include "simulator/editing/editor/simulatorpress.h"
#include "simulator/editing/windows/ladderview/ladderview.h"
#include "simulator/editing/windows/ladderview/operandentrybox.h"
#include "simulator/ladder/renderer/instrcatalog.h"
#include "simulator/ladder/renderer/simulatorvalues.h"
#include "simulator/state/prompts/msgboxpos.h"
#include "simulator/state/simulator.h"
#include "simulator/state/views/editorstate.h"
#include "simulator/state/views/ladderviewstate.h"
#include "simulator/ladder/tagpicker/placement.h"

#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>

namespace varnholt {

namespace {

// The double click's questions: tags and operands through the press's
// answers, widths measured on the picture.
class ViewQueries : public editor::DblClickQueries {
public:
    ViewQueries(Simulator &sim, platform::Surface &picture) : m_sim(sim), m_press(sim), m_picture(picture) {}
    bool TagExists(const QString &tag) const override { return m_press.TagExists(tag); }
    bool IsAOIOperand(const QString &aoi, const QString &prefix, const QString &operand) const override
    {
        return m_press.IsAOIOperand(aoi, prefix, operand);
    }
    bool LookUpHasLine(const QString &cmd, int parNo) const override
    {
        return ladder::LookUpHasLine(cmd, parNo, m_sim.Types, m_sim.Routines.Organizer.LatestRout);
    }
    int titleWidth(const QString &text) const override { return int(m_picture.TextWidth(text)); }
    // Captions are measured at size 8 and weight 400. The picture is shared with other users of
    // its font, so the held font is put back before returning; without that, a following
    // titleWidth would measure in the caption's font.
    int captionWidth(const QString &text) const override
    {
        const platform::FontSpec held = m_picture.font();
        m_picture.setFontSize(8);
        m_picture.setFontWeight(400);
        const int w = int(m_picture.TextWidth(text));
        m_picture.setFont(held);
        return w;
    }

private:
    Simulator &m_sim;
    editor::SimulatorPressQueries m_press;
    platform::Surface &m_picture;
};

// The entry box as the Add Ladder Element pop-up writes it.
class PopupEntryBox : public ElementEntryBox {
public:
    explicit PopupEntryBox(QLineEdit &box) : m_box(box) {}
    QString Text() const override { return m_box.text(); }
    void setText(const QString &text) override { m_box.setText(text); }
    void SetFocus() override { m_box.setFocus(); }
    void setSelStart(int position) override
    {
        // A position past the end becomes the end: 10 in a text of 3 characters gives 3.
        m_box.setCursorPosition(std::min(position, int(m_box.text().size())));
    }

private:
    QLineEdit &m_box;
};

} // namespace

// The box is parented to the ladder view, which deletes it, so the raw pointer is not released
// here. The box is also the context object of the three connections, which therefore end with it.
OperandEditing::OperandEditing(Simulator &sim, LadderView &view)
    : m_sim(sim), m_view(view), m_box(new OperandEntryBox(view.picLadder())), m_commitTags(sim)
{
    QObject::connect(m_box, &OperandEntryBox::enterPressed, m_box, [this] { (void)accept(); }); // a refusal is told there
    QObject::connect(m_box, &OperandEntryBox::escapePressed, m_box, [this] { cancel(); });
    QObject::connect(m_box, &OperandEntryBox::browseClicked, m_box, [this] { browse(); });
}

OperandEditing::~OperandEditing() = default;

// While forms is null, the expression editor and the parameter browser do not open, and
// takeExpression and closeTagBrowser have nothing to act on.
void OperandEditing::setForms(platform::FormRegistry *forms, QWidget *owner)
{
    m_forms = forms;
    m_owner = owner;
}

// Shifts the box by the distance its element has moved, not to an absolute place, so the offset
// between box and element is kept. An element that stood at (120, 200) and is now at (150, 260)
// moves the box by (30, 60).
void OperandEditing::followElement()
{
    const ElemPosns &posns = m_sim.LadderView.Posns;
    // An edit can outlive the recorded element's place in the new drawing; the box then stays
    // where it is, and at() is not asked for a position that is not held.
    if (!m_box->isOpen() || !posns.holds(m_entryRung, m_entryInstr))
        return;
    const ElemPosn &now = posns.at(m_entryRung, m_entryInstr);
    const QPoint at(now.HitLeft, now.ElemY);
    m_box->moveBy(at - m_entryElementAt);
    // The next call must measure from here. Keeping the old point would add the same shift again
    // on each redraw.
    m_entryElementAt = at;
}

// Decides nothing itself: it collects the selection, the click point and the element's data, and
// acts on the answer. A negative rung or instruction means that nothing is selected.
void OperandEditing::DblClick()
{
    LadderState &lad = m_sim.Routines;
    if (lad.RungSel < 0 || lad.InstrSel < 0)
        return;
    // Runs before ci is used, because ci refers to the split instruction in LadderView.Instr,
    // which could otherwise still describe another element.
    m_view.SplitInstr(lad.ProgNo, lad.RoutNo, lad.RungSel, lad.InstrSel);
    const CurrentInstruction &ci = m_sim.LadderView.Instr;
    editor::DblClickContext ctx;
    ctx.RungSel = lad.RungSel;
    ctx.InstrSel = lad.InstrSel;
    ctx.ParamSel = m_sim.LadderLine.ParamSel;
    ctx.ClickX = m_sim.LadderLine.ClickX;
    ctx.ClickY = m_sim.LadderLine.ClickY;
    // The context holds marks and ci by pointer, so it is meant for this one call and is not to be
    // kept.
    ctx.marks = &m_sim.LadderView.Marks;
    ctx.hit = m_sim.LadderView.Posns.at(lad.RungSel, lad.InstrSel);
    ctx.element = lad.LADS.cell(lad.ProgNo, lad.RoutNo, lad.RungSel, lad.InstrSel);
    ctx.ci = &ci;
    ctx.instance = editor::dataContextInstance(m_sim);
    ctx.instanceView = !ctx.instance.isEmpty();
    ctx.openAOI = editor::OpenAOIOf(lad.Organizer.LatestRout);
    const ViewQueries queries(m_sim, m_view.picture());
    const editor::DblClickResult r = editor::DblClick(ctx, queries);
    // Written back before the switch, so the chosen line is recorded even when nothing opens. The
    // context menu's AccepttxtLabel reads the same field later.
    m_sim.LadderLine.ParamSel = r.ParamSel;
    switch (r.opens) {
    case editor::DblClickOpens::Nothing:
        return;
    case editor::DblClickOpens::EntryBox:
        // The button opens the Add Ladder Element pop-up on a mnemonic, the
        // order-mode list, the tag picker or, in an Add-On Instruction's
        // routine, its parameter browser.
        m_box->open(r.entry, r.entry.browseRule);
        // followElement compares against this record. The point is built from HitLeft and ElemY,
        // the same two fields it reads after a redraw; mixing in another field would make the box
        // jump.
        m_entryRung = lad.RungSel;
        m_entryInstr = lad.InstrSel;
        m_entryElementAt = QPoint(ctx.hit.HitLeft, ctx.hit.ElemY);
        return;
    case editor::DblClickOpens::RungComment:
        if (editRungComment)
            editRungComment(lad.RungSel);
        return;
    case editor::DblClickOpens::ExpressionEditor:
        // The next press on the ladder commits the expression (takeExpression).
        m_box->close();
        if (m_forms)
            OpenCPTForElement(m_sim, *m_forms, m_owner, {lad.ProgNo, lad.RoutNo, lad.RungSel, lad.InstrSel}, r.expression);
        return;
    case editor::DblClickOpens::PIDSetup: {
        // A choice without a block carries the refusal text for the message box. Otherwise the
        // block goes to the owner's window together with the second parameter, or an empty text
        // when the instruction has fewer than two.
        const editor::PIDBlockChoice choice = editor::PreparePIDSetup(m_sim, ci);
        if (!choice.block) {
            MsgBoxPos(choice.refusal, platform::MsgButtons::OK, platform::MsgIcon::Exclamation, platform::kAppTitle,
                      m_owner);
            return;
        }
        if (openPIDSetup)
            openPIDSetup(*choice.block, ci.Param.size() > 1 ? ci.Param[1] : QString());
        return;
    }
    }
}

void OperandEditing::hideRungComment()
{
    if (closeRungComment)
        closeRungComment();
}

// The result is nullopt in every case, so a caller that hands it on to acceptEntry leaves the
// box's text as typed. The ladder is redrawn only after a commit that returned true, and only when
// Routines.Views is not set.
std::optional<QString> OperandEditing::takeExpression()
{
    // The editor commits into the element it was opened for itself; nothing
    // comes back for the entry box.
    if (m_forms && CommitCPTOnLadderPress(m_sim, *m_forms) && !m_sim.Routines.Views)
        m_view.DrawLadder();
    return std::nullopt;
}

bool OperandEditing::entryVisible() const
{
    return m_box->isOpen();
}

// end(false) also drops the selection that open() made, so the next key adds to the text instead
// of replacing it.
void OperandEditing::focusEntryAtEnd()
{
    m_box->txtLabel->setFocus();
    m_box->txtLabel->end(false);
}

// A given text replaces the typed one before accepting, even if it is empty; nullopt accepts the
// box as it stands.
void OperandEditing::acceptEntry(const std::optional<QString> &text)
{
    if (text)
        m_box->setText(*text);
    (void)accept(); // a refusal is told by the entry itself
}

// Hands the box's text to the editor and carries out the outcome. Ignored leaves everything alone,
// and KeptOpen returns the focus so that the entry can be corrected.
editor::AcceptOutcome OperandEditing::accept()
{
    // This refers to the box's own placement, not a copy. close() resets only SWPBEdit in it, so
    // p.line is still good for selectAgain after the box has closed.
    const editor::EntryBoxPlacement &p = m_box->placement();
    // The last field carries a new tag's name, which only the New Tag path below supplies; a typed
    // entry has none.
    const editor::OperandEntry entry{p.line, p.ParamSel, m_box->text(), std::nullopt};
    const editor::AcceptOutcome out = editor::AccepttxtLabel(m_sim, entry, autoTags());
    switch (out.result) {
    case editor::Acceptance::Ignored:
        break;
    case editor::Acceptance::KeptOpen:
        m_box->txtLabel->setFocus();
        break;
    case editor::Acceptance::Closed:
        m_box->close();
        break;
    case editor::Acceptance::NotWhileRunning:
        m_box->close();
        m_view.tellGoOffline();
        break;
    case editor::Acceptance::Stored:
        // The order matters: close the box, redraw, then select, since selectAgain reads the
        // element positions that the drawing has renewed.
        m_box->close();
        if (!m_sim.Routines.Views)
            m_view.DrawLadder();
        selectAgain(p.line);
        // After the drawing, which writes the status line.
        if (!out.notice.isEmpty())
            m_view.tellInStatusLine(out.notice);
        break;
    }
    return out;
}

// Takes its line from the ladder's ParamSel, not from the box's placement. It uses only the
// result: the selection is not made again, and Ignored or KeptOpen changes nothing here.
void OperandEditing::AccepttxtLabel(const QString &newTagName)
{
    // The context menu's press left the box line it was opened over in
    // ParamSel; a contact's or coil's operand has none.
    const int sel = m_sim.LadderLine.ParamSel;
    const editor::OperandEntry entry{sel > 0 ? editor::EntryLine::BoxLine : editor::EntryLine::OperandName, sel,
                                     newTagName, newTagName};
    const editor::Acceptance result = editor::AccepttxtLabel(m_sim, entry, autoTags()).result;
    if (result == editor::Acceptance::Stored || result == editor::Acceptance::NotWhileRunning)
        m_box->close();
    if (result == editor::Acceptance::Stored && !m_sim.Routines.Views)
        m_view.DrawLadder();
    if (result == editor::Acceptance::NotWhileRunning)
        m_view.tellGoOffline();
}

void OperandEditing::cancel()
{
    m_box->close();
}

void OperandEditing::browse()
{
    const editor::EntryBoxPlacement &p = m_box->placement();
    // On a mnemonic (a contact's or coil's symbol, a box title) the button
    // offers the other instructions, never the tags.
    if (p.line == editor::EntryLine::Symbol || (p.line == editor::EntryLine::BoxLine && p.ParamSel == 0)) {
        openElementPopup();
        return;
    }
    if (!p.SWPBEdit) {
        openTagPicker();
        return;
    }
    const LadderState &lad = m_sim.Routines;
    // Split again, because the parameters held since the double click may by now belong to another
    // element.
    m_view.SplitInstr(lad.ProgNo, lad.RoutNo, lad.RungSel, lad.InstrSel);
    const CurrentInstruction &ci = m_sim.LadderView.Instr;
    const ElemPosn &c = m_sim.LadderView.Posns.at(lad.RungSel, lad.InstrSel);
    // The third parameter is the stored mode. If there are fewer than three, no list item matches
    // and the list keeps its current one.
    m_box->showSWPBList(ci.Param.size() > 2 ? ci.Param[2] : QString(), c.ElemX, c.HitWidth, c.ElemY);
}

void OperandEditing::openElementPopup()
{
    // A tag picker left open would go on writing tag paths into the same text box. The pointer is
    // a QPointer, so it is null once the picker has been destroyed.
    if (m_aliasPicker)
        m_aliasPicker->closeFromOutside();
    const LadderState &lad = m_sim.Routines;
    const ElemPosn &c = m_sim.LadderView.Posns.at(lad.RungSel, lad.InstrSel);
    // Placed in the picture's own pixels: the scrolled viewport stands for
    // the ladder holder, its right edge for the vertical scroll bar's.
    platform::SurfaceView &pane = m_view.picLadder();
    QWidget *port = pane.viewport();
    const QPoint scroll = pane.scrollPosition();
    // Element positions go in unscrolled, with the scroll offsets as separate values; the window's
    // corner is in screen coordinates. The viewport's width serves as both window and screen
    // width.
    PopupPlacementInput where;
    where.X0 = c.HitLeft;
    where.Y0 = c.ElemY; // the wire the element stands on
    where.D = c.HitHeight;
    where.hScrollValue = scroll.x();
    where.vScrollValue = scroll.y();
    where.hScrollTop = port->height();
    where.windowTopLeft = port->mapToGlobal(QPoint(0, 0));
    where.windowWidth = port->width();
    where.screenWidth = port->width();
    PopupEntryBox box(*m_box->txtLabel);
    showAddLadderElementPopup(m_sim, box, where, m_box->txtLabel->window());
}

// Fills the box through two callbacks: receiver takes the chosen path, while onMove follows the
// picker's movement and writes only while the box is visible, so a closed box is not changed by
// browsing.
void OperandEditing::openTagPicker()
{
    // An Add-On Instruction's routine has its own parameter browser.
    if (m_sim.Routines.Organizer.LatestRout.startsWith(QLatin1String("AOI_"))) {
        openAOITagBrowser();
        return;
    }
    // Only one picker is tracked, so an earlier one is closed before m_aliasPicker is set to the
    // new one.
    if (m_aliasPicker)
        m_aliasPicker->closeFromOutside();
    QLineEdit *box = m_box->txtLabel;
    PickerOpen open;
    open.preselect = box->text();
    open.receiverGuard = box;
    open.receiver = [box](const QString &path) { box->setText(path); };
    open.onMove = [box](const QString &path) {
        if (box->isVisible())
            box->setText(path);
    };
    auto *picker = new adlg(m_sim.conn, std::move(open), box->window());
    // Moved before show(), so that it does not first appear elsewhere and then jump.
    picker->move(operandPickerPlace(picker->size()));
    picker->show();
    picker->raise();
    m_aliasPicker = picker;
    // When the picker is destroyed, typing resumes at the end of the text. The visibility test
    // matters because a press on the ladder may have closed the box meanwhile, and a hidden box
    // must not take the focus back.
    QObject::connect(picker, &QObject::destroyed, m_box, [box] {
        if (box->isVisible() && box->isEnabled()) {
            box->setFocus();
            box->setCursorPosition(int(box->text().size()));
        }
    });
}

// Where a picker for the operand box stands: below the box, or above it
// when it would not fit, kept within the ladder pane's width.
QPoint OperandEditing::operandPickerPlace(const QSize &picker)
{
    QLineEdit *box = m_box->txtLabel;
    platform::SurfaceView &pane = m_view.picLadder();
    // The picker is placed in screen coordinates, so the box, the pane and the scroll bar are all
    // mapped to global first.
    const QRect boxRect(box->mapToGlobal(QPoint(0, 0)), box->size());
    const QRect paneRect(pane.mapToGlobal(QPoint(0, 0)), pane.size());
    const QScrollBar *bar = pane.horizontalScrollBar();
    // The lower limit is the top of the horizontal scroll bar, or the pane's last row without one.
    // QRect::bottom() is top + height - 1, so a pane at y 100 with height 500 gives 599.
    const int barTop = bar && bar->isVisible() ? bar->mapToGlobal(QPoint(0, 0)).y() : paneRect.bottom();
    const QScreen *screen = box->screen();
    // Without a screen, an area of 1024 by 768 at the origin stands in.
    return tagpicker::placeForOperand(boxRect, picker, paneRect, barTop,
                                      screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768));
}

void OperandEditing::openAOITagBrowser()
{
    if (!m_forms)
        return;
    QLineEdit *box = m_box->txtLabel;
    // The qualifier is needed: inside this class the plain name finds the member function, which
    // takes no arguments and hides the free function.
    frmAOITg &browser = varnholt::openAOITagBrowser(*m_forms, m_sim, box->window(),
                                                    aoibrowser::AOINameOfRoutine(m_sim.Routines.Organizer.LatestRout),
                                                    operandBoxReceiver(box));
    browser.move(operandPickerPlace(browser.size()));
    browser.raise();
}

bool OperandEditing::closeTagBrowser()
{
    return m_forms && closeAOITagBrowser(*m_forms);
}

// True means that this call closed a visible picker; a missing or hidden one gives false.
bool OperandEditing::closeAliasPicker()
{
    if (!m_aliasPicker || !m_aliasPicker->isVisible())
        return false;
    m_aliasPicker->closeFromOutside();
    return true;
}

// Renews the selection by selecting at a point aimed at the edited line. For ElemX 100, HitWidth
// 40 and ElemY 200, x is 120, and y is 187 for the operand name or 205 for the symbol. A box line
// has no such fixed height, so the last click point is used again.
void OperandEditing::selectAgain(editor::EntryLine line)
{
    LadderState &lad = m_sim.Routines;
    const ladder::GridRoutine grid(lad.LADS, lad.ProgNo, lad.RoutNo);
    const ladder::SimulatorValues values(m_sim);
    editor::LadderSelector selector(lad.RungSel, lad.InstrSel, m_sim.LadderLine,
                                    {m_sim.LadderView, grid, values, m_sim.Types, &m_view.picture()});
    const ElemPosn &c = m_sim.LadderView.Posns.at(lad.RungSel, lad.InstrSel);
    const double x = c.ElemX + c.HitWidth / 2;
    editor::SelectOutcome selected;
    if (line == editor::EntryLine::OperandName)
        selected = selector.SelectAtPoint(x, c.ElemY - 13);
    else if (line == editor::EntryLine::Symbol)
        selected = selector.SelectAtPoint(x, c.ElemY + 5);
    else
        selected = selector.SelectAtPoint(m_sim.LadderLine.ClickX, m_sim.LadderLine.ClickY);
    // The drawing after the edit emptied the rung panel: the selection names its rung again.
    m_view.showRungText(selected.rungText);
    m_view.picLadder().viewport()->update();
    // Keys go back to the ladder now that the entry box is closed.
    m_view.picLadder().setFocus();
}

} // namespace varnholt
