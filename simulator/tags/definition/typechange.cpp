#include "simulator/tags/definition/typechange.h"

namespace varnholt {

bool isAtomicBaseType(QStringView baseType)
{
    return baseType == u"BOOL" || baseType == u"REAL" || baseType == u"SINT" || baseType == u"INT"
        || baseType == u"DINT";
}

TypeChangeContext TypeChangeContext::changingFrom(const QString &oldDataType)
{
    TypeChangeContext c;
    c.OldDataType = oldDataType.trimmed();
    const qsizetype open = c.OldDataType.indexOf(u'[');
    const bool hasDims = open >= 0 && c.OldDataType.indexOf(u']') >= 0;
    c.OldBaseType = hasDims ? c.OldDataType.left(open).trimmed() : c.OldDataType;
    c.OldTypeIsAtomic = isAtomicBaseType(c.OldBaseType);
    c.ChangingDataType = true;
    return c;
}

TypeChangeContext TypeChangeContext::changingFrom(const QString &oldDataType,
                                                  std::shared_ptr<const OldTagValues> oldValues)
{
    TypeChangeContext c = changingFrom(oldDataType);
    c.OldValues = std::move(oldValues);
    return c;
}

} // namespace varnholt
