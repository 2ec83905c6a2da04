// The monitor view's context menus: the row menu (menu_AOIPars) captioned
// for the row it is opened on, from a data cell, a row header or the row
// marker alike, and the column menu (menu_AOITopPar) with its Toggle Column
// entries ticked for the columns shown. An item is enabled only when its
// command would act: the window says which commands it runs, and the items
// that have nothing to do in this view (Filter on, the forces, Cut, Paste,
// Delete) are always disabled. Copy stays enabled: it copies the selected
// rows, and with none selected it leaves the clipboard empty.

#include "simulator/aoi/windows/aoiwindow/membergrid.h"

#include "platform/controls/flexgrid.h"

namespace varnholt::aoi {

using platform::PopupMenu;

namespace {

const QString kRowMenu = QStringLiteral("menu_AOIPars");
const QString kTopMenu = QStringLiteral("menu_AOITopPar");
const QString kToggleMenu = QStringLiteral("mnuAOITogglePar");

// The row menu's items as the window creates them; the key names at the
// right are part of the captions (hints, not shortcuts).
QStringList rowMenuCaptions()
{
    const auto hinted = [](const char *caption, int blanks, const char *hint) {
        return QLatin1String(caption) + QString(blanks, u' ') + QLatin1String(hint);
    };
    return {QStringLiteral("New Local Tag..."),
            QStringLiteral("New Parameter..."),
            QStringLiteral("-"),
            QStringLiteral("Edit Tag"),
            hinted("Edit Tag Properties", 29, "Alt+Enter"),
            QStringLiteral("Trend Tag"),
            hinted("Go To Cross Reference for Tag", 10, "Ctrl+E"),
            QStringLiteral("Filter on Data Type"),
            QStringLiteral("-"),
            QStringLiteral("Open Instruction Definition"),
            hinted("&Go To...", 46, "Ctrl+G"),
            QStringLiteral("-"),
            hinted("Toggle Bit", 43, "Ctrl+T"),
            QStringLiteral("-"),
            QStringLiteral("Force On"),
            QStringLiteral("-"),
            QStringLiteral("Force Off"),
            QStringLiteral("-"),
            QStringLiteral("Remove Force"),
            QStringLiteral("-"),
            hinted("Cut", 51, "Ctrl+X"),
            hinted("Copy", 48, "Ctrl+C"),
            hinted("Paste", 47, "Ctrl+V"),
            QStringLiteral("Paste Pass-Through"),
            QStringLiteral("-"),
            hinted("Delete", 46, "Del"),
            QStringLiteral("Find All Tag")};
}

QString quoted(const QString &text) { return u'"' + text + u'"'; }

bool atomicType(const QString &type)
{
    return type == u"REAL" || type == u"BOOL" || type == u"SINT" || type == u"INT" || type == u"DINT";
}

} // namespace

PopupMenu MemberGridController::monitorMenuFor(int row, int col) const
{
    const auto provided = [this](const QString &menu, int item) {
        return m_monitorCommands && m_monitorCommands->provides(menu, item);
    };
    if (row == 0) {
        PopupMenu menu = PopupMenu::fromCaptions(kTopMenu, {QStringLiteral("Sort Column"), QStringLiteral("Hide Column")});
        // The value and force mask columns never sort; Hide acts on the
        // named columns only, not on the filler.
        menu.item(0)->enabled = provided(kTopMenu, 0) && col != 3 && col != 4;
        menu.item(1)->enabled = provided(kTopMenu, 1) && col >= 1 && col <= int(m_p.toggleNames.size());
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
    caption(3, QStringLiteral("Edit ") + quoted(name));
    caption(4, QStringLiteral("Edit ") + quoted(name) + QStringLiteral(" Properties") + QString(24, u' ')
                   + QStringLiteral("Alt+Enter"));
    const MonitorMenuCommands::TypeKind kind =
        m_monitorCommands ? m_monitorCommands->typeKind(type) : MonitorMenuCommands::TypeKind::Other;
    if (kind == MonitorMenuCommands::TypeKind::Instruction) {
        caption(5, QStringLiteral("Edit ") + quoted(type) + QStringLiteral(" Definition"));
    } else if (kind == MonitorMenuCommands::TypeKind::DataType) {
        caption(5, QStringLiteral("Edit ") + quoted(type) + QStringLiteral(" Data Type"));
    } else {
        caption(5, QStringLiteral("Trend ") + quoted(name));
        menu.item(5)->enabled = menu.item(5)->enabled && atomicType(type);
    }
    caption(6, QStringLiteral("Go To Cross Reference for ") + quoted(name) + QString(10, u' ')
                   + QStringLiteral("Ctrl+E"));
    caption(7, QStringLiteral("Filter on ") + quoted(type));
    caption(26, QStringLiteral("Find All ") + quoted(name));
    // Nothing in this view filters, forces, cuts, pastes or deletes.
    for (int i : {7, 14, 16, 18, 20, 22, 23, 25})
        menu.item(i)->enabled = false;
    // A row header's menu is about the row as a whole: Toggle Bit is the
    // value cell's, and greyed there.
    menu.item(12)->enabled = menu.item(12)->enabled && type == u"BOOL" && !m_rowHeaderMenu;
    return menu;
}

void MemberGridController::runMonitorChoice(const platform::PopupChoice &choice)
{
    if (m_monitorCommands && m_monitorCommands->provides(choice.menu, choice.index))
        m_monitorCommands->run(choice.menu, choice.index);
}

} // namespace varnholt::aoi
