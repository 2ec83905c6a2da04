#pragma once
// The one reference scanner of the stored rung texts: which instructions of
// a rung name a tag, by which operand, and whether they write it. The By
// Logic search and the printed tag listings both read rungs through it.

#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

namespace varnholt::crossref {

// The instructions that only read their operands (contacts, jumps, labels,
// calls and the compare instructions).
bool IsNonDestructive(QStringView mnemonic);
// Whether the instruction writes its operand at position (from 1).
bool isDestructive(QStringView mnemonic, int position);

// The tag an operand names: its text up to the first "." or "["
// ("Pump.Delay" and "Pump[2]" name Pump).
QStringView tagRoot(QStringView operand);

struct RungHit {
    QString mnemonic;
    QString operand;          // the first operand naming the tag, without blanks
    int position = 0;         // its position among the operands, from 1
    bool destructive = false; // some operand naming the tag is written
};

// The instructions of a stored rung text that name tag, one hit each, in
// rung order. An operand names a plain tag by the text before its first
// "." or "[" ("Delay.DN", "Levels[2]"), or by the text after its first "."
// ("Pump.Delay" names Delay, a member reached through Pump); a tag given as
// a path, by that path or a part below it. Names inside expressions
// (CPT(X,(A+B)*C)) count as operands that are read. Tag names compare as
// the tag database does (letter case ignored). nullopt when an operand list
// or a subscript in it is not closed, so the caller can say that the rung
// could not be read.
std::optional<std::vector<RungHit>> scanRung(const QString &rungText, QStringView tag);

} // namespace varnholt::crossref
