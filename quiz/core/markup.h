#pragma once
// How a bank line is drawn: which characters are marks, which font role
// each drawn character takes, and where a generated value stands. The exam
// window draws from these pieces; the exam set-up and the linter read the
// variable references from the same scan, so what the student sees, what the
// record holds and what the build checks never disagree.

#include <QList>
#include <QString>

namespace quiz {

enum class FontRole { Text, Raised, Lowered, Greek };

struct MarkupPiece {
    enum Kind { Character, Variable };
    Kind kind = Character;
    FontRole role = FontRole::Text;
    QChar character;  // Character
    int slot = 0;     // Variable: the digit after the "#" marks (0 to 9)
    int sourceAt = 0; // index in the line of the character or of the first "#"
};

// A question line: "^", "@" and "~" give the next character the raised,
// lowered or Greek role; "|", "$" and "}" are marks and not drawn; "#", or
// "##", followed by a digit is a variable; "#" before anything else is
// dropped.
QList<MarkupPiece> scanQuestionLine(const QString &line);

// The variable slots of a question line in the order they are drawn.
QList<int> variableSlots(const QString &line);

} // namespace quiz
