#include "simulator/files/printing/taglistings.h"

#include "simulator/files/printing/references.h"
#include "simulator/state/progfields.h"
#include "simulator/tags/valuetext/flagtext.h"
#include "simulator/tags/values/symbols.h"

#include <QHash>
#include <QSet>

namespace varnholt::printing {

namespace {

using platform::LineEnd;

struct Rung {
    QString program;
    QString routine;
    QString number;
    QString text;
};

// The owner of an Add-On Instruction routine "AOI_<owner>_<routine>"; empty
// for any other routine name.
QString aoiOwner(const QString &routine)
{
    if (!routine.startsWith(u"AOI_"))
        return QString();
    const qsizetype last = routine.lastIndexOf(u'_');
    return last > 4 ? routine.mid(4, last - 4) : QString();
}

// The rungs of ProgData in table order with the program, routine and rung
// number they stand under; keep decides by the routine name.
template <typename Keep>
std::vector<Rung> rungsOf(const ProgTable &prog, Keep keep)
{
    std::vector<Rung> rungs;
    QString program, routine, number;
    bool kept = false;
    for (const ProgRow &row : prog) {
        if (!row[progfield::ProgName].isEmpty())
            program = row[progfield::ProgName];
        if (!row[progfield::RoutName].isEmpty()) {
            routine = row[progfield::RoutName];
            kept = keep(routine);
        }
        if (!row[progfield::RungNumber].isEmpty())
            number = row[progfield::RungNumber];
        if (kept && !row[progfield::RungText].isEmpty())
            rungs.push_back({program, routine, number, row[progfield::RungText]});
    }
    return rungs;
}

// Rung numbers by every name-character word they hold, so a tag is looked
// for only in rungs that hold its first word.
class WordIndex {
public:
    explicit WordIndex(const std::vector<Rung> &rungs)
    {
        for (std::size_t r = 0; r < rungs.size(); ++r) {
            const QString &text = rungs[r].text;
            QSet<QString> seen;
            for (qsizetype i = 0; i < text.size();) {
                if (!isNameChar(text[i])) {
                    ++i;
                    continue;
                }
                qsizetype end = i;
                while (end < text.size() && isNameChar(text[end]))
                    ++end;
                const QString word = text.mid(i, end - i);
                if (!seen.contains(word)) {
                    seen.insert(word);
                    m_rungs[word].push_back(r);
                }
                i = end;
            }
        }
    }
    const std::vector<std::size_t> &rungsFor(const QString &name) const
    {
        qsizetype end = 0;
        while (end < name.size() && isNameChar(name[end]))
            ++end;
        static const std::vector<std::size_t> none;
        const auto it = m_rungs.constFind(name.left(end));
        return it == m_rungs.cend() ? none : *it;
    }

private:
    QHash<QString, std::vector<std::size_t>> m_rungs;
};

// Tab positions are measured in the bold font of the column heading.
void tabBold(platform::Surface &p, int column)
{
    p.setFontWeight(700);
    p.tab(column);
    p.setFontWeight(400);
}

void heading(ListingFrame &frame, const QString &second)
{
    platform::PrinterSurface &p = frame.printer();
    frame.band();
    p.setFontWeight(700);
    p.print(QStringLiteral("Name"), LineEnd::No);
    p.tab(32);
    p.print(second, LineEnd::No);
    p.tab(64);
    p.print(QStringLiteral("Data Type"), LineEnd::No);
    p.tab(96);
    p.print(QStringLiteral("Scope"));
}

void entryLine(ListingFrame &frame, const QString &name, const QString &value, const QString &type,
               const QString &scope)
{
    platform::PrinterSurface &p = frame.printer();
    p.setFontItalic(false);
    p.setFontWeight(700);
    // The name or value may push the next column to a second line.
    if (!frame.room(2))
        return;
    p.print(QStringLiteral("   ") + oneLine(name), LineEnd::No);
    tabBold(p, 32);
    p.print(oneLine(value), LineEnd::No);
    tabBold(p, 64);
    p.print(oneLine(type), LineEnd::No);
    tabBold(p, 96);
    p.print(oneLine(scope));
}

void labelLine(ListingFrame &frame, const QString &label, const QString &value)
{
    platform::PrinterSurface &p = frame.printer();
    p.setFontWeight(400);
    if (!frame.room(2))
        return;
    p.print(QStringLiteral("     ") + label, LineEnd::No);
    tabBold(p, 32);
    p.print(oneLine(value));
}

void referenceLine(ListingFrame &frame, const RungReference &ref, const QString &owner, const Rung &rung)
{
    platform::PrinterSurface &p = frame.printer();
    p.setFontWeight(400);
    p.setFontItalic(true);
    if (frame.room()) {
        const QString mark = IsInputInstr(ref.mnemonic) ? QStringLiteral(" - ") : QStringLiteral(" - *");
        const QString line = QStringLiteral("     ") + ref.operand + QStringLiteral(" - ") + owner + u'/' + rung.routine
                             + mark + rung.number + u'(' + ref.mnemonic + u')';
        p.print(oneLine(line));
    }
    p.setFontItalic(false);
}

QString withDimensions(const QString &type, QString dims)
{
    dims = dims.simplified();
    if (dims.isEmpty())
        return type;
    return type + u'[' + dims.replace(u' ', u',') + u']';
}

struct ProjectTagWalk {
    PrintContext &ctx;
    ListingFrame &frame;
    const std::vector<Rung> &rungs;
    const WordIndex &index;
    QSet<std::pair<QString, QString>> programTags; // (program, name)
    QSet<std::pair<QString, QString>> aoiNames;    // (instruction, parameter or local tag)
    QStringList listed;
    QStringList aliasBases;

