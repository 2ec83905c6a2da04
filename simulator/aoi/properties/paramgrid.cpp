#include "simulator/aoi/properties/paramgrid.h"

#include "simulator/aoi/aoiprops.h"
#include "simulator/aoi/aoivalues.h"
#include "simulator/aoi/expanders.h"
#include "simulator/aoi/memberrows.h"
#include "simulator/tags/valuetext/showvalue.h"
#include "simulator/tags/valuetext/valuereader.h"
#include "simulator/tags/values/bits.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace varnholt::aoi::props {

namespace {

// The layout the shared member-row builders fill; only an intermediate
// form, turned into PropRows at once.
constexpr GridTraits kBuilderLayout{GridKind::Parameters, 10, 1, 2, 3, 4, 5, 6, 7, 8, 9, 4,
                                    {1, 2, 3, 4, 5, 6, 7, 0}, 7};

const QString kIndent1 = QStringLiteral("    ");

bool isAtomic(const QString &type)
{
    return type == u"DINT" || type == u"INT" || type == u"SINT" || type == u"REAL" || type == u"BOOL";
}

// A value in its display style; a row without a style shows its type's
// plain form, so a BOOL or an integer never shows as an empty cell.
QString shown(const QString &value, const QString &style, const QString &type)
{
    QString t = type;
    const QString use = !style.isEmpty() ? style : type == u"REAL" ? QStringLiteral("Float") : QStringLiteral("Decimal");
    return ShowValue(value, use, t).text;
}

QString openPictureOf(int level)
{
    return level == 1 ? QStringLiteral("MINUSD") : openPicture(level);
}

QString closedPictureOf(int level)
{
    return level == 1 ? QStringLiteral("PLUSD") : closedPicture(level);
}

// The definition default of one parameter, shown in its style; empty when
// the definition has no such parameter.
QString definitionDefault(const AOIParTable &pars, const QString &aoi, const QString &name)
{
    for (std::size_t i = 1; i < pars.size(); ++i) {
        const AOIParRow &p = pars[i];
        if (p[parfield::Owner] == aoi && p[parfield::Name] == name)
            return shown(p[parfield::Value], p[parfield::Radix], p[parfield::DataType]);
    }
    return {};
}

PropRow parameterRow(const TextRow<23> &e, int fillRow, const FillSource &source, bool defaults)
{
    PropRow r;
    r.level = 1;
    r.fillOrder = QString::number(fillRow);
    const QString &usage = e[propfield::Usage];
    r.usage = usage == u"Input" ? QStringLiteral("I") : usage == u"Output" ? QStringLiteral("O")
              : usage == u"InOut" ? QStringLiteral("IO")
                                  : QString();
    r.visible = e[propfield::Visible] == u"true";
    const bool inOut = usage == u"InOut";
    if (inOut) {
        const QString &arg = e[propfield::Value];
        if (arg.isEmpty() || arg == u"?") {
            r.argument = kNotSpecified;
        } else if (isTagReference(arg)) {
            r.argument = arg;
            r.boundInOut = true;
        } else {
            // A number or any other text from the file is no tag: it is
            // never looked up, and nothing is ever written to it.
            r.argument = kNotValid;
            r.value = kNoValue;
        }
    }
    r.dataType = e[propfield::DataType];
    const QString &dims = e[propfield::Dimensions];
    if (!dims.isEmpty() && dims != u"0")
        r.dataType = QString(r.dataType + u'[' + dims + u']').replace(u' ', u',');
    if (r.dataType != u"REAL" && r.dataType != u"BOOL") {
        r.picture = closedPictureOf(1);
        r.state = QStringLiteral("1C");
    } else {
        r.state = QStringLiteral("1N");
    }
    r.name = kIndent1 + e[propfield::Member];
    r.sortKey = e[propfield::Member];
    r.style = e[propfield::Radix];
    r.description = e[propfield::Description];

    const QString &type = e[propfield::DataType];
    if (isAtomic(type)) {
        if (defaults) {
            if (!inOut)
                r.value = source.pars ? definitionDefault(*source.pars, e[propfield::Aoi], e[propfield::Member])
                                      : QString();
            else
                r.value = kNoValue;
        } else if (!inOut) {
            r.value = shown(e[propfield::Current], r.style, type);
        } else if (r.boundInOut && source.lookUp) {
            r.value = shown(source.lookUp(r.argument), r.style, type);
        }
    }
    if (!isAtomic(r.dataType)) {
        r.value = kStructured;
        r.editable = false;
    } else if (r.argument != kNotSpecified) {
        r.editable = true;
    } else {
        r.value = kNoValue;
        r.editable = false;
    }
    if (r.value == kNoValue)
        r.editable = false;
    return r;
}

// The nesting depth of a record's depth marker: "UDTMember" 1,
// "UDTMember2" 2 and so on; no marker 0. A member of a structure
// parameter is recorded after the parameter, one or more levels deeper.
int depthOf(const QString &marker)
{
    static const QString kMarker = QStringLiteral("UDTMember");
    if (!marker.startsWith(kMarker))
        return 0;
    if (marker.size() == kMarker.size())
        return 1;
    bool ok = false;
    const int n = marker.mid(kMarker.size()).toInt(&ok);
    return ok && n > 1 ? n : 0;
}

// Where the member rows of a row find their argument: the opened row's own
// Argument cell when it carries one for an InOut parameter.
QString argumentSource(const PropRow &opened)
{
    return opened.usage == u"IO" ? opened.argument : QString();
}

bool lookedUp(const QString &argument)
{
    return !argument.isEmpty() && argument != kNotSpecified && argument != kNotValid;
}

// The argument of a member row: the parent's argument followed by the
// member's own part of the path; the two markers stay as they are.
QString childArgument(const QString &argument, const QString &suffix)
{
    if (argument.isEmpty() || argument == kNotSpecified || argument == kNotValid)
        return argument;
    return argument + suffix;
}

PropRow fromBuilder(const MemberRow &m)
{
    PropRow r;
    r.level = m.level;
    r.name = m.cell(kBuilderLayout.name);
    r.dataType = m.cell(kBuilderLayout.dataType);
    r.description = m.cell(kBuilderLayout.description);
    r.state = m.cell(kBuilderLayout.state);
    r.sortKey = m.cell(kBuilderLayout.sortKey);
    r.picture = m.picture;
    return r;
}

// The look every member row gets: a value that is none stays read-only,
// an unspecified argument shows "??". Nothing typed into a member row is
// ever written, so none of them takes typed values.
void FormatMemberRow(PropRow &r)
{
    if (r.argument == kNotSpecified)
        r.value = kNoValue;
    r.editable = false;
}

int bitNumberIn(const QString &path)
{
    return bitNumberOf(path).value_or(0);
}

QString cutController(QString path)
{
    const qsizetype mark = path.indexOf(QStringLiteral("(C)"));
    if (mark >= 0)
        path.truncate(mark);
    return path;
}

bool genericLess(const QString &a, const QString &b)
{
    bool na = false, nb = false;
    const double da = a.trimmed().toDouble(&na);
    const double db = b.trimmed().toDouble(&nb);
    if (na && nb)
        return da < db;
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
}

double numberOf(const QString &text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok ? v : 0.0;
}

} // namespace

