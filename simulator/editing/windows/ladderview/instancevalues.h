#pragma once
// The values a routine of an Add-On Instruction shows while an instance is
// the data context: its operands name the instruction's own parameters and
// local tags, which no tag of the project stands for, so their value lines
// read that instance's values (its records Offline, its memory while the
// program runs). Every other reading is the project's.

#include "simulator/ladder/renderer/simulatorvalues.h"

#include <QString>

#include <optional>

namespace varnholt {

class Simulator;

class InstanceContextValues : public ladder::SimulatorValues {
public:
    explicit InstanceContextValues(Simulator &sim) : ladder::SimulatorValues(sim), m_sim(sim) {}

    QString LookUpStyle(const QString &tag) const override;
    QString LookupType(const QString &tag) const override;
    std::optional<QString> ExistingValue(const QString &tag) const override;

    // The instance on view and its occurrence text ("[n]" when its tag is
    // called more than once): both empty outside an instruction's routine
    // or in the definition context.
    struct Context {
        QString aoi;
        QString instance;
        QString occurrence;
    };
    [[nodiscard]] Context context() const;

private:
    // The context when tag names a parameter or local tag of the
    // instruction on view; nullopt otherwise.
    [[nodiscard]] std::optional<Context> memberContext(const QString &tag) const;

    Simulator &m_sim;
};

} // namespace varnholt
