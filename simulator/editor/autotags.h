#pragma once
// The TIMER, COUNTER and CONTROL tags the operand entry creates on the spot
// when a timer, counter, shift, FIFO, sequencer or statistics box is given a
// tag name that the shown program cannot see. The tag goes through the New
// Tag commit, the same path as a tag made in the New Tag dialog, so it gets
// its rows, its record and its place in the tag views.

#include <QString>

namespace varnholt {

class Simulator;

namespace editor {

class AutoTags {
public:
    virtual ~AutoTags() = default;
    // Creates tag name of dataType ("TIMER", "COUNTER" or "CONTROL") in
    // scope (a program name). False when it was refused; the commit has
    // told the student why.
    virtual bool addTag(const QString &name, const QString &dataType, const QString &scope) = 0;
};

// STAND-IN until the New Tag commit service arrives in simulator/tags: it
// only registers the record and the type in the in-memory tag tables (no
// database rows), so a box can run and show its new tag in this session.
class StandInAutoTags : public AutoTags {
public:
    explicit StandInAutoTags(Simulator &sim) : m_sim(sim) {}
    bool addTag(const QString &name, const QString &dataType, const QString &scope) override;

private:
    Simulator &m_sim;
};

} // namespace editor
} // namespace varnholt
