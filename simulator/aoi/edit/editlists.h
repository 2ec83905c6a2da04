#pragma once
// Where the keys take the Edit Tags grid's usage and style lists. Enter
// stores the list's own row and takes the list on down the rows, still
// open, so that a student sets one column row after row: the usage list
// stops on the last member (a usage is never begun from the list's walk),
// the style list goes on to the new-row line, where a style chosen begins
// a member. Up and Down store and close the list, unless there is no row
// to go to: then the list stays open where it is. Whether the list may
// open on the row it comes to is the grid's one editability rule
// (cellEditable); a read-only cell gets no list.

#include <QChar>
#include <QString>

#include <optional>

namespace varnholt::aoiedit {

enum class ListKind { Usage, Style };
enum class ListKey { Enter, Up, Down };

struct ListStep {
    bool leaves = false;  // false: the key stores nothing and the list stays open on its row
    int row = 0;          // leaves: the row the current cell goes to
    bool reopens = false; // leaves: the list opens again over that row's cell
    bool operator==(const ListStep &) const = default;
};

// The step of key on a list open over row (grid rows from 1); rows is the
// grid's Rows, the header and the new-row line (rows - 1) included.
[[nodiscard]] ListStep listKeyStep(ListKind list, ListKey key, int row, int rows);

// The style a letter picks in the style list, either case: B Binary, O
// Octal, D Decimal, H Hex, F Float, E Exponential; std::nullopt for any
// other character.
[[nodiscard]] std::optional<QString> styleOfLetter(QChar letter);

} // namespace varnholt::aoiedit
