#pragma once
// Where the structure operand and its preset or length operand stand in the
// instructions that show a TIMER, COUNTER or CONTROL's numbers, and the
// split of a grid element into its mnemonic and operands.

#include <QString>
#include <QStringList>

namespace varnholt::values {

// Positions count from the end of the operand list, as every such
// instruction ends with its structure operand and the operands that show it.
struct OperandLayout {
    int structureFromEnd = 3; // the TIMER, COUNTER or CONTROL operand
    int presetFromEnd = 2;    // the preset (PRE) or length (LEN) operand
    int accumFromEnd = 1;     // the accumulator (ACC) or position (POS) operand; 0 when none shown
    const char *presetMember = "";
    const char *accumMember = "";
    bool refreshAlways = false; // file and sequencer instructions re-read whatever was stored
};

// nullptr for a mnemonic that shows no structure numbers.
const OperandLayout *layoutOf(const QString &mnemonic);

struct ElementParts {
    QString mnemonic;
    QStringList operands; // subscripts with commas stay whole
    bool hasOperands = false;
};

ElementParts splitElement(const QString &element);
QString joinElement(const ElementParts &parts);
// Splits an operand list at the commas outside brackets and parentheses.
QStringList splitOperandList(const QString &list);

} // namespace varnholt::values
