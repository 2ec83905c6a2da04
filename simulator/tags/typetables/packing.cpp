/*
 * Works out how many bytes a type's members take, by two separate methods that share only
 * arrayBytes. A caller feeds the members in declaration order, since order decides which small
 * scalars share a word, and then asks end() for the size. WordCounter tracks counts of waiting
 * members plus the bytes used in the open word; ByteSlots tracks what occupies each slot. In both,
 * m_total holds the bytes already settled and end() adds the word still open.
 */
#include "simulator/tags/typetables/packing.h"

namespace varnholt {

QString sizeText(const ByteSize &size)
{
    return size ? QString::number(*size) : QStringLiteral("??");
}

ByteSize usableSize(const QString &text)
{
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok);
    if (!ok || value <= 0)
        return std::nullopt;
    return value;
}

std::int64_t arrayBytes(MemberKind kind, std::int64_t n, std::int64_t elementBytes)
{
    // Rounds up to whole words: 33 BOOLs give (33 + 31) / 32 = 2 words, 8 bytes. elementBytes is
    // ignored for these three kinds.
    const auto wordsOf = [n](std::int64_t perWord) { return (n + perWord - 1) / perWord * 4; };
    switch (kind) {
    case MemberKind::Bool: return wordsOf(32);
    case MemberKind::Sint: return wordsOf(4);
    case MemberKind::Int: return wordsOf(2);
    case MemberKind::Other: break;
    }
    return n * elementBytes;
}

// --- WordCounter ----------------------------------------------------------

void WordCounter::addArray(MemberKind kind, std::int64_t n, std::int64_t elementBytes)
{
    m_total += arrayBytes(kind, n, elementBytes);
    step();
}

void WordCounter::addScalar(MemberKind kind, std::int64_t bytes)
{
    switch (kind) {
    case MemberKind::Bool: ++m_b; break;
    case MemberKind::Sint: ++m_s; m_sintAdded = true; break;
    case MemberKind::Int: ++m_n; m_intAdded = true; break;
    case MemberKind::Other:
        flush();
        m_total += bytes;
        break;
    }
    step();
}

// Closes what waits in the open word before a member of any other kind.
void WordCounter::flush()
{
    // INT, SINT, INT arrives here with m_n at 2: step() has closed the first word, and this adds
    // the one holding the second INT.
    if (m_n == 2) {
        m_total += 4;
        m_n = 0;
    }
    if (m_s == 4) {
        m_total += 4;
        m_s = 0;
    }
    if (m_b == 8) {
        m_total += 4;
        m_b = 0;
    }
    // A lone INT leaves two bytes that waiting SINTs and BOOLs may share. INT, SINT, 3 BOOLs
    // therefore add one word, and the shared counts are cleared so they are not charged again
    // below.
    if (m_n == 1) {
        m_total += 4;
        if (m_s == 3) {
            m_s = 1;
        } else if (m_s == 2) {
            m_s = 0;
        } else if (m_s == 1) {
            m_s = 0;
            if (partialBools())
                m_b = 0;
        }
        if (m_s == 1 && partialBools())
            m_b = 0;
        if (partialBools())
            m_b = 0;
    }
    if (m_s > 0) {
        m_total += 4;
        if (partialBools())
            m_b = 0;
    }
    if (partialBools())
        m_total += 4;
    m_b = m_s = m_n = m_k = 0;
}

// After every counted member: the bytes the waiting members hold in the
// open word, and the word closed once its four bytes are used.
void WordCounter::step()
{
    for (int full : {8, 16, 24, 32})
        if (m_b == full)
            ++m_k;
    if (m_sintAdded) {
        m_sintAdded = false;
        ++m_k;
        // An unfinished group of BOOLs takes a whole byte once a SINT follows: 3 BOOLs and a SINT
        // make m_k 2.
        if (partialBools()) {
            ++m_k;
            m_b = 0;
        }
    }
    if (m_intAdded) {
        m_intAdded = false;
        if (partialBools()) {
            ++m_k;
            m_b = 0;
        }
        if (m_s > 0)
            m_s = 0;
        // An INT needs two bytes. With one or two used it fills the word; with three or four the
        // word closes and the INT opens the next, so 3 SINTs and an INT leave m_total 4 and m_k 2,
        // and end() gives 8.
        if (m_k == 0) {
            m_k = 2;
        } else if (m_k == 1 || m_k == 2) {
            m_total += 4;
            m_n = 0;
            m_k = 0;
        } else if (m_k == 3 || m_k == 4) {
            m_total += 4;
            m_k = 2;
        }
    }
    if (m_k == 4) {
        m_k = m_b = m_s = m_n = 0;
        m_total += 4;
    }
}

// Call it once: m_k is not reset, so a second call would add the open word again.
std::int64_t WordCounter::end()
{
    if (partialBools()) {
        ++m_k;
        m_b = 0;
    }
    if (m_k > 0)
        m_total += 4;
    return m_total;
}

// --- ByteSlots ------------------------------------------------------------

int ByteSlots::chooseSlot() const
{
    for (int i = 0; i < 3; ++i)
        if (m_slot[i] == Slot::Free)
            return i;
    return 3;
}

void ByteSlots::close()
{
    m_total += 4;
    for (int i = 0; i < 4; ++i) {
        m_slot[i] = Slot::Free;
        m_host[i] = false;
    }
}

bool ByteSlots::holds(std::initializer_list<Slot> kinds) const
{
    // Compares only the leading slots, so {I, I} matches whatever the others hold. A list may have
    // at most four kinds.
    int i = 0;
    for (Slot k : kinds)
        if (m_slot[i++] != k)
            return false;
    return true;
}

void ByteSlots::addArray(MemberKind kind, std::int64_t n, std::int64_t elementBytes)
{
    // The slots are left alone, so scalars on either side of an array can share a word: SINT,
    // DINT[2], SINT gives 8 + 4 = 12.
    m_total += arrayBytes(kind, n, elementBytes);
}

void ByteSlots::addScalar(MemberKind kind, std::int64_t bytes)
{
    const Slot S = Slot::Sint;
    const Slot I = Slot::Int;
    switch (kind) {
    case MemberKind::Bool:
        // All BOOLs of one word share one host byte.
        for (int i = 0; i < 4; ++i) {
            if (m_host[i])
                return;
            if (m_slot[i] == Slot::Free) {
                // The host byte is marked as a SINT so that the patterns below count it as one
                // used byte.
                m_slot[i] = S;
                m_host[i] = true;
                return;
            }
        }
        return;
    case MemberKind::Sint:
        m_slot[chooseSlot()] = S;
        if (holds({S, S, S, S}))
            close();
        return;
    case MemberKind::Int:
        // An INT fills one slot entry although it takes two bytes, so the word is closed by
        // pattern rather than by four filled slots. After three single bytes it does not fit, and
        // it moves to slot 0 of the next word.
        m_slot[chooseSlot()] = I;
        if (holds({I, I})) {
            close();
        } else if (holds({S, S, S, I})) {
            close();
            m_slot[0] = I;
        } else if (holds({S, S, I}) || holds({S, I})) {
            close();
        }
        return;
    case MemberKind::Other:
        // Slots fill from the front, so slot 0 tells whether the word is in use. A SINT before a
        // 4-byte member gives 4 + 4 = 8.
        if (m_slot[0] != Slot::Free)
            close();
        m_total += bytes;
        return;
    }
}

std::int64_t ByteSlots::end()
{
    if (m_slot[0] != Slot::Free)
        m_total += 4;
    return m_total;
}

} // namespace varnholt
