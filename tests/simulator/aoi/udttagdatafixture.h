#pragma once
// A tag database with the rows of structured tags, and the records of a
// loaded tag as a test writes them, for the tests of the data of tags of a
// data type.

#include "simulator/aoi/udttagdata.h"
#include "tests/simulator/aoi/aoiimagefixture.h"
#include "tests/support/tagdbfixture.h"

#include <QStringList>

#include <initializer_list>
#include <string>

namespace udtfixture {

using varnholt::aoi::UDTTagData;
using varnholt::aoi::UDTTagRecord;

inline const QString kController = QStringLiteral("CONTRFLAGX45BZ");

// The components of a path: "Line.T.PRE" is Line, .T, .PRE; "Motors[3].X"
// is Motors, [3], .X.
inline QStringList components(const QString &path)
{
    QStringList out;
    qsizetype start = 0;
    for (qsizetype i = 1; i <= path.size(); ++i)
        if (i == path.size() || path[i] == u'.' || path[i] == u'[') {
            out << path.mid(start, i - start);
            start = i;
        }
    return out;
}

class UDTDb : public varnholt::testing::TagDbFixture {
protected:
    // The row of path (its level from its components) with its base tag and
    // parent, in scope.
    void put(const QString &path, const QString &type, const QString &value = {}, const QString &scope = kController,
             const QString &style = QStringLiteral("Decimal"))
    {
        const QStringList parts = components(path);
        const int level = int(parts.size()) - 1;
        const QString root = parts.front();
        const QString parent = path.left(path.size() - parts.back().size());
        static const char *const sql[] = {
            "INSERT INTO Table00 (Tagname, Name0, ProgName0, DataType0, Value0, Style0) "
            "VALUES (?1, ?1, ?2, ?3, ?4, ?5)",
            "INSERT INTO Table01 (Col1, PrevCol0, ProgName1, DataType1, Value1, Style1) "
            "VALUES (?1, ?6, ?2, ?3, ?4, ?5)",
            "INSERT INTO Table02 (Col2, PrevC0, PrevCol1, ProgName2, DataType2, Value2, Style2) "
            "VALUES (?1, ?6, ?7, ?2, ?3, ?4, ?5)",
            "INSERT INTO Table03 (Col3, PrevCl0, PrevCol2, ProgName3, DataType3, Value3, Style3) "
            "VALUES (?1, ?6, ?7, ?2, ?3, ?4, ?5)",
            "INSERT INTO Table04 (Col4, PCol0, PCol3, ProgName4, DataType4, Value4, Style4) "
            "VALUES (?1, ?6, ?7, ?2, ?3, ?4, ?5)",
        };
        ASSERT_LE(level, 4) << path.toStdString();
        const QString text = QString::fromLatin1(sql[level]);
        const platform::db::Status done = level == 0   ? db.exec(text, {path, scope, type, value, style})
                                          : level == 1 ? db.exec(text, {path, scope, type, value, style, parent})
                                                       : db.exec(text, {path, scope, type, value, style, root, parent});
        ASSERT_TRUE(done) << path.toStdString() << " " << done.error.toStdString();
    }

    // An integer row with its 32 bit rows beneath it.
    void putWithBits(const QString &path, const QString &type, const QString &value,
                     const QString &scope = kController)
    {
        put(path, type, value, scope);
        for (int b = 0; b < 32; ++b)
            put(path + u'.' + QString::number(b), QStringLiteral("BOOL"), QStringLiteral("0"), scope);
    }

    void putTimer(const QString &path, const char *pre, const char *acc, const char *en, const char *tt,
                  const char *dn, const QString &scope = kController)
    {
        put(path, QStringLiteral("TIMER"), {}, scope);
        put(path + QStringLiteral(".PRE"), QStringLiteral("DINT"), QString::fromUtf8(pre), scope);
        put(path + QStringLiteral(".ACC"), QStringLiteral("DINT"), QString::fromUtf8(acc), scope);
        put(path + QStringLiteral(".EN"), QStringLiteral("BOOL"), QString::fromUtf8(en), scope);
        put(path + QStringLiteral(".TT"), QStringLiteral("BOOL"), QString::fromUtf8(tt), scope);
        put(path + QStringLiteral(".DN"), QStringLiteral("BOOL"), QString::fromUtf8(dn), scope);
    }
};

// A record written in a test: depth, name, type, dims, value.
struct Rec {
    int depth;
    const char *name;
    const char *type;
    const char *dims = "";
    const char *value = "";
};

inline UDTTagData records(std::initializer_list<Rec> recs)
{
    UDTTagData out;
    for (const Rec &r : recs) {
        UDTTagRecord rec;
        rec.depth = r.depth;
        rec.name = QString::fromUtf8(r.name);
        rec.type = QString::fromUtf8(r.type);
        rec.dims = QString::fromUtf8(r.dims);
        rec.value = QString::fromUtf8(r.value);
        if (const qsizetype open = rec.name.indexOf(u'['); open >= 0)
            rec.subscript = rec.name.mid(open);
        out.records.push_back(rec);
    }
    return out;
}

// One line per record: depth, name, type, dims, subscript, value, marker.
inline std::string dump(const UDTTagData &data)
{
    std::string out;
    for (const UDTTagRecord &r : data.records)
        out += std::to_string(r.depth) + " " + r.name.toStdString() + " " + r.type.toStdString() + " [" +
               r.dims.toStdString() + "] " + (r.subscript.isEmpty() ? std::string() : r.subscript.toStdString() + " ") +
               "=" + r.value.toStdString() + " " +
               r.marker.toStdString() + "\n";
    return out;
}

} // namespace udtfixture