QString PropRow::cell(int column) const
{
    switch (column) {
    case col::Marker: return changed ? QStringLiteral("*") : QString();
    case col::Name: return name;
    case col::Argument: return argument;
    case col::Value: return value;
    case col::DataType: return dataType;
    case col::Description: return description;
    case col::State: return state;
    case col::SortKey: return sortKey;
    case col::Usage: return usage;
    case col::FillOrder: return fillOrder;
    case col::Style: return style;
    default: return {};
    }
}

bool isTagReference(const QString &argument)
{
    const ParsedOperand parsed = parseAOIOperand(argument);
    return bool(parsed);
}

ColumnLayout::ColumnLayout()
{
    const int layout[] = {285, 360, 2400, 1650, 1130, 1350, 3150};
    for (int c = 0; c < 7; ++c)
        m_widths[std::size_t(c)] = layout[c];
}

int ColumnLayout::width(int column) const
{
    return column >= 0 && column < col::Count ? m_widths[std::size_t(column)] : 0;
}

void ColumnLayout::toggle(int column)
{
    // Width when shown again, and the room the filler takes or gives back.
    static constexpr int kShown[] = {0, 360, 1995, 1650, 990, 1515, 4410};
    static constexpr int kRoom[] = {0, 360, 2400, 1650, 1130, 1350, 3150};
    if (column < 1 || column > 6)
        return;
    int &w = m_widths[std::size_t(column)];
    int &filler = m_widths[col::Filler];
    if (w > 0) {
        w = 0;
        filler += kRoom[column];
    } else {
        w = kShown[column];
        filler = std::max(0, filler - kRoom[column]);
    }
}

