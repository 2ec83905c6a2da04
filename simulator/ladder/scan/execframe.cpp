#include "simulator/ladder/scan/execframe.h"

#include "platform/text/numberformat.h"
#include "platform/text/numbertext.h"
#include "simulator/ladder/scan/rungcompiler.h"
#include "simulator/tags/values/valueaccess.h"
#include "simulator/tags/values/valuetexts.h"

namespace varnholt {

namespace {

bool isRadixLiteral(const QString &t)
{
    return t.startsWith(QLatin1String("16#")) || t.startsWith(QLatin1String("8#")) || t.startsWith(QLatin1String("2#"));
}

const QString &emptyText()
{
    static const QString none;
    return none;
}

} // namespace

bool isUnset(const QString &operand)
{
    return operand.isEmpty() || operand == QLatin1String("?");
}

bool isNumberOperand(const QString &operand)
{
    return isRadixLiteral(operand) || platform::text::IsNumeric(operand);
}

InstructionTable::InstructionTable(std::span<const InstructionInfo> rows)
{
    m_rows.reserve(qsizetype(rows.size()));
    for (const InstructionInfo &row : rows)
        m_rows.insert(canonicalMnemonic(QLatin1String(row.mnemonic)), &row);
}

const InstructionInfo *InstructionTable::find(const QString &mnemonic) const
{
    const QString key = mnemonic.startsWith(QLatin1String("LN")) ? QStringLiteral("LN") : canonicalMnemonic(mnemonic);
    return m_rows.value(key, nullptr);
}

bool pushCall(ScanRegisters &scan, ScanFrame frame)
{
    if (scan.CallDepth >= kMostNestedCalls) {
        scan.MajorFault = QStringLiteral("Major fault: subroutine calls nested more than %1 deep. "
                                         "The controller has gone Offline.")
                              .arg(kMostNestedCalls);
        return false;
    }
    frame.call = true;
    ++scan.CallDepth;
    scan.ScanStack.push_back(std::move(frame));
    return true;
}

const QString &ExecFrame::param(int slot) const
{
    return slot >= 0 && slot < Param.size() ? Param[slot] : emptyText();
}

inline BoundOperand *ExecFrame::bound(int slot) const
{
    if (slot < 1 || slot >= Param.size())
        return nullptr;
    if (instr.bound && slot <= instr.boundCount)
        return instr.bound + (slot - 1);
    return unboundSlot(slot);
}

BoundOperand *ExecFrame::unboundSlot(int slot) const
{
    if (byText)
        return nullptr;
    std::vector<BoundOperand> &operands = instr.operands;
    if (std::size_t(slot) > operands.size())
        operands.resize(std::size_t(Param.size() - 1));
    return &operands[std::size_t(slot - 1)];
}

bool ExecFrame::compiledTexts() const
{
    return instr.heldTexts && Param.constData() == instr.heldTexts;
}

QString ExecFrame::holdVal(int slot) const
{
    BoundOperand *b = bound(slot);
    if (!b)
        return valueOf(param(slot));
    if (b->isLiteral(Param[slot], compiledTexts()))
        return QString();
    return b->value(sim, Param[slot], compiledTexts());
}

bool ExecFrame::isLiteral(int slot) const
{
    BoundOperand *b = bound(slot);
    return b ? b->isLiteral(Param[slot], compiledTexts()) : isNumberOperand(param(slot));
}

bool ExecFrame::isUnset(int slot) const
{
    BoundOperand *b = bound(slot);
    return b ? b->isUnset(Param[slot], compiledTexts()) : varnholt::isUnset(param(slot));
}

bool ExecFrame::isQuestionMark(int slot) const
{
    BoundOperand *b = bound(slot);
    return b ? b->isQuestionMark(Param[slot], compiledTexts()) : param(slot) == QLatin1String("?");
}

bool ExecFrame::holdIsOne(int slot) const
{
    BoundOperand *b = bound(slot);
    if (!b)
        return valueOf(param(slot)) == QLatin1String("1");
    return !b->isLiteral(Param[slot], compiledTexts()) && b->isOne(sim, Param[slot], compiledTexts());
}

QString ExecFrame::value(int slot) const
{
    BoundOperand *b = bound(slot);
    return b ? b->value(sim, Param[slot], compiledTexts()) : valueOf(param(slot));
}

bool ExecFrame::isOne(int slot) const
{
    BoundOperand *b = bound(slot);
    return b ? b->isOne(sim, Param[slot], compiledTexts()) : valueOf(param(slot)) == QLatin1String("1");
}

double ExecFrame::number(int slot) const
{
    BoundOperand *b = bound(slot);
    return b ? b->number(sim, Param[slot], compiledTexts()) : values::operandNumber(valueOf(param(slot)));
}

std::optional<double> ExecFrame::wholeNumber(int slot) const
{
    BoundOperand *b = bound(slot);
    return b ? b->wholeNumber(sim, Param[slot], compiledTexts()) : std::nullopt;
}

std::optional<double> ExecFrame::plainNumber(int slot) const
{
    BoundOperand *b = bound(slot);
    return b ? b->plainNumber(sim, Param[slot], compiledTexts()) : std::nullopt;
}

QString ExecFrame::valueOf(const QString &text) const
{
    return LookUpVal(sim, text);
}

bool ExecFrame::write(int slot, const QString &value) const
{
    BoundOperand *b = bound(slot);
    return b ? b->write(sim, Param[slot], value, compiledTexts()) : writeTo(param(slot), value);
}

bool ExecFrame::writeBit(int slot, bool on) const
{
    BoundOperand *b = bound(slot);
    return b ? b->writeBit(sim, Param[slot], on, compiledTexts())
             : writeTo(param(slot), on ? QStringLiteral("1") : QStringLiteral("0"));
}

bool ExecFrame::writeNumber(int slot, double value) const
{
    BoundOperand *b = bound(slot);
    return b ? b->writeNumber(sim, Param[slot], value, compiledTexts())
             : writeTo(param(slot), platform::text::doubleText(value));
}

std::optional<bool> ExecFrame::writeValue(int slot, double readBack) const
{
    BoundOperand *b = bound(slot);
    return b ? b->writeValue(sim, Param[slot], readBack, compiledTexts()) : std::nullopt;
}

bool ExecFrame::writeTo(const QString &tag, const QString &value) const
{
    return SetTheVal(sim, tag, value);
}

void ExecFrame::mark(bool on) const
{
    instr.energised = on;
}

} // namespace varnholt
