#include "simulator/ladder/scan/rungcompiler.h"

#include "simulator/ladder/model/rungtext.h"
#include "simulator/ladder/scan/scanmessage.h"
#include "simulator/state/projecttables.h"
#include "simulator/state/tagvalues.h"
#include "simulator/tags/values/operandlayout.h"

namespace varnholt {

namespace {

// The compiler numbers elements and branches with three decimal digits.
constexpr int kMostNumbered = 999;

QString labelOperand(const QString &operands, const SymbolTable &symbols)
{
    QString text = operands;
    for (int i : symbols.byAlias(operands)) {
        const QString &base = symbols[i].BaseTag;
        if (!base.isEmpty() && base.contains(QLatin1Char('[')))
            text = base;
    }
    return text;
}

CompiledInstr makeInstr(const QString &element, int index, const SymbolTable &symbols)
{
    CompiledInstr in;
    in.element = index;
    const qsizetype comma = element.indexOf(QLatin1Char(','));
    in.mnemonic = comma < 0 ? element : element.left(comma);
    const QString operands = comma < 0 ? QString() : element.mid(comma + 1);
    in.operandText = labelOperand(operands, symbols);
    in.Param = QStringList{in.mnemonic};
    if (comma >= 0)
        in.Param += values::splitOperandList(operands);
    // The rung text holds JSR's input count after the routine name; the
    // executor reads it from the last slot.
    if (in.mnemonic == QLatin1String("JSR") && in.Param.size() > 2)
        in.Param.move(2, in.Param.size() - 1);
    return in;
}

// A group with a single level is the level itself.
RungNode closeGroup(RungNode group)
{
    if (group.children.size() == 1)
        return std::move(group.children.front());
    return group;
}

void appendEval(QString &out, const RungNode &node, const CompiledRung &rung);

QString tokenOf(int element)
{
    const QString digits = QStringLiteral("%1").arg(element, 3, 10, QLatin1Char('0'));
    return QStringLiteral("1ZZ%1Z%2Z%3Z").arg(digits[0]).arg(digits[1]).arg(digits[2]);
}

// Levels a, b, c are written as the two-level group of a and of b and c.
void appendLevels(QString &out, const std::vector<RungNode> &levels, std::size_t from, const CompiledRung &rung)
{
    out += QStringLiteral("(( ");
    const auto level = [&](std::size_t i) {
        if (levels[i].children.empty() && levels[i].kind == RungNode::Kind::Series)
            out += QStringLiteral("1 ");
        else
            appendEval(out, levels[i], rung);
    };
    level(from);
    out += QStringLiteral(") OR (");
    if (levels.size() - from > 2)
        appendLevels(out, levels, from + 1, rung);
    else
        level(from + 1);
    out += QStringLiteral("))");
}

void appendEval(QString &out, const RungNode &node, const CompiledRung &rung)
{
    switch (node.kind) {
    case RungNode::Kind::Instr: {
        const CompiledInstr &in = rung.instrs[std::size_t(node.instr)];
        out += in.mnemonic + tokenOf(in.element);
        return;
    }
    case RungNode::Kind::Parallel:
        appendLevels(out, node.children, 0, rung);
        return;
    case RungNode::Kind::Series:
        for (std::size_t i = 0; i < node.children.size(); ++i) {
            if (i > 0)
                out += QStringLiteral(" AND ");
            appendEval(out, node.children[i], rung);
        }
        return;
    }
}

} // namespace

CompiledRung compileRung(const std::vector<QString> &elements, const SymbolTable &symbols)
{
    CompiledRung rung;
    // Open groups: each holds its levels; the last level is being filled.
    std::vector<RungNode> groups;
    RungNode top; // the rung's own series
    const auto current = [&]() -> RungNode & { return groups.empty() ? top : groups.back().children.back(); };
    int branches = 0;
    bool branched = false;
    bool tooMany = false;
    for (int l = 1; l < int(elements.size()); ++l) {
        const QString &e = elements[std::size_t(l)];
        if (e.isEmpty())
            continue;
        const QStringView head = QStringView(e).left(3);
        if (head == QLatin1String("BST")) {
            branched = true;
            RungNode group{RungNode::Kind::Parallel, {RungNode{}}, -1};
            groups.push_back(std::move(group));
        } else if (head == QLatin1String("NXB")) {
            if (!groups.empty())
                groups.back().children.push_back(RungNode{});
        } else if (head == QLatin1String("BND")) {
            if (groups.empty())
                continue;
            branches += int(groups.back().children.size()) - 1;
            RungNode done = closeGroup(std::move(groups.back()));
            groups.pop_back();
            current().children.push_back(std::move(done));
        } else {
            // Told once for the rung, at its first element past the
            // numbering: a rung of thousands of elements would otherwise
            // stack a box per element before the scan could start.
            if (l > kMostNumbered && !tooMany) {
                tooMany = true;
                showScanMessage(QStringLiteral("Too many instructions per rung!"));
                rung.usable = false;
            }
            rung.instrs.push_back(makeInstr(e, l, symbols));
            current().children.push_back(RungNode{RungNode::Kind::Instr, {}, int(rung.instrs.size()) - 1});
        }
    }
    while (!groups.empty()) { // a branch the grid left open ends with the rung
        RungNode done = closeGroup(std::move(groups.back()));
        groups.pop_back();
        current().children.push_back(std::move(done));
    }
    if (branches > kMostNumbered) {
        showScanMessage(QStringLiteral("Too deep of branching!"));
        rung.usable = false;
    }
    rung.root = std::move(top);
    rung.series = !branched;
    return rung;
}

QString evaluationString(const CompiledRung &rung)
{
    QString out;
    appendEval(out, rung.root, rung);
    return out;
}

const CompiledRung *CompiledProgram::rung(int rout, int rungNo) const
{
    if (rout < 0 || rout >= int(rungs.size()) || rungNo < 0 || rungNo >= int(rungs[std::size_t(rout)].size()))
        return nullptr;
    return &rungs[std::size_t(rout)][std::size_t(rungNo)];
}

CompiledRung *CompiledProgram::rung(int rout, int rungNo)
{
    return const_cast<CompiledRung *>(std::as_const(*this).rung(rout, rungNo));
}

CompiledProgram compileProgram(const ScanProgram &program, const SymbolTable &symbols,
                               const InstructionTable &table, const TypeTables &types)
{
    CompiledProgram out;
    out.rungs.resize(program.routines.size());
    for (std::size_t r = 1; r < program.routines.size(); ++r) {
        for (const std::vector<QString> &elements : program.routines[r].rungs) {
            CompiledRung rung = compileRung(elements, symbols);
            for (CompiledInstr &in : rung.instrs) {
                if (in.mnemonic == QLatin1String("END") || in.mnemonic == QLatin1String("ZQH"))
                    continue;
                in.info = table.find(in.mnemonic);
                in.showsValues = !IsItNoOperand(in.mnemonic) && !IsItOneOperand(in.mnemonic);
                if (!in.info && IsAOI(types, in.mnemonic))
                    in.info = table.find(QLatin1String(kAOICallEntry));
                if (!in.info && !out.unknownMnemonics.contains(in.mnemonic))
                    out.unknownMnemonics.append(in.mnemonic);
            }
            out.rungs[r].push_back(std::move(rung));
        }
    }
    return out;
}

} // namespace varnholt
