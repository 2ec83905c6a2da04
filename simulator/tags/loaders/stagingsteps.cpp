#include "simulator/tags/loaders/stagingsteps.h"

#include "simulator/state/simulator.h"

#include <unordered_map>

namespace varnholt {

namespace {

struct IoRecord {
    const char *name;
    const char *dataType;
    const char *member;
    const char *memberType;
    const char *radix;
    const char *value;
};

constexpr IoRecord kIoRecords[] = {
    {"Local:1:I", "KM:5120_DI:I:0", "Data", "DINT", "Binary", "0"},
    {"Local:2:O", "KM:5120_DO:O:0", "Data", "DINT", "Binary", "0"},
    {"Local:3:I", "KM:5120_DI:I:0", "Data", "DINT", "Binary", "0"},
    {"Local:4:O", "KM:5120_DO:O:0", "Data", "DINT", "Binary", "0"},
    {"Local:5:I", "KM:5120_DI:I:0", "Data", "DINT", "Binary", "0"},
    {"Local:6:O", "KM:5120_DO:O:0", "Data", "DINT", "Binary", "0"},
    {"Local:7:I", "KM:5120_IF8_Float:I:0", "Ch0Data", "REAL", "Float", "0.0"},
    {"", "", "Ch1Data", "REAL", "Float", "0.0"},
    {"", "", "Ch2Data", "REAL", "Float", "0.0"},
    {"", "", "Ch3Data", "REAL", "Float", "0.0"},
    {"Local:8:O", "KM:5120_OF4_Float:O:0", "Ch0Data", "REAL", "Float", "0.0"},
    {"", "", "Ch1Data", "REAL", "Float", "0.0"},
    {"", "", "Ch2Data", "REAL", "Float", "0.0"},
    {"", "", "Ch3Data", "REAL", "Float", "0.0"},
};

bool isAtomicType(const QString &type)
{
    return type == u"BOOL" || type == u"SINT" || type == u"INT" || type == u"DINT" || type == u"REAL";
}

} // namespace

void PassOverUnreadRecords(StagingRecords &staging)
{
    const std::size_t count = staging.readable();
    for (std::size_t r = 1; r < count; ++r) {
        TagDataRecord &t = staging.TagData[r];
        TagData2Record &u = staging.TagData2[r];
        // Only a tag's own record carries a scope (the module tags' records
        // aside, which name their member).
        if (t.Name.isEmpty()) {
            if (!u.Scope.isEmpty() && t.Depth.isEmpty() && u.MemberName.isEmpty()) {
                t = {};
                u = {};
            }
            continue;
        }
        const bool array = !t.Dimensions.trimmed().isEmpty();
        if ((array || !isAtomicType(t.DataType)) && !u.Value.isEmpty() && u.Value != kStructValue)
            u.Value.clear();
    }
}

void IOTags(StagingRecords &staging)
{
    std::size_t k = staging.upperBound();
    bool first = true;
    for (const IoRecord &io : kIoRecords) {
        if (!first)
            k = staging.grow();
        first = false;
        TagDataRecord &t = staging.TagData[k];
        TagData2Record &u = staging.TagData2[k];
        t.Name = QString::fromLatin1(io.name);
        t.DataType = QString::fromLatin1(io.dataType);
        u.MemberName = QString::fromLatin1(io.member);
        u.MemberType = QString::fromLatin1(io.memberType);
        u.MemberRadix = QString::fromLatin1(io.radix);
        u.Value = QString::fromLatin1(io.value);
        u.Scope = kControllerScope;
    }
    staging.grow();
}

void DescrsToProgAttrs(StagingRecords &staging, const std::vector<TypeDescription> &aoiDefinitions,
                       const std::vector<TypeDescription> &udtTypes)
{
    // Last match wins: a user-defined type after an instruction of that name.
    std::unordered_map<QString, QString> typeDescription;
    for (const TypeDescription &d : aoiDefinitions)
        typeDescription[d.name] = d.description;
    for (const TypeDescription &d : udtTypes)
        typeDescription[d.name] = d.description;

    const std::size_t count = staging.readable();
    for (std::size_t i = 0; i < count; ++i) {
        TagDataRecord &t = staging.TagData[i];
        if (t.DataType.isEmpty() || !t.Description.isEmpty())
            continue;
        const auto it = typeDescription.find(t.DataType);
        if (it != typeDescription.end())
            t.Description = it->second;
    }

    // An alias takes the values of its target as they stand when the alias
    // record is reached, so index order decides chains of aliases.
    std::unordered_map<QString, std::size_t> lastByName;
    for (std::size_t i = 0; i < count; ++i)
        if (!staging.TagData[i].Name.isEmpty())
            lastByName[staging.TagData[i].Name] = i;
    for (std::size_t i = 0; i < count; ++i) {
        TagDataRecord &t = staging.TagData[i];
        if (t.AliasFor.isEmpty())
            continue;
        const auto it = lastByName.find(t.AliasFor);
        if (it == lastByName.end())
            continue;
        const TagDataRecord &target = staging.TagData[it->second];
        // A description the student gave the alias itself is kept, as for
        // tags of a described type.
        if (t.Description.isEmpty())
            t.Description = target.Description;
        t.DataType = target.DataType;
    }
}

QString bitComment(const std::vector<std::pair<QString, QString>> &comments, int bit)
{
    // Asked for every bit row of every integer tag, nearly all without comments.
    if (comments.empty())
        return {};
    const QString operand = u'.' + QString::number(bit);
    for (const auto &[op, text] : comments)
        if (op == operand)
            return text;
    return {};
}

} // namespace varnholt
