#pragma once
// Small builders for the member-row tests: the stored rows of local tags in
// AOITags and user types in UDTData. The definition grid built from rows is
// tests/simulator/aoi/windows/aoiwindow/membergridfixture.h.

#include "simulator/aoi/blocknav.h"
#include "simulator/aoi/memberrows.h"
#include "simulator/state/projecttables.h"

#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <vector>

namespace varnholt::aoi::testing {

// Appends AOITags rows; finish() adds the spare row.
class TagRows {
public:
    explicit TagRows(TypeTables &types) : m_t(types.AOITags) {}

    TagRows &tag(const QString &aoi, const QString &name, const QString &type, const QString &dims = {},
                 const QString &value = {}, const QString &radix = {}, const QString &description = {})
    {
        AOITagRow r{};
        r[tagfield::Owner] = aoi;
        r[tagfield::Name] = name;
        r[tagfield::DataType] = type;
        r[tagfield::Dimensions] = dims;
        r[tagfield::Value] = value;
        r[tagfield::Radix] = radix;
        r[tagfield::Description] = description;
        m_t.push_back(r);
        return *this;
    }
    TagRows &element(const QString &index, const QString &value = {}, const QString &description = {})
    {
        AOITagRow r{};
        r[tagfield::Index] = index;
        r[tagfield::Value] = value;
        r[tagfield::Description] = description;
        m_t.push_back(r);
        return *this;
    }
    TagRows &member(const QString &name, const QString &type, const QString &value = {}, const QString &radix = {},
                    const QString &description = {}, const QString &dims = {})
    {
        AOITagRow r{};
        r[tagfield::Name] = name;
        r[tagfield::DataType] = type;
        r[tagfield::Value] = value;
        r[tagfield::Radix] = radix;
        r[tagfield::Description] = description;
        r[tagfield::Dimensions] = dims;
        m_t.push_back(r);
        return *this;
    }
    // The five member rows of a TIMER, values from pre and acc.
    TagRows &timer(const QString &pre, const QString &acc, const QString &preRadix = {})
    {
        member("PRE", "DINT", pre, preRadix).member("ACC", "DINT", acc);
        return member("EN", "BOOL", "0").member("TT", "BOOL", "0").member("DN", "BOOL", "1");
    }
    void finish() { m_t.push_back(AOITagRow{}); }

private:
    AOITagTable &m_t;
};

inline void addUdt(TypeTables &types, const QString &name,
                   const std::vector<std::array<QString, 3>> &members /* name, type, dims */)
{
    UDTRow head{};
    head[udtfield::Name] = name;
    types.UDTData.push_back(head);
    for (const auto &m : members) {
        UDTRow r{};
        r[udtfield::MemberName] = m[0];
        r[udtfield::DataType] = m[1];
        r[udtfield::Dimensions] = m[2];
        types.UDTData.push_back(r);
    }
}

} // namespace varnholt::aoi::testing
