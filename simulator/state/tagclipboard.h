#pragma once
// The tag clipboard both tag views share: nothing, a copied tag (found again
// by name when pasted) or a cut tag (held in the tag database under the cut
// marker until the next Cut or Copy, a save, or another project).

#include <QString>

namespace varnholt {

struct TagClipboard {
    enum class Held { Empty, Copied, Cut };
    Held held = Held::Empty;
    QString scope; // the scope shown at the Cut or Copy
    QString name;  // the tag's name then (trimmed); a cut tag's held name
    // A cut tag's rungs and aliases still name the marker until the first
    // paste gives them the pasted name.
    bool rungsFollowed = false;

    bool empty() const { return held == Held::Empty; }
    void clear() { *this = TagClipboard{}; }
};

} // namespace varnholt
