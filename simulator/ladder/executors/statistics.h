#pragma once
// AVE, STD and SRT over the elements of a SINT, INT, DINT or REAL array taken
// along one of its dimensions, and the sort they share.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace varnholt {

class Simulator;

// One element of the walk: its tag text and its value.
struct WalkedElement {
    QString name;
    double value = 0;
    int entry = 0; // its place in the value list of the element type
};

// The elements of the array operand ("Temps[0]", "Levels[1,0]",
// "Lattice[0, 1, 2]") along dimension dimToVary ("0", "1" or "2"), at most
// length of them, in the order the array lists them, never past its end.
// The subscripts that stay fixed are matched as the texts they are written
// with, the varied one as a number in the element type's arithmetic.
struct ArrayWalk {
    QString type; // "SINT", "INT", "DINT" or "REAL"
    std::vector<WalkedElement> elements;
};

// How a walk ended. NoArray: the operand names no list to walk (no
// subscript, or a name that is no SINT, INT, DINT or REAL array). Walked
// with no elements: none of the array's elements is listed or in the range.
// Failed: on an array that has elements, a dimension the subscripts do not
// have, a subscript, start or length that is no number or lies outside the
// element type's arithmetic.
enum class WalkEnd { Walked, NoArray, Failed };
struct WalkResult {
    WalkEnd end = WalkEnd::Failed;
    ArrayWalk walk; // the elements walked when end is Walked
};
[[nodiscard]] WalkResult walkArrayElements(const Simulator &sim, const QString &arrayOperand,
                                           const QString &dimToVary, const QString &lengthText);
// The walk of AVE and STD: nullopt when it did not walk (NoArray or Failed).
[[nodiscard]] std::optional<ArrayWalk> walkArray(const Simulator &sim, const QString &arrayOperand,
                                                 const QString &dimToVary, const QString &lengthText);

// The calculations; false when they cannot give their result (ER is set).
// AVE sums in 32-bit floats and divides by Length, writing the 7-digit text
// of the average (so "0" when nothing is walked); STD takes the elements
// actually walked as its count.
[[nodiscard]] bool ExecAVE(Simulator &sim, const QString &array, const QString &dim, const QString &dest,
                           const QString &length);
[[nodiscard]] bool ExecSTD(Simulator &sim, const QString &array, const QString &dim, const QString &dest,
                           const QString &length);
// Sorts the walked elements ascending in place, those there are when Length
// runs past the array's end; an operand with nothing to sort changes
// nothing and is no failure, a negative Length is one. The sorted values go
// straight into the elements' entries of the value list: nothing else
// changes (an alias reads its base's entry).
[[nodiscard]] bool ExecSRT(Simulator &sim, const QString &array, const QString &dim, const QString &length);

// Ascending by key, exchanging neighbours only when the later key is strictly
// smaller: equal keys keep their order.
template <typename T, typename KeyOf>
void bubbleSortBy(std::vector<T> &items, KeyOf keyOf)
{
    if (items.size() < 2)
        return;
    std::size_t last = items.size() - 1;
    bool swapped = true;
    while (swapped && last > 0) {
        swapped = false;
        for (std::size_t i = 0; i < last; ++i)
            if (keyOf(items[i + 1]) < keyOf(items[i])) {
                std::swap(items[i], items[i + 1]);
                swapped = true;
            }
        --last;
    }
}

// Sorts texts by their leading number (a text without one counts 0).
void BubbleSortByVal(QStringList &list);

} // namespace varnholt
