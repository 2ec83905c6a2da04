#include "simulator/tags/filter/tagfiltermodel.h"

#include <algorithm>

namespace varnholt {

namespace {

const char *const kCategoryText[kFilterCategoryCount] = {"User-Defined", "Strings", "Add-On-Defined", "Predefined",
                                                         "Module-Defined"};
const char *const kPredefined[] = {"BOOL", "CONTROL", "COUNTER", "DINT", "INT", "REAL", "SINT", "TIMER"};
const char *const kModuleDefined[] = {
    "KM:5120_DI:C:0",        "KM:5120_DI:I:0",         "KM:5120_DO:C:0",         "KM:5120_DO:I:0",
    "KM:5120_DO:O:0",        "KM:5120_DO_DC_Diag:C:0", "KM:5120_DO_DC_Diag:I:0", "KM:5120_IF4_Float:C:0",
    "KM:5120_IF4_Float:I:0", "KM:5120_NII_Struct:C:0", "KM:5120_NIO_Struct:C:0", "KM:5120_OF4_Float:C:0",
    "KM:5120_OF4_Float:I:0", "KM:5120_OF4_Float:O:0"};

const QString kTermStart = QStringLiteral("(DataType0>='");

QString quoted(const QString &name)
{
    QString out = name;
    out.replace(u'\'', QStringLiteral("''"));
    return out;
}

std::size_t index(FilterCategory c) { return std::size_t(c); }

} // namespace

const QString &canBeForcedClause()
{
    static const QString clause =
        QStringLiteral("((Tagname>='Local:' AND Tagname<'LocalZ') OR (AliasFor0>='Local:' AND AliasFor0<'LocalZ')) ");
    return clause;
}

const QStringList &filterOnItems()
{
    static const QStringList items{QStringLiteral("<all>"), QStringLiteral("Unused"), QStringLiteral("Produced"),
                                   QStringLiteral("Consumed"), QStringLiteral("Can Be Forced")};
    return items;
}

void TagFilterModel::FillDataTypeTree(const TypeTables &types, const TagFilter &inForce)
{
    m_nodes.clear();
    auto add = [this](FilterCategory c, const QString &text, bool isCategory) {
        m_nodes.push_back({c, text, isCategory});
    };
    auto category = [&](FilterCategory c, const auto &members) {
        FilterCategoryState &s = m_cats[index(c)];
        s = FilterCategoryState{};
        s.Start = nodeCount();
        add(c, QString::fromLatin1(kCategoryText[index(c)]), true);
        members();
        s.Count = nodeCount() - s.Start;
    };
    category(FilterCategory::UserDefined, [&] {
        for (const UDTRow &row : types.UDTData)
            if (!row[udtfield::Name].isEmpty())
                add(FilterCategory::UserDefined, row[udtfield::Name], false);
    });
    category(FilterCategory::Strings, [&] { add(FilterCategory::Strings, QStringLiteral("STRING"), false); });
    category(FilterCategory::AddOnDefined, [&] {
        for (std::size_t i = 1; i < types.AOIDefns.size(); ++i)
            if (!types.AOIDefns[i][defnfield::Name].isEmpty())
                add(FilterCategory::AddOnDefined, types.AOIDefns[i][defnfield::Name], false);
    });
    category(FilterCategory::Predefined, [&] {
        for (const char *t : kPredefined)
            add(FilterCategory::Predefined, QString::fromLatin1(t), false);
    });
    category(FilterCategory::ModuleDefined, [&] {
        for (const char *t : kModuleDefined)
            add(FilterCategory::ModuleDefined, QString::fromLatin1(t), false);
    });
    m_checked.assign(m_nodes.size(), false);

    // The names come in node order (OK lists them so): each marks the next
    // type node of that name after the one marked before, so a user type and
    // an Add-On Instruction alike named come back as they were ticked. A
    // name met out of order is looked for from the start; one no node has
    // any more is passed over.
    std::size_t from = 0;
    for (const QString &name : inForce.TypeNames) {
        auto find = [&](std::size_t start) {
            for (std::size_t n = start; n < m_nodes.size(); ++n)
                if (!m_nodes[n].isCategory && !m_checked[n] && m_nodes[n].text == name)
                    return n;
            return m_nodes.size();
        };
        std::size_t n = find(from);
        if (n == m_nodes.size())
            n = find(0);
        if (n == m_nodes.size())
            continue;
        m_checked[n] = true;
        from = n + 1;
    }
    for (int c = 0; c < kFilterCategoryCount; ++c)
        applyPictureRule(FilterCategory(c));
    // The Filter On choice is made anew at each opening: the list opens on
    // "<all>", and OK without a new choice applies the types alone.
    m_filterOn = FilterOn::All;
    layOutRows();
}

// Some member marked and none unmarked: All; both: Some; none marked: Def;
// a category without members keeps its picture.
void TagFilterModel::applyPictureRule(FilterCategory c)
{
    FilterCategoryState &s = m_cats[index(c)];
    bool some = false, notAll = false;
    for (int n = s.Start + 1; n < s.Start + s.Count; ++n)
        (m_checked[std::size_t(n)] ? some : notAll) = true;
    if (some && !notAll)
        s.Picture = CategoryPicture::All;
    else if (some)
        s.Picture = CategoryPicture::Some;
    else if (notAll)
        s.Picture = CategoryPicture::Def;
}

void TagFilterModel::layOutRows()
{
    m_rowNode.clear();
    for (FilterCategoryState &s : m_cats) {
        s.Row = rowCount();
        const int shown = s.Expanded ? s.Count : 1;
        for (int j = 0; j < shown; ++j)
            m_rowNode.push_back(s.Start + j);
    }
}

int TagFilterModel::nodeOfRow(int row) const
{
    return row >= 0 && row < rowCount() ? m_rowNode[std::size_t(row)] : -1;
}

int TagFilterModel::rowOfNode(int node) const
{
    if (node < 0 || node >= nodeCount())
        return -1;
    const FilterCategoryState &s = m_cats[index(categoryOfNode(node))];
    if (node == s.Start)
        return s.Row;
    return s.Expanded ? s.Row + (node - s.Start) : -1;
}

bool TagFilterModel::clearEnabled() const
{
    for (bool marked : m_checked)
        if (marked)
            return true;
    return false;
}

void TagFilterModel::setExpanded(FilterCategory c, bool expanded)
{
    m_cats[index(c)].Expanded = expanded;
    layOutRows();
}

void TagFilterModel::pictureClick(FilterCategory c)
{
    FilterCategoryState &s = m_cats[index(c)];
    const bool select = s.Picture != CategoryPicture::All;
    for (int n = s.Start; n < s.Start + s.Count; ++n)
        m_checked[std::size_t(n)] = select;
    s.Picture = select ? CategoryPicture::All : CategoryPicture::Def;
}

void TagFilterModel::checkClick(int row, bool ticked)
{
    const int node = nodeOfRow(row);
    if (node < 0 || m_nodes[std::size_t(node)].isCategory)
        return;
    m_checked[std::size_t(node)] = ticked;
    // Only the type rows on view take part: a closed category keeps its picture.
    for (int c = 0; c < kFilterCategoryCount; ++c)
        if (m_cats[std::size_t(c)].Expanded)
            applyPictureRule(FilterCategory(c));
}

TagFilterModel::PaneLayout TagFilterModel::ArrangeDataTypeRows(int paneHeight) const
{
    PaneLayout out;
    out.rows = rowCount();
    out.treeHeight = std::max(285 * out.rows, paneHeight + 15);
    out.scrollMaximum = out.treeHeight - paneHeight;
    return out;
}

int TagFilterModel::rowTop(int row, std::optional<int> scrollValue)
{
    if (!scrollValue)
        return row == 0 ? 45 : 75 + 270 * row;
    return -*scrollValue + 45 + 270 * row + (row >= 1 ? 2 : 0);
}

void TagFilterModel::clearFilter()
{
    m_checked.assign(m_nodes.size(), false);
    for (FilterCategoryState &s : m_cats)
        s.Picture = CategoryPicture::Def;
}

TagFilter TagFilterModel::result() const
{
    TagFilter f;
    int marked = 0;
    for (bool m : m_checked)
        marked += m ? 1 : 0;
    // Nothing or everything marked is no filter at all, whatever Filter On
    // says: Can Be Forced narrows the types chosen, never the whole list.
    if (marked == 0 || marked == nodeCount())
        return f;
    f.CanBeForced = m_filterOn == FilterOn::CanBeForced;
    for (std::size_t n = 0; n < m_nodes.size(); ++n)
        if (m_checked[n] && !m_nodes[n].isCategory)
            f.TypeNames << m_nodes[n].text;
    return f;
}

QString TagFilterModel::summary() const
{
    const TagFilter f = result();
    if (!f.TypeNames.isEmpty())
        return f.TypeNames.join(QStringLiteral(", "));
    if (f.CanBeForced)
        return filterOnItems()[int(FilterOn::CanBeForced)];
    int marked = 0;
    for (bool m : m_checked)
        marked += m ? 1 : 0;
    // Category nodes alone (a category without types) filter nothing and name nothing.
    return marked == 0 || marked == nodeCount() ? QStringLiteral("Show All") : QString();
}

QString renderDTString(const TagFilter &filter)
{
    if (filter.isEmpty())
        return {};
    QString out = QStringLiteral("AND ");
    if (filter.CanBeForced)
        out += canBeForcedClause();
    if (filter.TypeNames.isEmpty())
        return out;
    QStringList terms;
    for (const QString &t : filter.TypeNames)
        terms << kTermStart + quoted(t) + QStringLiteral("' AND DataType0<'") + quoted(t) + QStringLiteral("]')");
    if (filter.CanBeForced)
        out += QStringLiteral("AND ");
    return out + QStringLiteral("(") + terms.join(QStringLiteral(" OR ")) + QStringLiteral(" )");
}

TagFilter parseDTString(const QString &dt)
{
    TagFilter f;
    f.CanBeForced = dt.startsWith(QStringLiteral("AND ") + canBeForcedClause());
    qsizetype at = 0;
    while ((at = dt.indexOf(kTermStart, at)) >= 0) {
        at += kTermStart.size();
        QString name;
        while (at < dt.size()) {
            if (dt[at] == u'\'') {
                if (at + 1 < dt.size() && dt[at + 1] == u'\'') {
                    name += u'\'';
                    at += 2;
                    continue;
                }
                break;
            }
            name += dt[at++];
        }
        f.TypeNames << name;
    }
    return f;
}

std::optional<std::int32_t> MakeLong(std::int16_t lo, std::int16_t hi)
{
    const std::int64_t value = std::int64_t(hi) * 65536 + lo;
    if (value < INT32_MIN || value > INT32_MAX)
        return std::nullopt;
    return std::int32_t(value);
}

} // namespace varnholt