QString BitOfValue(const QString &ValueText, int BitNo)
{
    if (ValueText.isEmpty() || ValueText == u"?" || ValueText == kNoValue)
        return kNoValue;
    const ReadValue read = readValueText(ValueText.trimmed(), ReadRules{});
    if (!read.isNumber() || !std::isfinite(read.value))
        return kNoValue;
    std::int32_t value = 0;
    if (read.value <= double(std::numeric_limits<std::int32_t>::max())
        && read.value >= double(std::numeric_limits<std::int32_t>::min()))
        value = std::int32_t(read.value);
    return BitOfDintText(value, BitNo).value_or(kNoValue);
}

void ParamGrid::FillParamGrid(const FillSource &source, const QString &aoi, const QString &instance, bool defaults)
{
    m_rows.clear();
    if (source.props) {
        const TextTable<23> &props = *source.props;
        // The records after a structure or array parameter that lie deeper
        // are its members and elements: no parameters of their own.
        bool inOwner = false;
        int ownerDepth = 0;
        for (std::size_t i = 1; i < props.size(); ++i) {
            const TextRow<23> &e = props[i];
            if (e[propfield::Instance] != instance || e[propfield::Aoi] != aoi
                || e[propfield::DataType] == e[propfield::Aoi])
                continue;
            const int depth = depthOf(e[propfield::Depth]);
            if (inOwner && depth > ownerDepth)
                continue;
            inOwner = false;
            if (e[propfield::Member].isEmpty())
                continue; // a header of the instance's rows, no parameter
            if (!e[propfield::Index].isEmpty() && e[propfield::Index] != u"[1]")
                continue;
            m_rows.push_back(parameterRow(e, int(m_rows.size()) + 1, source, defaults));
            if (!isAtomic(m_rows.back().dataType)) {
                inOwner = true;
                ownerDepth = depth;
            }
        }
    }
    if (m_rows.empty())
        m_rows.emplace_back(); // the grid keeps one empty row below its header
}

void ParamGrid::CollapseAllRows()
{
    std::erase_if(m_rows, [](const PropRow &r) { return r.level > 1; });
}

void ParamGrid::SortParamGrid(const SortState &sort)
{
    CollapseAllRows();
    const int c = sort.column;
    auto key = [c](const PropRow &r) { return r.cell(c); };
    if (sort.order == 3)
        std::stable_sort(m_rows.begin(), m_rows.end(),
                         [&](const PropRow &a, const PropRow &b) { return numberOf(key(a)) < numberOf(key(b)); });
    else if (sort.order == 2)
        std::stable_sort(m_rows.begin(), m_rows.end(),
                         [&](const PropRow &a, const PropRow &b) { return genericLess(key(b), key(a)); });
    else
        std::stable_sort(m_rows.begin(), m_rows.end(),
                         [&](const PropRow &a, const PropRow &b) { return genericLess(key(a), key(b)); });
}

void ParamGrid::nextSortOrder(SortState &sort, int column)
{
    if (column == sort.column) {
        sort.order += 1;
        if (sort.order >= 3)
            sort.order = 1;
    } else {
        sort.column = column;
        sort.order = 1;
    }
}

