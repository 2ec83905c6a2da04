// Generated projects through the program's own open and save: data types,
// Add-On Instructions with parameters of every usage and every spelling of
// their yes/no attributes, tags of every atomic type with values at the
// edges of their types (and beyond them), arrays, aliases, instruction tags
// and calls, TIMERs and COUNTERs given all, part or none of their data,
// and the shapes a save once changed untold: radixes in any letter case,
// ASCII ones with character literals, empty values, data type members given
// another type, calls with operands beyond their instruction's, REALs at
// their limits in every spelling, arrays of structures inside arrays of
// structures given in part, aliases with descriptions of their own, tags
// with the attributes the tag database keeps in a column of their own,
// arrays given as L5K text beside their decorated data, tags of a data type
// the file gives no data (their elements' and members' descriptions
// saved), an array member shown as ASCII in character literals, REAL -0.0.
// Each is opened as the open command opens it, saved (the save reading
// back what it wrote), opened
// again and saved again: the two saves are the same bytes, and every
// operand, value and attribute of the generated file is in the first save
// (a value its type cannot hold as the file had it, and told once at each
// open with its tag, line and column).
//
// Shapes the open refuses (a tag of dimension 0, two tag names that differ
// only in case, a tag nesting deeper than a tag holds) are put into each
// generated file in turn: the open refuses it with the reason.
//
// The seeds are fixed, so a failure names its seed and shows the generated
// file; VARNHOLT_ROUNDTRIP_SEED=<n> runs that seed alone.

#include "platform/xml/xmldocument.h"
#include "simulator/ladder/model/ladderload.h"
#include "simulator/files/project/projectreader.h"
#include "simulator/files/project/projectwriter.h"
#include "simulator/tags/typetables/savedsize.h"
#include "simulator/files/project/tagtablesstore.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/db/schema.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/tempfolder.h"

#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string_view>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

namespace varnholt::testing {
namespace {

using platform::xml::Node;

// ---- the student's view of a value text, independent of the reader ----------

int widthOf(const QString &type)
{
    return type == u"SINT" ? 8 : type == u"INT" ? 16 : type == u"DINT" ? 32 : 1;
}

// The REAL nearest to v, rounded in double: up to half a step past the
// largest is the largest (a float cast of it would be undefined).
double asReal(double v)
{
    constexpr double kPastLargest = 0x1.ffffffp+127;
    if (std::fabs(v) >= kPastLargest)
        return v;
    if (std::fabs(v) > double(FLT_MAX))
        return v < 0 ? -double(FLT_MAX) : double(FLT_MAX);
    return double(float(v));
}

// The bit pattern of a character literal of full width ("'$00$00$00A'"):
// each character its code, "$" and two hexadecimal digits a byte.
std::optional<quint64> asciiPattern(const QString &t)
{
    if (t.size() < 2 || !t.startsWith(u'\'') || !t.endsWith(u'\''))
        return std::nullopt;
    quint64 pattern = 0;
    for (qsizetype i = 1; i + 1 < t.size(); ++i) {
        int byte = t[i].unicode();
        if (t[i] == u'$') {
            bool ok = false;
            byte = t.mid(i + 1, 2).toInt(&ok, 16);
            if (!ok)
                return std::nullopt;
            i += 2;
        }
        pattern = pattern << 8 | quint64(byte & 0xFF);
    }
    return pattern;
}

// The value a text stands for in type: decimal as written, a radix text or
// a character literal as the bit pattern of the type's width. Nothing for
// a text that is none.
std::optional<double> meaning(const QString &text, const QString &type)
{
    const QString t = text.trimmed();
    if (const std::optional<quint64> literal = asciiPattern(t)) {
        const int w = widthOf(type);
        const quint64 top = quint64(1) << (w - 1);
        return *literal >= top ? double(qint64(*literal) - qint64(top << 1)) : double(*literal);
    }
    for (const auto &[prefix, radix] : {std::pair{"16#", 16}, std::pair{"8#", 8}, std::pair{"2#", 2}}) {
        if (!t.startsWith(QLatin1String(prefix)))
            continue;
        QString digits = t.mid(qsizetype(std::strlen(prefix)));
        digits.remove(u'_');
        bool ok = false;
        const quint64 u = digits.toULongLong(&ok, radix);
        if (!ok)
            return std::nullopt;
        const int w = widthOf(type);
        if (w == 1)
            return double(u);
        const quint64 top = quint64(1) << (w - 1);
        return u >= top ? double(qint64(u) - qint64(top << 1)) : double(u);
    }
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return type == u"REAL" ? asReal(v) : v;
}

// A text that begins as a tag name does: in an instruction's record it names
// the tag a parameter is bound to.
bool namesATag(const QString &text)
{
    return !text.isEmpty() && (text.front().isLetter() || text.front() == u'_');
}

// ---- the generator ---------------------------------------------------------------

struct Random {
    std::mt19937 engine;
    explicit Random(unsigned seed) : engine(seed) {}
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(engine); }
    bool chance(int percent) { return below(100) < percent; }
    template <class T>
    const T &of(const std::vector<T> &items) { return items[std::size_t(below(int(items.size())))]; }
};

const QStringList kAtomic{u"BOOL"_qs, u"SINT"_qs, u"INT"_qs, u"DINT"_qs, u"REAL"_qs};

// Values each type holds, its edges first.
const std::map<QString, std::vector<double>> kEdges{
    {u"BOOL"_qs, {0, 1}},
    {u"SINT"_qs, {-128, 127, -1, 0, 5}},
    {u"INT"_qs, {-32768, 32767, -1, 0, 300}},
    {u"DINT"_qs, {-2147483648.0, 2147483647.0, -1, 0, 70000}},
    // The largest REAL, the one below it and the smallest subnormal too.
    {u"REAL"_qs, {0, -0.0, 1.5, -2, 0.1, 3.402823e38, -3.402823e38, 1.401298e-45, -1e-10, 123456.789, double(FLT_MAX),
                  -double(FLT_MAX), double(std::nextafter(FLT_MAX, 0.0f)), double(FLT_TRUE_MIN),
                  -double(FLT_TRUE_MIN)}},
};

// Texts no value of the type is, each as a file might hold it.
const std::map<QString, QStringList> kBeyond{
    {u"BOOL"_qs, {u"2"_qs, u"5"_qs}},
    {u"SINT"_qs, {u"128"_qs, u"-129"_qs, u"16#1FF"_qs, u"12.5"_qs, u"abc"_qs}},
    {u"INT"_qs, {u"40000"_qs, u"-32769"_qs, u"2#1_0000_0000_0000_0000"_qs}},
    {u"DINT"_qs, {u"4294967296"_qs, u"2147483648"_qs, u"-2147483649"_qs, u"16#1_0000_0000"_qs, u"1.5"_qs}},
    {u"REAL"_qs, {u"1e39"_qs, u"-1e39"_qs, u"1e-50"_qs, u"1.#QNAN"_qs, u"abc"_qs}},
};

QString radixDigits(quint64 pattern, int radix, int width)
{
    const int perDigit = radix == 16 ? 4 : radix == 8 ? 3 : 1;
    const int digits = (width + perDigit - 1) / perDigit;
    QString text = QString::number(pattern, radix).toUpper().rightJustified(digits, u'0');
    if (radix != 8)
        for (qsizetype at = text.size() - 4; at > 0; at -= 4)
            text.insert(at, u'_');
    return text;
}

// A text of value v of type, in one of the spellings a file may use.
QString spelled(Random &r, double v, const QString &type)
{
    if (type == u"REAL") {
        switch (r.below(5)) {
        case 0: return QString::number(v, 'g', 9);
        case 1: return QString::number(v, 'e', 8);
        case 2: return QString::number(v, 'E', 7); // "3.4028235E+38"
        case 3: // every digit of the largest
            if (std::fabs(v) >= 1)
                return QString::number(v, 'f', 1);
            [[fallthrough]];
        default: return QString::number(v, 'E', 6);
        }
    }
    if (type == u"BOOL")
        return QString::number(int(v));
    const int w = widthOf(type);
    const quint64 pattern = quint64(qint64(v)) & ((quint64(1) << w) - 1);
    switch (r.below(5)) {
    case 0: return u"16#"_qs + radixDigits(pattern, 16, w);
    case 1: return u"8#"_qs + QString::number(pattern, 8);
    case 2: return u"2#"_qs + radixDigits(pattern, 2, w);
    default: return QString::number(qint64(v));
    }
}

QString radixFor(Random &r, const QString &type)
{
    if (type == u"REAL")
        return r.chance(50) ? u"Float"_qs : u"Exponential"_qs;
    if (type == u"BOOL")
        return u"Decimal"_qs;
    static const std::vector<QString> kRadixes{u"Decimal"_qs, u"Hex"_qs, u"Octal"_qs, u"Binary"_qs};
    return r.of(kRadixes);
}

// Every spelling of a yes/no attribute a file may hold.
QString flagSpelling(Random &r, bool on)
{
    static const std::vector<QString> kOn{u"true"_qs, u"True"_qs, u"TRUE"_qs, u"1"_qs};
    static const std::vector<QString> kOff{u"false"_qs, u"False"_qs, u"FALSE"_qs, u"0"_qs};
    return r.of(on ? kOn : kOff);
}

struct Parameter {
    QString name, usage, type, radix;
    bool required = false, visible = false;
    QString requiredText, visibleText;
    QString defaultText; // Input and Output only
    bool defaultKept = false;
};

struct Definition {
    QString name;
    std::vector<Parameter> pars;
};

// What the generated file holds that the first save must hold too.
struct Expected {
    struct Value {
        QString type;
        QString text;
        bool kept = false; // no value of its type: written back as it stands
    };
    std::map<QString, Value> values; // "scope|path"
    std::map<QString, QString> memberTypes; // "scope|path" of instruction tag members -> DataType
    std::map<QString, QString> aliases; // "scope|tag" -> target
    std::map<QString, QString> aliasDescriptions; // "scope|tag" -> the alias's own description
    QStringList rungs; // every rung text of MainRoutine, in order
    std::map<QString, Parameter> parameters; // "aoi.parameter"
    // What each open tells: a fragment of its line, and how often the first
    // open and the open of the first save tell it.
    struct Told {
        int first = 0, again = 0;
    };
    std::map<QString, Told> told;
    // Texts the first save holds: attributes kept from the file, comments
    // of members a file gave no data.
    QStringList fragments;
};

class Generator {
public:
    explicit Generator(unsigned seed) : r(seed) {}

