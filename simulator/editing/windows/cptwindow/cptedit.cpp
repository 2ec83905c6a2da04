/*
 * Moves a CPT's expression between the ladder and the floating editor. Opening the editor marks
 * its window with the element it belongs to; the next ladder press takes the text out, which
 * unloads the window, and hands it on for storing. StoreCPTExpression is the one function here
 * that writes the rung, and both the press and the New Tag path end in it. It borrows the ladder's
 * selection while it writes.
 */
#include "simulator/editing/windows/cptwindow/cptedit.h"

#include "platform/forms/formregistry.h"
#include "simulator/editing/windows/cptwindow/frmcpt.h"
#include "simulator/ladder/model/editsupport.h"
#include "simulator/ladder/model/rungtext.h"
#include "simulator/state/simulator.h"

#include <QPlainTextEdit>

namespace varnholt {

namespace {

// Each line break becomes one blank, so "A\nB" is stored as "A B". A text of nothing but blanks
// becomes "?", the mark that also fills empty operands below.
QString oneLine(const QString &text)
{
    QString line = text;
    line.replace(u'\r', u' ').replace(u'\n', u' ');
    line = line.trimmed();
    return line.isEmpty() ? QStringLiteral("?") : line;
}

// The editor's text as one trimmed line, empty kept empty.
QString trimmedLine(const QString &text)
{
    QString line = text;
    line.replace(u'\r', u' ').replace(u'\n', u' ');
    return line.trimmed();
}

} // namespace

frmCPT &OpenCPTForElement(Simulator &sim, platform::FormRegistry &forms, QWidget *owner,
                          const LadderElementRef &at, const QString &expression)
{
    frmCPT &window = openCPTEditor(sim, forms, owner, expression);
    window.target = at;
    return window;
}

bool CommitCPTOnLadderPress(Simulator &sim, platform::FormRegistry &forms)
{
    auto *window = static_cast<frmCPT *>(forms.find(kCPTFormName));
    if (!window || !window->isVisible())
        return false;
    // Copied before takeCPTText, which unloads the window that holds it.
    const std::optional<LadderElementRef> at = window->target;
    const std::optional<QString> typed = takeCPTText(forms);
    if (!at || !typed)
        return false;
    return StoreCPTExpression(sim, *at, oneLine(*typed));
}

bool StoreCPTExpression(Simulator &sim, const LadderElementRef &at, const QString &expression)
{
    LadderState &lad = sim.Routines;
    // Read again at commit time, because the element may have been replaced since the editor
    // opened.
    const QString element = lad.LADS.cell(at.prog, at.rout, at.rung, at.element);
    if (elementMnemonic(element) != u"CPT")
        return false;

    const int prog = lad.ProgNo, rout = lad.RoutNo, rung = lad.RungSel, elem = lad.InstrSel;
    const bool stored = runEdit(sim, [&] {
        if (!fitsAsExpressionOperand(expression))
            throw EditAbort{QStringLiteral("The expression \"%1\" cannot be stored: it may not hold \",\" or \";\", "
                                           "and its brackets must pair.")
                                .arg(expression)};
        // The rung write-back works on the selected rung.
        lad.ProgNo = at.prog, lad.RoutNo = at.rout, lad.RungSel = at.rung, lad.InstrSel = at.element;
        std::vector<QString> &cells = selectedCells(sim);
        if (at.element < 1 || std::size_t(at.element) >= cells.size())
            throw EditAbort{};
        // With only Dest present the list is padded to Dest and "?", so that index 1, the
        // expression's slot, exists before it is overwritten.
        QStringList operands = splitOperands(elementOperandList(element));
        while (operands.size() < kCPTExpressionOperand)
            operands << QStringLiteral("?");
        operands[kCPTExpressionOperand - 1] = expression;
        cells[std::size_t(at.element)] = joinElement(QStringLiteral("CPT"), operands);
        writeBackRung(sim);
        lad.ProgNo = prog, lad.RoutNo = rout, lad.RungSel = rung, lad.InstrSel = elem;
    });
    return stored;
}

bool StoreCPTExpressionWithNewTag(Simulator &sim, const LadderElementRef &at, const QString &text)
{
    // A text still being typed is left for the commit, which says why it
    // cannot be stored; nothing is stored while the controller scans.
    const QString expression = oneLine(text);
    if (sim.ScanningIsOn || !fitsAsExpressionOperand(expression))
        return false;
    return StoreCPTExpression(sim, at, expression);
}

CPTEditorNewTags::CPTEditorNewTags(Simulator &sim, platform::FormRegistry &forms) : m_sim(sim), m_forms(forms)
{
    m_sim.ExpressionEditor = this;
}

CPTEditorNewTags::~CPTEditorNewTags()
{
    // Clears the hook only while it still points here, so an editor installed later keeps its own.
    if (m_sim.ExpressionEditor == this)
        m_sim.ExpressionEditor = nullptr;
}

void CPTEditorNewTags::AppendNewTag(const QString &newTagName)
{
    auto *window = static_cast<frmCPT *>(m_forms.find(kCPTFormName));
    if (!window || !window->isVisible() || newTagName.isEmpty())
        return;
    const QString before = window->txtExp->toPlainText();
    window->txtExp->setPlainText(before + newTagName);
    // The tail is trimmed before the name is joined: "A + " and B give "A +B" in the rung, while
    // the editor shows "A + B". An empty text stays empty, giving "B" and not "?B".
    if (window->target)
        (void)StoreCPTExpressionWithNewTag(m_sim, *window->target, trimmedLine(before) + newTagName);
}

} // namespace varnholt
