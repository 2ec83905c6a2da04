#include "simulator/aoi/edit/editclipboard.h"

#include "platform/dialogs/dialogs.h"
#include "simulator/aoi/members/aoimemberstore.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/names/namerules.h"

#include <algorithm>

namespace varnholt::aoiedit {

namespace {

bool builtIn(const QString &name) { return name == u"EnableIn" || name == u"EnableOut"; }

QString aoiOf(const TypeTables &types, const EditSession &session)
{
    const auto &defns = types.AOIDefns;
    return session.AOIIndex > 0 && session.AOIIndex < int(defns.size())
               ? defns[std::size_t(session.AOIIndex)][defnfield::Name]
               : QString();
}

// The session rows of the level-1 entries the selection names.
std::vector<std::size_t> selectedEntries(const EditSession &session, const std::vector<bool> &selected)
{
    std::vector<std::size_t> rows;
    for (std::size_t i = 0; i < session.rows.size() && i < selected.size(); ++i)
        if (selected[i] && session.rows[i].level == 1 && !builtIn(session.rows[i].name()))
            rows.push_back(i);
    return rows;
}

QString flagText(const QString &stored) { return stored == u"true" ? QStringLiteral("true") : QStringLiteral("false"); }

// A stored flag of a clipboard row: "true"/"T" on, "false"/"F" off; a row
// that carries none (a copy of a window that keeps no flags) takes both on.
bool flagOf(const QString &text) { return text.isEmpty() || text == u"true" || text == u"T"; }

} // namespace

int CopyParams(const TypeTables &types, const EditSession &session, const std::vector<bool> &selected,
               AOIParClipTable &clip)
{
    const QString aoi = aoiOf(types, session);
    std::vector<AOIParClipTable::value_type> copied;
    for (std::size_t i : selectedEntries(session, selected)) {
        const EditGridRow &row = session.rows[i];
        AOIParClipTable::value_type c{};
        c[clipfield::Name] = row.text[col::Name];
        c[clipfield::DataType] = row.text[col::DataType].trimmed();
        c[clipfield::Description] = row.storedDescription;
        c[clipfield::Radix] = row.text[col::Style].trimmed();
        c[clipfield::Usage] = row.text[col::Usage].trimmed();
        c[clipfield::Value] = row.text[col::Default];
        c[clipfield::Mark] = row.text[col::Mark];
        c[clipfield::Key] = row.text[col::Key];
        const QString name = row.name();
        for (std::size_t p = 1; p < types.AOIPars.size(); ++p) {
            const AOIParRow &par = types.AOIPars[p];
            if (par[parfield::Owner] != aoi || par[parfield::Name] != name)
                continue;
            c[clipfield::Required] = flagText(par[parfield::Required]);
            c[clipfield::Visible] = flagText(par[parfield::Visible]);
            c[clipfield::Value] = par[parfield::Value];
        }
        copied.push_back(c);
    }
    // A copy replaces what the clipboard held, also when it takes nothing:
    // a later paste (a drop of the built-ins on the new-row line) then
    // pastes nothing rather than rows copied before.
    clip.clear();
    for (const auto &c : copied)
        clip.push_back(c);
    return int(copied.size());
}

int DeleteParams(Simulator &sim, EditSession &session, const std::vector<bool> &selected)
{
    const QString aoi = aoiOf(sim.Types, session);
    const std::vector<std::size_t> entries = selectedEntries(session, selected);
    aoi::AoiMemberStore store(sim);
    // Every delete marks the project, also one that finds no row to take.
    sim.FileChgd = true;
    int removed = 0;
    // From the last, so the earlier indexes stay where they are.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        const std::size_t i = *it;
        if (store.remove(aoi, session.rows[i].name()))
            ++removed;
        const std::size_t below = subtreeSize(session.rows, i);
        session.rows.erase(session.rows.begin() + std::ptrdiff_t(i), session.rows.begin() + std::ptrdiff_t(i + 1 + below));
    }
    return removed;
}

