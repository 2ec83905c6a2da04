#include "quiz/core/hint.h"

#include "platform/dialogs/dialogs.h"
#include "shared/words.h"

#include <QRegularExpression>
#include <QTextStream>

namespace quiz {

namespace {

// A part of the reference in two digits: a number below 10 gets a leading 0.
QString twoDigits(const QString &part)
{
    bool ok = false;
    const int value = part.toInt(&ok);
    return ok && value >= 0 && value < 10 ? QStringLiteral("0") + part : part;
}

} // namespace

std::optional<QString> hintCode(const QString &sectionRef)
{
    static const QRegularExpression code(QStringLiteral("^v[0-9]{4}$"));
    const QString ref = sectionRef.trimmed();
    const qsizetype dash = ref.indexOf(u'-');
    if (dash < 0)
        return std::nullopt;
    const QString text = QStringLiteral("v") + twoDigits(ref.left(dash)) + twoDigits(ref.mid(dash + 1));
    if (!code.match(text).hasMatch())
        return std::nullopt;
    return text;
}

QString hintTooltip(const QString &sectionRef)
{
    return QStringLiteral("  Section ") + sectionRef.trimmed() + QStringLiteral("    ");
}

void HintWord::open(const std::string &prefix, const QString &title)
{
    m_word = platform::ipc::SharedWord::open(prefix, shared::kMv2WavWord.name, shared::kMv2WavWord.size);
    if (m_word.isMapped())
        return;
    const QString text = m_word.error() == platform::ipc::WordError::CantCreateMapView ? QStringLiteral("Can't create map view")
                                                                                      : QStringLiteral("Can't create file map");
    QTextStream(stderr) << "MV2wav: " << text << ": " << m_word.errorDetail() << "\n";
    platform::MessageBoxRequest request;
    request.text = text;
    request.title = title;
    (void)platform::dialogs().messageBox(request);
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
    (void)m_word.writeBytes(bytes.constData(), size);
}

} // namespace quiz