    QByteArray project(Expected &e)
    {
        m_e = &e;
        definitions();
        QString x;
        x += u"<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"_qs;
        x += u"<REZuzer5000Content SchemaRevision=\"1.0\" SoftwareRevision=\"17.00\" TargetName=\"Gen\" "
             "TargetType=\"Controller\" ContainsContext=\"false\" Owner=\"Student\" ExportDate=\"Thu Dec 17 10:00:00 "
             "2026\" ExportOptions=\"DecoratedData\">\r\n"_qs;
        x += u"<Controller Use=\"Target\" Name=\"Gen\" ProcessorType=\"5120-L63\" MajorRev=\"17\" MinorRev=\"2\" "
             "ProjectCreationDate=\"Wed Dec 16 09:30:05 2026\" LastModifiedDate=\"Thu Dec 17 10:00:00 2026\">\r\n"_qs;
        x += dataTypes();
        x += aoiSection();
        QString programTags, rungs;
        x += u"<Tags>\r\n"_qs + controllerTags() + u"</Tags>\r\n"_qs;
        programTags = tagsOf(u"MainProgram"_qs, 2 + r.below(3));
        rungs = mainRungs();
        x += u"<Programs>\r\n<Program Name=\"MainProgram\" TestEdits=\""_qs + flagSpelling(r, false)
             + u"\" MainRoutineName=\"MainRoutine\" Disabled=\""_qs + flagSpelling(r, false) + u"\">\r\n<Tags>\r\n"_qs
             + programTags + u"</Tags>\r\n<Routines>\r\n<Routine Name=\"MainRoutine\" Type=\"RLL\">\r\n<RLLContent>\r\n"_qs
             + rungs + u"</RLLContent>\r\n</Routine>\r\n</Routines>\r\n</Program>\r\n</Programs>\r\n"_qs;
        x += u"<Tasks>\r\n<Task Name=\"MainTask\" Type=\"CONTINUOUS\" Priority=\"10\" Watchdog=\"500\" "
             "DisableUpdateOutputs=\""_qs + flagSpelling(r, false) + u"\" InhibitTask=\""_qs + flagSpelling(r, false)
             + u"\">\r\n<ScheduledPrograms>\r\n<ScheduledProgram Name=\"MainProgram\"/>\r\n</ScheduledPrograms>\r\n"
               "</Task>\r\n</Tasks>\r\n"_qs;
        x += u"</Controller>\r\n</REZuzer5000Content>\r\n"_qs;
        return x.toUtf8();
    }

private:
    // A value of type: mostly one it holds, now and then a text beyond it.
    QString valueText(const QString &type, bool mayBeBeyond, bool &kept)
    {
        kept = mayBeBeyond && r.chance(12);
        if (kept)
            return r.of(std::vector<QString>(kBeyond.at(type).begin(), kBeyond.at(type).end()));
        return spelled(r, r.of(kEdges.at(type)), type);
    }

    void expectValue(const QString &scope, const QString &path, const QString &type, const QString &text, bool kept)
    {
        m_e->values[scope + u'|' + path] = {type, text, kept};
        if (kept)
            m_e->told[u"Tag '"_qs + path + u"' (line"_qs] = {1, 1};
    }

    void definitions()
    {
        const int count = 1 + r.below(2);
        for (int d = 0; d < count; ++d) {
            Definition def{QStringLiteral("Blk%1").arg(d + 1), {}};
            const int pars = 2 + r.below(4);
            static const std::vector<QString> kUsages{u"Input"_qs, u"Output"_qs, u"InOut"_qs};
            for (int p = 0; p < pars; ++p) {
                Parameter par;
                par.name = QStringLiteral("P%1").arg(p + 1);
                // Every definition has an InOut and a BOOL input; the rest is chance.
                par.usage = p == 0 ? u"InOut"_qs : p == 1 ? u"Input"_qs : r.of(kUsages);
                par.type = p == 1 ? u"BOOL"_qs : kAtomic[r.below(int(kAtomic.size()))];
                par.radix = radixFor(r, par.type);
                if (par.usage == u"InOut") {
                    par.required = true;
                    par.visible = true;
                    // Required "false" on an InOut is read as required, and told.
                    par.requiredText = flagSpelling(r, !r.chance(30));
                    if (par.requiredText.compare(u"false", Qt::CaseInsensitive) == 0
                        || par.requiredText == u"0")
                        m_e->told[QStringLiteral("AddOnInstructionDefinition '%1', Parameter '%2' (line")
                                      .arg(def.name, par.name)] = {1, 0};
                } else {
                    par.required = r.chance(60);
                    par.visible = par.required || r.chance(50);
                    par.requiredText = flagSpelling(r, par.required);
                    par.defaultText = valueText(par.type, true, par.defaultKept);
                    if (par.defaultKept)
                        m_e->told[QStringLiteral("AddOnInstructionDefinition '%1', Parameter '%2' (line")
                                      .arg(def.name, par.name)] = {1, 1};
                }
                par.visibleText = flagSpelling(r, par.visible);
                m_e->parameters[def.name + u'.' + par.name] = par;
                def.pars.push_back(par);
            }
            m_defs.push_back(def);
        }
    }

