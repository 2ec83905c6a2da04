#pragma once
// Where a PID setup window reads and writes its block: the control block
// operand checked before anything is written, and the tag access the
// window's entries go through (the simulator's tag values at run time, a
// map in tests).

#include "simulator/tags/values/valueaccess.h"

#include <QString>

#include <optional>

namespace varnholt {
class Simulator;
}

namespace varnholt::pidsetup {

// The words of a block that live in its tags (words 23 to 25 do not).
inline constexpr int kBlockWords = 23;

// The tags of the block: words 0 to 22 live in base[start] to base[start+22].
struct BlockTag {
    QString base;
    int start = 0;
    QString word(int k) const { return base + u'[' + QString::number(start + k) + u']'; }
};

// The control block operand comes from rung text: only a tag name with at
// most one whole subscript of 0 or more is taken ("PD", "PD[4]").
std::optional<BlockTag> parseControlBlockAddr(const QString &text);

// What the window needs of the tags.
class TagAccess {
public:
    virtual ~TagAccess() = default;
    // The tag's value text ("0" when found nowhere).
    virtual QString read(const QString &tag) = 0;
    [[nodiscard]] virtual WriteOutcome write(const QString &tag, const QString &value) = 0;
    // The data type text of a tag ("INT[30]").
    virtual QString dataType(const QString &tag) = 0;
    // Elements of an array tag; 0 for a scalar or no tag.
    virtual int arraySize(const QString &tag) = 0;
};

// The simulator's tag values (LookUpVal, WriteTagValue, the tag tables).
class SimulatorTags : public TagAccess {
public:
    explicit SimulatorTags(Simulator &sim) : m_sim(sim) {}
    QString read(const QString &tag) override;
    [[nodiscard]] WriteOutcome write(const QString &tag, const QString &value) override;
    QString dataType(const QString &tag) override;
    int arraySize(const QString &tag) override;

private:
    Simulator &m_sim;
};

// The block tag of an operand when it names an INT array holding the 23
// words; else the message that tells the student why nothing is stored.
struct CheckedBlock {
    std::optional<BlockTag> tag;
    QString message;
};
[[nodiscard]] CheckedBlock checkBlockTag(TagAccess &tags, const QString &controlBlockAddr);

// Why a write to tag stored nothing, in the student's terms.
QString refusalText(const QString &tag, const WriteOutcome &outcome);

} // namespace varnholt::pidsetup
