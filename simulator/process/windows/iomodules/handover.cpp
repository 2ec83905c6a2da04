#include "simulator/process/windows/iomodules/handover.h"

#include "simulator/process/windows/iomodules/modulecatalog.h"

namespace varnholt::iomodules {

std::optional<ModuleHandOver> handOverFromTree(int tab, const std::optional<TreeSelection> &selection)
{
    if (!selection || !selection->isModule)
        return std::nullopt;
    if (tab == 0) {
        const qsizetype vendor = selection->text.indexOf(kVendor);
        if (vendor < 0)
            return std::nullopt;
        return ModuleHandOver{selection->text.left(vendor), std::nullopt};
    }
    if (tab == 1)
        return ModuleHandOver{selection->text, std::nullopt};
    return std::nullopt;
}

std::optional<ModuleHandOver> handOverFromFavorite(const Favorite *favorite)
{
    if (!favorite)
        return std::nullopt;
    return ModuleHandOver{favorite->description, favorite->revision};
}

} // namespace varnholt::iomodules
