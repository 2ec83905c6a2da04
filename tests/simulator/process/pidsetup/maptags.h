#pragma once
// Tags held in a map: what the PID setup logic reads, writes and asks
// about the control block, with forced tags that refuse writes.

#include "simulator/process/pidsetup/pidtags.h"

#include <QSet>
#include <QStringList>

#include <map>

namespace varnholt::pidsetup::testing {

class MapTags : public TagAccess {
public:
    std::map<QString, QString> values;
    QSet<QString> forced;
    QStringList writes; // "tag=value" in order
    QString type = QStringLiteral("INT[40]");
    int size = 40;

    QString read(const QString &tag) override
    {
        const auto it = values.find(tag);
        return it == values.end() ? QStringLiteral("0") : it->second;
    }
    WriteOutcome write(const QString &tag, const QString &value) override
    {
        writes << tag + u'=' + value;
        if (forced.contains(tag))
            return {WriteRefusal::ForcedInput, {}};
        values[tag] = value;
        return {};
    }
    QString dataType(const QString &) override { return type; }
    int arraySize(const QString &) override { return size; }
};

} // namespace varnholt::pidsetup::testing
