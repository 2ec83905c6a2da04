#pragma once
// The rule for a lab's name, which the viewer reads from its command line
// and hands over in VarnholtName, and the simulator reads from that word to
// open "<name>.V5X" in the Ladders folder. Both sides refuse by this one
// rule, with its reason, so a name one takes the other never drops.

#include <QString>

#include <optional>

namespace shared {

// The longest lab name VarnholtName holds (255 bytes of UTF-16).
inline constexpr int kMaxLabName = 127;

// Why name cannot name a lab (the text that follows "The lab "<name>"
// cannot be opened: "); nothing when it can: a plain file name of at most
// kMaxLabName characters, without blanks at either end, that with ".V5X"
// after it is still a plain file name (so no "." at its end).
[[nodiscard]] std::optional<QString> labNameRefusal(const QString &name);

} // namespace shared
