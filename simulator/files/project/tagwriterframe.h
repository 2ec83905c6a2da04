#pragma once
// What the tag element writers share inside the project writer: the member
// rows of a tag, found by path, and the start of every Tag element.

#include "simulator/files/project/tagwriter.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

namespace varnholt {

struct MemberRow {
    QString path;
    QString description;
    QString value;
    QString style;
    bool valueNull = false;
};

// The rows one level below a tag (level 1: Table01 by PrevCol0; level 2:
// Table02 by PrevC0) of the writer's scope, in sort-key order, and an index
// by path in either subscript spelling and any letter case, as the tag
// database compares paths.
struct [[nodiscard]] MemberRows {
    std::vector<MemberRow> rows;
    std::unordered_map<QString, std::size_t> byPath;
    QString error; // the database's reason when the query failed
    const MemberRow *find(const QString &path) const;
};
// The text readMemberRows asks level 1 or 2 with (?1 the scope, ?2 the tag).
QString memberRowsSql(int level);
MemberRows readMemberRows(const TagSource &src, int level, const QString &tagName);

// CR LF in tags, then the Tag element with Name, TagType, DataType, the
// Dimensions of an array, Radix when asked, a CR LF and the Description.
platform::xml::Node startTag(XmlBuilder &out, platform::xml::Node tags, const TagRowArgs &args,
                             const ArrayShape &shape, bool withRadix);
// The plain Data element with the image text, then a CR LF.
void hexDataElement(XmlBuilder &out, platform::xml::Node tag, const QString &hex);
// The decorated Data element of a structured tag: one structure, or an
// Array of DataType with its Dimensions holding one indexed Element per
// element. structure(parent, n) writes element n's Structure into parent.
void decoratedDataElement(XmlBuilder &out, platform::xml::Node tag, const QString &dataType, const ArrayShape &shape,
                          std::int64_t count,
                          const std::function<void(platform::xml::Node parent, std::int64_t n)> &structure);

} // namespace varnholt
