#pragma once
// The instruction mnemonics and the properties that more than one area tests:
// the ladder model, the editor, the renderer, the scan and the searches ask
// this one table instead of keeping lists of their own. Spellings are the ones
// rungs store and the palette inserts (SWPB, SIZE, DTOS); comparisons are exact,
// and canonicalMnemonic takes a project file's short spellings to them.

#include <QString>
#include <QStringView>

namespace varnholt {

enum class MnemonicTrait : unsigned {
    // No operand at all (MCR, AFI, NOP, TND, REF): the rung text holds no
    // operand list for them.
    NoOperand = 1u << 0,
    // Exactly one operand (contacts, coils, ONS, RES, JMP, LBL): their element
    // is cut after the first operand.
    OneOperand = 1u << 1,
    // The branch marks BST, NXB and BND, which are no instructions.
    BranchMark = 1u << 2,
    // The rung's own markers END and ZQH (an empty rung).
    RungMarker = 1u << 3,
    // JSR, SBR and RET: their operand count varies and JSR's input count
    // follows the routine name.
    Subroutine = 1u << 4,
    // Drawn as a symbol on the rung, not as a box.
    Glyph = 1u << 5,
    // A box with status outputs (EN, DN ...) drawn beside it.
    StatusOutputs = 1u << 6,
    // An input-side instruction that conditions the rung.
    ConditionsRung = 1u << 7,
};

// Whether mnemonic has trait; an unknown mnemonic (an Add-On Instruction's
// name) has none.
[[nodiscard]] bool hasTrait(QStringView mnemonic, MnemonicTrait trait);

// The one spelling of a mnemonic: the palette and the element browser insert
// "SWPB", "SIZE" and "DTOS", and stored rungs hold those; a project file may
// hold the short forms "SWP", "SIZ" and "DTO", which name the same
// instructions. Any other text comes back as it is.
[[nodiscard]] QString canonicalMnemonic(const QString &mnemonic);

} // namespace varnholt
