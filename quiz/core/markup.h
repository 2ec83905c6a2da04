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

// An option line: "^", "@" and "~" give the next character its role; every
// other character, "#", "|", "$" and "}" included, is drawn as it stands.
QList<MarkupPiece> scanOptionLine(const QString &line);

// The picture an option line stands for ("`546" is picture 546), or 0 when
// the line is text.
int optionPicture(const QString &line);

// A stretch of one line drawn in one font role.
struct TextRun {
    QString text;
    FontRole role = FontRole::Text;
    bool operator==(const TextRun &other) const = default;
};

// The runs of scanned pieces, a variable replaced by value(slot).
template <typename ValueOf>
QList<TextRun> runsOf(const QList<MarkupPiece> &pieces, ValueOf value)
{
    QList<TextRun> runs;
    for (const MarkupPiece &piece : pieces) {
        const QString text = piece.kind == MarkupPiece::Variable ? value(piece.slot) : QString(piece.character);
        if (!runs.isEmpty() && runs.last().role == piece.role)
            runs.last().text += text;
        else
            runs.append({text, piece.role});
    }
    return runs;
}

// The letter a Greek-role character is drawn as: the Latin letters in the
// order of the symbol layout ("W" is the ohm sign's omega); other characters
// stand as they are.
QChar greekLetter(QChar latin);

} // namespace quiz
