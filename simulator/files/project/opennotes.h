#pragma once
// What the open of a project file tells the student once the project is
// open, each with the tag and the line and column the file holds it at:
// values their type cannot hold, which are kept as the file has them (the
// tag database holds the text, the run the value shown, a save writes the
// text back until the student enters a value or runs the project, whose
// values a save then takes), and members the reader took
// otherwise than the file has them. The acceptance check reads the file
// with notes of its own, which nobody tells, so each is told once per open.

#include "platform/db/database.h"
#include "platform/xml/xmldocument.h"
#include "simulator/state/stagingrecords.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace varnholt {

struct TypeTables;

// The element of path ("T[3]" of "T[3].Y") when it lies beyond the tag's
// dimensions ("2", "2 3"); empty when it lies within them or path names no
// element of tag.
QString elementBeyondDimensions(const QString &tag, const QString &dims, const QString &path);

class OpenNotes {
public:
    // source: the document the nodes handed in belong to.
    explicit OpenNotes(const platform::xml::Document *source = nullptr) : m_source(source) {}

    // The notes of a read whose project is only compared with the project
    // a save wrote (the save's read-back), never opened: nothing it notes
    // is told or kept, so a value is not judged against its type (an empty
    // one still reads as its type's default, as the open reads it), and
    // the tag reader leaves out of its records what no comparison and no
    // check of the read looks at (comparesOnly).
    struct ComparesOnly {};
    explicit OpenNotes(ComparesOnly) : m_source(nullptr), m_comparesOnly(true) {}
    // True for the notes of a read that is only compared: the tag reader
    // keeps no raw data image, no Format or Length of a tag's data and no
    // marked text of its comments, which only the open's later steps and
    // the record dumps read.
    bool comparesOnly() const { return m_comparesOnly; }

    // "line 12, column 1" of a node of the source; empty when not known.
    QString placeOf(const platform::xml::Node &node) const;

    // The value text of path (the tag's full path: "Flags[2]",
    // "Station1.Pos.X") in scope, read from at, against its type: one the
    // type cannot hold is kept and told; one whose text in style (the style
    // the tag database stores it in) is another value is kept silently; one
    // that fits replaces what was kept of the path (a later value of a path
    // wins, as in the value arrays). An empty Value the node gives is no
    // value: text becomes the type's default, and that is told.
    void checkValue(const QString &scope, const QString &path, const QString &dataType, const QString &style,
                    QString &text, const platform::xml::Node &at);
    // The same for the path of a member or element below its tag ("[2]",
    // ".Pos.X"), the tag's name and the path joined only where a value is
    // kept or told.
    void checkValue(const QString &scope, const QString &tagName, const QString &below, const QString &dataType,
                    const QString &style, QString &text, const platform::xml::Node &at);

    // A member record of a structured tag, for the member check once every
    // section is read: record r of the staging records, read from at.
    // value: the member holds a value (a DataValueMember), else it is an
    // array or a structure, judged only as a member of an instruction's tag.
    void memberRead(std::size_t record, const QString &path, const platform::xml::Node &at, bool value = true);

    // The members of tags of an Add-On Instruction's type against its
    // parameters, and of tags of a data type against its members, once the
    // definitions are read (the document still there): a member of another
    // type than its parameter's or its data type member's takes that type
    // (told, its value checked anew), one that names no parameter is told
    // to be left out.
    void checkInstanceMembers(StagingRecords &staging, const TypeTables &types);
    // The member records checkInstanceMembers told to be left out, with the
    // records below them, removed from the staging records.
    void leaveOutTold(StagingRecords &staging);

    struct KeptValue {
        QString scope;
        QString path;
        QString text;
    };
    std::vector<KeptValue> keptValues() const;

    // The values kept put into their rows of the tag database, over what
    // the fill made of them. Failure only when the database did not answer.
    [[nodiscard]] platform::db::Status keepInDatabase(platform::db::Database &conn) const;

    // Data of the file the open read otherwise than the file has it (an
    // element beyond the tag's dimensions, a member its type does not
    // have): one line of the box each, "Tag 'T' (line L, column C): ...".
    void tell(const QString &line) { m_readOtherwise << line; }
    // An instruction of a rung with fewer operands than it takes: the rung
    // is kept as the file has it (a save writes the same text back), and
    // told.
    void tellOperandCount(const QString &line) { m_operandCountLines << line; }

    // The box text for everything noted; empty when there is nothing.
    QString message() const;

private:
    struct Kept {
        KeptValue value;
        QString line; // the line of the box; empty for one kept silently
    };
    void keep(const QString &key, Kept kept);
    // A member of a tag of a data type against the type's member of its
    // name: one of another atomic type is told and takes the member's.
    void checkTypeMember(TagData2Record &member, const TypeTables &types, const QString &type, const QString &key,
                         const QString &path, const QString &scope, const std::function<QString()> &what);
    struct Member {
        std::size_t record;
        QString path;
        platform::xml::Node at; // placed only when told, while the document lives
        bool value = true;
    };

    const platform::xml::Document *m_source;
    bool m_comparesOnly = false;
    QHash<QString, Kept> m_kept; // by scope and canonical path
    QStringList m_keptOrder;     // keys in the order first noted
    std::vector<Member> m_members;
    std::vector<std::size_t> m_leftOut; // member records told to be left out
    QStringList m_memberLines;
    QStringList m_typeMemberLines;
    QSet<QString> m_toldElements; // elements beyond their tag's dimensions, told once each
    QStringList m_readOtherwise;
    QStringList m_operandCountLines;
};

} // namespace varnholt