    QString scopeText(std::size_t k) const
    {
        const QString &scope = ctx.sim.TagStaging.TagData2[k].Scope;
        return scope == kControllerScope || scope.isEmpty() ? ctx.sim.ProjectHeader.Name : scope;
    }

    void entry(std::size_t k)
    {
        const TagDataRecord &tag = ctx.sim.TagStaging.TagData[k];
        entryLine(frame, tag.Name, ctx.sim.TagStaging.TagData2[k].Value, withDimensions(tag.DataType, tag.Dimensions),
                  scopeText(k));
        listed << tag.Name;
    }

    // The rungs where the name of record k means that tag. A program's rung
    // names its own program tags before the controller's; an instruction's
    // rung names its parameters and local tags before any tag of the
    // project, and runs in whichever program calls it.
    bool searches(std::size_t k, const Rung &rung) const
    {
        const QString &name = ctx.sim.TagStaging.TagData[k].Name;
        if (const QString owner = aoiOwner(rung.routine); !owner.isEmpty())
            return !aoiNames.contains({owner, name});
        const QString &scope = ctx.sim.TagStaging.TagData2[k].Scope;
        if (scope == kControllerScope || scope.isEmpty())
            return !programTags.contains({rung.program, name});
        return rung.program == scope;
    }

    void tag(std::size_t k)
    {
        const TagDataRecord &tag = ctx.sim.TagStaging.TagData[k];
        bool isListed = false;
        for (std::size_t r : index.rungsFor(tag.Name)) {
            if (!searches(k, rungs[r]))
                continue;
            for (const RungReference &ref : findReferences(rungs[r].text, tag.Name, ClosingSubscript::NoReference)) {
                if (!isListed) {
                    isListed = true;
                    block(k);
                }
                referenceLine(frame, ref, rungs[r].program, rungs[r]);
            }
        }
        if (isListed)
            frame.spacer();
    }

    void block(std::size_t k)
    {
        const TagDataRecord &tag = ctx.sim.TagStaging.TagData[k];
        entry(k);
        frame.printer().setFontWeight(400);
        if (!tag.Description.isEmpty())
            frame.printWrapped(tag.Description, 5);
        const QString base = FindBaseTag(ctx.sim.Tags.Symbols, tag.Name);
        if (base.isEmpty() || base == tag.Name)
            return;
        aliasBases << base;
        labelLine(frame, QStringLiteral("AliasFor:"), tag.AliasFor);
        labelLine(frame, QStringLiteral("Base Tag:"), base);
    }

