#include "simulator/aoi/edit/editlists.h"

namespace varnholt::aoiedit {

ListStep listKeyStep(ListKind list, ListKey key, int row, int rows)
{
    const int newRowLine = rows - 1;
    switch (key) {
    case ListKey::Enter:
        // On the new-row line nothing is stored until a choice begins a member.
        if (row >= newRowLine)
            return {};
        if (list == ListKind::Usage && row >= newRowLine - 1)
            return {true, row, false};
        return {true, row + 1, true};
    case ListKey::Up:
        if (row <= 1)
            return {};
        return {true, row - 1, false};
    case ListKey::Down:
        if (row >= newRowLine)
            return {};
        return {true, row + 1, false};
    }
    return {};
}

std::optional<QString> styleOfLetter(QChar letter)
{
    switch (letter.toUpper().unicode()) {
    case u'B': return QStringLiteral("Binary");
    case u'O': return QStringLiteral("Octal");
    case u'D': return QStringLiteral("Decimal");
    case u'H': return QStringLiteral("Hex");
    case u'F': return QStringLiteral("Float");
    case u'E': return QStringLiteral("Exponential");
    default: return std::nullopt;
    }
}

} // namespace varnholt::aoiedit
