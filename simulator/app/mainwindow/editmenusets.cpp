#include "simulator/app/mainwindow/editmenusets.h"

#include "simulator/app/organizer/openrout.h"

#include <span>

namespace varnholt {

namespace {

// What an editor's region offers of Cut, Copy, Delete and Insert.
struct RegionItems {
    const char *region;
    bool cut, copy, del, ins;
};

constexpr int kEditDelete = 7, kEditInsert = 8;

// Sets the four items as region's row says; false (nothing set) for a
// region the table does not name.
bool applyRegionItems(EditMenuModel &menu, std::span<const RegionItems> rows, const QString &region)
{
    for (const RegionItems &row : rows) {
        if (region != QLatin1String(row.region))
            continue;
        menu.setEnabled(kEditCut, row.cut);
        menu.setEnabled(kEditCopy, row.copy);
        menu.setEnabled(kEditDelete, row.del);
        menu.setEnabled(kEditInsert, row.ins);
        return true;
    }
    return false;
}

std::vector<EditSetRow> ladderTable()
{
    std::vector<EditSetRow> rows;
    const QStringList &captions = ladderEditItems();
    for (int i = 0; i < captions.size(); ++i)
        rows.push_back({kEditSetFirst + i, captions[i], false, true});
    return rows;
}

std::vector<EditSetRow> tagTable()
{
    // The key hints sit at fixed columns: the blanks are part of the captions.
    return {
        {7, QStringLiteral("&Delete") + QString(31, u' ') + QStringLiteral("Del"), false, true},
        {8, QStringLiteral("&Insert") + QString(31, u' ') + QStringLiteral("Ins"), false, true},
        {9, QString(), true, true},
        {10, QStringLiteral("-"), false, true},
        {11, QStringLiteral("Toggle Bit") + QString(36, u' ') + QStringLiteral("Ctrl+T"), false, false},
        {12, QStringLiteral("-"), false, true},
        {13, QStringLiteral("Force On"), false, true},
        {14, QStringLiteral("-"), false, true},
        {15, QStringLiteral("Force Off"), false, true},
        {16, QStringLiteral("-"), false, true},
        {17, QStringLiteral("Remove Force"), false, true},
        {18, QStringLiteral("-"), false, true},
        {19, QStringLiteral("Pr&operties") + QString(35, u' ') + QStringLiteral("Alt+Enter"), false, true},
        {20, QStringLiteral("Co&ntroller Properties"), false, true},
        {21, QStringLiteral("-"), false, true},
        {22, QStringLiteral("&Expand All"), false, true},
        {23, QStringLiteral("Collapse &All"), false, true},
        {24, QStringLiteral("&Select All") + QString(33, u' ') + QStringLiteral("Ctrl+A"), false, true},
    };
}

std::vector<EditSetRow> startUpTable()
{
    // Before any view sets the menu up: the layout's Delete and Insert, no
    // ladder element item, and the two property items the window adds.
    return {
        {7, QStringLiteral("&Delete") + QString(37, u' ') + QStringLiteral("Del"), false, true},
        {8, QStringLiteral("&Insert") + QString(38, u' ') + QStringLiteral("Ins"), false, true},
        {9, QString(), true, true},
        {10, QStringLiteral("-"), false, true},
        {11, QStringLiteral("Pr&operties") + QString(35, u' ') + QStringLiteral("Alt+Enter"), false, true},
        {12, QStringLiteral("Co&ntroller Properties"), false, true},
    };
}

std::vector<EditSetRow> dataTypeTable()
{
    // The key hints sit at fixed columns: the blanks are part of the captions.
    return {
        {7, QStringLiteral("&Delete Members") + QString(20, u' ') + QStringLiteral("Del"), false, false},
        {8, QStringLiteral("&Insert Member") + QString(24, u' ') + QStringLiteral("Ins"), false, false},
        {9, QString(), true, true},
        {10, QStringLiteral("-"), false, true},
        {11, QStringLiteral("&Expand Member"), false, false},
        {12, QStringLiteral("&Collapse Member"), false, false},
        {13, QStringLiteral("E&xpand All Members"), false, true},
        {14, QStringLiteral("C&ollapse All Members"), false, true},
        {15, QStringLiteral("-"), false, true},
        {16, QStringLiteral("Pr&operties") + QString(20, u' ') + QStringLiteral("Alt+Enter"), false, false},
        {17, QStringLiteral("Co&ntroller Properties"), false, true},
    };
}

std::vector<EditSetRow> aoiEditorTable()
{
    // The key hints sit at fixed columns: the blanks are part of the captions.
    return {
        {7, QStringLiteral("&Delete") + QString(35, u' ') + QStringLiteral("Del"), false, false},
        {8, QStringLiteral("&Insert") + QString(37, u' ') + QStringLiteral("Ins"), false, false},
        {9, QString(), true, true},
        {10, QStringLiteral("-"), false, true},
        {11, QStringLiteral("Pr&operties") + QString(20, u' ') + QStringLiteral("Alt+Enter"), false, false},
        {12, QStringLiteral("Co&ntroller Properties"), false, true},
        {13, QStringLiteral("-"), false, true},
        {14, QStringLiteral("&Expand All"), false, true},
        {15, QStringLiteral("Collapse &All"), false, true},
        {16, QStringLiteral("&Select All") + QString(30, u' ') + QStringLiteral("Ctrl+A"), false, true},
    };
}

} // namespace

const std::vector<EditSetRow> &editSetTable(EditSet set)
{
    static const std::vector<EditSetRow> startUp = startUpTable();
    static const std::vector<EditSetRow> ladder = ladderTable();
    static const std::vector<EditSetRow> tags = tagTable();
    static const std::vector<EditSetRow> dataType = dataTypeTable();
    static const std::vector<EditSetRow> aoiEditor = aoiEditorTable();
    switch (set) {
    case EditSet::AOIEditor:
    case EditSet::AOIMonitor:
    case EditSet::AOIEdit:
        return aoiEditor;
    case EditSet::DataTypeEditor:
        return dataType;
    case EditSet::Ladder:
        return ladder;
    case EditSet::Tags:
        return tags;
    case EditSet::None:
        break;
    }
    return startUp;
}

const std::vector<EditMenuItem> &editFixedItems()
{
    // The hints sit at a fixed column: the blanks are part of the captions.
    static const std::vector<EditMenuItem> items = {
        {QStringLiteral("&Undo") + QString(37, u' ') + QStringLiteral("Ctrl+Z")},
        {QStringLiteral("&Redo") + QString(37, u' ') + QStringLiteral("Ctrl+Y")},
        {QStringLiteral("-")},
        {QStringLiteral("Cu&t") + QString(40, u' ') + QStringLiteral("Ctrl+X")},
        {QStringLiteral("&Copy") + QString(37, u' ') + QStringLiteral("Ctrl+C")},
        {QStringLiteral("&Paste") + QString(36, u' ') + QStringLiteral("Ctrl+V")},
        {QStringLiteral("-")},
    };
    return items;
}

std::vector<EditMenuItem> editLayoutItems()
{
    return {
        {QStringLiteral("&Delete") + QString(37, u' ') + QStringLiteral("Del")},
        {QStringLiteral("&Insert") + QString(38, u' ') + QStringLiteral("Ins")},
        {QStringLiteral("&Edit Ladder Element")},
    };
}

const EditMenuItem *EditMenuModel::item(int index) const
{
    const int at = index - kEditSetFirst;
    if (at < 0 || at >= int(m_items.size()))
        return nullptr;
    return &m_items[std::size_t(at)];
}

bool EditMenuModel::fixedEnabled(int index) const
{
    return index >= 0 && index < kEditSetFirst && m_fixedEnabled[std::size_t(index)];
}

void EditMenuModel::setEnabled(int index, bool enabled)
{
    if (index >= 0 && index < kEditSetFirst) {
        m_fixedEnabled[std::size_t(index)] = enabled;
        return;
    }
    const int at = index - kEditSetFirst;
    if (at >= 0 && at < int(m_items.size()))
        m_items[std::size_t(at)].enabled = enabled;
}

void EditMenuModel::apply(EditSet set)
{
    // Items 7 to 9 are permanent: they keep their place, only the created
    // ones go.
    m_items.resize(kEditSetCreated - kEditSetFirst);
    for (const EditSetRow &row : editSetTable(set)) {
        const auto at = std::size_t(row.index - kEditSetFirst);
        if (at >= m_items.size())
            m_items.resize(at + 1);
        EditMenuItem &item = m_items[at];
        if (row.hidden) {
            item.visible = false;
            continue;
        }
        item.caption = row.caption;
        item.visible = true;
        item.enabled = row.enabled;
    }
    // The data type editor greys Undo and Redo and sets Cut, Copy and Paste
    // itself; every other set has them all enabled.
    if (set == EditSet::DataTypeEditor || set == EditSet::AOIEditor || set == EditSet::AOIMonitor
        || set == EditSet::AOIEdit) {
        m_fixedEnabled[kEditUndo] = false;
        m_fixedEnabled[kEditRedo] = false;
    } else {
        m_fixedEnabled.assign(kEditSetFirst, true);
    }
    m_current = set;
}

void applyDataTypeEditState(EditMenuModel &menu, const QString &state)
{
    static constexpr RegionItems rows[] = {
        {"StartUp", true, true, false, false},  {"MSFG1", true, true, false, true},
        {"SelRow", true, true, true, true},     {"SelCol", true, true, false, false},
        {"TopCorner", true, true, true, false}, {"cmd", false, false, false, false},
    };
    menu.apply(EditSet::DataTypeEditor);
    if (applyRegionItems(menu, rows, state))
        return;
    menu.setEnabled(kEditDelete, false);
    menu.setEnabled(kEditInsert, false);
}

void applyAOIEditState(EditMenuModel &menu, const QString &context, EditSet set)
{
    static constexpr RegionItems rows[] = {
        {"StartUp", true, true, false, false}, {"ParsAndLT", false, true, false, false},
        {"MSFG1", false, true, false, true},   {"cmd", false, false, false, false},
        {"SelRow", true, true, true, true},    {"SelCol", false, false, false, false},
    };
    constexpr int kExpandAll = 14, kCollapseAll = 15, kSelectAll = 16;
    menu.apply(set);
    (void)applyRegionItems(menu, rows, context);
    // The name and description boxes have no members to expand or select.
    const bool startUp = context == u"StartUp";
    for (int item : {kExpandAll, kCollapseAll, kSelectAll})
        menu.setEnabled(item, !startUp);
}

void applyAOIMonitorEditState(EditMenuModel &menu, const QString &region)
{
    static constexpr RegionItems rows[] = {
        {"MSFG1", false, true, false, true},
        {"SelRow", true, true, true, true},
        {"SelCol", false, false, false, false},
    };
    // The set enables Expand All, Collapse All and Select All and greys
    // Delete and Insert; another region ("TopCorner") leaves Cut and Copy
    // as the last press left them.
    menu.apply(EditSet::AOIMonitor);
    (void)applyRegionItems(menu, rows, region);
}

} // namespace varnholt
