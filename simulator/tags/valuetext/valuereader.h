#pragma once
// The one reader of value texts: plain decimal numbers and the radix
// literals "16#", "8#" and "2#" with "_" digit groups. Each entry point of the
// value text keeps its own prefix and digit rules; they are options here.

#include <QString>
#include <QStringView>

namespace varnholt {

enum class ValueForm { Decimal, Hex, Octal, Binary, Unreadable };

struct ReadRules {
    // True: a prefix is looked for anywhere in the text and the first
    // characters are dropped whatever they are ("x16#10" reads as 0).
    // False: a radix literal must begin with its prefix.
    bool prefixAnywhere = false;
    // True: a binary digit above 1 counts with its own value ("2#12" is 4).
    // False: any character other than 0 and 1 makes the text unreadable.
    bool binaryDigitsAbove1 = false;
    // True: "2#" with no digit is no number; false: it reads as 0.
    bool emptyBinaryIsNoNumber = false;
    // True: blanks among hexadecimal and octal digits are skipped; false:
    // a blank ends the digits.
    bool blanksInRadixDigits = false;
};

struct ReadValue {
    ValueForm form = ValueForm::Unreadable;
    // Only meaningful when form is not Unreadable.
    double value = 0;
    // The binary digits without prefix and "_" (some callers echo them).
    QString binaryDigits;
    // A binary literal holding a character that is not a decimal digit.
    bool conversionError = false;

    bool isNumber() const { return form != ValueForm::Unreadable; }
};

ReadValue readValueText(QStringView text, const ReadRules &rules);

// Hexadecimal or octal digits, "_" (and blanks when asked) skipped, read up
// to the first other character; no digit gives 0. Values of up to 32 bits are two's
// complement ("FFFFFFFF" is -1, "FFFF" is 65535); wider ones keep their
// unsigned value, so that the integer range checks refuse them.
double readRadixDigits(QStringView digits, int radix, bool skipBlanks);

} // namespace varnholt
