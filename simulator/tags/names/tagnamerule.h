#pragma once
// The name rule of a tag, as every place that names a tag applies it (the
// New Tag / Tag Properties dialog, the Edit Tags view, paste): not "Local:"
// (the fixed I/O words are not tags of the project), the form rules of
// namerules.h, and none of the names the tag views give a tag for a moment.
// Only the first rule broken is reported, with the message the student sees.

#include <QString>

#include <optional>

namespace varnholt {

struct TagNameRefusal {
    QString title; // "New Tag", or "Varnholt" for the fixed I/O rule
    QString text;  // first line, CR LF, the rule's text
};

// name: trimmed. dataTypeEmpty: the dialog tests its data type between the
// empty-name rule and the underscore rules, so its refusal ("Data type is
// empty.") comes in that place.
std::optional<TagNameRefusal> checkTagName(const QString &name, bool dataTypeEmpty = false);

// The first lines of the tag messages.
QString tagNameLine(const QString &name);  // Failed to set tag "name" name.
QString tagScopeLine(const QString &name); // Failed to set tag "name".
QString tagCreationLine();                 // Failed to create a new tag.
// first line, CR LF, rule text
QString tagMessage(const QString &firstLine, const QString &ruleText);

} // namespace varnholt