    QString dataTypes()
    {
        // One data type: a hidden host with a bit, then one member of each other atomic type.
        return u"<DataTypes>\r\n<DataType Name=\"Rec\" Family=\"NoFamily\" Class=\"User\">\r\n<Members>\r\n"
               "<Member Name=\"ZZZZZZZZZZRec0\" DataType=\"SINT\" Dimension=\"0\" Radix=\"Decimal\" Hidden=\""_qs
               + flagSpelling(r, true)
               + u"\"/>\r\n<Member Name=\"Flag\" DataType=\"BIT\" Dimension=\"0\" Radix=\"Decimal\" Hidden=\""_qs
               + flagSpelling(r, false)
               + u"\" Target=\"ZZZZZZZZZZRec0\" BitNumber=\"0\"/>\r\n"
                 "<Member Name=\"S\" DataType=\"SINT\" Dimension=\"0\" Radix=\"Hex\" Hidden=\"false\"/>\r\n"
                 "<Member Name=\"I\" DataType=\"INT\" Dimension=\"0\" Radix=\"Binary\" Hidden=\"false\"/>\r\n"
                 "<Member Name=\"N\" DataType=\"DINT\" Dimension=\"0\" Radix=\"Decimal\" Hidden=\"false\"/>\r\n"
                 "<Member Name=\"X\" DataType=\"REAL\" Dimension=\"0\" Radix=\"Float\" Hidden=\"false\"/>\r\n"
                 "</Members>\r\n</DataType>\r\n"
                 "<DataType Name=\"Box\" Family=\"NoFamily\" Class=\"User\">\r\n<Members>\r\n"
                 "<Member Name=\"In\" DataType=\"Rec\" Dimension=\"0\" Radix=\"NullType\" Hidden=\"false\"/>\r\n"
                 "</Members>\r\n</DataType>\r\n"
                 // An array of structures in a structure, for arrays of it;
                 // one more array of them nests deeper than a tag holds.
                 "<DataType Name=\"Cell\" Family=\"NoFamily\" Class=\"User\">\r\n<Members>\r\n"
                 "<Member Name=\"V\" DataType=\"DINT\" Dimension=\"0\" Radix=\"Decimal\" Hidden=\"false\"/>\r\n"
                 "<Member Name=\"W\" DataType=\"REAL\" Dimension=\"0\" Radix=\"Float\" Hidden=\"false\"/>\r\n"
                 "</Members>\r\n</DataType>\r\n"
                 "<DataType Name=\"Row\" Family=\"NoFamily\" Class=\"User\">\r\n<Members>\r\n"
                 "<Member Name=\"C\" DataType=\"Cell\" Dimension=\"2\" Radix=\"NullType\" Hidden=\"false\"/>\r\n"
                 "</Members>\r\n</DataType>\r\n"
                 "<DataType Name=\"Txt\" Family=\"NoFamily\" Class=\"User\">\r\n<Members>\r\n"
                 "<Member Name=\"V\" DataType=\"DINT\" Dimension=\"2\" Radix=\"ASCII\" Hidden=\"false\"/>\r\n"
                 "</Members>\r\n</DataType>\r\n"
                 "<DataType Name=\"Sheet\" Family=\"NoFamily\" Class=\"User\">\r\n<Members>\r\n"
                 "<Member Name=\"R\" DataType=\"Row\" Dimension=\"2\" Radix=\"NullType\" Hidden=\"false\"/>\r\n"
                 "</Members>\r\n</DataType>\r\n"_qs
               + nestedArrayTypes() + u"</DataTypes>\r\n"_qs;
    }

    // Arrays of arrays of types at the largest dimension a member takes:
    // Lvl0 holds just under the tag data's bound, each level above holds
    // the one below 32767 times, past what a type's size counts. Without a
    // tag of them they open and save as the file has them; a tag of one is
    // refused (refusedShapes).
    QString nestedArrayTypes()
    {
        QString x;
        const int levels = 2 + r.below(3);
        for (int level = 0; level < levels; ++level)
            x += QStringLiteral("<DataType Name=\"Lvl%1\" Family=\"NoFamily\" Class=\"User\">\r\n<Members>\r\n"
                                "<Member Name=\"V\" DataType=\"%2\" Dimension=\"32767\" Radix=\"%3\" "
                                "Hidden=\"false\"/>\r\n</Members>\r\n</DataType>\r\n")
                     .arg(level)
                     .arg(level == 0 ? u"DINT"_qs : QStringLiteral("Lvl%1").arg(level - 1),
                          level == 0 ? u"Decimal"_qs : u"NullType"_qs);
        return x;
    }

    QString aoiSection()
    {
        QString x = u"<AddOnInstructionDefinitions>\r\n"_qs;
        for (const Definition &d : m_defs) {
            x += QStringLiteral("<AddOnInstructionDefinition Name=\"%1\" Revision=\"1.0\" ExecutePrescan=\"%2\" "
                                "ExecutePostscan=\"%3\" ExecuteEnableInFalse=\"%4\" CreatedDate=\"2026-12-16T09:30:05.266Z\" "
                                "CreatedBy=\"student\" EditedDate=\"2026-12-17T10:00:00.266Z\" EditedBy=\"student\" "
                                "SoftwareRevision=\"v17.00\">\r\n<Parameters>\r\n")
                     .arg(d.name, flagSpelling(r, false), flagSpelling(r, false), flagSpelling(r, false));
            x += u"<Parameter Name=\"EnableIn\" TagType=\"Base\" DataType=\"BOOL\" Usage=\"Input\" Radix=\"Decimal\" "
                 "Required=\"false\" Visible=\"false\" ExternalAccess=\"Read Only\"/>\r\n"
                 "<Parameter Name=\"EnableOut\" TagType=\"Base\" DataType=\"BOOL\" Usage=\"Output\" Radix=\"Decimal\" "
                 "Required=\"false\" Visible=\"false\" ExternalAccess=\"Read Only\"/>\r\n"_qs;
            for (const Parameter &p : d.pars) {
                x += QStringLiteral("<Parameter Name=\"%1\" TagType=\"Base\" DataType=\"%2\" Usage=\"%3\" Radix=\"%4\" "
                                    "Required=\"%5\" Visible=\"%6\"")
                         .arg(p.name, p.type, p.usage, p.radix, p.requiredText, p.visibleText);
                if (p.defaultText.isEmpty()) {
                    x += u"/>\r\n"_qs;
                    continue;
                }
                x += QStringLiteral(">\r\n<DefaultData Format=\"Decorated\"><DataValue DataType=\"%1\" Radix=\"%2\" "
                                    "Value=\"%3\"/></DefaultData>\r\n</Parameter>\r\n")
                         .arg(p.type, p.radix, p.defaultText);
            }
            bool kept = false;
            const QString count = valueText(u"DINT"_qs, true, kept);
            if (kept)
                m_e->told[QStringLiteral("AddOnInstructionDefinition '%1', LocalTag 'Cnt' (line").arg(d.name)] = {1, 1};
            x += u"</Parameters>\r\n<LocalTags>\r\n<LocalTag Name=\"Cnt\" DataType=\"DINT\" Radix=\"Decimal\">"
                 "<DefaultData Format=\"Decorated\"><DataValue DataType=\"DINT\" Radix=\"Decimal\" Value=\""_qs
                 + count.toHtmlEscaped() + u"\"/></DefaultData></LocalTag>\r\n"_qs;
            // A local tag without default data holds its type's default.
            if (r.chance(60))
                x += QStringLiteral("<LocalTag Name=\"Bare\" DataType=\"%1\"/>\r\n")
                         .arg(kAtomic[r.below(int(kAtomic.size()))]);
            if (&d != &m_defs.front())
                x += nestedInstance(d, m_defs.front());
            x += u"</LocalTags>\r\n<Routines>\r\n<Routine Name=\"Logic\" Type=\"RLL\">\r\n"
                 "<RLLContent>\r\n<Rung Number=\"0\" Type=\"N\"><Text><![CDATA[MOV(Cnt,Cnt);]]></Text></Rung>\r\n"
                 "</RLLContent>\r\n</Routine>\r\n</Routines>\r\n</AddOnInstructionDefinition>\r\n"_qs;
        }
        return x + u"</AddOnInstructionDefinitions>\r\n"_qs;
    }

