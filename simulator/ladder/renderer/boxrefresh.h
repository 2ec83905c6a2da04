#pragma once
// The live values of one box while the scan runs: the value lines of its tag
// operands, the number lines the instruction wrote, a "?" of an Add-On
// Instruction parameter never entered, force marks and the status output
// bands, painted in place on the ladder picture without a redraw.

#include "simulator/state/views/ladderviewstate.h"

#include <QColor>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

namespace platform {
class Surface;
}

namespace varnholt::ladder {

class RenderValues;

// Where the executed box stands and what the view shows.
struct BoxRefreshPlace {
    int scanProg = 0;
    int scanRout = 0;
    int scanRung = 0;
    int scanElem = 0;
    int openProg = 0; // the program and routine on view
    int openRout = 0;
    // The data-context selector (an Add-On Instruction routine on view):
    // shown, and its selected entry's text.
    bool contextShown = false;
    QString contextText;
    // The instance whose routine runs (the top of the call stack), if any.
    std::optional<QString> scanInstance;
    bool aoiCall = false;   // the mnemonic is an Add-On Instruction's
    bool udtName = false;   // the mnemonic names a user-defined data type
    // The status outputs the instruction set: lit, unlit, or untouched.
    std::array<std::optional<bool>, 3> balls{};
    // The operand slots (bit n for slot n) the instruction could not read
    // (an index picks no element): their value lines show "??".
    std::uint32_t unread = 0;
};

// The instance the data-context entry shows: "A1 (MainProgram)" gives "A1";
// an entry without "(" gives the empty text.
QString shownInstance(const QString &contextText);

// The drawing one refresh of a box makes, call by call: value places
// cleared to the paper, value texts in the value colour, force marks and
// status bands. Texts are measured only when the drawing is put on the
// picture: a place's left edge may wait for the width of the caption before
// it, a right-aligned value for its own. Two refreshes with the same drawing
// leave the same picture.
struct BoxPaint {
    struct Fill {
        int left;      // x1 is left plus the width of after
        QString after;
        int y1, x2, y2; // both corners painted
        QColor colour;
        bool operator==(const Fill &) const = default;
    };
    struct Text {
        int right; // the text ends here (its top-left corner: right less its width)
        int y;
        QString text;
        // The value's place begins at left plus the width of after (0: no
        // bound). A text wider than its place is cut at the place's left:
        // a value never runs over its caption.
        int left = 0;
        QString after;
        bool operator==(const Text &) const = default;
    };
    struct ForceMark {
        int x, y; // top-left corner of the 6 x 12 mark
        bool operator==(const ForceMark &) const = default;
    };
    std::vector<std::variant<Fill, Text, ForceMark>> calls;
    bool operator==(const BoxPaint &) const = default;
};

// The drawing that refreshes the box ci (split from the element text, its
// operand slots as the instruction left them) at its recorded position,
// from the values as they are now; updates ci's HoldPVal entries. nullopt
// when the scanned routine, or the instance, is not the one on view.
std::optional<BoxPaint> planBoxRefresh(CurrentInstruction &ci, const ElemPosns &posns, const RenderValues &values,
                                       const BoxRefreshPlace &place);
// Puts a refresh's drawing on the picture, its texts in the ladder font
// (size 8).
void paintBox(platform::Surface &surface, const BoxPaint &paint);

// Plans and paints the refresh of the current instruction's box
// (state.Instr) at once.
void RefreshBoxValues(platform::Surface &surface, LadderViewState &state, const RenderValues &values,
                      const BoxRefreshPlace &place);

} // namespace varnholt::ladder
