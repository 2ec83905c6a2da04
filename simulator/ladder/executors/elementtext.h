#pragma once
// Array operands as the executors address them: the array name before the
// first "[", one whole-number subscript, and element texts "Name[i]".

#include <QString>

#include <cstdint>
#include <optional>

namespace varnholt {

class Simulator;

struct ElementAddress {
    QString name;           // the text before the first "[" (the whole text without one)
    bool subscripted = false;
    std::int32_t index = 0; // 0 without a subscript
};

// nullopt when the subscript is no whole number (a tag, "1,2") or a "[" has
// no "]" after it. A fraction rounds half to even.
std::optional<ElementAddress> splitElement(const QString &operand);

inline QString elementText(const QString &name, std::int64_t index)
{
    return name + u'[' + QString::number(index) + u']';
}

// The element count of an array name; 0 for a scalar or an unknown name.
std::int32_t arraySize(const Simulator &sim, const QString &name);
// The element type of a tag text ("DINT[10]" gives "DINT").
QString elementType(const Simulator &sim, const QString &tag);
// True when the operand names a tag the tables hold (its data type is listed
// or it has a value entry), so a misspelt array is told from an empty one.
bool tagExists(const Simulator &sim, const QString &name);

// Reads and writes through the tag values engine.
QString readTag(Simulator &sim, const QString &text);
bool writeTag(Simulator &sim, const QString &text, const QString &value);

} // namespace varnholt
