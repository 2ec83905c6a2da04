/*
 * Builds the staging records of a fixed, repeatable project in memory. generateProject walks the
 * tag numbers, choosing the kind of tag by n % 3 and its scope by n % 2, and the tag functions
 * append through one Writer to the same StagingRecords. A tag's own record comes first and its
 * member or element records follow directly, so the order of the calls matters. IOTags runs once,
 * after the last tag.
 */
#pragma once
// The generated project of the tag benchmarks: 10,000 tags, a third of them
// arrays or structures, about 150,000 rows once in the tag database.

#include "simulator/state/simulator.h"
#include "simulator/tags/loaders/stagingsteps.h"
#include "simulator/tags/loaders/tagloaders.h"

namespace varnholt::bench {

struct Writer {
    StagingRecords &s;
    // The index is taken before grow(), so the pair refers to the record at the old upper bound;
    // the grow() in generateProject provides the first one. Callers finish with one pair before
    // the next add(), so they do not depend on records staying in place.
    std::pair<TagDataRecord &, TagData2Record &> add()
    {
        const std::size_t i = s.upperBound();
        s.grow();
        return {s.TagData[i], s.TagData2[i]};
    }
    void member(const char *depth, const QString &name, const QString &type, const QString &value)
    {
        auto [t, u] = add();
        t.Depth = QString::fromLatin1(depth);
        u.MemberName = name;
        u.MemberType = type;
        u.MemberRadix = type == u"BOOL" ? QString() : QStringLiteral("Decimal");
        u.Value = value;
    }
};

// For n = 9 this gives an INT (9 % 5 = 4) with the value 1.
inline void scalarTag(Writer &w, int n, const QString &scope)
{
    static const char *const types[] = {"DINT", "REAL", "BOOL", "REAL", "INT"};
    const QString type = QString::fromLatin1(types[n % 5]);
    auto [t, u] = w.add();
    t.Name = QStringLiteral("Tag%1").arg(n);
    t.DataType = type;
    t.Radix = type == u"REAL" ? QStringLiteral("Float") : QStringLiteral("Decimal");
    u.MemberType = type;
    u.MemberRadix = t.Radix;
    u.Value = type == u"REAL" ? QStringLiteral("1.5") : QString::number(n % 2);
    u.Scope = scope;
}

// Called with n % 3 == 2, so n / 3 % 3 takes the shapes in turn: n = 2 is a TIMER, n = 5 an array
// of 5, n = 8 an array of 3, n = 11 a TIMER again.
inline void structuredTag(Writer &w, int n, const QString &scope)
{
    auto [t, u] = w.add();
    t.Name = QStringLiteral("Tag%1").arg(n);
    u.Scope = scope;
    switch (n / 3 % 3) {
    case 0: // a TIMER
        t.DataType = u.MemberType = QStringLiteral("TIMER");
        w.member("UDTMember2", QStringLiteral("PRE"), QStringLiteral("DINT"), QString::number(n));
        w.member("UDTMember2", QStringLiteral("ACC"), QStringLiteral("DINT"), QStringLiteral("0"));
        for (const char *m : {"EN", "TT", "DN"})
            w.member("UDTMember2", QString::fromLatin1(m), QStringLiteral("BOOL"), QStringLiteral("0"));
        break;
    default: { // a REAL array of 5 or 3 elements
        const int size = n / 3 % 3 == 1 ? 5 : 3;
        t.DataType = u.MemberType = QStringLiteral("REAL");
        t.Dimensions = u.MemberDims = QString::number(size);
        t.Radix = u.MemberRadix = QStringLiteral("Float");
        for (int e = 0; e < size; ++e) {
            auto [et, eu] = w.add();
            et.Depth = QStringLiteral("UDTMember2");
            eu.Index = QStringLiteral("[%1]").arg(e);
            eu.Value = QStringLiteral("0.25");
        }
        break;
    }
    }
}

inline StagingRecords generateProject()
{
    StagingRecords s;
    s.grow();
    Writer w{s};
    const QString program = QStringLiteral("MainProgram");
    for (int n = 0; n < 10000; ++n) {
        const QString &scope = n % 2 ? program : kControllerScope;
        if (n % 3 == 2)
            structuredTag(w, n, scope);
        else
            scalarTag(w, n, scope);
    }
    IOTags(s);
    return s;
}

} // namespace varnholt::bench
