#pragma once
// The state of one data type change, built whole when the change starts and
// handed to every row builder it runs: the builders that keep values read it
// to decide whether the tag's old rows (kept under the marker name while the
// change runs, or read out before they were deleted) give values to the new
// ones. Built whole, never patched, so a change from a structure never meets
// the atomic flag of an earlier edit.

#include <QString>
#include <QStringView>

#include <memory>

namespace varnholt {

struct OldTagValues; // carryover.h

// The name the tag's old rows carry in place of its own while its type is
// changed; no project may hold a tag of this name.
inline constexpr QStringView kMarkerName = u"OldTagDataZ23XW2QA5";

struct TypeChangeContext {
    QString OldDataType;          // the old type text, trimmed, with its dimensions ("DINT[10]")
    QString OldBaseType;          // OldDataType before its "[" ("DINT"), blanks dropped
    bool OldTypeIsAtomic = false; // OldBaseType is BOOL, REAL, SINT, INT or DINT
    bool ChangingDataType = false;
    // The old rows' values read before the rows were deleted; null: the
    // builders read them from the rows kept under the marker name.
    std::shared_ptr<const OldTagValues> OldValues;

    // The TIMER, COUNTER and CONTROL builders call the flag by this name.
    bool ChangingType() const { return ChangingDataType; }

    // No change under way: every builder writes its starting values.
    static TypeChangeContext none() { return {}; }
    // A change away from the old type text, all four members set from it.
    static TypeChangeContext changingFrom(const QString &oldDataType);
    // The same, the old values read out already (takeOldTagRows).
    static TypeChangeContext changingFrom(const QString &oldDataType, std::shared_ptr<const OldTagValues> oldValues);
};

// BOOL, REAL, SINT, INT or DINT, exact letters.
bool isAtomicBaseType(QStringView baseType);

} // namespace varnholt
