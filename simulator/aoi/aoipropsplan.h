#pragma once
// The row plan of one definition: its parameters and the rows of its local
// tags, walked once from the definition tables and then stamped out for
// every instance and element. The rebuild after a read and the records of a
// new tag emit the same plan; where they differ (element paths, the member
// rows of a TIMER inside a structured local tag) a policy says so.

#include "simulator/aoi/aoiprops.h"

#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace varnholt::aoi {

enum class PlanPolicy {
    Rebuild, // every element row has its path; TIMER, COUNTER and CONTROL expanded at any depth
    NewTag,  // element rows without a path; such members of a structured local tag copied as stored
};

// One AOIInstanceTags row of a local tag, relative to the instance: suffix
// follows the instance name in the path (".Tmr.PRE"); empty suffix: no path.
struct PlannedTagRow {
    InstanceTagRow row{};
    QString suffix;
    bool own = false; // a local tag's own row: gets the instruction and instance names
};

struct ParameterPlan {
    const AOIParRow *row = nullptr;
    bool required = false;
    bool visible = false;
    QString usage;
};

struct DefinitionPlan {
    QString name;
    std::vector<ParameterPlan> parameters; // in AOIPars order
    std::map<QString, std::size_t> byName; // first parameter of each name
    std::vector<PlannedTagRow> locals;

    [[nodiscard]] const ParameterPlan *parameter(const QString &member) const;
    // Appends the local-tag rows of one instance (or element) named instance.
    void emitLocals(InstanceRowWriter &out, const QString &instance) const;
};

[[nodiscard]] DefinitionPlan planDefinition(const TypeTables &types, const QString &aoi, PlanPolicy policy);

// The plans of one operation, each definition walked once.
class PlanCache {
public:
    PlanCache(const TypeTables &types, PlanPolicy policy) : m_types(types), m_policy(policy) {}
    const DefinitionPlan &operator()(const QString &aoi);

private:
    const TypeTables &m_types;
    PlanPolicy m_policy;
    std::map<QString, std::unique_ptr<DefinitionPlan>> m_plans;
};

// The names of the elements an instance of that dimension text has: the
// base name for an empty text or one that is no dimension; base[0] ...
// base[n-1] for a number n above 0 (base[0] for 0 or less); every element,
// last subscript fastest, for several dimensions ("2 3": base[0,0] ...
// base[1,2]).
[[nodiscard]] QStringList elementNames(const QString &base, const QString &dims);
// The position of the subscripts index ("[1,2]", no blanks) among
// elementNames(QString(), dims), worked out from the numbers without
// listing the names, so a lookup of each element of a long array does not
// list the whole array every time; nothing when no element has that name.
[[nodiscard]] std::optional<qsizetype> elementPosition(const QString &dims, const QString &index);

} // namespace varnholt::aoi
