#pragma once
// The Define Tag Filter dialog without its window: the data types a tag can
// have as a list of nodes under five categories, which of them are marked,
// which categories are open and which rows they take, the three-state
// picture of each category, and the filter the marks make. Its product is
// the TagFilter value both tag grids bind; DTString is only its text form,
// for reading the filter back, for display and for tests. Nodes are known
// by their place in the list (a category and a name), never by name alone,
// so a user type and an Add-On Instruction of one name stay two nodes.

#include "simulator/state/projecttables.h"
#include "simulator/tags/views/tagtree.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace varnholt {

enum class FilterCategory { UserDefined, Strings, AddOnDefined, Predefined, ModuleDefined };
inline constexpr int kFilterCategoryCount = 5;

// The picture over a category's row: no type of it marked, some, all.
enum class CategoryPicture { Def, Some, All };

// The Filter On list, in list order.
enum class FilterOn { All, Unused, Produced, Consumed, CanBeForced };
const QStringList &filterOnItems();

struct FilterNode {
    FilterCategory category;
    QString text;
    bool isCategory = false;
};

struct FilterCategoryState {
    int Start = 0;    // node index of the category node
    int Count = 0;    // nodes of the category, its own included
    int Row = 0;      // row of the category node
    bool Expanded = false;
    CategoryPicture Picture = CategoryPicture::Def;
};

class TagFilterModel {
public:
    // Builds the nodes from the project's user types and Add-On
    // Instructions, all categories closed, and marks the types of the filter
    // in force (a name no node has any more is passed over); the Filter On
    // choice opens on "<all>" whatever the filter holds.
    void FillDataTypeTree(const TypeTables &types, const TagFilter &inForce);

    const std::vector<FilterNode> &nodes() const { return m_nodes; }
    int nodeCount() const { return int(m_nodes.size()); }
    bool NodeChecked(int node) const { return m_checked[std::size_t(node)]; }
    const FilterCategoryState &category(FilterCategory c) const { return m_cats[std::size_t(c)]; }
    FilterCategory categoryOfNode(int node) const { return m_nodes[std::size_t(node)].category; }

    // Rows: a closed category takes one, an open one a row per node.
    int rowCount() const { return int(m_rowNode.size()); }
    int nodeOfRow(int row) const;
    int rowOfNode(int node) const; // -1 while its category is closed

    // Clear Filter is enabled exactly when some node is marked.
    bool clearEnabled() const;
    FilterOn filterOn() const { return m_filterOn; }
    void setFilterOn(FilterOn choice) { m_filterOn = choice; }

    // A category opened or closed: the rows are laid out again; marks stay.
    void setExpanded(FilterCategory c, bool expanded);
    // A click on the category's picture: Def or Some marks the category
    // and every type of it, All clears them.
    void pictureClick(FilterCategory c);
    // The box of a type row ticked or cleared: marks its node, and every
    // open category's picture follows its marks.
    void checkClick(int row, bool ticked);
    // Clear Filter: nothing marked, every picture Def. The Filter On choice stays.
    void clearFilter();

    // The pane's geometry in twips after a category opened or closed: the
    // rows on view, the tree's height (285 a row, at least the pane's
    // height + 15) and the scroll bar's range over a pane of paneHeight.
    // Every row has its place: the pane grows with the nodes, never cut.
    struct PaneLayout {
        int rows = 0;
        int treeHeight = 0;
        int scrollMaximum = 0;
    };
    [[nodiscard]] PaneLayout ArrangeDataTypeRows(int paneHeight) const;
    // The top of a row's box from the pane's top: 45 for the first row and
    // 75 + 270 a row below it until the pane is first scrolled; with the
    // scroll bar at scrollValue, the tree's top (-scrollValue) + 45 + 270 a
    // row, 2 more below the first row.
    [[nodiscard]] static int rowTop(int row, std::optional<int> scrollValue);

    // OK: the filter the marks and the Filter On choice make, and the line
    // shown beside the Show button.
    TagFilter result() const;
    QString summary() const;

private:
    void layOutRows();
    void applyPictureRule(FilterCategory c);

    std::vector<FilterNode> m_nodes;
    std::vector<bool> m_checked;
    std::array<FilterCategoryState, kFilterCategoryCount> m_cats{};
    std::vector<int> m_rowNode;
    FilterOn m_filterOn = FilterOn::All;
};

// The filter's text form, as stored and shown: empty, or "AND " with the
// Can Be Forced clause and/or the type terms, every apostrophe of a type
// name doubled. parseDTString(renderDTString(f)) == f.
QString renderDTString(const TagFilter &filter);
TagFilter parseDTString(const QString &dtString);

// The Can Be Forced clause of the text form, with its trailing blank.
const QString &canBeForcedClause();

// Two 16-bit signed words as one 32-bit signed value, hi * 65536 + lo (a
// negative lo borrows from the high word); nothing when the result leaves
// the 32-bit range. The dialog and the Add-On Instruction tag browser build
// the same tree message with it.
std::optional<std::int32_t> MakeLong(std::int16_t lo, std::int16_t hi);

} // namespace varnholt
