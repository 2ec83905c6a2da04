#pragma once
// Values entered offline reach the tag database: the path's row with its bit
// rows, the aliases of the path and of its parent, and the parent's base tag.
// Paths and values travel only as bound parameters.

#include "platform/db/database.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace varnholt {

class Simulator;

// A tag path in one scope (a program's name or the controller's): a program
// tag and a controller tag of one name are two tags, and a value written to
// one never reaches the other.
struct TagInScope {
    QString path;
    QString scope;
};

// Normalises a numeric value text, fills an unset preset or length operand
// in the ladder, stores the value on the tag of that scope and mirrors it
// onto its aliases and its base.
platform::db::Status EnterValue(Simulator &sim, const QString &valueGotIn, const QString &nameOfTag,
                                const QString &dtCol, const QString &scope);

// Stores value in the row of path in scope (levels 0 to 4) and keeps the integer's bit
// rows (dataType "DINT", "INT", "SINT") or the word holding a bit ("BOOL") in
// step, bits matched by their number, levels 1 to 5.
platform::db::Status SetValueInDB(platform::db::Database &conn, const QString &value, const QString &path,
                                  const QString &dataType, const QString &scope);

// Bit bitNo (0 .. 31) of a value text read as a DINT; 0 for "?", "" and
// values outside the DINT range.
int DintToBits(const QString &valueText, int bitNo);

// Copies the value of sourceTag's row and of its direct member rows onto
// targetTag's, and re-derives the word holding targetTag when it is a bit.
platform::db::Status CopyAliasValues(Simulator &sim, const TagInScope &sourceTag, const TagInScope &targetTag);

// Stores the values of a whole run, tens of thousands in a row, each as
// EnterValue stores it: every row ends with the text EnterValue gives it. The
// statements are prepared once, the bit rows of a word take their bits in
// one statement, and the aliases are looked for only where an alias row
// names the tag: the alias rows are read once, when the writer is made, so
// use it inside one transaction in which no tag is added, renamed or
// deleted. The write-back when a run ends (going Offline) stores through it.
class RunValueWriter {
public:
    explicit RunValueWriter(Simulator &sim);
    ~RunValueWriter();
    RunValueWriter(const RunValueWriter &) = delete;
    RunValueWriter &operator=(const RunValueWriter &) = delete;

    // Why nothing can be stored (a table the statements need is missing);
    // success otherwise.
    const platform::db::Status &status() const;
    // True once a value put filled an instruction's still unset preset or
    // length on the ladder: the ladder on screen needs drawing again.
    [[nodiscard]] bool presetsFilled() const;
    // EnterValue's arguments and result.
    platform::db::Status put(const QString &valueGotIn, const QString &nameOfTag, const QString &dtCol,
                             const QString &scope);

    // The statements run per value, by the writer and by EnterValue and
    // CopyAliasValues, for the check that each goes by an index: one that
    // read its table or a whole scope would make the write-back of a large
    // project take minutes.
    static QStringList statementTexts();

    struct Statements;

private:
    Simulator &m_sim;
    std::unique_ptr<Statements> m_statements;
};

} // namespace varnholt
