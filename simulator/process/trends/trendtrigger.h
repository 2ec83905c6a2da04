#pragma once
// One trigger of a trend (used twice: start and stop) without its window:
// the condition text its tab shows, the enabled state of its AND, OR and
// Delete buttons, and the evaluation against live tag values with the held
// previous value of the slope operations.

#include "simulator/state/trendstate.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace varnholt {

// The fifteen operations, by index.
const QStringList &triggerOperations();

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

    // True when the condition holds now. A target value is a number, or a
    // tag whose live value is read; an empty target, or a tag with no value,
    // never holds. A slope compares with the value its tag had at the
    // previous slope evaluation, kept while the trigger is switched off,
    // re-armed or changed to the other slope; while it holds no earlier
    // value of that tag (the first look, or just after the tag changed) it
    // only stores the value and gives False.
    bool evaluate(const TriggerSide &side, const ValueOf &valueOf);

private:
    std::optional<double> m_previous;
    QString m_heldFor; // the tag the held value belongs to
};

} // namespace varnholt

#include "simulator/state/organizerstate.h"
#include "simulator/state/trendstate.h"

namespace varnholt {

// Apply writes a side into the record fields 126 to 132 (start) or 133 to
// 139 (stop): the trigger tag in the target-tag field and the target (a
// value or a tag, by the kind) in the target-value field. Nothing reads
// them back into the tabs.
void writeTrigger(TrendRow &record, bool start, const TriggerSettings &settings);

// The samples or the milliseconds a side's sampling settings name, within
// the tab's bounds: 0 to 1000 samples, 0 to 10 seconds.
TriggerMargin triggerMargin(const TriggerSettings &settings);
// The sampler's view of the two sides as their tabs stand: the conditions,
// whether each is used, and the start's pre-sampling (post-sampling is a
// setting the capture does not read).
void setViewTriggers(TrendViewSettings &view, const TriggerSettings &start, const TriggerSettings &stop);
// The tag lists of both sides (view.triggerTags) refilled with a trend's
// pens: each list keeps the place of its choice when the new list still has
// that place, and loses its choice otherwise.
void keepTriggerTagPlaces(TrendViewSettings &view, const std::vector<TrendPenSettings> &pens);

// The tab check of a side: the message, or nullopt when it passes.
std::optional<QString> triggerProblem(const TriggerSettings &settings);

} // namespace varnholt
