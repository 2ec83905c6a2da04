#pragma once
// The least a save writes of a project: every tag's element, its data image
// and its decorated data, and per value (an element, a member of a
// structure) the element that holds it, its member name, data type, index
// and line breaks included; the data types' and Add-On Instructions'
// definitions with the default data of every parameter and local tag; the
// rungs. The open adds it up as it reads the file and the editors as they
// change a project (projectrule.h), so a project whose save could never be
// written within the open's size cap (a type of 32 BOOL members with long
// names in an array of 32,000; 130,000 BOOL tags; an instruction's local
// DINT[32767,4], written in its definition and in every instance) is refused
// where it comes from, with the reason, instead of at the first save.
//
// Only what the writer always writes counts (no values or radixes beyond
// their shortest form, no descriptions), so the sum never passes what a save
// of the same project writes: a project the save can write is never
// refused. Of an atomic array that is all but its values' digits past the
// first and its radix's name: its index digits, line breaks, data image and
// attributes, so the count of a large one is near what its save writes; a
// structured value counts the same way, element by element.

#include "simulator/state/projecttables.h"
#include "simulator/state/stagingrecords.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <cstdint>
#include <optional>

namespace varnholt {

// Well above any cap: sums of SavedTagBytes stop there and never wrap.
inline constexpr std::int64_t kMaxCountedBytes = std::int64_t(1) << 50;

// What every save writes besides the tags, the definitions and the rungs
// (the document's frame, the controller, the fixed chassis's modules with
// their configuration data), at least: the save of a project of one BOOL tag
// named "A" and nothing else takes 39,212 bytes, 180 of them the tag's.
inline constexpr std::int64_t kSavedFrameBytes = 39'000;

// The line break the writer puts before every tag, which SavedTagBytes
// leaves to the sum of a project's tags.
inline constexpr std::int64_t kSavedTagLineBreak = 2;

class SavedTagBytes {
public:
    explicit SavedTagBytes(const TypeTables &types) : m_types(types) {}

    // The least bytes the save writes for the tag record t (an alias's
    // element only; a type no table knows, its tag's element and data).
    [[nodiscard]] std::int64_t atLeast(const TagDataRecord &t);
    // The same for a tag of type (without subscripts) with these dimensions
    // ("2 3", "2,3", empty for a single tag).
    [[nodiscard]] std::int64_t atLeast(const QString &name, const QString &type, const QString &dims, bool alias);

    // The least bytes of the definitions of the data types and Add-On
    // Instructions: every member, parameter and local tag with its default
    // data (plain image and decorated values), the instructions' rungs.
    [[nodiscard]] std::int64_t definitionsAtLeast();
    // The same for one instruction.
    [[nodiscard]] std::int64_t instructionAtLeast(const QString &aoi);

private:
    struct Members;
    // The least bytes of one value of type inside a Structure: its members
    // (each with the line break before it, the one after the last included);
    // 0 for an atomic type.
    std::int64_t structureBytes(const QString &type);
    // The bytes of a value's data image.
    std::optional<std::int64_t> imageBytes(const QString &type);
    // The members of a TIMER, COUNTER or CONTROL each with its radix and
    // value, the line break before each.
    std::int64_t recordMembersBytes(const QString &type);

    const TypeTables &m_types;
    QHash<QString, std::int64_t> m_memo; // by type, case-folded
    QHash<QString, std::int64_t> m_recordMembers; // by type
    QSet<QString> m_visiting;
};

// The bytes the save writes of the rungs of ProgData: each routine's
// element (its description apart), each rung's element with its number,
// comment and text as the writer writes them; of an Add-On Instruction
// call's operands nothing, since the file keeps only the required ones.
[[nodiscard]] std::int64_t savedRungBytes(const ProgTable &progData, const TypeTables &types);

// The bytes of the data image of n bytes as the writer lays it out: two
// digits a byte, a blank between, a line break every 16 bytes.
[[nodiscard]] std::int64_t hexImageBytes(std::int64_t n);

// Empty when a project whose save takes at least total bytes fits a file the
// open takes again; else the reason, naming what brought the sum past the cap
// ("the tag 'Big'").
[[nodiscard]] QString savedSizeRefusal(std::int64_t total, const QString &what);
// Whether savedSizeRefusal takes total: a check of every tag asks it first,
// so the reason is worded only for the tag that passes the cap.
[[nodiscard]] bool savedSizeFits(std::int64_t total);

// The tag records of a project being read, from record 1: empty when their
// save fits the open's cap, else savedSizeRefusal's reason.
[[nodiscard]] QString stagedSavedSizeRefusal(const StagingRecords &staging, const TypeTables &types);

} // namespace varnholt
