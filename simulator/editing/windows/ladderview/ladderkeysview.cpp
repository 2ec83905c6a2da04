/*
 * Carries a key press through the ladder in one pass: KeyDown collects the scroll bars, the entry
 * box and the comment panel into a Viewport and a KeyContext, lets LadderNavigator move the
 * selection through SelectorPort, then writes the scroll values back and carries out the one
 * action returned. The selection itself is kept in the Simulator (RungSel, InstrSel, LadderLine
 * and the marks), so the mouse and the keys work on the same state. ViewEntry turns the entry-box
 * actions into calls on the view's OperandEditing. The rung comment runs beside this:
 * RungCommentEditor decides and stores, RungCommentWidget shows the text and gives it back, and OK
 * or cancel ends with the rung selected again.
 */
#include "simulator/editing/windows/ladderview/ladderkeysview.h"

#include "platform/controls/statusbar.h"
#include "platform/dialogs/dialogs.h"
#include "platform/forms/keypreview.h"
#include "platform/forms/textbox.h"
#include "platform/gfx/surface.h"
#include "platform/gfx/surfaceview.h"
#include "simulator/editing/editor/ladderselect.h"
#include "simulator/editing/windows/ladderview/ladderview.h"
#include "simulator/editing/windows/ladderview/operandediting.h"
#include "simulator/editing/windows/ladderview/operandentrybox.h"
#include "simulator/ladder/instructionset/mnemonics.h"
#include "simulator/ladder/model/editsupport.h"
#include "simulator/ladder/renderer/elementsplit.h"
#include "simulator/state/simulator.h"
#include "simulator/state/views/editorstate.h"
#include "simulator/state/views/ladderviewstate.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolButton>

#include <algorithm>

