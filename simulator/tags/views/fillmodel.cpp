#include "simulator/tags/views/fillmodel.h"

#include "platform/text/numbertext.h"
#include "simulator/tags/valuetext/showvalue.h"
#include "simulator/tags/views/tagtree.h"

namespace varnholt {

namespace {

QString blankToEmpty(const platform::db::Row &r, int i)
{
    const QString v = r.at(i);
    return v.trimmed().isEmpty() ? QString() : v;
}

} // namespace

bool isForceValue(const QString &f)
{
    return platform::text::IsNumeric(f) || f == u"OFF" || f == u"ON" || f == u"Enabled";
}

TreeMark treeMarkOf(const QString &clicked, bool clickedIsNull, const QString &hasTags)
{
    const bool members = hasTags == u"99";
    if (clickedIsNull || clicked.isEmpty())
        return {members ? QStringLiteral("PLUS") : QString(), 4};
    if (clicked == u"88")
        return {QStringLiteral("MINUS"), 4};
    for (int level = 1; level <= 4; ++level) {
        const QString suffix = QString::number(4 + 4 * level);
        if (clicked == QString::number(level))
            return {members ? QStringLiteral("PLUS") + suffix : QString(), 4 * level + 4};
        if (clicked == QString::number(-level))
            return {QStringLiteral("MINUS") + suffix, 4 * level + 4};
    }
    return {};
}

FvFill FillFVRows(const platform::db::Rows &rows, const ForceSource &forces, const QString &clickedOnTag)
{
    FvFill fill;
    for (const GridField &f : monitorGridFields())
        fill.headers << f.name;
    const QString wanted = clickedOnTag.trimmed();
    fill.rows.reserve(rows.size());
    for (std::size_t n = 0; n < rows.size(); ++n) {
        const platform::db::Row &rec = rows.rows[n];
        FvRow row;
        auto &c = row.cells;
        const QString path = rec.at(0);
        const bool pathNull = rec.isNull(u"Name");
        if (!wanted.isEmpty() && path.trimmed() == wanted)
            fill.clickedOnRow = int(n) + 1;

        // Name and tree picture.
        c[fvcol::Name].alignment = kAlignLeftCenter;
        const TreeMark mark = treeMarkOf(rec.at(1), rec.isNull(u"Clicked0"), rec.at(2));
        c[fvcol::Name].picture = mark.picture;
        if (!pathNull && mark.indent >= 0)
            c[fvcol::Name].text = QString(mark.indent, u' ') + path;

        for (int i = 1; i < fvcol::Count - 1; ++i)
            c[i + 1].text = blankToEmpty(rec, i);

        // Value: formatting only; the edit flags ShowValue reports are not the fill's business.
        const QString value = rec.at(4);
        const bool valueNull = rec.isNull(u"Value");
        const bool styleNull = rec.isNull(u"Style");
        const QString style = rec.at(6);
        QString dataType = rec.at(7);
        FvCell &v = c[fvcol::Value];
        v.text = (!valueNull && !styleNull && !value.trimmed().isEmpty()) ? ShowValue(value, style, dataType).text
                                                                         : QString();
        const bool noValue = valueNull || value.isEmpty();
        if (noValue) {
            v.text = QStringLiteral("{...}");
            v.alignment = kAlignRightCenter;
            v.back = kCellGrey;
        } else {
            v.back = kCellWhite;
        }

        // Force mark of I/O rows.
        FvCell &fm = c[fvcol::ForceMask];
        fm.back = kCellGrey;
        fm.text.clear();
        const QString base = rec.at(10);
        v.fore = kTextBlack;
        if (!path.contains(u"Local:") && !base.contains(u"Local:")) {
            fm.alignment = kAlignRightCenter;
        } else if (noValue) {
            QString f;
            for (const char *member : {".Data", ".Ch0Data", ".Ch1Data", ".Ch2Data", ".Ch3Data"}) {
                if (!f.isEmpty())
                    break;
                f = forces.LookUpForce ? forces.LookUpForce(path + QLatin1String(member)) : QString();
            }
            if (isForceValue(f)) {
                fm.text = QStringLiteral("Forced");
            } else {
                fm.text = QStringLiteral("{...}");
                fm.alignment = kAlignRightCenter;
            }
        } else {
            auto ioPoint = [](const QString &s) {
                return s.contains(u"Local:") && (s.contains(u".Data") || s.contains(u".Ch"));
            };
            if (ioPoint(path) || ioPoint(base)) {
                fm.back = kCellWhite;
                const QString f = forces.ForcesEnabled && forces.LookUpForce ? forces.LookUpForce(path) : QString();
                if (forces.ForcesEnabled && isForceValue(f)) {
                    v.picture = QStringLiteral("FORCE");
                    v.pictureAlignment = kAlignLeftCenter;
                    v.fore = kTextRed;
                    fm.text = blankToEmpty(rec, 5);
                }
            }
        }

        c[fvcol::Style].back = (styleNull || style.isEmpty()) ? kCellGrey : kCellWhite;
        c[fvcol::Description].back = kCellWhite;

        // A row without type and style is broken: mark it and show no value.
        if (!rec.isNull(u"Data Type") && rec.at(7).isEmpty() && !styleNull && style.isEmpty()) {
            v.text.clear();
            c[fvcol::Mark].picture = QStringLiteral("X004");
        }
        fill.rows.push_back(std::move(row));
    }
    return fill;
}

} // namespace varnholt