    // A local tag of another instruction's type, its members in its default:
    // one of another type than its parameter's is read as the parameter's.
    QString nestedInstance(const Definition &owner, const Definition &inner)
    {
        QString x = QStringLiteral("<LocalTag Name=\"Inner\" DataType=\"%1\">\r\n<DefaultData Format=\"Decorated\">"
                                   "<Structure DataType=\"%1\">\r\n<DataValueMember Name=\"EnableIn\" DataType=\"BOOL\" "
                                   "Value=\"1\"/>\r\n<DataValueMember Name=\"EnableOut\" DataType=\"BOOL\" Value=\"0\"/>\r\n")
                        .arg(inner.name);
        for (const Parameter &p : inner.pars) {
            if (p.usage == u"InOut")
                continue;
            QString type = p.type;
            if (p.type == u"BOOL" && r.chance(70)) {
                type = u"BOOL2"_qs;
                m_e->told[QStringLiteral("AddOnInstructionDefinition '%1', LocalTag 'Inner', member '%2' (line")
                              .arg(owner.name, p.name)] = {1, 0};
            }
            x += QStringLiteral("<DataValueMember Name=\"%1\" DataType=\"%2\"%3 Value=\"%4\"/>\r\n")
                     .arg(p.name, type, p.type == u"BOOL" ? QString() : QStringLiteral(" Radix=\"%1\"").arg(p.radix),
                          spelled(r, r.of(kEdges.at(p.type)), p.type));
        }
        return x + u"</Structure></DefaultData>\r\n</LocalTag>\r\n"_qs;
    }

    // A tag's radix in one of the letter cases a file may spell it in
    // ("hex", "DECIMAL"): read as that radix, untold.
    QString tagRadix(const QString &type)
    {
        const bool integer = type == u"SINT" || type == u"INT" || type == u"DINT";
        const QString radix = integer && r.chance(20) ? u"ASCII"_qs : radixFor(r, type);
        switch (r.below(4)) {
        case 0: return radix.toLower();
        case 1: return radix.toUpper();
        default: return radix;
        }
    }

    // A value of an integer tag shown as "ASCII": now and then its
    // character literal, one item a byte, as a file may hold it.
    QString asciiSpelled(const QString &value, const QString &type, const QString &radix, bool kept)
    {
        if (kept || radix.compare(u"ASCII", Qt::CaseInsensitive) != 0 || !r.chance(50))
            return value;
        const std::optional<double> v = meaning(value, type);
        if (!v)
            return value;
        const int w = widthOf(type);
        const quint64 pattern = quint64(qint64(*v)) & ((quint64(1) << w) - 1);
        QString x = u"'"_qs;
        for (int b = w / 8 - 1; b >= 0; --b) {
            const int byte = int(pattern >> (8 * b) & 0xFF);
            x += byte >= 32 && byte <= 126 && byte != '$' && byte != '\''
                     ? QString(QChar(byte))
                     : QStringLiteral("$%1").arg(byte, 2, 16, QLatin1Char('0')).toUpper();
        }
        return x + u'\'';
    }

    QString atomicTag(const QString &scope, const QString &name, const QString &type)
    {
        const QString radix = tagRadix(type);
        bool kept = false;
        QString value = valueText(type, true, kept);
        m_byType[type] << name;
        // Now and then the file gives no value: the tag has its default; or
        // an empty one, which is told to be read and saved as the default.
        const bool none = !kept && r.chance(8);
        const bool empty = !kept && !none && r.chance(6);
        expectValue(scope, name, type, none || empty ? u"0"_qs : value, kept);
        if (empty)
            m_e->told[u"Tag '"_qs + name + u"' (line"_qs] = {1, 0};
        value = asciiSpelled(value, type, radix, kept);
        if (!none && !empty && !kept)
            expectValue(scope, name, type, value, kept);
        const QString described =
            r.chance(30) ? QStringLiteral("<Description><![CDATA[The target %1]]></Description>\r\n").arg(name) : QString();
        // Now and then the attributes the tag database has no column of,
        // which a save writes back as the file has them.
        QString attributes;
        if (r.chance(25)) {
            attributes = QStringLiteral(" PLCMappingFile=\"%1\" Unicast=\"%2\"").arg(r.below(100)).arg(flagSpelling(r, true));
            m_e->fragments << attributes.mid(1);
        }
        return QStringLiteral("<Tag Name=\"%1\" TagType=\"Base\" DataType=\"%2\" Radix=\"%3\" Constant=\"%4\"%7>\r\n%6"
                              "<Data Format=\"Decorated\"><DataValue DataType=\"%2\" Radix=\"%3\"%5/></Data>\r\n"
                              "</Tag>\r\n")
            .arg(name, type, radix, flagSpelling(r, false),
                 none    ? QString()
                 : empty ? u" Value=\"\""_qs
                         : QStringLiteral(" Value=\"%1\"").arg(value.toHtmlEscaped()),
                 described, attributes);
    }

    QString arrayTag(const QString &scope, const QString &name, const QString &type)
    {
        const bool bools = type == u"BOOL";
        const int n = bools ? 32 : 1 + r.below(4);
        const QString radix = tagRadix(type);
        QString x = QStringLiteral("<Tag Name=\"%1\" TagType=\"Base\" DataType=\"%2\" Dimensions=\"%3\" Radix=\"%4\">\r\n"
                                   "%5<Data Format=\"Decorated\"><Array DataType=\"%2\" Dimensions=\"%3\" Radix=\"%4\">\r\n")
                        .arg(name, type)
                        .arg(n)
                        .arg(radix,
                             // The same data as L5K text beside it now and then: the decorated data is read.
                             r.chance(30) ? u"<Data Format=\"L5K\"><![CDATA[[0]]]></Data>\r\n"_qs : QString());
        for (int i = 0; i < n; ++i) {
            bool kept = false;
            QString value = valueText(type, true, kept);
            value = asciiSpelled(value, type, radix, kept);
            const QString path = QStringLiteral("%1[%2]").arg(name).arg(i);
            if (i == 1)
                m_byType[type] << path;
            // An element the file leaves out has its default.
            if (!kept && r.chance(6)) {
                expectValue(scope, path, type, u"0"_qs, false);
                continue;
            }
            expectValue(scope, path, type, value, kept);
            x += QStringLiteral("<Element Index=\"[%1]\" Value=\"%2\"/>\r\n").arg(i).arg(value.toHtmlEscaped());
        }
        return x + u"</Array></Data>\r\n</Tag>\r\n"_qs;
    }

    // A tag of Rec, or of Box whose member In is a Rec: the members are
    // judged against their data type at either depth.
    QString recordTag(const QString &scope, const QString &name, bool boxed = false)
    {
        QString x = QStringLiteral("<Tag Name=\"%1\" TagType=\"Base\" DataType=\"%2\">\r\n<Data Format=\"Decorated\">"
                                   "<Structure DataType=\"%2\">\r\n")
                        .arg(name, boxed ? u"Box"_qs : u"Rec"_qs);
        if (boxed)
            x += u"<StructureMember Name=\"In\" DataType=\"Rec\">\r\n"_qs;
        const QString holder = boxed ? name + u".In"_qs : name;
        for (const auto &[member, type, radix] : {std::tuple{"Flag", "BOOL", ""}, std::tuple{"S", "SINT", "Hex"},
                                                  std::tuple{"I", "INT", "Binary"}, std::tuple{"N", "DINT", "Decimal"},
                                                  std::tuple{"X", "REAL", "Float"}}) {
            const QString t = QLatin1String(type);
            bool kept = false;
            QString value = valueText(t, true, kept);
            const QString path = holder + u'.' + QLatin1String(member);
            m_byType[t] << path;
            // The DINT member given as a REAL: told, and read as the DINT
            // it is.
            if (t == u"DINT" && r.chance(25)) {
                const int whole = r.of(std::vector<int>{0, 5, -1, 300});
                expectValue(scope, path, t, QString::number(whole), false);
                m_e->told[u"Tag '"_qs + path + u"' (line"_qs] = {1, 0};
                x += QStringLiteral("<DataValueMember Name=\"N\" DataType=\"REAL\" Radix=\"Float\" Value=\"%1.0\"/>\r\n")
                         .arg(whole);
                continue;
            }
            // A member the file leaves out has its default.
            if (!kept && r.chance(8)) {
                expectValue(scope, path, t, u"0"_qs, false);
                continue;
            }
            expectValue(scope, path, t, value, kept);
            x += QStringLiteral("<DataValueMember Name=\"%1\" DataType=\"%2\"%3 Value=\"%4\"/>\r\n")
                     .arg(QLatin1String(member), t,
                          *radix ? QStringLiteral(" Radix=\"%1\"").arg(QLatin1String(radix)) : QString(), value);
        }
        if (boxed)
            x += u"</StructureMember>\r\n"_qs;
        return x + u"</Structure></Data>\r\n</Tag>\r\n"_qs;
    }

