#include "simulator/files/import/importplan.h"

#include "simulator/tags/typetables/namekey.h"

#include <algorithm>

namespace varnholt {

ImportOperation operationFromText(const QString &text)
{
    if (text == u"Create")
        return ImportOperation::Create;
    if (text == u"Discard")
        return ImportOperation::Discard;
    if (text == u"Overwrite")
        return ImportOperation::Overwrite;
    if (text == u"Use Existing")
        return ImportOperation::UseExisting;
    return ImportOperation::Unselected;
}

QString operationText(ImportOperation operation)
{
    switch (operation) {
    case ImportOperation::Create:
        return QStringLiteral("Create");
    case ImportOperation::Discard:
        return QStringLiteral("Discard");
    case ImportOperation::Overwrite:
        return QStringLiteral("Overwrite");
    case ImportOperation::UseExisting:
        return QStringLiteral("Use Existing");
    case ImportOperation::Unselected:
        break;
    }
    return QString();
}

const ImportRow *referenceRow(const ImportPlan &plan, ComponentKind kind, const QString &importName)
{
    const NameKey key(importName);
    for (const ImportRow &row : plan.references)
        if (row.kind == kind && key.names(row.importName))
            return &row;
    return nullptr;
}

bool AOIRefSkipped(const ImportPlan &plan, const QString &name)
{
    // Every instruction row whose final name is that name, letter for
    // letter, has a say: one that keeps the project's instruction under that
    // name or leaves it out is enough, whatever the others choose.
    return std::any_of(plan.references.begin(), plan.references.end(), [&name](const ImportRow &row) {
        return row.kind == ComponentKind::AddOnInstruction && row.finalName == name
               && (row.operation == ImportOperation::UseExisting || row.operation == ImportOperation::Discard);
    });
}

} // namespace varnholt
