#pragma once
// The local tags of an instance are saved in its tag's plain data only: the
// decorated data carries the parameters, and the tag database holds no row
// for a local tag. When a project is read, the values that plain data holds
// for the local tags go back into the instance's local-tag records, so a
// value the student set there (a TIMER's preset, a DINT array's element)
// survives a save and a reopen.
//
// Where a value lies in the data is what the image builder itself makes of
// the records (the one layout and packing rule): the walk that images the
// instance's records as they are names the place of every value it takes
// from them, so one image of each instance both tells an instance the file
// leaves at its records' values (nothing to place) and places every value.

#include "simulator/aoi/aoiimage.h"
#include "simulator/state/projecttables.h"

#include <QString>
#include <QStringView>

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <unordered_map>
#include <vector>

namespace varnholt {
class Simulator;
}

namespace varnholt::aoi {

// The bytes of an image text (two hexadecimal digits a byte, separated by
// blanks or line ends); nullopt for any other text.
[[nodiscard]] std::optional<std::vector<std::uint8_t>> imageBytes(const QString &text);

// Reads the values of the local tags of instances from their images, over
// the instance records it is given (indexed once: only values change).
class LocalTagsReader {
public:
    LocalTagsReader(const TypeTables &types, const TextTable<23> &props, TextTable<15> &tags)
        : m_tags(tags), m_records(props, tags), m_builder(types)
    {
    }

    // Gives the local-tag records of instance (a tag or an element of the
    // instruction aoi, as AOIProps and AOIInstanceTags name it) the values
    // image holds for them. A record whose number is already the image's
    // keeps its text (a radix text stays as written). An image that is not
    // the instance's own length, or an instance without records, changes
    // nothing. Returns the number of records changed.
    [[nodiscard]] std::size_t read(const QString &aoi, const QString &instance, const std::vector<std::uint8_t> &image);

private:
    // A row's path below its instance (".Tmr.PRE"): the row's own path text,
    // shared, and where below the instance begins in it.
    struct PathKey {
        QString path;
        qsizetype from = 0;
        [[nodiscard]] QStringView below() const { return QStringView(path).mid(from); }
    };
    // Paths compared as their case foldings compare.
    struct FoldedHash {
        std::size_t operator()(const PathKey &key) const;
    };
    struct FoldedEqual {
        bool operator()(const PathKey &a, const PathKey &b) const;
    };

    TextTable<15> &m_tags;
    InstanceRecords m_records;
    ImageBuilder m_builder;
};

// Every staged tag of an instruction type whose plain data is an image (one
// image for a tag, its elements' one after another for an array) gives its
// instances' local-tag records their values. The project reader calls it
// once the instance records are built. Returns the number of records
// changed.
[[nodiscard]] std::size_t ReadLocalTagsOfStagedTags(Simulator &sim);

} // namespace varnholt::aoi
