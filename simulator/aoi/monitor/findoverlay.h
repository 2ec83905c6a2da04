#pragma once
// The find dialogs' overlay over a cell of the Add-On Instruction monitor
// grid, and what a replaced description stores, without the window.

#include <QString>

#include <optional>

namespace varnholt {

struct TypeTables;

namespace aoimonitor {

// Where the overlay lies and what it shows, in twips from the grid's
// top-left corner; its height stays as created.
struct FindOverlay {
    QString text;
    int left = 0, top = 0, width = 0;
    int back = 0;        // white on an editable cell, else the cell's colour
    bool enable = false; // the Name cell's overlay is enabled; the others keep their state
};

// The overlay for the current cell: Name (trimmed, past the expander),
// Data Type, Description (each LF as CR LF), Alias For and Base Tag; none
// for another column. cellBack 0 is the grid's own colour, shown white.
[[nodiscard]] std::optional<FindOverlay> findOverlayFor(int column, const QString &cellText, int cellBack,
                                                        int cellLeft, int cellTop, int cellWidth);


} // namespace aoimonitor
} // namespace varnholt
