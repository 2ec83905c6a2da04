#include "simulator/tags/names/tagnamerule.h"

#include "simulator/tags/definition/reservednames.h"
#include "simulator/tags/names/namerules.h"

namespace varnholt {

namespace {

const QString kNewTagTitle = QStringLiteral("New Tag");

} // namespace

QString tagNameLine(const QString &name)
{
    return QStringLiteral("Failed to set tag \"%1\" name.").arg(shownName(name));
}

QString tagScopeLine(const QString &name)
{
    return QStringLiteral("Failed to set tag \"%1\".").arg(shownName(name));
}

QString tagCreationLine()
{
    return QStringLiteral("Failed to create a new tag.");
}

QString tagMessage(const QString &firstLine, const QString &ruleText)
{
    return firstLine + QStringLiteral("\r\n") + ruleText;
}

std::optional<TagNameRefusal> checkTagName(const QString &name, bool dataTypeEmpty)
{
    if (name.left(6).compare(QLatin1String("Local:"), Qt::CaseInsensitive) == 0)
        return TagNameRefusal{QStringLiteral("Varnholt"),
                              tagMessage(tagScopeLine(name),
                                         QStringLiteral("Varnholt currently has fixed IO, and does not save Local IO "
                                                        "Descriptions,\r\nwhich would usually be the only parameter "
                                                        "that could be set."))};
    const std::optional<NameRule> broken = firstBrokenFormRule(name);
    if (broken == NameRule::TooLong)
        return TagNameRefusal{kNewTagTitle, tagMessage(tagNameLine(name), nameRuleText(*broken, QString()))};
    if (broken == NameRule::Empty)
        return TagNameRefusal{kNewTagTitle, tagMessage(tagCreationLine(), QStringLiteral("Tag name is empty."))};
    if (dataTypeEmpty)
        return TagNameRefusal{kNewTagTitle, tagMessage(tagCreationLine(), QStringLiteral("Data type is empty."))};
    if (broken)
        return TagNameRefusal{kNewTagTitle, tagMessage(tagNameLine(name), nameRuleText(*broken, QString()))};
    if (isReservedTagName(name))
        return TagNameRefusal{kNewTagTitle, tagMessage(tagNameLine(name), QStringLiteral("Name is reserved."))};
    return std::nullopt;
}

} // namespace varnholt
