#pragma once
// One trigger of a trend (used twice: start and stop) without its window:
// the condition text its tab shows, the enabled state of its AND, OR and
// Delete buttons, and the evaluation against live tag values with the held
// previous value of the slope operations.

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace varnholt {

// The fifteen operations, by index.
const QStringList &triggerOperations();

struct TriggerSide {
    QString tag;                   // the trigger tag, "Scope\Path"
    std::optional<int> operation;  // 0 to 14; nullopt when none is chosen
    bool targetIsValue = true;     // "Target Value:" chosen, else "Target Tag:"
    QString targetValue;
    QString targetTag;
    bool operator==(const TriggerSide &) const = default;
};

// The condition text; nullopt when the text box keeps what it showed.
std::optional<QString> conditionText(const TriggerSide &side);

struct TriggerButtons {
    bool andOr = false;
    bool del = true;
    bool operator==(const TriggerButtons &) const = default;
};
TriggerButtons conditionButtons(const TriggerSide &side);

// True for a tag text a target tag may be: an optional "Scope\" and a path
// of names, ".member" and "[index]" parts.
bool isTagText(const QString &text);
// A target typed as a value: a decimal number or a "16#", "8#" or "2#"
// whole number; nullopt for anything else (never looked up as a tag).
std::optional<double> targetNumber(const QString &text);

class TriggerEvaluator {
public:
    // The value of a tag text read in its own scope; nullopt when the tag
    // does not resolve or its value is no number.
    using ValueOf = std::function<std::optional<double>(const QString &tagText)>;

    // True when the condition holds now. A slope operation's first
    // evaluation after arming, or after its tag or operation changed, only
    // stores the value and gives False.
    bool evaluate(const TriggerSide &side, const ValueOf &valueOf);
    // Arming the trigger forgets the held value.
    void reset() { m_previous.reset(); }

private:
    std::optional<double> m_previous;
    QString m_heldFor; // the tag and operation the held value belongs to
};

} // namespace varnholt

#include "simulator/state/organizerstate.h"
#include "simulator/state/trendstate.h"

namespace varnholt {

// One side's settings as a trend keeps them: whether it is used, the
// condition, and the samples or time captured before the start (after the
// stop).
struct TriggerSettings {
    bool noTrigger = true;
    TriggerSide side;
    bool bySamples = true;             // "Samples:", else "Time Period:"
    QString samples = QStringLiteral("0");
    QString timePeriod = QStringLiteral("0");
    QString timeUnit = QStringLiteral("Millisecond(s)");
    bool operator==(const TriggerSettings &) const = default;
};

// The record fields of a side: 126 to 132 for the start, 133 to 139 for the
// stop. The trigger tag is kept in the target-tag field and the target (a
// value or a tag, by the kind) in the target-value field, so one trigger
// round-trips whole; blank fields read as the defaults.
TriggerSettings readTrigger(const TrendRow &record, bool start);
void writeTrigger(TrendRow &record, bool start, const TriggerSettings &settings);

// The samples or the milliseconds a side's sampling settings name, within
// the tab's bounds: 0 to 1000 samples, 0 to 10 seconds.
TriggerMargin triggerMargin(const TriggerSettings &settings);
// The sampler's view of the two sides: whether each is used, and the start's
// pre-sampling (post-sampling is a setting the capture does not read).
void setViewTriggers(TrendViewSettings &view, const TriggerSettings &start, const TriggerSettings &stop);

// The tab check of a side: the message, or nullopt when it passes.
std::optional<QString> triggerProblem(const TriggerSettings &settings);

} // namespace varnholt
