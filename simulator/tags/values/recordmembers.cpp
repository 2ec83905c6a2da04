#include "simulator/tags/values/recordmembers.h"

#include <initializer_list>
#include <utility>

namespace varnholt::values {

namespace {

RecordMember find(const QString &m, std::initializer_list<std::pair<const char *, std::int32_t *>> numbers,
                  std::initializer_list<std::pair<const char *, QString *>> texts)
{
    for (const auto &[name, field] : numbers)
        if (m == QLatin1String(name))
            return {field, nullptr};
    for (const auto &[name, field] : texts)
        if (m == QLatin1String(name))
            return {nullptr, field};
    return {};
}

} // namespace

RecordMember memberOf(TimerRecord &r, const QString &m)
{
    return find(m, {{"PRE", &r.PRE}, {"ACC", &r.ACC}}, {{"EN", &r.EN}, {"TT", &r.TT}, {"DN", &r.DN}});
}

RecordMember memberOf(CounterRecord &r, const QString &m)
{
    return find(m, {{"PRE", &r.PRE}, {"ACC", &r.ACC}},
                {{"CU", &r.CU}, {"CD", &r.CD}, {"DN", &r.DN}, {"OV", &r.OV}, {"UN", &r.UN}});
}

RecordMember memberOf(ControlRecord &r, const QString &m)
{
    return find(m, {{"LEN", &r.LEN}, {"POS", &r.POS}},
                {{"EN", &r.EN}, {"EU", &r.EU}, {"DN", &r.DN}, {"EM", &r.EM}, {"ER", &r.ER}, {"UL", &r.UL},
                 {"IN", &r.IN}, {"FD", &r.FD}});
}

} // namespace varnholt::values