QString pastedName(const EditSession &session, const QString &wanted)
{
    const QString base = wanted.trimmed();
    // -1: no entry takes the name or a numbered form of it.
    long long highest = -1;
    for (const EditGridRow &row : session.rows) {
        if (row.level != 1)
            continue;
        const QString name = row.name();
        if (!name.startsWith(base))
            continue;
        const QString rest = name.mid(base.size());
        if (rest.isEmpty()) {
            highest = std::max(highest, 0LL);
            continue;
        }
        if (rest.size() > 12 || !std::all_of(rest.begin(), rest.end(), [](QChar c) { return c.isDigit(); }))
            continue;
        highest = std::max(highest, rest.toLongLong());
    }
    if (highest < 0)
        return base;
    const QString number = QString::number(highest + 1);
    return base.left(std::max<qsizetype>(1, kMaxNameLength - number.size())) + number;
}

PasteOutcome PasteParams(Simulator &sim, EditSession &session, QWidget *owner)
{
    PasteOutcome outcome;
    AOIParClipTable &clip = sim.Types.AOIParsClip;
    const QString aoi = aoiOf(sim.Types, session);
    if (aoi.isEmpty() || clip.size() <= 1)
        return outcome;
    // A clipboard with rows marks the project, whether or not a row is taken.
    sim.FileChgd = true;
    aoi::AoiMemberStore store(sim);
    for (std::size_t j = 1; j < clip.size(); ++j) {
        auto &from = clip[j];
        const QString wanted = from[clipfield::Name].trimmed();
        // Member rows and nameless rows are no entries of their own.
        if (!from[clipfield::Mark].contains(u'1') || wanted.isEmpty())
            continue;
        if (from[clipfield::Value].isEmpty()) {
            // A copy without its default takes the one the instruction
            // stores for that name, for this and every later paste.
            for (std::size_t i = 1; i < sim.Types.AOIPars.size(); ++i)
                if (sim.Types.AOIPars[i][parfield::Owner] == aoi && sim.Types.AOIPars[i][parfield::Name] == wanted)
                    from[clipfield::Value] = sim.Types.AOIPars[i][parfield::Value];
            for (std::size_t i = 1; i < sim.Types.AOITags.size(); ++i)
                if (sim.Types.AOITags[i][aoitagfield::Owner] == aoi
                    && sim.Types.AOITags[i][aoitagfield::Name] == wanted)
                    from[clipfield::Value] = sim.Types.AOITags[i][aoitagfield::Value];
        }
        const QString name = pastedName(session, wanted);
        QString type = from[clipfield::DataType].trimmed();
        const QString dims = from[clipfield::Dimensions].trimmed();
        if (!type.contains(u'[') && !dims.isEmpty() && dims != u"0")
            type += u'[' + QString(dims).replace(u' ', u',') + u']';
        aoi::MemberRequest request;
        request.aoi = aoi;
        request.name = name;
        request.dataType = type;
        request.usage = from[clipfield::Usage];
        request.value = from[clipfield::Value];
        request.style = from[clipfield::Radix];
        request.description = from[clipfield::Description];
        request.required = flagOf(from[clipfield::Required]);
        request.visible = flagOf(from[clipfield::Visible]);
        const aoi::MemberResult result = store.rewrite(request);
        std::optional<EditGridRow> row = result.accepted ? itemRowOf(sim.Types, aoi, name) : std::nullopt;
        if (!row) {
            platform::MessageBoxRequest box;
            box.text = result.message;
            box.title = result.title.isEmpty() ? QStringLiteral("Varnholt") : result.title;
            box.icon = platform::MsgIcon::Exclamation;
            box.owner = owner;
            (void)platform::dialogs().messageBox(box);
            outcome.refused << name;
            continue;
        }
        session.rows.push_back(std::move(*row));
        ++outcome.added;
    }
    return outcome;
}

} // namespace varnholt::aoiedit