namespace varnholt {

namespace {

// The check and cross of the panel's buttons, drawn here at 23 x 23.
QIcon buttonPicture(bool check)
{
    QPixmap pm(23, 23);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(check ? QColor(0, 150, 0) : QColor(210, 0, 0), 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    if (check) {
        QPainterPath path;
        path.moveTo(4, 12);
        path.lineTo(9, 18);
        path.lineTo(19, 5);
        p.drawPath(path);
    } else {
        p.drawLine(5, 5, 18, 18);
        p.drawLine(18, 5, 5, 18);
    }
    return QIcon(pm);
}

// The navigator's view of the picture: selections go through the selector
// only when the point hits something, so a miss leaves the marks alone.
class SelectorPort : public editor::NavigatorPort {
public:
    SelectorPort(Simulator &sim, editor::LadderSelector &selector) : m_sim(sim), m_selector(selector) {}

    std::optional<editor::NavSelection> SelectAtPoint(double x, double y) override
    {
        // The hit test writes what it finds into the variables the selector was built on, so the
        // probe gets local copies starting at -1. A rung still at -1 is a miss, and the real
        // selection has not been touched. Only a hit is repeated on the real selector.
        int rung = -1, elem = -1;
        LadderLineSelection line = m_sim.LadderLine;
        editor::LadderSelector probe(rung, elem, line, m_selector.picture());
        probe.HitTest(x, y);
        if (rung < 0)
            return std::nullopt;
        const editor::SelectOutcome out = m_selector.SelectAtPoint(x, y);
        if (out.rungText)
            rungText = out.rungText;
        return current();
    }
    // Highest index into the element's ParamSlots: four slots give 3, none give -1. The size
    // becomes an int before the subtraction, so an empty list cannot wrap round.
    int lineBound(int rung, int elem) override
    {
        split(rung, elem);
        return int(m_sim.LadderView.Instr.ParamSlots.size()) - 1;
    }
    int parCount(int rung, int elem) override
    {
        split(rung, elem);
        return m_sim.LadderView.Instr.ParCount;
    }
    void ShowParamSel(int rung, int elem, int line) override
    {
        // The line travels through LadderLine, which the selector shares; its own call takes only
        // the rung and the element. So ParamSel has to be set before the call.
        m_sim.LadderLine.ParamSel = line;
        m_selector.ShowParamSel(rung, elem);
    }
    void ClearParam() override { m_selector.ClearParam(); }
    void ParamBlue(bool reset) override { m_selector.ParamBlue(reset); }

    editor::NavSelection current() const
    {
        const LadderMarks &m = m_sim.LadderView.Marks;
        editor::NavSelection s;
        s.RungSel = m_sim.Routines.RungSel;
        s.InstrSel = m_sim.Routines.InstrSel;
        s.ParamSel = m_sim.LadderLine.ParamSel;
        s.WholeRungSel = m.HiRungNo;
        s.TextHigh = m.HiUpper;
        s.GlyphHigh = m.HiLower;
        // The marks are read as signs of what is drawn: a left edge of 0 means no operand
        // rectangle, and any one of the frame, the comment mark or the rung frame counts as a
        // rectangle.
        s.BoxLineHigh = m.ParamRectLeft > 0;
        s.RectHigh = m.HiFrameOn || m.HiComment || m.RungFrameBot > 0;
        return s;
    }
    // Text of the latest selection that produced one; a later selection without text leaves it
    // standing. KeyDown shows it when the navigator has no status of its own.
    std::optional<QString> rungText;

private:
    void split(int rung, int elem)
    {
        // Overwrites the Simulator's shared Instr, not a private copy. ViewEntry reads the same
        // Instr for the SWPB operand and the mnemonic, so what it sees depends on the element
        // split last.
        ladder::SplitInstr(m_sim.LadderView.Instr, m_selector.picture().routine, rung, elem,
                           m_selector.picture().values, m_sim.Types);
    }
    Simulator &m_sim;
    editor::LadderSelector &m_selector;
};

// The view's operand editing as the keys see it.
class ViewEntry : public LadderEntryHooks {
public:
    ViewEntry(Simulator &sim, OperandEditing &editing) : m_sim(sim), m_editing(editing) {}
    bool entryShown() const override { return m_editing.entryVisible(); }
    bool swpbListOpen() const override { return list().isVisible() || m_swpbOpen; }
    bool swpbListShown() const override { return list().isVisible(); }
    int swpbIndex() const override { return list().currentRow(); }
    int swpbCount() const override { return list().count(); }
    QString swpbParam() const override
    {
        // Operands count from 1 in Param, so index 2 is the second operand and the list needs at
        // least three entries to hold it.
        const auto &p = m_sim.LadderView.Instr.Param;
        return p.size() > 2 ? p[2] : QString();
    }
    void setSwpbIndex(int index) override
    {
        OperandEntryBox &box = m_editing.box();
        // setCurrentRow sends the list's change signals while it runs. FakeClick is up for just
        // that call, which marks the change as made by the keys and not by a click.
        box.FakeClick = true;
        box.lstSWPB->setCurrentRow(index);
        box.FakeClick = false;
    }
    void takeSwpb(int index) override
    {
        OperandEntryBox &box = m_editing.box();
        // item() gives null for a row outside the list; the box then keeps the text it had, and
        // that text is what accept() gets. The text has to be in the box before accept().
        if (QListWidgetItem *item = box.lstSWPB->item(index))
            box.setText(item->text());
        box.lstSWPB->hide();
        m_swpbOpen = false;
        (void)m_editing.accept(); // a refusal is told by the entry itself
    }
    void reopenSwpb(int index) override
    {
        m_editing.box().lstSWPB->setCurrentRow(index);
        m_editing.browse();
    }
    void clickEntryButton() override
    {
        // Worked out afresh at each click, so a click on any other instruction also clears a flag
        // left from an earlier SWPB.
        m_swpbOpen = canonicalMnemonic(m_sim.LadderView.Instr.CurCmd) == QLatin1String("SWPB");
        m_editing.browse();
    }
    void dropEntry() override
    {
        m_swpbOpen = false;
        m_editing.cancel();
    }
    void dblClick(const QPointF &point) override
    {
        // DblClick takes no point: it is handed over in LadderLine, so these two must be set
        // first. The next KeyDown also passes them to the navigator as the last click.
        m_sim.LadderLine.ClickX = point.x();
        m_sim.LadderLine.ClickY = point.y();
        m_editing.DblClick();
    }

private:
    const QListWidget &list() const { return *m_editing.box().lstSWPB; }
    Simulator &m_sim;
    OperandEditing &m_editing;
    // Set by the button on an SWPB, cleared when an order mode is taken or the entry is dropped.
    // It stays set if the list is hidden some other way, so swpbListOpen can be true while
    // swpbListShown is false.
    bool m_swpbOpen = false;
};

} // namespace

RungCommentWidget::RungCommentWidget(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("picRungComm"));
    setAutoFillBackground(true);
    auto *caption = new QLabel(QStringLiteral("Rung Comment For Rung:"), this);
    caption->setObjectName(QStringLiteral("lblRCFor"));
    // The caption keeps its whole text whatever the font; the number and
    // the buttons follow it.
    const int captionWidth = std::max(123, caption->sizeHint().width());
    caption->setGeometry(8, 8, captionWidth, 17);
    m_rungNo = new QLabel(QStringLiteral("00000"), this);
    m_rungNo->setObjectName(QStringLiteral("lblRungNo"));
    m_rungNo->setGeometry(13 + captionWidth, 8, 40, 17);
    // A caption of 123 puts the number at 136 to 176 and the buttons stay at 192. A caption of 150
    // puts the number at 163 to 203, and the buttons move to 203 and 243.
    const int buttons = std::max(192, 13 + captionWidth + 40);
    auto button = [this](const char *name, int x, bool check) {
        auto *b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(x, 0, 33, 33);
        b->setIcon(buttonPicture(check));
        b->setIconSize({23, 23});
        // Without focus of their own, the buttons leave the keyboard in the text box when they are
        // clicked.
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    connect(button("cmdRTOK", buttons, true), &QToolButton::clicked, this, &RungCommentWidget::ok);
    connect(button("cmdRTCxl", buttons + 40, false), &QToolButton::clicked, this, &RungCommentWidget::cancel);
    m_text = new platform::TextBox(this);
    m_text->setObjectName(QStringLiteral("txtRung"));
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    hide();
}

namespace {

// The states of a line of the comment box whose break is not a plain CR LF.
// A comment read from a file that spelt a break CR LF shows it as CR CR LF,
// and may hold a CR of its own elsewhere: a text box has no place for a CR
// standing alone, so the line keeps it and OK gives it back where it stood.
constexpr int kBreakCrCrLf = 1; // the line ends in CR CR LF: one break shown
constexpr int kBreakCr = 2;     // the line ends in a CR alone: a break shown

} // namespace

// Splits the stored text into one block per line and notes on each block how its break was spelt,
// so that text() can rebuild the same breaks.
void RungCommentWidget::showPanel(const editor::RungCommentPanel &panel)
{
    setGeometry(panel.left, 0, panel.width, 163);
    m_rungNo->setText(panel.rungCaption);
    m_text->setGeometry(20, 32, panel.width - 24, 110);
    QTextDocument *doc = m_text->document();
    // Turning undo off drops the history and keeps the filling out of it: Ctrl+Z can neither empty
    // the box nor bring back another rung's comment.
    doc->setUndoRedoEnabled(false);
    m_text->clear();
    QTextCursor cursor(doc);
    cursor.block().setUserState(-1);
    const QString &t = panel.text;
    qsizetype start = 0;
    // Runs one step past the last character so that the text after the last break is inserted too.
    // For "A", CR, CR, LF, "B" the CR at 1 gives length 3, i moves to 3, and the next line starts
    // at 4.
    for (qsizetype i = 0; i <= t.size(); ++i) {
        if (i < t.size() && t[i] != u'\r')
            continue;
        cursor.insertText(t.mid(start, i - start));
        if (i == t.size())
            break;
        // A CR alone is assumed until one of the longer spellings matches. CR CR LF fails the
        // two-character test, as its second character is a CR, and is caught by the
        // three-character one.
        int state = kBreakCr, length = 1;
        if (t.mid(i, 2) == u"\r\n")
            state = -1, length = 2;
        else if (t.mid(i, 3) == u"\r\r\n")
            state = kBreakCrCrLf, length = 3;
        // The state belongs to the line the break ends, so it is set before the new block exists.
        // The new block starts at -1, which text() writes as a plain CR LF.
        cursor.block().setUserState(state);
        cursor.insertBlock();
        cursor.block().setUserState(-1);
        i += length - 1;
        start = i + 1;
    }
    doc->setUndoRedoEnabled(true);
    m_text->selectAll();
    show();
    raise();
    m_text->setFocus();
}

QString RungCommentWidget::text() const
{
    QString out;
    for (QTextBlock b = m_text->document()->begin(); b.isValid(); b = b.next()) {
        // A line break typed with Shift+Enter is a break like any other.
        out += b.text().replace(QChar::LineSeparator, QStringLiteral("\r\n"));
        // The last block ends without a break, so a text of three lines gets two breaks and an
        // empty box gives an empty string.
        if (!b.next().isValid())
            break;
        switch (b.userState()) {
        case kBreakCrCrLf: out += QStringLiteral("\r\r\n"); break;
        case kBreakCr: out += u'\r'; break;
        default: out += QStringLiteral("\r\n"); break;
        }
    }
    return out;
}

void RungCommentWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setPen(Qt::black);
    // Both lines lie below the text box, which ends at 142, and inside the panel's height of 163.
    p.drawLine(0, 148, width(), 148);
    p.drawLine(0, 158, width(), 158);
}

LadderKeysView::LadderKeysView(Simulator &sim, LadderView &view) : QObject(&view), m_sim(sim), m_view(view)
{
    OperandEditing &editing = view.operandEditing();
    m_viewEntry = std::make_unique<ViewEntry>(sim, editing);
    m_entry = m_viewEntry.get();
    // The double click on a rung selected by its outline opens the panel.
    editing.editRungComment = [this](int) { EditRungComment(); };
    editing.closeRungComment = [this] { closeComment(); };
    // As a child of the viewport the panel is placed in the visible area, not in the picture, and
    // is deleted with the viewport.
    m_panel = new RungCommentWidget(view.picLadder().viewport());
    connect(m_panel, &RungCommentWidget::ok, this, &LadderKeysView::cmdRTOK);
    connect(m_panel, &RungCommentWidget::cancel, this, &LadderKeysView::cmdRTCxl);
    // These two signals come from the user working the bar. A setValue, as KeyDown uses, sends
    // only valueChanged and so does not close the panel.
    connect(view.picLadder().verticalScrollBar(), &QScrollBar::sliderMoved, this, [this] { closeComment(); });
    connect(view.picLadder().verticalScrollBar(), &QScrollBar::actionTriggered, this, [this] { closeComment(); });
}

void LadderKeysView::setTestShortcuts(std::function<void()> openAndRun, std::function<void()> quit)
{
    m_openAndRun = std::move(openAndRun);
    m_quit = std::move(quit);
}

void LadderKeysView::GotFocus()
{
    // An open entry box keeps the keys when the window comes back (after
    // the Add Ladder Element pop-up or a tag picker), so Enter applies it.
    OperandEntryBox &entry = m_view.operandEditing().box();
    // A disabled box cannot take the focus, so an open one that is disabled lets the picture have
    // it.
    if (entry.isOpen() && entry.txtLabel->isEnabled()) {
        entry.txtLabel->setFocus();
        return;
    }
    platform::SurfaceView &pic = m_view.picLadder();
    if (pic.isEnabled() && pic.isVisible())
        pic.setFocus();
}

void LadderKeysView::EditRungComment()
{
    const int vScroll = m_view.picLadder().verticalScrollBar()->value();
    const auto panel = m_comment.EditRungComment(m_sim, m_sim.LadderView.LadWidth, vScroll);
    if (!panel) {
        const LadderState &lad = m_sim.Routines;
        if (lad.RungSel >= 0 && isEndRung(m_sim, lad.ProgNo, lad.RoutNo, lad.RungSel))
            m_view.tellInStatusLine(QStringLiteral("The END rung has no comment: it closes the routine."));
        return;
    }
    // Selects the rung by the point the editor worked out, through the same path as a press. The
    // panel is shown last, so its text box ends up with the keyboard.
    m_view.selectUpper(panel->selectX, panel->selectY, false);
    m_panel->showPanel(*panel);
}

void LadderKeysView::reselectRung(const editor::RungCommentPanel &panel)
{
    m_view.selectUpper(panel.selectX, panel.selectY, false);
    GotFocus();
}

void LadderKeysView::cmdRTOK()
{
    // A refused text keeps the panel open for the student to mend.
    if (const std::optional<QString> refusal = editor::commentRefusal(m_panel->text())) {
        platform::MsgBox(*refusal, platform::MsgButtons::OK, platform::MsgIcon::Exclamation);
        return;
    }
    // Copied before the editor closes the comment, because the selection point is needed after
    // that.
    const std::optional<editor::RungCommentPanel> panel = m_comment.panel();
    const bool stored = m_comment.cmdRTOK(m_sim, m_panel->text());
    m_panel->hide();
    // The redraw wipes the selection marks, so the rung can be selected again only after it.
    m_view.DrawLadder();
    if (stored && panel)
        reselectRung(*panel);
}

void LadderKeysView::cmdRTCxl()
{
    const std::optional<editor::RungCommentPanel> panel = m_comment.panel();
    m_comment.cmdRTCxl();
    m_panel->hide();
    if (panel)
        reselectRung(*panel);
}

void LadderKeysView::hideComment()
{
    // With no panel open this does nothing, so a caller need not ask first.
    if (!m_comment.shown())
        return;
    m_comment.cmdRTCxl();
    m_panel->hide();
}

void LadderKeysView::KeyDown(platform::KeyMessage &message)
{
    // Other kinds of key message go on with their code untouched.
    if (message.kind != platform::KeyMessage::Kind::Down)
        return;
    LadderState &lad = m_sim.Routines;
    platform::SurfaceView &pic = m_view.picLadder();
    const ladder::GridRoutine routine(lad.LADS, lad.ProgNo, lad.RoutNo);
    ladder::SimulatorValues values(m_sim);
    // The selector works on the Simulator's own RungSel, InstrSel and LadderLine, so a move made
    // by the navigator is already stored when it returns.
    editor::LadderSelector selector(lad.RungSel, lad.InstrSel, m_sim.LadderLine,
                                    {m_sim.LadderView, routine, values, m_sim.Types, &m_view.picture()});
    SelectorPort port(m_sim, selector);
    editor::NavSelection sel = port.current();

    QScrollBar *v = pic.verticalScrollBar();
    QScrollBar *h = pic.horizontalScrollBar();
    editor::Viewport view;
    view.vValue = v->value(), view.vMax = v->maximum();
    view.hValue = h->value(), view.hMax = h->maximum();
    view.hHeight = h->isVisible() ? h->height() : 0;
    // The height includes the horizontal bar: a viewport of 400 with a bar of 17 gives 417, and
    // with the bar hidden 400.
    view.vHeight = pic.viewport()->height() + view.hHeight;
    view.vWidth = v->isVisible() ? v->width() : 0;
    view.holdWidth = m_view.width();
    view.picWidth = m_view.picture().width();

    // All of this is read before the navigator runs, since its questions to the port may split
    // another element into the Instr that swpbParam reads.
    editor::KeyContext ctx;
    ctx.commentShown = m_comment.shown();
    ctx.entryShown = m_entry->entryShown();
    ctx.SWPBListOpen = m_entry->swpbListOpen();
    ctx.swpbListShown = m_entry->swpbListShown();
    ctx.swpbIndex = m_entry->swpbIndex();
    ctx.swpbCount = m_entry->swpbCount();
    ctx.swpbParam = m_entry->swpbParam();
    // One callback is enough to turn the shortcuts on; the other may be empty, so each is tested
    // again before it is called.
    ctx.testShortcuts = m_openAndRun || m_quit;
    ctx.lastClick = QPointF(m_sim.LadderLine.ClickX, m_sim.LadderLine.ClickY);

    editor::LadderNavigator nav(routine, m_sim.LadderView.Posns, m_sim.LadderView.RungCount, port, sel, view);
    const editor::KeyOutcome out = nav.KeyDown(message.keyCode, message.shift, ctx);
    // The navigator leaves the position it wants in view, and the scroll bar keeps it within its
    // range. The sideways position is left alone if the entry box was open when the key came.
    v->setValue(view.vValue);
    if (!ctx.entryShown)
        h->setValue(view.hValue);
    const std::optional<QString> status = nav.status() ? nav.status() : port.rungText;
    if (status && m_statusBar) {
        platform::checkFixedKey(m_statusBar->setText(QStringLiteral("RungNo"), *status));
        // As a click's: the rung selected is newer than a notice across the
        // whole line.
        if (m_statusBar->indexOf(QStringLiteral("RungNo")) > 0)
            m_statusBar->setStyle(platform::StatusBarStyle::Normal);
    }
    // The marks are drawn on the picture's surface; the viewport shows them only once it repaints.
    pic.viewport()->update();

    using A = editor::KeyAction;
    switch (out.action) {
    case A::InstrHelp: if (m_help) m_help(); break;
    case A::DblClick: m_entry->dblClick(out.point); break;
    case A::ClickEntryButton: m_entry->clickEntryButton(); break;
    case A::CancelComment: cmdRTCxl(); break;
    case A::EscapeAll:
        if (m_closeWindows)
            m_closeWindows();
        // The entry must be dropped before GotFocus, which would otherwise give the keyboard back
        // to an open box. DoDispLadder redraws only when the ladder is visible and not scanning,
        // so during a run the picture stays as it is.
        m_entry->dropEntry();
        m_view.DoDispLadder();
        GotFocus();
        break;
    case A::SwpbStep: m_entry->setSwpbIndex(out.swpbIndex); break;
    case A::SwpbTake: m_entry->takeSwpb(out.swpbIndex); break;
    case A::SwpbReopen: m_entry->reopenSwpb(out.swpbIndex); break;
    case A::OpenAndRun: if (m_openAndRun) m_openAndRun(); break;
    case A::Quit: if (m_quit) m_quit(); break;
    case A::None: break;
    }
    // The order mode taken from the list has been accepted here: the box
    // must not accept it a second time.
    if (out.consumed || out.action == A::SwpbTake)
        message.keyCode = 0;
}

} // namespace varnholt
