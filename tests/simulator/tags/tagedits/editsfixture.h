/*
 * Lets a test run TagEdits against real SQL tables and then check the stored rows, the in-memory
 * lists and what was asked of the view. Constructing EditsFixture opens the database and creates
 * the tables; tag() then makes the tags to work on. retype() puts a tag in the grid, makes it
 * current and asks for the change of type. The view answers from its own grid and fields, while
 * col(), count() and the dumps read the result back from the database.
 */
#pragma once
// A simulator with an in-memory tag database, a recording Edit Tags view and
// a short way to make tags the way the row builders make them.

#include "platform/forms/busycursor.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/db/schema.h"
#include "simulator/tags/tagedits/tagedits.h"
#include "simulator/tags/definition/tagrows.h"
#include "simulator/tags/values/tagtables.h"
#include "tests/support/fillfixture.h"
#include "tests/support/scripteddialogs.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

using namespace Qt::StringLiterals;

// Has to stand in the global namespace, where QString is declared: GoogleTest finds PrintTo by
// argument-dependent lookup. With it, a failed comparison prints readable text.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace varnholt::testing {

inline const QString kProg = u"MainProgram"_s;

// The Edit Tags grid as a table of texts; every step a change asks of the
// view is also written to calls, so tests can hold a change to its steps.
struct RecordingView : EditTagsView {
    // As the window's grid: the hidden stored path last.
    static constexpr int kGridColumns = int(EditTagsColumn::Path) + 1;
    QList<QStringList> grid{QStringList(kGridColumns)}; // row 0: header
    int row = 0, column = 0;
    int edit = 0;
    bool editingNewRow = false;
    QString aliasName;
    QString nameEditor;
    unsigned styleColour = 0;
    QStringList calls;
    std::function<void()> onHideDataTypeEditors; // runs inside the change
    bool cursorShownDuringChange = false;

    // A row per tag name and the empty new-tag row last; current: the row of current.
    void show(const QStringList &names, const QString &current)
    {
        grid = {QStringList(kGridColumns)};
        for (const QString &n : names) {
            QStringList r(kGridColumns);
            // The name cell has two blanks before the name, and the hidden path cell holds the
            // name alone.
            r[1] = u"  "_s + n;
            r[int(EditTagsColumn::Path)] = n;
            grid << r;
        }
        grid << QStringList(kGridColumns);
        // Names A and B with current B give row 2, as row 0 is the header. An empty current picks
        // the new-tag row at the end; a name not in the list gives row 0.
        row = current.isEmpty() ? int(grid.size()) - 1 : int(names.indexOf(current)) + 1;
        column = 7;
    }
    QString cell(int r, EditTagsColumn c) const { return grid[r][int(c)]; }

    int currentRow() const override { return row; }
    int currentColumn() const override { return column; }
    // Cell moves and cell texts add nothing to calls; a test reads them from row, column and grid.
    void setCurrentCell(int r, int c) override
    {
        row = r;
        column = c;
    }
    int rowCount() const override { return int(grid.size()); }
    QString cellText(int r, EditTagsColumn c) const override { return grid[r][int(c)]; }
    void setCellText(int r, EditTagsColumn c, const QString &text) override { grid[r][int(c)] = text; }
    void setStyleCellColour(unsigned rgb) override
    {
        styleColour = rgb;
        // Six hexadecimal digits filled up with zeros: 0xff is recorded as "styleColour 0000ff".
        calls << QStringLiteral("styleColour %1").arg(rgb, 6, 16, QChar(u'0'));
    }
    void setNotFoundMark(int r, bool shown) override
    {
        grid[r][0] = shown ? u"X004"_s : QString();
    }
    // The busy cursor is sampled here because this call comes while the change is still running;
    // after it a test could no longer see whether the cursor was shown. The sample is taken before
    // the hook runs, so the hook cannot alter it.
    void hideDataTypeEditors() override
    {
        calls << u"hideDataTypeEditors"_s;
        cursorShownDuringChange = platform::busyCursorShown();
        if (onHideDataTypeEditors)
            onHideDataTypeEditors();
    }
    void hideAliasEditors() override { calls << u"hideAliasEditors"_s; }
    void setNameEditorText(const QString &text) override { nameEditor = text; }
    int editRow() const override { return edit; }
    void setEditRow(int r) override { edit = r; }
    void setEditingNewRow(bool editing) override
    {
        editingNewRow = editing;
        calls << u"editingNewRow"_s;
    }
    QString aliasNameToSet() const override { return aliasName; }
    void setAliasNameToSet(const QString &name) override { aliasName = name; }
    void rebuildGrid() override { calls << u"rebuild"_s; }
    void showCreatedTag(int r, const QString &name) override { calls << u"created %1 %2"_s.arg(r).arg(name); }
    void repaintAliasPicker() override { calls << u"repaintAliasPicker"_s; }
    void showWorking(const QString &text) override { calls << u"working "_s + text; }
};

