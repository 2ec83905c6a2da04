#include "simulator/state/sharedwords.h"

#include "platform/dialogs/dialogs.h"

#include <QStringList>

#include <bit>
#include <cstring>
#include <utility>
#include <vector>

namespace varnholt {

using shared::WordId;

namespace {

constexpr WordId kIOMapOrder[] = {
    WordId::I1, WordId::I3, WordId::I5, WordId::I7, WordId::I7Ch1, WordId::I7Ch2, WordId::I7Ch3, WordId::O2,
    WordId::O4, WordId::O6, WordId::O8, WordId::O8Ch1, WordId::O8Ch2, WordId::O8Ch3, WordId::ZZ,
};
constexpr WordId kViewerMapOrder[] = {WordId::End, WordId::Prev, WordId::Name};
// The viewer words, then the I/O words.
constexpr WordId kStartUpOrder[] = {
    WordId::End, WordId::Prev, WordId::Name, WordId::I1, WordId::I3, WordId::I5, WordId::I7, WordId::I7Ch1,
    WordId::I7Ch2, WordId::I7Ch3, WordId::O2, WordId::O4, WordId::O6, WordId::O8, WordId::O8Ch1, WordId::O8Ch2,
    WordId::O8Ch3, WordId::ZZ,
};
constexpr WordId kCloseOrder[] = {
    WordId::I1, WordId::I3, WordId::I5, WordId::I7, WordId::I7Ch1, WordId::I7Ch2, WordId::I7Ch3,
    WordId::O2, WordId::O4, WordId::O6, WordId::O8, WordId::O8Ch1, WordId::O8Ch2, WordId::O8Ch3,
    WordId::ZZ, WordId::Prev, WordId::Name, WordId::End,
};
constexpr WordId kIntOutputs[] = {WordId::O2, WordId::O4, WordId::O6};
constexpr WordId kFloatOutputs[] = {WordId::O8, WordId::O8Ch1, WordId::O8Ch2, WordId::O8Ch3};

// UTF-16LE bytes of text, as many as fit in count.
void putUtf16(unsigned char *out, std::size_t count, const QString &text)
{
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t ch = i / 2;
        const char16_t unit = ch < std::size_t(text.size()) ? text.at(qsizetype(ch)).unicode() : u' ';
        out[i] = (i % 2 == 0) ? static_cast<unsigned char>(unit & 0xff) : static_cast<unsigned char>(unit >> 8);
    }
}

} // namespace

SharedWords::SharedWords(std::string prefix) : m_prefix(std::move(prefix)) {}

void SharedWords::setPrefix(std::string prefix)
{
    for (const auto &word : m_words) {
        if (word.isMapped())
            return;
    }
    m_prefix = std::move(prefix);
}

void SharedWords::openWords(std::span<const WordId> ids)
{
    QStringList foreign;
    for (WordId id : ids)
        open(id, foreign);
    // Another user's files block every word they stand for: one message
    // names them all, with their owners, so the student can have them removed.
    if (!foreign.isEmpty())
        platform::MsgBox(QStringLiteral("Files of another user stand where Varnholt keeps its shared words, so the "
                                        "I/O panel, the worlds and the viewer cannot exchange values with Varnholt. "
                                        "Ask the administrator to remove them:\r\n%1")
                             .arg(foreign.join(QStringLiteral("\r\n"))));
}

void SharedWords::open(WordId id, QStringList &foreign)
{
    const shared::WordInfo &info = shared::wordInfo(id);
    platform::ipc::SharedWord word = platform::ipc::SharedWord::open(m_prefix, info.name, info.size);
    if (!word.isMapped()) {
        if (!word.foreignFile().isEmpty())
            foreign << QStringLiteral("%1 (owner: %2)").arg(word.foreignFile(), word.foreignOwner());
        else
            platform::MsgBox(platform::ipc::messageFor(word.error()));
        m_words[index(id)] = std::move(word);
        return;
    }
    // Another program holds the word: start from its value. A fresh word is
    // zero and the shadow stays as it is.
    if (!word.isFresh() && info.encoding != shared::Encoding::Utf16Text) {
        if (info.size == 4)
            shadow(id) = word.read32().value_or(shadow(id));
        else
            shadow(id) = (shadow(id) & ~0xffu) | word.read8().value_or(std::uint8_t(shadow(id)));
    }
    m_words[index(id)] = std::move(word);
}

