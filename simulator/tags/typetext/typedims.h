#pragma once
// The one check of a data type text and its array dimensions.
//
// A data type text is a type name alone ("DINT"), or the name followed by
// "[", one to three dimension numbers separated by "," without blanks
// (highest dimension first, Dim 0 last) and "]" ("DINT[2,3,5]"). Every
// dimension counts elements with a 16-bit signed index, so it holds 1 to
// 32767. Everything that takes a typed data type (the Select Data Type
// dialog, the tag rows writers, the tag and data type editors) asks these
// functions instead of taking the text apart again, so a type text that one
// of them accepts is one the others can build rows for.
//
// BOOL arrays are stored in whole 32-bit words: their one element count is
// raised to a multiple of 32 (raiseBoolCount). checkTypeText itself applies
// the general rule to every type name; a caller that stores a BOOL array
// raises the count first.

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

namespace varnholt {

inline constexpr int kMaxDimension = 32767;
inline constexpr int kMaxDimensions = 3;
// The largest BOOL count that is still a multiple of 32 within kMaxDimension.
inline constexpr int kMaxBoolCount = 32736;

// The text before the first "[" (the whole text without one), untrimmed.
inline QStringView baseTypeOf(QStringView typeText)
{
    const qsizetype open = typeText.indexOf(u'[');
    return open < 0 ? typeText : typeText.left(open);
}

// A checked dimension list: the numbers as written, highest dimension first.
struct [[nodiscard]] DimensionList {
    QList<int> dims;
    QString reason; // why the list was refused; empty when it was accepted
    bool ok() const { return reason.isEmpty(); }
};

// One to three whole numbers from 1 to 32767 separated by "," (digits only:
// no blanks, signs, fractions or digit groups).
DimensionList checkDimensionList(QStringView list);

// A checked data type text.
struct [[nodiscard]] TypeTextCheck {
    QString base;    // the text before "[", or the whole text without one
    QList<int> dims; // empty for a single element
    QString reason;  // why the text was refused; empty when it was accepted
    bool ok() const { return reason.isEmpty(); }
};

// The whole text must be a base name alone, or a base name and a bracketed
// dimension list (checkDimensionList) ending the text. The base name itself
// is not checked here: whether it names a known type is the catalogue's
// question (simulator/tags/datatypes/datatypecatalog.h).
TypeTextCheck checkTypeText(QStringView text);

// BOOL's element count: the number written (a decimal, taken to the nearest
// whole number with halves to the even neighbour), a count below 1 counted as
// 1, raised to the next multiple of 32. Refused (with the reason) when the
// text is not a number or the raised count would pass kMaxBoolCount.
struct [[nodiscard]] BoolCount {
    int count = 0;
    QString reason;
    bool ok() const { return reason.isEmpty(); }
};
BoolCount raiseBoolCount(QStringView number);

// The base type and the three extent texts of a type text as the tag views
// and the stored projects write it: "DINT[2,3]" gives "DINT", "2", "3", "".
// Extents may be separated by commas, commas and blanks, or blanks alone
// ("REAL[2 3]"); the texts are split, not checked. A text with no "]" after
// its "[" has no extents.
struct DataTypeSplit {
    QString baseType, dimx, dimy, dimz;
};
DataTypeSplit splitDataType(const QString &dataType);

// The extent texts a row builder is handed, checked before it writes a row:
// blanks around each ignored, each a whole number from 1 to 32767, empty
// ones only after the given ones (no gap), at most three.
struct [[nodiscard]] Extents {
    QList<int> dims; // highest dimension first; empty for a single element
    QString reason;  // why the texts were refused; empty when accepted
    bool ok() const { return reason.isEmpty(); }
};
Extents checkExtentTexts(const QString &dimx, const QString &dimy, const QString &dimz);

// A type text as a tag gets it, typed or stored, read as the rows below the
// tag will be built from it: the base type (blanks around it dropped, so
// "DINT [5]" is DINT[5]) and its extents by splitDataType and
// checkExtentTexts. A BOOL array has one dimension. Unlike checkTypeText,
// which holds the editors to the one written form, this accepts every
// spelling a stored project may hold.
struct [[nodiscard]] TypeTextParse {
    QString base;
    QList<int> dims;
    QString reason;
    bool ok() const { return reason.isEmpty(); }
};
TypeTextParse parseTypeText(const QString &text);

} // namespace varnholt
