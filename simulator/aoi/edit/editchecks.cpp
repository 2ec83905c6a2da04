#include "simulator/aoi/edit/editchecks.h"

#include "simulator/tags/datatypes/datatypecatalog.h"

namespace varnholt::aoiedit {

namespace {

aoi::CheckResult refused(const QString &message, const QString &topic, const QString &text)
{
    return {false, message, topic, text};
}

bool plainParameterType(const QString &type)
{
    static const QStringList kPlain{QStringLiteral("INT"), QStringLiteral("SINT"), QStringLiteral("DINT"),
                                    QStringLiteral("BOOL"), QStringLiteral("REAL")};
    return kPlain.contains(type);
}

} // namespace

QStringList otherItemNames(const EditSession &session, int editRow)
{
    QStringList names;
    for (std::size_t i = 0; i < session.rows.size(); ++i) {
        const EditGridRow &row = session.rows[i];
        if (row.level != 1 || int(i) + 1 == editRow)
            continue;
        const QString name = row.name();
        if (!name.isEmpty())
            names << name;
    }
    return names;
}

aoi::CheckResult CheckTagName(QString &name, bool typingNewTag, const QStringList &otherNames)
{
    name = name.trimmed();
    // The definition window's check, the 40-character limit included.
    return aoi::CheckParName(name, typingNewTag, otherNames);
}

aoi::CheckResult CheckDataType(const TypeTables &types, const QString &typeText, const QString &usage,
                               const QString &definition)
{
    const QString text = typeText.trimmed();
    // The base ends at the first bracket of either kind, so that a
    // misplaced bracket is reported as a dimension fault, not as a type.
    qsizetype bracket = text.indexOf(u'[');
    const qsizetype closing = text.indexOf(u']');
    if (closing >= 0 && (bracket < 0 || closing < bracket))
        bracket = closing;
    const QString base = (bracket < 0 ? text : text.left(bracket)).trimmed();
    const QString failed = QStringLiteral("Failed to set tag ") + text + QStringLiteral(" data type. ");
    const std::optional<QString> spelling = catalogSpelling(DataTypeCatalog(types), base);
    if (!spelling)
        return refused(failed + QStringLiteral("Data type could not be found."), aoi::kTopicType, text);
    // An Input or Output passes one plain value, named in capitals.
    if ((usage == u"Input" || usage == u"Output") && !plainParameterType(base))
        return refused(failed + QStringLiteral("Name is invalid."), aoi::kTopicType, text);
    const qsizetype open = text.indexOf(u'['), close = text.indexOf(u']');
    if ((open < 0) != (close < 0) || close < open)
        return refused(failed
                           + QStringLiteral("Name, size, or format of dimensions specified for this tag or type is "
                                            "invalid."),
                       aoi::kTopicType, text);
    // The remaining rules (dimensions, characters, a type that holds the
    // instruction) are the definition grids' own; the message names the
    // text as typed.
    aoi::TypeCheckRow row;
    row.memberName = text;
    row.usage = usage;
    row.parametersShown = false;
    row.definitionName = definition;
    return aoi::CheckDataTypeLT(types, text, row);
}

} // namespace varnholt::aoiedit
