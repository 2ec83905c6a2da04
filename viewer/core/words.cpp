#include "viewer/core/words.h"

#include "platform/dialogs/dialogs.h"
#include "shared/words.h"

#include <array>

namespace morvend {

namespace {

using platform::ipc::SharedWord;

SharedWord openWord(const std::string &prefix, std::string_view name, std::size_t size)
{
    SharedWord word = SharedWord::open(prefix, name, size);
    if (!word.isMapped())
        platform::MsgBox(platform::ipc::messageFor(word.error()), platform::MsgButtons::OK, platform::MsgIcon::None,
                         QStringLiteral("Morvend"));
    return word;
}

} // namespace

QString textOfUtf16(const unsigned char *bytes, std::size_t count)
{
    QString text;
    for (std::size_t i = 0; i + 1 < count; i += 2) {
        const char16_t unit = char16_t(bytes[i] | (bytes[i + 1] << 8));
        if (unit == 0)
            break;
        text.append(QChar(unit));
    }
    return text.trimmed();
}

ViewerWords::ViewerWords(const std::string &prefix) { OpenSharedMaps(prefix); }

void ViewerWords::OpenSharedMaps(const std::string &prefix)
{
    m_wav = openWord(prefix, shared::kMv2WavWord.name, shared::kMv2WavWord.size);
    m_prev = openWord(prefix, shared::wordInfo(shared::WordId::Prev).name, 1);
    m_end = openWord(prefix, shared::wordInfo(shared::WordId::End).name, 1);
    m_name = openWord(prefix, shared::wordInfo(shared::WordId::Name).name, shared::kNameWordSize);
}

bool ViewerWords::handOverLab(const QString &name)
{
    const QString padded = name.leftJustified(int(shared::kNameWordSize), QLatin1Char(' '), true);
    std::array<unsigned char, shared::kNameWordSize> bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char16_t unit = padded.at(qsizetype(i / 2)).unicode();
        bytes[i] = (i % 2 == 0) ? (unit & 0xff) : (unit >> 8);
    }
    // Without the whole name the simulator must not be told to take one.
    return m_name.writeBytes(bytes.data(), bytes.size()) == bytes.size() && m_prev.write8(1);
}

void ViewerWords::ShutOffMorvend() { m_end.store8(1); }

void ViewerWords::ShutOffWithfile()
{
    const std::array<unsigned char, shared::kNameWordSize> zeros{};
    m_name.writeBytes(zeros.data(), zeros.size());
}

void ViewerWords::clearEndRequest() { m_end.store8(0); }

std::optional<QString> ViewerWords::takeSoundRequest()
{
    std::array<unsigned char, shared::kNameWordSize> bytes{};
    if (m_wav.readBytes(bytes.data(), bytes.size()) != bytes.size() || bytes[0] == 0)
        return std::nullopt;
    m_wav.store8(0);
    return textOfUtf16(bytes.data(), bytes.size());
}

bool ViewerWords::labIsOpen() const
{
    // A word that refuses the read leaves the panel as it was.
    if (const std::optional<std::uint8_t> first = m_name.read8())
        m_labOpen = *first != 0;
    return m_labOpen;
}

void ViewerWords::close()
{
    m_wav.close();
    m_prev.close();
    m_end.close();
    m_name.close();
}

} // namespace morvend
