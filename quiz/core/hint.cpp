#include "quiz/core/hint.h"

#include "platform/dialogs/dialogs.h"
#include "shared/words.h"

#include <QTextStream>

namespace quiz {

namespace {

// One side of the reference as the code carries it: a leading 0 unless it is
// a number of 10 or more, so that chapter and section take two digits each.
QString twoDigits(const QString &side)
{
    bool ok = false;
    const double value = side.toDouble(&ok);
    return ok && value >= 10 ? side : QStringLiteral("0") + side;
}

} // namespace

std::optional<QString> hintCode(const QString &sectionRef)
{
    const QString ref = sectionRef.trimmed();
    const qsizetype dash = ref.indexOf(u'-');
    if (dash < 0)
        return std::nullopt;
    // A reference of another shape ("3-x", "123-4") still gives its code:
    // the viewer plays the narration of that name when the course has one.
    return QStringLiteral("v") + twoDigits(ref.left(dash)) + twoDigits(ref.mid(dash + 1));
}

QString hintTooltip(const QString &sectionRef)
{
    return QStringLiteral("  Section ") + sectionRef.trimmed() + QStringLiteral("    ");
}

void HintWord::open(const std::string &prefix, const QString &title)
{
    m_title = title;
    m_word = platform::ipc::SharedWord::open(prefix, shared::kMv2WavWord.name, shared::kMv2WavWord.size);
    if (!m_word.isMapped())
        tell(m_word.error());
}

void HintWord::tell(platform::ipc::WordError error)
{
    const QString text = platform::ipc::messageFor(error);
    QTextStream(stderr) << "MV2wav: " << text << ": " << m_word.errorDetail() << "\n";
    platform::MessageBoxRequest request;
    request.text = text;
    request.title = m_title;
    (void)platform::dialogs().messageBox(request); // an OK box: nothing to answer
}

void HintWord::send(const QString &code)
{
    if (!m_word.isMapped())
        return;
    const std::size_t size = shared::kMv2WavWord.size;
    const QString padded = code.leftJustified(int(size), u' ', true);
    QByteArray bytes(int(size), '\0');
    for (std::size_t i = 0; i < size; ++i) {
        const char16_t c = padded[qsizetype(i / 2)].unicode();
        bytes[qsizetype(i)] = char(i % 2 == 0 ? (c & 0xff) : (c >> 8));
    }
    if (m_word.writeBytes(bytes.constData(), size) == size)
        return;
    // The word's file was cut and could not be given its size back: the
    // viewer cannot read this code or any later one. Told as a word that
    // cannot be mapped, once; later codes are not written.
    tell(platform::ipc::WordError::CantCreateMapView);
    m_word.close();
}

} // namespace quiz
