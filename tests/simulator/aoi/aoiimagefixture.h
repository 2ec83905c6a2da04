#pragma once
// Small definition tables for the raw data image tests: parameters, local
// tags with their member and element rows, data types, and the instance
// records that copy a definition for one tag.

#include "simulator/state/projecttables.h"
#include "simulator/state/tablefields.h"

#include <QString>
#include <QStringList>

#include <array>
#include <initializer_list>
#include <utility>
#include <vector>

namespace imagefixture {

using varnholt::AOIParRow;
using varnholt::AOITagRow;
using varnholt::TextTable;
using varnholt::TypeTables;
namespace aoitagfield = varnholt::aoitagfield;
namespace defnfield = varnholt::defnfield;
namespace parfield = varnholt::parfield;
namespace propfield = varnholt::propfield;
namespace instfield = varnholt::instfield;
namespace udtfield = varnholt::udtfield;
using varnholt::UDTRow;

inline QString s(const char *text) { return QString::fromUtf8(text); }

inline AOIParRow par(const char *aoi, const char *name, const char *type, const char *value = "0",
                     const char *usage = "Input")
{
    AOIParRow r;
    r[parfield::Owner] = s(aoi);
    r[parfield::Name] = s(name);
    r[parfield::DataType] = s(type);
    r[parfield::Radix] = s("Decimal");
    r[parfield::Usage] = s(usage);
    r[parfield::Value] = s(value);
    return r;
}

// A local tag's own row.
inline AOITagRow local(const char *aoi, const char *name, const char *type, const char *value = "0",
                       const char *dims = "")
{
    AOITagRow r;
    r[aoitagfield::Owner] = s(aoi);
    r[aoitagfield::Name] = s(name);
    r[aoitagfield::DataType] = s(type);
    r[aoitagfield::Dimensions] = s(dims);
    r[aoitagfield::Value] = s(value);
    return r;
}

// A member row (no owner).
inline AOITagRow member(const char *name, const char *type, const char *value = "0", const char *dims = "")
{
    AOITagRow r = local("", name, type, value, dims);
    return r;
}

// An element row: its subscript and value, no type.
inline AOITagRow element(const char *index, const char *value = "0")
{
    AOITagRow r;
    r[aoitagfield::Value] = s(value);
    r[aoitagfield::Index] = s(index);
    return r;
}

inline void defineAOI(TypeTables &t, const char *name, std::vector<AOIParRow> pars, std::vector<AOITagRow> tags = {},
                      bool system = true)
{
    varnholt::AOIDefnRow d;
    d[defnfield::Name] = s(name);
    t.AOIDefns.appendRows({d});
    std::vector<AOIParRow> all;
    if (system) {
        all.push_back(par(name, "EnableIn", "BOOL", "1"));
        all.push_back(par(name, "EnableOut", "BOOL", "0", "Output"));
    }
    all.insert(all.end(), pars.begin(), pars.end());
    t.AOIPars.appendRows(all);
    if (!tags.empty())
        t.AOITags.appendRows(tags);
}

// A data type with (name, type, dims) members.
inline void defineUDT(TypeTables &t, const char *name, std::initializer_list<std::array<const char *, 3>> members)
{
    UDTRow header;
    header[udtfield::Name] = s(name);
    t.UDTData.push_back(header);
    for (const auto &m : members) {
        UDTRow row;
        row[udtfield::MemberName] = s(m[0]);
        row[udtfield::DataType] = s(m[1]);
        row[udtfield::Dimensions] = s(m[2]);
        t.UDTData.push_back(row);
    }
}

// The rows of the five TIMER members after a TIMER row.
inline std::vector<AOITagRow> timerMembers(const char *pre, const char *acc, const char *en, const char *tt,
                                           const char *dn)
{
    return {member("PRE", "DINT", pre), member("ACC", "DINT", acc), member("EN", "BOOL", en), member("TT", "BOOL", tt),
            member("DN", "BOOL", dn)};
}

inline std::vector<AOITagRow> rows(std::initializer_list<std::vector<AOITagRow>> parts)
{
    std::vector<AOITagRow> out;
    for (const auto &p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// The instance records of tag for the definition aoi: its parameter rows
// with the definition's defaults (or the values given by name), and a copy
// of its local tag rows with the instance tag text on each own row.
struct Records {
    TextTable<23> props{1};
    TextTable<15> tags{1};

    void add(const TypeTables &t, const char *aoi, const char *tag,
             std::initializer_list<std::pair<const char *, const char *>> values = {})
    {
        for (std::size_t i = 1; i < t.AOIPars.dataEnd(); ++i) {
            if (t.AOIPars[i][parfield::Owner] != s(aoi))
                continue;
            varnholt::TextRow<23> r = t.AOIPars[i];
            r[propfield::Instance] = s(tag);
            for (const auto &[name, value] : values)
                if (r[parfield::Name] == s(name))
                    r[parfield::Value] = s(value);
            props.push_back(r);
        }
        bool inside = false;
        for (std::size_t i = 1; i < t.AOITags.dataEnd(); ++i) {
            if (!t.AOITags[i][aoitagfield::Owner].isEmpty())
                inside = t.AOITags[i][aoitagfield::Owner] == s(aoi);
            if (!inside)
                continue;
            varnholt::TextRow<15> r = t.AOITags[i];
            if (!r[aoitagfield::Owner].isEmpty())
                r[instfield::Instance] = s(tag);
            tags.push_back(r);
        }
    }
    // The value of the instance local tag row whose name (own or member) is
    // name, the n-th such row of the tag (0 first).
    void setLocal(const char *tag, const char *name, const char *value, int n = 0)
    {
        bool inside = false;
        for (auto &r : tags) {
            if (!r[instfield::Aoi].isEmpty())
                inside = r[instfield::Instance] == s(tag);
            if (inside && r[instfield::Path] == s(name) && n-- == 0) {
                r[instfield::Value] = s(value);
                return;
            }
        }
    }
};

} // namespace imagefixture