    // Tags of a data type the file gives no data, one an array with the
    // descriptions of an element and of a member: every member opens at its
    // default, and the descriptions are saved.
    QString bareStructureTags(const QString &scope, const QString &stem)
    {
        const QString single = stem + u"RecBare"_qs, array = stem + u"RecsBare"_qs;
        for (const char *member : {"S", "I", "N"}) {
            expectValue(scope, single + u'.' + QLatin1String(member), member == std::string_view("S") ? u"SINT"_qs
                                                                      : member == std::string_view("I") ? u"INT"_qs
                                                                                                        : u"DINT"_qs,
                        u"0"_qs, false);
            expectValue(scope, array + u"[1]."_qs + QLatin1String(member),
                        member == std::string_view("S") ? u"SINT"_qs : member == std::string_view("I") ? u"INT"_qs : u"DINT"_qs,
                        u"0"_qs, false);
        }
        m_e->fragments << u"<Comment Operand=\"[1]\">"_qs << u"<![CDATA[the second record]]>"_qs
                       << u"<Comment Operand=\"[0].N\">"_qs << u"<![CDATA[the first count]]>"_qs;
        return QStringLiteral("<Tag Name=\"%1\" TagType=\"Base\" DataType=\"Rec\"/>\r\n"
                              "<Tag Name=\"%2\" TagType=\"Base\" DataType=\"Rec\" Dimensions=\"2\">\r\n<Comments>\r\n"
                              "<Comment Operand=\"[1]\"><![CDATA[the second record]]></Comment>\r\n"
                              "<Comment Operand=\"[0].N\"><![CDATA[the first count]]></Comment>\r\n</Comments>\r\n"
                              "</Tag>\r\n")
            .arg(single, array);
    }

    // A tag of Txt, whose members are shown as ASCII: an array member's
    // elements in character literals, read as the numbers they spell.
    QString asciiMembersTag(const QString &scope, const QString &name)
    {
        QString x = QStringLiteral("<Tag Name=\"%1\" TagType=\"Base\" DataType=\"Txt\">\r\n<Data Format=\"Decorated\">"
                                   "<Structure DataType=\"Txt\">\r\n<ArrayMember Name=\"V\" DataType=\"DINT\" "
                                   "Dimensions=\"2\" Radix=\"ASCII\">\r\n")
                        .arg(name);
        for (int i = 0; i < 2; ++i) {
            bool kept = false;
            const QString value = asciiSpelled(valueText(u"DINT"_qs, false, kept), u"DINT"_qs, u"ASCII"_qs, false);
            expectValue(scope, QStringLiteral("%1.V[%2]").arg(name).arg(i), u"DINT"_qs, value, false);
            x += QStringLiteral("<Element Index=\"[%1]\" Value=\"%2\"/>\r\n").arg(i).arg(value.toHtmlEscaped());
        }
        return x + u"</ArrayMember>\r\n</Structure></Data>\r\n</Tag>\r\n"_qs;
    }

    // A TIMER or COUNTER, single or an array, whose file may give all its
    // data, part of it or none: every member the file leaves out opens as
    // its default and is saved; now and then an element beyond the
    // dimensions or a member the type lacks, which the first open tells and
    // leaves out.
    // A tag of Row, single or an array of them: its cells' values come back
    // at every depth, the cells the file leaves out as their defaults.
    QString gridTag(const QString &scope, const QString &name)
    {
        const int n = r.chance(50) ? 0 : 2;
        const auto row = [&](const QString &at) {
            QString x = u"<Structure DataType=\"Row\">\r\n<ArrayMember Name=\"C\" DataType=\"Cell\" Dimensions=\"2\">\r\n"_qs;
            for (int j = 0; j < 2; ++j) {
                const QString cell = QStringLiteral("%1.C[%2]").arg(at).arg(j);
                bool kept = false;
                const QString v = valueText(u"DINT"_qs, false, kept), w = valueText(u"REAL"_qs, false, kept);
                if (r.chance(20)) {
                    expectValue(scope, cell + u".V"_qs, u"DINT"_qs, u"0"_qs, false);
                    expectValue(scope, cell + u".W"_qs, u"REAL"_qs, u"0"_qs, false);
                    continue;
                }
                expectValue(scope, cell + u".V"_qs, u"DINT"_qs, v, false);
                expectValue(scope, cell + u".W"_qs, u"REAL"_qs, w, false);
                x += QStringLiteral("<Element Index=\"[%1]\">\r\n<Structure DataType=\"Cell\">\r\n"
                                    "<DataValueMember Name=\"V\" DataType=\"DINT\" Radix=\"Decimal\" Value=\"%2\"/>\r\n"
                                    "<DataValueMember Name=\"W\" DataType=\"REAL\" Radix=\"Float\" Value=\"%3\"/>\r\n"
                                    "</Structure>\r\n</Element>\r\n")
                         .arg(j)
                         .arg(v, w);
            }
            return x + u"</ArrayMember>\r\n</Structure>\r\n"_qs;
        };
        QString x = QStringLiteral("<Tag Name=\"%1\" TagType=\"Base\" DataType=\"Row\"%2>\r\n<Data Format=\"Decorated\">")
                        .arg(name, n ? QStringLiteral(" Dimensions=\"%1\"").arg(n) : QString());
        if (n == 0)
            return x + row(name) + u"</Data>\r\n</Tag>\r\n"_qs;
        x += QStringLiteral("<Array DataType=\"Row\" Dimensions=\"%1\">\r\n").arg(n);
        for (int i = 0; i < n; ++i) {
            const QString at = QStringLiteral("%1[%2]").arg(name).arg(i);
            x += QStringLiteral("<Element Index=\"[%1]\">\r\n").arg(i) + row(at) + u"</Element>\r\n"_qs;
        }
        return x + u"</Array></Data>\r\n</Tag>\r\n"_qs;
    }

