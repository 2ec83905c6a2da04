#pragma once
// What a stored tag value asks of the records of Add-On Instruction
// instances (simulator/aoi), which build on the values: a value typed under
// an instance's path ("V1.Code", "V2.Cfg.V") lives in the tag database and
// in the instance's parameter record, which the rung's box, the raw data
// image and the saved project read. The program installs one in
// Simulator::InstanceValues; while it is null the records are left alone.

#include <QString>

namespace varnholt {

class Simulator;

class InstanceValueHooks {
public:
    virtual ~InstanceValueHooks() = default;
    // The value of path (its "(C)" cut; controllerOnly when it named the
    // controller's tag) was stored outside the scan and committed.
    virtual void valueStored(Simulator &sim, const QString &path, bool controllerOnly) = 0;
    // The write-back at the end of a run committed the run's values (the
    // logic's writes among them) to the tag database.
    virtual void runValuesSaved(Simulator &sim) { (void)sim; }
};

} // namespace varnholt
