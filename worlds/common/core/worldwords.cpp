#include "worlds/common/core/worldwords.h"

#include <bit>
#include <cmath>
#include <cstdio>

namespace worlds {

using shared::WordId;

WorldWords::WorldWords(const WorldSpec &spec, std::string prefix) : m_spec(spec)
{
    // A run of the suite under its own prefix (a test's simulator and the
    // worlds it starts) names it in the environment the worlds inherit.
    if (prefix.empty())
        prefix = platform::ipc::wordPrefixFromEnvironment();
    m_prefix = prefix;
    QStringList missing;
    const auto nameOf = [](WordId id) {
        const shared::WordInfo &info = shared::wordInfo(id);
        return QString::fromLatin1(info.name.data(), qsizetype(info.name.size()));
    };
    for (auto it = spec.openOrder.begin(); it != spec.openOrder.end(); ++it) {
        const WordId id = *it;
        const shared::WordInfo &info = shared::wordInfo(id);
        platform::ipc::SharedWord &w = word(id);
        w = platform::ipc::SharedWord::open(prefix, info.name, info.size);
        if (w.isMapped()) {
            if (info.size == 4)
                m_shadow[index(id)] = w.load32();
            continue;
        }
        // The lines go to standard output, flushed at once: whoever started
        // the world reads them there, and a world started with its output
        // on a pipe would otherwise hold them back until it ends.
        if (w.error() == platform::ipc::WordError::CantCreateMapView) {
            // A word whose view failed stays without one; the next is opened.
            std::printf("Could not map view of file (%d).\n", w.systemError());
            std::fflush(stdout);
            missing << nameOf(id);
            continue;
        }
        // Neither opened nor created: the words after it in the order stay
        // unopened, and the world runs on without them all.
        std::printf("Could not create file mapping object (%d).\n", w.systemError());
        std::fflush(stdout);
        for (; it != spec.openOrder.end(); ++it)
            missing << nameOf(*it);
        break;
    }
    // A world started from the simulator's menu has no terminal: the student
    // reads in its window why it does not follow the program.
    if (!missing.isEmpty())
        m_notice = QStringLiteral("This world cannot exchange values with Varnholt through %1, so it does not follow "
                                  "the program there. Close this world and every other program of Varnholt, then "
                                  "start them again.")
                       .arg(missing.join(QStringLiteral(", ")));
}

void WorldWords::read(WordId id)
{
    // A refused read keeps the shadow: the world goes on with the value it
    // last had until the simulator's word can be read again.
    if (shared::wordInfo(id).size != 4)
        return;
    if (const std::optional<std::uint32_t> bits = word(id).read32())
        m_shadow[index(id)] = *bits;
}

std::int32_t WorldWords::shadowInt(WordId id) const { return std::bit_cast<std::int32_t>(m_shadow[index(id)]); }

float WorldWords::shadowFloat(WordId id) const
{
    const float value = std::bit_cast<float>(m_shadow[index(id)]);
    return std::isfinite(value) ? value : 0.0f;
}

void WorldWords::store(WordId id, std::uint32_t bits)
{
    m_shadow[index(id)] = bits;
    word(id).store32(bits);
}

void WorldWords::writeInt(WordId id, std::int32_t value) { store(id, std::bit_cast<std::uint32_t>(value)); }

void WorldWords::writeFloat(WordId id, float value)
{
    store(id, std::bit_cast<std::uint32_t>(std::isfinite(value) ? value : 0.0f));
}

void WorldWords::writeBit(WordId id, int bit, bool on) { store(id, withBit(m_shadow[index(id)], bit, on)); }

QString WorldWords::readName() const
{
    unsigned char bytes[shared::kNameWordSize] = {};
    // A name the word refuses is the one read last.
    if (word(WordId::Name).readBytes(bytes, sizeof bytes) != sizeof bytes)
        return m_lastName;
    QString text;
    for (std::size_t i = 0; i < shared::kNameWordChars; ++i) {
        const char16_t unit = char16_t(bytes[2 * i] | (bytes[2 * i + 1] << 8));
        if (unit == 0)
            break;
        text.append(QChar(unit));
    }
    while (text.endsWith(u' '))
        text.chop(1);
    m_lastName = text;
    return text;
}

void WorldWords::zeroInputs()
{
    // Read as a signed number: a float input below 0 (and a bit image with
    // bit 31 set) keeps its value.
    for (WordId id : m_spec.inputs)
        if (shadowInt(id) > 0)
            store(id, 0);
}

void WorldWords::close()
{
    for (platform::ipc::SharedWord &w : m_words)
        w.close();
}

} // namespace worlds
