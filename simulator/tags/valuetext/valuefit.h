#pragma once
// Whether a value text is a value of its atomic type as it stands: the test
// a project file's values pass at open, and any other reader that must not
// turn a text into another value without a word. SINT, INT and DINT take
// whole numbers of their signed range, or radix texts ("16#", "8#", "2#",
// "_" between digits) of at most their width in bits, read as that bit
// pattern; BOOL takes 0 or 1; REAL takes 0 and the magnitudes the value
// texts hold (1.401298E-45 to 3.402823E+38).

#include <QString>
#include <QStringView>

namespace varnholt {

struct [[nodiscard]] ValueFit {
    bool fits = true;
    // Why the text is no value of the type, in the student's words
    // ("'abc' is not a number", "128 is beyond a SINT, which holds -128 to
    // 127"); empty when it fits.
    QString reason;
    explicit operator bool() const { return fits; }
};

// Types other than BOOL, SINT, INT, DINT and REAL hold no single value and
// fit anything. Blanks around the text are allowed; an empty text is no
// number.
ValueFit fitValueText(QStringView text, QStringView dataType);

// The value the program holds for a value text in an atomic type, as
// decimal text: radix texts are read as the type's bit pattern ("16#FF" is
// -1 as SINT), decimal texts folded once into the type (40000 is -25536 as
// INT), a REAL as the shortest text of its single-precision value. Empty
// when the text holds no value of the type, which then holds 0.
QString valueInType(const QString &text, const QString &dataType);

} // namespace varnholt
