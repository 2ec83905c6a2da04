#pragma once
// The operand lists of Add-On Instruction calls in rung text. In memory a
// call lists its instance tag and one operand slot for every required or
// visible parameter; in a project file it lists its instance tag and the
// operands of the required parameters only. SetAOIPars turns the rungs read
// from a file into the memory form; an AOIParConverter, built once per save,
// turns each rung back into the file form.

#include <QString>
#include <QStringList>

#include <cstddef>
#include <optional>
#include <unordered_map>
#include <vector>

namespace varnholt {

class Simulator;
struct TypeTables;

// One instruction of a rung: its name and where its operand text stands
// (between the parentheses, which are not included). Named apart from the
// browse list's RungInstruction: the program links both, and two types of
// one name break each other's code.
struct RungCall {
    QString name;
    qsizetype operandStart = 0;
    qsizetype operandEnd = 0; // one past the operand text: the position of ")"
};

// The instructions of a rung in text order, each cut at the parenthesis
// that closes its own "(" (so "CPT(x,(a+b)*c)" is one instruction); the
// name is the text before "(" without the leading "[", "," "]" and blanks.
// None when a "(" is never closed or a ")" was never opened.
std::optional<std::vector<RungCall>> scanInstructions(const QString &rung);

// The operands of an operand text, split at the commas outside parentheses
// and brackets ("T[1,2]" is one operand); not trimmed.
QStringList splitCallOperands(QStringView operandText);

// What SetAOIPars could not take as the file has it.
struct [[nodiscard]] AOIParsReport {
    // The places of the rungs that cannot be read ("MainProgram, MainRoutine,
    // rung 3"), kept as read.
    QStringList unread;
    // A line for each call with more operands than its definition takes:
    // the extra operands have no parameter, so the memory form (and every
    // save) holds the call without them.
    QStringList extraOperands;
};

// Rewrites every Add-On Instruction call in the rung texts of ProgData from
// the file form into the memory form and records each parameter member of an
// instance as standing for its operand tag (literals and placeholders
// record nothing). Rung by rung: a rung that cannot be read stays as read.
AOIParsReport SetAOIPars(Simulator &sim);

// Rewrites rung texts from the memory form into the file form. Built once
// per save from the tables, which it does not change. A call is written by
// its definition's parameter flags, the same flags SetAOIPars reads the call
// with: the file keeps no flags of its own for a call, so a call written by
// flags the next open does not know would reopen with its operands moved
// into other parameters.
class AOIParConverter {
public:
    explicit AOIParConverter(const Simulator &sim);
    // A rung text in the file form. A rung that cannot be read comes back
    // unchanged.
    [[nodiscard]] QString ConvertAOIPars(const QString &rungText) const;

private:
    struct Flags {
        bool required = false;
        bool visible = false;
    };
    struct Definition {
        std::vector<Flags> pars; // in the definition's order
    };

    std::unordered_map<QString, Definition> m_definitions;
};

} // namespace varnholt
