/*
 * Reconciles three snapshots of the definition grids: as loaded, as now edited, and as the tables
 * would fill them. takeStoredCells handles members present in all three and works cell by cell,
 * while appendStoredMembers handles members found only in the stored snapshot. Both consider just
 * the stored rows whose state begins with 1 and that have a loaded name. Parameters and local tags
 * go through the same templates, so a rule changed there changes for both grids.
 */
#include "simulator/aoi/defstoredmerge.h"

#include "simulator/aoi/defgridcolumns.h"

#include <QHash>
#include <QSet>

namespace varnholt::aoi {

namespace {

// An empty key leaves a row out of the index, which is how the callers' key functions exclude
// rows. When a key repeats, the first row keeps it.
template <class Row, class Key>
QHash<QString, std::size_t> indexBy(const std::vector<Row> &rows, Key key)
{
    QHash<QString, std::size_t> out;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const QString k = key(rows[i]);
        if (!k.isEmpty() && !out.contains(k))
            out.insert(k, i);
    }
    return out;
}

// The three texts a stored edit can change, with their columns.
template <class Row>
struct Field {
    QString Row::*text;
    int column;
};

template <class Row, class Key, std::size_t N>
void takeRows(std::vector<Row> &loaded, std::vector<Row> &current, const std::vector<Row> &stored, Key key,
              const Field<Row> (&fields)[N], bool parameters, std::vector<StoredCell> &out)
{
    const QHash<QString, std::size_t> inLoaded = indexBy(loaded, key);
    const QHash<QString, std::size_t> inStored = indexBy(stored, key);
    for (std::size_t i = 0; i < current.size(); ++i) {
        const QString k = key(current[i]);
        const auto l = inLoaded.constFind(k);
        const auto s = inStored.constFind(k);
        if (k.isEmpty() || l == inLoaded.constEnd() || s == inStored.constEnd())
            continue;
        Row &was = loaded[*l];
        const Row &now = stored[*s];
        for (const Field<Row> &f : fields) {
            QString &cell = current[i].*f.text;
            // With "0" loaded and "5" stored, a cell still at "0" becomes "5", but a cell typed to
            // "7" stays and its loaded text remains "0".
            if (cell != was.*f.text || now.*f.text == was.*f.text)
                continue; // the student's edit, or nothing stored meanwhile
            cell = now.*f.text;
            // Without this the next call would find "5" in the cell against "0" loaded, take it
            // for typing and block later stored changes.
            was.*f.text = now.*f.text;
            out.push_back({parameters, i, f.column, cell});
        }
    }
}

bool levelOne(const QString &state) { return state.startsWith(u'1'); }

} // namespace

std::vector<StoredCell> takeStoredCells(DefinitionGrids &loaded, DefinitionGrids &current,
                                        const DefinitionGrids &stored)
{
    static const Field<ParGridRow> kParFields[] = {{&ParGridRow::defaultText, parcol::Default},
                                                   {&ParGridRow::style, parcol::Style},
                                                   {&ParGridRow::description, parcol::Description}};
    static const Field<LTGridRow> kTagFields[] = {{&LTGridRow::defaultText, ltcol::Default},
                                                  {&LTGridRow::style, ltcol::Style},
                                                  {&LTGridRow::description, ltcol::Description}};
    std::vector<StoredCell> out;
    takeRows(
        loaded.pars, current.pars, stored.pars,
        [](const ParGridRow &r) { return levelOne(r.state) ? r.loadedName : QString(); }, kParFields, true, out);
    takeRows(
        loaded.tags, current.tags, stored.tags,
        [](const LTGridRow &r) { return levelOne(r.state) ? r.loadedName : QString(); }, kTagFields, false, out);
    return out;
}

namespace {

template <class Row>
std::size_t appendRows(const std::vector<Row> &loaded, std::vector<Row> &current, const std::vector<Row> &stored)
{
    QSet<QString> wasLoaded, held;
    // A name that was loaded but is gone from current was removed in the window, so it must not be
    // appended again. This match is case-sensitive, unlike the one on held.
    for (const Row &r : loaded)
        if (levelOne(r.state) && !r.loadedName.isEmpty())
            wasLoaded.insert(r.loadedName);
    for (const Row &r : current) {
        // Rows with an empty state still count as holding their names; other states that don't
        // begin with 1 are skipped.
        if (!levelOne(r.state) && !r.state.isEmpty())
            continue;
        // A renamed row holds both its old and its new name.
        if (!r.loadedName.isEmpty())
            held.insert(r.loadedName.toUpper());
        if (!r.name.isEmpty())
            held.insert(r.name.toUpper());
    }
    std::size_t appended = 0;
    for (const Row &r : stored) {
        if (!levelOne(r.state) || r.loadedName.isEmpty() || wasLoaded.contains(r.loadedName)
            || held.contains(r.loadedName.toUpper()))
            continue;
        // loaded isn't updated here; a repeated call skips this row because current now holds its
        // name.
        current.push_back(r);
        ++appended;
    }
    return appended;
}

} // namespace

std::size_t appendStoredMembers(const DefinitionGrids &loaded, DefinitionGrids &current,
                                const DefinitionGrids &stored)
{
    return appendRows(loaded.pars, current.pars, stored.pars) + appendRows(loaded.tags, current.tags, stored.tags);
}

} // namespace varnholt::aoi
