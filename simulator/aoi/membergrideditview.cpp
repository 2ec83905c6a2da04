// The Edit Tags view's context menus: the row menu (menu_AOIPars) captioned
// for the row it is opened on and the column menu (menu_AOITopPar) with its
// Toggle Column entries ticked for the columns shown. An item is enabled
// when its command would act: the window says which commands it runs; Cut,
// Copy and Delete take a parameter or local tag (never EnableIn, EnableOut,
// a member row or the new-row line), Paste the new-row line with the
// clipboard holding rows, and Paste Pass-Through does nothing here.

#include "simulator/aoi/membergrid.h"

#include "platform/controls/flexgrid.h"

namespace varnholt::aoi {

using platform::PopupMenu;

namespace {

const QString kRowMenu = QStringLiteral("menu_AOIPars");
const QString kTopMenu = QStringLiteral("menu_AOITopPar");
const QString kToggleMenu = QStringLiteral("mnuAOITogglePar");

QString hinted(const char *caption, int blanks, const char *hint)
{
    return QLatin1String(caption) + QString(blanks, u' ') + QLatin1String(hint);
}

QStringList rowMenuCaptions()
{
    return {QStringLiteral("Monitor Tag"),
            hinted("Edit Tag Properties", 37, "Alt+Enter"),
            QStringLiteral("Trend Tag"),
            hinted("Go To Cross Reference for Tag", 7, "Ctrl+E"),
            QStringLiteral("-"),
            QStringLiteral("Find All Tag"),
            QStringLiteral("Open Instruction Definition"),
            hinted("&Go To...", 36, "Ctrl+G"),
            QStringLiteral("-"),
            hinted("Cut", 46, "Ctrl+X"),
            hinted("Copy", 43, "Ctrl+C"),
            hinted("Paste", 42, "Ctrl+V"),
            QStringLiteral("Paste Pass-Through"),
            QStringLiteral("-"),
            hinted("Delete", 42, "Del")};
}

QString quoted(const QString &text) { return u'"' + text + u'"'; }

bool atomicType(const QString &type)
{
    return type == u"REAL" || type == u"BOOL" || type == u"SINT" || type == u"INT" || type == u"DINT";
}

} // namespace

PopupMenu MemberGridController::editViewMenuFor(int row, int col) const
{
    const auto provided = [this](const QString &menu, int item) {
        return m_monitorCommands && m_monitorCommands->provides(menu, item);
    };
    if (row == 0) {
        PopupMenu menu = PopupMenu::fromCaptions(kTopMenu, {QStringLiteral("Sort Column"), QStringLiteral("Hide Column")});
        menu.item(0)->enabled = provided(kTopMenu, 0);
        menu.item(1)->enabled = provided(kTopMenu, 1) && col >= 1 && col <= int(m_p.toggleNames.size())
                                && m_grid.ColWidth(col) != 0;
        auto toggle = std::make_shared<PopupMenu>(kToggleMenu, QStringLiteral("Toggle Column"));
        for (int n = 0; n < int(m_p.toggleNames.size()); ++n) {
            const int at = toggle->add(m_p.toggleNames[n]);
            toggle->item(at)->checked = m_grid.ColWidth(n + 1) != 0;
            toggle->item(at)->enabled = provided(kToggleMenu, n);
        }
        (void)menu.addSubmenu(toggle);
        return menu;
    }
    const GridTraits &t = *m_p.traits;
    const QString name = m_grid.TextMatrix(row, t.name).trimmed();
    QString type = m_grid.TextMatrix(row, t.dataType).trimmed();
    if (const qsizetype bracket = type.indexOf(u'['); bracket >= 0)
        type.truncate(bracket);
    PopupMenu menu = PopupMenu::fromCaptions(kRowMenu, rowMenuCaptions());
    for (int i = 0; i < menu.count(); ++i)
        menu.item(i)->enabled = !menu.item(i)->isSeparator() && provided(kRowMenu, i);
    const auto caption = [&menu](int i, const QString &text) {
        const auto [c, hint] = PopupMenu::splitHint(text);
        menu.item(i)->caption = c;
        menu.item(i)->shortcut = hint;
    };
    caption(0, QStringLiteral("Monitor ") + quoted(name));
    caption(1, QStringLiteral("Edit ") + quoted(name) + QStringLiteral(" Properties") + QString(24, u' ')
                   + QStringLiteral("Alt+Enter"));
    const MonitorMenuCommands::TypeKind kind =
        m_monitorCommands ? m_monitorCommands->typeKind(type) : MonitorMenuCommands::TypeKind::Other;
    if (kind == MonitorMenuCommands::TypeKind::Instruction) {
        caption(2, QStringLiteral("Edit ") + quoted(type) + QStringLiteral(" Definition"));
    } else if (kind == MonitorMenuCommands::TypeKind::DataType) {
        caption(2, QStringLiteral("Edit ") + quoted(type) + QStringLiteral(" Data Type"));
    } else {
        caption(2, QStringLiteral("Trend ") + quoted(name));
        menu.item(2)->enabled = menu.item(2)->enabled && atomicType(type);
    }
    caption(3, QStringLiteral("Go To Cross Reference for ") + quoted(name) + QString(10, u' ')
                   + QStringLiteral("Ctrl+E"));
    caption(5, QStringLiteral("Find All ") + quoted(name));
    const bool newRow = row == m_grid.Rows() - 1;
    // The new-row line names no entry: nothing there to show elsewhere.
    if (newRow)
        for (int i : {0, 1, 2, 3, 5, 7})
            menu.item(i)->enabled = false;
    const bool entry = !newRow && level(row) == 1 && name != u"EnableIn" && name != u"EnableOut";
    for (int i : {9, 10, 14})
        menu.item(i)->enabled = menu.item(i)->enabled && entry;
    // The window offers Paste while the clipboard holds rows.
    menu.item(11)->enabled = menu.item(11)->enabled && newRow;
    menu.item(12)->enabled = false;
    return menu;
}

} // namespace varnholt::aoi
