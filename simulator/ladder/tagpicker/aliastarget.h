#pragma once
// An alias target picked for the New Tag dialog: its data type and style,
// read from the tag database, shown in the dialog's fields.

#include "platform/db/database.h"
#include "simulator/tags/db/tagprops.h"

namespace varnholt::tagpicker {

struct [[nodiscard]] AliasTarget {
    platform::db::Status status = platform::db::Status::success();
    bool found = false;
    QString dataType;
    QString style;
};

// The data type and style of the row at text (cut before a "(C)" mark), the
// deepest level table that holds it winning, whatever the scope.
AliasTarget lookUpAliasTarget(platform::db::Database &db, const QString &text);

// SetAliasB: the dialog's Alias For text becomes text as picked; a target
// found fills the data type and chooses the style in the list its base type
// gives (a type without styles empties and locks the style box).
void SetAliasB(TagDialogModel &dialog, const QString &text, const AliasTarget &target);

} // namespace varnholt::tagpicker
