#include "simulator/aoi/edit/editmenus.h"

namespace varnholt::aoiedit {

namespace {

QString quoted(const QString &text) { return u'"' + text + u'"'; }

void setCaption(platform::PopupMenu &menu, int index, const QString &text)
{
    const auto [caption, hint] = platform::PopupMenu::splitHint(text);
    menu.item(index)->caption = caption;
    menu.item(index)->shortcut = hint;
}

bool trendable(const QString &type)
{
    return type == u"REAL" || type == u"BOOL" || type == u"SINT" || type == u"INT" || type == u"DINT";
}

} // namespace

platform::PopupMenu rowMenu()
{
    return platform::PopupMenu::fromCaptions(
        kRowMenu,
        {QStringLiteral("Monitor Tag"),
         QStringLiteral("Edit Tag Properties                                     Alt+Enter"),
         QStringLiteral("Trend Tag"), QStringLiteral("Go To Cross Reference for Tag       Ctrl+E"), QStringLiteral("-"),
         QStringLiteral("Find All Tag"), QStringLiteral("Open Instruction Definition"),
         QStringLiteral("&Go To...                                    Ctrl+G"), QStringLiteral("-"),
         QStringLiteral("Cut                                              Ctrl+X"),
         QStringLiteral("Copy                                           Ctrl+C"),
         QStringLiteral("Paste                                          Ctrl+V"), QStringLiteral("Paste Pass-Through"),
         QStringLiteral("-"), QStringLiteral("Delete                                          Del")});
}

void setClipboardStates(platform::PopupMenu &menu, const MenuRow &row)
{
    const bool builtIn = row.name == u"EnableIn" || row.name == u"EnableOut";
    const bool member = !builtIn && !row.newRowLine && row.levelOne;
    menu.item(rowitem::Cut)->enabled = member;
    menu.item(rowitem::Copy)->enabled = member;
    menu.item(rowitem::Delete)->enabled = member;
    menu.item(rowitem::Paste)->enabled = !builtIn && row.newRowLine && row.clipboardHolds;
    menu.item(rowitem::PastePassThrough)->enabled = false;
}

void setRowCaptions(platform::PopupMenu &menu, const MenuRow &row)
{
    QString type = row.dataType;
    if (const qsizetype bracket = type.indexOf(u'['); bracket >= 0)
        type.truncate(bracket);
    setCaption(menu, rowitem::Monitor, QStringLiteral("Monitor ") + quoted(row.name));
    setCaption(menu, rowitem::Properties,
               QStringLiteral("Edit ") + quoted(row.name) + QStringLiteral(" Properties") + QString(24, u' ')
                   + QStringLiteral("Alt+Enter"));
    switch (row.typeKind) {
    case MenuRow::TypeKind::Instruction:
        setCaption(menu, rowitem::TrendOrEdit, QStringLiteral("Edit ") + quoted(type) + QStringLiteral(" Definition"));
        menu.item(rowitem::TrendOrEdit)->enabled = true;
        break;
    case MenuRow::TypeKind::DataType:
        setCaption(menu, rowitem::TrendOrEdit, QStringLiteral("Edit ") + quoted(type) + QStringLiteral(" Data Type"));
        menu.item(rowitem::TrendOrEdit)->enabled = true;
        break;
    case MenuRow::TypeKind::Other:
        setCaption(menu, rowitem::TrendOrEdit, QStringLiteral("Trend ") + quoted(row.name));
        menu.item(rowitem::TrendOrEdit)->enabled = trendable(type);
        break;
    }
    setCaption(menu, rowitem::CrossReference,
               QStringLiteral("Go To Cross Reference for ") + quoted(row.name) + QString(10, u' ')
                   + QStringLiteral("Ctrl+E"));
    setCaption(menu, rowitem::FindAll, QStringLiteral("Find All ") + quoted(row.name));
}

platform::PopupMenu columnMenu(const std::array<int, 5> &colWidths)
{
    platform::PopupMenu menu =
        platform::PopupMenu::fromCaptions(kTopMenu, {QStringLiteral("Sort Column"), QStringLiteral("Hide Column")});
    auto toggle = std::make_shared<platform::PopupMenu>(kToggleMenu, QStringLiteral("Toggle Column"));
    const std::array<QString, 5> names{QStringLiteral("Name"), QStringLiteral("Usage"), QStringLiteral("Data Type"),
                                       QStringLiteral("Style"), QStringLiteral("Description")};
    for (std::size_t k = 0; k < names.size(); ++k) {
        const int at = toggle->add(names[k]);
        toggle->item(at)->checked = colWidths[k] != 0;
    }
    (void)menu.addSubmenu(toggle);
    return menu;
}

QString menuTypeFor(int row, int col, const QString &current)
{
    if (row == 0)
        return col == 0 ? QStringLiteral("All") : QStringLiteral("Row0");
    if (col == 0)
        return QStringLiteral("Col0");
    if (col >= 1 && col <= 5)
        return QStringLiteral("Cell%1").arg(col);
    return current;
}

} // namespace varnholt::aoiedit
