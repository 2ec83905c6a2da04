#pragma once
// What a save wrote, as the project held it, and the comparison with what
// the project reader reads back of the file before the file replaces the
// project's own (readBackSavedFile in projectwriter.cpp).
//
// The writers tell the image, as they write, what they took from the project
// for every tag (its type and dimensions, radix, description, alias target,
// the attributes kept from its file, the comments of its elements and bits,
// and every atomic value of its elements and members by path), for every
// rung of every routine and for the instruction and data type definitions.
// The reader reads the file the save wrote into a project of its own, and
// each thing the image holds is compared with what that project holds: a
// value compares as the value it runs as in its type (16#FF, 255 and '$FF'
// are one value of a DINT), or as its text where its type cannot hold it (a
// text kept from the file). Every difference is named, with the tag and its
// path, so the save can say what it could not keep.

#include "simulator/files/project/aoipars.h"
#include "simulator/state/projecttables.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <QAnyStringView>
#include <QByteArray>
#include <QStringView>

#include <cstdint>
#include <optional>
#include <vector>

namespace varnholt {

class Simulator;

class SavedImage {
public:
    // A tag begins: every value, comment and attribute after it is its own.
    // Room for more tags to come (the tags of a scope, counted before they
    // are written), so the image does not move those it holds as it grows.
    void reserveTags(std::size_t more);
    void beginTag(const QString &scope, const QString &name, const QString &type, const QString &dims,
                  const QString &radix, const QString &description, const QString &aliasFor,
                  const QString &attributes);
    // An atomic value of the tag begun last, at path (the tag's name, an
    // element "T[1,2]" or a member "T.A[0].X"), as the project holds it.
    void value(const QString &path, const QString &type, const QString &text);
    // A comment of an element, member or bit of the tag begun last.
    void comment(const QString &operand, const QString &text);
    // A rung of a program's routine, in the project's form (its calls in
    // memory form); with the definitions taken the image holds it in the
    // file's form, rewritten by a converter of its own, so a writer that
    // writes a rung otherwise is found out.
    void rung(const QString &program, const QString &routine, const QString &text, const QString &comment);
    // The definitions of the project, as the tables held them when the save
    // began; the rungs' instruction calls are then compared in the file's
    // form.
    void types(const Simulator &project);
    // The whole project told: gives back the room the lists grew for and
    // did not take, before the read-back needs memory of its own.
    void squeeze();

    // What the project read back (a project of its own, read from the file
    // the save wrote, its sections read, no tag database filled) holds
    // otherwise than the image: one line each, the first few of many.
    [[nodiscard]] QStringList differences(const Simulator &readBack) const;

    // The value as the comparison takes it: in its type's running value, or
    // the text marked as kept.
    [[nodiscard]] static QString comparable(const QString &text, const QString &type);

private:
    // A value as the project holds it: its path and text as a file holds
    // them (storable), its type as the writer gave it. Made comparable
    // (pathKey, comparable) only where the text read back is another. Its
    // path is its tag's name (prefix) and what follows it (rest).
    struct Value {
        QStringView prefix;
        QAnyStringView rest;
        QStringView type;
        QAnyStringView text;
        [[nodiscard]] QString path() const { return prefix.toString() + rest.toString(); }
        [[nodiscard]] bool pathIs(QStringView other) const
        {
            return other.size() == prefix.size() + rest.size() && other.startsWith(prefix)
                   && QAnyStringView::equal(other.mid(prefix.size()), rest);
        }
    };
    // The values of every tag, packed: a save of a large array tells a
    // value for every element and member, and texts of their own each would
    // hold the image at several times the size of the file, beside the
    // project and the document read back. A path is kept without its tag's
    // name, which its tag holds, and a path and text of characters of one
    // byte (nearly all: subscripts, member names and digits) as those
    // bytes, one after another in one array; the rare others as texts of
    // their own. Their types stand as the few texts there are.
    class Values {
    public:
        // A value of the tag named tag (its path begins with that name, or
        // is kept whole).
        void push(QStringView tag, const QString &path, const QString &type, const QString &text);
        // Gives back the room the lists grew for and did not take.
        void squeeze();
        std::size_t size() const { return m_kinds.size(); }
        // Value i, of the tag named tag.
        Value at(std::size_t i, QStringView tag) const;

    private:
        static constexpr std::uint16_t kWhole = 0x8000; // the path does not begin with its tag's name
        static constexpr std::uint16_t kWide = 0x4000;  // path and text stand in m_wide
        static constexpr std::uint16_t kTypeMask = 0x3fff;
        QByteArray m_bytes;                // rest of the path, then text, of each value
        std::vector<std::uint32_t> m_ends; // in m_bytes: where each value's text begins and ends
        std::vector<std::uint16_t> m_kinds; // its type in m_types, and the flags above
        std::vector<QString> m_types;
        std::vector<std::pair<std::size_t, std::pair<QString, QString>>> m_wide; // value, its path and text
    };
    // The values of one tag: from..to of the image's.
    struct TagValues {
        const Values &all;
        QStringView tag;
        std::size_t from, to;
        std::size_t size() const { return to - from; }
        Value operator[](std::size_t i) const { return all.at(from + i, tag); }
    };
    // A tag's values and comments stand together in the image's own lists,
    // from the first of the tag to the first of the next: no tag holds a
    // list of its own, which the image would allocate and free tag by tag.
    struct Tag {
        QString scope, name, type, dims, radix, description, aliasFor, attributes;
        std::size_t values = 0, comments = 0; // the first of each in m_values, m_comments
    };
    struct Rung {
        QString program, routine, text, comment;
    };
    // The values and comments of m_tags[i]: from m_tags[i]'s first to the
    // next tag's first (the lists' end for the last tag).
    std::size_t valuesEnd(std::size_t tag) const;
    std::size_t commentsEnd(std::size_t tag) const;

    std::vector<Tag> m_tags;
    Values m_values;
    std::vector<std::pair<QString, QString>> m_comments; // operand key, text
    std::vector<Rung> m_rungs;
    TypeTables m_types;
    bool m_typesTaken = false;
    std::optional<AOIParConverter> m_calls;
};

} // namespace varnholt
