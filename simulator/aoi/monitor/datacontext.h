#pragma once
// The data context the monitor grid shows: the definition's stored defaults,
// or one calling instance (its instance tag and, when the tag is called more
// than once, the call's "[n]"). It is read from the selected entry of the
// data-context selector through the call record that entry stands for,
// never parsed back from the entry's text, so an instance tag holding
// brackets or blanks stays whole.

#include <QString>

namespace varnholt {

class Simulator;

struct DataContext {
    bool definition = true;
    QString instanceTag; // InstanceTag
    QString occurrence;  // InstanceElement: "[n]" or empty

    [[nodiscard]] static DataContext ofDefinition() { return {}; }
    [[nodiscard]] static DataContext ofInstance(const QString &tag, const QString &occurrence)
    {
        return {false, tag, occurrence};
    }
    bool operator==(const DataContext &) const = default;
};

// The context of the selector's selected entry: the definition for its
// definition entry or when nothing is selected.
[[nodiscard]] DataContext selectedDataContext(const Simulator &sim);

} // namespace varnholt
