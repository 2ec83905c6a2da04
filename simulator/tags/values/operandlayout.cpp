#include "simulator/tags/values/operandlayout.h"

#include <QHash>

namespace varnholt::values {

const OperandLayout *layoutOf(const QString &mnemonic)
{
    static const QHash<QString, OperandLayout> kLayouts = [] {
        QHash<QString, OperandLayout> h;
        const OperandLayout timer{3, 2, 1, "PRE", "ACC", false};
        for (const char *m : {"TON", "TOF", "RTO", "CTU", "CTD"})
            h.insert(QString::fromLatin1(m), timer);
        const OperandLayout file{3, 2, 1, "LEN", "POS", true};
        for (const char *m : {"SQO", "SQI", "SQC", "SQL", "AVE", "STD", "SRT", "FFL", "FFU", "LFL", "LFU"})
            h.insert(QString::fromLatin1(m), file);
        // array, control, source bit, length
        const OperandLayout shift{3, 1, 0, "LEN", "", true};
        h.insert(QStringLiteral("BSL"), shift);
        h.insert(QStringLiteral("BSR"), shift);
        return h;
    }();
    const auto it = kLayouts.constFind(mnemonic);
    return it == kLayouts.cend() ? nullptr : &it.value();
}

QStringList splitOperandList(const QString &list)
{
    QStringList out;
    QString current;
    int depth = 0;
    for (QChar c : list) {
        if (c == u'[' || c == u'(')
            ++depth;
        else if ((c == u']' || c == u')') && depth > 0)
            --depth;
        if (c == u',' && depth == 0) {
            out << current;
            current.clear();
        } else {
            current += c;
        }
    }
    out << current;
    return out;
}

ElementParts splitElement(const QString &element)
{
    ElementParts p;
    const qsizetype comma = element.indexOf(u',');
    if (comma < 0) {
        p.mnemonic = element;
        return p;
    }
    p.mnemonic = element.left(comma);
    p.operands = splitOperandList(element.mid(comma + 1));
    p.hasOperands = true;
    return p;
}

QString joinElement(const ElementParts &parts)
{
    if (!parts.hasOperands)
        return parts.mnemonic;
    return parts.mnemonic + u',' + parts.operands.join(u',');
}

} // namespace varnholt::values
