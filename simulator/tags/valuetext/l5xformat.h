#pragma once
// Rewrites one instruction element of an imported .RSL text project into an
// element text of the ladder grid, its operands in L5X notation: file
// addresses (N7:2/5 -> N7[2].5), timer presets in milliseconds, four-digit
// "h" literals as "16#" literals and the first-scan bit as "S:FS".

#include <QString>

namespace varnholt {

enum class L5XFormatError {
    None,
    HashAfterColon,        // "N7:#0": the "#" must stand before the colon
    SlashBeforeMemberOnly, // "B3:0/1.2": the bit "/" would be lost behind the member
};

struct [[nodiscard]] L5XFormatResult {
    QString text;
    L5XFormatError error = L5XFormatError::None;
    QString badOperand; // the operand that caused the error

    bool ok() const { return error == L5XFormatError::None; }
};

// The caller (the .RSL import) decides what becomes of an element that
// fails; text is empty then.
L5XFormatResult L5XFormat(const QString &str);

// The address rule for one operand alone, as the preset collection of the
// .RSL import needs it: "T4:3/DN" -> "T4[3].DN", "#C5:07" -> "C5[7]",
// "Local:..." and texts without ":" as L5XFormat treats them.
L5XFormatResult rslAddressToTagText(const QString &operand);

} // namespace varnholt
