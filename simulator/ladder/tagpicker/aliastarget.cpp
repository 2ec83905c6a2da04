/*
 * Reads the data type and style of a tag path from the five level tables and puts them into a
 * dialog's fields. The lookup touches only the database and the second step only the dialog, so a
 * caller can check the status in between.
 */
#include "simulator/ladder/tagpicker/aliastarget.h"

#include "simulator/state/simulator.h"
#include "simulator/tags/db/schema.h"

namespace varnholt::tagpicker {

AliasTarget lookUpAliasTarget(platform::db::Database &db, const QString &text)
{
    AliasTarget target;
    // Cuts the text at the controller mark, in either case, and trims what is left: "Speed (C)" is
    // looked up as "Speed".
    const qsizetype mark = text.indexOf(kControllerMark, 0, Qt::CaseInsensitive);
    const QString path = (mark < 0 ? text : text.left(mark)).trimmed();
    for (int level = 0; level <= 4; ++level) {
        const TagTable &t = tagTable(level);
        const platform::db::Rows rows = db.query(QStringLiteral("SELECT %1 AS DataType, %2 AS Style FROM %3 WHERE %4 = ? LIMIT 1")
                                                     .arg(t.column(u"DataType"), t.column(u"Style"), t.table, t.pathColumn),
                                                 {path});
        if (!rows) {
            target.status = rows.status;
            return target;
        }
        // A hit does not end the loop, so a deeper table can still overwrite it.
        if (rows.empty())
            continue;
        target.found = true;
        const platform::db::Row &r = rows.rows.front();
        if (!r.isNull(u"DataType"))
            target.dataType = r[u"DataType"];
        if (!r.isNull(u"Style"))
            target.style = r[u"Style"];
    }
    return target;
}

void SetAliasB(TagDialogModel &dialog, const QString &text, const AliasTarget &target)
{
    dialog.txtAlias = text;
    if (!target.found)
        return;
    dialog.txtDataType = target.dataType;
    // Saved first because setStylesFor may change the flag, which is read right after it as the
    // sign of a type without styles.
    const bool locked = dialog.cmbStyleLocked;
    // Drops array bounds: "INT[10]" becomes "INT".
    const QString base = target.dataType.section(u'[', 0, 0).trimmed();
    dialog.setStylesFor(base);
    const bool hasStyles = !dialog.cmbStyleLocked;
    dialog.cmbStyleLocked = dialog.cmbStyleLocked || locked; // the alias keeps its box locked
    if (!hasStyles) {
        dialog.cmbStyleIndex = -1;
        return;
    }
    static const QStringList positions{QStringLiteral("Binary"), QStringLiteral("Octal"), QStringLiteral("Decimal"),
                                       QStringLiteral("Hex")};
    static const QStringList realPositions{QStringLiteral("Float"), QStringLiteral("Exponential")};
    // The position in either list is the index in the box, so "Hex" selects 3 and "Exponential" 1.
    // The size check keeps the index inside the box.
    for (const QStringList *list : {&positions, &realPositions})
        for (qsizetype i = 0; i < list->size(); ++i)
            if (target.style.trimmed().compare(list->at(i), Qt::CaseInsensitive) == 0 && i < dialog.cmbStyleItems.size())
                dialog.cmbStyleIndex = int(i);
}

} // namespace varnholt::tagpicker