ToggleOutcome ParamGrid::toggleRow(int gridRow, const std::function<QString(const QString &)> &lookUp)
{
    ToggleOutcome out;
    out.currentRow = gridRow;
    if (!validRow(gridRow))
        return out;
    const std::size_t at = std::size_t(gridRow - 1);
    PropRow &opened = m_rows[at];
    if (opened.picture.isEmpty() || opened.state.size() != 2)
        return out;
    const int level = opened.level;
    if (opened.state[1] == u'O') {
        // Closing: the rows below that lie deeper are this row's block.
        std::size_t end = at + 1;
        while (end < m_rows.size() && m_rows[end].level > level)
            ++end;
        out.removed = int(end - at - 1);
        m_rows.erase(m_rows.begin() + std::ptrdiff_t(at + 1), m_rows.begin() + std::ptrdiff_t(end));
        PropRow &closed = m_rows[at];
        closed.picture = closedPictureOf(level);
        closed.state = QString::number(level) + u'C';
        out.toggled = true;
        if (level == 3)
            out.currentRow = 0;
        return out;
    }
    if (opened.state[1] != u'C')
        return out;
    RowCells cells;
    cells.name = opened.name;
    cells.usage = opened.usage == u"IO" ? QStringLiteral("InOut") : QString();
    cells.dataType = opened.dataType;
    cells.defaultText = opened.value;
    cells.style = opened.style;
    cells.description = opened.description;
    const QString root = opened.trimmedName().section(u'[', 0, 0).section(u'.', 0, 0);
    const Dispatch d = dispatchRow(GridKind::Parameters, level, cells);
    Expansion e = expandRow(kBuilderLayout, level, cells, root, nullptr);
    if (!e.refusal.isEmpty()) {
        out.refusal = e.refusal;
        return out;
    }
    const QString argument = argumentSource(opened);
    const QString parentName = opened.trimmedName();
    const QString parentValue = opened.value;
    std::vector<PropRow> rows;
    rows.reserve(e.rows.size());
    for (const MemberRow &m : e.rows) {
        PropRow r = fromBuilder(m);
        r.description = opened.description;
        const QString path = r.trimmedName();
        const QString suffix = path.mid(parentName.size());
        switch (d.kind) {
        case ExpanderKind::Array:
            r.argument = childArgument(argument, suffix);
            if (!r.argument.isEmpty())
                r.usage = QStringLiteral("IO");
            FormatMemberRow(r);
            if (!isAtomic(r.dataType))
                r.value = kStructured;
            break;
        case ExpanderKind::Bits: {
            r.argument = childArgument(argument, suffix);
            // The bits of a value the opened row shows; an element row
            // shows none, so its bits show none either.
            if (r.level != 3 || !parentValue.isEmpty())
                r.value = BitOfValue(parentValue, bitNumberIn(path));
            if (r.argument == kNotValid)
                r.value = kNoValue;
            FormatMemberRow(r);
            break;
        }
        case ExpanderKind::Members: {
            const bool dint = !r.picture.isEmpty();
            if (lookedUp(argument)) {
                r.argument = cutController(argument + suffix);
                r.value = lookUp ? lookUp(r.argument) : QString();
                if (dint)
                    r.usage = QStringLiteral("IO");
            } else {
                r.argument = argument == kNotValid ? kNotValid : QString();
                r.value = kNoValue;
            }
            FormatMemberRow(r);
            break;
        }
        case ExpanderKind::Structure:
        case ExpanderKind::None: break;
        }
        rows.push_back(std::move(r));
    }
    PropRow &row = m_rows[at];
    row.picture = openPictureOf(level);
    row.state = QString::number(level) + u'O';
    out.toggled = true;
    out.inserted = int(rows.size());
    m_rows.insert(m_rows.begin() + std::ptrdiff_t(at + 1), std::make_move_iterator(rows.begin()),
                  std::make_move_iterator(rows.end()));
    if (level == 3)
        out.currentRow = gridRow + out.inserted;
    return out;
}

} // namespace varnholt::aoi::props
