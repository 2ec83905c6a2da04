#pragma once
// The TIMER, COUNTER and CONTROL tags the operand entry creates on the spot
// when a timer, counter, shift, FIFO, sequencer or statistics box is given a
// tag name that the shown program cannot see. The tag goes through the New
// Tag commit, the same path as a tag made in the New Tag dialog, so it gets
// its rows, its record and its place in the tag views.

#include <QString>

namespace varnholt {

class Simulator;
class TagGridViews;

namespace editor {

class AutoTags {
public:
    virtual ~AutoTags() = default;
    // Creates tag name of dataType ("TIMER", "COUNTER" or "CONTROL") in
    // scope (a program name). False when it was refused; the commit has
    // told the student why.
    virtual bool addTag(const QString &name, const QString &dataType, const QString &scope) = 0;
};

// The automatic tags as the New Tag commit makes them: the tag's rows in
// the tag database in scope, its record and its place in the lists. A name
// the scope already holds is refused without a message (the entry stays open).
class CommitAutoTags : public AutoTags {
public:
    explicit CommitAutoTags(Simulator &sim, TagGridViews *views = nullptr) : m_sim(sim), m_views(views) {}
    bool addTag(const QString &name, const QString &dataType, const QString &scope) override;
    // The tag views rebuilt after a tag is made (not owned; null: none).
    void setViews(TagGridViews *views) { m_views = views; }

private:
    Simulator &m_sim;
    TagGridViews *m_views;
};

} // namespace editor
} // namespace varnholt
