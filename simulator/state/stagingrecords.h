#pragma once
// The staging records: every reader of a project writes the project's tags
// here first, one record per tag, member, element and deeper member; the tag
// database loaders and the value arrays read them afterwards.
//
// A tag occupies consecutive records: its first record carries the name, the
// following records (empty name) its members and elements, marked by depth
// ("UDTMember2" one level below the tag ... "UDTMember6"). The arrays always
// end with one empty spare record, into which the next tag is written.
//
// The records stay for as long as the project is open, so a record has a
// field only for what some step reads: a project at the file size cap holds
// some sixty thousand records, and each text field of them takes 1.5 MB.

#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace varnholt {

inline const QString kStructValue = QStringLiteral("{...}");

struct TagDataRecord {
    QString Name;
    QString Description;
    QString TagType;  // "Alias" marks an alias tag
    QString DataType; // without dimensions
    QString AliasFor;
    QString Dimensions; // "2 3"; empty for a scalar tag
    QString Class;
    QString Radix;
    QString Usage;
    QString ExternalAccess;
    QString Constant;
    QString IO;
    QString Depth; // "UDTMember", "UDTMember2" ... "UDTMember6" or empty
};

struct TagData2Record {
    QString DataFormat;
    QString MemberName;
    QString MemberDims;
    QString MemberType;
    QString MemberRadix;
    QString Index; // "[3]", "[1,2]"
    QString Value; // "{...}" for a structure or an array member
    QString ForceValue;
    QString MemberDescription;
    QString DataLength;
    QString Comments; // "`%`#" operand "%$" text ... "`%`#."
    QString CommentOperand;
    // Every Comment of the tag as (operand, text), texts exactly as read.
    std::vector<std::pair<QString, QString>> CommentPairs;
    QString Scope; // program name or the controller scope
    // The tag's Data without a format, as the file gives it: the raw data
    // image, which alone keeps an instruction tag's local tags.
    QString PlainData;
};

// The two parallel arrays; index i of both together is staging record i.
class StagingRecords {
public:
    StagingRecords() { reset(); }

    std::vector<TagDataRecord> TagData;
    std::vector<TagData2Record> TagData2;

    // Empties both arrays to one empty record, as the project reset does.
    void reset();
    // Grows both arrays by one empty record; returns its index.
    std::size_t grow();
    // Index of the last record (the spare).
    std::size_t upperBound() const { return TagData.size() - 1; }
    std::size_t size() const { return TagData.size(); }
    // Records a loader may read: both arrays have them.
    std::size_t readable() const { return std::min(TagData.size(), TagData2.size()); }
};

// Removes the first tag, from record 1, named tagName exactly, with the
// records of its block (empty names) up to the next tag or the spare; both
// arrays shrink alike and the spare stays last. Nothing else changes.
void DelFromTagData(StagingRecords &records, const QString &tagName);

} // namespace varnholt
