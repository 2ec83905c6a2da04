#include "simulator/app/mainwindow/namelookups.h"

#include "simulator/state/tagvalues.h"

namespace varnholt {

namespace {

// The text with its root renamed when it is the old name or a path below
// it; nullopt when it is neither (a longer name such as "Tank1" is not).
std::optional<QString> renamed(const QString &text, const QString &from, const QString &to)
{
    if (text == from)
        return to;
    if (text.size() > from.size() && text.startsWith(from)
        && (text[from.size()] == u'.' || text[from.size()] == u'['))
        return to + text.mid(from.size());
    return std::nullopt;
}

} // namespace

void ReplaceAlias(SymbolTable &symbols, const QString &OldTagIn, const QString &NewTagIn)
{
    // The tag view has already taken the new name; the alias table follows
    // it whatever it is, so the aliases never name a tag that is gone. An
    // empty old name would make every empty alias or base field "equal".
    const QString from = OldTagIn.trimmed();
    const QString to = NewTagIn.trimmed();
    if (from.isEmpty())
        return;
    for (int i = 1; i < symbols.spare(); ++i) {
        const SymbolEntry entry = symbols[i];
        if (const auto alias = renamed(entry.AliasName, from, to))
            symbols.setAlias(i, *alias);
        if (const auto base = renamed(entry.BaseTag, from, to))
            symbols.setBase(i, *base);
    }
}

} // namespace varnholt
