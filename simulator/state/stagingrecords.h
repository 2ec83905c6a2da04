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
// The records stay for as long as the project is open, and an array has a
// record for every element (and for every member of a TIMER's element), so
// a record has a field only for what some step reads, and a text that only
// a tag's own record has (a description, an alias target, the tag's
// comments) is a RareText: one pointer in every other record, where a
// QString takes three.

#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace varnholt {

inline const QString kStructValue = QStringLiteral("{...}");

// A text field most records leave null: nothing but a null pointer until a
// text (even an empty one) is set, then a QString of its own. Reads as the
// QString it holds, a null QString while unset, so isNull() stays true to
// what was read.
class RareText {
public:
    RareText() = default;
    RareText(const QString &text) { *this = text; }
    RareText(const RareText &other) { *this = other.get(); }
    RareText(RareText &&) noexcept = default;
    RareText &operator=(const RareText &other)
    {
        if (this != &other)
            *this = other.get();
        return *this;
    }
    RareText &operator=(RareText &&) noexcept = default;
    RareText &operator=(const QString &text)
    {
        if (text.isNull())
            m_text.reset();
        else if (m_text)
            *m_text = text;
        else
            m_text = std::make_unique<QString>(text);
        return *this;
    }
    RareText &operator+=(const QString &text)
    {
        *this = get() + text;
        return *this;
    }

    const QString &get() const { return m_text ? *m_text : nullText(); }
    operator const QString &() const { return get(); }
    bool isEmpty() const { return !m_text || m_text->isEmpty(); }
    bool isNull() const { return !m_text || m_text->isNull(); }
    QString trimmed() const { return get().trimmed(); }

    template <typename T>
    friend bool operator==(const RareText &a, const T &b)
    {
        return a.get() == b;
    }
    template <typename T>
    friend bool operator!=(const RareText &a, const T &b)
    {
        return !(a.get() == b);
    }

private:
    static const QString &nullText()
    {
        static const QString none;
        return none;
    }
    std::unique_ptr<QString> m_text;
};

struct TagDataRecord {
    QString Name;
    RareText Description;
    RareText TagType;  // "Alias" marks an alias tag
    QString DataType; // without dimensions
    RareText AliasFor;
    QString Dimensions; // "2 3"; empty for a scalar tag
    RareText Class;
    RareText Radix;
    RareText Usage;
    RareText ExternalAccess;
    RareText Constant;
    RareText IO;
    QString Depth; // "UDTMember", "UDTMember2" ... "UDTMember6" or empty
};

struct TagData2Record {
    RareText DataFormat;
    QString MemberName;
    QString MemberDims;
    QString MemberType;
    QString MemberRadix;
    QString Index; // "[3]", "[1,2]"
    QString Value; // "{...}" for a structure or an array member
    QString ForceValue;
    RareText MemberDescription;
    RareText DataLength;
    RareText Comments; // "`%`#" operand "%$" text ... "`%`#."
    RareText CommentOperand;
    // Every Comment of the tag as (operand, text), texts exactly as read.
    std::vector<std::pair<QString, QString>> CommentPairs;
    QString Scope; // program name or the controller scope
    // The tag's Data without a format, as the file gives it: the raw data
    // image, which alone keeps an instruction tag's local tags.
    RareText PlainData;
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
    // Room for records records in both arrays, so that making them moves
    // none of those made before.
    void reserve(std::size_t records);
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