    QString recordTypeTag(const QString &scope, const QString &name)
    {
        const bool timer = r.chance(50);
        const QString type = timer ? u"TIMER"_qs : u"COUNTER"_qs;
        const QStringList members = timer ? QStringList{u"PRE"_qs, u"ACC"_qs, u"EN"_qs, u"TT"_qs, u"DN"_qs}
                                          : QStringList{u"PRE"_qs, u"ACC"_qs, u"CU"_qs, u"CD"_qs, u"DN"_qs, u"OV"_qs,
                                                        u"UN"_qs};
        const int n = r.chance(50) ? 0 : 1 + r.below(3);
        const bool noData = r.chance(25);
        const bool stray = !noData && r.chance(20);
        QString x = QStringLiteral("<Tag Name=\"%1\" TagType=\"Base\" DataType=\"%2\"%3>\r\n")
                        .arg(name, type, n ? QStringLiteral(" Dimensions=\"%1\"").arg(n) : QString());
        const auto structure = [&](const QString &at, bool given) {
            QString s = QStringLiteral("<Structure DataType=\"%1\">\r\n").arg(type);
            for (const QString &m : members) {
                const QString t = m == u"PRE" || m == u"ACC" ? u"DINT"_qs : u"BOOL"_qs;
                bool kept = false;
                const QString value = valueText(t, false, kept);
                if (!given || r.chance(30)) {
                    expectValue(scope, at + u'.' + m, t, u"0"_qs, false);
                    continue;
                }
                expectValue(scope, at + u'.' + m, t, value, false);
                s += QStringLiteral("<DataValueMember Name=\"%1\" DataType=\"%2\"%3 Value=\"%4\"/>\r\n")
                         .arg(m, t, t == u"DINT" ? u" Radix=\"Decimal\""_qs : QString(), value);
            }
            if (stray && n == 0)
                s += u"<DataValueMember Name=\"Speed\" DataType=\"DINT\" Radix=\"Decimal\" Value=\"9\"/>\r\n"_qs;
            return s + u"</Structure>\r\n"_qs;
        };
        if (stray)
            m_e->told[u"Tag '"_qs + name + u"' (line"_qs] = {1, 0};
        if (n == 0) {
            const QString data = structure(name, !noData);
            if (!noData)
                x += u"<Data Format=\"Decorated\">"_qs + data + u"</Data>\r\n"_qs;
            return x + u"</Tag>\r\n"_qs;
        }
        QString elements;
        for (int i = 0; i < n; ++i) {
            const QString at = QStringLiteral("%1[%2]").arg(name).arg(i);
            const bool given = !noData && r.chance(80);
            const QString data = structure(at, given);
            if (given)
                elements += QStringLiteral("<Element Index=\"[%1]\">\r\n").arg(i) + data + u"</Element>\r\n"_qs;
        }
        if (stray)
            elements += QStringLiteral("<Element Index=\"[%1]\">\r\n<Structure DataType=\"%2\">\r\n<DataValueMember "
                                       "Name=\"PRE\" DataType=\"DINT\" Radix=\"Decimal\" Value=\"7\"/>\r\n"
                                       "</Structure>\r\n</Element>\r\n")
                            .arg(n)
                            .arg(type);
        if (!noData)
            x += QStringLiteral("<Data Format=\"Decorated\"><Array DataType=\"%1\" Dimensions=\"%2\">\r\n")
                     .arg(type)
                     .arg(n)
                 + elements + u"</Array></Data>\r\n"_qs;
        return x + u"</Tag>\r\n"_qs;
    }

    QString instanceTag(const QString &scope, const Definition &d, const QString &name)
    {
        QString x = QStringLiteral("<Tag Name=\"%1\" TagType=\"Base\" DataType=\"%2\">\r\n<Data Format=\"Decorated\">"
                                   "<Structure DataType=\"%2\">\r\n<DataValueMember Name=\"EnableIn\" DataType=\"BOOL\" "
                                   "Value=\"1\"/>\r\n<DataValueMember Name=\"EnableOut\" DataType=\"BOOL\" Value=\"0\"/>\r\n")
                        .arg(name, d.name);
        for (const Parameter &p : d.pars) {
            if (p.usage == u"InOut")
                continue;
            const QString path = name + u'.' + p.name;
            bool kept = false;
            QString value = valueText(p.type, true, kept);
            QString type = p.type;
            if (!kept && r.chance(15)) {
                // A member of another type than its parameter's is read as the
                // parameter's, and told.
                type = p.type == u"BOOL" ? u"BOOL2"_qs : p.type == u"DINT" ? u"INT"_qs : u"DINT"_qs;
                m_e->told[u"Tag '"_qs + path + u"' (line"_qs] = {1, 0};
                expectValue(scope, path, p.type, value, false);
            } else if ((!kept && r.chance(5)) || (kept && namesATag(value))) {
                // A text that is no number would name the tag the member is
                // bound to: read as 0, and told.
                if (!kept)
                    value = u"Xyz"_qs;
                m_e->told[u"Tag '"_qs + path + u"' (line"_qs] = {1, 0};
                expectValue(scope, path, p.type, u"0"_qs, false);
            } else {
                expectValue(scope, path, p.type, value, kept);
            }
            m_e->memberTypes[scope + u'|' + path] = p.type;
            x += QStringLiteral("<DataValueMember Name=\"%1\" DataType=\"%2\"%3 Value=\"%4\"/>\r\n")
                     .arg(p.name, type, p.type == u"BOOL" ? QString() : QStringLiteral(" Radix=\"%1\"").arg(p.radix),
                          value);
        }
        m_instances.push_back({&d, name});
        return x + u"</Structure></Data>\r\n</Tag>\r\n"_qs;
    }

    QString aliasTag(const QString &scope, const QString &name)
    {
        const QString type = kAtomic[r.below(int(kAtomic.size()))];
        if (m_byType[type].isEmpty())
            return {};
        const QString target = m_byType[type][r.below(int(m_byType[type].size()))];
        m_e->aliases[scope + u'|' + name] = target;
        // Now and then the alias has a description of its own, which it keeps
        // whatever its target's says.
        if (!r.chance(50))
            return QStringLiteral("<Tag Name=\"%1\" TagType=\"Alias\" Radix=\"Decimal\" AliasFor=\"%2\"/>\r\n")
                .arg(name, target);
        const QString own = u"Own words of "_qs + name;
        m_e->aliasDescriptions[scope + u'|' + name] = own;
        return QStringLiteral("<Tag Name=\"%1\" TagType=\"Alias\" Radix=\"Decimal\" AliasFor=\"%2\">\r\n"
                              "<Description><![CDATA[%3]]></Description>\r\n</Tag>\r\n")
            .arg(name, target, own);
    }

    // Tags of every kind in scope: named by scope so no two scopes share a name.
    QString tagsOf(const QString &scope, int each)
    {
        const QString stem = scope == kControllerScope ? u"C"_qs : u"M"_qs;
        QString x;
        for (const QString &type : kAtomic)
            for (int i = 0; i < each; ++i)
                x += atomicTag(scope, QStringLiteral("%1%2_%3").arg(stem, type).arg(i), type);
        for (const QString &type : kAtomic)
            if (r.chance(70))
                x += arrayTag(scope, QStringLiteral("%1Arr%2").arg(stem, type), type);
        x += recordTag(scope, stem + u"Rec"_qs);
        x += recordTag(scope, stem + u"Box"_qs, true);
        x += bareStructureTags(scope, stem);
        x += asciiMembersTag(scope, stem + u"Txt"_qs);
        x += gridTag(scope, stem + u"Grid"_qs);
        for (int i = 0; i < 1 + r.below(3); ++i)
            x += recordTypeTag(scope, QStringLiteral("%1Tmr%2").arg(stem).arg(i));
        if (scope == kControllerScope)
            for (const Definition &d : m_defs)
                for (int i = 0; i < 1 + r.below(2); ++i)
                    x += instanceTag(scope, d, QStringLiteral("%1_%2").arg(d.name).arg(i + 1));
        for (int i = 0; i < 1 + r.below(3); ++i)
            x += aliasTag(scope, QStringLiteral("%1Alias%2").arg(stem).arg(i));
        return x;
    }

    QString controllerTags() { return tagsOf(kControllerScope, 1 + r.below(3)); }

    QString mainRungs()
    {
        QStringList texts;
        QStringList inFile; // the texts as the file gives them
        for (const auto &[d, instance] : m_instances) {
            QStringList operands{instance};
            for (const Parameter &p : d->pars)
                if (p.required)
                    operands << m_byType[p.type][r.below(int(m_byType[p.type].size()))];
            texts << d->name + u'(' + operands.join(u',') + u");"_qs;
            // Now and then operands beyond the instruction's: told, and the
            // save writes the call without them.
            if (r.chance(30)) {
                for (int extra = 1 + r.below(2); extra > 0; --extra)
                    operands << m_byType[u"DINT"_qs][r.below(int(m_byType[u"DINT"_qs].size()))];
                m_e->told[QStringLiteral("Rung %1 of the routine 'MainRoutine' in the program 'MainProgram': the "
                                         "call of %2 for '%3' gives")
                              .arg(texts.size() - 1)
                              .arg(d->name, instance)] = {1, 0};
            }
            inFile << d->name + u'(' + operands.join(u',') + u");"_qs;
        }
        texts << u"XIC("_qs + m_byType[u"BOOL"_qs].front() + u")OTE("_qs + m_byType[u"BOOL"_qs].back() + u");"_qs;
        inFile << texts.back();
        QString x;
        for (qsizetype i = 0; i < texts.size(); ++i) {
            m_e->rungs << texts[i];
            x += QStringLiteral("<Rung Number=\"%1\" Type=\"N\"><Text><![CDATA[%2]]></Text></Rung>\r\n").arg(i).arg(inFile[i]);
        }
        return x;
    }

