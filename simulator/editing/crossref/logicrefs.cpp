#include "simulator/editing/crossref/logicrefs.h"

#include "simulator/editing/crossref/refscan.h"
#include "simulator/state/progfields.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/values/symbols.h"

#include <QSet>

namespace varnholt::crossref {

namespace {

using namespace progfield;

// The routine the walk of ProgData is in.
struct Routine {
    QString owner, name, shown;
    bool searched = false;
};

// The programs whose own tag a name in their rungs means: a bare name means
// the tag of the rung's program, else the controller's (the rule the tag
// values follow). Keys are the program and the name in lower case, as the
// tag database compares names.
class ProgramTags {
public:
    explicit ProgramTags(const StagingRecords &st)
    {
        for (std::size_t i = 1; i < st.readable(); ++i) {
            const QString &scope = st.TagData2[i].Scope;
            if (!st.TagData[i].Name.isEmpty() && !scope.isEmpty() && scope != kControllerScope)
                m_keys.insert(key(scope, st.TagData[i].Name));
        }
    }
    bool has(const QString &program, QStringView name) const { return m_keys.contains(key(program, name)); }

private:
    static QString key(const QString &program, QStringView name)
    {
        return program + u'\n' + name.toString().toLower();
    }
    QSet<QString> m_keys;
};

// Which routines name the tag that name means in scope: a program's own
// tag only in that program's routines, the controller's in every program
// that has no tag of that name, an instruction's only in its routines.
struct TagUse {
    QString root;
    QString program;         // the program whose own tag it is; empty: the controller's
    bool instruction = false; // a scope that is no program: an instruction's own names
};
TagUse tagUseOf(const Simulator &sim, const ProgramTags &programTags, const QString &name, const QString &scope)
{
    bool program = scope.isEmpty() || scope == kControllerScope;
    for (const ProgRow &row : sim.ProgData)
        program = program || row[ProgName] == scope;
    TagUse use{tagRoot(name).toString(), {}, !program};
    if (!use.instruction && !scope.isEmpty() && scope != kControllerScope && programTags.has(scope, use.root))
        use.program = scope;
    return use;
}

Routine routineOf(const QString &program, const QString &name, const QString &scope, const QString &scopeText,
                  const TagUse &use, const ProgramTags &programTags)
{
    static const QString kAOI = QStringLiteral("AOI_");
    const qsizetype last = name.lastIndexOf(u'_');
    if (name.startsWith(kAOI) && last > kAOI.size()) {
        const QString aoi = name.mid(kAOI.size(), last - kAOI.size());
        return {aoi, name, name.mid(last + 1), aoi == scope || (!scopeText.isEmpty() && aoi == scopeText)};
    }
    const bool searched = use.instruction       ? false
                          : use.program.isEmpty() ? !programTags.has(program, use.root)
                                                  : program == use.program;
    return {program, name, name, searched};
}

} // namespace

QStringList namesToSearch(const SymbolTable &symbols, const QString &name)
{
    QStringList names{name};
    const QString base = FindBaseTag(symbols, name);
    if (!base.isEmpty() && !names.contains(base))
        names << base;
    for (int i = 1; i < symbols.size(); ++i) {
        const QString alias = ListSymbols(symbols, base, i);
        if (!alias.isEmpty() && !names.contains(alias))
            names << alias;
    }
    return names;
}

LogicSearch FillTagRefs(const Simulator &sim, const QString &name, const QString &scope, const QString &scopeText)
{
    const QString shownScope = scopeText.trimmed();
    LogicSearch out;
    if (name.trimmed().isEmpty())
        return out;
    const QStringList names = namesToSearch(sim.Tags.Symbols, name.trimmed());
    const ProgramTags programTags(sim.TagStaging);
    for (const QString &searched : names) {
        const TagUse use = tagUseOf(sim, programTags, searched, scope);
        QString program;
        Routine routine;
        for (const ProgRow &row : sim.ProgData) {
            if (!row[RoutName].isEmpty()) {
                routine = routineOf(program, row[RoutName], scope, shownScope, use, programTags);
                continue;
            }
            if (row[RungText].isEmpty()) {
                if (!row[ProgName].isEmpty())
                    program = row[ProgName];
                continue;
            }
            if (!routine.searched)
                continue;
            const int rung = row[RungNumber].toInt();
            const auto hits = scanRung(row[RungText], searched);
            if (!hits) {
                const QString where = QStringLiteral("%1 - %2, rung %3").arg(routine.owner, routine.shown).arg(rung);
                if (!out.unreadable.contains(where))
                    out.unreadable << where;
                continue;
            }
            for (const RungHit &hit : *hits) {
                const QString base = FindBaseTag(sim.Tags.Symbols, hit.operand);
                out.rows.push_back({hit.mnemonic, routine.owner, program, routine.name, routine.shown, rung, hit.operand,
                                    base != hit.operand ? base : QString(), hit.destructive});
            }
        }
    }
    return out;
}

} // namespace varnholt::crossref
