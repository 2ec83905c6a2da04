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
// The records stay for as long as the project is open. The elements of an
// array that the file gives nothing for (all of them, for an array tag
// without data) are alike but for their subscripts: the open keeps them as
// one ElementRun on the tag's own record instead of a record each, which
// stands for its records after the last record of the tag's block. visit()
// hands them out one at a time as records, in their place; expand() makes
// them records of their own for a reader that walks the arrays itself.
//
// A record has a field only for what some step reads, and a text that only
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

struct ElementRun;

// The element run of a tag's own record: nothing but a null pointer for
// every other record; a copy of the record copies its run.
class RunHandle {
public:
    RunHandle() = default;
    RunHandle(const RunHandle &other);
    RunHandle(RunHandle &&) noexcept = default;
    RunHandle &operator=(const RunHandle &other);
    RunHandle &operator=(RunHandle &&) noexcept = default;
    ~RunHandle();
    RunHandle &operator=(ElementRun run);

    const ElementRun *get() const { return m_run.get(); }
    explicit operator bool() const { return m_run != nullptr; }
    void reset() { m_run.reset(); }

private:
    std::unique_ptr<ElementRun> m_run;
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
    // The attributes of the file's Tag the tag database has no column for
    // (PLCMappingFile, PLC2Mapping, ProgrammaticallySendEventTrigger,
    // Unicast, UnicastPermitted), kept for writing the tag back: one
    // "Name=value" line each, in the file's order (keptTagAttributes).
    RareText KeptAttributes;
    QString Depth; // "UDTMember", "UDTMember2" ... "UDTMember6" or empty
    // On a tag's own record only: the elements the file gave nothing for.
    RunHandle Run;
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

// Elements of an array tag, each with its members, alike but for their
// subscripts and values: element n (in the order of the tag's elements, the
// last subscript fastest) stands for a record of depth elementDepth whose
// Index is its subscripts ("[3]", "[1,2]"), then one record of depth
// memberDepth for each of members (a TIMER's PRE, ACC ...), as they are
// given. The values the file gives for them, when it gives any, are kept
// one per record: the records are made from the type, the subscripts and
// those values only when a reader visits them.
struct ElementRun {
    std::vector<std::int64_t> sizes;    // the dimensions the subscripts count in
    std::vector<std::uint32_t> numbers; // the elements, in the order they stand
    QString elementDepth;
    QString memberDepth;
    std::vector<TagData2Record> members;
    // Empty, or the Value of every record the run stands for, in their
    // order (an element's own, then its members'); a member's stands in
    // place of its record's in members.
    std::vector<QString> values;

    // The records it stands for.
    std::size_t records() const { return numbers.size() * (1 + members.size()); }
    // "[a,b,c]" of element n.
    QString index(std::uint32_t n) const;
    // Calls visit(t, u) for each record it stands for, in order, each made
    // afresh (a change a visit makes goes nowhere); false as soon as a visit
    // answers false.
    template <class Visit>
    bool visit(Visit &&visit) const
    {
        const bool valued = !values.empty();
        std::size_t k = 0;
        for (const std::uint32_t n : numbers) {
            TagDataRecord element;
            element.Depth = elementDepth;
            TagData2Record elementU;
            elementU.Index = index(n);
            if (valued)
                elementU.Value = values[k];
            ++k;
            if (!visit(element, elementU))
                return false;
            for (const TagData2Record &m : members) {
                TagDataRecord member;
                member.Depth = memberDepth;
                TagData2Record memberU = m;
                if (valued)
                    memberU.Value = values[k];
                ++k;
                if (!visit(member, memberU))
                    return false;
            }
        }
        return true;
    }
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

    // Calls visit(t, u) for every record in order, those of each element
    // run in their place after the last record of their tag's block (before
    // the next tag or the spare); false as soon as a visit answers false.
    template <class Visit>
    bool visit(Visit &&visit)
    {
        return visitRecords(*this, visit);
    }
    // The same for a reader: the records as const, the run's made afresh.
    template <class Visit>
    bool visit(Visit &&visit) const
    {
        return visitRecords(*this, visit);
    }
    // Every element run made records of its own, in their place, as a
    // reader that walks the arrays by index reads them.
    void expand();
    // Whether some tag keeps an element run.
    bool hasRuns() const;

private:
    template <class Self, class Visit>
    static bool visitRecords(Self &self, Visit &visit)
    {
        const std::size_t n = self.readable();
        const ElementRun *pending = nullptr;
        for (std::size_t r = 0; r < n; ++r) {
            if (pending && (!self.TagData[r].Name.isEmpty() || r + 1 == n)) {
                if (!pending->visit(visit))
                    return false;
                pending = nullptr;
            }
            // Taken before the visit, which may move the record (and its
            // run, which stays where it is) away.
            const ElementRun *run = self.TagData[r].Run.get();
            if (!visit(self.TagData[r], self.TagData2[r]))
                return false;
            if (run)
                pending = run;
        }
        return !pending || pending->visit(visit);
    }
};

// Removes the first tag, from record 1, named tagName exactly, with the
// records of its block (empty names) up to the next tag or the spare; both
// arrays shrink alike and the spare stays last. Nothing else changes.
void DelFromTagData(StagingRecords &records, const QString &tagName);

} // namespace varnholt
