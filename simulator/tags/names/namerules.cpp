#include "simulator/tags/names/namerules.h"

namespace varnholt {

namespace {

bool isPlainLetter(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

bool isPlainDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

std::optional<NameRule> firstBrokenFormRule(const QString &name, int maxLength)
{
    if (name.size() > maxLength)
        return NameRule::TooLong;
    if (name.isEmpty())
        return NameRule::Empty;
    if (name.endsWith(u'_'))
        return NameRule::TrailingUnderscore;
    if (name.contains(QStringLiteral("__")))
        return NameRule::DoubleUnderscore;
    if (!isPlainLetter(name.front()) && name.front() != u'_')
        return NameRule::BadFirstCharacter;
    for (QChar c : name)
        if (!isPlainLetter(c) && !isPlainDigit(c) && c != u'_')
            return NameRule::BadCharacter;
    return std::nullopt;
}

QString nameRuleText(NameRule rule, const QString &kind)
{
    switch (rule) {
    case NameRule::TooLong:
        return QStringLiteral("Name is invalid. 40 characters max.");
    case NameRule::Empty:
        return QString();
    case NameRule::TrailingUnderscore:
        return QStringLiteral("Name is invalid. Can't end with an underscore.");
    case NameRule::DoubleUnderscore:
        return QStringLiteral("Name is invalid. Can't have 2 consecutive underscores.");
    case NameRule::BadFirstCharacter:
        return QStringLiteral("Name is invalid. Only letters and underscores for first character.");
    case NameRule::BadCharacter:
        return QStringLiteral("Name is invalid. Only letters, numbers, and underscores.");
    case NameRule::Duplicate:
        return QStringLiteral("Name is invalid. %1 already exists.").arg(kind);
    }
    return QString();
}

} // namespace varnholt
