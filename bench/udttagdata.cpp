// The plain data of 1,000 tags of a data type as a save builds it: the
// save's image builder (InstanceImages, the one the project writer uses)
// loading each tag from a tag database file opened as the program opens its
// own, and imaging it. The type has 20 members: a TIMER, a DINT[10] and 18
// atomic ones; every integer member and element carries its 32 bit rows,
// as the tag database stores them. Target: under 300 ms for the 1,000 tags.

#include "bench/benchdb.h"
#include "bench/instanceimages.h"
#include "simulator/files/project/structuredtagwriter.h"
#include "simulator/state/simulator.h"
#include "tests/simulator/aoi/aoiimagefixture.h"

#include "bench/benchrun.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace varnholt;
using namespace imagefixture;

constexpr int kTags = 1000;
// The rows are stored under this scope and TagSource is given the same one; the two have to agree.
const QString kScope = QStringLiteral("CONTRFLAGX45BZ");

// Appends a header row and then one row per member. fillTags reads members from index 2, which
// counts on UDTData already holding one row before the header is pushed.
void defineMachine(TypeTables &t)
{
    static const char *const kinds[] = {"DINT", "BOOL", "INT", "REAL", "SINT", "DINT"};
    static std::vector<std::string> names;
    // The list is static and outlives the call, so it is emptied for the next run of the
    // benchmark.
    names.clear();
    for (int i = 0; i < 18; ++i)
        names.push_back("M" + std::to_string(i));
    UDTRow header;
    header[udtfield::Name] = QStringLiteral("Machine");
    t.UDTData.push_back(header);
    auto add = [&t](const QString &name, const QString &type, const QString &dims) {
        UDTRow row;
        row[udtfield::MemberName] = name;
        row[udtfield::DataType] = type;
        row[udtfield::Dimensions] = dims;
        row[udtfield::Radix] = QStringLiteral("Decimal");
        t.UDTData.push_back(row);
    };
    add(QStringLiteral("Delay"), QStringLiteral("TIMER"), QStringLiteral("0"));
    // The length stands in the type as well as in the dimensions; fillTags recognises the array by
    // the type's "DINT[" prefix.
    add(QStringLiteral("Hist"), QStringLiteral("DINT[10]"), QStringLiteral("10"));
    // Eighteen members over six kinds make three rounds: six DINT, since it is listed twice, and
    // three each of BOOL, INT, REAL and SINT.
    for (int i = 0; i < 18; ++i)
        add(QString::fromStdString(names[std::size_t(i)]), QString::fromLatin1(kinds[i % 6]), QStringLiteral("0"));
}