void SharedWords::OpenIOMaps() { openWords(kIOMapOrder); }

void SharedWords::OpenViewerMaps() { openWords(kViewerMapOrder); }

void SharedWords::openAtStartUp()
{
    openWords(kStartUpOrder);
    writeByte(WordId::End, 0);
}

void SharedWords::closeAll()
{
    for (WordId id : kCloseOrder)
        m_words[index(id)].close();
}

bool SharedWords::isOpen(WordId id) const { return m_words[index(id)].isMapped(); }

QStringList SharedWords::readyForWorld()
{
    QStringList problems;
    // The words a world opens: the I/O words, VarnholtZZ and the project's name.
    constexpr WordId kWorldWords[] = {
        WordId::I1, WordId::I3, WordId::I5, WordId::I7, WordId::I7Ch1, WordId::I7Ch2, WordId::I7Ch3, WordId::O2,
        WordId::O4, WordId::O6, WordId::O8, WordId::O8Ch1, WordId::O8Ch2, WordId::O8Ch3, WordId::ZZ, WordId::Name,
    };
    for (WordId id : kWorldWords) {
        const shared::WordInfo &info = shared::wordInfo(id);
        const QString name = QString::fromLatin1(info.name.data(), qsizetype(info.name.size()));
        platform::ipc::SharedWord &word = m_words[index(id)];
        const platform::ipc::WordFile state = word.fileState();
        if (state == platform::ipc::WordFile::Whole)
            continue;
        if (state == platform::ipc::WordFile::Short) {
            if (!word.giveSizeBack())
                problems << QStringLiteral("%1: its file was made smaller and cannot be given its size back (%2)")
                                .arg(name, word.errorDetail());
            continue;
        }
        // The world opens whatever stands at the name now: this program
        // follows it there. What the old file held goes into a new one
        // nobody else holds yet, so a world meets the outputs the ladder
        // set and the project the viewer named.
        std::vector<unsigned char> held(info.size, 0);
        bool kept = word.readBytes(held.data(), held.size()) == held.size();
        if (!kept && info.size == 4) {
            const std::uint32_t bits = shadow(id);
            std::memcpy(held.data(), &bits, 4);
            kept = true;
        }
        platform::ipc::SharedWord reopened = platform::ipc::SharedWord::open(m_prefix, info.name, info.size);
        if (!reopened.isMapped()) {
            problems << QStringLiteral("%1: %2 (%3)")
                            .arg(name, platform::ipc::messageFor(reopened.error()), reopened.errorDetail());
            // The old file, if any, serves this program on its own.
            if (state == platform::ipc::WordFile::NotOpen)
                word = std::move(reopened);
            continue;
        }
        if (reopened.isFresh() && kept)
            (void)reopened.writeBytes(held.data(), held.size());
        else if (!reopened.isFresh() && info.size == 4)
            shadow(id) = reopened.read32().value_or(shadow(id));
        word = std::move(reopened);
    }
    return problems;
}

void SharedWords::ClearOutputs()
{
    for (WordId id : kIntOutputs)
        writeInt(id, 0);
    for (WordId id : kFloatOutputs)
        writeFloat(id, 0.0f);
}

// A refused read (the word's file was made smaller since it was opened)
// keeps the shadow: the last value exchanged stands until the word can be
// read again.
std::int32_t SharedWords::readInt(WordId id)
{
    const platform::ipc::SharedWord &word = m_words[index(id)];
    if (!word.isMapped())
        return 0;
    if (const std::optional<std::uint32_t> bits = word.read32())
        shadow(id) = *bits;
    return shadowInt(id);
}

