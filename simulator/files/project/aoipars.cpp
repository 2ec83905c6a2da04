#include "simulator/files/project/aoipars.h"
#include "simulator/state/tablefields.h"

#include "simulator/ladder/model/callarguments.h"
#include "simulator/state/progfields.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/valuetext/heldvalue.h"
#include "simulator/tags/values/symbols.h"

#include <unordered_set>

namespace varnholt {

namespace {


const QString kMissing = QStringLiteral("?");

bool isNameLead(QChar c) { return c == u'[' || c == u',' || c == u']' || c == u' '; }

bool isPlaceholder(const QString &text)
{
    return text.isEmpty() || text == u"?" || text == u"??" || text == u"{...}";
}

// A visible parameter's operand in memory is its default as the parameter's
// type holds it ("16#FF" is -1 in a SINT): a number, never read as a tag.
QString heldDefault(const AOIParRow &p)
{
    const QString &value = p[parfield::Value];
    const QString held = valueInType(value, p[parfield::DataType]);
    return held.isEmpty() ? value : held;
}

bool readsAsNumber(const QString &text)
{
    bool ok = false;
    text.trimmed().toDouble(&ok);
    return ok;
}

// Names of the definitions of AOIDefns (rows from 1, empty names passed over).
std::vector<QString> definitionNames(const TypeTables &types)
{
    std::vector<QString> names;
    for (std::size_t i = 1; i < types.AOIDefns.size(); ++i)
        if (!types.AOIDefns[i][defnfield::Name].isEmpty())
            names.push_back(types.AOIDefns[i][defnfield::Name]);
    return names;
}

bool isRung(const ProgRow &row) { return !row[progfield::RungText].isEmpty(); }

// The text with each instruction's operand text replaced where rewrite
// gives one (rewrite(instruction, operandText) -> optional new text).
template <class Rewrite>
QString rewriteOperands(const QString &text, const std::vector<RungCall> &instructions, Rewrite rewrite)
{
    QString out;
    out.reserve(text.size() + 16);
    qsizetype done = 0;
    for (const RungCall &ins : instructions) {
        const QStringView operands = QStringView(text).mid(ins.operandStart, ins.operandEnd - ins.operandStart);
        if (std::optional<QString> replaced = rewrite(ins, operands)) {
            out += QStringView(text).mid(done, ins.operandStart - done);
            out += *replaced;
            done = ins.operandEnd;
        }
    }
    out += QStringView(text).mid(done);
    return out;
}

} // namespace

std::optional<std::vector<RungCall>> scanInstructions(const QString &rung)
{
    std::vector<RungCall> out;
    qsizetype pieceStart = 0;
    const qsizetype n = rung.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (rung[i] == u')')
            return std::nullopt; // closes nothing
        if (rung[i] != u'(')
            continue;
        qsizetype nameStart = pieceStart;
        while (nameStart < i && isNameLead(rung[nameStart]))
            ++nameStart;
        int depth = 1;
        qsizetype close = i + 1;
        for (; close < n; ++close) {
            if (rung[close] == u'(')
                ++depth;
            else if (rung[close] == u')' && --depth == 0)
                break;
        }
        if (depth != 0)
            return std::nullopt;
        out.push_back({rung.mid(nameStart, i - nameStart), i + 1, close});
        i = close;
        pieceStart = close + 1;
    }
    return out;
}

QStringList splitCallOperands(QStringView operandText)
{
    QStringList parts;
    int depth = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i < operandText.size(); ++i) {
        const QChar c = operandText[i];
        if (c == u'(' || c == u'[')
            ++depth;
        else if ((c == u')' || c == u']') && depth > 0)
            --depth;
        else if (c == u',' && depth == 0) {
            parts << operandText.mid(start, i - start).toString();
            start = i + 1;
        }
    }
    parts << operandText.mid(start).toString();
    return parts;
}

