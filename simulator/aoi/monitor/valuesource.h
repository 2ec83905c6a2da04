#pragma once
// Where the monitor grid's value lookups get their values: one small seam,
// so the lookups and the live refresh are tested over a fake and the
// operand values resolver of Add-On Instructions answers at run time.

#include "simulator/aoi/monitor/datacontext.h"

#include <QString>

#include <optional>

namespace varnholt {

class Simulator;

// What a path relative to an instruction names: a parameter (the path's
// subscripts and members not looked at) or a local tag, element or member.
struct MonitorItem {
    enum class Kind { Parameter, LocalTag };
    Kind kind = Kind::LocalTag;
    QString usage;    // "Input", "Output", "InOut"; "Local" for a local tag
    QString value;    // stored value text (a parameter's default, a local tag's value)
    QString radix;    // display style as stored
    QString dataType; // as stored, without dimensions
};

class MonitorValueSource {
public:
    virtual ~MonitorValueSource() = default;
    // The item path names in instruction aoi: parameters first, then local
    // tags; a local tag's value read from the definition's tables whatever
    // the context (a parameter's value is the caller's to read). nullopt
    // when the instruction has nothing of that name.
    [[nodiscard]] virtual std::optional<MonitorItem> find(const DataContext &context, const QString &aoi,
                                                          const QString &path) = 0;
    // The live value text of a full tag path, as the value access reads it.
    [[nodiscard]] virtual QString liveValue(const QString &tagPath) = 0;
};

// The program's source: the operand values resolver of Add-On Instructions
// (simulator/aoi/aoivalues.h) finds the item, its type and style, a
// definition's defaults and local-tag values; live values come
// from the value access's LookUpVal.
class AOIValuesSource : public MonitorValueSource {
public:
    explicit AOIValuesSource(Simulator &sim) : m_sim(sim) {}
    [[nodiscard]] std::optional<MonitorItem> find(const DataContext &context, const QString &aoi,
                                                  const QString &path) override;
    [[nodiscard]] QString liveValue(const QString &tagPath) override;

private:
    Simulator &m_sim;
};

// A path relative to an instruction split as the lookups read it: base name,
// element text ("[3]", "[1,2]"), and the rest after the element or the
// first "." (a rest of two parts is member and sub-member).
struct MonitorPath {
    QString base;
    QString element;
    QString rest;
};
[[nodiscard]] MonitorPath splitMonitorPath(const QString &path);

} // namespace varnholt
