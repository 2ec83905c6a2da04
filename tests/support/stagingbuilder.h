#pragma once
// Builds staging records the way the project file reader lays them out: a
// tag's own record, then its members and elements with their depth markers,
// the arrays always ending with an empty spare record.

#include "simulator/tags/loaders/stagingsteps.h"

#include <QString>

namespace varnholt::testing {

class StagingBuilder {
public:
    explicit StagingBuilder(StagingRecords &staging) : m_s(staging) {}

    struct Rec {
        TagDataRecord &t;
        TagData2Record &u;
    };

    // Writes into the spare record and adds a new spare after it.
    Rec add()
    {
        const std::size_t i = m_s.upperBound();
        m_s.grow();
        return {m_s.TagData[i], m_s.TagData2[i]};
    }

    // A scalar tag of an atomic type.
    Rec scalar(const QString &name, const QString &type, const QString &radix, const QString &value,
               const QString &scope)
    {
        Rec r = add();
        r.t.Name = name;
        r.t.DataType = type;
        r.t.Radix = radix;
        r.u.MemberType = type;
        r.u.MemberRadix = radix;
        r.u.Value = value;
        r.u.Scope = scope;
        return r;
    }

    // An array tag's own record (dims as the tag attribute gives them, "2 3").
    Rec array(const QString &name, const QString &type, const QString &dims, const QString &radix,
              const QString &scope)
    {
        Rec r = add();
        r.t.Name = name;
        r.t.DataType = type;
        r.t.Dimensions = dims;
        r.t.Radix = radix;
        r.u.MemberType = type;
        QString d = dims;
        r.u.MemberDims = d.replace(u' ', u',');
        r.u.MemberRadix = radix;
        r.u.Scope = scope;
        return r;
    }

    Rec structure(const QString &name, const QString &type, const QString &scope)
    {
        Rec r = add();
        r.t.Name = name;
        r.t.DataType = type;
        r.u.MemberType = type;
        r.u.Scope = scope;
        return r;
    }

    Rec element(int depth, const QString &index, const QString &value)
    {
        Rec r = add();
        r.t.Depth = marker(depth);
        r.u.Index = index;
        r.u.Value = value;
        return r;
    }

    Rec member(int depth, const QString &name, const QString &type, const QString &radix, const QString &value)
    {
        Rec r = add();
        r.t.Depth = marker(depth);
        r.u.MemberName = name;
        r.u.MemberType = type;
        r.u.MemberRadix = radix;
        r.u.Value = value;
        return r;
    }

    Rec memberArray(int depth, const QString &name, const QString &type, const QString &dims, const QString &radix,
                    const QString &value)
    {
        Rec r = member(depth, name, type, radix, value);
        r.u.MemberDims = dims;
        return r;
    }

    // A TIMER's five members.
    void timerMembers(int depth, const QString &pre, const QString &acc, const QString &dn)
    {
        member(depth, u"PRE"_qs, u"DINT"_qs, u"Decimal"_qs, pre);
        member(depth, u"ACC"_qs, u"DINT"_qs, u"Decimal"_qs, acc);
        member(depth, u"EN"_qs, u"BOOL"_qs, {}, u"0"_qs);
        member(depth, u"TT"_qs, u"BOOL"_qs, {}, u"0"_qs);
        member(depth, u"DN"_qs, u"BOOL"_qs, {}, dn);
    }

    // The members of a small structure at depth: "Level" DINT, a TIMER "Tm"
    // and "Arr", a member array of three DINTs holding 1, 2 and 3.
    void levelTimerArray(int depth, const QString &level, const QString &pre, const QString &acc)
    {
        member(depth, u"Level"_qs, u"DINT"_qs, u"Decimal"_qs, level);
        member(depth, u"Tm"_qs, u"TIMER"_qs, {}, kStructValue);
        timerMembers(depth + 1, pre, acc, u"0"_qs);
        memberArray(depth, u"Arr"_qs, u"DINT"_qs, u"3"_qs, u"Decimal"_qs, kStructValue);
        for (int e = 0; e < 3; ++e)
            element(depth + 1, QStringLiteral("[%1]").arg(e), QString::number(e + 1));
    }

    static QString marker(int depth) { return u"UDTMember"_qs + QString::number(depth); }

private:
    StagingRecords &m_s;
};

} // namespace varnholt::testing
