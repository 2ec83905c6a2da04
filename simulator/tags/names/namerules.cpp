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

QString shownName(const QString &name)
{
    if (name.size() <= 64)
        return name;
    return name.left(kMaxNameLength) + QStringLiteral("...");
}

bool breaksFormRule(const QString &name, NameRule rule, int maxLength)
{
    switch (rule) {
    case NameRule::TooLong:
        return name.size() > maxLength;
    case NameRule::Empty:
        return name.isEmpty();
    case NameRule::TrailingUnderscore:
        return name.endsWith(u'_');
    case NameRule::DoubleUnderscore:
        return name.contains(QStringLiteral("__"));
    case NameRule::BadFirstCharacter:
        return !name.isEmpty() && !isPlainLetter(name.front()) && name.front() != u'_';
    case NameRule::BadCharacter:
        for (QChar c : name)
            if (!isPlainLetter(c) && !isPlainDigit(c) && c != u'_')
                return true;
        return false;
    case NameRule::Duplicate:
        return false;
    }
    return false;
}

std::optional<NameRule> firstBrokenFormRule(const QString &name, int maxLength)
{
    for (NameRule rule : {NameRule::TooLong, NameRule::Empty, NameRule::TrailingUnderscore,
                          NameRule::DoubleUnderscore, NameRule::BadFirstCharacter, NameRule::BadCharacter})
        if (breaksFormRule(name, rule, maxLength))
            return rule;
    return std::nullopt;
}

std::optional<QString> nameCharacterRefusal(QStringView text, QStringView alsoHeld)
{
    for (const QChar c : text) {
        if (isPlainLetter(c) || isPlainDigit(c) || c == u'_' || alsoHeld.contains(c))
            continue;
        if (c == u' ')
            return QStringLiteral("a tag name holds no blanks");
        return QStringLiteral("no tag name holds the character \"%1\"").arg(c);
    }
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
