#pragma once
// Small helpers the project readers share: names compared in upper case,
// element children only, and the text of an element.

#include "platform/xml/xmldocument.h"

#include <QString>

#include <vector>

namespace varnholt::projectxml {

using platform::xml::Node;
using platform::xml::NodeKind;

// The name of node, upper-cased (element names the readers take in any case).
inline QString upperName(const Node &node) { return node.name().toUpper(); }

inline bool isNamed(const Node &node, QStringView upperCaseName)
{
    return node.kind() == NodeKind::Element && node.name().compare(upperCaseName, Qt::CaseInsensitive) == 0;
}

// The element children of node in document order: comments, processing
// instructions and stray text never stand for a section, tag or member.
inline std::vector<Node> elementChildren(const Node &node)
{
    std::vector<Node> out;
    for (Node c = node.firstChild(); c; c = c.nextSibling())
        if (c.kind() == NodeKind::Element)
            out.push_back(c);
    return out;
}

inline bool hasElementChild(const Node &node)
{
    for (Node c = node.firstChild(); c; c = c.nextSibling())
        if (c.kind() == NodeKind::Element)
            return true;
    return false;
}

// The first child that carries content (an element, a text or a CDATA
// section); comments and processing instructions are passed over.
inline Node firstContentChild(const Node &node)
{
    for (Node c = node.firstChild(); c; c = c.nextSibling())
        if (c.kind() == NodeKind::Element || c.kind() == NodeKind::Text || c.kind() == NodeKind::CData)
            return c;
    return {};
}

// The text of a Description, Comment or Text element: its text and CDATA
// children joined; an empty element is an empty text.
inline QString textOf(const Node &element) { return element.text(); }

} // namespace varnholt::projectxml
