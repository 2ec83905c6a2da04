/*
 * Checks a final name against the form rules one after the other and returns the message of the
 * first one broken, so the order of the tests decides what the student reads.
 */
#include "simulator/files/import/namerule.h"

#include "simulator/tags/names/namerules.h"

namespace varnholt {

int importNameLengthLimit(ComponentKind kind)
{
    return kind == ComponentKind::DataType ? kMaxDataTypeNameLength : kMaxNameLength;
}

QString importNameProblem(const QString &finalName, ComponentKind kind)
{
    // Only this copy is trimmed; a pass speaks for the name without its outer blanks.
    const QString name = finalName.trimmed();
    const QString failed = QStringLiteral("Failed to create the instruction.\r\n");
    if (breaksFormRule(name, NameRule::Empty) || breaksFormRule(name, NameRule::BadFirstCharacter))
        return failed + QStringLiteral("Name is invalid.");
    if (breaksFormRule(name, NameRule::BadCharacter))
        return QStringLiteral("Error in member. Name is invalid. Only letters, numbers, and underscores.");
    // Tested before the double underscore, so "Tank__" is reported for its ending.
    if (breaksFormRule(name, NameRule::TrailingUnderscore))
        return QStringLiteral("Unable to modify data type. Name is invalid. Can't end with an underscore.");
    if (breaksFormRule(name, NameRule::DoubleUnderscore))
        return QStringLiteral("Unable to modify data type. Name is invalid. Can't have 2 consecutive underscores.");
    // The only test that depends on kind.
    if (breaksFormRule(name, NameRule::TooLong, importNameLengthLimit(kind)))
        return failed + nameRuleText(NameRule::TooLong, QString());
    return QString();
}

} // namespace varnholt
