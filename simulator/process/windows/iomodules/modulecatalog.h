#pragma once
// The fixed catalog of 5120 modules the student browses in Select Module,
// and the node layout of its two trees. The find dialog walks the nodes by
// index and the favourites file stores the two fields cut out of a node's
// text, so texts, order and indexes here are what those depend on.

#include <QString>

#include <span>
#include <vector>

namespace varnholt::iomodules {

inline const QString kVendor = QStringLiteral("Kestrel-Marsh");

// Field widths of the padded node texts.
constexpr int kCatalogField = 22;
constexpr int kDescriptionField = 59;

struct CatalogEntry {
    const char *category;
    const char *catalogNumber;
    const char *description;
    int vendorNode; // the module's index in the by-vendor tree
};

// The 109 entries in the order of the by-category tree.
std::span<const CatalogEntry> ModuleCatalog();

// "5120-IF8" padded to 22, the description padded to 59, then the vendor:
// 94 characters.
QString categoryNodeText(const CatalogEntry &entry);
// "5120-IF8" padded to 22, then the bare description.
QString vendorNodeText(const CatalogEntry &entry);

// One node of a tree, in the order the tree adds them (index from 1).
struct CatalogNode {
    QString key;
    QString text;
    QString parentKey; // empty for a root node
};
// 117 nodes: each category followed by its modules.
std::vector<CatalogNode> categoryTreeNodes();
// 110 nodes: the vendor, then every module ordered by catalog number.
std::vector<CatalogNode> vendorTreeNodes();

// The catalog number and description cut out of a module node's text (of
// either tree): the number is the text before the first run of three blanks,
// the description the rest up to the vendor, blanks removed at both ends.
struct ModuleFields {
    QString catalogNumber;
    QString description;
};
ModuleFields splitModuleText(const QString &nodeText);

// The catalog number padded to 22 followed by the description: the type text
// the by-vendor tree hands to New Module.
QString paddedTypeText(const QString &catalogNumber, const QString &description);

} // namespace varnholt::iomodules
