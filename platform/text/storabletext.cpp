/*
 * Both functions walk the UTF-16 units with the same pair test, so what hasLoneSurrogate reports
 * is exactly what storableText drops as unpaired.
 */
#include "platform/text/storabletext.h"

namespace platform::text {

namespace {

// U+FFFE and U+FFFF are no characters: XML does not allow them either.
bool isStorableControl(char16_t c)
{
    // Ordinary characters pass here too, as do the controls U+0080 to U+009F.
    if (c >= 0x20)
        return c != 0x7f && c != 0xfffe && c != 0xffff;
    return c == u'\t' || c == u'\n' || c == u'\r';
}

} // namespace

QString storableText(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A high half ending the text fails the bound and is dropped below.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            out += c;
            out += text[++i];
        } else if (!c.isSurrogate() && isStorableControl(c.unicode())) {
            out += c;
        }
    }
    return out;
}

bool hasLoneSurrogate(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        // Without the skip, a valid pair's low half would count as lone.
        if (ch.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (ch.isSurrogate())
            return true;
    }
    return false;
}

} // namespace platform::text
