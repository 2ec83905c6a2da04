#pragma once
// Changes of a whole tag from the Edit Tags view: a new data type, and making
// the tag an alias of another. Each change is one transaction over the tag
// database (the tag's old rows are kept under the marker name while the new
// ones are built from them, and removed before the commit); the in-memory
// lists follow after the commit, then the view. A failure rolls everything
// back, names the tag and the reason in a "Varnholt" box and leaves the tag
// as it was. One change runs at a time: a change asked for while another is
// under way (from a box or a view handler it opened) is refused.
//
// The Edit Tags view owns one TagEdits; its Data Type and Alias For cell
// editors, the Select Data Type dialog and the alias picker call it.

#include "platform/db/database.h"
#include "simulator/tags/tagedits/edittagsview.h"
#include "simulator/tags/tagedits/typedrows.h"
#include "simulator/tags/definition/structuredrows.h"
#include "simulator/tags/definition/typechange.h"

#include <QString>

namespace varnholt {

class Simulator;

class TagEdits {
public:
    // props: the instance records of instruction-typed tags, rebuilt after
    // their rows are written.
    TagEdits(Simulator &sim, EditTagsView &view, AOIPropsRebuild &props);

    // Gives the base tag NameToSet (trimmed in place) of the scope shown the
    // type text TypeToSet, carrying the values its new rows can keep. The
    // old type is the stored one. The failure shown, if any, comes back.
    platform::db::Status SetDataType(QString &NameToSet, const QString &TypeToSet);

    // Makes the tag of the view's current row an alias of TheAlias (cut at
    // its "(C)", in the caller's text too). On the new-tag row a found target
    // only presets the row. A target not found marks the row and changes
    // nothing; an empty target ends the alias.
    platform::db::Status SetAlias(QString &TheAlias);

    // The change under way (TypeChangeContext::none() between changes).
    const TypeChangeContext &change() const { return m_change; }
    bool changing() const { return m_busy; }

private:
    friend class ChangeGuard;
    // What writeAlias stored; refusal says why it stored nothing.
    struct AliasWrite {
        QString refusal;
        QString storedAlias, storedBase;
        platform::db::Status entered = platform::db::Status::success();
        static AliasWrite refused(const QString &why)
        {
            AliasWrite w;
            w.refusal = why;
            return w;
        }
    };
    // The alias's own row, its member rows, the lists and the value, made
    // from the found target; the view is left to the caller. takeDescription:
    // the alias's description becomes the target's (a new alias does; an
    // alias set up again after its target's retype keeps its own).
    [[nodiscard]] AliasWrite writeAlias(const BaseRow &own, const QString &scope, const QString &TheAlias,
                                        const QString &base, const Target &target, bool controllerAsked,
                                        bool takeDescription);
    // Sets up again every alias whose target lies in the tag name of scope,
    // and the aliases of those.
    [[nodiscard]] platform::db::Status followTarget(const QString &name, const QString &scope);
    platform::db::Status refuse(const QString &title, const QString &tag, const QString &reason);

    Simulator &m_sim;
    EditTagsView &m_view;
    AOIPropsRebuild &m_props;
    TypeChangeContext m_change;
    bool m_busy = false;
};

// Deletes the rows below path in scope: levels 1 to 5 by root, then levels
// 2 to 4 by each ancestor column. The row carrying path itself and Table00
// stay. Level 5 goes by root too, so no bit row of a nested array outlives
// its tag. One transaction; a failure deletes nothing and comes back.
platform::db::Status DelMemberRows(platform::db::Database &db, const QString &scope, const QString &path);

// The texts of the statements that clear or delete the rows under one tag or
// member, for the check that each finds them through an index, never by
// reading a scope.
QStringList TagEditStatementTexts();

} // namespace varnholt
