#pragma once
// Finding an element of a saved file in a test.

#include "platform/xml/xmldocument.h"

#include <QString>

namespace testsupport {

// The first element named name at or below node, depth first; an empty node
// when there is none.
inline platform::xml::Node elementNamed(const platform::xml::Node &node, const QString &name)
{
    if (node.name() == name)
        return node;
    for (const platform::xml::Node &child : node.elements())
        if (const platform::xml::Node found = elementNamed(child, name))
            return found;
    return {};
}

} // namespace testsupport
