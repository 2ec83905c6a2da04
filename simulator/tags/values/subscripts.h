#pragma once
// Subscripts that name tags: "Recipe[Step]" is the element of Recipe that
// Step holds at the moment it is read, "Grid[Row,3].5" bit 5 of an element
// of a two-dimension list, "Timers[n].ACC" a member of an element.
//
// A subscript of numbers ("Recipe[2]") stays what it always was: the text of
// one element, resolved once. Only a text with a tag among its subscripts is
// taken apart here, once; each read then puts the index tags' values into
// its pieces and checks them against the list's dimensions, so that an index
// outside the list is told instead of reading or writing another element.

#include "simulator/state/tagvalues.h"

#include <QString>
#include <QStringView>

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace varnholt::values {

// Whether a subscript of text names a tag: an item between "[" and "]" (or
// after a "," inside them) that begins with a letter or "_".
bool hasTagSubscript(QStringView text);

// Whether text is one tag text (a name, its subscripts, members, bits and a
// trailing "(C)"), not an expression that holds one ("Recipe[Step]*2").
bool isOneTagText(QStringView text);

// A tag text with tag subscripts, taken apart: the pieces between its index
// tags (one more piece than index tags) and, for every index tag, the list
// it picks in and its place among that list's subscripts.
struct SubscriptedText {
    struct Index {
        QString tag;       // the index tag's text, blanks around it dropped ("Step")
        int group = 0;     // the bracket it stands in, from 0
        int dimension = 0; // its place in that bracket, from 0
    };
    struct Group {
        int piece = 0;       // the piece whose text holds the bracket's "["
        qsizetype at = 0;    // where in that piece the "[" stands
        int subscripts = 1;  // how many subscripts the bracket holds
    };
    QString text;
    std::vector<QString> pieces;
    std::vector<Index> indexes;
    std::vector<Group> groups; // only brackets that hold an index tag

    // The text with these values in place of the index tags (one a tag).
    [[nodiscard]] QString withValues(std::span<const std::int32_t> values) const;
    // The list a bracket picks in, with the values before it in place
    // ("Tanks[3].Levels" for the second bracket of "Tanks[i].Levels[j]").
    [[nodiscard]] QString listOf(const Group &group, std::span<const std::int32_t> values) const;
};

// text taken apart; nullopt when no subscript of it names a tag or its
// brackets do not pair.
std::optional<SubscriptedText> parseSubscripted(const QString &text);

// Why an index tag gave no element.
struct SubscriptFault {
    enum class Kind : std::uint8_t {
        NoTag,         // the index names no tag
        NotWhole,      // its value is no whole number
        OutsideList,   // its value is no element of the list
    };
    Kind kind = Kind::OutsideList;
    QString index;     // the index tag's text
    double value = 0;  // the value it held
    QString list;      // the list it picks in
    std::int32_t size = 0; // the list's elements in that dimension
    int dimension = 0;     // which subscript of the bracket it is, from 0
    int subscripts = 1;    // how many the bracket holds
};

// The dimensions of a list (a type text's "[10]" or "[3,4]" as numbers);
// empty for a type without them.
std::vector<std::int32_t> dimensionsOf(const QString &dataType);

// The sizes every bracket of text that holds an index tag checks its
// subscripts against (one list a bracket; an empty list of a bracket whose
// type has no dimensions, which checks nothing), as the tables type them.
std::vector<std::vector<std::int32_t>> bracketSizes(const TagTables &tables, const SubscriptedText &text,
                                                    std::span<const std::int32_t> values);

// The first index value outside its bracket's sizes; nullopt when all are
// inside (or their brackets have no sizes).
std::optional<SubscriptFault> outsideFault(const SubscriptedText &text, std::span<const std::int32_t> values,
                                           const std::vector<std::vector<std::int32_t>> &sizes);

// An index value read as a number, as a subscript: nullopt for a value with
// a fraction or beyond 32 bits.
std::optional<std::int32_t> subscriptOf(double value);

// The element text that text names with each index tag read by readIndex
// (nullopt: the index names no tag), or why it names none.
struct [[nodiscard]] ElementText {
    QString text;
    std::optional<SubscriptFault> fault;
};
ElementText elementTextOf(const TagTables &tables, const SubscriptedText &text,
                          const std::function<std::optional<double>(const QString &)> &readIndex);

// What the student is told, naming the operand the fault is in:
// "the index Step of Recipe[Step] is 12, outside Recipe (elements 0 to 9)".
QString subscriptFaultText(const SubscriptFault &fault, const QString &operand);

} // namespace varnholt::values