float SharedWords::readFloat(WordId id)
{
    const platform::ipc::SharedWord &word = m_words[index(id)];
    if (!word.isMapped())
        return 0.0f;
    if (const std::optional<std::uint32_t> bits = word.read32())
        shadow(id) = *bits;
    return shadowFloat(id);
}

std::uint8_t SharedWords::readByte(WordId id)
{
    const platform::ipc::SharedWord &word = m_words[index(id)];
    if (!word.isMapped())
        return 0;
    if (const std::optional<std::uint8_t> byte = word.read8())
        shadow(id) = (shadow(id) & ~0xffu) | *byte;
    return static_cast<std::uint8_t>(shadow(id) & 0xff);
}

void SharedWords::writeInt(WordId id, std::int32_t value)
{
    setShadowInt(id, value);
    m_words[index(id)].store32(shadow(id));
}

void SharedWords::writeFloat(WordId id, float value)
{
    setShadowFloat(id, value);
    m_words[index(id)].store32(shadow(id));
}

void SharedWords::writeByte(WordId id, std::uint8_t value)
{
    shadow(id) = (shadow(id) & ~0xffu) | value;
    m_words[index(id)].store8(value);
}

std::int32_t SharedWords::shadowInt(WordId id) const { return std::bit_cast<std::int32_t>(m_shadow[index(id)]); }

float SharedWords::shadowFloat(WordId id) const { return std::bit_cast<float>(m_shadow[index(id)]); }

void SharedWords::setShadowInt(WordId id, std::int32_t value) { shadow(id) = std::bit_cast<std::uint32_t>(value); }

void SharedWords::setShadowFloat(WordId id, float value) { shadow(id) = std::bit_cast<std::uint32_t>(value); }

QString SharedWords::readName() const
{
    unsigned char bytes[shared::kNameWordSize] = {};
    // A name that cannot be read (the word is missing or was made smaller)
    // is no name.
    if (m_words[index(WordId::Name)].readBytes(bytes, sizeof bytes) != sizeof bytes)
        return {};
    // The 255th byte is half a character and not part of the text.
    QString text;
    text.reserve(qsizetype(shared::kNameWordChars));
    for (std::size_t i = 0; i < shared::kNameWordChars; ++i) {
        const char16_t unit = char16_t(bytes[2 * i] | (bytes[2 * i + 1] << 8));
        if (unit == 0)
            break;
        text.append(QChar(unit));
    }
    return text;
}

void SharedWords::keepWaitingHandOver()
{
    const platform::ipc::SharedWord &prev = m_words[index(WordId::Prev)];
    if (!prev.isMapped() || prev.read8().value_or(0) != 1)
        return;
    // The word still holding this program's own text carries no new name.
    if (QString waiting = readName().trimmed(); waiting != m_nameWritten)
        m_handOverKept = std::move(waiting);
}

void SharedWords::clearName()
{
    keepWaitingHandOver();
    const unsigned char zeros[shared::kNameWordSize] = {};
    m_words[index(WordId::Name)].writeBytes(zeros, sizeof zeros);
    m_nameWritten = QString();
}

void SharedWords::writeNamePadded(const QString &path)
{
    keepWaitingHandOver();
    unsigned char bytes[shared::kNameWordSize];
    putUtf16(bytes, sizeof bytes, path);
    m_words[index(WordId::Name)].writeBytes(bytes, sizeof bytes);
    m_nameWritten = path.left(qsizetype(shared::kNameWordChars)).trimmed();
}

SharedWords::HandOverName SharedWords::takeHandOverName()
{
    const QString inWord = readName().trimmed();
    std::optional<QString> kept = std::exchange(m_handOverKept, std::nullopt);
    if (inWord != m_nameWritten)
        return {inWord, false};
    if (kept)
        return {*kept, false};
    return {inWord, !inWord.isEmpty()};
}

} // namespace varnholt