// edits is built from sim, view and props, so it must be declared after them. It is then also the
// first of the four to be destroyed.
struct EditsFixture {
    Simulator sim;
    RecordedAOIProps props;
    RecordingView view;
    testsupport::ScriptedDialogs dialogs;
    TagEdits edits{sim, view, props};

    EditsFixture()
    {
        EXPECT_TRUE(sim.conn.open(u":memory:"_s).ok);
        EXPECT_TRUE(createTagSchema(sim.conn).ok);
        // tag() raises the number before using it, so the first tag made gets TagNo 41.
        sim.HighestTagNo = 40;
    }

    // A tag as the tag views make it: its base row, the rows its builder
    // writes, and its entries in the in-memory lists.
    void tag(const QString &name, const QString &type, const QString &value = {}, const QString &scope = kControllerScope,
             const QString &aliasFor = {}, const QString &baseTag = {})
    {
        // Splits the type into base and dimensions: "DINT[5]" gives base DINT and x "5", with y
        // and z empty. A type that is refused ends tag() before anything is written, but the
        // calling test runs on.
        const TagTypeCheck check = checkTagType(name, type);
        ASSERT_TRUE(check.status.ok) << check.status.error.toStdString();
        // Compares the whole type and not its base, so a plain BOOL or REAL has no mark for rows
        // below it, while an array of either has one.
        const bool rows = type != u"BOOL" && type != u"REAL";
        const QString style = check.base == u"REAL" ? u"Float"_s : u"Decimal"_s;
        // These three have no style of their own, so their base row stores NULL there and not an
        // empty text.
        const bool structure = check.base == u"TIMER" || check.base == u"COUNTER" || check.base == u"CONTROL";
        ASSERT_TRUE(sim.conn
                        .exec(u"INSERT INTO Table00 (TagNo, Tagname, Name0, ProgName0, DataType0, Style0, Value0, "
                              "hasTags0, AliasFor0, BaseTag0) VALUES (?1, ?2, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)"_s,
                              {++sim.HighestTagNo, name, scope, type,
                               structure ? platform::db::Value(nullptr) : platform::db::Value(style),
                               value.isEmpty() ? platform::db::Value(nullptr) : platform::db::Value(value),
                               rows ? u"99"_s : QString(), aliasFor, baseTag})
                        .ok);
        TagRowWriter writer(sim.conn);
        TagRowsContext c{writer, scope, TypeChangeContext::none()};
        const auto dim = [&](int i) { return i < check.dims.size() ? QString::number(check.dims[i]) : QString(); };
        const QString x = dim(0), y = dim(1), z = dim(2);
        const QString &b = check.base;
        // A base type that none of the branches names stays at success: it gets its base row and
        // its entry among the data types, but no rows below.
        platform::db::Status s = platform::db::Status::success();
        if (b == u"DINT")
            s = SetDINTArray(c, name, b, x, y, z, aliasFor, baseTag, style);
        else if (b == u"INT")
            s = SetINTArray(c, name, b, x, y, z, aliasFor, baseTag, style);
        else if (b == u"REAL")
            s = SetREALArray(c, name, b, x, y, z, aliasFor, baseTag, style);
        else if (b == u"BOOL")
            s = SetBOOLArray(c, name, b, x, y, z, aliasFor, baseTag, style);
        else if (b == u"TIMER")
            s = SetRecordTag(c, RecordKind::Timer, name, b, x, y, z, aliasFor, baseTag);
        else if (b == u"COUNTER")
            s = SetRecordTag(c, RecordKind::Counter, name, b, x, y, z, aliasFor, baseTag);
        else if (b == u"CONTROL")
            s = SetRecordTag(c, RecordKind::Control, name, b, x, y, z, aliasFor, baseTag);
        ASSERT_TRUE(s.ok) << s.error.toStdString();
        // The list helpers below read the scope from here, so it must be set before the first of
        // them and cleared after the last.
        sim.Tags.Scope = scope;
        AddToListOfDTs(sim.Tags, name, type);
        if (b == u"TIMER")
            AddToTimerT4(sim.Tags, name);
        if (b == u"COUNTER")
            AddToCounterC5(sim.Tags, name);
        if (b == u"CONTROL")
            AddToControlR6(sim.Tags, name);
        // Only a single atomic value is entered here; arrays and structures are left out.
        if (check.dims.isEmpty() && isAtomicBaseType(b))
            AddArrayTag(sim.Tags, name, value);
        sim.Tags.Scope.clear();
    }