    void baseTags()
    {
        const StagingRecords &staging = ctx.sim.TagStaging;
        for (const QString &base : std::as_const(aliasBases)) {
            const QString root = base.section(u'.', 0, 0);
            if (root.isEmpty() || listed.contains(root))
                continue;
            for (std::size_t k = 0; k < staging.readable(); ++k)
                if (staging.TagData[k].Name == root)
                    entry(k);
        }
    }
};

// Local tags of an instruction come first, then its parameters.
struct AOIEntry {
    QString name;
    QString value;
    QString type;
    QString description;
    QString usage;
    std::optional<std::pair<bool, bool>> requiredVisible; // parameters only
};

std::vector<AOIEntry> aoiEntries(const TypeTables &types, const QString &aoi)
{
    std::vector<AOIEntry> entries;
    for (std::size_t i = 1; i < types.AOITags.size(); ++i) {
        const AOITagRow &row = types.AOITags[i];
        if (row[aoitagfield::Owner] == aoi && !row[aoitagfield::Name].isEmpty())
            entries.push_back({row[aoitagfield::Name],
                               row[aoitagfield::Value],
                               withDimensions(row[aoitagfield::DataType], row[aoitagfield::Dimensions]),
                               row[aoitagfield::Description],
                               QStringLiteral("Local Tag"),
                               {}});
    }
    for (std::size_t i = 1; i < types.AOIPars.size(); ++i) {
        const AOIParRow &row = types.AOIPars[i];
        if (row[parfield::Owner] != aoi || row[parfield::Name].isEmpty())
            continue;
        const QString &usage = row[parfield::Usage];
        const bool known = usage == u"Input" || usage == u"Output" || usage == u"InOut";
        entries.push_back(
            {row[parfield::Name], row[parfield::Value], row[parfield::DataType], row[parfield::Description],
             known ? usage + QStringLiteral(" Parameter") : QStringLiteral("Local Tag"),
             std::pair{row[parfield::Required] != u"false", row[parfield::Visible] != u"false"}});
    }
    return entries;
}

void aoiBlock(ListingFrame &frame, const AOIEntry &entry, const QString &aoi)
{
    entryLine(frame, entry.name, entry.value, entry.type, aoi);
    frame.printer().setFontWeight(400);
    if (!entry.description.isEmpty())
        frame.printWrapped(entry.description, 5);
    labelLine(frame, QStringLiteral("Usage:"), entry.usage);
    if (entry.requiredVisible) {
        const auto yesNo = [](bool b) { return b ? QStringLiteral("Yes") : QStringLiteral("No"); };
        labelLine(frame, QStringLiteral("Required:"), yesNo(entry.requiredVisible->first));
        labelLine(frame, QStringLiteral("Visible:"), yesNo(entry.requiredVisible->second));
    }
}

} // namespace

bool readBoolText(const QString &text, bool fallback) { return readFlagText(text).value_or(fallback); }

PrintResult PrintProjTags(PrintContext &ctx, bool endJob)
{
    if (auto refused = refusal(ctx))
        return *refused;
    ListingFrame frame(ctx, frameFor(FrameKind::ProjectTags, ctx));
    frame.begin();
    heading(frame, QStringLiteral("Value"));

    const std::vector<Rung> rungs = rungsOf(ctx.sim.ProgData, [](const QString &) { return true; });
    const WordIndex index(rungs);
    ProjectTagWalk walk{ctx, frame, rungs, index, {}, {}, {}, {}};
    const TypeTables &types = ctx.sim.Types;
    for (std::size_t i = 1; i < types.AOIPars.size(); ++i)
        walk.aoiNames.insert({types.AOIPars[i][parfield::Owner], types.AOIPars[i][parfield::Name]});
    for (std::size_t i = 1; i < types.AOITags.size(); ++i)
        walk.aoiNames.insert({types.AOITags[i][aoitagfield::Owner], types.AOITags[i][aoitagfield::Name]});
    const StagingRecords &staging = ctx.sim.TagStaging;
    for (std::size_t k = 0; k < staging.readable(); ++k) {
        const QString &scope = staging.TagData2[k].Scope;
        if (!staging.TagData[k].Name.isEmpty() && !scope.isEmpty() && scope != kControllerScope)
            walk.programTags.insert({scope, staging.TagData[k].Name});
    }
    for (std::size_t k = 0; k < staging.readable() && frame.printer().ok(); ++k)
        if (!staging.TagData[k].Name.isEmpty())
            walk.tag(k);
    walk.baseTags();
    return frame.finish(endJob);
}

void aoiTagHeading(ListingFrame &frame)
{
    heading(frame, QStringLiteral("Default"));
}

bool printAOIEntries(ListingFrame &frame, const Simulator &sim, const QString &aoiName, AOIEntries which)
{
    std::vector<Rung> rungs = rungsOf(sim.ProgData, [&](const QString &r) { return aoiOwner(r) == aoiName; });
    for (Rung &rung : rungs)
        rung.routine = rung.routine.section(u'_', -1);
    for (const AOIEntry &entry : aoiEntries(sim.Types, aoiName)) {
        const bool parameter = entry.requiredVisible.has_value();
        if ((which == AOIEntries::LocalTags && parameter) || (which == AOIEntries::Parameters && !parameter))
            continue;
        bool isListed = false;
        for (const Rung &rung : rungs) {
            const ClosingSubscript subscript = parameter ? ClosingSubscript::NoReference : ClosingSubscript::Reference;
            for (const RungReference &ref : findReferences(rung.text, entry.name, subscript)) {
                if (!isListed) {
                    isListed = true;
                    aoiBlock(frame, entry, aoiName);
                }
                referenceLine(frame, ref, aoiName, rung);
            }
        }
        if (isListed)
            frame.spacer();
        if (!frame.printer().ok())
            return false;
    }
    return true;
}

PrintResult PrintAOITags(PrintContext &ctx, const QString &aoiName, bool endJob)
{
    if (auto refused = refusal(ctx))
        return *refused;
    ListingFrame frame(ctx, frameFor(FrameKind::AOITags, ctx, aoiName));
    if (!IsAOI(ctx.sim.Types, aoiName)) {
        // The title and the context are on the page when the definition is
        // found missing; the listing ends there, in the failure path.
        frame.printTitleAndContext();
        return {PrintStatus::Failed, QStringLiteral("the project has no Add-On Instruction %1").arg(aoiName)};
    }
    frame.setHeading([&frame] { aoiTagHeading(frame); });
    frame.begin();
    (void)printAOIEntries(frame, ctx.sim, aoiName, AOIEntries::Both);
    return frame.finish(endJob);
}

} // namespace varnholt::printing
