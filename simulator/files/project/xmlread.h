#pragma once
// Small helpers the project readers share: names compared in upper case,
// element children only, and the text of an element.

#include "platform/xml/xmldocument.h"

#include <QString>

#include <algorithm>

#include <vector>

namespace varnholt::projectxml {

using platform::xml::Attribute;
using platform::xml::Node;
using platform::xml::NodeKind;

// The name of node, upper-cased (element names the readers take in any case).
inline QString upperName(const Node &node) { return node.name().toUpper(); }

// A name of the file (UTF-8) against an upper-case ASCII name in any letter
// case, read from its bytes: Same or Other where the answer cannot depend
// on how letters beyond ASCII fold (an ASCII name, or one that differs
// before its first such letter), Wide where it can, for the caller to
// compare the name's text as it always does.
enum class NameMatch { Same, Other, Wide };
inline NameMatch matchAsciiName(QByteArrayView utf8, QStringView upper)
{
    const qsizetype n = std::min(utf8.size(), upper.size());
    for (qsizetype i = 0; i < n; ++i) {
        const uchar c = uchar(utf8[i]);
        if (c >= 0x80)
            return NameMatch::Wide;
        if ((c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c) != upper[i].unicode())
            return NameMatch::Other;
    }
    // A name longer than upper spells more letters than it, whatever they
    // are; a shorter one is all ASCII.
    return utf8.size() == upper.size() ? NameMatch::Same : NameMatch::Other;
}

// Whether the name (UTF-8) is upper in any letter case, as the name's text
// compares with it (QString::compare, Qt::CaseInsensitive).
inline bool sameNameCaseless(QByteArrayView utf8, QStringView upper)
{
    switch (matchAsciiName(utf8, upper)) {
    case NameMatch::Same: return true;
    case NameMatch::Other: return false;
    case NameMatch::Wide: break;
    }
    return QString::fromUtf8(utf8).compare(upper, Qt::CaseInsensitive) == 0;
}

// Whether the name (UTF-8) upper-cased is upper, as QString::toUpper makes it.
inline bool upperNameIs(QByteArrayView utf8, QStringView upper)
{
    switch (matchAsciiName(utf8, upper)) {
    case NameMatch::Same: return true;
    case NameMatch::Other: return false;
    case NameMatch::Wide: break;
    }
    return QString::fromUtf8(utf8).toUpper() == upper;
}

inline bool isNamed(const Node &node, QStringView upperCaseName)
{
    return node.isElement() && sameNameCaseless(node.nameUtf8(), upperCaseName);
}

// Whether the element has any attribute.
inline bool hasAttributes(const Node &node) { return bool(node.firstAttribute()); }

// The value of the first attribute of this exact name as the document's
// bytes, empty when there is none: Node::attribute's text, unmade.
inline QByteArrayView attributeBytes(const Node &node, QByteArrayView name)
{
    for (Attribute a = node.firstAttribute(); a; a = a.next())
        if (a.name() == name)
            return a.value();
    return {};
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

// The same, walked in place without a list of them.
class ElementChildren {
public:
    class iterator {
    public:
        explicit iterator(Node at) : m_at(at) { skip(); }
        const Node &operator*() const { return m_at; }
        iterator &operator++()
        {
            m_at = m_at.nextSibling();
            skip();
            return *this;
        }
        bool operator!=(const iterator &other) const { return !(m_at == other.m_at); }

    private:
        void skip()
        {
            while (m_at && !m_at.isElement())
                m_at = m_at.nextSibling();
        }
        Node m_at;
    };
    explicit ElementChildren(const Node &parent) : m_parent(parent) {}
    iterator begin() const { return iterator(m_parent.firstChild()); }
    iterator end() const { return iterator(Node()); }

private:
    Node m_parent;
};
inline ElementChildren elementsOf(const Node &node) { return ElementChildren(node); }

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