    // Goes by the path alone, so tags of the same path in other scopes get the value too. A path
    // that matches no row is no error in SQL, so a misspelt one goes unnoticed here.
    void setValue(int level, const QString &path, const QString &value)
    {
        const TagTable &t = tagTable(level);
        ASSERT_TRUE(sim.conn
                        .exec(QStringLiteral("UPDATE %1 SET %2 = ?1 WHERE %3 = ?2").arg(t.table, t.column(u"Value"), t.pathColumn),
                              {value, path})
                        .ok);
    }

    // A column of the row of path in scope; "<no row>" / "<null>".
    QString col(int level, const QString &path, const QString &stem, const QString &scope = kControllerScope)
    {
        const TagTable &t = tagTable(level);
        const auto rows = sim.conn.query(QStringLiteral("SELECT %1 AS v FROM %2 WHERE %3 = ?1 AND %4 = ?2")
                                             .arg(stem == u"TagNo" || stem == u"Tagname" ? stem : t.column(stem), t.table, t.pathColumn, t.column(u"ProgName")),
                                         {path, scope});
        if (rows.empty())
            return u"<no row>"_s;
        return rows.rows[0].isNull(u"v") ? u"<null>"_s : rows.rows[0][u"v"];
    }

    // Rows of a level below the tag root (level 0: every base row) that
    // also meet where.
    std::int64_t count(int level, const QString &where = u"1"_s, const QString &root = u"T"_s)
    {
        const TagTable &t = tagTable(level);
        const QString rootTest = level == 0 ? u"1"_s : QStringLiteral("%1 = '%2'").arg(t.ancestorColumns.first(), root);
        const auto r = sim.conn.query(
            QStringLiteral("SELECT COUNT(*) AS n FROM %1 WHERE %2 AND %3").arg(t.table, where, rootTest));
        return r.rows.empty() ? -1 : r.rows.front()[u"n"].toLongLong();
    }

    // Rows anywhere that name the marker of a type change.
    std::int64_t markerRows()
    {
        std::int64_t n = count(0, u"Tagname = 'OldTagDataZ23XW2QA5'"_s);
        for (int level = 1; level < kTagLevelCount; ++level)
            n += count(level, u"1"_s, u"OldTagDataZ23XW2QA5"_s);
        return n;
    }

    QStringList dumpAll()
    {
        QStringList all;
        for (int level = 0; level < kTagLevelCount; ++level)
            all << dumpTagTable(sim.conn, level);
        return all;
    }

    // The rows below the base row of root, values left out.
    QStringList rowsBelowWithoutValues(const QString &root = u"T"_s)
    {
        QStringList out;
        for (int level = 1; level < kTagLevelCount; ++level) {
            const TagTable &t = tagTable(level);
            for (QString line : dumpTagTable(sim.conn, level)) {
                QStringList cells = line.split(u" | "_s);
                // Compares a whole cell, so root T does not also take in the rows of T2.
                if (!cells.contains(t.ancestorColumns.first() + u'=' + root))
                    continue;
                // The equals sign belongs to the prefix, so a column whose name merely begins like
                // the value column is kept.
                cells.removeIf([&](const QString &c) { return c.startsWith(t.column(u"Value") + u'='); });
                out << cells.join(u" | "_s);
            }
        }
        return out;
    }

    // The grid then holds the header, this tag in row 1 and the new-tag row, with the tag current.
    // The change is given a copy of the name, so the caller's own text cannot be altered.
    platform::db::Status retype(const QString &name, const QString &type)
    {
        view.show({name}, name);
        QString n = name;
        return edits.SetDataType(n, type);
    }
};

} // namespace varnholt::testing
