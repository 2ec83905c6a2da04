#pragma once
// Tags of a user-defined data type or an Add-On Instruction type, single or
// arrays of one to three dimensions: the Tag frame, the element
// descriptions of an array as Comments, the plain data image and the
// decorated members, nested as deep as the tag database holds them.

#include "simulator/aoi/aoiimage.h"
#include "simulator/aoi/udttagdata.h"
#include "simulator/files/project/tagwriter.h"
#include "simulator/state/projecttables.h"

#include <QHash>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace varnholt {

// One row below a structured tag (levels 1 to 4 of the tag database). Paths
// are canonical, so an element path read from a file and one made by the
// editor name the same element.
struct InstanceRow {
    int level = 0;
    QString path;
    QString parent; // the path of the row above it (the tag's name on level 1)
    QString dataType; // "DINT", "INT[3]", "Motor"
    QString style;
    QString value;
    QString description;
};

struct [[nodiscard]] InstanceRows {
    std::vector<InstanceRow> rows; // by level, each level in sort-key order
    QString error; // the database's reason when it did not answer
};

// The plain data of a tag or of one array element: its bytes; none when no
// image can be given (the plain Data then stays empty); or why the image
// could not be built (the tag is named in the save report). A tag of a data
// type also gives the rows the image was built from, so its decorated
// members are written from the same records as its bytes.
struct [[nodiscard]] TagImage {
    std::optional<std::vector<std::uint8_t>> bytes;
    QString error;
    std::optional<std::vector<InstanceRow>> members; // the rows below the tag or element, its own row left out
};

// Where a structured tag's contents come from: its member rows and the byte
// image of the tag or of each array element.
class InstanceImageBuilder {
public:
    virtual ~InstanceImageBuilder() = default;
    // Every row of tagName in the writer's scope, all its elements included.
    virtual InstanceRows rows(const TagSource &src, const QString &type, const QString &tagName) = 0;
    // The image of the tag or element at path.
    virtual TagImage image(const TagSource &src, const QString &type, const QString &path) = 0;
    // The project's type tables, for what the definitions say of a member
    // (its description); none when the builder has none.
    virtual const TypeTables *tables() const { return nullptr; }
};

// The builder a save uses. The rows are read from Table01 to Table04: those
// of a whole scope at its first tag (one query a level, bit rows left out)
// and handed out by tag, so a save of thousands of structured tags does not
// read the tables once per tag. The image of an instruction-typed tag or
// element is built from its instance records (aoiimage.h), which are
// indexed once per save, and its decorated members from its staged
// parameter rows (aoi::FillUDTParData, a member's value looked up in the
// writer's scope); a tag without records has no plain image. The
// image of a tag or element of a data type is built from its rows in the
// tag database, or its type's defaults when it has none (udttagdata.h).
// reset() forgets what an earlier save read and takes the tables of this
// one: a save starts with it.
class InstanceImages : public InstanceImageBuilder {
public:
    InstanceRows rows(const TagSource &src, const QString &type, const QString &tagName) override;
    TagImage image(const TagSource &src, const QString &type, const QString &path) override;
    // With kept, every image built leaves its rows there (aoi::CalcBytesInstance).
    void reset(const TypeTables *types = nullptr, const TextTable<23> *AOIProps = nullptr,
               const TextTable<15> *AOIInstanceTags = nullptr, ImagedRows *kept = nullptr);
    const TypeTables *tables() const override { return m_types; }

private:
    bool m_loaded = false;
    QString m_scope;
    QString m_error;
    QHash<QString, std::vector<InstanceRow>> m_byTag; // by case-folded tag name
    const TypeTables *m_types = nullptr;
    const TextTable<23> *m_props = nullptr;
    const TextTable<15> *m_instanceTags = nullptr;
    ImagedRows *m_kept = nullptr;
    // The instance records with the values they run as where the file held
    // a text their type cannot hold (those texts by member path, written as
    // they stand), when there are any.
    std::optional<TextTable<23>> m_runningProps;
    std::optional<TextTable<15>> m_runningInstanceTags;
    QHash<QString, QString> m_keptTexts;
    std::optional<aoi::InstanceRecords> m_records;
    std::optional<aoi::ImageBuilder> m_builder;
};

// The instruction tables with every default its type cannot hold (a text
// kept from the file as it stands) as the value it runs as, for the images
// of a save; nothing when every default is a value of its type.
std::optional<TypeTables> runningTypeTables(const TypeTables &types);

// The rows of one tag by the path of the row above each, so a walk finds
// the members of the tag, an element or a structured member at once.
class MemberTree {
public:
    explicit MemberTree(std::vector<InstanceRow> rows);
    // The rows directly below path, in sort-key order.
    std::vector<const InstanceRow *> childrenOf(const QString &path) const;
    bool empty() const { return m_rows.empty(); }

private:
    std::vector<InstanceRow> m_rows;
    QHash<QString, std::vector<std::size_t>> m_children;
};

// The loaded records of a tag or element (the first record) as the rows
// below path, each with its parent's path, in the records' order.
std::vector<InstanceRow> instanceRowsOf(const aoi::UDTTagData &data, const QString &path);

// The loaded records of the tag or element at path of the data type type
// laid out as the type is defined now: every member of the type with the
// value, style and description of the loaded record of its path where that
// one has the same type, its default otherwise; a loaded record the type no
// longer has is left out. Nothing when the records have the type's shape
// already (or either side has no records).
std::optional<aoi::UDTTagData> conformedToType(const TypeTables &types, const aoi::UDTTagData &loaded,
                                               const QString &type, const QString &path);

// The staged parameter rows of an instruction-typed tag or element as the
// rows below path: a row's level is its depth marker ("UDTMember2" a
// member of the tag, "UDTMember3" one below it ...; a copied row without
// one lies directly below the tag), and the member and local-tag rows a
// structure row was given lie directly below it. The tag's own row and rows
// without a name or element index are no members. A later row of a path
// already given updates its radix and value, as a reader of both would.
std::vector<InstanceRow> instanceRowsOf(const aoi::UDTParData &data, const QString &frontPart, const QString &path);

// The members of the row at path (the tag, an element or a structured
// member) as nested StructureMember, ArrayMember, Element and
// DataValueMember elements appended to container: each child after a CR LF,
// a CR LF before the end tag. Rows below an atomic member (its bits) are not
// members and are left out; an empty style takes the type's radix and an
// empty value 0.
void writeMemberTree(XmlBuilder &out, platform::xml::Node container, const MemberTree &tree, const QString &path);

// The Tag element of a structured tag. A tag whose rows the database does
// not give is still written, with its frame and no members, and comes back
// with the reason for the save report.
TagWriteResult WriteStructuredTagXML(XmlBuilder &out, platform::xml::Node tags, const TagRowArgs &args,
                                     const TagSource &src, InstanceImageBuilder &builder);

} // namespace varnholt
