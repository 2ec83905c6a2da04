#pragma once
// Where the data of an Add-On Instruction lies, and how small members share
// 32-bit words. One layout serves the definition's default image, every
// instance's image and the structured members inside them, so an instance
// is always as long as its definition says (the size the definition window
// shows and AOIDefns field 16 keeps).
//
// The data of an instruction, in this order:
// 1. the BOOL field: one bit per BOOL member in whole 32-bit words, bit 0
//    the first BOOL parameter (EnableIn), then the other BOOL parameters,
//    then the single BOOL local tags, in row order; InOut parameters none;
// 2. the parameters that are neither InOut nor BOOL, in row order;
// 3. the local tags that are not single BOOLs, in row order.
// SINT and INT share words (WordPacker); every other member begins on a
// word. Parameters and local tags never share a word.
//
// The member counts at the end are queries of the stored rows, public for
// the windows and dialogs that step over a member's rows.

#include "simulator/state/projecttables.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace varnholt::aoi {

// The tables one definition is read from: the project's or the import's
// (an imported instruction stands in for the project's of that name).
enum class DefinitionSource { Project, Import };

// One member of the layout: a parameter or a local tag of the definition.
struct LayoutEntry {
    QString name;
    QString type; // without dimensions
    QString dims; // empty for a single value
    std::size_t row = 0; // its AOIPars or AOITags row in the definition's tables
    bool parameter = false;
};

struct AOIDataLayout {
    QString aoi;
    std::vector<LayoutEntry> bools;      // the BOOL field, bit 0 first
    std::vector<LayoutEntry> parameters; // the parameter section
    std::vector<LayoutEntry> localTags;  // the local tag section
    bool known = false;                   // the definition has rows at all

    // The bytes of the BOOL field: whole words for every BOOL.
    [[nodiscard]] std::size_t boolFieldBytes() const { return (bools.size() + 31) / 32 * 4; }
};

// The layout of the instruction aoi (exact name) from its rows.
[[nodiscard]] AOIDataLayout aoiDataLayout(const TypeTables &tables, const QString &aoi,
                                          DefinitionSource source = DefinitionSource::Project);

// Packs SINT, INT and BOOL members into 32-bit words, appending whole words
// to an image:
// - a SINT takes the next free byte;
// - an INT the next free even byte pair (an odd free byte before it is
//   filled with 00);
// - the first BOOL of a word takes the next free byte as the word's BOOL
//   byte, bit 0; later BOOLs take its next bits, and the ninth BOOL begins a
//   new BOOL byte (so no BOOL is lost and no bit moves);
// - a member that does not fit closes the word and begins the next one; a
//   SINT or INT that fills the last byte closes the word at once;
// - closing fills the free bytes with 00; an empty word writes nothing.
class WordPacker {
public:
    explicit WordPacker(std::vector<std::uint8_t> &image) : m_image(image) {}
    ~WordPacker() { close(); }
    WordPacker(const WordPacker &) = delete;
    WordPacker &operator=(const WordPacker &) = delete;

    void sint(std::uint8_t byte);
    void intValue(std::uint16_t value);
    void boolMember(bool bit);
    // Writes what the open word holds; every member that is not packed
    // closes it before its own bytes.
    void close();

    // Where the last SINT, INT or BOOL packed lies in the image once its
    // word is written: its byte, and a BOOL's bit in it (-1 for a SINT or
    // an INT).
    [[nodiscard]] std::size_t lastOffset() const { return m_lastOffset; }
    [[nodiscard]] int lastBit() const { return m_lastBit; }

private:
    int takeFree(int bytes, bool evenOnly);

    std::vector<std::uint8_t> &m_image;
    std::uint8_t m_word[4] = {0, 0, 0, 0};
    int m_used = 0;      // bytes of the open word taken
    int m_boolByte = -1; // the place of the word's BOOL byte
    int m_boolBits = 0;  // bits of that byte taken
    std::size_t m_lastOffset = 0;
    int m_lastBit = -1;
};

// The rows an entry of AOITags (row r) spans in the table, its own row
// included, as the stored rows lie: 1 for a single base value or a type no
// table knows, 1 + the rows of every member for a TIMER, COUNTER, CONTROL,
// data type or instruction value (an instruction's members being its
// parameters that are not InOut, each with its own rows), 1 + one element
// block per element for an array. A member's own members, arrays and
// structures at any depth count with their rows.
[[nodiscard]] std::size_t MemberCountLT(const TypeTables &tables, std::size_t r);
// The same for a member of the data type name at its own level: its own row
// and the rows of its members (1 for a name with no header row).
[[nodiscard]] std::size_t CountUDTMembers(const TypeTables &tables, const QString &name);
// The AOIPars rows of the instruction name (exact), InOut ones included; 1
// when it has none.
[[nodiscard]] std::size_t CountAOIPars(const TypeTables &tables, const QString &name);
// The rows of the entry at row r as the table shows them: its own row and
// every following row whose field 0 is empty, up to the table's spare row.
[[nodiscard]] std::size_t CountAOITagRows(const TypeTables &tables, std::size_t r);
[[nodiscard]] std::size_t CountInstanceTagRows(const TextTable<15> &AOIInstanceTags, std::size_t r);

} // namespace varnholt::aoi
