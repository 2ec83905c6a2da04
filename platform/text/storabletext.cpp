#include "platform/text/storabletext.h"

namespace platform::text {

QString storableText(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        if ((u >= 0x20 && u != 0x7f) || ch == u'\r' || ch == u'\n' || ch == u'\t')
            out += ch;
    }
    return out;
}

bool hasLoneSurrogate(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        if (ch.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (ch.isSurrogate())
            return true;
    }
    return false;
}

} // namespace platform::text
