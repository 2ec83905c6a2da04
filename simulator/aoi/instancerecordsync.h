#pragma once
// A value stored under an instance's path (typed in the Controller Tags,
// Monitor Tags or Edit Tags grid: "V1.Code", "V2.Cfg.V", "A[1].Code",
// "V1.Code.3") reaches the tag database through the value store; the
// instance's parameter record in AOIProps holds the same value, since the
// rung's box, the raw data image and the saved project read it there. This
// keeps the record in step, as the properties dialog's Apply does.

#include "simulator/tags/values/instancevaluehooks.h"

#include <QString>

#include <cstddef>

namespace varnholt {
class Simulator;
}

namespace varnholt::aoi {

struct [[nodiscard]] InstanceRecordStore {
    std::size_t row = 0; // the AOIProps row given the value; 0 when none was
    QString value;       // the value it now holds
    QString scope;       // the scope of the instance's tag: a program's name or the controller's
    explicit operator bool() const { return row != 0; }
};

// Gives the instance record of path the value the tag database (memory
// while the scan runs) now holds for it. path is a member of an instance of
// an instruction in the scope written (Tags.Scope, or the controller's when
// controllerOnly): a parameter, a structure parameter's member found below
// its row by depth marker, or a bit of an integer parameter (its record
// takes the whole value). Anything else (no instance of that name, a tag of
// another type in that scope, an InOut parameter, a path no record holds)
// changes nothing. Costs one pass over AOIProps before anything is looked up.
InstanceRecordStore StoreInstanceRecord(Simulator &sim, const QString &path, bool controllerOnly);

// Gives every instance record that holds a value of its own the value the
// tag database now holds for its path, in one walk over AOIProps (one
// lookup per record, nothing searched per record). The write-back at the end
// of a run calls it: the values the logic wrote there (an Output parameter,
// a value typed during Run) reach the database only then, and the next save
// of the project reads the records. A path with no value leaves its record
// as it was. Returns the number of records changed. With showOnCalls, the
// calls of every instance whose records changed show its new values in
// their boxes (ShowInstanceValuesOnCalls).
[[nodiscard]] std::size_t RefreshInstanceRecords(Simulator &sim, bool showOnCalls = false);

// The calls of the instance tag instance of aoi, in the routines that see
// that tag (a program's tag: its own program's; the controller's: every
// program's), show the instance's current values in their boxes: the
// operand of each visible parameter that is neither required nor InOut is
// the value itself (as its number, whatever radix it is written in), which
// the rung texts and the element grid keep, and the saved rung texts carry
// where the call writes that operand, as the properties dialog's Apply
// leaves them. Returns the number of call texts changed.
[[nodiscard]] std::size_t ShowInstanceValuesOnCalls(Simulator &sim, const QString &aoi, const QString &instance,
                                                     const QString &scope);

// Gives every local tag record of every instance tag (its element and member
// rows; AOIInstanceTags) the value memory holds for it. The write-back at the
// end of a run calls it: an instance's local tags have no rows in the tag
// database, so what the logic or a monitor view wrote into them during the
// run is in memory only, and the monitor view offline, the raw data image and
// the saved project read these records. A timer, counter or control that
// never ran keeps its records. Returns the number of records changed.
[[nodiscard]] std::size_t RefreshInstanceLocalTags(Simulator &sim);

// Every call of every instance shows, in its box, the values the instance's
// records hold (the rung texts give a call the definition's defaults when a
// project is read). Returns the number of call texts changed.
[[nodiscard]] std::size_t ShowRecordValuesOnCalls(Simulator &sim);

// Installs itself as Simulator::InstanceValues for its lifetime (the
// program holds one beside the ladder's instance records) and stores the
// record of every value the value store commits; the calls of the instance
// then show the value, and the ladder is drawn again when one changed.
class InstanceRecordSync : public InstanceValueHooks {
public:
    explicit InstanceRecordSync(Simulator &sim);
    ~InstanceRecordSync() override;
    InstanceRecordSync(const InstanceRecordSync &) = delete;
    InstanceRecordSync &operator=(const InstanceRecordSync &) = delete;

    void valueStored(Simulator &sim, const QString &path, bool controllerOnly) override;
    void runValuesSaved(Simulator &sim) override;

private:
    Simulator &m_sim;
    InstanceValueHooks *m_previous = nullptr;
};

} // namespace varnholt::aoi
