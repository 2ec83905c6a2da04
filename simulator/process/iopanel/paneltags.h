#pragma once
// What the I/O rack panel reads and writes of the tags: input bits and words
// through the single write entry, output and input bits through the bit
// lookups, the analog output channels and their forces. A narrow interface so
// the panel's rules can be tested against a recording fake; EnginePanelTags
// binds it to the value engine.

#include <QString>

#include <cstdint>

namespace varnholt {

class Simulator;

class PanelTags {
public:
    virtual ~PanelTags() = default;
    virtual bool SetTheVal(const QString &tag, const QString &value) = 0;
    // "1" when the bit is on; any other text counts as off.
    virtual QString LookUpBits(const QString &tag) = 0;
    virtual QString LookUpIBits(const QString &tag) = 0;
    virtual QString LookUpVal(const QString &tag) = 0;
    virtual QString LookUpForce(const QString &tag) = 0;
    virtual bool ForcesEnabled() const = 0;
    // What the worlds were last given on the output word of slot 2, 4 or 6.
    virtual std::int32_t WorldOutputWord(int slot) = 0;
};

class EnginePanelTags : public PanelTags {
public:
    explicit EnginePanelTags(Simulator &sim) : m_sim(sim) {}

    bool SetTheVal(const QString &tag, const QString &value) override;
    QString LookUpBits(const QString &tag) override;
    QString LookUpIBits(const QString &tag) override;
    QString LookUpVal(const QString &tag) override;
    QString LookUpForce(const QString &tag) override;
    bool ForcesEnabled() const override;
    std::int32_t WorldOutputWord(int slot) override;

private:
    Simulator &m_sim;
};

} // namespace varnholt