// The rows of every tag, as the tag database holds them after an open.
bool fillTags(platform::db::Database &db, const TypeTables &t)
{
    platform::db::Transaction tx(db);
    // Stores one row in the table of nesting level l, 0 to 3. root is the tag itself and parent
    // the path directly above; level 0 uses neither, and level 1 only parent, because there the
    // two are the same.
    auto level = [&db](int l, const QString &path, const QString &root, const QString &parent, const QString &type,
                       const QString &value) {
        static const char *const sql[] = {
            "INSERT INTO Table00 (Tagname, Name0, ProgName0, DataType0, Value0) VALUES (?1, ?1, ?2, ?3, ?4)",
            "INSERT INTO Table01 (Col1, Name1, PrevCol0, ProgName1, DataType1, Value1, Style1) "
            "VALUES (?1, ?1, ?5, ?2, ?3, ?4, 'Decimal')",
            "INSERT INTO Table02 (Col2, Name2, PrevC0, PrevCol1, ProgName2, DataType2, Value2, Style2) "
            "VALUES (?1, ?1, ?5, ?6, ?2, ?3, ?4, 'Decimal')",
            "INSERT INTO Table03 (Col3, Name3, PrevCl0, PrevCol2, ProgName3, DataType3, Value3, Style3) "
            "VALUES (?1, ?1, ?5, ?6, ?2, ?3, ?4, 'Decimal')",
        };
        const QString text = QString::fromLatin1(sql[l]);
        // The statements take four, five or six values, hence the three calls. At level 1 the
        // fifth value is the parent, at levels 2 and 3 it is the root and the parent comes sixth.
        return bool(l == 0   ? db.exec(text, {path, kScope, type, value})
                    : l == 1 ? db.exec(text, {path, kScope, type, value, parent})
                             : db.exec(text, {path, kScope, type, value, root, parent}));
    };
    // l is the level of the bit rows, one below the integer at path. Mach0.M0 gets Mach0.M0.0 to
    // Mach0.M0.31 with itself as parent; INT and SINT get 32 rows as well.
    auto bits = [&](int l, const QString &path, const QString &root) {
        for (int b = 0; b < 32; ++b)
            if (!level(l, path + u'.' + QString::number(b), root, path, QStringLiteral("BOOL"), QStringLiteral("0")))
                return false;
        return true;
    };
    // One tag takes 804 rows: 1 for itself, 70 for the timer (1 + 5 + 2 x 32), 331 for the array
    // (1 + 10 + 10 x 32) and 402 for the atomic members (18 + 12 x 32).
    for (int i = 0; i < kTags; ++i) {
        const QString tag = QStringLiteral("Mach%1").arg(i);
        if (!level(0, tag, tag, {}, QStringLiteral("Machine"), {}))
            return false;
        for (std::size_t r = 2; r < t.UDTData.size(); ++r) {
            const QString name = t.UDTData[r][udtfield::MemberName], type = t.UDTData[r][udtfield::DataType];
            const QString path = tag + u'.' + name;
            if (type == u"TIMER") {
                if (!level(1, path, tag, tag, type, {}))
                    return false;
                for (const char *m : {"PRE", "ACC", "EN", "TT", "DN"}) {
                    // The first letter is enough to tell the DINT members PRE and ACC from the
                    // BOOL members EN, TT and DN.
                    const bool dint = m[0] == 'P' || m[0] == 'A';
                    const QString mp = path + u'.' + QString::fromLatin1(m);
                    if (!level(2, mp, tag, path, dint ? QStringLiteral("DINT") : QStringLiteral("BOOL"),
                               QString::number(i % 7)) ||
                        (dint && !bits(3, mp, tag)))
                        return false;
                }
            } else if (type.startsWith(u"DINT[")) {
                if (!level(1, path, tag, tag, type, {}))
                    return false;
                for (int e = 0; e < 10; ++e) {
                    const QString ep = path + u'[' + QString::number(e) + u']';
                    // The value differs by tag and element: Mach3.Hist[4] holds 12.
                    if (!level(2, ep, tag, path, QStringLiteral("DINT"), QString::number(e * i)) || !bits(3, ep, tag))
                        return false;
                }
            } else {
                // REAL and BOOL members get no bit rows.
                const bool integer = type == u"DINT" || type == u"INT" || type == u"SINT";
                if (!level(1, path, tag, tag, type, type == u"REAL" ? QStringLiteral("1.5") : QStringLiteral("1")) ||
                    (integer && !bits(2, path, tag)))
                    return false;
            }
        }
    }
    return bool(tx.commit());
}

void BM_UDTTagImages(benchmark::State &state)
{
    bench::BenchDb file;
    if (!file.ok) {
        state.SkipWithError("no tag database file");
        return;
    }
    Simulator sim;
    // Has to come before fillTags, which walks these member rows to decide what to store.
    defineMachine(sim.Types);
    if (!fillTags(file.db, sim.Types)) {
        state.SkipWithError("the tags could not be stored");
        return;
    }
    const TagSource src{file.db, kScope};
    std::vector<QString> names;
    // The same name pattern as in fillTags, so each name has its stored rows.
    for (int i = 0; i < kTags; ++i)
        names.push_back(QStringLiteral("Mach%1").arg(i));

    // The state is handed on and there is no timing loop here; everything above is preparation,
    // done anew each time the benchmark function is called.
    bench::imageTags(state, sim, src, QStringLiteral("Machine"), names);
}
BENCHMARK(BM_UDTTagImages)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);

} // namespace

VARNHOLT_BENCHMARK_MAIN();