    Random r;
    Expected *m_e = nullptr;
    std::vector<Definition> m_defs;
    std::map<QString, QStringList> m_byType; // tags and paths of each type, for operands and aliases
    std::vector<std::pair<const Definition *, QString>> m_instances;
};

// ---- the program's open and save -------------------------------------------------

struct Opened {
    Simulator sim;
    std::unique_ptr<ProjectReadServices> services;
    QStringList boxes;
    QStringList errors;

    // As the open command opens a file: the check, then the full read of
    // the document it kept, then the element grid.
    explicit Opened(const QString &path)
    {
        testsupport::AnsweringDialogs told;
        if (!sim.conn.open(u":memory:"_qs) || !createTagSchema(sim.conn)) {
            errors << u"no tag database"_qs;
            return;
        }
        services = std::make_unique<ProjectReadServices>(sim);
        CheckedProjectFile checked;
        if (!ReadProjectXML(sim, path, services->context().components, &checked)) {
            errors << u"the check refused the file"_qs;
            boxes = told.texts();
            return;
        }
        if (const ReadStatus read = ReadProjectSections(services->context(), path, &checked); !read)
            errors << u"the read failed: "_qs + read.error;
        LoadLADS(sim);
        boxes = told.texts();
    }

    QByteArray save(const QString &path)
    {
        testsupport::AnsweringDialogs told;
        ProjectComponentWriters components;
        sim.ProjectName = u"Gen"_qs;
        ProjectWriteContext ctx{sim, components, QDateTime(QDate(2026, 12, 18), QTime(8, 0))};
        if (const WriteStatus status = WriteProjectXML(ctx, path); !status)
            errors << u"the save failed: "_qs + status.error;
        if (!components.problems().isEmpty())
            errors << u"the save named problems: "_qs + components.problems().join(u"; ");
        for (const QString &box : told.texts())
            errors << u"the save showed: "_qs + box;
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

// ---- what a saved file holds -------------------------------------------------------

std::vector<Node> children(const Node &n, const char *name)
{
    return n.elements(QString::fromLatin1(name));
}

struct Saved {
    std::map<QString, QString> values;  // "scope|path" -> Value text
    std::map<QString, QString> memberTypes; // "scope|path" -> DataType of a DataValueMember
    std::map<QString, QString> aliases; // "scope|tag" -> AliasFor
    std::map<QString, QString> descriptions; // "scope|tag" -> Description
    QStringList rungs;
    std::map<QString, std::map<QString, QString>> parameters; // "aoi.parameter" -> attributes, "Default"
};

void valuesBelow(const Node &n, const QString &key, Saved &out)
{
    for (const Node &c : n.children()) {
        if (c.kind() != platform::xml::NodeKind::Element)
            continue;
        const QString name = c.name();
        if (name == u"DataValue")
            out.values[key] = c.attribute(u"Value");
        else if (name == u"DataValueMember") {
            out.values[key + u'.' + c.attribute(u"Name")] = c.attribute(u"Value");
            out.memberTypes[key + u'.' + c.attribute(u"Name")] = c.attribute(u"DataType");
        }
        else if (name == u"Element") {
            const QString at = key + c.attribute(u"Index");
            if (c.hasAttribute(u"Value"))
                out.values[at] = c.attribute(u"Value");
            valuesBelow(c, at, out);
        } else if (name == u"StructureMember" || name == u"ArrayMember")
            valuesBelow(c, key + u'.' + c.attribute(u"Name"), out);
        else if (name == u"Structure" || name == u"Array")
            valuesBelow(c, key, out);
    }
}

void tagsOf(const Node &tags, const QString &scope, Saved &out)
{
    for (const Node &tag : children(tags, "Tag")) {
        const QString name = tag.attribute(u"Name");
        if (tag.attribute(u"TagType") == u"Alias")
            out.aliases[scope + u'|' + name] = tag.attribute(u"AliasFor");
        if (const Node description = tag.firstElement(u"Description"); description)
            out.descriptions[scope + u'|' + name] = description.text().trimmed();
        for (const Node &data : children(tag, "Data"))
            if (data.attribute(u"Format") == u"Decorated")
                valuesBelow(data, scope + u'|' + name, out);
    }
}

std::optional<Saved> readSaved(const QByteArray &bytes)
{
    platform::xml::Document doc;
    if (!doc.loadBytes(bytes))
        return std::nullopt;
    Saved out;
    const Node controller = doc.documentElement().firstElement(u"Controller");
    for (const Node &tags : children(controller, "Tags"))
        tagsOf(tags, kControllerScope, out);
    for (const Node &programs : children(controller, "Programs"))
        for (const Node &program : children(programs, "Program")) {
            for (const Node &tags : children(program, "Tags"))
                tagsOf(tags, program.attribute(u"Name"), out);
            for (const Node &routines : children(program, "Routines"))
                for (const Node &routine : children(routines, "Routine"))
                    for (const Node &content : children(routine, "RLLContent"))
                        for (const Node &rung : children(content, "Rung"))
                            out.rungs << rung.firstElement(u"Text").text();
        }
    for (const Node &section : children(controller, "AddOnInstructionDefinitions"))
        for (const Node &d : children(section, "AddOnInstructionDefinition"))
            for (const Node &pars : children(d, "Parameters"))
                for (const Node &p : children(pars, "Parameter")) {
                    auto &attributes = out.parameters[d.attribute(u"Name") + u'.' + p.attribute(u"Name")];
                    for (const auto &[name, value] : p.attributes())
                        attributes[name] = value;
                    for (const Node &dd : children(p, "DefaultData"))
                        if (const Node v = dd.firstElement(u"DataValue"); v)
                            attributes[u"Default"_qs] = v.attribute(u"Value");
                }
    return out;
}

// ---- the property ------------------------------------------------------------------

bool sameValue(const QString &want, const QString &got, const QString &type)
{
    const std::optional<double> a = meaning(want, type), b = meaning(got, type);
    return a && b && *a == *b;
}

void checkValue(const QString &what, const Expected::Value &want, const std::optional<QString> &got, QStringList &errors)
{
    if (!got)
        errors << QStringLiteral("%1: not in the save").arg(what);
    else if (want.kept ? *got != want.text : !sameValue(want.text, *got, want.type))
        errors << QStringLiteral("%1: the file held %2 '%3', the save holds '%4'").arg(what, want.type, want.text, *got);
}

// What the open told: every line it should, as often as it should, and
// nothing else.
void checkTold(const QStringList &boxes, const Expected &e, bool firstOpen, QStringList &errors)
{
    const QString all = boxes.join(u'\n');
    for (const auto &[fragment, told] : e.told) {
        const int want = firstOpen ? told.first : told.again;
        if (all.count(fragment) != want)
            errors << QStringLiteral("the %1 open told \"%2...\" %3 times, not %4")
                          .arg(firstOpen ? u"first"_qs : u"second"_qs, fragment)
                          .arg(all.count(fragment))
                          .arg(want);
    }
    for (const QString &box : boxes)
        for (const QString &line : box.split(u'\n')) {
            const bool header = line.startsWith(u"Some values of this project")
                                || line.startsWith(u"Some members of Add-On Instruction tags")
                                || line.startsWith(u"Some members of structured tags")
                                || line.startsWith(u"Some data of this project is not as the file has it")
                                || line.isEmpty();
            const bool expected = std::any_of(e.told.begin(), e.told.end(),
                                              [&](const auto &t) { return line.startsWith(t.first); });
            if (!header && !expected)
                errors << u"the open told: "_qs + line;
        }
}

void checkFirstSave(const Saved &s, const Expected &e, QStringList &errors)
{
    for (const auto &[key, want] : e.values) {
        const auto got = s.values.find(key);
        checkValue(key, want, got == s.values.end() ? std::nullopt : std::optional<QString>(got->second), errors);
    }
    for (const auto &[key, type] : e.memberTypes) {
        const auto got = s.memberTypes.find(key);
        if (got == s.memberTypes.end() || got->second != type)
            errors << QStringLiteral("%1: the member of type %2 was saved as %3")
                          .arg(key, type, got == s.memberTypes.end() ? u"gone"_qs : got->second);
    }
    for (const auto &[key, target] : e.aliases) {
        const auto got = s.aliases.find(key);
        if (got == s.aliases.end() || got->second != target)
            errors << QStringLiteral("%1: the alias of %2 is %3").arg(key, target,
                                                                      got == s.aliases.end() ? u"gone"_qs : got->second);
    }
    for (const auto &[key, own] : e.aliasDescriptions) {
        const auto got = s.descriptions.find(key);
        const QString saved = got == s.descriptions.end() ? u"none"_qs : got->second;
        if (saved != own)
            errors << QStringLiteral("%1: the alias's own description '%2' was saved as '%3'").arg(key, own, saved);
    }
    if (s.rungs != e.rungs)
        errors << u"the rungs\n  "_qs + e.rungs.join(u"\n  ") + u"\nwere saved as\n  "_qs + s.rungs.join(u"\n  ");
    for (const auto &[key, p] : e.parameters) {
        const auto got = s.parameters.find(key);
        if (got == s.parameters.end()) {
            errors << key + u": the parameter is not in the save"_qs;
            continue;
        }
        const auto attribute = [&](const char *name) { return got->second.count(QLatin1String(name)) ? got->second.at(QLatin1String(name)) : u"<none>"_qs; };
        const bool required = attribute("Required") == u"true", visible = attribute("Visible") == u"true";
        if (attribute("Usage") != p.usage || attribute("DataType") != p.type || required != p.required
            || visible != p.visible)
            errors << QStringLiteral("%1: %2 %3 Required=%4 Visible=%5 was saved as %6 %7 Required=%8 Visible=%9")
                          .arg(key, p.usage, p.type, p.requiredText, p.visibleText, attribute("Usage"),
                               attribute("DataType"), attribute("Required"), attribute("Visible"));
        if (!p.defaultText.isEmpty())
            checkValue(key + u" default"_qs, {p.type, p.defaultText, p.defaultKept}, attribute("Default"), errors);
    }
}

// A tag the open refuses, and the reason it gives.
struct Refused {
    QString tag;
    QString reason;
};

// The controller's first tag (C<type>_0, which every generated file holds)
// again in another letter case, a tag of dimension 0, and a tag of a type of
// arrays of arrays of types.
std::vector<Refused> refusedShapes(unsigned seed)
{
    Random r(seed);
    const QString type = r.of(std::vector<QString>(kAtomic.begin(), kAtomic.end()));
    const QString name = u"C"_qs + type + u"_0"_qs;
    const QString twin = r.chance(50) ? name.toLower() : u"c"_qs + type + u"_0"_qs;
    return {{QStringLiteral("<Tag Name=\"%1\" TagType=\"Base\" DataType=\"DINT\" Radix=\"Decimal\"/>\r\n").arg(twin),
             QStringLiteral("The tags '%1' and '%2' of the controller have the same name").arg(name, twin)},
            {QStringLiteral("<Tag Name=\"Flat\" TagType=\"Base\" DataType=\"%1\" Dimensions=\"0\"/>\r\n").arg(type),
             u"The tag 'Flat' has the dimensions '0'; each dimension of an array holds at least one element"_qs},
            {u"<Tag Name=\"Deep\" TagType=\"Base\" DataType=\"Lvl1\"/>\r\n"_qs,
             u"The tag 'Deep' of Lvl1 (4294705156 bytes) would bring the project's tag data to "_qs},
            {u"<Tag Name=\"Nested\" TagType=\"Base\" DataType=\"Sheet\"/>\r\n"_qs,
             u"The tag 'Nested' of the controller holds Nested.R[0].C[0].V, 5 levels below its name"_qs}};
}

// The seeds every run takes; well under a minute in the sanitizer build.
std::vector<unsigned> seeds()
{
    if (const QByteArray one = qgetenv("VARNHOLT_ROUNDTRIP_SEED"); !one.isEmpty())
        return {one.toUInt()};
    std::vector<unsigned> out;
    for (unsigned s = 1; s <= 24; ++s)
        out.push_back(s * 7919u);
    return out;
}

TEST(ProjectRoundTripProperty, GeneratedProjectsSurviveOpenSaveOpenSave)
{
    testsupport::TempFolder folder;
    for (const unsigned seed : seeds()) {
        Expected e;
        const QByteArray file = Generator(seed).project(e);
        const QString in = folder.writeFile(QStringLiteral("gen%1.V5X").arg(seed), file);
        QStringList errors;

        Opened first(in);
        errors << first.errors;
        checkTold(first.boxes, e, true, errors);
        const QByteArray one = first.save(folder.filePath(QStringLiteral("one%1.V5X").arg(seed)));
        errors << first.errors;

        Opened again(folder.filePath(QStringLiteral("one%1.V5X").arg(seed)));
        errors << again.errors;
        checkTold(again.boxes, e, false, errors);
        const QByteArray two = again.save(folder.filePath(QStringLiteral("two%1.V5X").arg(seed)));
        errors << again.errors;

        if (one != two) {
            const QList<QByteArray> a = one.split('\n'), b = two.split('\n');
            qsizetype at = 0;
            while (at < a.size() && at < b.size() && a[at] == b[at])
                ++at;
            errors << QStringLiteral("the second save is not the first byte for byte; line %1 was\n  %2\nand is\n  %3")
                          .arg(at + 1)
                          .arg(QString::fromUtf8(a.value(at)).trimmed(), QString::fromUtf8(b.value(at)).trimmed());
        }
        // What the open counts of the tags' saved size is never more than
        // a save of them writes, or the open would refuse a project the save
        // can write.
        SavedTagBytes counted(first.sim.Types);
        std::int64_t least = 0;
        for (std::size_t t = 1; t < first.sim.TagStaging.size(); ++t)
            if (!first.sim.TagStaging.TagData[t].Name.isEmpty())
                least += counted.atLeast(first.sim.TagStaging.TagData[t]);
        qsizetype written = 0;
        for (qsizetype at = one.indexOf("<Tags>"); at >= 0; at = one.indexOf("<Tags>", at + 1))
            written += one.indexOf("</Tags>", at) - at;
        if (least > written)
            errors << QStringLiteral("the open counts at least %1 bytes for the tags the save wrote in %2").arg(least).arg(written);
        for (const QString &fragment : e.fragments)
            if (!one.contains(fragment.toUtf8()))
                errors << u"the first save lacks "_qs + fragment;
        if (const std::optional<Saved> saved = readSaved(one))
            checkFirstSave(*saved, e, errors);
        else
            errors << u"the first save is no XML document"_qs;

        // The shapes the open refuses, each put into this file.
        for (const Refused &shape : refusedShapes(seed)) {
            QByteArray bad = file;
            const qsizetype end = bad.indexOf("</Tags>\r\n"); // the controller's
            bad.insert(end, shape.tag.toUtf8());
            Opened refused(folder.writeFile(QStringLiteral("refused%1.V5X").arg(seed), bad));
            if (!refused.errors.contains(u"the check refused the file"_qs)
                || !refused.boxes.join(u'\n').contains(shape.reason))
                errors << QStringLiteral("the open of the file with %1 was not refused with \"%2\": %3")
                              .arg(shape.tag.trimmed(), shape.reason, (refused.errors + refused.boxes).join(u"; "));
        }

        errors.removeDuplicates();
        if (!errors.isEmpty())
            ADD_FAILURE() << "seed " << seed << " (VARNHOLT_ROUNDTRIP_SEED=" << seed << "):\n"
                          << errors.mid(0, 40).join(u'\n').toStdString() << "\n\nThe generated project:\n"
                          << file.toStdString();
    }
}

} // namespace
} // namespace varnholt::testing