AOIParsReport SetAOIPars(Simulator &sim)
{
    struct Par {
        QString name, defaultValue;
        bool required = false, visible = false;
    };
    struct Definition {
        qsizetype slotCount = 0; // parameters with an operand in memory
        qsizetype requiredCount = 0; // parameters with an operand in the file
        std::vector<Par> pars;
    };
    std::unordered_map<QString, Definition> definitions;
    for (const QString &name : definitionNames(sim.Types))
        definitions[name];
    if (definitions.empty())
        return {};
    for (std::size_t i = 1; i < sim.Types.AOIPars.size(); ++i) {
        const AOIParRow &p = sim.Types.AOIPars[i];
        const auto d = definitions.find(p[parfield::Owner]);
        if (d == definitions.end())
            continue;
        d->second.pars.push_back({p[parfield::Name], heldDefault(p), parameterRequired(p), parameterVisible(p)});
        if (parameterHasOperand(p))
            ++d->second.slotCount;
        if (parameterRequired(p))
            ++d->second.requiredCount;
    }

    AOIParsReport report;
    QString program, routine;
    int rungNo = 0;
    for (ProgRow &row : sim.ProgData) {
        if (!row[progfield::ProgName].isEmpty())
            program = row[progfield::ProgName];
        if (!row[progfield::RoutName].isEmpty()) {
            routine = row[progfield::RoutName];
            rungNo = 0;
        }
        if (!isRung(row))
            continue;
        const int thisRung = rungNo++;
        QString &text = row[progfield::RungText];
        const auto instructions = scanInstructions(text);
        if (!instructions) {
            report.unread << QStringLiteral("%1, %2, rung %3").arg(program, routine).arg(thisRung);
            continue;
        }
        text = rewriteOperands(text, *instructions,
                               [&](const RungCall &ins, QStringView operandText) -> std::optional<QString> {
            const auto d = definitions.find(ins.name);
            if (d == definitions.end())
                return std::nullopt;
            QStringList operands = splitCallOperands(operandText);
            // The file lists the tag and an operand for each required
            // parameter: what stands beyond them belongs to no parameter.
            if (const qsizetype extra = operands.size() - 1 - d->second.requiredCount; extra > 0) {
                QStringList extras = operands.mid(1 + d->second.requiredCount);
                for (QString &e : extras)
                    e = e.trimmed();
                report.extraOperands
                    << QStringLiteral("Rung %1 of the routine '%2' in the program '%3': the call of %4 for '%5' gives "
                                      "%6 operands, and %4 takes %7; %8 %9 left out, and a save writes the call "
                                      "without %10.")
                           .arg(thisRung)
                           .arg(routine, program, ins.name, operands.front().trimmed())
                           .arg(operands.size() - 1)
                           .arg(d->second.requiredCount)
                           .arg(extras.join(QStringLiteral(", ")), extra == 1 ? QStringLiteral("is")
                                                                              : QStringLiteral("are"),
                                extra == 1 ? QStringLiteral("it") : QStringLiteral("them"));
            }
            while (operands.size() < d->second.slotCount + 1)
                operands << kMissing;
            operands = operands.mid(0, d->second.slotCount + 1);
            const QString instance = operands.front();
            QStringList list{instance};
            qsizetype next = 1;
            for (const Par &p : d->second.pars) {
                QString entry;
                if (p.required)
                    entry = next < operands.size() ? operands[next++] : kMissing;
                else if (p.visible)
                    entry = p.defaultValue;
                else
                    continue;
                list << entry;
                if (!readsAsNumber(entry) && !isPlaceholder(entry) && !isPlaceholder(p.name)) {
                    QString target = entry; // SetSymbol may trim the text it is given
                    SetSymbol(sim.Tags.Symbols, target, instance + u'.' + p.name);
                }
            }
            return list.join(u',');
        });
    }
    return report;
}

AOIParConverter::AOIParConverter(const Simulator &sim)
{
    const TypeTables &types = sim.Types;
    for (const QString &name : definitionNames(types))
        m_definitions[name];
    for (std::size_t i = 1; i < types.AOIPars.size(); ++i) {
        const AOIParRow &p = types.AOIPars[i];
        if (const auto d = m_definitions.find(p[parfield::Owner]); d != m_definitions.end())
            d->second.pars.push_back({parameterRequired(p), parameterVisible(p)});
    }
}

QString AOIParConverter::ConvertAOIPars(const QString &rungText) const
{
    if (m_definitions.empty() || !rungText.contains(u'('))
        return rungText;
    const auto instructions = scanInstructions(rungText);
    if (!instructions)
        return rungText;
    return rewriteOperands(rungText, *instructions,
                           [&](const RungCall &ins, QStringView operandText) -> std::optional<QString> {
        const auto d = m_definitions.find(ins.name);
        if (d == m_definitions.end())
            return std::nullopt;
        const QStringList operands = splitCallOperands(operandText);
        // The memory form has a slot for every required or visible
        // parameter, in the definition's order; the file keeps the required.
        QStringList list{operands.front()};
        qsizetype slot = 1;
        for (const Flags &f : d->second.pars) {
            if (!f.required && !f.visible)
                continue;
            if (f.required)
                list << (slot < operands.size() ? operands[slot] : kMissing);
            ++slot;
        }
        return list.join(u',');
    });
}

} // namespace varnholt
