/*
 * Sorts an instruction's members into the sections of its data image, packs small values into
 * 32-bit words and counts the table rows an entry spans. The layout is built from the parameter
 * rows first and the local tag rows second, which gives parameters the lower bits of the shared
 * BOOL list. The packer collects bytes in a four-byte buffer and appends it to the caller's image
 * as a whole word, so its reported offsets hold only if nobody else appends while a word is open.
 * The count functions keep no state and answer at least 1, so a caller stepping by the result
 * moves forward.
 */
#include "simulator/aoi/aoilayout.h"

#include "simulator/aoi/blocknav.h"

namespace varnholt::aoi {

namespace {

bool isBoolType(QStringView type) { return type == u"BOOL" || type == u"BIT"; }

// "DINT[4]" gives "DINT" and "4"; otherwise the type and the stored
// dimension text ("0" and blanks as none).
void splitType(const QString &text, const QString &storedDims, QString &type, QString &dims)
{
    // Dimensions in the type text win over the stored ones: "INT[2,3]" gives "INT" and "2,3"
    // whatever storedDims holds. If the closing bracket is missing, the length -1 makes mid take
    // the rest of the text.
    const qsizetype open = text.indexOf(u'[');
    if (open < 0) {
        type = text.trimmed();
        dims = storedDims;
    } else {
        type = text.left(open).trimmed();
        const qsizetype close = text.indexOf(u']', open + 1);
        dims = text.mid(open + 1, close < 0 ? -1 : close - open - 1);
    }
    dims = hasStoredDimensions(dims) ? dims.trimmed() : QString();
}

const AOIParTable &parsOf(const TypeTables &t, DefinitionSource s)
{
    return s == DefinitionSource::Import ? t.AOIImpPars : t.AOIPars;
}

const AOITagTable &tagsOf(const TypeTables &t, DefinitionSource s)
{
    return s == DefinitionSource::Import ? t.AOIImpTags : t.AOITags;
}

} // namespace

AOIDataLayout aoiDataLayout(const TypeTables &tables, const QString &aoi, DefinitionSource source)
{
    AOIDataLayout layout;
    layout.aoi = aoi;
    if (aoi.isEmpty())
        return layout;
    const AOIParTable &pars = parsOf(tables, source);
    for (std::size_t i = 1; i < pars.dataEnd(); ++i) {
        const AOIParRow &p = pars[i];
        if (p[parfield::Owner] != aoi)
            continue;
        // Set before the InOut test, so an instruction with nothing but InOut parameters is known
        // although its lists stay empty.
        layout.known = true;
        if (p[parfield::Usage] == u"InOut")
            continue;
        LayoutEntry m;
        m.name = p[parfield::Name];
        m.row = i;
        m.parameter = true;
        // Input and Output parameters hold single values only.
        QString dims;
        splitType(p[parfield::DataType], QString(), m.type, dims);
        (isBoolType(m.type) ? layout.bools : layout.parameters).push_back(std::move(m));
    }
    const AOITagTable &tags = tagsOf(tables, source);
    for (std::size_t i = 1; i < tags.dataEnd(); ++i) {
        const AOITagRow &t = tags[i];
        if (t[tagfield::Owner] != aoi)
            continue;
        layout.known = true;
        LayoutEntry m;
        m.name = t[tagfield::Name];
        m.row = i;
        splitType(t[tagfield::DataType], t[tagfield::Dimensions], m.type, m.dims);
        // A BOOL with dimensions fails this test and goes to the local tag section instead of
        // taking bits in the BOOL field.
        if (isBoolType(m.type) && m.dims.isEmpty()) {
            // A row without a name holds no local tag, so it has no bit.
            if (!m.name.isEmpty())
                layout.bools.push_back(std::move(m));
            continue;
        }
        layout.localTags.push_back(std::move(m));
    }
    return layout;
}

// --- WordPacker -------------------------------------------------------------

int WordPacker::takeFree(int bytes, bool evenOnly)
{
    // With three bytes taken, an INT moves at from 3 to 4; 4 + 2 passes the word, so it is closed
    // and the INT starts at byte 0 of the next. With one byte taken the INT lands on 2, and byte 1
    // stays 00.
    int at = m_used;
    if (evenOnly && at % 2 != 0)
        ++at;
    if (at + bytes > 4) {
        close();
        at = 0;
    }
    m_used = at + bytes;
    return at;
}

void WordPacker::sint(std::uint8_t byte)
{
    const int at = takeFree(1, false);
    m_word[at] = byte;
    // Must be taken before close, which lengthens the image by four bytes and would put the offset
    // one word too far.
    m_lastOffset = m_image.size() + std::size_t(at);
    m_lastBit = -1;
    if (m_used == 4)
        close();
}

void WordPacker::intValue(std::uint16_t value)
{
    const int at = takeFree(2, true);
    // Low byte first: 0x1234 is stored as 34 12.
    m_word[at] = std::uint8_t(value & 0xFF);
    m_word[at + 1] = std::uint8_t(value >> 8);
    m_lastOffset = m_image.size() + std::size_t(at);
    m_lastBit = -1;
    if (m_used == 4)
        close();
}

void WordPacker::boolMember(bool bit)
{
    // A SINT in between does not end the BOOL byte: BOOL, SINT, BOOL uses bits 0 and 1 of byte 0,
    // with the SINT in byte 1.
    if (m_boolByte < 0 || m_boolBits == 8) {
        m_boolByte = takeFree(1, false);
        m_boolBits = 0;
    }
    if (bit)
        m_word[m_boolByte] |= std::uint8_t(1u << m_boolBits);
    // Even in the last byte a BOOL leaves the word open, since the next BOOLs can still take that
    // byte's free bits.
    m_lastOffset = m_image.size() + std::size_t(m_boolByte);
    m_lastBit = m_boolBits;
    ++m_boolBits;
}

void WordPacker::close()
{
    // Closing twice adds nothing, so the destructor can follow an explicit close.
    if (m_used == 0)
        return;
    m_image.insert(m_image.end(), m_word, m_word + 4);
    for (std::uint8_t &b : m_word)
        b = 0;
    m_used = 0;
    m_boolByte = -1;
    m_boolBits = 0;
}

// --- Member counts ----------------------------------------------------------

std::size_t MemberCountLT(const TypeTables &tables, std::size_t r)
{
    if (r == 0 || r >= tables.AOITags.dataEnd())
        return 1;
    const LocalTagBlock block = LocalTagBlock::at(tables, tables.AOITags, r);
    return block.valueEnd() > r ? block.valueEnd() - r : 1;
}

std::size_t CountUDTMembers(const TypeTables &tables, const QString &name)
{
    const std::vector<std::size_t> rows = tables.UDTData.rowsOf(name);
    if (rows.empty())
        return 1;
    // One level down only: a member of a data type counts that type's own
    // rows, a member of an instruction its parameter rows; nothing deeper.
    std::size_t n = 1;
    // Starts at 1 because n already counts the header row. A DINT member and an instruction member
    // with three parameter rows give 1 + 1 + 3 = 5.
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const QString &type = tables.UDTData[rows[i]][udtfield::DataType];
        if (IsUDTName(tables, type))
            n += UDTMemberCount(tables, type);
        else if (IsAOI(tables, type))
            n += CountAOIPars(tables, type);
        else
            ++n;
    }
    return n;
}

std::size_t CountAOIPars(const TypeTables &tables, const QString &name)
{
    std::size_t n = 0;
    if (!name.isEmpty())
        for (std::size_t i = 1; i < tables.AOIPars.size(); ++i)
            if (tables.AOIPars[i][parfield::Owner] == name)
                ++n;
    return n == 0 ? 1 : n;
}

namespace {

std::size_t tableRows(const TextTable<15> &t, std::size_t r)
{
    std::size_t end = r + 1;
    // The spare row has an empty owner too, so the test for an empty row is what ends the last
    // entry's block.
    while (end < t.size() && t[end][tagfield::Owner].isEmpty() && !AOITagTable::isEmptyRow(t[end]))
        ++end;
    return end - r;
}

} // namespace

std::size_t CountAOITagRows(const TypeTables &tables, std::size_t r) { return tableRows(tables.AOITags, r); }

std::size_t CountInstanceTagRows(const TextTable<15> &AOIInstanceTags, std::size_t r)
{
    return tableRows(AOIInstanceTags, r);
}

} // namespace varnholt::aoi
